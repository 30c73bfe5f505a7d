/*
 * Translates between the packed 8-byte header and HEADER, and patches single fields of a header
 * already written. The word at offset 2 shares its bits between flags (upper 7) and sequence
 * (lower 9), so the patching functions read it, change their part and store it again.
 */
#include "qlnknet/channel/packet.h"

namespace QLNK {

const char* ClassName(unsigned cls) {
    // Eight entries cover the three bits kept by the mask, so no class value reads past the table.
    static const char* const kNames[] = {"STANDARD", "RELIABLE", "URGENT",           "LARGE",
                                         "STATUS",   "CONTROL",  "Unknown type (6)", "Unknown type (7)"};
    return kNames[cls & 7u];
}

HEADER ReadHeader(const std::uint8_t* packet) {
    HEADER h;
    h.connection = Load16(packet);
    const std::uint16_t word = Load16(packet + 2);
    h.sequence = word & 511u;
    h.flags = word & 0xFE00u;
    // Class 3, acknowledged sequence 5 of class 3 and next expected 6 are packed as 0x60560600;
    // the low 8 bits are written as zero and ignored on reading.
    const std::uint32_t classes = Load32(packet + 4);
    h.cls = static_cast<std::uint8_t>(classes >> 29);
    h.ackSequence = static_cast<std::uint16_t>((classes >> 20) & 511u);
    h.ackClass = static_cast<std::uint8_t>((classes >> 17) & 7u);
    h.nextExpected = static_cast<std::uint16_t>((classes >> 8) & 511u);
    return h;
}

void WriteHeader(std::uint8_t* packet, const HEADER& h) {
    Store16(packet, h.connection);
    Store16(packet + 2, static_cast<std::uint16_t>((h.sequence & 511u) | (h.flags & 0xFE00u)));
    Store32(packet + 4, static_cast<std::uint32_t>(h.cls & 7u) << 29 |
                            static_cast<std::uint32_t>(h.ackSequence & 511u) << 20 |
                            static_cast<std::uint32_t>(h.ackClass & 7u) << 17 |
                            static_cast<std::uint32_t>(h.nextExpected & 511u) << 8);
}

void WriteSequence(std::uint8_t* packet, std::uint16_t sequence) {
    Store16(packet + 2, static_cast<std::uint16_t>((Load16(packet + 2) & 0xFE00u) | (sequence & 511u)));
}

void SetConnection(std::uint8_t* packet, std::uint16_t connection) {
    Store16(packet, connection);
}

void ChangeFlags(std::uint8_t* packet, std::uint16_t set, std::uint16_t clear) {
    // Clearing comes first, so a bit given in both masks ends up set.
    Store16(packet + 2, static_cast<std::uint16_t>((Load16(packet + 2) & ~clear) | set));
}

int SectionBytes(std::uint16_t flags, bool toServer) {
    int bytes = 0;
    if (flags & kFlagTime)
        bytes += toServer ? kTimeRequestBytes : kTimeReplyBytes;
    if (flags & kFlagAddr)
        bytes += kAddrBytes;
    if (flags & kFlagSyn)
        bytes += toServer ? kSynBytes : kSynReplyBytes;
    return bytes;
}

}  // namespace QLNK
