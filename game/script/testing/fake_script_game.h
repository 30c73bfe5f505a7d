/*
 * Plays the game's side of the host functions: a test fills units and session, the hosts call the
 * overrides, and the test then reads calls, messages and settings. One object serves both
 * interfaces, so tasks, texts and checker starts share one calls list in the order they were made.
 * Queries leave no entry in calls.
 */
#pragma once

// A recording SCRIPT_GAME and SCRIPT_TASKS for tests: a few units by handle (a removed unit's
// handle finds nothing), a session switch, and every call the hosts made.

#include <map>
#include <string>
#include <vector>

#include "script/script_game.h"
#include "script/script_tasks.h"

namespace SCRIPT_TEST {

class FAKE_SCRIPT_GAME : public SCRIPT_GAME, public SCRIPT_TASKS {
public:
    struct UNIT {
        std::string name;
        int side = 0;
        SCRIPT_UNIT_PLACE place;
        int task = 0;
    };
    std::map<std::uint32_t, UNIT> units;
    bool session = false;
    std::vector<std::string> calls;
    std::vector<std::vector<std::uint8_t>> messages;
    std::map<SCRIPT_SETTING, std::int32_t> settings;

    bool UnitExists(std::uint32_t unit) override { return units.count(unit) != 0; }
    int PushTask(std::uint32_t unit, int kind, std::uint32_t target) override {
        calls.push_back("task " + std::to_string(unit) + " " + std::to_string(kind) + " " +
                        std::to_string(target));
        // Indexing units adds a blank entry for an unknown handle, here and in TaskKind,
        // UnitPlace, UnitName and UnitSide. A host has to ask UnitExists first, or a removed unit
        // reappears in the map.
        units[unit].task = kind;
        return kind;
    }
    int TaskKind(std::uint32_t unit, bool) override { return units[unit].task; }
    std::uint32_t TaskTarget(std::uint32_t) override { return 0; }
    bool UnitPlace(std::uint32_t unit, SCRIPT_UNIT_PLACE& place) override {
        place = units[unit].place;
        return true;
    }
    std::string UnitName(std::uint32_t unit) override { return units[unit].name; }
    int UnitSide(std::uint32_t unit) override { return units[unit].side; }
    bool InSession() override { return session; }
    void SendText(int side, const std::string& text) override {
        // Only the length of the text is kept, which is enough to check where a long text was cut.
        calls.push_back("text " + std::to_string(side) + " " + std::to_string(text.size()));
    }
    void SendValueText(int side, int value, const std::string& text) override {
        calls.push_back("value text " + std::to_string(side) + " " + std::to_string(value) + " " +
                        std::to_string(text.size()));
    }
    void SendMessage(const std::vector<std::uint8_t>& message) override { messages.push_back(message); }
    void ClearCommandCount(int id) override { calls.push_back("clear command " + std::to_string(id)); }
    // Adding one keeps the answer for id 0 apart from the 0 a host gives for a refused id.
    int CommandCount(int id) override { return id + 1; }
    void StartChecker(int id, std::int32_t argument) override {
        calls.push_back("start checker " + std::to_string(id) + " " + std::to_string(argument));
    }
    void StopChecker(int id) override { calls.push_back("stop checker " + std::to_string(id)); }
    int CheckerState(int id) override { return id + 1; }
    // Level ground makes heights easy to predict: a point placed 5 above it has z 105.
    float GroundHeight(float, float) override { return 100.0f; }
    void SetSetting(SCRIPT_SETTING which, std::int32_t value) override { settings[which] = value; }
};

}  // namespace SCRIPT_TEST
