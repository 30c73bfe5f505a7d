#pragma once

// The star catalogue "SYS\StarCat.dat": no header, packed 24-byte records
// of three little-endian doubles (right ascension and declination in
// degrees, visual magnitude). The count is the size / 24; a rest shorter
// than a record is ignored.

#include <cstddef>
#include <cstdint>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace ASTROLOGY {

struct STAR_DEF {
    double rightAscension = 0.0;
    double declination = 0.0;
    double magnitude = 0.0;
};

constexpr std::size_t kStarRecordSize = 24;
constexpr const char* kStarCatalogueName = "SYS\\StarCat.dat";

// The whole records of a catalogue's bytes.
CORE::ARRAY<STAR_DEF> DecodeStarCatalogue(const std::uint8_t* bytes, std::size_t size);
// The catalogue of the game's read file system; empty when the file is missing or
// unreadable.
CORE::ARRAY<STAR_DEF> ReadStarCatalogue(const CORE::STRING& path);
// One record's bytes.
void EncodeStar(const STAR_DEF& star, std::uint8_t out[kStarRecordSize]);

}  // namespace ASTROLOGY
