#pragma once

// Test support: the flight end's messages, recorded whole; canSend is the
// answer a test sets.

#include <cstdint>
#include <vector>

#include "mission/player/flight_end_messages.h"

namespace GAME_TESTING {

struct FAKE_FLIGHT_END_MESSAGES : FLIGHT_END_MESSAGES {
    bool canSend = true;
    std::vector<std::vector<std::uint8_t>> sent;

    bool CanSend() override { return canSend; }
    void Send(const std::uint8_t* bytes, int length) override { sent.emplace_back(bytes, bytes + length); }
};

}  // namespace GAME_TESTING
