/*
 * Turns the console's tick counters into the profiling lines of the info panel. Each call of
 * TimersReport first adds five counters to the running totals and closes the frame's total,
 * whether or not anything is shown. Only then does it test the switch and the window's state,
 * print the totals and mesh counts, and walk kRows, converting, storing, zeroing and printing each
 * counter. Counters are read in one place and zeroed in another, so the order of these steps
 * matters.
 */
#include "shell/frame/timers_report.h"

#include <cstdint>

#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "scene/controllers/info_panel.h"
#include "scene/meshes/mesh.h"
#include "shell/application/chopper_application.h"
#include "shell/frame/game_console_items.h"

using namespace CONSOLE;

namespace {

// One printed line: which counter, and how deep it sits below "Total". The depth only sets the
// indentation; no sum is built from it.
struct ROW {
    PERF_COUNTER_ID counter;
    int depth;
};

// The report's rows in order, with their indentation (two spaces a level).
constexpr ROW kRows[] = {
    {PERF_PROCESS_INPUT, 1},
    {PERF_PROCESS_SOUND, 1},
    {PERF_DRAW_FLARES, 1},
    {PERF_TIPA_SCRIPT_OGC, 1},
    {PERF_OBJECT_TO_SCENE_HELPER, 1},
    {PERF_OBJECT_TO_SCENE_UPDATE, 2},
    {PERF_SCENE_RENDER, 1},
    {PERF_SCENE_PREPROCESS, 2},
    {PERF_SCENE_PROCESS_CONTROLLERS, 3},
    {PERF_SCENE_PC_PRSV, 4},
    {PERF_SCENE_PC_PRSV_ACTUAL, 5},
    {PERF_SCENE_PC_LODC, 4},
    {PERF_SCENE_PC_SSO, 4},
    {PERF_SCENE_PC_SSO_IN_PC, 5},
    {PERF_FIND_OBJECTS_RECURSE, 3},
    {PERF_SCENE_MATRIX_OPS, 3},
    {PERF_SCENE_RENDER_ALL, 2},
    {PERF_SCENE_PROCESS, 3},
    {PERF_SCENE_PROCESS_OPACITY, 3},
    {PERF_MESH3, 4},
    {PERF_PARTICLES_PROCESS, 4},
    {PERF_MESH_SORT, 3},
    {PERF_MESH_RENDER, 3},
    {PERF_MESH_I_CAN_BLEND, 4},
    {PERF_MESH_SWT, 4},
    {PERF_MESH_HINT_NO_BLEND, 4},
    {PERF_MESH_BEFORE_DRAW, 4},
    {PERF_MESH_MAGIC, 4},
    {PERF_MESH_SPHERE_VIS, 4},
    {PERF_MESH_RENDER_GEOMETRIC, 4},
    {PERF_SCENE_POSTPROCESS, 2},
    {PERF_WORLD_INTERSECT_OBJECT, 1},
    {PERF_WORLD_INTERSECT_MOVEABLE, 2},
    {PERF_WORLD_INTERSECT_MOVEABLE2, 3},
    {PERF_WORLD_INTERSECT_MONOLITH, 1},
    {PERF_WORLD_GROUND_LEVEL_PREC, 1},
    {PERF_WORLD_CONTROLLERS, 1},
    {PERF_STENCIL_SHADOWS, 2},
    {PERF_STENCIL_SHADOWS_RANDOMIZE, 3},
    {PERF_STENCIL_SHADOWS_COPY_VERTICES, 3},
    {PERF_STENCIL_SHADOWS_RENDER, 3},
    {PERF_RENDER_BEGIN_SCENE, 1},
    {PERF_D7_RENDER_GEOMETRIC, 1},
    {PERF_D7_RENDER_PARTICLES, 1},
    {PERF_D8_LOCK_VB, 1},
    {PERF_D8_LOCK_BB, 1},
    {PERF_RENDER_TEXT, 1},
    {PERF_RENDER_FONT, 2},
    {PERF_RENDER_WINDOWS_FONT, 2},
    {PERF_TEXTURE_ANIMATION_PC, 1},
    {PERF_D8_RENDER_GEOMETRIC, 1},
    {PERF_D8_APPLY_STANDARD_SHADER, 2},
    {PERF_D8_APPLY_STANDARD_SHADER_ONE_PASS_SETUP, 3},
    {PERF_D8_SETUP_DIFFUSE, 3},
    {PERF_D8_SETUP_REFLECTION, 3},
    {PERF_D8_SETUP_MAGIC_LIGHT, 3},
    {PERF_D8_RENDER_WITH_STANDARD_SHADER, 3},
    {PERF_D8_RENDER_WITH_SUN_SPECULAR, 3},
    {PERF_D8_APPLY_TERRAIN_BLEND_SHADER, 2},
    {PERF_D8_RENDER_WITH_TERRAIN_BLEND_SHADER, 3},
    {PERF_D8_APPLY_PODLO_SHADER, 2},
    {PERF_D8_APPLY_UNIVERSAL_SHADER, 2},
    {PERF_D8_RENDER_WITH_UNIVERSAL_SHADER, 3},
    {PERF_D8_RENDER_DVB, 2},
    {PERF_RENDER_END_SCENE, 1},
    {PERF_RENDER_CLEAR, 1},
    {PERF_RENDER_FLIP, 1},
    {PERF_RENDER_SET_WORLD, 1},
    {PERF_RENDER_2D, 1},
    {PERF_GUI_RENDER, 1},
    {PERF_P3_ALGEBRA, 1},
    {PERF_INTERSECT_CONTROLLER_BUILD, 1},
    {PERF_OBJECT_DA, 1},
    {PERF_OBJECT_CA, 1},
    {PERF_OBJECT_CR, 1},
    {PERF_OBJECT_RR, 1},
    {PERF_PARTICLES_UPDATE, 5},
    {PERF_PARTICLES_PUT_TO_GEOM, 5},
    {PERF_PARTICLES_RENDER, 5},
};

// The names the report prints where the counter's own name is shorter.
const char* RowName(PERF_COUNTER_ID id) {
    switch (id) {
        case PERF_OBJECT_DA:
            return "ObjectDataAssignment";
        case PERF_OBJECT_CA:
            return "ObjectControllerAssignment";
        case PERF_OBJECT_CR:
            return "ObjectControllerRemoval";
        case PERF_OBJECT_RR:
            return "ObjectRObjectRemoval";
        default:
            return GetPerfCounterName(id);
    }
}

// Converted to double here so that the later divisions by the tick frequency keep their fractions.
double Ticks(PERF_COUNTER_ID id) {
    return static_cast<double>(GetPerfCounter(id).ticks);
}

// Must run before the row loop in TimersReport, which zeroes these same five counters; after it,
// there would be nothing left to add.
void AddRunningTotals() {
    OBJECT_TOTALS& totals = ObjectTotals();
    totals.intersectControllerBuild += Ticks(PERF_INTERSECT_CONTROLLER_BUILD);
    totals.dataAssignment += Ticks(PERF_OBJECT_DA);
    totals.controllerAssignment += Ticks(PERF_OBJECT_CA);
    totals.controllerRemoval += Ticks(PERF_OBJECT_CR);
    totals.robjectRemoval += Ticks(PERF_OBJECT_RR);
}

// Ends one level of "Total", reads and zeroes it, and begins it again.
double TakeFrameTotal() {
    PERF_COUNTER& total = GetPerfCounter(PERF_FRAME_TOTAL);
    // The first call may find no level open, and then there is nothing to stop. Start below runs
    // regardless, so the next call has a span to read.
    if (total.depth > 0)
        total.Stop();
    const double ticks = static_cast<double>(total.ticks);
    // Zeroed between Stop and Start, so the next reading holds only the time from this call on.
    total.ticks = 0;
    total.Start();
    return ticks;
}

}  // namespace

