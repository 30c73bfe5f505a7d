#pragma once

// An airfield as the landing manoeuvres read it, in the flight frame (second
// component up): its runway point and end, its parking reference point, its
// direction, width, whether it is a deck, and its velocity; small vector
// helpers over flight-frame points.

#include <cmath>

#include "core/maths/vector.h"

namespace TERRAIN_WORLD {
class AIRFIELD;
}

namespace PILOTS {

class PILOT_PLANE;

struct AIRFIELD_VIEW {
    VECTOR3 runwayPoint{}, runwayEnd{}, parking{};
    VECTOR3 dir{0.0f, 0.0f, 1.0f};  // the whole direction (flight frame)
    float dx = 0.0f, dy = 1.0f;     // its two horizontal components
    float width = 0.0f;
    bool deck = false;  // a floating airfield, a carrier's
    VECTOR3 velocity{};
};

// Scene frame (third component up) to flight frame and back: the second and
// third components exchanged.
inline VECTOR3 Swapped(const VECTOR3& v) {
    return VECTOR3{v.x, v.z, v.y};
}
inline VECTOR3 Plus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline VECTOR3 Times(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}
inline float Dot3(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length3(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
// A point less the plane's position.
VECTOR3 FromPlane(const PILOT_PLANE& plane, const VECTOR3& point);

AIRFIELD_VIEW ViewAirfield(const TERRAIN_WORLD::AIRFIELD& airfield);
bool IsDeck(const TERRAIN_WORLD::AIRFIELD& airfield);
// Whether a flight-frame point lies on the runway rectangle.
bool OverRunway(const TERRAIN_WORLD::AIRFIELD& airfield, const double position[3]);
// A parking spot's position and facing, flight frame.
void SpotInFlightFrame(const TERRAIN_WORLD::AIRFIELD& airfield, int spot, VECTOR3& position, VECTOR3& facing);

}  // namespace PILOTS
