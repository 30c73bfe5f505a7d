#pragma once

// Little-endian fields of the game messages.

#include <cstdint>
#include <string>

namespace NET {

inline std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline std::uint32_t U32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

inline void PutU32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace NET

namespace NET {

inline void PutU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Reads the fields of one message from a position, each only while it lies
// whole inside the message; a failed read leaves the position where it was.
class MESSAGE_READER {
public:
    MESSAGE_READER(const std::uint8_t* message, int length, int at = 1)
        : message_(message), length_(length), at_(at) {}

    int At() const { return at_; }
    int Left() const { return length_ > at_ ? length_ - at_ : 0; }
    bool Skip(int count) {
        if (count < 0 || count > Left())
            return false;
        at_ += count;
        return true;
    }
    bool Byte(std::int32_t& value) {
        if (Left() < 1)
            return false;
        value = message_[at_++];
        return true;
    }
    bool Word(std::int32_t& value) {
        if (Left() < 2)
            return false;
        value = U16(message_ + at_);
        at_ += 2;
        return true;
    }
    bool Long(std::int32_t& value) {
        if (Left() < 4)
            return false;
        value = static_cast<std::int32_t>(U32(message_ + at_));
        at_ += 4;
        return true;
    }
    // A zero-terminated text; the terminator must lie inside the message.
    bool Text(std::string& text) {
        const int left = Left();
        for (int i = 0; i < left; ++i) {
            if (message_[at_ + i] == 0) {
                text.assign(reinterpret_cast<const char*>(message_ + at_), static_cast<std::size_t>(i));
                at_ += i + 1;
                return true;
            }
        }
        return false;
    }
    // A text up to its terminator or the message's end (the last field).
    std::string Rest() {
        const int left = Left();
        int size = 0;
        while (size < left && message_[at_ + size] != 0) ++size;
        std::string text(reinterpret_cast<const char*>(message_ + at_), static_cast<std::size_t>(size));
        at_ += size < left ? size + 1 : size;
        return text;
    }
    // A fixed field of size bytes holding a text up to its terminator.
    bool Field(int size, std::string& text) {
        if (size < 0 || Left() < size)
            return false;
        int used = 0;
        while (used < size && message_[at_ + used] != 0) ++used;
        text.assign(reinterpret_cast<const char*>(message_ + at_), static_cast<std::size_t>(used));
        at_ += size;
        return true;
    }

private:
    const std::uint8_t* message_;
    int length_;
    int at_;
};

}  // namespace NET
