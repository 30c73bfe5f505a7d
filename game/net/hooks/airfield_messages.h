#pragma once

// What the game client hands the airfield services and asks of the
// player's plane: the AI host's requests (59, 106, 113, 115, 118) and a
// player's answers (60, 107, 114), each whole and at least its size, and
// the plane status record of message 39. The shell installs it.

#include <cstdint>
#include <vector>

struct AIRFIELD_MESSAGES {
    static constexpr const char* kInterfaceName = "AIRFIELD_MESSAGES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~AIRFIELD_MESSAGES();

    static constexpr int kStatusRecordSize = 224;
    using MESSAGES = std::vector<std::vector<std::uint8_t>>;

    // What to send back is appended to out; sequence: the number a
    // delivery value (118) sent now takes.
    virtual void OnMessage(const std::uint8_t* message, int length, int sequence, MESSAGES& out) = 0;
    // The player's plane status record; false without a plane with a pilot.
    virtual bool PlaneStatus(std::uint8_t record[kStatusRecordSize]) = 0;
};
