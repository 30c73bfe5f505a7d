#pragma once

// One 32-byte record of a 6B volume's master file table: a flags word and
// seven slots. The flags word holds the in-use bit (31), the record type
// (bits 24-30), the changed-in-memory bit (23, never stored), two bits kept
// across a reset (21-22) and the seven 3-bit slot kinds (slot k in bits 3k
// to 3k+2).

#include <cstdint>

namespace VFS6B {

// Record types.
enum RECORD_TYPE : int {
    RECORD_MFT = 1,          // the MFT's own record (1)
    RECORD_GSP = 2,          // the GSP's record (2)
    RECORD_ROOT = 3,         // the root folder's record (3)
    RECORD_FILE = 8,         // a file
    RECORD_STRING_LIST = 9,  // a string-list extension of a file
    RECORD_DATA = 10,        // a data extension of a file (28 bytes)
};

// What a slot's value means.
enum SLOT_KIND : int {
    SLOT_NUMBER = 0,  // a plain number (or up to 4 bytes of file data)
    SLOT_NODE = 1,    // a GSP node index (-1 = none)
    SLOT_RECORD = 2,  // the number of an extension record (0 = none)
    SLOT_CHAIN = 3,   // the first cluster of a chain owned by this record (0 = empty)
    SLOT_PAIR = 4,    // a packed pair of GSP node indices
};

// The system records and the first record number given to files.
inline constexpr int FIRST_FILE_RECORD = 8;

struct MFT_RECORD {
    static constexpr int SLOTS = 7;
    static constexpr int BYTES = 32;
    static constexpr std::uint32_t IN_USE = 0x80000000u;
    static constexpr std::uint32_t TYPE_MASK = 0x7F000000u;
    static constexpr int TYPE_SHIFT = 24;
    static constexpr std::uint32_t CHANGED = 0x00800000u;
    static constexpr std::uint32_t KEPT_BITS = 0x00600000u;
    static constexpr std::uint32_t KINDS_MASK = 0x001FFFFFu;

    std::uint32_t flags = 0;
    std::int32_t slot[SLOTS] = {};

    bool InUse() const { return (flags & IN_USE) != 0; }
    int Type() const { return static_cast<int>((flags & TYPE_MASK) >> TYPE_SHIFT); }
    void SetType(int type) {
        flags = (flags & ~TYPE_MASK) | ((static_cast<std::uint32_t>(type) << TYPE_SHIFT) & TYPE_MASK);
    }
    int Kind(int k) const { return static_cast<int>((flags >> (3 * k)) & 7u); }
    void SetKind(int k, int kind) {
        flags = (flags & ~(7u << (3 * k))) | ((static_cast<std::uint32_t>(kind) & 7u) << (3 * k));
    }
    bool IsChanged() const { return (flags & CHANGED) != 0; }
    void MarkChanged() { flags |= CHANGED; }
    void ClearChanged() { flags &= ~CHANGED; }

    // Empties the record for a new use: the type, the in-use bit, slot kinds
    // 0 and slot values 0; bits 21-22 stay.
    void Reset(int type) {
        flags = (flags & KEPT_BITS) | IN_USE;
        SetType(type);
        for (std::int32_t& value : slot) value = 0;
    }

    // The stored form (little-endian words; the changed bit is stored as it is).
    void ToBytes(unsigned char* out) const;
    static MFT_RECORD FromBytes(const unsigned char* bytes);
};

}  // namespace VFS6B
