#pragma once

// The receive window of an acknowledged class: packets put back in order by
// their 9-bit sequence numbers, up to 255 ahead of the expected one.

#include <cstdint>

#include "qlnknet/channel/packet.h"

namespace QLNK {

class LOG;
class PACKET_POOL;

struct RECEIVE_WINDOW {
    enum RESULT { kExpected, kHeld, kDuplicate, kSequenceError };

    int cursor = 0;
    std::uint16_t expected = 0;
    int count = 0;
    struct SLOT {
        std::uint16_t sequence = 0;
        PACKET_BUFFER* packet = nullptr;
    } slots[256];

    // Places packet s. Expected: the window has moved past it (and over any
    // held packets that follow), the caller delivers it and then TakeHeld().
    // Held: the window keeps it. Duplicate and sequence error: the caller keeps it.
    RESULT Receive(PACKET_BUFFER* packet, std::uint16_t sequence, LOG& log);
    // The next held packet now due, or none.
    PACKET_BUFFER* TakeHeld(LOG& log);
    void Clear(PACKET_POOL& pool);

private:
    int due_ = 0;  // held packets the last expected packet released
};

}  // namespace QLNK
