#pragma once

// What the scripts' host functions ask of the game, as far as the mission
// answers it: the condition hosts reach the running mission's condition
// table (nothing without a mission), the script's messages go to the game
// log's sinks, the player's altitude and speed are read as the conditions
// read them (CONDITION_WORLD), the production rate scales the world's
// producers. The units, the session and the player's unit
// are the program's (it derives from this); the rest answers as if there
// were no world until its owners land.

#include "script/script_game.h"

namespace MISSION_LOOP {

class GAME_MISSION_RUNTIME;

class MISSION_SCRIPT_GAME : public SCRIPT_GAME {
public:
    explicit MISSION_SCRIPT_GAME(GAME_MISSION_RUNTIME& mission) : mission_(mission) {}

    void StartChecker(int id, std::int32_t argument) override;
    void StopChecker(int id) override;
    int CheckerState(int id) override;
    // Sets the named parameter of the conditions; an unknown name changes
    // nothing.
    void SetMissionValue(const std::string& name, std::int32_t value) override;
    // The script's message, line by line on screen and in the chat list.
    void ShowMessage(const std::string& text) override;
    // Above the ground and the conditions' speed, truncated; -1 without a
    // player's plane.
    int PlayerAltitude() override;
    int PlayerSpeed() override;
    // The production rate goes to the world's producers; the other
    // settings have no holder yet.
    void SetSetting(SCRIPT_SETTING which, std::int32_t value) override;

private:
    GAME_MISSION_RUNTIME& mission_;
};

}  // namespace MISSION_LOOP
