#pragma once

// Acceleration levels of the matrix maths: which instruction set fills the
// matrix operation table (matrix.h). Only levels whose routines this build
// carries and the processor supports are offered.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace PIII_ALGEBRA {

// Level numbers; -1 in SetAccelerationLevel means the first listed level.
enum ACCELERATION_LEVEL : int {
    LEVEL_GENERIC = 0,  // "Intel Pentium or compatible"
    LEVEL_MMX = 1,      // "Intel Pentium MMX or compatible"
    LEVEL_3DNOW = 2,    // "AMD Processor with 3D Now! extensions"
    LEVEL_SSE = 3,      // "Intel Pentium III/SSE or compatible"
    LEVEL_SSE2 = 4,     // "Intel Pentium 4 or compatible"
};

// What the processor offers, as far as the levels are concerned.
struct PROCESSOR_SUPPORT {
    bool mmx = false;
    bool amd3DNow = false;
    bool sse = false;
    bool sse2 = false;
};

// Lists the levels of this processor (CORE::HasMMX and its kin) and selects
// the first, the generic level.
void DetectAccelerationLevels();
// The same for the given processor: level 0 always, then 1 with MMX, 2 with
// 3DNow!, 3 with SSE, 4 with SSE2, each only when this build has routines for
// it (no build has 3DNow! routines; SSE ones exist on x86 builds). When only
// level 0 is listed the generic-only flag is set. Then SetAccelerationLevel(0).
void DetectAccelerationLevels(const PROCESSOR_SUPPORT& support);

// Selects a level (-1: the first listed). The effective level is 0 when the
// generic-only flag is set or the level is not listed.
void SetAccelerationLevel(int level);
// Sets the generic-only flag and applies the current level again.
void SetGenericOnly(bool genericOnly);
bool IsGenericOnly();

// The level in force.
int GetAccelerationLevel();

// Copies the listed levels and the name of each.
void GetAccelerationLevels(CORE::ARRAY<ACCELERATION_LEVEL>& levels, CORE::ARRAY<CORE::STRING>& names);

// Name of a level; "unknown" for any other number.
const char* GetLevelName(int level);

}  // namespace PIII_ALGEBRA
