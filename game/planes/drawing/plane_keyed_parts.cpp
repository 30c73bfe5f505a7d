// The plane model's parts that only keyed animations move: the dive brakes
// (ids 25 and 27) and the slats (58 and 59) posed at their extension, and
// the throttle levers (240 and 260) at the engines' gauge power.

#include "planes/drawing/plane_draw_controller.h"

namespace PLANES {

void PLANE_DRAW_CNTRL::AnimateDiveBrakes(const PLANE_DRAW_STATE& s) {
    if (s.diveBrake == lastDiveBrake_)
        return;
    lastDiveBrake_ = s.diveBrake;
    PoseId(25, s.diveBrake);
    PoseId(27, s.diveBrake);
}

void PLANE_DRAW_CNTRL::AnimateSlats(const PLANE_DRAW_STATE& s) {
    if (s.slats == lastSlats_)
        return;
    lastSlats_ = s.slats;
    PoseId(58, s.slats);
    PoseId(59, s.slats);
}

// Two levers for two engines or more when the model has both, else one
// power for both.
void PLANE_DRAW_CNTRL::AnimateLevers(const PLANE_DRAW_STATE& s) {
    if (!Animated(240))
        return;
    if (engines_ >= 2 && Animated(260)) {
        PoseId(240, s.gaugePower[1]);
        PoseId(260, s.gaugePower[2]);
    } else {
        PoseId(240, s.gaugePower[0]);
        PoseId(260, s.gaugePower[0]);
    }
}

}  // namespace PLANES
