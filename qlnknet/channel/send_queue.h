#pragma once

// The send queue of an acknowledged class: up to 256 unacknowledged packets
// by 9-bit sequence number, each with its send count and times, and the
// guard that keeps a sequence number from being reused while datagrams of
// its previous use may still be travelling.

#include <cstdint>

#include "qlnknet/channel/packet.h"

namespace QLNK {

class PACKET_POOL;

inline constexpr int kQueueSlots = 256;
inline constexpr int kSequenceNumbers = 512;

struct SEND_SLOT {
    std::uint16_t sequence = 0;
    int sends = 0;
    std::uint32_t firstSend = 0;
    std::uint32_t lastSend = 0;
    std::int64_t firstSendUs = 0;  // real time, for the age of acknowledgements
    PACKET_BUFFER* packet = nullptr;
};

// How long an acknowledgement or a copy of a packet may still arrive after
// the packet was last sent: half as long again as the longest round trip
// lately seen, at least a millisecond. The longest round trip decays with
// each sample (by a 64th), so a passing stall does not slow the link for
// long, while a link whose delays spread keeps a guard above its spread.
struct ACK_AGE {
    static constexpr std::int64_t kLeastGuardUs = 1000;
    std::int64_t peakUs = 0;

    void Reset(std::int64_t roundTripUs) { peakUs = roundTripUs; }
    void Sample(std::int64_t roundTripUs);
    std::int64_t GuardUs() const {
        const std::int64_t guard = peakUs + peakUs / 2;
        return guard > kLeastGuardUs ? guard : kLeastGuardUs;
    }
};

struct SEND_QUEUE {
    static constexpr std::int64_t kNeverUs = -(std::int64_t{1} << 60);

    int cursor = 0;          // slot of the oldest unacknowledged packet
    std::uint16_t base = 0;  // its sequence number
    std::uint16_t next = 0;  // sequence number of the next packet
    std::uint16_t peerExpected = 0;
    int count = 0;
    SEND_SLOT slots[kQueueSlots];
    // Real time of the last send of each sequence number, whatever its lap.
    std::int64_t sentAtUs[kSequenceNumbers];

    SEND_QUEUE() { ClearSendTimes(); }

    // Full when 256 packets wait, or when the span from the oldest
    // unacknowledged one to the next would reach its slot again (later
    // packets may be acknowledged before an earlier one).
    bool Full() const { return count >= kQueueSlots || SeqDistance(base, next) >= kQueueSlots; }
    // Room for the next packet: not full, and the number half a lap away
    // from `next` was last sent at least the guard ago. Every datagram then
    // arrives while its number is less than half a lap from the numbers
    // both sides compare it with, so no old acknowledgement, next-expected
    // number or late copy is taken for one of the current lap.
    bool Ready(std::int64_t nowUs, std::int64_t guardUs) const {
        return !Full() && nowUs - sentAtUs[SeqAdd(next, kQueueSlots)] >= guardUs;
    }
    // The slot of a sequence number in the window base..next, or -1.
    int SlotOf(std::uint16_t sequence) const;
    // Queues the packet as sequence `next` (written into its header): its slot index.
    int Enqueue(PACKET_BUFFER* packet, std::uint32_t now, std::int64_t nowUs = 0);
    // Notes a (re)send of a queued packet.
    void NoteSend(const SEND_SLOT& slot, std::int64_t nowUs) { sentAtUs[slot.sequence & 511u] = nowUs; }
    // Frees the packet of a slot; true when there was one.
    bool Remove(int slot, PACKET_POOL& pool);
    // Moves base and cursor over emptied slots.
    void AdvanceBase();
    // Empties the queue; the send times stay, since datagrams of the emptied
    // packets may still travel.
    void Clear(PACKET_POOL& pool);
    void ClearSendTimes();
};

}  // namespace QLNK
