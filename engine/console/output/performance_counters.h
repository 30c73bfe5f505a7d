#pragma once

// Performance counters: a fixed set of named counters that code all over
// the engine brackets its work with, to see where frame time goes:
//
//     CONSOLE::PERF_COUNTER& counter = CONSOLE::GetPerfCounter(CONSOLE::PERF_SCENE_RENDER);
//     counter.Start();
//     ... measured work ...
//     counter.Stop();
//
// Nested or recursive starts of one counter count the outermost interval
// once. Between a start and its stop the ticks hold a negative partial sum,
// so counters are read only between frames (ReportPerformanceCounters).
// Window thread only.

#include <cstdint>

#include "core/base/engine_clock.h"

namespace CONSOLE {

struct PERF_COUNTER {
    // Accumulated time in ticks of the engine's time base (CORE::ReadTicks).
    std::int64_t ticks = 0;
    // Starts not yet matched by a stop.
    int depth = 0;

    void Start() {
        if (depth++ == 0)
            ticks -= CORE::ReadTicks();
    }
    void Stop() {
        if (--depth == 0)
            ticks += CORE::ReadTicks();
    }
};

// Brackets a scope with a start and a stop.
class PERF_SCOPE {
public:
    explicit PERF_SCOPE(PERF_COUNTER& counter) : counter_(counter) { counter_.Start(); }
    ~PERF_SCOPE() { counter_.Stop(); }
    PERF_SCOPE(const PERF_SCOPE&) = delete;
    PERF_SCOPE& operator=(const PERF_SCOPE&) = delete;

private:
    PERF_COUNTER& counter_;
};

// The counters, in report order.
enum PERF_COUNTER_ID : int {
    PERF_FRAME_TOTAL,  // report to report; has no line of its own
    // game frame
    PERF_PROCESS_INPUT,
    PERF_PROCESS_SOUND,
    PERF_DRAW_FLARES,
    PERF_TIPA_SCRIPT_OGC,
    // scene
    PERF_OBJECT_TO_SCENE_HELPER,
    PERF_OBJECT_TO_SCENE_UPDATE,
    PERF_SCENE_RENDER,
    PERF_SCENE_PREPROCESS,
    PERF_SCENE_PROCESS_CONTROLLERS,
    PERF_SCENE_PC_PRSV,
    PERF_SCENE_PC_PRSV_ACTUAL,
    PERF_SCENE_PC_LODC,
    PERF_SCENE_PC_SSO,
    PERF_SCENE_PC_SSO_IN_PC,
    PERF_FIND_OBJECTS_RECURSE,
    PERF_SCENE_MATRIX_OPS,
    PERF_SCENE_RENDER_ALL,
    PERF_SCENE_PROCESS,
    PERF_SCENE_PROCESS_OPACITY,
    // meshes
    PERF_MESH3,
    PERF_PARTICLES_PROCESS,
    PERF_MESH_SORT,
    PERF_MESH_RENDER,
    PERF_MESH_I_CAN_BLEND,
    PERF_MESH_SWT,
    PERF_MESH_HINT_NO_BLEND,
    PERF_MESH_BEFORE_DRAW,
    PERF_MESH_MAGIC,
    PERF_MESH_SPHERE_VIS,
    PERF_MESH_RENDER_GEOMETRIC,
    PERF_SCENE_POSTPROCESS,
    // world queries
    PERF_WORLD_INTERSECT_OBJECT,
    PERF_WORLD_INTERSECT_MOVEABLE,
    PERF_WORLD_INTERSECT_MOVEABLE2,
    PERF_WORLD_INTERSECT_MONOLITH,
    PERF_WORLD_GROUND_LEVEL_PREC,
    PERF_WORLD_CONTROLLERS,
    // stencil shadows
    PERF_STENCIL_SHADOWS,
    PERF_STENCIL_SHADOWS_RANDOMIZE,
    PERF_STENCIL_SHADOWS_COPY_VERTICES,
    PERF_STENCIL_SHADOWS_RENDER,
    // render front-end and renderers
    PERF_RENDER_BEGIN_SCENE,
    PERF_D7_RENDER_GEOMETRIC,
    PERF_D7_RENDER_PARTICLES,
    PERF_D8_LOCK_VB,
    PERF_D8_LOCK_BB,
    PERF_RENDER_TEXT,
    PERF_RENDER_FONT,
    PERF_RENDER_WINDOWS_FONT,
    PERF_TEXTURE_ANIMATION_PC,
    PERF_D8_RENDER_GEOMETRIC,
    PERF_D8_APPLY_STANDARD_SHADER,
    PERF_D8_APPLY_STANDARD_SHADER_ONE_PASS_SETUP,
    PERF_D8_SETUP_DIFFUSE,
    PERF_D8_SETUP_REFLECTION,
    PERF_D8_SETUP_MAGIC_LIGHT,
    PERF_D8_RENDER_WITH_STANDARD_SHADER,
    PERF_D8_RENDER_WITH_SUN_SPECULAR,
    PERF_D8_APPLY_TERRAIN_BLEND_SHADER,
    PERF_D8_RENDER_WITH_TERRAIN_BLEND_SHADER,
    PERF_D8_APPLY_PODLO_SHADER,
    PERF_D8_APPLY_UNIVERSAL_SHADER,
    PERF_D8_RENDER_WITH_UNIVERSAL_SHADER,
    PERF_D8_RENDER_DVB,
    PERF_RENDER_END_SCENE,
    PERF_RENDER_CLEAR,
    PERF_RENDER_FLIP,
    PERF_RENDER_SET_WORLD,
    PERF_RENDER_2D,
    PERF_GUI_RENDER,
    PERF_P3_ALGEBRA,
    // scene object construction and destruction (totals over the whole run)
    PERF_INTERSECT_CONTROLLER_BUILD,
    PERF_OBJECT_DA,
    PERF_OBJECT_CA,
    PERF_OBJECT_CR,
    PERF_OBJECT_RR,
    // particles
    PERF_PARTICLES_UPDATE,
    PERF_PARTICLES_PUT_TO_GEOM,
    PERF_PARTICLES_RENDER,
    PERF_COUNTER_COUNT
};

// The counter's record. The first use initialises the time base.
PERF_COUNTER& GetPerfCounter(PERF_COUNTER_ID id);
// Written by the report: the counter's share of the frame in percent and its
// time in milliseconds.
double& GetPerfPercent(PERF_COUNTER_ID id);
double& GetPerfMilliseconds(PERF_COUNTER_ID id);
// The name the report prints ("SceneRender"); empty for the frame total.
const char* GetPerfCounterName(PERF_COUNTER_ID id);

// Starts the frame-total counter (engine start-up); once only.
void StartPerformanceCounters();

// The frame statistics: per counter, milliseconds = ticks x 1000 / frequency
// and percent = ticks x 100 / frame-total ticks are stored and printed as a
// report line "<indent><name>: %6.2f%% (%5.2f ms)", and the ticks are zeroed.
// The four construction timers are printed as totals on one line
// "DA: %.2f ms, CA: %.2f ms, CR: %.2f ms, RR: %.2f ms" and keep counting.
// The frame total is stopped, read, zeroed and started again.
void ReportPerformanceCounters();

}  // namespace CONSOLE
