// The star catalogue "SYS\StarCat.dat": any bytes give the whole records
// they hold, each written back to the same bytes.

#include <cstdlib>
#include <cstring>

#include "fuzz_engine.h"
#include "sky/stars/star_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CORE::ARRAY<ASTROLOGY::STAR_DEF> stars = ASTROLOGY::DecodeStarCatalogue(data, size);
    if (static_cast<std::size_t>(stars.Count()) != size / ASTROLOGY::kStarRecordSize)
        std::abort();
    for (int i = 0; i < stars.Count(); ++i) {
        std::uint8_t record[ASTROLOGY::kStarRecordSize];
        ASTROLOGY::EncodeStar(stars[i], record);
        if (std::memcmp(record, data + static_cast<std::size_t>(i) * ASTROLOGY::kStarRecordSize,
                        sizeof record) != 0)
            std::abort();
    }
    return 0;
}
