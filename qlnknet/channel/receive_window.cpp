/*
 * Packets that arrive early wait in a ring of 256 slots until the gap before them is filled.
 * Receive sorts each arrival by its distance from expected; when the awaited one comes, expected
 * jumps over the whole unbroken run behind it and due_ notes the run's length. The caller must
 * then drain that run with TakeHeld before the next Receive, because slots are found from cursor,
 * which catches up with expected only as the run is taken.
 */
#include "qlnknet/channel/receive_window.h"

#include "qlnknet/channel/packet_pool.h"
#include "qlnknet/log/log.h"

namespace QLNK {

RECEIVE_WINDOW::RESULT RECEIVE_WINDOW::Receive(PACKET_BUFFER* packet, std::uint16_t sequence, LOG& log) {
    // The distance wraps with the 9-bit numbers: with 510 expected, packet 2 is 4 ahead, while
    // packet 509 gives 511 and counts as a duplicate.
    const std::uint16_t offset = SeqDistance(expected, sequence);
    if (offset == 0) {
        log.Category(kLogReceiveWindow, "\tQRcv :: Received expected packet %d\n", sequence);
        expected = SeqAdd(expected, 1);
        cursor = (cursor + 1) % 256;
        // The held packets that follow become due; expected moves past them.
        due_ = 0;
        // With 5 expected and 6 and 7 held, the arrival of 5 leaves expected at 8, due_ at 2 and
        // cursor on the slot of 6.
        for (int slot = cursor; slots[slot].packet && due_ < count; slot = (slot + 1) % 256) {
            expected = SeqAdd(expected, 1);
            ++due_;
        }
        if (due_ > 0)
            log.Category(kLogReceiveWindow, "\tQRcv :: Now expecting packet %d\n", expected);
        return kExpected;
    }
    if (offset < 256) {
        SLOT& slot = slots[(cursor + offset) % 256];
        if (slot.packet)
            return kDuplicate;
        slot.sequence = sequence;
        slot.packet = packet;
        ++count;
        log.Category(kLogReceiveWindow, "\tQRcv :: Packet queued - nIndex %d nSequence %d nExpected %d\n",
                     (cursor + offset) % 256, sequence, expected);
        return kHeld;
    }
    // Exactly half the number space away, a packet could as well be ahead as behind.
    if (offset == 256) {
        log.Category(kLogReceiveWindow, "\tQRcv :: Sequence Error - nOffset %d QSize %d\n", offset, count);
        return kSequenceError;
    }
    log.Category(kLogReceiveWindow, "\tQRcv :: Duplicate Packet - nOffset %d\n", offset);
    return kDuplicate;
}

PACKET_BUFFER* RECEIVE_WINDOW::TakeHeld(LOG& log) {
    if (due_ == 0 || count == 0 || !slots[cursor].packet)
        return nullptr;
    PACKET_BUFFER* packet = slots[cursor].packet;
    slots[cursor].packet = nullptr;
    --count;
    --due_;
    cursor = (cursor + 1) % 256;
    log.Category(kLogReceiveWindow, "\tQRcv :: Packet dequeued - nCursor %d nExpected %d\n", cursor,
                 expected);
    return packet;
}

void RECEIVE_WINDOW::Clear(PACKET_POOL& pool) {
    for (SLOT& slot : slots) {
        pool.Give(slot.packet);
        slot = SLOT{};
    }
    cursor = 0;
    expected = 0;
    count = 0;
    due_ = 0;
}

}  // namespace QLNK
