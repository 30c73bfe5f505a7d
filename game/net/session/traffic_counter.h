#pragma once

// Game traffic over the last 16 seconds: each message counts its length and
// 40 bytes of overhead; rates for the traffic displays.

#include <cstdint>
#include <deque>

namespace NET {

class TRAFFIC_COUNTER {
public:
    static constexpr std::uint32_t kWindow = 16000;

    void Add(int bytes, std::uint32_t now);
    // Tenths of a message per second, and bytes per second.
    std::uint32_t MessageRate(std::uint32_t now);
    std::uint32_t ByteRate(std::uint32_t now);
    // The messages and their bytes (with the overhead) within the window.
    std::uint32_t Messages(std::uint32_t now);
    std::uint64_t Bytes(std::uint32_t now);
    void Clear() { entries_.clear(); }

private:
    void Expire(std::uint32_t now);
    struct ENTRY {
        std::uint32_t bytes;
        std::uint32_t time;
    };
    std::deque<ENTRY> entries_;
};

}  // namespace NET
