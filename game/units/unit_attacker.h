#pragma once

// Who a hit on a unit came from, as the hit rules need it: the shooter's
// side, and for the player's own plane the local client's number, which a
// replica's damage report to its owner names.

namespace AI {

struct UNIT_ATTACKER {
    int side = 0;
    int playerNumber = -1;  // -1: no player
    bool isPlayer = false;
};

}  // namespace AI
