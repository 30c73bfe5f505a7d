/*
 * Plays the network library in memory. Session calls append a line to calls in the order they
 * come, and sends take their result from a script and are kept in sent when that result is 0.
 * Connect stores the callback through which Notify later plays the library's side, and the reading
 * methods pick from sent.
 */
#include "net/testing/fake_library.h"

#include <cstring>

namespace NET_TESTING {

int FAKE_LIBRARY::Open(const std::string& where) {
    folder = where;
    calls.push_back("open");
    return openResult;
}

int FAKE_LIBRARY::Close() {
    calls.push_back("close");
    return 0;
}

int FAKE_LIBRARY::Connect(int appType, NET::LIBRARY_CALLBACK given) {
    calls.push_back("connect " + std::to_string(appType));
    callback = given;
    return connectResult;
}

int FAKE_LIBRARY::Disconnect() {
    calls.push_back("disconnect");
    return 0;
}

int FAKE_LIBRARY::EnterAppSpace(std::uint16_t space, const void*, const char* name) {
    calls.push_back("enter " + std::to_string(space) + " " + (name != nullptr ? name : ""));
    return enterResult;
}

int FAKE_LIBRARY::ExitAppSpace(int reason) {
    calls.push_back("exit " + std::to_string(reason));
    return 0;
}

int FAKE_LIBRARY::GetUserName(char* buffer, int size) {
    // A shorter name is padded with zeros to size: "pilot" in 16 bytes is five letters and eleven
    // zeros.
    std::strncpy(buffer, userName.c_str(), static_cast<std::size_t>(size));
    return 0;
}

int FAKE_LIBRARY::SendMessage(int priority, std::uint16_t command, const void* bytes, int length) {
    int result = 0;
    // Each send uses up one scripted result: with {0, 5} the first send succeeds, the second
    // returns 5 and later ones return 0.
    if (!sendResults.empty()) {
        result = sendResults.front();
        sendResults.pop_front();
    }
    // A failed send leaves nothing in sent, so tests see only what was accepted.
    if (result == 0) {
        const auto* data = static_cast<const std::uint8_t*>(bytes);
        sent.push_back(SENT{priority, command, std::vector<std::uint8_t>(data, data + length)});
    }
    return result;
}

int FAKE_LIBRARY::Notify(int command, const std::vector<std::uint8_t>& data) {
    // Disconnect keeps the callback, so -1 means that none was ever given.
    if (callback == nullptr)
        return -1;
    // The callback gets a buffer of its own, so the test's data stays unchanged; empty data
    // arrives as null with size 0.
    std::vector<std::uint8_t> copy = data;
    return callback(command, copy.empty() ? nullptr : copy.data(), static_cast<std::int32_t>(copy.size()));
}

std::vector<std::vector<std::uint8_t>> FAKE_LIBRARY::Messages() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const SENT& one : sent) out.push_back(one.bytes);
    return out;
}

std::vector<std::vector<std::uint8_t>> FAKE_LIBRARY::MessagesWith(std::uint8_t code) const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const SENT& one : sent)
        if (!one.bytes.empty() && one.bytes[0] == code)
            out.push_back(one.bytes);
    return out;
}

std::string FAKE_LIBRARY::Codes() const {
    std::string codes;
    for (const SENT& one : sent)
        if (!one.bytes.empty())
            codes += std::to_string(one.bytes[0]) + " ";
    return codes;
}

}  // namespace NET_TESTING
