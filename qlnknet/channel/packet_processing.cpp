// Taking one incoming packet apart: sender and state checks, then the ACK,
// TIME, ADDR and SYN sections and the payload by class. Every section and
// payload is checked against the bytes received before it is read.

#include <arpa/inet.h>

#include "qlnknet/channel/address.h"
#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"

namespace QLNK {

// Each early return gives the buffer back to the pool first, and the last step does so unless a
// receive handler reported that it kept the buffer. A new exit must do the same, or the pool loses
// one buffer per packet. The order of the checks matters: length, sender and state are settled
// before the counters, the send queues or the time sync are touched.
void CHANNEL::ProcessPacket(PACKET_BUFFER* buffer, const sockaddr_in& from) {
    bool kept = false;
    const int total = buffer->total;
    if (total < kHeaderBytes) {
        pool_.Give(buffer);
        return;
    }
    const HEADER h = ReadHeader(buffer->packet);
    buffer->header = kHeaderBytes;

    // The flags must not promise more than the datagram holds.
    const int sections = SectionBytes(h.flags, false);
    // This one test covers the section reads further down, which do no length checks of their own.
    // A datagram that ends exactly after its sections passes and simply has no payload.
    if (kHeaderBytes + sections > total) {
        log_.Category(kLogAddress, "WARNING: Packet of %d bytes too short for its sections - dropped.\n",
                      total);
        pool_.Give(buffer);
        return;
    }

    // The sender.
    bool fromOld = false;
    // With uniquePorts_ set only the current server address is accepted. Otherwise a packet from
    // the address used before the last switch may still pass.
    if (!SameAddress(from, server_)) {
        if (uniquePorts_ || !SameAddress(from, previous_)) {
            log_.Category(kLogAddress, "Packet received from invalid address:%s:%u (Server: %s:%u)\n",
                          AddressText(from).c_str(), ntohs(from.sin_port), AddressText(server_).c_str(),
                          ntohs(server_.sin_port));
            pool_.Give(buffer);
            return;
        }
        log_.Category(kLogAddress, "Using OLD peer ADDR '%s:%u' rather than '%s:%u'\n",
                      AddressText(from).c_str(), ntohs(from.sin_port), AddressText(server_).c_str(),
                      ntohs(server_.sin_port));
        // From the previous address only control data goes on. A bare ACK or data of another class
        // ends here, before its acknowledgement is looked at.
        if (h.cls != kControl || !(h.flags & kFlagData)) {
            pool_.Give(buffer);
            return;
        }
        fromOld = true;
    }

    // The state.
    switch (state_.load()) {
        // Until the SYN reply has been taken there is no connection for data to belong to, so a
        // packet without SYN is dropped.
        case kConnecting:
            if (!(h.flags & kFlagSyn)) {
                pool_.Give(buffer);
                return;
            }
            break;
        case kConnected:
            // A further SYN reply would run ReceiveSynReply again and overwrite the connection
            // number, the parameters and the server's base time of a running channel.
            if (h.flags & kFlagSyn) {
                pool_.Give(buffer);
                return;
            }
            if (h.flags & kFlagFin) {
                SendFin();
                SendFin();
                state_ = kClosed;
                log_.Category(kLogInput, "[Input] Received unexpected FIN. Channel closed.\n");
                pool_.Give(buffer);
                return;
            }
            break;
        case kSuspended:
            break;
        // While closing, only the FIN matters: it wakes whoever waits on closeEvent_. The packet
        // itself is dropped with or without it.
        case kClosing:
            if (h.flags & kFlagFin)
                closeEvent_.Signal();
            pool_.Give(buffer);
            return;
        default:
            pool_.Give(buffer);
            return;
    }

    // Only packets that passed the sender and state checks count as traffic, so strays do not
    // refresh lastReceive_.
    ++period_.packetsReceived;
    period_.bytesReceived += static_cast<std::uint32_t>(total + kWireOverhead);
    lastReceive_ = Now();

    if (h.flags & kFlagAck) {
        // A class without a send queue has nothing to acknowledge, and kStatus is refused as well.
        // The whole packet goes, including any payload, but it has already been counted.
        if (!QueueOf(h.ackClass) || h.ackClass == kStatus) {
            log_.Category(kLogInput, "[Input] ACK for class %s - packet dropped.\n", ClassName(h.ackClass));
            pool_.Give(buffer);
            return;
        }
        Acknowledge(h.ackClass, h.ackSequence, h.nextExpected);
        // Room in the LARGE queue: the next blocks go at once.
        if (h.ackClass == kLarge && largeOut_.state == 1)
            LargeSenderStep();
    }
    // The sections lie in the fixed order TIME, ADDR, SYN and offset steps over each one present.
    // With TIME and SYN but no ADDR, the SYN section starts at kHeaderBytes + kTimeReplyBytes. The
    // ACK fields come with the header and take no step.
    int offset = kHeaderBytes;
    if (h.flags & kFlagTime) {
        time_.OnReply(buffer->packet + offset, lastStatusSequence_, Now(), LocalNtpValue());
        // TakeCompleted clears its mark as it reads it, so one finished sync signals the event
        // once.
        if (time_.TakeCompleted())
            timeEvent_.Signal();
        offset += kTimeReplyBytes;
    }
    if (h.flags & kFlagAddr) {
        const sockaddr_in to = ReadAddressSection(buffer->packet + offset);
        if (to.sin_port != server_.sin_port)
            SwitchAddress(to, "ADDR");
        // The step is taken whether or not the switch was accepted; a refused move does not stop
        // the rest of the packet.
        offset += kAddrBytes;
    }
    if (h.flags & kFlagSyn) {
        const bool accepted = ReceiveSynReply(buffer->packet + offset);
        offset += kSynReplyBytes;
        // After a refusal any payload behind the SYN section is left unread.
        if (!accepted) {
            pool_.Give(buffer);
            return;
        }
    }
    // From here header covers the sections too, so the receive handlers find the payload right
    // behind it.
    buffer->header = static_cast<std::uint16_t>(offset);

    if (h.flags & kFlagData) {
        log_.Category(kLogInput, "[Input] Received DATA.\n");
        // The STATUS and LARGE handlers return nothing, so kept stays false and their buffer goes
        // back to the pool below. The others say whether they took it over.
        switch (h.cls) {
            case kStandard:
                kept = ReceiveStandard(buffer, h.sequence);
                break;
            case kReliable:
            case kUrgent:
                kept = ReceiveOrdered(h.cls, buffer, h.sequence);
                break;
            case kControl:
                kept = ReceiveControl(buffer, h.sequence, fromOld);
                break;
            case kStatus:
                ReceiveStatus(buffer, h.sequence);
                break;
            case kLarge:
                ReceiveLarge(buffer, h.sequence);
                break;
            default:
                log_.Category(kLogAddress, "[Input] Received unknown Message DATA Type %u.\n", h.cls);
                break;
        }
    }
    if (!kept)
        pool_.Give(buffer);
}

// The caller has made sure the whole section was received. The parameters start at byte 16 with
// four bytes each, so number 3 is read from byte 28. Bit 0 of the flags word means refused.
bool CHANNEL::ReceiveSynReply(const std::uint8_t* section) {
    log_.Category(kLogChannel, "RecvSYNReply\n");
    serverBaseSeconds_ = Load32(section);
    serverBaseFraction_ = Load32(section + 4);
    time_.SetServerBase(serverBaseSeconds_, serverBaseFraction_);
    const std::uint16_t connection = Load16(section + 10);
    const std::uint32_t flags = Load32(section + 12);
    for (int i = 0; i < kSynParameters; ++i) synParameters_[i] = Load32(section + 16 + 4 * i);
    connection_ = previousConnection_ = connection;
    refused_ = (flags & 1u) != 0;
    // The server may send right behind its SYN reply: from here the channel takes data.
    if (!refused_)
        state_ = kConnected;
    // Signalled for a refusal too, so a waiter must look at refused_ or the state. Both are set
    // before the signal, so the woken thread finds them settled.
    synEvent_.Signal();
    log_.Category(kLogChannel, "RecvSYNReply complete - Connected? %d\n", refused_ ? 0 : 1);
    return !refused_;
}

// False leaves server_, previous_ and the port as they were. Only one former address is
// remembered: a second switch replaces the first one, and packets from there are then invalid.
bool CHANNEL::SwitchAddress(const sockaddr_in& to, const char* why) {
    // The protocol knows peers only by their source address, so every move is
    // logged whatever the categories, and only to a plausible peer.
    if (!AcceptablePeer(to)) {
        log_.Write("[Input] %s switch to '%s:%u' refused - not a unicast address and port.\n", why,
                   AddressText(to).c_str(), ntohs(to.sin_port));
        return false;
    }
    log_.Write("[Input] ADDR switch from '%s:%u'\n", AddressText(server_).c_str(), ntohs(server_.sin_port));
    log_.Write("[Input] ADDR switch   to '%s:%u'\n", AddressText(to).c_str(), ntohs(to.sin_port));
    // Must be saved before server_ is overwritten, since ProcessPacket compares late packets with
    // it.
    previous_ = server_;
    previousConnection_ = connection_;
    if (uniquePorts_)
        MoveToNextPort();
    server_ = to;
    log_.Write("Previous ADDR: '%s:%u'\n", AddressText(previous_).c_str(), ntohs(previous_.sin_port));
    log_.Write("Current  ADDR: '%s:%u'\n", AddressText(server_).c_str(), ntohs(server_.sin_port));
    return true;
}

}  // namespace QLNK
