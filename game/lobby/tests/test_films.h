#pragma once

// Films written for the Films tab's tests: a stream header and the 96-byte
// film header with its terrain, length and comment, or bytes of no film.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"

namespace LOBBY_TESTING {

struct TEST_FILM {
    int terrain = 1;
    std::uint32_t milliseconds = 0;
    const char* comment = "";
    bool filmTag = true;
};

inline std::string FilmBytes(const TEST_FILM& film) {
    std::uint8_t stream[FILM::kStreamHeaderSize];
    FILM::MakeStreamHeader(stream, FILM::kStreamVersion, 1);
    FILM::HEADER header{};
    if (film.filmTag)
        std::memcpy(header.data() + 1, FILM::kFilmSignature, sizeof FILM::kFilmSignature - 1);
    FILM::PutU16(header.data() + FILM::kHeaderVersion, FILM::kFilmVersion);
    header[FILM::kHeaderTerrain] = static_cast<std::uint8_t>(film.terrain);
    FILM::PutU32(header.data() + FILM::kHeaderDuration, film.milliseconds);
    FILM::SetHeaderName(header, film.comment);
    return std::string(reinterpret_cast<const char*>(stream), sizeof stream) +
           std::string(reinterpret_cast<const char*>(header.data()), header.size());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace LOBBY_TESTING
