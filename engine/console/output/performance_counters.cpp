/*
 * Keeps a running tick count per counter id, together with the percentage and milliseconds of the
 * last report. Engine code brackets its work through GetPerfCounter, while the frame total runs
 * from one report to the next. ReportPerformanceCounters closes that interval, converts and prints
 * the counts, and opens the next one. Nested code is counted in its outer counter too, so the
 * percentages need not add up to 100.
 */
#include "console/output/performance_counters.h"

#include <cstdio>

#include "console/output/console_output.h"

namespace CONSOLE {

namespace {

// A row belongs to the counter whose id equals its index, so a new id needs its row at the same
// position. A forgotten row still compiles: later names shift by one and the last counter gets a
// null name.
struct COUNTER_INFO {
    const char* name;
    int indent;  // nesting of the measured code, in report steps
};

// Names and nesting, in PERF_COUNTER_ID order.
constexpr COUNTER_INFO kCounters[PERF_COUNTER_COUNT] = {
    {"", 0},
    {"ProcessInput", 0},
    {"ProcessSound", 0},
    {"DrawFlares", 0},
    {"TipaScriptOGC", 0},
    {"ObjectToSceneHelper", 1},
    {"ObjectToSceneUpdate", 1},
    {"SceneRender", 0},
    {"ScenePreprocess", 1},
    {"SceneProcessControllers", 1},
    {"ScenePC_PRSV", 2},
    {"ScenePC_PRSV_Actual", 3},
    {"ScenePC_LODC", 2},
    {"ScenePC_SSO", 2},
    {"ScenePC_SSO_InPC", 3},
    {"FindObjectsRecurse", 1},
    {"SceneMatrixOps", 1},
    {"SceneRenderAll", 1},
    {"SceneProcess", 1},
    {"SceneProcessOpacity", 1},
    {"Mesh3", 2},
    {"ParticlesProcess", 2},
    {"MeshSort", 2},
    {"MeshRender", 2},
    {"MeshICanBlend", 3},
    {"MeshSWT", 3},
    {"MeshHintNoBlend", 3},
    {"MeshBeforeDraw", 3},
    {"MeshMagic", 3},
    {"MeshSphereVis", 3},
    {"MeshRenderGeometric", 3},
    {"ScenePostprocess", 1},
    {"WorldIntersectObject", 0},
    {"WorldIntersectMoveable", 0},
    {"WorldIntersectMoveable2", 0},
    {"WorldIntersectMonolith", 0},
    {"WorldGroundLevelPrec", 0},
    {"WorldControllers", 0},
    {"StencilShadows", 1},
    {"StencilShadowsRandomizeYourMind", 2},
    {"StencilShadowsCopyVertices", 2},
    {"StencilShadowsRender", 2},
    {"RenderBeginScene", 1},
    {"D7RenderRenderGeometric", 2},
    {"D7RenderRenderParticles", 2},
    {"D8LockVB", 2},
    {"D8LockBB", 2},
    {"RenderText", 1},
    {"RenderFont", 2},
    {"RenderWindowsFont", 2},
    {"TextureAnimationPC", 1},
    {"D8RenderGeometric", 2},
    {"D8ApplyStandardShader", 3},
    {"D8ApplyStandardShader_OnePassSetup", 4},
    {"D8SetupDiffuse", 4},
    {"D8SetupReflection", 4},
    {"D8SetupMagicLight", 4},
    {"D8RenderWithStandardShader", 3},
    {"D8RenderWithSunSpecular", 3},
    {"D8ApplyTerrainBlendShader", 3},
    {"D8RenderWithTerrainBlendShader", 3},
    {"D8ApplyPodloShader", 3},
    {"D8ApplyUniversalShader", 3},
    {"D8RenderWithUniversalShader", 3},
    {"D8RenderDVB", 3},
    {"RenderEndScene", 1},
    {"RenderClear", 1},
    {"RenderFlip", 1},
    {"RenderSetWorld", 1},
    {"Render2D", 1},
    {"GUIRender", 1},
    {"P3Algebra", 0},
    {"IntersectControllerBuild", 0},
    {"DA", 0},
    {"CA", 0},
    {"CR", 0},
    {"RR", 0},
    {"ParticlesUpdate", 1},
    {"ParticlesPutToGeom", 1},
    {"ParticlesRender", 1},
};

// The two results stay 0 until the first report; after that they hold its values until the next
// one.
struct COUNTER_STATE {
    PERF_COUNTER counter;
    double percent = 0;
    double milliseconds = 0;
};

// The initialiser runs once, on first use, and sets up the time base before a counter can be
// started. The array is never deleted, so references given out stay valid until the process ends.
COUNTER_STATE* States() {
    static COUNTER_STATE* const states = [] {
        CORE::InitTimeBase();
        return new COUNTER_STATE[PERF_COUNTER_COUNT];
    }();
    return states;
}

// Relies on the four ids being adjacent in the enum. PERF_INTERSECT_CONTROLLER_BUILD lies just
// before them and is reported and zeroed like an ordinary counter.
bool IsConstructionTimer(int id) {
    return id >= PERF_OBJECT_DA && id <= PERF_OBJECT_RR;
}

// Converts to double before multiplying, so fractions survive: 50000 ticks at 10000000 per second
// give 5 ms.
double ToMilliseconds(std::int64_t ticks) {
    return static_cast<double>(ticks) * 1000.0 / CORE::GetTickFrequency();
}

}  // namespace

// The id is used as an index without a check, so it must be below PERF_COUNTER_COUNT; the other
// getters have the same rule.
PERF_COUNTER& GetPerfCounter(PERF_COUNTER_ID id) {
    return States()[id].counter;
}

double& GetPerfPercent(PERF_COUNTER_ID id) {
    return States()[id].percent;
}

double& GetPerfMilliseconds(PERF_COUNTER_ID id) {
    return States()[id].milliseconds;
}

const char* GetPerfCounterName(PERF_COUNTER_ID id) {
    return kCounters[id].name;
}

void StartPerformanceCounters() {
    PERF_COUNTER& total = GetPerfCounter(PERF_FRAME_TOTAL);
    // A second start would raise the depth to 2, and the single stop in the report would then not
    // close the interval.
    if (total.depth == 0)
        total.Start();
}

void ReportPerformanceCounters() {
    PERF_COUNTER& total = GetPerfCounter(PERF_FRAME_TOTAL);
    // Without an earlier start the frame time is 0, the percentages come out as 0, and this report
    // starts the first interval.
    if (total.depth > 0)
        total.Stop();
    const std::int64_t frameTicks = total.ticks;
    total.ticks = 0;

    COUNTER_STATE* states = States();
    for (int id = PERF_FRAME_TOTAL + 1; id < PERF_COUNTER_COUNT; ++id) {
        if (IsConstructionTimer(id))
            continue;
        COUNTER_STATE& state = states[id];
        // No counter may be running here: its ticks hold the negative start time, and zeroing them
        // would make the later stop add the whole clock reading.
        const std::int64_t ticks = state.counter.ticks;
        state.milliseconds = ToMilliseconds(ticks);
        // With 25000 of 100000 frame ticks the result is 25; the test avoids a division by zero
        // when no frame was measured.
        state.percent =
            frameTicks != 0 ? static_cast<double>(ticks) * 100.0 / static_cast<double>(frameTicks) : 0.0;
        state.counter.ticks = 0;
        // The width argument indents the name by two columns per nesting step, so indent 3 gives 6
        // columns.
        PrintfInfo("%*s%s: %6.2f%% (%5.2f ms)", kCounters[id].indent * 2, "", kCounters[id].name,
                   state.percent, state.milliseconds);
    }
    // These ticks are read but not zeroed, so the figures grow from report to report.
    PrintfInfo("DA: %.2f ms, CA: %.2f ms, CR: %.2f ms, RR: %.2f ms",
               ToMilliseconds(states[PERF_OBJECT_DA].counter.ticks),
               ToMilliseconds(states[PERF_OBJECT_CA].counter.ticks),
               ToMilliseconds(states[PERF_OBJECT_CR].counter.ticks),
               ToMilliseconds(states[PERF_OBJECT_RR].counter.ticks));

    // Restarted last, so the time spent converting and printing above is not counted in the next
    // interval.
    total.Start();
}

}  // namespace CONSOLE
