/*
 * Maps option values to crawler positions and back linearly, on tracks running either way.
 */
#include "arena_setup/options/option_slider_scale.h"

namespace UI {

double SliderPosition(SLIDER_ENDS ends, double value) {
    const double span = ends.right - ends.left;
    if (span == 0.0)
        return 0.0;
    // With ends 1.5 and 1.0, value 1.25 gives -0.25 / -0.5 = 0.5.
    const double t = (value - ends.left) / span;
    return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
}

double SliderValue(SLIDER_ENDS ends, double position) {
    return ends.left + (ends.right - ends.left) * position;
}

}  // namespace UI
