#pragma once

// The screens' tests online: the real game client (the network client the
// shell installs, over the network library) logged in with a ticket against
// the test session server, installed as NETWORK_CLIENT while it lives, with
// the net module's recording hooks. Each test scripts the game side (an
// answer per message code, messages sent to the client) and reads every
// game message the client sent.
//
//     UI_TESTING::ONLINE_SESSION online;
//     ASSERT_TRUE(online.Started());
//     online.Answer(203, [](const BYTES&) { return std::vector<BYTES>{{204, 0}}; });
//     online.Deliver({85, 0, 0, 0, 0});
//     ASSERT_TRUE(online.PumpUntil([] { return !UI::IsDialogOpen(); }));

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "qlnknet/testing/session_server.h"

namespace NET {
class GAME_NETWORK_CLIENT;
class QLNK_LIBRARY;
}  // namespace NET
namespace NET_TESTING {
class FAKE_HOOKS;
}
namespace TESTING {
class SCRATCH_FOLDER;
}

namespace UI_TESTING {

class ONLINE_SESSION {
public:
    using BYTES = std::vector<std::uint8_t>;
    // The game side's answer to a message: the messages sent back, in order.
    using ANSWER = std::function<std::vector<BYTES>(const BYTES& message)>;

    ONLINE_SESSION();
    ~ONLINE_SESSION();
    ONLINE_SESSION(const ONLINE_SESSION&) = delete;
    ONLINE_SESSION& operator=(const ONLINE_SESSION&) = delete;

    // Logged in: the client made, connected and entered.
    bool Started() const { return started_; }
    // Answers every later message whose first byte is code.
    void Answer(std::uint8_t code, ANSWER answer);
    // A game message from the server to the client.
    void Deliver(const BYTES& message);
    // Runs the client's deliveries until the condition holds (real time,
    // bounded); false after the bound.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds bound = std::chrono::seconds(10));
    // The game messages the client sent, in order (a long one in its
    // fragments, message 1); those of one code.
    std::vector<BYTES> Sent() const;
    std::vector<BYTES> SentWith(std::uint8_t code) const;

    QLNK_TESTING::SESSION_SERVER server;

private:
    std::unique_ptr<TESTING::SCRATCH_FOLDER> folder_;
    std::unique_ptr<NET::QLNK_LIBRARY> library_;
    std::unique_ptr<NET_TESTING::FAKE_HOOKS> hooks_;
    std::unique_ptr<NET::GAME_NETWORK_CLIENT> client_;
    mutable std::mutex answersMutex_;
    std::map<std::uint8_t, ANSWER> answers_;
    bool started_ = false;
};

}  // namespace UI_TESTING
