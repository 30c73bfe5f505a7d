/*
 * Works in each rectangle's own axes: offsets between centres are projected on the heading and on
 * the cross axis, then compared with the half extents. The overlap test does this for both
 * rectangles, the two pushes for one. Headings must be unit length, or the projections are no
 * longer distances.
 */
#include "ai/ground/ground_geometry.h"

#include <cmath>

namespace AI {
namespace {

float Dot(const VEC2& a, const VEC2& b) {
    return a.x * b.x + a.y * b.y;
}

// The cross axis: the heading turned a quarter to the right.
VEC2 Cross(const VEC2& h) {
    // Heading (0, 1), y ahead, gives (1, 0).
    return VEC2{h.y, -h.x};
}

VEC2 Offset(const VEC2& p, const VEC2& centre) {
    return VEC2{p.x - centre.x, p.y - centre.y};
}

void Move(VEC2& p, const VEC2& dir, float distance) {
    p.x += dir.x * distance;
    p.y += dir.y * distance;
}

// Whether the centres' distance projected on the axis exceeds the two
// rectangles' reaches on it.
bool Separates(float distance, float ownHalf, float otherAlong, float otherAcross, float cosine, float sine) {
    return std::fabs(distance) > ownHalf + otherAlong * std::fabs(cosine) + otherAcross * std::fabs(sine);
}

}  // namespace

bool RectanglesOverlap(const RECT2D& a, const RECT2D& b) {
    const VEC2 d = Offset(b.centre, a.centre);
    const float reach = std::sqrt(a.across * a.across + a.along * a.along) +
                        std::sqrt(b.across * b.across + b.along * b.along);
    // Compares squares to spare a root; centres exactly at the limit go on to the axis tests.
    if (reach * reach < Dot(d, d))
        return false;
    const float cosine = Dot(a.heading, b.heading);
    const float sine = a.heading.x * b.heading.y - a.heading.y * b.heading.x;
    const VEC2 crossA = Cross(a.heading), crossB = Cross(b.heading);
    // On the cross axes the other rectangle's half extents swap places, since its width then
    // counts with the cosine and its length with the sine. Touching edges count as overlap.
    if (Separates(Dot(d, a.heading), a.along, b.along, b.across, cosine, sine) ||
        Separates(Dot(d, crossA), a.across, b.across, b.along, cosine, sine) ||
        Separates(Dot(d, b.heading), b.along, a.along, a.across, cosine, sine) ||
        Separates(Dot(d, crossB), b.across, a.across, a.along, cosine, sine))
        return false;
    return true;
}

// Expects p inside the rectangle, where both distances are positive. With along 5 and p at -3 on
// the heading, the exit is 2 backwards. Equal distances go along the heading.
void PushOutNearest(const RECT2D& rect, VEC2& p, VEC2& outDir) {
    const VEC2 offset = Offset(p, rect.centre);
    const VEC2 h = rect.heading, c = Cross(h);
    const float a = Dot(offset, h), across = Dot(offset, c);
    const VEC2 alongDir = a > 0.0f ? h : VEC2{-h.x, -h.y};
    const float alongDistance = a > 0.0f ? rect.along - a : a + rect.along;
    const VEC2 acrossDir = across > 0.0f ? c : VEC2{-c.x, -c.y};
    const float acrossDistance = across > 0.0f ? rect.across - across : across + rect.across;
    if (alongDistance <= acrossDistance) {
        Move(p, alongDir, alongDistance);
        outDir = alongDir;
    } else {
        Move(p, acrossDir, acrossDistance);
        outDir = acrossDir;
    }
}

void PushOutAlong(const RECT2D& rect, VEC2& p, const VEC2& dir) {
    const VEC2 offset = Offset(p, rect.centre);
    const VEC2 h = rect.heading, c = Cross(h);
    const float dirAlong = Dot(dir, h), dirAcross = Dot(dir, c);
    if (std::fabs(dirAcross) <= std::fabs(dirAlong)) {
        const float a = Dot(offset, h);
        // The signed difference lands p on the chosen edge from either side: along 5, p at 3 and a
        // backward dir give -5 - 3 = -8.
        Move(p, h, (dirAlong > 0.0f ? rect.along : -rect.along) - a);
    } else {
        const float across = Dot(offset, c);
        Move(p, c, (dirAcross > 0.0f ? rect.across : -rect.across) - across);
    }
}

}  // namespace AI
