#pragma once

// Turns a batch's triangle list (16-bit vertex numbers) into primitive runs:
// strips made by a mesh-optimising library, split at its restart marks, and
// one list run that takes the strips shorter than the minimum length. The
// runs together draw exactly the batch's triangles with their winding.

#include <cstdint>

#include "core/containers/array.h"

struct XSTRIP_SETTINGS {
    int cacheSize = 16;          // vertex-cache entries the order is tuned for
    int minimumStripLength = 0;  // triangles
};

struct XPRIMITIVE_RUN {
    int contentType = 1;  // 1 list, 2 strip
    CORE::ARRAY<std::uint16_t> indices;
};

CORE::ARRAY<XPRIMITIVE_RUN> GenerateRuns(const std::uint16_t* indices, int count, int vertexCount,
                                         const XSTRIP_SETTINGS& settings);
