/*
 * Blends the two quaternions with sine weights taken from the angle between them, or with plain 1
 * - t and t when they almost coincide.
 */
#include "core/maths/quaternion.h"

#include <cmath>
#include <numbers>

namespace {

// Each component is written after its own inputs are read, so `out` may be `a` or `b`.
void Combine(QUATERNION& out, double k0, const QUATERNION& a, double k1, const QUATERNION& b) {
    out.x = static_cast<float>(k0 * a.x + k1 * b.x);
    out.y = static_cast<float>(k0 * a.y + k1 * b.y);
    out.z = static_cast<float>(k0 * a.z + k1 * b.z);
    out.w = static_cast<float>(k0 * a.w + k1 * b.w);
}

}  // namespace

void QuaternionSlerp(QUATERNION& out, float t, const QUATERNION& q0, const QUATERNION& q1) {
    QUATERNION from = q0;
    double cosine = double(q0.x) * q1.x + double(q0.y) * q1.y + double(q0.z) * q1.z + double(q0.w) * q1.w;
    // q and -q are the same rotation; negating one keeps the angle within 90 degrees, which
    // selects the shorter arc.
    if (cosine < 0) {
        from = {-q0.x, -q0.y, -q0.z, -q0.w};
        cosine = -cosine;
    }
    if (1.0 + cosine > 0.001) {
        double k0 = 1.0 - t, k1 = t;
        // For a smaller gap the sine nears 0, and dividing by it would lose accuracy or give NaN.
        if (1.0 - cosine > 0.001) {
            const double angle = std::acos(cosine), sine = std::sin(angle);
            k0 = std::sin((1.0 - t) * angle) / sine;
            k1 = std::sin(t * angle) / sine;
        }
        Combine(out, k0, from, k1, q1);
        return;
    }
    // Opposite quaternions: turn through a perpendicular one.
    const QUATERNION perpendicular = {-from.y, from.x, -from.w, from.z};
    Combine(out, std::sin((0.5 - t) * std::numbers::pi), from, std::sin(t * std::numbers::pi), perpendicular);
}
