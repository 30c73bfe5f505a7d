// Object data of game objects as the session delivers it: the first byte
// picks the kind (even: hit-mark records, odd: smoke points), the rest is
// the data. Records are read only as far as the data holds them, smoke
// entries into a small array of fixed room (a write past it is a finding).

#include <cmath>
#include <cstdlib>

#include "base/object_data.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t* body = data + 1;
    const int length = static_cast<int>(size - 1);
    if ((data[0] & 1) == 0) {
        for (int n = 0; n < length / GAME::HIT_MARK_RECORD_SIZE; ++n) {
            const GAME::HIT_MARK mark = GAME::DecodeHitMark(body, n);
            for (float v : mark.direction)
                if (!std::isfinite(v))
                    std::abort();
        }
    } else {
        GAME::PACKED_SMOKE_INFO points[8];
        if (GAME::DecodeSmokePoints(body, length, points, 8) > 8)
            std::abort();
    }
    return 0;
}
