#pragma once

// Batches of small session entries: a 1452-byte block whose first byte is
// the type of its entries, flushed through the session's split send when
// full, on a change of type, or when its interval is due.

#include <cstdint>

namespace NET {

class PROTO_SESSION;

inline constexpr int kMaxPacket = 1452;

class PACKER {
public:
    PACKER(PROTO_SESSION& session, std::uint32_t interval) : session_(session), interval_(interval) {}
    // A packer of one type (the game client's batches).
    PACKER(PROTO_SESSION& session, std::uint8_t type, std::uint32_t interval)
        : session_(session), interval_(interval) {
        block_[0] = type;
    }

    void Append(std::uint8_t type, const std::uint8_t* entry, int length);
    // A whole message: what follows its code byte goes into the block (at
    // most 1452 bytes in all).
    void AppendMessage(const std::uint8_t* message, int length);
    void Flush();
    void FlushIfDue(std::uint32_t frameTime);

    std::uint8_t Type() const { return block_[0]; }
    int Used() const { return used_; }
    const std::uint8_t* Block() const { return block_; }
    // Restarts the flush time from the game time now (the clock changed).
    void Rearm();

private:
    PROTO_SESSION& session_;
    std::uint8_t block_[kMaxPacket] = {};
    int used_ = 0;
    std::uint32_t nextFlush_ = 0;
    std::uint32_t interval_;
};

}  // namespace NET
