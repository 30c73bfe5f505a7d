#pragma once

// The object event records the session hands each network object and
// message 33 carries: the object's number, a kind and a reason, and for
// the kinds that name one, who destroyed it and how.

#include <cstdint>

namespace NET {

// Who destroyed an object: the cause's index (-1: none), the killer's camp,
// object number and arena player index (-1: none) and client id.
struct KILLER_INFO {
    int cause = -1;
    int camp = 0;
    int object = -1;
    int playerIndex = -1;
    std::uint32_t clientId = 0;
};

struct OBJECT_EVENT {
    int object = -1;
    int kind = 0;
    int reason = 0;
    KILLER_INFO killer;      // kinds 3-5, 7-9 and 13
    std::uint32_t data = 0;  // kind 13
    int length = 0;
};

// The record's length by its kind byte; 0 for a kind without one.
int ObjectEventLength(int kindByte);

// Decodes the record when it lies whole in the available bytes; answers its
// length, 0 when it is short or of an unknown kind.
int DecodeObjectEvent(const std::uint8_t* record, int available, OBJECT_EVENT& event);

}  // namespace NET