OBJECT_TOTALS& ObjectTotals() {
    static OBJECT_TOTALS totals;
    return totals;
}

void ClearObjectTotals() {
    OBJECT_TOTALS& totals = ObjectTotals();
    totals.dataAssignment = totals.controllerAssignment = totals.controllerRemoval = totals.robjectRemoval =
        0;
}

void TimersReport() {
    AddRunningTotals();
    // Taken before the early return on purpose: if it were skipped while the report is off, the
    // first report after switching it on would show the time of all the frames in between as one.
    const double frameTicks = TakeFrameTotal();
    const APP_STATE& app = AppState();
    if (!GameConsoleValues().timers || app.minimised || !app.active)
        return;
    // Set again by each report, so the panel's switch cannot stay off while "timers" is on.
    InfoPanelSettings().info = 1;
    const double frequency = static_cast<double>(CORE::GetTickFrequency());
    const OBJECT_TOTALS& totals = ObjectTotals();
    // Ticks divided by ticks per second, times 1000, gives milliseconds: 39,000 ticks at
    // 10,000,000 a second are 3.9 ms. The cast drops the fraction, so this line prints 3, while
    // the next one keeps two decimals.
    AddInfoLine("IntersectControllerBuild: %d ms",
                static_cast<int>(totals.intersectControllerBuild / frequency * 1000.0));
    AddInfoLine("DA: %.2f ms, CA: %.2f ms, CR: %.2f ms, RR: %.2f ms",
                totals.dataAssignment / frequency * 1000.0, totals.controllerAssignment / frequency * 1000.0,
                totals.controllerRemoval / frequency * 1000.0, totals.robjectRemoval / frequency * 1000.0);
    MESHSTAT& meshes = GetMeshStatistics();
    AddInfoLine("nMeshes: %d, nMatMeshesAfterSphereVisTest: %d", meshes.nMeshes,
                meshes.nMatMeshesAfterSphereVisTest);
    // Cleared once printed, so the next report counts meshes from here.
    meshes.nMeshes = meshes.nMatMeshesAfterSphereVisTest = 0;
    AddInfoLine("Total: %5.2f ms", frameTicks / frequency * 1000.0);
    for (const ROW& row : kRows) {
        PERF_COUNTER& counter = GetPerfCounter(row.counter);
        const double ticks = static_cast<double>(counter.ticks);
        const double milliseconds = ticks * 1000.0 / frequency;
        // The share of the whole frame, not of the parent row. In a frame of 160,000 ticks at
        // 10,000,000 a second, a counter of 20,000 gives 2 ms and 12.5 percent. Nested stages are
        // counted in their parents too, so the column need not add up to 100.
        const double percent = ticks * (1.0 / frameTicks) * 100.0;
        // Both results are also left in the console's own tables, and the raw ticks are cleared
        // only after both are worked out. On frames without a report these tables keep their
        // earlier values.
        GetPerfMilliseconds(row.counter) = milliseconds;
        GetPerfPercent(row.counter) = percent;
        counter.ticks = 0;
        // The star takes the width from the argument and pads an empty string to it: depth 3 gives
        // six spaces before the name.
        AddInfoLine("%*s%s: %6.2f%% (%5.2f ms)", row.depth * 2, "", RowName(row.counter), percent,
                    milliseconds);
    }
}
