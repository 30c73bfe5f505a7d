/*
 * Each played frame draws the playing shots in two passes through one camera copied from the
 * film's view, writes that frame's counts into the shots' list and adds them to running sums. The
 * sums live in one function-local static, so they gather from frame to frame until LogFilmTracers
 * reports and clears them.
 */
#include "sortie/film/film_tracers.h"

#include <cstdint>

#include "cockpit/view_camera.h"
#include "core/base/debug_log.h"
#include "mission/weapons/replayed_shots.h"
#include "mission/weapons/tracer_draw.h"

namespace SORTIE {

namespace {

struct FILM_TRACER_SUMS {
    std::uint32_t frame = 0;
    int models = 0, streaks = 0, batches = 0;
};

FILM_TRACER_SUMS& Sums() {
    static FILM_TRACER_SUMS sums;
    return sums;
}

TRACER_CAMERA FilmCamera() {
    const COCKPIT::VIEW_TRANSFORM& transform = COCKPIT::FilmViewTransform();
    TRACER_CAMERA camera;
    camera.position = VECTOR3{transform.position[0], transform.position[1], transform.position[2]};
    camera.view = transform.view;
    camera.projection = transform.projection;
    camera.screen = transform.viewProjection;
    return camera;
}

}  // namespace

void KeepFilmTracerModel() {
    TRACER_MODEL::Program().Load();
}

void DrawFilmTracers() {
    REPLAYED_SHOTS* shots = REPLAYED_SHOTS::Playing();
    if (shots == nullptr)
        return;
    FILM_TRACER_SUMS& sums = Sums();
    ++sums.frame;
    // A reference into the shots' own record: it is zeroed before the empty-list return, so a
    // frame without shots reads as zero instead of keeping the last frame's counts.
    REPLAYED_SHOTS::DRAWN& drawn = shots->LastDrawn();
    drawn = {};
    if (shots->Count() == 0)
        return;
    const TRACER_CAMERA camera = FilmCamera();
    drawn.models = DrawTracers(*shots, TRACER_MODEL::Program(), camera, sums.frame);
    const TRACER_STREAKS streaks = DrawTracerStreaks(*shots, camera, sums.frame);
    drawn.streaks = streaks.streaks;
    drawn.batches = streaks.batches;
    sums.models += drawn.models;
    sums.streaks += drawn.streaks;
    sums.batches += drawn.batches;
}

void LogFilmTracers() {
    FILM_TRACER_SUMS& sums = Sums();
    if (sums.models > 0 || sums.streaks > 0)
        DebugLogPrintf(nullptr, "Film tracers drawn: %d models, %d streaks in %d batches\n", sums.models,
                       sums.streaks, sums.batches);
    // Cleared even when nothing was logged, so the next film counts from zero.
    sums = {};
}

}  // namespace SORTIE
