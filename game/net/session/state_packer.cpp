/*
 * Collects object states in five buffers, one per message type 7 to 11, and hands them to the
 * session's SendCoordinates. An Open call starts a special message, Add and AddKind append
 * entries, and Flush closes the special message and sends it. The type minus 7 indexes the
 * buffers, the header sizes and the used counts, which leave the header out. A plain buffer that
 * fills, or a kind buffer whose kind changes, goes out early.
 */
#include "net/session/state_packer.h"

#include <cstring>

#include "base/packed_positions.h"
#include "net/session/proto_session.h"
#include "net/session/session_times.h"

namespace NET {

namespace {

// Header bytes per type: the type byte and a two-byte tick, then nine bytes of packed position for
// 8 and 9 (3 + 9 = 12), or the kind byte for 11.
constexpr int kHeader[5] = {3, 12, 12, 3, 4};

void PutTick(std::uint8_t* at) {
    const std::uint16_t tick = SESSION_TIMES::Current().CurrentTick();
    at[0] = static_cast<std::uint8_t>(tick);
    at[1] = static_cast<std::uint8_t>(tick >> 8);
}

}  // namespace

STATE_PACKER::STATE_PACKER(PROTO_SESSION& session) : session_(session) {
    for (int i = 0; i < 5; ++i) buffers_[i][0] = static_cast<std::uint8_t>(7 + i);
}

void STATE_PACKER::Put(int type, std::uint16_t number, const std::uint8_t* state, int length) {
    std::uint8_t* at = buffers_[type - 7] + kHeader[type - 7] + used_[type - 7];
    at[0] = static_cast<std::uint8_t>(number);
    at[1] = static_cast<std::uint8_t>(number >> 8);
    std::memcpy(at + 2, state, static_cast<std::size_t>(length));
    used_[type - 7] += length + 2;
}

void STATE_PACKER::Send(int type, int header) {
    const int length = used_[type - 7] + header;
    // Only the count is reset; the type byte written in the constructor stays for the next
    // message.
    used_[type - 7] = 0;
    session_.SendCoordinates(buffers_[type - 7], length);
}

void STATE_PACKER::OpenFull(std::uint16_t number, const std::uint8_t* state, int length) {
    if (length < 0 || length > kMaxPacket - kHeader[0])
        return;
    special_ = true;
    specialType_ = 7;
    used_[0] = 0;
    used_[1] = 0;
    PutTick(buffers_[0] + 1);
    (void)number;
    // The opening state follows the header without a number, unlike the entries added later.
    std::memcpy(buffers_[0] + 3, state, static_cast<std::size_t>(length));
    used_[0] = length;
}

void STATE_PACKER::OpenPosition(std::uint16_t number, const std::uint8_t* state, int length) {
    if (length < 0 || length > kMaxPacket - kHeader[1])
        return;
    special_ = true;
    specialType_ = 8;
    used_[0] = 0;
    used_[1] = 0;
    PutTick(buffers_[1] + 1);
    const float* position = session_.LocalPosition();
    GAME::PackPositionFine(buffers_[1] + 3, position);
    (void)number;
    std::memcpy(buffers_[1] + 12, state, static_cast<std::size_t>(length));
    used_[1] = length;
}

void STATE_PACKER::OpenNoPlane() {
    special_ = true;
    specialType_ = 9;
    used_[0] = used_[1] = used_[2] = 0;
    PutTick(buffers_[2] + 1);
    GAME::PackPositionFine(buffers_[2] + 3, session_.LocalPosition());
}

void STATE_PACKER::AddPlain(std::uint16_t number, const std::uint8_t* state, int length) {
    // An entry also needs two number bytes and the three-byte header, so the largest sum let
    // through, kMaxPacket - 5, fills the packet exactly.
    if (used_[3] + length >= kMaxPacket - 4)
        Send(10, kHeader[3]);
    Put(10, number, state, length);
    PutTick(buffers_[3] + 1);
}

void STATE_PACKER::Add(std::uint16_t number, const std::uint8_t* state, int length) {
    if (length < 0 || length > kMaxPacket - 8)
        return;
    if (special_) {
        // With their headers of 3 and 12 bytes, both limits end at 1452 bytes.
        const int limit = specialType_ == 7 ? 1449 : 1440;
        if (used_[specialType_ - 7] + length + 2 <= limit) {
            Put(specialType_, number, state, length);
            return;
        }
    }
    AddPlain(number, state, length);
}

void STATE_PACKER::AddKind(int kind, std::uint16_t number, const std::uint8_t* state, int length) {
    if (length < 0 || length > kMaxPacket - 8)
        return;
    if (kind != kind_) {
        if (used_[4] > 0)
            Send(11, kHeader[4]);
        kind_ = kind;
        buffers_[4][3] = static_cast<std::uint8_t>(kind);
    }
    // A full kind buffer is not sent here; the entry goes out as a plain one, without its kind.
    if (used_[4] + length + 6 > kMaxPacket) {
        AddPlain(number, state, length);
        return;
    }
    Put(11, number, state, length);
    PutTick(buffers_[4] + 1);
}

void STATE_PACKER::Flush() {
    if (special_) {
        special_ = false;
        if (used_[0] > 0)
            Send(7, kHeader[0]);
        else if (used_[1] > 0)
            Send(8, kHeader[1]);
        else
            Send(9, kHeader[2]);
    } else if (used_[4] > 0) {
        Send(11, kHeader[4]);
    }
    used_[0] = used_[1] = used_[2] = 0;
    if (used_[3] > 0)
        Send(10, kHeader[3]);
}

}  // namespace NET
