#pragma once

// A ship's radar in the loaded world's radar grid: made with a local ship
// whose type has a radar when no session runs, else once the server confirms
// the ship or a copy takes its first state (range = the type's radar value x the game
// definition's radar range multiplier, the ship's side, kind ship), moved
// with it each step, switched off when the ship is doomed and removed with
// it (from the grid it was filed in, while that grid stands). A radar the
// server's ship places made for the number is taken over; the ship's own is
// kept out of the grid's register.

#include "core/maths/vector.h"

struct VEX_RADAR;
class VEX_RADAR_GRID;

namespace AI {

class SHIP_RADAR {
public:
    // No radar while the world has no grid. A networked ship's radar is
    // filed under its network number (owner); -1: none.
    SHIP_RADAR(float range, int camp, const VECTOR3& at, int owner = -1);
    ~SHIP_RADAR();
    SHIP_RADAR(const SHIP_RADAR&) = delete;
    SHIP_RADAR& operator=(const SHIP_RADAR&) = delete;

    void Follow(const VECTOR3& at);
    void SwitchOff();
    VEX_RADAR* Radar() const { return radar_; }

private:
    VEX_RADAR* radar_ = nullptr;
    VEX_RADAR_GRID* grid_ = nullptr;
};

}  // namespace AI
