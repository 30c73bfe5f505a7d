/*
 * Collects entries of one type behind a shared type byte and sends them as one message. used_
 * counts the bytes after that type byte, so a block is used_ + 1 bytes long.
 */
#include "net/session/packer.h"

#include <cstring>

#include "net/session/proto_session.h"
#include "net/session/session_times.h"

namespace NET {

void PACKER::Append(std::uint8_t type, const std::uint8_t* entry, int length) {
    // An entry of more than 1451 bytes can never fit and is dropped.
    if (length <= 0 || length > kMaxPacket - 1)
        return;
    // With used_ at 1400 there are 51 bytes free, so an entry of 52 flushes first.
    if (used_ > 0 && (block_[0] != type || length > kMaxPacket - 1 - used_))
        Flush();
    if (used_ == 0)
        block_[0] = type;
    std::memcpy(block_ + 1 + used_, entry, static_cast<std::size_t>(length));
    used_ += length;
}

void PACKER::AppendMessage(const std::uint8_t* message, int length) {
    const int body = length - 1;
    if (body <= 0 || body > kMaxPacket - 1)
        return;
    if (body > kMaxPacket - 1 - used_)
        Flush();
    std::memcpy(block_ + 1 + used_, message + 1, static_cast<std::size_t>(body));
    used_ += body;
}

void PACKER::Flush() {
    if (used_ == 0)
        return;
    const int length = used_ + 1;
    // Emptied before the send, so a flush reached from within Send does not repeat the block.
    used_ = 0;
    session_.Send(block_, length);
    if (interval_ != 0)
        Rearm();
}

void PACKER::FlushIfDue(std::uint32_t frameTime) {
    if (used_ == 0)
        return;
    // Interval 0 means every call flushes.
    if (interval_ != 0 && static_cast<std::int32_t>(frameTime - nextFlush_) < 0)
        return;
    Flush();
}

void PACKER::Rearm() {
    nextFlush_ = SESSION_TIMES::Current().Now() + interval_;
}

}  // namespace NET
