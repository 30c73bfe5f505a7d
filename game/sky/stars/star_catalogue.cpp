/*
 * Converts the star catalogue between its packed bytes and STAR_DEF values. Reading opens the file
 * and passes its bytes to the decoder, which copies them into an array of its own; encoding writes
 * one record with the same offsets, so the two must change together.
 */
#include "sky/stars/star_catalogue.h"

#include <bit>
#include <limits>

#include "core/base/byte_order.h"
#include "files/read_file_system.h"

namespace ASTROLOGY {

namespace {

// Joins two little-endian halves, low one first, so neither alignment nor the machine's byte order
// matters.
double LoadDouble(const std::uint8_t* p) {
    const std::uint64_t low = CORE::LoadLE32(p);
    const std::uint64_t high = CORE::LoadLE32(p + 4);
    return std::bit_cast<double>(low | high << 32);
}

void StoreDouble(std::uint8_t* p, double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    CORE::StoreLE32(p, static_cast<std::uint32_t>(bits));
    CORE::StoreLE32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

CORE::ARRAY<STAR_DEF> DecodeStarCatalogue(const std::uint8_t* bytes, std::size_t size) {
    CORE::ARRAY<STAR_DEF> stars;
    // Division drops an incomplete tail: 60 bytes give 2 records and leave 12 unread.
    const std::size_t count = bytes != nullptr ? size / kStarRecordSize : 0;
    // The array is sized and indexed by int, so a larger count is refused before the casts.
    if (count == 0 || count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return stars;
    stars.Resize(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes + i * kStarRecordSize;
        STAR_DEF& star = stars[static_cast<int>(i)];
        star.rightAscension = LoadDouble(record);
        star.declination = LoadDouble(record + 8);
        star.magnitude = LoadDouble(record + 16);
    }
    return stars;
}

CORE::ARRAY<STAR_DEF> ReadStarCatalogue(const CORE::STRING& path) {
    const GAME::RFILE file(path.c_str());
    if (!file.IsOpen() || file.GetSize() <= 0)
        return CORE::ARRAY<STAR_DEF>();
    return DecodeStarCatalogue(file.Data(), static_cast<std::size_t>(file.GetSize()));
}

void EncodeStar(const STAR_DEF& star, std::uint8_t out[kStarRecordSize]) {
    StoreDouble(out, star.rightAscension);
    StoreDouble(out + 8, star.declination);
    StoreDouble(out + 16, star.magnitude);
}

}  // namespace ASTROLOGY
