// Heading and elevation differences of two directions.

#include "ai/guns/angle_differences.h"

#include "ai/guns/gun_maths.h"
#include "core/maths/fast_math.h"

namespace AI {

namespace {
// The widest heading difference that AngleDifferences reports.
constexpr float kQuarterTurn = 1.5707964f;
}

void AngleDifferences(const VECTOR3& a, const VECTOR3& b, float& heading, float& elevation) {
    const float aFlat = FastSqrt(a.x * a.x + a.y * a.y);
    const float bFlat = FastSqrt(b.x * b.x + b.y * b.y);
    // Neither argument is divided by the lengths, so a and b must be unit vectors; elevation is
    // set before the flat test and so also holds for vertical directions.
    elevation = SmallAngle(a.z * bFlat - b.z * aFlat, aFlat * bFlat + a.z * b.z);
    const float flat = aFlat * bFlat;
    if (flat <= 0.0f) {
        heading = 0.0f;
        return;
    }
    const float inverse = FastReciprocal(flat);
    const float c = (a.x * b.x + a.y * b.y) * inverse;
    const float s = (a.x * b.y - a.y * b.x) * inverse;
    // SmallAngle covers a quarter turn each way, so wider angles are capped here.
    if (c < 0.0f)
        heading = s < 0.0f ? -kQuarterTurn : kQuarterTurn;
    else
        heading = SmallAngle(s, c);
}

}  // namespace AI
