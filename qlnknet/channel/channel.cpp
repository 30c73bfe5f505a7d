/*
 * Drives one UDP connection from the local bind to the closing FIN. Start makes the packet pool,
 * Connect binds a port, starts the receive thread and repeats the SYN until an answer comes, and
 * Close and Stop take it down again. The receive thread runs ResendTick when it is due and hands
 * incoming datagrams to ProcessPacket. Handshakes run on the caller's thread and let the channel
 * lock go while they wait for an event, so that the receive thread can work. Start must come
 * before Connect, and InitializeTimeSync needs a connected socket for its requests.
 */
#include "qlnknet/channel/channel.h"

#include <arpa/inet.h>
#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "qlnknet/channel/address.h"
#include "qlnknet/channel/channel_locked.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"

namespace QLNK {
namespace {

// Bounds both the probe in ChoosePort and the search in OpenSocket: from 50000 the last port tried
// is 51023.
constexpr int kPortTries = 1024;
// The socket's buffers. 65535 bytes of datagrams, as the protocol was made
// for; Linux counts each datagram's bookkeeping as well (about 1 KiB for a
// short one), so the buffers are asked for in that measure: a burst of 256
// acknowledgements must not overflow them.
constexpr int kSocketBufferBytes = 1 << 20;
// Also the cap on one poll in ReceiveLoop, so a stop request is noticed within about this time on
// a silent socket.
constexpr std::uint32_t kIdleWaitMs = 125;
constexpr int kReceiveBatch = 16;

// With keep the result is an open descriptor. Without it the port is only probed: the socket is
// closed again and the result is 0, which is then no descriptor. *error is written only when the
// result is -1.
int BindUdp(std::uint16_t port, bool keep, int* error) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    if (keep) {
        const int bytes = kSocketBufferBytes;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    // errno is copied before close, which may overwrite it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        *error = errno;
        ::close(fd);
        return -1;
    }
    if (!keep)
        ::close(fd);
    return keep ? fd : 0;
}

}  // namespace

CHANNEL::CHANNEL(LOG& log) : log_(log) {
    time_.SetSender([this](std::uint16_t index) { return SendTimeRequest(index); });
}

// Goes straight to SendRaw and not through a send queue, so no queue resends it. Without a socket
// the result is -101, the same as for a failed send.
int CHANNEL::SendTimeRequest(std::uint16_t index) {
    // A 12-byte packet of its own: the header with flag TIME and the request section.
    std::uint8_t packet[kHeaderBytes + kTimeRequestBytes] = {};
    HEADER h;
    h.connection = connection_;
    h.flags = kFlagTime;
    WriteHeader(packet, h);
    Store16(packet + kHeaderBytes, index);
    if (socket_ < 0)
        return -101;
    return SendRaw(packet, sizeof packet, nullptr);
}

// Blocks the calling thread until the clock's state is sampling, synchronised or suspended. The
// lock is held only for the short checks, never across a wait or the hook, so the receive thread
// can go on between them.
int CHANNEL::InitializeTimeSync(int level, const WAIT_HOOK& hook) {
    {
        QLNK_LOCKED(locked);
        if (!locked)
            return -144;
        // Reset comes before Begin, so that a leftover signal is dropped while one raised once
        // Begin has started is kept.
        timeEvent_.Reset();
        const int begun = time_.Begin(level, Now(), LocalNtpValue());
        // A level of 0 or less has nothing to wait for, so Begin's result is returned as it is,
        // success included.
        if (level <= 0 || begun != 0)
            return begun;
    }
    std::uint32_t deadline = Now() + (rtt_.resendTime > 0 ? rtt_.resendTime : 1000);
    for (;;) {
        {
            QLNK_LOCKED(locked);
            const int state = time_.State();
            if (state == kTimeSampling || state == kTimeSynchronised || state == kTimeSuspended)
                return 0;
        }
        // The event only shortens the wait. Whether to return is decided by the state at the top
        // of the loop, so a signal that comes without a finished state does no harm.
        if (timeEvent_.Wait(50) == 0) {
            log_.Category(kLogTimeSync, "IOCInitializeTimeSynchronization :: Synchronization complete!\n");
            continue;
        }
        if (hook) {
            if (const int stop = hook(); stop != 0)
                return stop;
        }
        if (!Reached(Now(), deadline))
            continue;
        QLNK_LOCKED(locked);
        if (!locked)
            return -144;
        // A missed deadline leaves the choice to time_, which gets the port change as a callback.
        // The lock is held because that callback replaces socket_, which the receive thread reads
        // from under the same lock.
        const int result = time_.FirstSyncDeadline(Now(), LocalNtpValue(), [this] { MoveToNextPort(); });
        if (result < 0)
            return result;
        // The estimate may have changed meanwhile, so the new deadline uses the current resend
        // time, or 1000 ms while there is none.
        deadline = Now() + (rtt_.resendTime > 0 ? rtt_.resendTime : 1000);
    }
}

