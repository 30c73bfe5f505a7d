#pragma once

// The ships a mission's "mission_unit" orders make: an order whose type is
// a ship type (with or without a country ending) makes that many ships at
// the point, sailing in column along +y, or toward their goal. Each tick
// every ship steps (damage model, then motion) and its model is placed at
// its pose in the world; a ship gone under leaves the picture. At the
// mission's end each ship's line goes to the debug log and the ships go. While it has ships
// their guns' rounds go into the running mission. The flight displays list
// them as the ship class, each with its model's object. An order's "player"
// puts the first single ship under the player's driving task.

#include <memory>
#include <string>
#include <vector>

#include "units/mission/mission_units.h"
#include "units/ships/mission_ship_rounds.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_models.h"
#include "units/ships/ship_types.h"

namespace AI {

class SHIP_MISSION_KIND final : public MISSION_UNIT_KIND {
public:
    static constexpr float kTickSeconds = 0.02f;

    // The types the ships are made of; none given: the archives' at the first
    // order. The ships' listed task factories join their kinds' lists here.
    explicit SHIP_MISSION_KIND(SHIP_TYPES* types = nullptr);
    ~SHIP_MISSION_KIND() override;

    bool Take(const MISSION_UNIT_ORDER& order) override;
    void StepTick() override;
    void EndMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;
    // The first ship of the name (alone or in a group) not sinking yet.
    bool SinkNow(const std::string& name) override;

    // A single ship: the game unit and its ship.
    struct UNIT {
        std::unique_ptr<SHIP_MEMBER> member;
        SHIP* ship = nullptr;
        bool goTo = false, arrived = false;
        float goalX = 0, goalY = 0;
        bool gone = false;  // sunk deeper than its radius
    };
    const std::vector<UNIT>& Units() const { return units_; }
    // The groups ordered with a count above 1: in column, a go-to's
    // points sailed by the group's strategy.
    const std::vector<std::unique_ptr<SHIPGROUP>>& Groups() const { return groups_; }
    // The ship's object in the world, placed at its first tick (null before).
    INTERFACE_OBJECT* HullObject(const SHIP& ship) const { return models_.Entry(ship); }
    const MISSION_SHIP_ROUNDS& Rounds() const { return rounds_; }
    // "Ship: <name> at (x, y, z) pitch p roll r <afloat|sailing|arrived|player-driven|burning|sunk>".
    static std::string Line(const UNIT& unit);
    // The same line for a ship of a group (sailing while its group has a task).
    static std::string Line(const SHIP& ship, bool gone, bool arrived, bool goTo);
    // The ship the console's "shdir" turns (the last one made; null: none).
    static SHIP* Viewed();

private:
    SHIP_TYPES* Types();
    // The game definition's ship speed factor on every type, once per value.
    void ApplySpeedFactor(float factor);
    // The player's task over the single ship (the order's "player").
    void DrivenByPlayer(UNIT& unit);
    void MakeGroup(const MISSION_UNIT_ORDER& order, std::vector<std::unique_ptr<SHIP>> ships);
    void StepGroups();
    // The model shown at the ship's pose, and the ship told its object.
    void PlaceModel(SHIP& ship);
    void RemoveModel(SHIP& ship);

    SHIP_TYPES* types_;
    std::unique_ptr<SHIP_TYPES> ownTypes_;
    float speedFactor_ = 1.0f;    // the types' factor
    MISSION_SHIP_ROUNDS rounds_;  // installed while the kind has ships
    std::vector<UNIT> units_;
    std::vector<std::unique_ptr<SHIPGROUP>> groups_;
    SHIP_MODELS models_;
};

// "shdir a b c": the viewed ship turns by pitch a, heading c and roll b (degrees).
void ShipDirectionCommand(const char* text);

}  // namespace AI
