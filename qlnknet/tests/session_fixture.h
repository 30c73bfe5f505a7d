#pragma once

// The library opened over a scratch module folder beside a session server:
// connects with qlnkLocalConnect (or a ticket), records what the connection
// callback receives, and pumps qlnkUpdate until a condition holds (bounded).

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qlnknet/library/library_state.h"
#include "qlnknet/qlnknet.h"
#include "qlnknet/testing/session_server.h"
#include "testing/scratch_folder.h"

namespace QLNK_TESTS {

struct RECEIVED {
    int command;
    std::vector<std::uint8_t> data;
    bool hadData;
};

class SESSION_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override {
        Self() = this;
        const QLNK_API_VERSION api{14, 0x20001};
        ASSERT_EQ(qlnkOpen(&api, nullptr, folder.Path().c_str(), nullptr), 0);
        qlnkSetNotificationInterval(5);
        qlnkSetNetworkTimeOut(5000);  // a lost answer fails fast
        SetLevel(0);
    }
    void TearDown() override {
        if (qlnkGetConnectionStatus(nullptr) == 0)
            qlnkDisconnect();
        qlnkClose();
        Self() = nullptr;
    }
    static SESSION_FIXTURE*& Self() {
        static SESSION_FIXTURE* self = nullptr;
        return self;
    }
    static int Record(int command, void* data, int32_t length) {
        SESSION_FIXTURE* self = Self();
        if (!self)
            return 1;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        self->received.push_back(RECEIVED{
            command, bytes ? std::vector<std::uint8_t>(bytes, bytes + length) : std::vector<std::uint8_t>{},
            data != nullptr});
        return self->answer;
    }
    void SetLevel(std::int32_t level) { ASSERT_EQ(qlnkSystem(1027, &level, 4), 0); }
    std::string ServerString() const {
        return "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    }
    int Connect() { return qlnkLocalConnect(ServerString().c_str(), "pilot", 3, &Record); }
    // Delivers until the condition holds; false after the bound.
    template <typename CONDITION>
    bool PumpUntil(CONDITION condition, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        for (;;) {
            qlnkUpdate(0);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Waits for a condition no delivery announces (the server's records); bounded.
    template <typename CONDITION>
    static bool Poll(CONDITION condition, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Got(int command) const {
        for (const RECEIVED& r : received)
            if (r.command == command)
                return true;
        return false;
    }
    const RECEIVED* First(int command) const {
        for (const RECEIVED& r : received)
            if (r.command == command)
                return &r;
        return nullptr;
    }
    int QueuedCount() {
        std::int32_t count = -1;
        qlnkSystem(9001, &count, 4);
        return count;
    }

    TESTING::SCRATCH_FOLDER folder{"qlnknet-session"};
    QLNK_TESTING::SESSION_SERVER server;
    std::vector<RECEIVED> received;
    int answer = 1;
};

}  // namespace QLNK_TESTS