std::uint64_t CHANNEL::NetworkTime() {
    QLNK_LOCKED(locked);
    return time_.NetworkTime(LocalNtpValue());
}

std::uint32_t CHANNEL::NetworkMilliseconds() {
    QLNK_LOCKED(locked);
    return time_.Milliseconds(time_.NetworkTime(LocalNtpValue()));
}

int CHANNEL::TimeState() {
    QLNK_LOCKED(locked);
    return time_.State();
}

// The receive thread's locked work has to wait until use returns.
void CHANNEL::WithTimeSync(const std::function<void(TIME_SYNC&)>& use) {
    QLNK_LOCKED(locked);
    use(time_);
}

// Stop returns early on a channel that was not started, so the thread and the socket are ended
// here first. On a started channel its own repeat of both finds nothing left to do.
CHANNEL::~CHANNEL() {
    receiver_.Stop(&log_);
    CloseSocket();
    Stop();
}

// A second Start stops the running channel first. No thread or socket exists until Connect, so the
// callbacks are in place before the receive thread could call them. When the pool cannot be made,
// started_ stays false and Connect refuses with -100.
int CHANNEL::Start(std::uint16_t basePort, int bufferCount, DELIVER deliver, NOTIFY notify) {
    if (started_)
        Stop();
    if (!pool_.Make(bufferCount))
        return -144;
    basePort_ = basePort;
    deliver_ = std::move(deliver);
    notify_ = std::move(notify);
    state_ = kNeverConnected;
    started_ = true;
    time_.Reset();
    ResetConnectionState();
    log_.Write("Network Initialized\n");
    return 0;
}

// The order matters: the receive thread holds pool buffers and reads the socket, so it ends first;
// the queues and windows are then cleared into the pool, and only after that is the pool released.
// No FIN is sent here; that is done by Close.
int CHANNEL::Stop() {
    if (!started_)
        return -100;
    receiver_.Stop(&log_);
    CloseSocket();
    {
        QLNK_LOCKED(locked);
        ResetLarge();
        for (SEND_QUEUE* q : {&reliableQueue_, &urgentQueue_, &controlQueue_, &largeQueue_}) q->Clear(pool_);
        for (RECEIVE_WINDOW* w : {&reliableWindow_, &urgentWindow_, &controlWindow_}) w->Clear(pool_);
    }
    pool_.Release();
    started_ = false;
    return 0;
}

// Clears what belongs to one connection but keeps the socket, the addresses, the connection number
// and the round trip estimate, which the callers set themselves. Connect and AttachForTesting hold
// the lock here; Start runs it before a receive thread exists.
void CHANNEL::ResetConnectionState() {
    for (SEND_QUEUE* q : {&reliableQueue_, &urgentQueue_, &controlQueue_, &largeQueue_}) {
        q->Clear(pool_);
        q->ClearSendTimes();  // a new connection: the server numbers afresh
    }
    ackAge_.Reset(0);
    for (RECEIVE_WINDOW* w : {&reliableWindow_, &urgentWindow_, &controlWindow_}) w->Clear(pool_);
    pendingAck_ = PENDING_ACK{};
    standardNext_ = standardExpected_ = 0;
    period_ = CHANNEL_STATS{};
    lastStatusSequence_ = 511;
    std::memset(statusReply_, 0, sizeof statusReply_);
    status_ = CONNECTION_STATUS{};
    totalSent_ = totalReceived_ = roundTripSum_ = 0;
    statusPeriods_ = 0;
    lastStatusAt_ = Now();
    // A refusal left from an earlier attempt would otherwise make the next Connect fail with -43
    // although the server answered well.
    refused_ = false;
    time_.NewConnection();
    ResetLarge();
}

