/*
 * Holds what film readers and writers must agree on byte for byte: the record lengths, the header
 * checks and the little-endian fields. The info functions reach the header on disk through
 * FILM_FILE, just behind the stream header, and touch no later record. Numbers are put together
 * byte by byte, so the result does not depend on the machine's byte order.
 */
#include "film/film_records.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "film/film_file.h"
#include "film/record_stream.h"

namespace FILM {
namespace {

// -1 marks a variable record; 0 an opcode that carries no record.
constexpr std::array<std::int16_t, kOpcodeCount> kLengths = {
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

}  // namespace

int RecordLength(std::uint8_t opcode) {
    if (opcode >= kOpcodeCount)
        return 0;
    // Opcode 14 gives 20, while opcode 12 gives -1 and opcodes 2 to 8 give 0, so a caller must
    // sort out 0 and less before using the result as a size.
    return kLengths[opcode];
}

bool IsFilmHeader(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLength = sizeof kFilmSignature - 1;
    // The 15 signature characters fill bytes 1 to 15 and the version sits in bytes 16 and 17, so
    // 18 bytes cover both tests. The null and size tests stand first because they guard the reads
    // after them.
    return data != nullptr && size >= kHeaderVersion + 2 &&
           std::memcmp(data + 1, kFilmSignature, kLength) == 0 && GetU16(data + kHeaderVersion) >= 8;
}

void SetHeaderName(HEADER& header, const std::string& name) {
    std::uint8_t* field = header.data() + kHeaderName;
    // Clearing the whole field wipes the rest of a longer old name and leaves the closing zero: of
    // a 40-character name 31 are kept and the last byte stays 0.
    std::memset(field, 0, kHeaderNameSize);
    std::memcpy(field, name.data(), std::min(name.size(), kHeaderNameSize - 1));
}

std::string HeaderName(const HEADER& header) {
    const char* field = reinterpret_cast<const char*>(header.data() + kHeaderName);
    // The search for the end stops after 31 characters, so a field without a zero is not read
    // past.
    return std::string(field, strnlen(field, kHeaderNameSize - 1));
}

bool LoadFilmInfo(const std::string& path, HEADER& header) {
    std::uint8_t bytes[kStreamHeaderSize + kHeaderSize];
    FILM_FILE file;
    // Opening with keep matters here, since without it the film would be emptied before it is
    // read.
    const bool read = file.Open(path, true) && file.ReadAt(0, bytes, sizeof bytes);
    file.Close();
    // The byte after the stream header is the first record's opcode, and 0 is the film header.
    if (!read || !IsStreamHeader(bytes, kStreamHeaderSize) || bytes[kStreamHeaderSize] != 0)
        return false;
    std::memcpy(header.data(), bytes + kStreamHeaderSize, kHeaderSize);
    return true;
}

bool SaveFilmInfo(const std::string& path, const HEADER& header) {
    FILM_FILE file;
    return file.Open(path, true) && file.WriteAt(kStreamHeaderSize, header.data(), kHeaderSize) &&
           file.Sync();
}

void PutU16(std::uint8_t* at, std::uint16_t value) {
    // The low byte goes first: 0x1234 is stored as 0x34, 0x12.
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutF32(std::uint8_t* at, float value) {
    PutU32(at, std::bit_cast<std::uint32_t>(value));
}

std::uint16_t GetU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t GetU32(const std::uint8_t* at) {
    // Each byte is widened before its shift, as a top byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

float GetF32(const std::uint8_t* at) {
    return std::bit_cast<float>(GetU32(at));
}

}  // namespace FILM
