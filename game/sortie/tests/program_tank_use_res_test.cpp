// A mission script's "SetTankUseRes" (host 41) puts the ordered tank
// groups in the production mode: each is drawn from a scene of its country
// that can give it and starts near that scene.

#include <gtest/gtest.h>

#include <string>

#include "ai/framework/alarm.h"
#include "ai/framework/hostility.h"
#include "ai/framework/unit_settings.h"
#include "ai/guns/gun_target.h"
#include "gamedata/unit_files.h"
#include "script/script_service.h"
#include "script/testing/memory_sources.h"
#include "sortie/tests/script_game_swap.h"
#include "units/mission/mission_units.h"
#include "units/tanks/tank_group.h"
#include "world/testing/supply_scenes.h"

namespace {

// The script is served from memory, so no file is read. Its services live only for this call, yet
// what the script sets outlasts them in the global unit settings. A failed ASSERT here leaves only
// this helper, so the caller checks the setting itself.
void RunScript(const char* text) {
    SCRIPT_TEST::MEMORY_SOURCES sources;
    sources.File("SCRIPTS\\useres.scr") = text;
    SCRIPT::MSN_SCRIPT service;
    service.OnMissionConstructed();
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\useres.scr"));
    for (int frame = 0; frame < 10; ++frame) service.RunScripts();
    service.OnMissionDestroyed(true);
}

TEST(ProgramTankUseRes, TheScriptsSettingDrawsOrderedGroupsFromTheirSupplier) {
    // A copy, not a reference: the script below changes the global settings, and the last line of
    // the test puts this copy back.
    const AI::UNIT_SETTINGS saved = AI::UnitSettings();
    SORTIE_TESTING::SCRIPT_GAME_SWAP swap;
    AI::InitHostility(5, [](int a, int b) { return a != b; });
    GAMEDATA::TANK_TYPE_FILE file = GAMEDATA::MediumTankType(1, 2, 3);
    file.value = 4;  // the production item
    file.resources[0] = 10;
    file.resources[1] = 20;
    const std::string bytes = GAMEDATA::WriteTankType(file);
    AI::TANK_TYPES types;
    ASSERT_TRUE(types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Scene 0 at the origin has 1 tank, scene 1 4000 east (radius 300) 5.
    WORLD_TESTING::SUPPLY_SCENES scenes(4, {{0, 0, 300, 2, 1}, {4000, 0, 300, 2, 5}});
    // EXPECT and not ASSERT, because the lambda returns a value and gtest's ASSERT macros need a
    // void function.
    const auto order = [](const char* text) {
        AI::MISSION_UNIT_ORDER made;
        std::string error;
        EXPECT_TRUE(AI::ParseMissionUnit(text, &made, &error)) << error;
        return made;
    };
    {
        // The control case: the same order with the setting still off stands at its ordered x of
        // 1000 and takes nothing from scene 1.
        AI::MISSION_UNITS units(&types);
        units.Ask(order("MediumTank-su 1000 0 3"));
        units.StepTick();
        ASSERT_EQ(units.Units().size(), 3u) << "without the setting where ordered";
        EXPECT_NEAR(units.Units()[0].tank->Motion().position.x, 1000.0f, 1.0f);
        EXPECT_EQ(scenes.Units(1), 5);
        units.EndMission();
    }
    RunScript(
        "import void SetTankUseRes(int): 41;\nint main(int x) { lock { SetTankUseRes(1); } return 0; }");
    ASSERT_EQ(AI::UnitSettings().tankUseRes, 1);
    {
        AI::MISSION_UNITS units(&types);
        units.Ask(order("MediumTank-su 1000 0 3"));
        // Six is over scene 1's stock of 5, whether or not the first group has already drawn its
        // 3.
        units.Ask(order("MediumTank-su 1000 0 6"));  // more than any scene has
        units.StepTick();
        ASSERT_EQ(units.Units().size(), 3u) << "the group no scene supplies is not made";
        // 4000 - 350 = 3650: the group stands on the side of scene 1 that faces its ordered place,
        // 50 beyond the scene's radius of 300.
        EXPECT_NEAR(units.Units()[0].tank->Motion().position.x, 3650.0f, 1.0f) << "350 from the supplier";
        EXPECT_EQ(scenes.Units(1), 2) << "drawn from the supplier";
        // Scene 0 is nearer to the order (1000 against 3000), but its single tank cannot make a
        // group of three, so it gives none.
        EXPECT_EQ(scenes.Units(0), 1);
        EXPECT_LT(scenes.Balance(0, 2), 0) << "the nearest scene was ordered the tanks";
        units.EndMission();
    }
    // Alarms, target indexes and settings are global and would carry over into the next test of
    // the binary.
    AI::ALARMSYSTEM::ClearAll();
    AI::ClearTargetIndexes();
    AI::UnitSettings() = saved;
}

}  // namespace
