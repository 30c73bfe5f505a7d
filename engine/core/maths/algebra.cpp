/*
 * Keeps the list of usable acceleration levels and installs the matrix operation table that
 * belongs to the chosen one. Detection rebuilds the list from the processor's features and then
 * selects the generic level, so a faster level takes effect only after a later
 * SetAccelerationLevel call. Selections, including those made by changing the generic-only flag,
 * pass through that function, which keeps the recorded level and g_MatrixOperations in step.
 */
#include "core/maths/algebra.h"

#include "core/base/cpu_features.h"
#include "core/maths/matrix_routines.h"

namespace PIII_ALGEBRA {

namespace {

// The listed levels (at most one of each), the level in force and the flag.
struct STATE {
    ACCELERATION_LEVEL levels[5] = {LEVEL_GENERIC};
    int count = 1;
    int current = LEVEL_GENERIC;
    bool genericOnly = false;
};

STATE& State() {
    static STATE state;
    return state;
}

bool IsListed(int level) {
    const STATE& state = State();
    for (int i = 0; i < state.count; ++i)
        if (state.levels[i] == level)
            return true;
    return false;
}

const MATRIX_OPERATIONS& TableOf(int level) {
    // The levels below LEVEL_SSE share the generic table, so choosing MMX changes the reported
    // level but not the routines; SSE and SSE2 share the other table in the same way.
    return level >= LEVEL_SSE ? MATRIX_ROUTINES::sse : MATRIX_ROUTINES::generic;
}

}  // namespace

void DetectAccelerationLevels() {
    PROCESSOR_SUPPORT support;
    support.mmx = CORE::HasMMX() != 0;
    support.amd3DNow = CORE::Has3DNow() != 0;
    support.sse = CORE::HasSSE() != 0;
    support.sse2 = CORE::HasSSE2() != 0;
    DetectAccelerationLevels(support);
}

void DetectAccelerationLevels(const PROCESSOR_SUPPORT& support) {
    // No build carries 3DNow! routines; the SSE routines exist only on x86.
    constexpr bool have3DNowRoutines = false;
    STATE& state = State();
    state.count = 0;
    state.levels[state.count++] = LEVEL_GENERIC;
    if (support.mmx)
        state.levels[state.count++] = LEVEL_MMX;
    if (support.amd3DNow && have3DNowRoutines)
        state.levels[state.count++] = LEVEL_3DNOW;
    if (support.sse && MATRIX_ROUTINES::haveSse)
        state.levels[state.count++] = LEVEL_SSE;
    if (support.sse2 && MATRIX_ROUTINES::haveSse)
        state.levels[state.count++] = LEVEL_SSE2;
    // A count of 1 means that nothing beyond the generic level was listed. The flag is only raised
    // here, so a flag set earlier through SetGenericOnly outlasts a new detection.
    if (state.count == 1)
        state.genericOnly = true;
    SetAccelerationLevel(LEVEL_GENERIC);
}

void SetAccelerationLevel(int level) {
    STATE& state = State();
    if (level == -1)
        level = state.levels[0];
    // With levels 0 and 1 listed, a request for 3 ends as 0, not as the nearest lower level.
    if (state.genericOnly || !IsListed(level))
        level = LEVEL_GENERIC;
    state.current = level;
    g_MatrixOperations = TableOf(level);
}

void SetGenericOnly(bool genericOnly) {
    State().genericOnly = genericOnly;
    // Setting the flag overwrites the current level with 0, so clearing it later leaves level 0 in
    // force until another level is selected.
    SetAccelerationLevel(State().current);
}

bool IsGenericOnly() {
    return State().genericOnly;
}

int GetAccelerationLevel() {
    return State().current;
}

void GetAccelerationLevels(CORE::ARRAY<ACCELERATION_LEVEL>& levels, CORE::ARRAY<CORE::STRING>& names) {
    const STATE& state = State();
    levels.Clear();
    names.Clear();
    for (int i = 0; i < state.count; ++i) {
        levels.Add(state.levels[i]);
        names.Add(CORE::STRING(GetLevelName(state.levels[i])));
    }
}

const char* GetLevelName(int level) {
    switch (level) {
        case LEVEL_GENERIC:
            return "Intel Pentium or compatible";
        case LEVEL_MMX:
            return "Intel Pentium MMX or compatible";
        case LEVEL_3DNOW:
            return "AMD Processor with 3D Now! extensions";
        case LEVEL_SSE:
            return "Intel Pentium III/SSE or compatible";
        case LEVEL_SSE2:
            return "Intel Pentium 4 or compatible";
        default:
            return "unknown";
    }
}

}  // namespace PIII_ALGEBRA
