/*
 * Forwards a mission script's calls to the mission's condition table and to the game log. Each
 * condition call fetches the table anew from mission_; without one, the calls that change
 * something do nothing.
 */
#include "mission/mission_script_game.h"

#include "mission/game_log.h"
#include "mission/game_mission_runtime.h"
#include "mission/mission_condition_table.h"

namespace MISSION_LOOP {

void MISSION_SCRIPT_GAME::StartChecker(int id, std::int32_t argument) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->Start(id, argument);
}

void MISSION_SCRIPT_GAME::StopChecker(int id) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->Stop(id);
}

int MISSION_SCRIPT_GAME::CheckerState(int id) {
    // A missing table and a count of 0 give the script the same answer.
    const MISSION_CONDITION_TABLE* table = mission_.Conditions();
    return table != nullptr ? table->Count(id) : 0;
}

void MISSION_SCRIPT_GAME::SetMissionValue(const std::string& name, std::int32_t value) {
    if (MISSION_CONDITION_TABLE* table = mission_.Conditions())
        table->SetParameter(name.c_str(), value);
}

void MISSION_SCRIPT_GAME::ShowMessage(const std::string& text) {
    GAME_LOG::ShowScriptMessage(text);
}

}  // namespace MISSION_LOOP
