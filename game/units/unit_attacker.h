#pragma once

// Who a hit on a unit came from, as the hit rules need it: the shooter's
// side, and for the player's own plane the local client's number, which a
// replica's damage report to its owner names; and the record a unit keeps
// of the last one.

namespace AI {

struct UNIT_ATTACKER {
    int side = 0;
    int playerNumber = -1;  // -1: no player
    bool isPlayer = false;
};

// A unit's last-attacker record: the weapon of the last hit that counted and
// who struck it; a unit that dies unattacked records itself (weapon 0).
struct UNIT_LAST_ATTACKER {
    int weaponIndex = -1;  // -1: none recorded
    int side = 0;
    int playerNumber = -1;
    bool known = false;   // an attacker named it (a hit or the server's kill report)
    bool player = false;  // the attacker was a player's (offline: with no number)
};

}  // namespace AI
