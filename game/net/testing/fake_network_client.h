#pragma once

// Test support: the network client as cells a test fills; an empty cell
// answers as no client would (none there, nothing done).

#include <functional>

#include "net/network_client.h"

namespace GAME_TESTING {

struct FAKE_NETWORK_CLIENT : NETWORK_CLIENT {
    std::function<bool()> gameClientExists;
    std::function<void(int)> qlnkUpdate;
    std::function<void()> pollKeepAlive;
    std::function<void()> flushStoredMessages;

    void Clear() { *this = FAKE_NETWORK_CLIENT(); }

    bool GameClientExists() override { return gameClientExists && gameClientExists(); }
    void Update(int wait) override {
        if (qlnkUpdate)
            qlnkUpdate(wait);
    }
    void PollKeepAlive() override {
        if (pollKeepAlive)
            pollKeepAlive();
    }
    void FlushStoredMessages() override {
        if (flushStoredMessages)
            flushStoredMessages();
    }
};

}  // namespace GAME_TESTING
