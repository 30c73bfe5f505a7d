#pragma once

// The ground objects' services of the program: with a game client the
// server decides the damage and the objects only report their hits through
// the game client's damage batch; without one the program decides (the
// world's local play). Effects, smoke and film keep the world's own.

#include "world/terrain_world/ground_object.h"

namespace SHELL {

class PROGRAM_GROUND_SERVICES : public TERRAIN_WORLD::GROUND_OBJECT_SERVICES {
public:
    bool NetworkGame() override;
    void QueueDamage(int attacker, int objectNumber, int damage) override;
};

}  // namespace SHELL
