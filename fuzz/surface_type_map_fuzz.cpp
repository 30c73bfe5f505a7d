// Surface-type maps ("TypeMap.sft"): counts and sizes checked against the
// bytes, every index against its array, then lookups over the whole grid
// and its edges (a read past the data or a hang is a finding).

#include "fuzz_engine.h"
#include "world/grids/surface_type_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SURFACE_TYPE_MAP map;
    if (!map.Attach(data, size))
        return 0;
    for (int i = -1; i <= 17; ++i)
        for (int j = -1; j <= 17; ++j)
            map.Lookup(static_cast<float>(i) / 16.0f, static_cast<float>(j) / 16.0f);
    return 0;
}
