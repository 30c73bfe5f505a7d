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

// The table length of an opcode: the whole record's length with the opcode,
// 0 or less for a variable record (byte 1 is L, the last byte repeats it,
// the record is L + 1 bytes), and 0 for an opcode above 203.
int RecordLength(std::uint8_t opcode);
inline bool IsKnownOpcode(std::uint8_t opcode) {
    return opcode < kOpcodeCount;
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
void PutU16(std::uint8_t* at, std::uint16_t value);
void PutU32(std::uint8_t* at, std::uint32_t value);
void PutF32(std::uint8_t* at, float value);
std::uint16_t GetU16(const std::uint8_t* at);
std::uint32_t GetU32(const std::uint8_t* at);
float GetF32(const std::uint8_t* at);

}  // namespace FILM
