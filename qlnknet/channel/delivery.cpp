// The delivery classes: sending by class, acknowledgements, the resend tick
// and the ordered receive of RELIABLE, URGENT and STANDARD packets.

#include "qlnknet/channel/channel.h"
#include "qlnknet/channel/channel_locked.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"

namespace QLNK {

// STANDARD packets have no queue because they are sent once and not kept. SendQueued and
// Acknowledge use the result without a test, so their class has to be one of these four.
SEND_QUEUE* CHANNEL::QueueOf(int cls) {
    switch (cls) {
        case kReliable:
            return &reliableQueue_;
        case kUrgent:
            return &urgentQueue_;
        case kLarge:
            return &largeQueue_;
        case kControl:
            return &controlQueue_;
        default:
            return nullptr;
    }
}

// Hands out an empty buffer with a blank header; Send fills in class and connection number. The
// channel lock is not taken here, and Send checks the state again because it may change during the
// wait.
int CHANNEL::PrepareToSend(PACKET_BUFFER** buffer) {
    *buffer = nullptr;
    const int state = state_.load();
    if (state == kSuspended)
        return -162;
    if (state != kConnected)
        return -109;
    // A sender may wait for a buffer: every 50 ms, 1000 times at most.
    PACKET_BUFFER* taken = pool_.Take();
    for (int tries = 0; !taken && tries < 1000; ++tries) {
        EVENT pause;
        pause.Wait(50);
        taken = pool_.Take();
    }
    if (!taken)
        return -144;
    taken->header = kHeaderBytes;
    taken->total = kHeaderBytes;
    WriteHeader(taken->packet, HEADER{});
    *buffer = taken;
    return 0;
}

// Puts the waiting acknowledgement into the header of a packet that is about to leave and marks it
// as done, which saves ReceiveOrdered a separate SendAck.
void CHANNEL::AttachAck(std::uint8_t* packet) {
    if (!pendingAck_.pending)
        return;
    HEADER h = ReadHeader(packet);
    h.flags |= kFlagAck;
    h.ackClass = pendingAck_.cls;
    h.ackSequence = pendingAck_.sequence;
    h.nextExpected = pendingAck_.nextExpected;
    WriteHeader(packet, h);
    pendingAck_.pending = false;
    log_.Category(kLogChannel, "\t\tAttach ACK for %s packet %d \n", ClassName(h.ackClass), h.ackSequence);
}

// Owns the buffer from the call on, whatever the result: each early return gives it to the pool,
// and otherwise SendStandard or SendQueued takes it over.
int CHANNEL::Send(int cls, PACKET_BUFFER* buffer) {
    QLNK_LOCKED(locked);
    if (!locked) {
        pool_.Give(buffer);
        return -144;
    }
    const int state = state_.load();
    if (state == kSuspended || state != kConnected ||
        (cls != kStandard && cls != kReliable && cls != kUrgent)) {
        pool_.Give(buffer);
        return state == kSuspended ? -162 : state != kConnected ? -110 : -103;
    }
    HEADER h = ReadHeader(buffer->packet);
    h.flags |= kFlagData;
    h.connection = connection_;
    h.cls = static_cast<std::uint8_t>(cls);
    WriteHeader(buffer->packet, h);
    AttachAck(buffer->packet);
    int result = 0;
    switch (cls) {
        case kStandard:
            result = SendStandard(buffer);
            break;
        case kReliable:
            result = SendQueued(kReliable, buffer, 1,
                                "\n-------------------\nReliable Send Queue overflow!\n-------------------\n",
                                -103);
            break;
        default:
            // URGENT packets leave as two copies at once, so the loss of one need not cost a
            // resend delay.
            result =
                SendQueued(kUrgent, buffer, 2,
                           "\n-------------------\nUrgent Send Queue overflow!\n-------------------\n", -103);
            break;
    }
    // -103 here means that the queue had no room, and the channel lives on; a failed send, with
    // other codes, stops it.
    if (result != 0 && result != -103 && result != -109) {
        StopChannel(kFatalCantSend);
    }
    return result;
}

int CHANNEL::SendStandard(PACKET_BUFFER* buffer) {
    // No bandwidth limit is ever set, so every STANDARD packet may go.
    WriteSequence(buffer->packet, standardNext_ & 511u);
    standardNext_ = static_cast<std::uint16_t>((standardNext_ + 1) & 1023u);
    const int result = SendRaw(buffer->packet, buffer->total, nullptr);
    pool_.Give(buffer);
    return result;
}

// Queues a packet for resending and sends it copies times. overflowResult is what the caller gets
// when the queue is full; on that path and the guard path the buffer goes back to the pool, and
// after Enqueue the queue owns it.
int CHANNEL::SendQueued(int cls, PACKET_BUFFER* buffer, int copies, const char* overflow,
                        int overflowResult) {
    SEND_QUEUE& queue = *QueueOf(cls);
    if (queue.Full()) {
        log_.Category(kLogSendQueue,
                      "\tQSnd :: Queue is FULL - nSeqNum %d - Q size %d Q cursor %d Q seq %d \n", queue.next,
                      queue.count, queue.cursor, queue.base);
        log_.Write("%s", overflow);
        pool_.Give(buffer);
        return overflowResult;
    }
    const std::int64_t nowUs = RealMicroseconds();
    if (!queue.Ready(nowUs, ackAge_.GuardUs())) {
        // Acknowledgements of the number's previous use may still arrive:
        // the queue counts as full until they cannot.
        log_.Category(kLogSendQueue, "\tQSnd :: Sequence %d not yet free - Q size %d Q seq %d \n", queue.next,
                      queue.count, queue.base);
        pool_.Give(buffer);
        // CONTROL passes -109 for a full queue; a number that is merely still guarded is a passing
        // state, so it becomes -103 instead.
        return overflowResult == -109 ? -103 : overflowResult;
    }
    const int slot = queue.Enqueue(buffer, Now(), nowUs);
    log_.Category(kLogSendQueue,
                  "\tQSnd :: Enqueue #%d (index %d diff %d)- Q size %d (after) Q cursor %d Q seq %d \n",
                  queue.slots[slot].sequence, slot, SeqDistance(queue.base, queue.slots[slot].sequence),
                  queue.count, queue.cursor, queue.base);
    int result = 0;
    // Stops at the first failure. The packet stays in its slot even then, so it is not given back
    // here.
    for (int copy = 0; copy < copies && result == 0; ++copy)
        result = SendRaw(buffer->packet, buffer->total, nullptr);
    // Noted after the last copy, since Acknowledge measures overdue resends and the age of late
    // acknowledgements from the last send.
    queue.NoteSend(queue.slots[slot], RealMicroseconds());
    return result;
}

int CHANNEL::SendAck(std::uint16_t flags) {
    std::uint8_t packet[kHeaderBytes];
    HEADER h;
    h.connection = connection_;
    h.flags = flags;
    if (flags & kFlagAck) {
        h.ackClass = pendingAck_.cls;
        h.ackSequence = pendingAck_.sequence;
        h.nextExpected = pendingAck_.nextExpected;
        log_.Category(kLogChannel, "\t\tSend ACK for %s packet %d \n", ClassName(h.ackClass), h.ackSequence);
    }
    WriteHeader(packet, h);
    pendingAck_.pending = false;
    return SendRaw(packet, kHeaderBytes, nullptr);
}

void CHANNEL::Acknowledge(int cls, std::uint16_t acked, std::uint16_t nextExpected) {
    SEND_QUEUE& queue = *QueueOf(cls);
    // An acknowledgement that names a queued packet was made after the peer
    // had that packet, so its next-expected number lies within half a lap
    // of the queue (the send guard sees to it). One that names no queued
    // packet may be old: its next-expected number may belong to an earlier
    // lap and removes nothing.
    const int ackedSlot = queue.SlotOf(acked);
    const bool current = ackedSlot >= 0 && queue.slots[ackedSlot].packet;
    bool newer = false;
    if (!current) {
        log_.Category(kLogInput, "[Input] ACK rcvd %d for no queued packet ( Next Expected %d) - not used.\n",
                      acked, nextExpected);
    } else if (SeqDistance(queue.base, nextExpected) <= 256) {
        log_.Category(kLogInput, "[Input] ACK rcvd %d ( Next Expected %d Current Expected %d)\n", acked,
                      nextExpected, queue.peerExpected);
        // The peer holds a packet at least two after the one it expects:
        // that one went missing and goes again at once. Whether the
        // expected number is news does not matter: an acknowledgement names
        // the number the peer expected before the packet, so the first one
        // after a loss reports no gap yet and only the next ones show it.
        // It goes once, and again only when the gap still shows after its
        // last copy had the time to arrive (that copy was lost too).
        const std::uint16_t ahead = SeqDistance(nextExpected, acked);
        // Say 5 is lost. The acknowledgement of 6 names 5 as expected and ahead is 1, so nothing
        // happens; that of 7 gives 2 and 5 goes again. Values from 256 up mean that acked lies
        // behind nextExpected.
        if (ahead >= 2 && ahead < 256) {
            const int slot = queue.SlotOf(nextExpected);
            if (slot >= 0 && queue.slots[slot].packet) {
                SEND_SLOT& s = queue.slots[slot];
                const bool overdue =
                    RealMicroseconds() - queue.sentAtUs[nextExpected & 511u] > ackAge_.GuardUs();
                // sends is 1 until the first resend, which can therefore go at once; later ones
                // have to wait out the guard time, so a run of acknowledgements showing the same
                // gap causes one resend and not one each.
                if (s.sends == 1 || overdue) {
                    log_.Category(
                        kLogInput,
                        "[Input] Packets are missing - resend the exepected packet %d (resent %d times "
                        "already)\n",
                        nextExpected, s.sends - 1);
                    log_.Category(kLogInput, "[Input] Resend expected packet number %d\n", nextExpected);
                    ChangeFlags(s.packet->packet, kFlagResend, kFlagAck);
                    ++s.sends;
                    // Restarts the timer that ResendExpired reads, so the tick does not send the
                    // same packet again right away.
                    s.lastSend = Now();
                    if (SendRaw(s.packet->packet, s.packet->total, nullptr) != 0)
                        return;
                    queue.NoteSend(s, RealMicroseconds());
                }
            } else {
                log_.Category(kLogInput, "[Input] Expected sequence number %d no longer in the queue.\n",
                              nextExpected);
            }
        }
        const std::uint16_t gain = SeqDistance(queue.peerExpected, nextExpected);
        // Distances wrap at 512: from 510 to 2 is 4, which is progress. A gain of 0 is no news,
        // and 256 or more is an older number that arrived late.
        if (gain >= 1 && gain < 256) {
            newer = true;
            queue.peerExpected = nextExpected;
            log_.Category(kLogInput, "[Input] ... ACKed %d ( Next Expected %d) Offset %d\n", acked,
                          nextExpected, gain);
            const std::uint16_t removable = SeqDistance(queue.base, SeqAdd(nextExpected, -1));
            if (removable >= 1 && removable <= 255) {
                log_.Category(kLogInput, "[Input] Remove %d packets from %d up to %d in the send queue.\n",
                              removable, queue.base, SeqAdd(nextExpected, -1));
                for (int n = 0; n < removable; ++n) {
                    const std::uint16_t sequence = SeqAdd(queue.base, n);
                    const int slot = (queue.cursor + n) % kQueueSlots;
                    // Numbers at or past next are not in the queue and are left alone. Remove also
                    // fails for a packet that its own acknowledgement took out earlier.
                    if (SeqDistance(queue.base, sequence) < SeqDistance(queue.base, queue.next) &&
                        queue.Remove(slot, pool_))
                        log_.Category(kLogSendQueue, "Removing  %d from send queue ( Next Expected %d)\n",
                                      sequence, nextExpected);
                    else
                        log_.Category(kLogSendQueue,
                                      "Packet %d already gone from send queue ( Next Expected %d)\n",
                                      sequence, nextExpected);
                }
            }
        }
    } else {
        log_.Category(kLogInput,
                      "[Input] Out of range Next Expected sequence number %d (Seq at cursor %d).\n",
                      nextExpected, queue.base);
    }

    // Tested again because the loop above may just have removed this very packet; its slot then
    // gives no timing sample.
    if (current && queue.slots[ackedSlot].packet) {
        SEND_SLOT& s = queue.slots[ackedSlot];
        log_.Category(
            kLogSendQueue,
            "\tQSnd :: Removing Packet #%d from Queue - nIndex %d nQCursor %d QSize %d nQSequence %d\n",
            acked, ackedSlot, queue.cursor, queue.count, queue.base);
        // Only a packet sent once gives a true round trip. The age of the
        // acknowledgement counts from the first send for such a packet and
        // from the last one (the least it can be) for a packet sent again.
        const std::int64_t nowUs = RealMicroseconds();
        if (s.sends == 1) {
            rtt_.AddSample(Since(s.firstSend));
            log_.Category(kLogRoundTrip, "Actual Round Trip Time - %u ms (Resend Time %u)\n",
                          Since(s.firstSend), rtt_.resendTime);
            ackAge_.Sample(nowUs - s.firstSendUs);
        } else {
            ackAge_.Sample(nowUs - queue.sentAtUs[acked & 511u]);
        }
        queue.Remove(ackedSlot, pool_);
        log_.Category(kLogRoundTrip, "Reset Round Trip Time - %u ms (Resend Time %u)\n", rtt_.average,
                      rtt_.resendTime);
    } else if (!current) {
        const std::uint16_t n = newer ? SeqAdd(nextExpected, -1) : nextExpected;
        const std::uint16_t behind = SeqDistance(n, queue.base);
        // True when n is at the base or ahead of it. With base 20, n 20 gives 0 and n 22 gives
        // 510, and both change the round trip factor; n 18 gives 2, an old number, and changes
        // nothing.
        if (behind == 0 || behind > 256) {
            log_.Category(kLogRoundTrip, "Duplicate ACK %d (nNextExpected %d nQBase %d)\n", acked, n,
                          queue.base);
            log_.Category(kLogRoundTrip, "Extend Round Trip Factor\n");
            rtt_.ChangeFactor(rtt_.words[11]);
        }
    }
    // Comes last because the steps above count slots from base and cursor.
    queue.AdvanceBase();
}

// Returns the milliseconds until the next packet in this queue falls due, or a negative code when
// the connection is to be given up.
int CHANNEL::ResendExpired(SEND_QUEUE& queue) {
    const std::uint32_t now = Now();
    std::uint32_t shortest = rtt_.resendTime;
    // Runs to next and not by count, as acknowledged packets leave holes between base and next.
    const std::uint16_t span = SeqDistance(queue.base, queue.next);
    for (int n = 0; n < span; ++n) {
        SEND_SLOT& s = queue.slots[(queue.cursor + n) % kQueueSlots];
        if (!s.packet)
            continue;
        if (s.sequence != SeqAdd(queue.base, n)) {
            log_.Category(kLogSendQueue,
                          "QSndUpdateExpiredPackets: Out of range sequence number %d (Seq at cursor %d).\n",
                          s.sequence, queue.base);
            break;
        }
        const std::uint32_t sinceLast = now - s.lastSend;
        if (sinceLast >= rtt_.resendTime) {
            // Counted before the limit is tested, so the packet that reaches MaxSends ends the
            // connection without going out again.
            ++s.sends;
            s.lastSend = now;
            rtt_.CountTimedOutResend();
            if (static_cast<std::uint32_t>(s.sends) >= rtt_.MaxSends() ||
                now - s.firstSend > rtt_.MaxResendSpan()) {
                log_.Write("\nLOST CONECTION!! Resend time out.\n-------------------\n");
                return -109;
            }
            ChangeFlags(s.packet->packet, kFlagResend, kFlagAck);
            log_.Category(kLogInput, "[Input] Resend packet number %d\n", s.sequence);
            log_.Category(kLogInput,
                          "\t\tSeq %u uCurrentTime %u uTime1 %u time SinceLastSent %u ResendTime %u\n",
                          s.sequence, now, s.firstSend, sinceLast, rtt_.resendTime);
            if (SendRaw(s.packet->packet, s.packet->total, nullptr) != 0)
                return -101;
            queue.NoteSend(s, RealMicroseconds());
        } else if (rtt_.resendTime - sinceLast < shortest) {
            // With a resend time of 300 ms and a packet sent 180 ms ago, 120 ms remain. A packet
            // resent just now needs no entry, as shortest starts at the full resend time.
            shortest = rtt_.resendTime - sinceLast;
        }
    }
    return static_cast<int>(shortest);
}

// Returns the milliseconds to wait until the next tick, at least 1 so that a loop sleeping for the
// result cannot spin, or a negative code, such as -162 while suspended within the limit and -109
// when the connection is lost.
int CHANNEL::ResendTick() {
    const int state = state_.load();
    if (state == kSuspended) {
        if (Since(suspendedAt_) <= kSuspendLimitMs)
            return -162;
        log_.Write("Time out in SUSPEND state! Connection Lost!\n");
        return -109;
    }
    if (state != kConnected)
        return -100;
    int shortest = static_cast<int>(rtt_.resendTime);
    // CONTROL goes first. The first negative result ends the tick, and the queues after it are not
    // looked at.
    for (SEND_QUEUE* queue : {&controlQueue_, &urgentQueue_, &reliableQueue_, &largeQueue_}) {
        if (queue->count == 0)
            continue;
        log_.Category(kLogInput, "[Input] Checking for Packets to resend - first packet number %d\n",
                      queue->base);
        const int result = ResendExpired(*queue);
        if (result < 0)
            return result;
        if (result < shortest)
            shortest = result;
    }
    if (const int timed = time_.Tick(Now(), lastSend_, lastReceive_, LocalNtpValue()); timed < 0)
        return timed;
    if (largeOut_.state == 1) {
        LargeSenderStep();
        if (largeOut_.state == 1)
            return 1;  // the next blocks go at the next turn
    }
    return shortest > 0 ? shortest : 1;
}

// True means that the receiver keeps the buffer. Without a receiver the answer is false and the
// buffer stays with the code that called.
bool CHANNEL::Deliver(PACKET_BUFFER* buffer) {
    return deliver_ ? deliver_(buffer) : false;
}

// Returns true when the window or the receiver has kept the buffer; on false it is still the
// caller's.
bool CHANNEL::ReceiveOrdered(int cls, PACKET_BUFFER* buffer, std::uint16_t sequence) {
    const bool reliable = cls == kReliable;
    RECEIVE_WINDOW& window = reliable ? reliableWindow_ : urgentWindow_;
    if (reliable)
        log_.Category(kLogInput, "[Input] Queue reliable packet %d\n", sequence);
    else
        log_.Category(kLogInput, "[Input] Queue Urgent DATA Sq#%d\n", sequence);
    // Taken before Receive moves the window, so the acknowledgement names what was expected before
    // this packet: with 5 expected and 7 arriving it says 7 and 5, the gap that Acknowledge looks
    // for. It is also set before delivery so that a packet sent meanwhile can carry it.
    pendingAck_ = PENDING_ACK{true, static_cast<std::uint8_t>(cls), sequence, window.expected};
    bool kept = false;
    switch (window.Receive(buffer, sequence, log_)) {
        case RECEIVE_WINDOW::kDuplicate:
            log_.Category(kLogInput, reliable ? "[Input] Duplicate reliable packet!\n"
                                              : "[Input] Duplicate URGENT packet!\n");
            SendAck(kFlagAck | kFlagResend);
            return false;
        case RECEIVE_WINDOW::kSequenceError:
            log_.Category(kLogInput, reliable ? "[Input] Reliable packet queue out of range!\n"
                                              : "[Input] URGENT packet queue Sequence Error!\n");
            // The window did not take the packet, so it must not be acknowledged; the peer would
            // drop it from its queue.
            pendingAck_.pending = false;
            return false;
        case RECEIVE_WINDOW::kHeld:
            log_.Category(
                kLogInput,
                reliable ? "[Input] Reliable packet %d queued!\n" : "[Input] Urgent packet %d queued!\n",
                sequence);
            kept = true;
            break;
        case RECEIVE_WINDOW::kExpected:
            kept = Deliver(buffer);
            // Held packets belong to the window until TakeHeld hands them over, so refused ones
            // are given back here; kept speaks for the packet that just arrived, not for these.
            while (PACKET_BUFFER* held = window.TakeHeld(log_)) {
                if (!Deliver(held))
                    pool_.Give(held);
            }
            break;
    }
    // Already false if a packet sent during delivery took the acknowledgement along through
    // AttachAck.
    if (pendingAck_.pending)
        SendAck(kFlagAck);
    return kept;
}

bool CHANNEL::ReceiveStandard(PACKET_BUFFER* buffer, std::uint16_t sequence) {
    log_.Category(kLogInput, "[Input] Received Standard DATA Sq#%d (Expected %d)\n", sequence,
                  standardExpected_);
    const std::uint16_t offset = SeqDistance(standardExpected_, sequence);
    if (offset != 0) {
        // With 10 expected, 8 gives 510 and counts as late, while 12 gives 2 and counts as a gap.
        // With the order check off, the late packet is delivered too, and the expected number
        // falls back to 9.
        if (orderCheck_ && offset >= 256) {
            log_.Category(kLogInput, "[Input] STANDARD packet %d out of order (expected %d) - rejected!\n",
                          sequence, standardExpected_);
            return false;
        }
        log_.Category(kLogInput, "[Input] STANDARD packet missed!\n");
    }
    // Moves straight past a gap: missed STANDARD packets are logged but not asked for again.
    standardExpected_ = SeqAdd(sequence, 1);
    return Deliver(buffer);
}

}  // namespace QLNK
