#pragma once

// The packet format of the channel: the 8-byte big-endian header, its flags
// and classes, the sections, and the packet buffer of the pool.

#include <cstdint>

namespace QLNK {

inline constexpr int kHeaderBytes = 8;
inline constexpr int kPacketBytes = 1500;
inline constexpr int kTimeRequestBytes = 4;
inline constexpr int kTimeReplyBytes = 8;
inline constexpr int kAddrBytes = 16;
inline constexpr int kSynBytes = 32;
inline constexpr int kSynReplyBytes = 84;
inline constexpr int kConnectRecordBytes = 872;
inline constexpr int kSynParameters = 17;
// IP and UDP headers counted with every packet in the statistics.
inline constexpr int kWireOverhead = 28;

// Flags (bits of the word at offset 2).
enum : std::uint16_t {
    kFlagAck = 1u << 9,
    kFlagAddr = 1u << 10,
    kFlagFin = 1u << 11,
    kFlagSyn = 1u << 12,
    kFlagData = 1u << 13,
    kFlagResend = 1u << 14,
    kFlagTime = 1u << 15,
};

enum CLASS : std::uint8_t {
    kStandard = 0,
    kReliable = 1,
    kUrgent = 2,
    kLarge = 3,
    kStatus = 4,
    kControl = 5,
};
const char* ClassName(unsigned cls);

// The decoded header.
struct HEADER {
    std::uint16_t connection = 0;
    std::uint16_t sequence = 0;  // 9 bits
    std::uint16_t flags = 0;     // bits 9-15 as above
    std::uint8_t cls = 0;
    std::uint16_t ackSequence = 0;
    std::uint8_t ackClass = 0;
    std::uint16_t nextExpected = 0;
};
HEADER ReadHeader(const std::uint8_t* packet);
void WriteHeader(std::uint8_t* packet, const HEADER& header);
void WriteSequence(std::uint8_t* packet, std::uint16_t sequence);
void SetConnection(std::uint8_t* packet, std::uint16_t connection);
// Sets or clears flags of a written header.
void ChangeFlags(std::uint8_t* packet, std::uint16_t set, std::uint16_t clear);

// Bytes of the sections the flags of a header promise after it.
int SectionBytes(std::uint16_t flags, bool toServer);

// A pooled buffer: the packet and its two lengths (host order).
struct PACKET_BUFFER {
    std::uint16_t total = 0;   // bytes of the packet
    std::uint16_t header = 0;  // offset of the payload
    std::uint8_t packet[kPacketBytes];
    PACKET_BUFFER* next = nullptr;  // the pool's free list
};

// Sequence arithmetic modulo 512.
inline std::uint16_t SeqDistance(std::uint16_t from, std::uint16_t to) {
    return static_cast<std::uint16_t>((to - from) & 511u);
}
inline std::uint16_t SeqAdd(std::uint16_t s, int n) {
    return static_cast<std::uint16_t>((s + n) & 511);
}

// Big-endian loads and stores.
inline std::uint16_t Load16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t Load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline void Store16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void Store32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

}  // namespace QLNK
