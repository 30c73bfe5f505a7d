// Crater batches as the server sends them: a sector index (16-bit), a time
// and packed crater words, filed into one registry and worn away. A sector
// that is not kept lightest first, or a crater left outside its sector, is
// a finding.

#include <cstring>

#include "fuzz_engine.h"
#include "world/craters/crater_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    CRATER_REGISTRY registry(0, 1000, 3);
    std::size_t at = 0;
    std::uint32_t time = 0;
    while (size - at >= 4) {
        std::int16_t sector = 0;
        std::uint8_t count = 0;
        std::memcpy(&sector, data + at, 2);
        count = data[at + 2];
        time += data[at + 3] * 100u;
        at += 4;
        const std::size_t available = (size - at) / 4;
        const int words = count < available ? count : static_cast<int>(available);
        std::uint32_t batch[255];
        std::memcpy(batch, data + at, static_cast<std::size_t>(words) * 4);
        at += static_cast<std::size_t>(words) * 4;
        const bool inside = sector >= 0 && sector < CRATER_REGISTRY::kSectors;
        if (registry.AddBatch(sector, time, words, batch) != inside)
            __builtin_trap();
        registry.Expire(time);
        if (!inside)
            continue;
        int previous = -1;
        for (const REGISTERED_CRATER* crater : registry.Craters(sector)) {
            if (crater->weight < previous || GetCraterSector(crater->x, crater->y) != sector)
                __builtin_trap();
            previous = crater->weight;
        }
    }
    return 0;
}
