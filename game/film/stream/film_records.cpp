/*
 * Checks, reads and rewrites the first record of a film. On disk it follows the 16-byte stream
 * header, so loading takes both in one read of 112 bytes, while saving writes at offset 16 and
 * leaves the rest of the file alone.
 */
#include "film/stream/film_records.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "film/stream/film_file.h"
#include "film/stream/record_stream.h"

namespace FILM {

bool IsFilmHeader(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLength = sizeof kFilmSignature - 1;
    // The version's two bytes at offset 16 make 18 the least size; the 15 signature characters
    // fill offsets 1 to 15, just before it.
    return data != nullptr && size >= kHeaderVersion + 2 &&
           std::memcmp(data + 1, kFilmSignature, kLength) == 0 && GetU16(data + kHeaderVersion) >= 8;
}

void SetHeaderName(HEADER& header, const std::string& name) {
    std::uint8_t* field = header.data() + kHeaderName;
    std::memset(field, 0, kHeaderNameSize);
    // At most 31 bytes go into the zeroed field, so its last byte stays zero and a shorter name
    // leaves nothing of a longer old one.
    std::memcpy(field, name.data(), std::min(name.size(), kHeaderNameSize - 1));
}

std::string HeaderName(const HEADER& header) {
    const char* field = reinterpret_cast<const char*>(header.data() + kHeaderName);
    return std::string(field, strnlen(field, kHeaderNameSize - 1));
}

bool LoadFilmInfo(const std::string& path, HEADER& header) {
    std::uint8_t bytes[kStreamHeaderSize + kHeaderSize];
    FILM_FILE file;
    const bool read = file.Open(path, true) && file.ReadAt(0, bytes, sizeof bytes);
    file.Close();
    // The first record must have opcode 0; on failure the caller's header is left untouched.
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

void PutF32(std::uint8_t* at, float value) {
    PutU32(at, std::bit_cast<std::uint32_t>(value));
}

float GetF32(const std::uint8_t* at) {
    return std::bit_cast<float>(GetU32(at));
}

}  // namespace FILM
