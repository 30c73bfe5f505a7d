#pragma once

// Out of video memory: the backlog switches to loading on first use and is
// asked to free the bytes wanted (rounded up to 4,096); a creation is tried
// again while the backlog reports that it freed that much.
//
//     while (Failed(result = Create()) && IsOutOfMemory(result) && FreeBacklogFor(bytes)) {}

#include <cstdint>

#include "platform/d8/d8_types.h"

namespace RENDER {

bool IsOutOfMemory(D8::RESULT result);
// True when the backlog freed at least bytes (rounded up to 4,096).
bool FreeBacklogFor(std::int64_t bytes);

}  // namespace RENDER
