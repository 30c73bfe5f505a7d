#pragma once

// How a ship steers to a point: the bearing error sets the rudder, the
// distance left and the turn set the engine (astern when the point lies well
// off the bow), the turn rate is damped, and the new engine demand is the
// mean of the old one and the law's. Arrival: within radius + 20.

namespace AI {

class SHIP;

// One step of the law toward (x, y); true on arrival. A dead ship stops.
bool SteerShipTo(SHIP& ship, float x, float y);

}  // namespace AI
