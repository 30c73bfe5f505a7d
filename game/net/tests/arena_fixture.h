#pragma once

// A game client that takes game messages through its handler table, with a
// recorder for the events of each type a test asks for.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "net/client/arena_events.h"
#include "net/tests/net_fixture.h"

namespace NET_TESTS {

// Keeps a copy of every event of its type while it lives.
template <class E>
struct EVENTS : GAME::RECEIVER<E> {
    void Receive(E& event) override { got.push_back(event); }
    std::vector<E> got;
};

inline void AppendText(BYTES& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

inline void AppendU32(BYTES& bytes, std::uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

class ArenaFixture : public NetFixture {
protected:
    // The client in an arena: the mode's handlers installed.
    NET::VNET& Arena(bool aiHost = false) {
        if (!client)
            Client(aiHost).InstallModeHandlers();
        return *client;
    }
    void Receive(const BYTES& message, bool aiHost = false) {
        Arena(aiHost).OnGameMessage(message.data(), static_cast<int>(message.size()));
    }
    // Messages sent since the last call, fragments of a long one joined.
    std::vector<BYTES> TakeSent() {
        std::vector<BYTES> messages;
        BYTES joining;
        for (const BYTES& packet : Sent()) {
            if (packet.size() < 3 || packet[0] != 1) {
                messages.push_back(packet);
                continue;
            }
            if (joining.empty())
                joining.push_back(packet[1]);
            joining.insert(joining.end(), packet.begin() + 3, packet.end());
            if (packet[2] == 0) {
                messages.push_back(joining);
                joining.clear();
            }
        }
        library.sent.clear();
        return messages;
    }
};

}  // namespace NET_TESTS
