#pragma once

// What every film reader and writer shares: the record length table of the
// 204 film opcodes, the 96-byte film header (record 0) and its checks, and
// the film info file that reads or rewrites just that header on disk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace FILM {

inline constexpr int kOpcodeCount = 204;
inline constexpr std::uint8_t kFrameTick = 1;
inline constexpr std::size_t kHeaderSize = 96;
inline constexpr std::uint16_t kFilmVersion = 11;
inline constexpr std::uint8_t kProtocolNumber = 157;
inline constexpr char kFilmSignature[] = "Film3Film3Film3";

// The record length table: the whole record's length with the opcode, -1
// for a variable record (byte 1 is L, the last byte repeats it, the record
// is L + 1 bytes), 0 for an opcode that carries no record and for every
// value above 203, so that any byte indexes it.
inline constexpr std::array<std::int16_t, 256> kRecordLengths = {
    96,  1,  0,  0,  0,  0,  0,  0,  0,  -1,  // 0-9
    238, 2,  -1, 3,  20, 3,  5,  5,  5,  5,   // 10-19
    5,   3,  3,  3,  4,  -1, 12, 12, 5,  5,   // 20-29
    10,  10, -1, 8,  7,  8,  7,  7,  8,  9,   // 30-39
    10,  8,  9,  3,  3,  2,  21, 9,  18, 19,  // 40-49
    43,  41, 39, 2,  20, -1, 17, 20, 14, 3,   // 50-59
    3,   21, 24, 18, 3,  8,  13, 9,  12, 13,  // 60-69
    6,   8,  13, 9,  12, 13, 18, 14, 17, 5,   // 70-79
    8,   18, 6,  3,  9,  2,  12, 12, 3,  3,   // 80-89
    3,   3,  3,  9,  7,  17, 14, 24, 21, 18,  // 90-99
    3,   10, 3,  4,  3,  1,  3,  3,  3,  10,  // 100-109
    18,  26, 34, 2,  3,  6,  4,  10, 2,  5,   // 110-119
    14,  3,  3,  3,  7,  10, 10, 6,  4,  4,   // 120-129
    4,   4,  4,  4,  4,  4,  4,  3,  3,  3,   // 130-139
    3,   3,  3,  3,  6,  6,  6,  6,  6,  6,   // 140-149
    6,   6,  4,  8,  3,  5,  8,  13, 9,  12,  // 150-159
    13,  6,  7,  3,  3,  3,  3,  3,  3,  5,   // 160-169
    5,   5,  5,  5,  5,  5,  5,  5,  2,  13,  // 170-179
    13,  13, 3,  3,  8,  7,  13, 13, 9,  12,  // 180-189
    13,  6,  6,  35, 13, 2,  10, 19, 22, 21,  // 190-199
    41,  51, 53, 51,                          // 200-203
};
static_assert(kRecordLengths[kOpcodeCount - 1] == 51 && kRecordLengths[kOpcodeCount] == 0);

// The table length of an opcode (0 or less: a variable record or none).
inline int RecordLength(std::uint8_t opcode) {
    return kRecordLengths[opcode];
}

inline bool IsKnownOpcode(std::uint8_t opcode) {
    return opcode < kOpcodeCount;
}

// View angles (records 16 to 20 and 28) are kept in [0, 2 pi) in
// ten-thousandths, 0 to 62831, so that any angle fits their 16 bits.
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr int kAngleFieldTop = 62831;
// The angle of such a field: the unsigned field x 0.0001.
inline float ViewAngleOf(std::uint16_t field) {
    return static_cast<float>(field * 0.0001);
}

using HEADER = std::array<std::uint8_t, kHeaderSize>;

// Header fields by offset.
inline constexpr std::size_t kHeaderVersion = 16;
inline constexpr std::size_t kHeaderConstant = 18;
inline constexpr std::size_t kHeaderTerrain = 22;
inline constexpr std::size_t kHeaderDuration = 23;
inline constexpr std::size_t kHeaderTicks = 27;
inline constexpr std::size_t kHeaderProtocol = 31;
inline constexpr std::size_t kHeaderName = 32;
inline constexpr std::size_t kHeaderNameSize = 32;
inline constexpr std::size_t kHeaderStarted = 64;
inline constexpr std::size_t kHeaderStartedCopy = 80;

// A film header: the signature at offset 1 and a version of 8 or more.
bool IsFilmHeader(const std::uint8_t* data, std::size_t size);
// The name at offset 32 (at most 31 characters, the rest zero).
void SetHeaderName(HEADER& header, const std::string& name);
std::string HeaderName(const HEADER& header);

// Reads the header of a film on disk: false when the file is missing or does
// not begin with a stream header and a whole 96-byte first record. The film
// signature is left to the caller.
bool LoadFilmInfo(const std::string& path, HEADER& header);
// Rewrites only the header of an existing film; false when it cannot.
bool SaveFilmInfo(const std::string& path, const HEADER& header);

// Little-endian field writes and reads.
inline void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutF32(std::uint8_t* at, float value);
inline std::uint16_t GetU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
inline std::uint32_t GetU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
float GetF32(const std::uint8_t* at);

}  // namespace FILM
