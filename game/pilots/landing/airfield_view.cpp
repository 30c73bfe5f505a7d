// The airfield in the landing manoeuvres' frame.

#include "pilots/landing/airfield_view.h"

#include "pilots/pilot_plane.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

// Translates between the scene frame, where the third component is height, and the flight frame,
// where the second is, by exchanging the two. ViewAirfield takes a copy of an airfield's geometry,
// and OverRunway goes the other way to ask the airfield itself. Offsets from the plane are
// subtracted in double and narrowed afterwards, which keeps precision far from the origin.
VECTOR3 FromPlane(const PILOT_PLANE& plane, const VECTOR3& point) {
    const double* p = plane.State().position;
    return VECTOR3{static_cast<float>(point.x - p[0]), static_cast<float>(point.y - p[1]),
                   static_cast<float>(point.z - p[2])};
}

// Tests one bit, so the others do not matter: kind 5 is a deck, kind 3 is not.
bool IsDeck(const TERRAIN_WORLD::AIRFIELD& airfield) {
    return (airfield.kind & 4) != 0;
}

// A snapshot: the points and velocity of a moving deck need a new view later on.
AIRFIELD_VIEW ViewAirfield(const TERRAIN_WORLD::AIRFIELD& airfield) {
    AIRFIELD_VIEW v;
    v.runwayPoint = Swapped(airfield.start);
    v.runwayEnd = Swapped(airfield.end);
    v.parking = Swapped(airfield.parkingCentre);
    v.dir = Swapped(airfield.axis);
    v.dx = airfield.axis.x;
    v.dy = airfield.axis.y;
    v.width = airfield.width;
    v.deck = IsDeck(airfield);
    v.velocity = Swapped(airfield.GetVelocity());
    return v;
}

bool OverRunway(const TERRAIN_WORLD::AIRFIELD& airfield, const double position[3]) {
    const VECTOR3 scene{static_cast<float>(position[0]), static_cast<float>(position[2]),
                        static_cast<float>(position[1])};
    return airfield.Contains(scene) != 0;
}

void SpotInFlightFrame(const TERRAIN_WORLD::AIRFIELD& airfield, int spot, VECTOR3& position,
                       VECTOR3& facing) {
    VECTOR3 f{}, p{};
    airfield.GetSpotPosition(spot, f, p);
    position = Swapped(p);
    // The height is dropped without rescaling, so a tilted facing comes out shorter than it went
    // in.
    facing = VECTOR3{f.x, 0.0f, f.y};
}

}  // namespace PILOTS
