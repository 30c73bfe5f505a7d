#pragma once

// The plane's answers to its draw controller: the view distance and scale,
// the visibility range of its role, and the flight model's controls,
// engines, flaps and gear.

#include <memory>

#include "planes/drawing/plane_draw_controller.h"

namespace PLANES {

class PLANE;

std::unique_ptr<PLANE_DRAW_SOURCE> MakePlaneDrawSource(const PLANE& plane);

}  // namespace PLANES
