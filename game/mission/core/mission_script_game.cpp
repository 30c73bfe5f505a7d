/*
 * Passes the scripts' requests on to the parts of the game that answer them. Checker and value
 * calls go to the running mission's condition table, and player readings come from the installed
 * CONDITION_WORLD. Both are looked up again on each call and may be absent, in which case a
 * request does nothing and a reading gives a fixed answer.
 */
#include "mission/core/mission_script_game.h"

#include "base/interfaces.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_condition_table.h"
#include "mission/core/mission_conditions.h"
#include "mission/records/game_log.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/production.h"

namespace MISSION_LOOP {

namespace {
// Null when no world is installed; asking IsInstalled first keeps Use from being called without
// one.
CONDITION_WORLD* ConditionWorld() {
    return GAME::IsInstalled<CONDITION_WORLD>() ? &GAME::Use<CONDITION_WORLD>() : nullptr;
}
const CONDITION_PLANE* PlayerPlane() {
    CONDITION_WORLD* world = ConditionWorld();
    return world != nullptr ? world->PlayerPlane() : nullptr;
}
}  // namespace

void MISSION_SCRIPT_GAME::StartChecker(int id, std::int32_t argument) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->Start(id, argument);
}

void MISSION_SCRIPT_GAME::StopChecker(int id) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->Stop(id);
}

int MISSION_SCRIPT_GAME::CheckerState(int id) {
    const MISSION_CONDITION_TABLE* table = mission_.Conditions();
    // Without a mission the count is 0, the same answer as for a checker with no count.
    return table != nullptr ? table->Count(id) : 0;
}

void MISSION_SCRIPT_GAME::SetMissionValue(const std::string& name, std::int32_t value) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->SetParameter(name.c_str(), value);
}

void MISSION_SCRIPT_GAME::ShowMessage(const std::string& text) {
    GAME_LOG::ShowScriptMessage(text);
}

int MISSION_SCRIPT_GAME::PlayerAltitude() {
    const CONDITION_PLANE* plane = PlayerPlane();
    // The cast drops the fraction: 149.9 gives 149.
    return plane != nullptr ? static_cast<int>(plane->altitudeAboveGround) : -1;
}

int MISSION_SCRIPT_GAME::PlayerSpeed() {
    const CONDITION_PLANE* plane = PlayerPlane();
    if (plane == nullptr)
        return -1;
    // ConditionWorld needs no null check here, since a plane can only have come from an installed
    // world.
    return static_cast<int>(
        MISSION_CONDITIONS::ConditionSpeed(*plane, ConditionWorld()->ShowsTrueAirspeed()));
}

// The cargo weights are the value percentages of resource kinds 1, 2 and 0
// the AI host pays deliveries with.
void MISSION_SCRIPT_GAME::SetSetting(SCRIPT_SETTING which, std::int32_t value) {
    // A setting other than these four changes nothing.
    if (which == SCRIPT_SETTING::kProductionRate)
        PRODUCTION::Production().SetPercent(value);
    else if (which == SCRIPT_SETTING::kCargoWeight1)
        AIRFIELD_SERVICES::AirfieldHost().SetPercent(1, value);
    else if (which == SCRIPT_SETTING::kCargoWeight2)
        AIRFIELD_SERVICES::AirfieldHost().SetPercent(2, value);
    else if (which == SCRIPT_SETTING::kCargoWeight3)
        AIRFIELD_SERVICES::AirfieldHost().SetPercent(0, value);
}

}  // namespace MISSION_LOOP
