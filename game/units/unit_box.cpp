/*
 * Meets a box with a segment by narrowing the stretch of t that lies inside it axis by axis, and
 * finds its nearest point by clamping each coordinate.
 */
#include "units/unit_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace AI {

namespace {

float Axis(const VECTOR3& v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

}  // namespace

bool BoxSegmentEntry(const UNIT_BOX& box, const VECTOR3& from, const VECTOR3& to, float& t) {
    float enter = 0.0f, leave = 1.0f;
    for (int k = 0; k < 3; ++k) {
        const float low = Axis(box.low, k), high = Axis(box.high, k);
        const float a = Axis(from, k), d = Axis(to, k) - a;
        // Almost no movement along this axis: dividing by d is avoided, and only the start's
        // position decides.
        if (std::fabs(d) < 1e-9f) {
            if (a < low || a > high)
                return false;
            continue;
        }
        // From -1 to 3 against a box side 0 to 1 gives 0.25 and 0.5; the reverse direction gives
        // them swapped.
        float t0 = (low - a) / d, t1 = (high - a) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (!(enter <= leave))
            return false;
    }
    t = enter;
    return true;
}

VECTOR3 NearestBoxPoint(const UNIT_BOX& box, const VECTOR3& p) {
    return VECTOR3{std::clamp(p.x, box.low.x, box.high.x), std::clamp(p.y, box.low.y, box.high.y),
                   std::clamp(p.z, box.low.z, box.high.z)};
}

}  // namespace AI
