// CONTROL commands of the server (suspend, resume, acknowledgement wanted)
// and the client's answers; STATUS requests and the connection status.

#include <arpa/inet.h>

#include <cstring>

#include "qlnknet/channel/address.h"
#include "qlnknet/channel/channel.h"
#include "qlnknet/channel/channel_locked.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"

namespace QLNK {
namespace {

enum : std::uint32_t { kSuspendCommand = 2, kResumeCommand = 3, kStatusCommand = 4, kAckWanted = 5 };
// The reply ends at byte 36: 16 echoed request bytes from offset 8, two 16-bit counts at 24 and
// 26, and two 32-bit counts at 28 and 32.
constexpr int kStatusReplyBytes = 36;
constexpr int kStatusRequestBytes = 16;

int PayloadBytes(const PACKET_BUFFER* buffer) {
    return buffer->total - buffer->header;
}

}  // namespace

// Returns true when the receive window keeps the buffer, and false when it still belongs to the
// caller.
bool CHANNEL::ReceiveControl(PACKET_BUFFER* buffer, std::uint16_t sequence, bool fromOld) {
    log_.Category(kLogControl, "[Input] Received CONTROL DATA Sq#%d \n", sequence);
    switch (controlWindow_.Receive(buffer, sequence, log_)) {
        case RECEIVE_WINDOW::kDuplicate:
            log_.Category(kLogControl, "[Input] Duplicate CONTROL packet!\n");
            // The first answer may have been lost, so a repeat is answered again but not carried
            // out again.
            AnswerControl(buffer, sequence, fromOld);
            return false;
        case RECEIVE_WINDOW::kSequenceError:
            log_.Category(kLogControl, "[Input] CONTROL packet queue Sequence Error!\n");
            return false;
        case RECEIVE_WINDOW::kHeld:
            // A packet ahead of its turn is answered at once, while its command waits in the
            // window until the packets before it have arrived.
            AnswerControl(buffer, sequence, fromOld);
            log_.Category(kLogControl, "[Input] CONTROL packet %d queued!\n", sequence);
            return true;
        case RECEIVE_WINDOW::kExpected:
            // The answer goes first because a RESUME can change connection_, and the reply has to
            // carry the number in force when the command came.
            AnswerControl(buffer, sequence, fromOld);
            CarryOutControl(buffer);
            // This packet may close a gap, so the held ones that now follow on are carried out in
            // order, and their buffers, owned by the window until here, go back to the pool.
            while (PACKET_BUFFER* held = controlWindow_.TakeHeld(log_)) {
                CarryOutControl(held);
                pool_.Give(held);
            }
            return false;
    }
    return false;
}

void CHANNEL::AnswerControl(const PACKET_BUFFER* buffer, std::uint16_t sequence, bool fromOld) {
    if (PayloadBytes(buffer) < 4)
        return;  // no command to answer
    log_.Category(kLogControl, "[Input] Replying to CONTROL DATA Sq#%d \n", sequence);
    const std::uint32_t command = Load32(buffer->packet + buffer->header);
    // A packet flagged fromOld is answered with the connection number and address used before the
    // last switch.
    const std::uint16_t connection = fromOld ? previousConnection_ : connection_;
    const sockaddr_in* to = fromOld ? &previous_ : nullptr;
    std::uint8_t reply[kHeaderBytes + 4] = {};
    HEADER h;
    h.connection = connection;
    h.ackClass = kControl;
    h.ackSequence = sequence;
    h.nextExpected = controlWindow_.expected;
    int size = 0;
    if (command == kSuspendCommand || command == kResumeCommand) {
        // SUSPEND and RESUME get an acknowledgement that is also a data packet: it repeats the
        // command's sequence number and has four zero bytes as payload.
        h.flags = kFlagAck | kFlagData;
        h.cls = kControl;
        h.sequence = sequence;
        size = kHeaderBytes + 4;
        log_.Category(kLogControl, "Send CONTROL Reply Packet :: Sequence #%d.\n", sequence);
    } else if (command == kAckWanted) {
        h.flags = kFlagAck;
        size = kHeaderBytes;
    } else {
        return;
    }
    WriteHeader(reply, h);
    if (SendRaw(reply, size, to) != 0) {
        log_.Write("'SEND' failed sending CONTROL packet!\n");
        StopChannel(kFatalCantSend);
    }
}

void CHANNEL::CarryOutControl(const PACKET_BUFFER* buffer) {
    const int bytes = PayloadBytes(buffer);
    if (bytes < 4)
        return;
    const std::uint8_t* payload = buffer->packet + buffer->header;
    const std::uint32_t command = Load32(payload);
    const std::uint16_t sequence = ReadHeader(buffer->packet).sequence;
    if (command == kSuspendCommand) {
        log_.Category(kLogControl, "Processing CONTROL SUSPEND Packet #%d\n", sequence);
        Suspend(payload, bytes);
    } else if (command == kResumeCommand) {
        log_.Category(kLogControl, "Processing CONTROL RESUME Packet #%d\n", sequence);
        Resume(payload, bytes);
    }
}

void CHANNEL::Suspend(const std::uint8_t* record, int length) {
    // A second SUSPEND is dropped so that suspendedAt_, from which ResendTick measures the suspend
    // limit, does not start again.
    if (state_ == kSuspended || length < 8)
        return;
    const int n = Load16(record + 6);
    // n is the sender's claim about the data after the 8 fixed bytes. A 12-byte record can carry
    // at most 4; with n at 5 the sum is 13 and the record is ignored before record + 8 is handed
    // on.
    if (8 + n > length) {
        log_.Category(kLogAddress, "WARNING: SUSPEND record of %d bytes promises %d - ignored.\n", length, n);
        return;
    }
    log_.Category(kLogChannel, "Suspend Channel\n");
    state_ = kSuspended;
    suspendedAt_ = Now();
    time_.Suspend();
    SuspendLarge();
    Notify(kNotifySuspend, record + 8, n);
}

void CHANNEL::Resume(const std::uint8_t* record, int length) {
    if (state_ != kSuspended || length < 24)
        return;
    const int n = Load16(record + 22);
    if (24 + n > length) {
        log_.Category(kLogAddress, "WARNING: RESUME record of %d bytes promises %d - ignored.\n", length, n);
        return;
    }
    const sockaddr_in to = ReadAddressSection(record + 4);
    const std::uint16_t newConnection = Load16(record + 20);
    // Checked before anything changes, so a refused address leaves the channel suspended.
    if (!AcceptablePeer(to)) {
        log_.Write("RESUME Command - address '%s:%u' refused - not a unicast address and port.\n",
                   AddressText(to).c_str(), ntohs(to.sin_port));
        return;
    }
    log_.Category(kLogChannel, "Resume Channel\n");
    // Has to come before SendControl below, which returns -162 while the state is suspended.
    state_ = kConnected;
    log_.Category(kLogChannel, "RESUME Command - address is currently: '%s:%u' CI:%d\n",
                  AddressText(server_).c_str(), ntohs(server_.sin_port), connection_);
    const std::uint16_t oldConnection = connection_;
    const sockaddr_in from = server_;
    // The connection number changes only together with the address; when the switch is declined,
    // the old number stays and the rest of the resume still runs.
    if (SwitchAddress(to, "RESUME")) {
        connection_ = newConnection;
        previousConnection_ = oldConnection;
    }
    log_.Category(kLogChannel, "RESUME Command - ADDR switch from: '%s:%u' CI:%d\n",
                  AddressText(from).c_str(), ntohs(from.sin_port), oldConnection);
    log_.Category(kLogChannel, "                               to: '%s:%u' CI:%d\n",
                  AddressText(server_).c_str(), ntohs(server_.sin_port), connection_);
    for (SEND_QUEUE* queue : {&reliableQueue_, &urgentQueue_}) {
        for (SEND_SLOT& s : queue->slots) {
            if (!s.packet)
                continue;
            log_.Category(kLogConnectionNumbers, " ... Reset packet %d from conn# %d to %d\n", s.sequence,
                          Load16(s.packet->packet), connection_);
            // Queued packets got their connection number when they were first sent, so a resend
            // would otherwise still carry the old one.
            SetConnection(s.packet->packet, connection_);
        }
    }
    // ReceiveStatus can send this stored reply again without rebuilding it, so its header needs
    // the new number as well.
    SetConnection(statusReply_, connection_);
    ResetLarge();
    // Cleared before the status command is queued, or that command would be thrown away with the
    // old ones.
    controlQueue_.Clear(pool_);
    SendControl(kStatusCommand, statusReply_ + kHeaderBytes, kStatusReplyBytes - kHeaderBytes);
    time_.Resume(Now(), LocalNtpValue());
    Notify(kNotifyResume, record + 24, n);
}

// Returns 0 once the packet is queued and sent, otherwise an error code. From the SendQueued call
// on, the buffer is no longer this method's to give back.
int CHANNEL::SendControl(std::uint32_t command, const std::uint8_t* data, int length) {
    // Called under the channel lock (from the packet processing).
    if (state_ == kSuspended)
        return -162;
    // Header, 4-byte command and data have to fit in one packet buffer; this is checked before a
    // buffer is taken, so nothing has to be given back.
    if (length < 0 || length > kPacketBytes - kHeaderBytes - 4)
        return -3;
    PACKET_BUFFER* buffer = pool_.Take();
    if (!buffer)
        return -144;
    HEADER h;
    h.connection = connection_;
    h.flags = kFlagData;
    h.cls = kControl;
    WriteHeader(buffer->packet, h);
    AttachAck(buffer->packet);
    buffer->header = kHeaderBytes;
    Store32(buffer->packet + kHeaderBytes, command);
    if (length > 0)
        std::memcpy(buffer->packet + kHeaderBytes + 4, data, static_cast<std::size_t>(length));
    buffer->total = static_cast<std::uint16_t>(kHeaderBytes + 4 + length);
    log_.Category(kLogControl, "Send CONTROL request packet.\n");
    const int result = SendQueued(
        kControl, buffer, 2,
        "\n-------------------\nSend Queue overflow!\nLOST CONECTION!!\n-------------------\n", -109);
    // Ends the channel on -101; a full queue or a number not yet free is just reported to the
    // caller.
    if (result == -101)
        StopChannel(kFatalCantSend);
    return result;
}

void CHANNEL::ReceiveStatus(const PACKET_BUFFER* buffer, std::uint16_t sequence) {
    if (PayloadBytes(buffer) < kStatusRequestBytes) {
        log_.Category(kLogAddress, "WARNING: STATUS request of %d bytes - ignored.\n", PayloadBytes(buffer));
        return;
    }
    const std::uint8_t* request = buffer->packet + buffer->header;
    log_.Category(kLogControl, "Replying to STATUS Packet #%d (Status Sequence Packet %d)\n", sequence,
                  lastStatusSequence_);
    // A repeated request gets the stored reply unchanged. Counting it again would advance the
    // server time twice and replace the period counts with those gathered since the reset.
    if (sequence != lastStatusSequence_) {
        lastStatusSequence_ = sequence;
        HEADER h;
        h.connection = connection_;
        h.flags = kFlagAck | kFlagData;
        h.cls = kStatus;
        h.sequence = sequence;
        h.ackSequence = sequence;
        h.ackClass = kStatus;
        h.nextExpected = 0;
        WriteHeader(statusReply_, h);
        std::memcpy(statusReply_ + 8, request, 16);
        Store16(statusReply_ + 24, static_cast<std::uint16_t>(period_.packetsSent));
        Store16(statusReply_ + 26, static_cast<std::uint16_t>(period_.packetsReceived));
        Store32(statusReply_ + 28, period_.bytesSent);
        Store32(statusReply_ + 32, period_.bytesReceived);
        serverTimeSteps_ += Load32(request);
        time_.AdvanceServerBase(Load32(request));
        // Needs the period counts, so it runs after they are copied into the reply and before they
        // are reset.
        UpdateConnectionStatus(Load16(request + 4), Load16(request + 6));
        period_ = CHANNEL_STATS{};
    }
    if (SendRaw(statusReply_, kStatusReplyBytes, nullptr) != 0) {
        log_.Write("'SEND' failed sending STATUS packet!\n");
        StopChannel(kFatalCantSend);
    }
}

void CHANNEL::UpdateConnectionStatus(std::uint16_t serverSent, std::uint16_t serverReceived) {
    const std::uint32_t now = Now();
    log_.Category(kLogControl, "Process Game Status Message\n");
    log_.Category(kLogControl, "Updating connection status [%02u.%02u.%03u]\n", now / 60000 % 60,
                  now / 1000 % 60, now % 1000);
    // Both directions are added up in 64 bits. If server and client sent 100 each and received 95
    // and 98, n is 200, r is 193 and the loss is 7 * 10000 / 200 = 350, logged as 3.50%.
    const std::uint64_t n = static_cast<std::uint64_t>(serverSent) + period_.packetsSent;
    status_.periodLoss = 0;
    if (n >= 1) {
        const std::uint64_t r = static_cast<std::uint64_t>(serverReceived) + period_.packetsReceived;
        // Receiving more than was sent in a period counts as no loss; the unsigned difference
        // would wrap otherwise.
        const std::uint64_t loss = r < n ? (n - r) * 10000 / n : 0;
        status_.periodLoss = static_cast<std::uint16_t>(loss);
        log_.Category(kLogControl, ".. msgs sent from server %d\n", serverSent);
        log_.Category(kLogControl, ".. msgs recvd by server  %d\n", serverReceived);
        log_.Category(kLogControl, ".. msgs sent from client %d\n", static_cast<int>(period_.packetsSent));
        log_.Category(kLogControl, ".. msgs recvd by client  %d\n",
                      static_cast<int>(period_.packetsReceived));
        log_.Category(kLogControl, ".. loss rate             %d.%02d%%\n", static_cast<int>(loss / 100),
                      static_cast<int>(loss % 100));
        totalSent_ += n;
        totalReceived_ += r;
    }
    if (totalSent_ > 0)
        status_.totalLoss = static_cast<std::uint16_t>(
            totalReceived_ < totalSent_ ? (totalSent_ - totalReceived_) * 10000 / totalSent_ : 0);
    roundTripSum_ += rtt_.average;
    ++statusPeriods_;
    status_.averageRoundTrip = static_cast<std::uint32_t>(roundTripSum_ / statusPeriods_);
    log_.Category(kLogControl, "_gStatusTotal Avg Round Trip Time : _gStatusTotal Trip Time %lu Periods %lu ",
                  static_cast<unsigned long>(roundTripSum_), static_cast<unsigned long>(statusPeriods_));
    log_.Category(kLogControl, " _gStatusTotal Avg %lu\n",
                  static_cast<unsigned long>(status_.averageRoundTrip));
    status_.connectedTime += now - lastStatusAt_;
    lastStatusAt_ = now;
}

}  // namespace QLNK
