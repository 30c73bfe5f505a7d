/*
 * Keeps sent packets in a ring until they are acknowledged. Enqueue does not test for room, so
 * Full or Ready has to be asked first. Remove can empty slots in any order, and AdvanceBase then
 * moves base and cursor together, which is what makes room in the window.
 */
#include "qlnknet/channel/send_queue.h"

#include "qlnknet/channel/packet_pool.h"

namespace QLNK {

int SEND_QUEUE::SlotOf(std::uint16_t sequence) const {
    // With base 510 and next 3, sequence 1 is 3 past base and inside the window of 5; sequence 509
    // is 511 past it and gives -1.
    const std::uint16_t offset = SeqDistance(base, sequence);
    if (offset >= SeqDistance(base, next) || offset >= kQueueSlots)
        return -1;
    return (cursor + offset) % kQueueSlots;
}

void ACK_AGE::Sample(std::int64_t roundTripUs) {
    // A peak of 6400 falls to 6300 unless the new sample is longer.
    const std::int64_t decayed = peakUs - peakUs / 64;
    peakUs = roundTripUs > decayed ? roundTripUs : decayed;
}

int SEND_QUEUE::Enqueue(PACKET_BUFFER* packet, std::uint32_t now, std::int64_t nowUs) {
    const int slot = (cursor + SeqDistance(base, next)) % kQueueSlots;
    SEND_SLOT& s = slots[slot];
    s.sequence = next;
    s.sends = 1;
    s.firstSend = s.lastSend = now;
    s.firstSendUs = nowUs;
    s.packet = packet;
    // Kept by number, not by slot, so Ready can still see this send after the slot is emptied.
    sentAtUs[next] = nowUs;
    WriteSequence(packet->packet, next);
    next = SeqAdd(next, 1);
    ++count;
    return slot;
}

bool SEND_QUEUE::Remove(int slot, PACKET_POOL& pool) {
    SEND_SLOT& s = slots[slot];
    if (!s.packet)
        return false;
    pool.Give(s.packet);
    s.packet = nullptr;
    s.sends = 0;
    --count;
    return true;
}

void SEND_QUEUE::AdvanceBase() {
    while (base != next && !slots[cursor].packet) {
        base = SeqAdd(base, 1);
        cursor = (cursor + 1) % kQueueSlots;
    }
}

void SEND_QUEUE::Clear(PACKET_POOL& pool) {
    for (SEND_SLOT& s : slots) {
        pool.Give(s.packet);
        s = SEND_SLOT{};
    }
    cursor = 0;
    base = next = peerExpected = 0;
    count = 0;
}

void SEND_QUEUE::ClearSendTimes() {
    for (std::int64_t& at : sentAtUs) at = kNeverUs;
}

}  // namespace QLNK
