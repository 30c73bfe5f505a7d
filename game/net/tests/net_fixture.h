/*
 * Supplies tests with a client built on first use over a fake library, and with builders for the
 * byte messages fed to it. SetUp() installs the hand-set clocks before the test body runs,
 * Client() makes the client when first asked for, Dispatch() hands it a message and Sent() reads
 * what it sent. Numbers travel low byte first, through PutU16() and AppendU16().
 */
#pragma once

// A game client over the recording library, with the recording hooks and
// clocks set by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/packed_positions.h"
#include "net/client/game_client.h"
#include "net/session/session_times.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"

namespace NET_TESTS {

using BYTES = std::vector<std::uint8_t>;

struct HAND_CLOCKS : NET::SESSION_TIMES {
    std::uint32_t Now() override { return now; }
    std::uint32_t FrameTime() override { return frameTime; }
    bool FrameClockRuns() override { return runs; }
    std::uint16_t CurrentTick() override { return tick; }
    std::uint32_t now = 1000;
    std::uint32_t frameTime = 1000;
    bool runs = true;
    std::uint16_t tick = 100;
};

// Value 300 at index 1 gives bytes[1] = 44 and bytes[2] = 1. Bits above the sixteenth are dropped,
// and the vector must already hold at + 2 bytes.
inline void PutU16(BYTES& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void AppendU16(BYTES& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// An object creation record of the kind: full state (first byte kind |
// flags), owner, object number, fine position.
inline BYTES CreationRecord(int kind, int number, float x, float y = 0, float z = 0, int owner = 0,
                            std::uint8_t flags = 0) {
    // The 13 bytes after the full state are 2 for the owner, 2 for the object number and 9 for the
    // packed position.
    BYTES record(static_cast<std::size_t>(NET::kFullStateLength[kind]) + 13, 0);
    record[0] = static_cast<std::uint8_t>(kind | flags);
    const std::size_t numbers = static_cast<std::size_t>(NET::kFullStateLength[kind]);
    PutU16(record, numbers, static_cast<std::uint32_t>(owner));
    PutU16(record, numbers + 2, static_cast<std::uint32_t>(number));
    const float position[3] = {x, y, z};
    GAME::PackPositionFine(record.data() + numbers + 4, position);
    return record;
}

// A 41-byte client record.
inline BYTES ClientRecord(int number, const char* name = "Pilot", int squadron = 0) {
    BYTES record(41, 0);
    PutU16(record, 1, static_cast<std::uint32_t>(squadron));
    // The terminator is not copied: the zeros already in the record end the name, which must stay
    // within 31 characters to leave one before the number at 35.
    std::memcpy(record.data() + 3, name, std::strlen(name));
    PutU16(record, 35, static_cast<std::uint32_t>(number));
    return record;
}

// Entries follow the type byte back to back, with no count or separator, so the reader has to know
// the length of each.
inline BYTES Message(std::uint8_t type, const std::vector<BYTES>& entries) {
    BYTES message{type};
    for (const BYTES& entry : entries) message.insert(message.end(), entry.begin(), entry.end());
    return message;
}

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override { NET::SESSION_TIMES::Install(&clocks); }
    void TearDown() override {
        // The client goes first, so that the clocks are still installed while it is destroyed.
        client.reset();
        NET::SESSION_TIMES::Install(nullptr);
    }

    // The flag counts only in the call that builds the client; later calls return the existing one
    // whatever they pass.
    NET::VNET& Client(bool aiHost = false) {
        if (!client) {
            NET::VNET::OPTIONS options;
            options.aiHost = aiHost;
            client = std::make_unique<NET::VNET>(library, options);
        }
        return *client;
    }
    void Dispatch(const BYTES& message) {
        Client().Dispatch(message.data(), static_cast<int>(message.size()));
    }
    // The library's sends of command 0, as byte strings.
    std::vector<BYTES> Sent() const { return library.Messages(); }

    HAND_CLOCKS clocks;
    NET_TESTING::FAKE_LIBRARY library;
    NET_TESTING::FAKE_HOOKS hooks;
    std::unique_ptr<NET::VNET> client;
};

}  // namespace NET_TESTS