// The lock is taken back only if the caller had it, so both kinds of caller leave with what they
// came with. Other threads may change the channel during the sleep: a caller must read again any
// state it looked at before.
bool CHANNEL::PauseUnlocked(std::uint32_t ms) {
    if (receiver_.StopRequested())
        return false;
    const bool held = lock_.HeldByCaller();
    if (held)
        lock_.Give();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (held) {
        if (const int taken = lock_.Take(); taken != 0)
            LogLockFailure(log_, taken, false, __FILE__, __LINE__);
    }
    return !receiver_.StopRequested();
}

// Reading clears the error, so it is reported once.
int CHANNEL::TakeSocketError() {
    const int error = socketError_;
    socketError_ = 0;
    return error;
}

// The round trip is the estimator's average at this moment; the other fields are as status_ last
// held them.
CONNECTION_STATUS CHANNEL::Status() {
    QLNK_LOCKED(locked);
    CONNECTION_STATUS status = status_;
    status.roundTrip = rtt_.average;
    return status;
}

RTT_ESTIMATOR CHANNEL::Estimator() {
    QLNK_LOCKED(locked);
    return rtt_;
}

// Only a port in use moves the search on; another error ends it with -101, and 1024 busy ports
// give -104. The probe does not keep the port, so another program may take it before OpenSocket
// binds, which is why that method searches as well.
int CHANNEL::ChoosePort(std::uint16_t from) {
    for (int n = 0; n < kPortTries; ++n) {
        const auto port = static_cast<std::uint16_t>(from + n);
        int error = 0;
        if (BindUdp(port, false, &error) == 0) {
            localPort_ = port;
            log_.Category(kLogChannel, "Local HOST address '0.0.0.0:%04u'\n", port);
            return 0;
        }
        if (error != EADDRINUSE) {
            socketError_ = error;
            return -101;
        }
    }
    return -104;
}

// Begins at localPort_ and stores the port really bound, which may be a later one. Code that tells
// the server the port must therefore read localPort_ after this call.
int CHANNEL::OpenSocket() {
    std::uint16_t port = localPort_;
    for (int n = 0; n < kPortTries; ++n, ++port) {
        int error = 0;
        const int fd = BindUdp(port, true, &error);
        if (fd >= 0) {
            socket_ = fd;
            localPort_ = port;
            return 0;
        }
        socketError_ = error;
        if (error != EADDRINUSE)
            break;
    }
    log_.Write("ERROR: Cannot create socket\n");
    return -101;
}

