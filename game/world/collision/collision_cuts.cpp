// Cut copies of collision definitions: what lies in the cut region is left
// out and the boxes reaching into it are clipped at the cut plane.
//
// "Beyond a" is at or above a when a >= 0 (-0.0 included), at or below a
// otherwise. The integer bound a cut writes is in hundredths, as every other
// integer bound, so that point tests against a clipped box stay right.

#include <cmath>
#include <cstdint>

#include "world/collision/collision_defs.h"

namespace {

using DEF = COLLISION_OBJECT::OBJECT_DEF;

enum AXIS_BOUND { X_MIN, X_MAX, Y_MIN, Y_MAX, Z_MIN, Z_MAX };

bool Beyond(float value, float a) {
    return a >= 0.0f ? value >= a : value <= a;
}

// The box lies wholly beyond a on the axis.
bool WhollyBeyond(const COLLISION_BOX& box, int axis, float a) {
    return a >= 0.0f ? box.bounds[2 * axis] >= a : box.bounds[2 * axis + 1] <= a;
}

// The box reaches the far side of b in y (side 0: y >= b, else y <= b).
bool ReachesFarSide(const COLLISION_BOX& box, float b, int side) {
    return side == 0 ? box.bounds[Y_MAX] >= b : box.bounds[Y_MIN] <= b;
}

bool OnFarSide(float y, float b, int side) {
    return side == 0 ? y >= b : y <= b;
}

void ClipAt(COLLISION_BOX& box, int axis, float a) {
    const int bound = a >= 0.0f ? 2 * axis + 1 : 2 * axis;
    const bool inside = a >= 0.0f ? a < box.bounds[bound] : a > box.bounds[bound];
    if (!inside)
        return;
    box.bounds[bound] = a;
    box.hundredths[bound] = static_cast<std::int32_t>(std::trunc(a * 100.0f));
}

int GroupOf(const COLLISION_BOX& box) {
    if (box.hundredths[X_MAX] < 0)
        return 0;
    return box.hundredths[X_MIN] <= 0 ? 1 : 2;
}

// Copies the source through the three tests: leave out a point, leave out a
// box, clip a kept box. Kept boxes keep their order within each group.
template <typename DROP_POINT, typename DROP_BOX, typename CLIP_BOX>
std::unique_ptr<DEF> Cut(const DEF& source, DROP_POINT dropPoint, DROP_BOX dropBox, CLIP_BOX clipBox) {
    auto cut = std::make_unique<DEF>();
    cut->root = source.root;
    for (int k = 0; k < 3; ++k) {
        cut->minimum[k] = source.minimum[k];
        cut->maximum[k] = source.maximum[k];
    }
    for (const COLLISION_BOX& box : source.boxes) {
        if (dropBox(box))
            continue;
        COLLISION_BOX kept = box;
        clipBox(kept);
        cut->boxes.Add(kept);
        ++cut->groups[GroupOf(box)];
    }
    for (const COLLISION_POINT& point : source.points)
        if (!dropPoint(point))
            cut->points.Add(point);
    return cut;
}

}  // namespace

std::unique_ptr<DEF> DEF::MakeCutAcrossX(const DEF& source, float a, float b, int side) {
    return Cut(
        source,
        [&](const COLLISION_POINT& p) {
            return Beyond(p.position[0], a) && OnFarSide(p.position[1], b, side);
        },
        [&](const COLLISION_BOX& box) { return WhollyBeyond(box, 0, a) && ReachesFarSide(box, b, side); },
        [&](COLLISION_BOX& box) {
            if (ReachesFarSide(box, b, side))
                ClipAt(box, 0, a);
        });
}

std::unique_ptr<DEF> DEF::MakeCutAcrossY(const DEF& source, float a, float b) {
    const auto within = [b](const COLLISION_BOX& box) {
        return -b < box.bounds[X_MIN] && box.bounds[X_MAX] < b;
    };
    return Cut(
        source,
        [&](const COLLISION_POINT& p) {
            return Beyond(p.position[1], a) && -b < p.position[0] && p.position[0] < b;
        },
        [&](const COLLISION_BOX& box) { return WhollyBeyond(box, 1, a) && within(box); },
        [&](COLLISION_BOX& box) {
            if (within(box))
                ClipAt(box, 1, a);
        });
}

std::unique_ptr<DEF> DEF::MakeCutAcrossZ(const DEF& source, float a, float b, int side, float c) {
    const auto reachesX = [c](const COLLISION_BOX& box) {
        return c >= 0.0f ? box.bounds[X_MAX] >= c : box.bounds[X_MIN] <= c;
    };
    return Cut(
        source,
        [&](const COLLISION_POINT& p) {
            return Beyond(p.position[2], a) && OnFarSide(p.position[1], b, side) && Beyond(p.position[0], c);
        },
        [&](const COLLISION_BOX& box) {
            return WhollyBeyond(box, 2, a) && ReachesFarSide(box, b, side) && reachesX(box);
        },
        [&](COLLISION_BOX& box) {
            if (ReachesFarSide(box, b, side) && reachesX(box))
                ClipAt(box, 2, a);
        });
}
