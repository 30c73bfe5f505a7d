/*
 * Tells memory shortages from other device errors and turns a byte count into a request to the
 * backlog.
 */
#include "render_d8/d8_memory_retry.h"

#include <algorithm>
#include <climits>

#include "render/device/backlog.h"
#include "render/device/geometry_backlog.h"

namespace RENDER {

bool IsOutOfMemory(D8::RESULT result) {
    return result == D8::D8ERR_OUTOFVIDEOMEMORY || result == D8::D8ERR_OUTOFMEMORY;
}

bool FreeBacklogFor(std::int64_t bytes) {
    if (GetBacklogMode() == 0)
        SetBacklogMode(1);
    // 5,000 bytes become 8,192; the INT_MAX cap keeps the cast below in range.
    const std::int64_t rounded =
        std::min<std::int64_t>((std::max<std::int64_t>(bytes, 0) + 4095) / 4096 * 4096, INT_MAX);
    return FreeBackloggedMemory(static_cast<int>(rounded));
}

}  // namespace RENDER
