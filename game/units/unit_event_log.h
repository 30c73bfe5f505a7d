#pragma once

// The game's event log as the units' hit lines reach it: a player's hit on
// a unit logs "<side> <kind> hit by <weapon>" (text 151), or "<side> <kind>
// hit" (text 150) when the weapon has no name, at level 10 when the sides
// are hostile and 4 otherwise. The texts are filled, never used as formats.

namespace AI {

class UNIT_EVENT_LOG {
public:
    virtual bool KillLogOn() const = 0;
    // kind 10 hostile, 4 friendly; the line is game text `text` filled.
    virtual void LogEvent(int kind, int text, const char* line) = 0;
    // The weapon table's name of entry index (0-based), null when none.
    virtual const char* WeaponName(int index) const = 0;
    virtual const char* SideName(int side) const = 0;

protected:
    ~UNIT_EVENT_LOG() = default;
};

// The hit line of a player's hit on a unit of side `side` whose kind is
// game text kindText; weapons are numbered from 1, 0 a contact (no name).
// Nothing when the log is off.
void LogPlayerHit(UNIT_EVENT_LOG& log, int side, int attackerSide, int kindText, int weaponIndex);

// The program's unit event log the tanks and soldiers write to; none: no
// lines.
UNIT_EVENT_LOG*& TankEventLog();

}  // namespace AI
