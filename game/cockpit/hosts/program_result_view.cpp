/*
 * Carries the camera kept at a flight's end into the running view state, switches to the orbit or
 * recede mode, and draws the dark red quad over the result display.
 */
#include "cockpit/hosts/program_result_view.h"

#include <algorithm>

#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "mission/player/flight_end_state.h"
#include "render/drawing/draw2d.h"

namespace COCKPIT {

void ShowResultView(int mode, const MISSION_LOOP::FLIGHT_END_STATE& end) {
    if (mode != COCKPIT::VIEW_ORBIT && mode != COCKPIT::VIEW_RECEDE)
        return;
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // With a distance of zero or less nothing is copied, and the view keeps the matrix and
    // distance it already had.
    if (end.endCameraDistance > 0.0f) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                view.recedeMatrix[row][column] = end.endCamera[row][column];
        view.orbitDistance = end.endCameraDistance;
    }
    // Set after the copy, so the mode change runs with the end camera already in the view state.
    COCKPIT::SetViewMode(mode, nullptr, true);
    DebugLogPrintf(nullptr, "Result view %i at (%.0f, %.0f, %.0f), distance %.1f\n", view.mode,
                   static_cast<double>(view.orbitCentre[0]), static_cast<double>(view.orbitCentre[1]),
                   static_cast<double>(view.orbitCentre[2]), static_cast<double>(view.orbitDistance));
}

std::uint32_t ResultShadeColour(int alpha) {
    constexpr std::uint32_t kShadeRed = 150;
    // Alpha sits in the top byte and red below it: 128 gives 0x80960000. Without the clamp 256
    // would shift out of the word and give alpha 0; held at 255 it stays opaque.
    return static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24 | kShadeRed << 16;
}

void DarkenResultScreen(int alpha) {
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.1f, 1.1f, 1.1f, -1.1f, nullptr, ResultShadeColour(alpha), uv[0], uv[1], uv[2],
                       uv[3], 1, 0.0f, 0, 0, 5, 6, 5);
}

}  // namespace COCKPIT
