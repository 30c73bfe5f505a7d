#pragma once

// Plane types' models drawn in code from a written description of their
// shape, for the types after the first: the model tree "<type>" of lofted
// and smooth-shaded parts carrying the node ids the plane's draw controller
// moves (propellers, control surfaces on their hinge lines, gear, turrets,
// bomb-bay doors, cargo door, stations), its far level "<type>_LO" and
// shadow "<type>_SH" (object files of the program's folder), its collision
// file "<type>.fab" (in the game archive) and its paint, a frame for each
// camp's markings (camp_markings.h, the start-up data's "MAPS"). Model axes: x right, y forward, z up,
// metres; the shapes are sized from each type's physics data.

#include <cstddef>
#include <string>
#include <vector>

#include "model_parts.h"

namespace VEXDATA {

// A wing or a tailplane half, the left one (x negative); the right is its
// mirror. Straight trailing hinge line at hinge, tapered leading edge.
struct WING_SHAPE {
    float root = 0.5f, halfSpan = 5.0f;  // lateral limits
    float z = 0.0f, dihedral = 0.0f;     // root mid-plane height, rad
    float rootLeading = 1.0f, tipLeading = 0.5f, hinge = -0.5f, trailing = -0.8f;
    float thickness = 0.14f;
    // The left control surfaces' lateral spans (aileron, flap), on the hinge.
    float aileron[2] = {0, 0}, flap[2] = {0, 0};
};

// A fin on the centre line from its root height up; rudder behind hinge.
struct FIN_SHAPE {
    float rootZ = 0.3f, tipZ = 1.5f;
    float rootLeading = -4.6f, tipLeading = -5.3f, hinge = -5.6f, trailing = -6.1f;
};

// An engine's nacelle (or the nose cowling) with its propeller: the hub at
// (x, y, z), the nacelle lofted back to y - length.
struct ENGINE_SHAPE {
    float x = 0, y = 3.0f, z = 0;
    float radius = 0.5f, length = 3.0f, propeller = 1.4f;
};

// A gunner's turret: the ring (traversing id, 0 none) turning about z at
// `at`, the gun (elevating id) turning in elevation about x there, its
// barrels along the rest direction (y sign: 1 ahead, -1 astern) with the
// muzzles' ids from muzzleId; glazing of the radius over the ring.
struct TURRET_SHAPE {
    std::string name;
    VECTOR3 at;
    int traversingId = 0, elevatingId = 0, muzzleId = 0, barrels = 1;
    float rest = 1.0f, radius = 0.5f, barrel = 1.0f;
};

// A fixed gun's muzzle (id 129 + gun number) at its point.
struct MUZZLE_SHAPE {
    int id;
    VECTOR3 at;
};

struct PLANE_SHAPE {
    std::string type;  // "BOMBER1": the model's name and its files'
    std::vector<STATION> fuselage;
    std::vector<STATION> canopy;  // the glazing over the crew, fixed
    std::vector<STATION> nose;    // a glazed nose (none: empty)
    WING_SHAPE wing, tailplane;
    FIN_SHAPE fin;
    std::vector<ENGINE_SHAPE> engines;  // the left ones and one on the centre line
    // The main legs' hinge (left one, under the wing or nacelle), their drop
    // to the axle and the wheels' radius; legs folding back (twin engines)
    // or inwards.
    VECTOR3 mainLeg;
    float mainDrop = 1.5f, mainWheel = 0.35f;
    bool legsFoldBack = false;
    VECTOR3 tailWheel;  // the tail wheel's axle
    float tailWheelRadius = 0.15f, tailLegTop = 0.0f;
    std::vector<TURRET_SHAPE> turrets;
    std::vector<MUZZLE_SHAPE> muzzles;
    // The bomb bay's doors (none when length 0): from y0 to y1 under the
    // fuselage at z, half as wide as given.
    float bayFront = 0, bayBack = 0, bayHalfWidth = 0, bayZ = 0;
    // The cargo door on the left side (none when height 0): from y0 back to
    // y1, from z0 up to z1, at the side x (negative).
    float cargoFront = 0, cargoBack = 0, cargoBottom = 0, cargoTop = 0, cargoSide = 0;
    // The torpedo station (id 171) under the fuselage (torpedoY unused when
    // torpedoZ is 0).
    float torpedoY = 0, torpedoZ = 0;
    // The paint: camouflage colours, the light under-side and the box the
    // picture covers; the roundels' places (out along the wing, back along
    // the fuselage) and radii.
    COLOR camouflage[2], under;
    VECTOR3 paintMin, paintMax;
    float wingRoundel = 3.0f, wingRoundelY = 0.0f, wingRoundelRadius = 0.5f;
    float bodyRoundel = -2.5f, bodyRoundelZ = 0.1f, bodyRoundelRadius = 0.35f;
};

// Writes the model, its far level and its shadow into folder; false with a
// message. Needs the engine core started (ENGINE_SESSION).
bool WritePlaneModels(const PLANE_SHAPE& shape, const std::string& folder, std::string* message);
// The paint's frame of the camp. Needs the engine core started.
std::string PlanePaintFile(const PLANE_SHAPE& shape, int camp);
// The collision file: fuselage, wings, tailplane and fin boxes with the
// wheels' contact points and the extremities'.
std::string PlaneCollisionFile(const PLANE_SHAPE& shape);

// The model's triangles (near level), for the data's notes and tests.
std::size_t PlaneTriangleCount(const PLANE_SHAPE& shape);

}  // namespace VEXDATA
