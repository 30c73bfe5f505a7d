#pragma once

// The send queue of an acknowledged class: up to 256 unacknowledged packets
// by 9-bit sequence number, each with its send count and times.

#include <cstdint>

#include "qlnknet/channel/packet.h"

namespace QLNK {

class PACKET_POOL;

inline constexpr int kQueueSlots = 256;

struct SEND_SLOT {
    std::uint16_t sequence = 0;
    int sends = 0;
    std::uint32_t firstSend = 0;
    std::uint32_t lastSend = 0;
    PACKET_BUFFER* packet = nullptr;
};

struct SEND_QUEUE {
    int cursor = 0;          // slot of the oldest unacknowledged packet
    std::uint16_t base = 0;  // its sequence number
    std::uint16_t next = 0;  // sequence number of the next packet
    std::uint16_t peerExpected = 0;
    int count = 0;
    SEND_SLOT slots[kQueueSlots];

    // Full when 256 packets wait, or when the span from the oldest
    // unacknowledged one to the next would reach its slot again (later
    // packets may be acknowledged before an earlier one).
    bool Full() const { return count >= kQueueSlots || SeqDistance(base, next) >= kQueueSlots; }
    // The slot of a sequence number in the window base..next, or -1.
    int SlotOf(std::uint16_t sequence) const;
    // Queues the packet as sequence `next` (written into its header): its slot index.
    int Enqueue(PACKET_BUFFER* packet, std::uint32_t now);
    // Frees the packet of a slot; true when there was one.
    bool Remove(int slot, PACKET_POOL& pool);
    // Moves base and cursor over emptied slots.
    void AdvanceBase();
    void Clear(PACKET_POOL& pool);
};

}  // namespace QLNK
