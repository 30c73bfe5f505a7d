// Packed positions, directions, orientations and hit points as they come in
// network messages and films: every format read from the input's bytes; any
// value that is not finite is a finding.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/packed_positions.h"
#include "fuzz_engine.h"

namespace {

void CheckFinite(const float v[3]) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(v[k]))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[GAME::ORIENTATION_SIZE] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    float a[3], b[3], c[3];
    GAME::UnpackPositionFine(bytes, a);
    CheckFinite(a);
    GAME::UnpackPositionCoarse(bytes, a);
    CheckFinite(a);
    GAME::UnpackOffsetShort(bytes, a);
    CheckFinite(a);
    GAME::UnpackDirection(bytes, a);
    CheckFinite(a);
    GAME::UnpackDirectionFine(bytes, a);
    CheckFinite(a);
    GAME::UnpackOrientationMatrix(bytes, a, b, c);
    CheckFinite(a);
    CheckFinite(b);
    CheckFinite(c);
    // A hit point packs back to the word it was read from.
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    int x = 0, y = 0, z = 0;
    GAME::UnpackHitPoint(word, &x, &y, &z);
    if (GAME::PackHitPoint(x, y, z) != word)
        std::abort();
    return 0;
}