// The -1 makes a repeated call do nothing. Closing the same number twice could close a descriptor
// opened elsewhere in between.
void CHANNEL::CloseSocket() {
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

// The cycle has 257 ports. With base 50000, 50255 gives 50256, and 50256 gives 50257, which is
// past the limit and becomes 50000.
std::uint16_t NextLocalPort(std::uint16_t current, std::uint16_t basePort) {
    const int next = current + 1;
    return next > basePort + 256 ? basePort : static_cast<std::uint16_t>(next);
}

// Datagrams still waiting in the old socket are lost with it. OpenSocket may skip busy ports, so
// the second log line can show a higher port than the one asked for.
void CHANNEL::MoveToNextPort() {
    const std::uint16_t next = NextLocalPort(localPort_, basePort_);
    log_.Category(kLogChannel, "[Input] ADDR switch client port from %u.\n",
                  static_cast<unsigned>(localPort_));
    CloseSocket();
    localPort_ = next;
    if (OpenSocket() != 0)
        log_.Write("ERROR: Cannot create socket on the next port\n");
    log_.Category(kLogChannel, "[Input] ADDR switch client port is now %u.\n",
                  static_cast<unsigned>(localPort_));
}

// A null address means server_. The result is 0, not a byte count, and the send time and
// statistics change only after a successful send.
int CHANNEL::SendRaw(const std::uint8_t* packet, int size, const sockaddr_in* to) {
    const sockaddr_in& target = to ? *to : server_;
    const ssize_t sent = ::sendto(socket_, packet, static_cast<std::size_t>(size), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent < 0) {
        socketError_ = errno;
        return -101;
    }
    lastSend_ = Now();
    ++period_.packetsSent;
    period_.bytesSent += static_cast<std::uint32_t>(size + kWireOverhead);
    // Asked first so that the address text is not built for each packet while this category is
    // off.
    if (log_.Wants(kLogConnectionNumbers))
        log_.Category(kLogConnectionNumbers, "Send packet - conn# %d [%s:%d]\n", Load16(packet),
                      AddressText(target).c_str(), ntohs(target.sin_port));
    return 0;
}

// A bare header outside the send queues: Close does the repeating itself.
int CHANNEL::SendFin() {
    std::uint8_t fin[kHeaderBytes];
    HEADER h;
    h.connection = connection_;
    h.flags = kFlagFin;
    WriteHeader(fin, h);
    return SendRaw(fin, kHeaderBytes, nullptr);
}

void CHANNEL::Notify(std::uint16_t code, const std::uint8_t* data, int length) {
    if (notify_)
        notify_(code, data, length);
}

// The state changes before the notification, so a callback that asks for State() already sees
// kClosed. The thread and the socket are left alone, because ReceiveLoop calls this from the
// receive thread itself; Close or Stop clears them away.
void CHANNEL::StopChannel(std::uint16_t code) {
    state_ = kClosed;
    Notify(code, nullptr, 0);
}

// One result runs through all the steps: the first failure skips the rest and reaches the clean-up
// at the end. On success the receive thread and the socket stay in use.
int CHANNEL::Connect(const sockaddr_in& server, const void* connectRecord, int length,
                     const WAIT_HOOK& hook) {
    if (!started_)
        return -100;
    // The record has to fit in one packet behind the header and the SYN section. A null record is
    // accepted only with length 0.
    if (length < 0 || length > kPacketBytes - kHeaderBytes - kSynBytes || (length > 0 && !connectRecord))
        return -3;
    log_.Category(kLogCalls, "Connecting to '%s:%04u'\n", AddressText(server).c_str(),
                  ntohs(server.sin_port));
    // A receive thread of an earlier connection uses the socket and the addresses, so it must end
    // before they change.
    receiver_.Stop(&log_);
    CloseSocket();
    server_ = server;
    previous_ = server;
    connection_ = previousConnection_ = 0;
    int result = ChoosePort(basePort_);
    if (result == 0)
        result = OpenSocket();
    // The thread runs before the SYN is sent, so that it is there to read the answer.
    if (result == 0 && receiver_.Start([this] { return ReceiveLoop(); }) != 0) {
        log_.Write("ERROR: Cannot initialize recv\n");
        result = -145;
    }
    const std::uint32_t firstSyn = Now();
    std::int64_t lastSynUs = RealMicroseconds();
    if (result == 0) {
        QLNK_LOCKED(locked);
        if (!locked) {
            result = -144;
        } else {
            ResetConnectionState();
            // Cleared before the SYN goes out: an old signal would end the wait at once, and
            // clearing later could lose the real one.
            synEvent_.Reset();
            state_ = kConnecting;
            PACKET_BUFFER* syn = pool_.Take();
            if (!syn) {
                result = -144;
            } else {
                HEADER h;
                h.flags = kFlagSyn;
                WriteHeader(syn->packet, h);
                std::uint8_t* section = syn->packet + kHeaderBytes;
                // A pool buffer may still hold an earlier packet, so the section bytes not stored
                // below are set to 0.
                std::memset(section, 0, kSynBytes);
                Store16(section + 2, localPort_);
                Store32(section + 4, 11);
                Store32(section + 8, 0x00050000u);
                if (length > 0)
                    std::memcpy(section + kSynBytes, connectRecord, static_cast<std::size_t>(length));
                syn->total = static_cast<std::uint16_t>(kHeaderBytes + kSynBytes + length);
                log_.Category(kLogChannel, "Sending SYN packet\n");
                // The SYN waits in the pool's buffer until the handshake ends.
                result = SendRaw(syn->packet, syn->total, nullptr);
                std::uint32_t lastSyn = Now();
                // The receive thread needs the lock to process the answer that sets synEvent_;
                // holding it through the wait would block the handshake.
                locked.Release();
                // There is no time limit here. Without an answer the loop ends only through the
                // hook, a failed send or a failed lock, so a caller that wants a limit must put it
                // in the hook.
                while (result == 0) {
                    if (synEvent_.Wait(10) == 0)
                        break;
                    log_.Category(kLogChannel, "Local timeout - state %d\n", state_.load());
                    if (hook) {
                        if (const int stop = hook(); stop != 0) {
                            result = stop;
                            break;
                        }
                    }
                    if (Since(lastSyn) >= kSynResendMs) {
                        if (!locked.Retake()) {
                            result = -144;
                            break;
                        }
                        log_.Category(kLogChannel, "Resending SYN packet\n");
                        result = SendRaw(syn->packet, syn->total, nullptr);
                        lastSyn = Now();
                        lastSynUs = RealMicroseconds();
                        locked.Release();
                    }
                }
                pool_.Give(syn);
            }
        }
    }
    if (result == 0) {
        QLNK_LOCKED(locked);
        // The event tells only that an answer came; refused_ tells whether it was a refusal.
        if (refused_) {
            log_.Write("Connection failed - wrong protocol version\n");
            result = -43;
        } else if (!locked) {
            result = -144;
        } else {
            state_ = kConnected;
            // Measured from the first SYN, resends included, and capped at 1000 ms. If a resend
            // after 1500 ms is answered 40 ms later, this is about 1540, so the estimator starts
            // from 1000 while ackAge_ gets about 40000 microseconds from the last SYN.
            const std::uint32_t roundTrip = Since(firstSyn);
            rtt_.Init(roundTrip > 1000 ? 1000 : roundTrip, synParameters_);
            // The round trip of the SYN that was answered (or the least it can be).
            ackAge_.Reset(RealMicroseconds() - lastSynUs);
            lastReceive_ = Now();
            log_.Category(kLogCalls, "Connection complete.\n");
        }
    }
    if (result != 0) {
        state_ = kClosed;
        receiver_.Stop(&log_);
        CloseSocket();
    }
    return result;
}

// Only a connected channel sends a FIN; other states go straight to the clean-up. With a resend
// time of 1000 ms and no answer, FINs go out at 0, 1, 2, 3 and 4 s and the wait ends. The time
// limit is tested only between rounds: with 3000 ms the last round starts at 9 s and ends at 12 s.
int CHANNEL::Close(const WAIT_HOOK& hook) {
    log_.Category(kLogChannel, "WaitForClose\n");
    if (state_ == kConnected && socket_ >= 0) {
        // Reset before the FIN is sent, so that a quick answer is not wiped out.
        closeEvent_.Reset();
        bool sending = true;
        {
            QLNK_LOCKED(locked);
            state_ = kClosing;
            sending = locked && SendFin() == 0;
        }
        log_.Category(kLogChannel, "\tSent initial FIN packet.\n");
        const std::uint32_t start = Now();
        int resends = 0;
        while (sending && resends < kCloseResends && Since(start) < kCloseLimitMs) {
            const std::uint32_t round = rtt_.resendTime > 0 ? rtt_.resendTime : 1000;
            if (closeEvent_.Wait(round) == 0) {
                log_.Category(kLogChannel, "\tNetwork connection closed!\n");
                break;
            }
            log_.Category(kLogChannel, "\tResend FIN packet.\n");
            if (hook && hook() != 0)
                continue;  // this round does not count; the 10 s still do
            QLNK_LOCKED(locked);
            sending = locked && SendFin() == 0;
            ++resends;
        }
    }
    state_ = kClosed;
    receiver_.Stop(&log_);
    QLNK_LOCKED(locked);
    CloseSocket();
    return 0;
}

// Each pass fills the buffers, runs the resend tick if it is due, polls without the lock and then
// processes a batch under it. held counts the buffers this thread owns, and each return gives them
// back first.
int CHANNEL::ReceiveLoop() {
    std::uint32_t wait = kIdleWaitMs;
    std::uint32_t lastTick = Now();
    // Datagrams are taken in batches, one hold of the lock for all that
    // wait: fewer system calls and hand-overs of the lock per packet.
    PACKET_BUFFER* buffers[kReceiveBatch] = {};
    int held = 0;
    auto giveBack = [&] {
        for (int n = 0; n < held; ++n) pool_.Give(buffers[n]);
        held = 0;
    };
    for (;;) {
        // Waits until at least one buffer is in hand; the line after the loop then fills up to 16
        // without waiting. If 5 of 16 went to ProcessPacket, 11 are still held and at most 5 are
        // asked for.
        while (held == 0 && !receiver_.StopRequested()) {
            held = pool_.TakeSome(buffers, kReceiveBatch);
            if (held == 0) {
                log_.Category(kLogInput, "[Input] No packet buffers available.\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (held < kReceiveBatch)
            held += pool_.TakeSome(buffers + held, kReceiveBatch - held);
        if (receiver_.StopRequested()) {
            log_.Category(kLogInput, "[Input] END THREAD.\n");
            giveBack();
            return 0;
        }
        int result = 0;
        {
            QLNK_LOCKED(locked);
            if (!locked) {
                continue;  // logged; the next pass tries again
            }
            // The time used since the last pass is taken off the wait, so steady traffic cannot
            // put off the tick. With 100 ms to go and a datagram after 30, 70 remain; if the next
            // pass comes 80 ms later, the tick runs.
            const std::uint32_t passed = Since(lastTick);
            if (passed < wait) {
                wait -= passed;
            } else {
                result = ResendTick();
                if (result > 0) {
                    wait = static_cast<std::uint32_t>(result);
                    result = 0;
                }
            }
            // The time of this pass, whether or not the tick ran, since wait has already been
            // reduced by what went before.
            lastTick = Now();
        }
        std::uint32_t pollMs = wait;
        // These two results do not end the thread: the tick is tried again after 125 ms. For -109
        // and -101 the channel is stopped instead, and the notification runs outside the lock.
        if (result == -162 || result == -100) {
            wait = pollMs = kIdleWaitMs;
        } else if (result == -109 || result == -101) {
            StopChannel(result == -109 ? kFatalLostConnection : kFatalCantSend);
            giveBack();
            return result;
        } else if (result != 0) {
            log_.Write("[Input] THREAD Terminating abnormally.\n");
            giveBack();
            return result;
        }
        pollfd watched{socket_, POLLIN, 0};
        // A long wait is cut into pieces: 400 ms is polled as 125, 125, 125 and 25, with wait
        // falling to 275, 150 and 25 between them. The lock is free meanwhile, so other threads
        // can send.
        const int ready = ::poll(&watched, 1, static_cast<int>(pollMs < kIdleWaitMs ? pollMs : kIdleWaitMs));
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0 || (watched.revents & (POLLERR | POLLNVAL))) {
            log_.Write("[Input] Network error on wait recv.\n");
            socketError_ = errno;
            log_.Write("[Input] ABORTING THREAD.\n");
            giveBack();
            return -101;
        }
        QLNK_LOCKED(locked);
        if (!locked)
            continue;
        sockaddr_in from[kReceiveBatch] = {};
        iovec parts[kReceiveBatch];
        mmsghdr messages[kReceiveBatch] = {};
        // buffers, from and messages share one index, which is how each packet is matched with its
        // sender below.
        for (int n = 0; n < held; ++n) {
            parts[n] = iovec{buffers[n]->packet, sizeof buffers[n]->packet};
            messages[n].msg_hdr.msg_name = &from[n];
            messages[n].msg_hdr.msg_namelen = sizeof from[n];
            messages[n].msg_hdr.msg_iov = &parts[n];
            messages[n].msg_hdr.msg_iovlen = 1;
        }
        // MSG_DONTWAIT because the lock is held: if what poll saw is gone by now, the call must
        // return and not block the whole channel.
        const int received =
            ::recvmmsg(socket_, messages, static_cast<unsigned>(held), MSG_DONTWAIT, nullptr);
        if (received < 0) {
            if (errno == EAGAIN || errno == EINTR || errno == ECONNREFUSED)
                continue;  // a refused earlier send reports here; the channel's timers decide
            socketError_ = errno;
            log_.Write("[Input] Network error on recv.\n");
            log_.Write("[Input] ABORTING THREAD.\n");
            giveBack();
            return -101;
        }
        // Buffers that were not used move to the front for the next pass, while those given to
        // ProcessPacket are no longer this thread's. With 16 held, 3 received and the second of
        // them empty, 2 are processed and 14 kept. Writing in place works because kept never
        // exceeds n.
        int kept = 0;
        for (int n = 0; n < held; ++n) {
            const unsigned length = messages[n].msg_len;
            if (n >= received || length == 0 || (messages[n].msg_hdr.msg_flags & MSG_TRUNC)) {
                buffers[kept++] = buffers[n];  // not filled, empty or cut short (too large): ignored
                continue;
            }
            buffers[n]->total = static_cast<std::uint16_t>(length);
            PoisonPastPacket(buffers[n]);
            ProcessPacket(buffers[n], from[n]);
        }
        held = kept;
    }
}

// The caller supplies the connection number and parameters a handshake would have brought, and the
// estimator starts from a fixed 10. With no receive thread, nothing is read or resent until
// ReceiveDatagram or ResendTickForTesting is called.
int CHANNEL::AttachForTesting(const sockaddr_in& server, std::uint16_t connection,
                              const std::uint32_t (&parameters)[kSynParameters]) {
    if (!started_)
        return -100;
    CloseSocket();
    int result = ChoosePort(basePort_);
    if (result == 0)
        result = OpenSocket();
    if (result != 0)
        return result;
    QLNK_LOCKED(locked);
    ResetConnectionState();
    server_ = previous_ = server;
    connection_ = previousConnection_ = connection;
    for (int i = 0; i < kSynParameters; ++i) synParameters_[i] = parameters[i];
    rtt_.Init(10, synParameters_);
    state_ = kConnected;
    lastReceive_ = Now();
    return 0;
}

// The channel stays started, so AttachForTesting can follow again without another Start.
void CHANNEL::DetachForTesting() {
    QLNK_LOCKED(locked);
    ResetConnectionState();
    state_ = kClosed;
    CloseSocket();
}

void CHANNEL::SetStateForTesting(int state) {
    QLNK_LOCKED(locked);
    state_ = state;
    if (state == kSuspended)
        suspendedAt_ = Now();
}

// The bytes are copied because ProcessPacket takes over a pool buffer; the caller's memory is free
// again on return. A size outside 1 to kPacketBytes, a failed lock or an empty pool drops the
// datagram silently.
void CHANNEL::ReceiveDatagram(const std::uint8_t* data, int size, const sockaddr_in& from) {
    if (size <= 0 || size > kPacketBytes)
        return;
    QLNK_LOCKED(locked);
    if (!locked)
        return;
    PACKET_BUFFER* buffer = pool_.Take();
    if (!buffer)
        return;
    std::memcpy(buffer->packet, data, static_cast<std::size_t>(size));
    buffer->total = static_cast<std::uint16_t>(size);
    PoisonPastPacket(buffer);
    ProcessPacket(buffer, from);
}

// Returns the tick's result unchanged: a positive value is the wait in milliseconds, and a failure
// does not stop the channel here as it would in ReceiveLoop.
int CHANNEL::ResendTickForTesting() {
    QLNK_LOCKED(locked);
    return ResendTick();
}

}  // namespace QLNK
