/*
 * Runs a real network client against a session server on the loopback address. The constructor
 * hooks the scripted answers into the server, writes a login ticket naming the server's port, then
 * makes, installs and starts the client. Messages from the client reach the hook, which looks up
 * an answer by first byte and sends its replies back. The client handles what arrives only while
 * PumpUntil updates it, so a test delivers first and pumps afterwards.
 */
#include "ui/testing/online_session.h"

#include <arpa/inet.h>

#include <string>
#include <thread>

#include "base/interfaces.h"
#include "net/client/game_network_client.h"
#include "net/session/library.h"
#include "net/session/session.h"
#include "net/testing/fake_hooks.h"
#include "testing/scratch_folder.h"

namespace UI_TESTING {

ONLINE_SESSION::ONLINE_SESSION()
    : folder_(std::make_unique<TESTING::SCRATCH_FOLDER>("ui-online")),
      library_(std::make_unique<NET::QLNK_LIBRARY>()),
      hooks_(std::make_unique<NET_TESTING::FAKE_HOOKS>()) {
    server.SetApplicationHook([this](std::uint16_t, const BYTES& message) {
        if (message.empty())
            return;
        ANSWER answer;
        {
            // The answer is copied under the lock and run after it is released. An answer may
            // therefore call Answer itself; with the mutex still held, that would deadlock.
            const std::lock_guard<std::mutex> lock(answersMutex_);
            const auto found = answers_.find(message[0]);
            if (found == answers_.end())
                return;
            answer = found->second;
        }
        for (const BYTES& reply : answer(message)) server.SendApplication(0, reply);
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    // On failure client_ stays null and started_ false. PumpUntil and the destructor both check
    // client_ for this case.
    if (!NET::WriteLoginTicket(folder_->Path() + "/", address, "pilot7", "/Net"))
        return;
    const std::string libraryFolder = folder_->Path() + "/";
    client_ = std::make_unique<NET::GAME_NETWORK_CLIENT>(*library_, [libraryFolder] {
        NET::VNET::OPTIONS options;
        options.libraryFolder = libraryFolder;
        return options;
    });
    GAME::Install<NETWORK_CLIENT>(*client_);
    started_ = client_->Start() && client_->GameClientExists();
}

ONLINE_SESSION::~ONLINE_SESSION() {
    if (client_ != nullptr) {
        // The client is stopped while it is still installed as NETWORK_CLIENT. The members then go
        // in reverse order of declaration, so client_ is destroyed before the library it refers
        // to.
        NET::VNET::StopClient();
        GAME::Remove<NETWORK_CLIENT>();
    }
}

void ONLINE_SESSION::Answer(std::uint8_t code, ANSWER answer) {
    const std::lock_guard<std::mutex> lock(answersMutex_);
    answers_[code] = std::move(answer);
}

void ONLINE_SESSION::Deliver(const BYTES& message) {
    server.SendApplication(0, message);
}

bool ONLINE_SESSION::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // Update comes before the test, so the condition sees what this round delivered. The time
        // is checked last: even with a bound of zero, the condition is tested once.
        if (client_ != nullptr)
            client_->Update(0);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<ONLINE_SESSION::BYTES> ONLINE_SESSION::Sent() const {
    return server.Applications();
}

std::vector<ONLINE_SESSION::BYTES> ONLINE_SESSION::SentWith(std::uint8_t code) const {
    std::vector<BYTES> out;
    for (const BYTES& message : server.Applications())
        if (!message.empty() && message[0] == code)
            out.push_back(message);
    return out;
}

}  // namespace UI_TESTING
