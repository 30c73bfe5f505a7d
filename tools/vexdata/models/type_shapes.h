#pragma once

// The shapes of the plane types after the first, sized from their physics
// data ("data/Data00/PLANES/PHYS/<type>.phys.txt"): the bomber "BOMBER1"
// with its nose and dorsal turrets and bomb bay, the torpedo bomber
// "TORPEDO1" with its rear gunner and torpedo station, the transport
// "TRANSPORT1" with its cargo door.

#include <vector>

#include "cockpit_model.h"
#include "plane_shape.h"

namespace VEXDATA {

PLANE_SHAPE BomberShape();
PLANE_SHAPE TorpedoBomberShape();
PLANE_SHAPE TransportShape();
// The three in that order.
std::vector<PLANE_SHAPE> TypeShapes();
// Their cockpits, in the same order: the eye of each cockpit description,
// the wing and the fixed guns' muzzles seen from the seat.
std::vector<COCKPIT_LAYOUT> TypeCockpitLayouts();

}  // namespace VEXDATA
