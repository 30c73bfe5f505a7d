#pragma once

// The loaded world's ground under the tanks: its height and normal from the
// world's queries (flat at the world's height without a world) and the
// current road map's bridge decks. Roads are not told apart yet.

#include "units/tanks/tank_unit.h"

namespace AI {

class WORLD_TANK_GROUND : public TANK_GROUND {
public:
    float HeightAt(float x, float y, VECTOR3& normal) const override;
    bool OnRoad(float, float) const override { return false; }
    bool DeckAt(BRIDGE_CURSOR& cursor, float x, float y, float& height) const override;
};

}  // namespace AI
