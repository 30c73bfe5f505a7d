#pragma once

// What a tank group's long march tells the other machines of a session:
// tanks going aboard a train or ship are hidden there and shown again
// ashore (the visibility message of their network numbers), and a sea
// crossing is announced to the side's players (game message 66) with the
// side's name and map coordinates. The march waits aboard until every
// tank has its number. The shell sets the program's; none: offline.

#include <string>

#include "core/maths/vector.h"

namespace AI {

class TANKGROUP;

class TANK_GROUP_SESSION {
public:
    // A session runs and sends.
    virtual bool Online() const = 0;
    // A tank's network number in the visibility message of the flag
    // (0 hidden aboard, 1 shown ashore).
    virtual void ReportVisibility(int shown, int number) = 0;
    // A text to the players of the side (message 66).
    virtual void SendSideText(const std::string& text, int side) = 0;
    // The map-grid text of a place.
    virtual std::string MapText(const VECTOR3& position) = 0;
    virtual std::string SideName(int side) = 0;

protected:
    ~TANK_GROUP_SESSION() = default;
};

TANK_GROUP_SESSION*& TankGroupSession();
// The session when one is online, else null.
TANK_GROUP_SESSION* OnlineTankGroupSession();
// Online: whether every tank of the group has its network number
// (offline always true).
bool GroupNumbered(const TANKGROUP& group);
// Online: each tank's number in the visibility message of the flag.
void ReportGroupVisibility(const TANKGROUP& group, int shown);
// Online: game text 204 (leaving: side, from, to) or 205 (landed: side,
// at) filled with the side's name and the places' map texts, sent to the side.
void AnnounceCrossing(int text, int side, const VECTOR3& from, const VECTOR3* to);

}  // namespace AI
