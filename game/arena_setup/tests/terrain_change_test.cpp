/*
 * Checks how a terrain change replaces the world, directly, through a mission's extra parameters
 * and through the popup. The fake world, the fake mission and the map hook append to one list of
 * strings, so a test can compare both which steps ran and their order. The fixture also clears the
 * global state these functions leave behind: the reload hooks, the dynamic missions list and the
 * extra parameters.
 */
#include "arena_setup/options/terrain_change.h"
#include "arena_setup/options/terrain_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "defs/mission_extra_params.h"
#include "files/game_texts.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_pilot_records.h"
#include "ui/missions/dynamic_missions.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// The reload hooks are plain functions that cannot capture the fixture, so they reach its list
// through this pointer. It is valid from SetUp to TearDown and null outside them.
std::vector<std::string>* calls = nullptr;

// The new terrain has scenes of camps 0 and 3 only.
bool ScenesOfCampsZeroAndThree(int camp) {
    return camp == 0 || camp == 3;
}
void RecordMapReset(int recentre) {
    calls->push_back("reset maps " + std::to_string(recentre));
}

class TerrainChange : public ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE {
protected:
    void SetUp() override {
        ARENA_SETUP_FIXTURE::SetUp();
        calls = &calls_;
        worlds.unloadWorld = [this] { calls_.push_back("unload"); };
        // The terrain of the definition is read at the moment of loading, so "load 3 terrain 3"
        // proves that it was set before the load began.
        worlds.loadWorld = [this](int terrain) {
            calls_.push_back("load " + std::to_string(terrain) + " terrain " +
                             std::to_string(CurrentGameDef()->terrain));
        };
        mission.destroyMission = [this] { calls_.push_back("destroy mission"); };
        pilots.currentPilot = [this] { return &pilot; };
        const UI::WORLD_RELOAD_HOOKS hooks{&ScenesOfCampsZeroAndThree, &RecordMapReset};
        UI::SetWorldReloadHooks(&hooks);
        // The list is global and may exist from earlier work; the test of its creation needs it
        // absent.
        UI::DestroyDynamicMissions();
    }
    void TearDown() override {
        UI::SetWorldReloadHooks(nullptr);
        UI::DestroyDynamicMissions();
        UI::MissionExtraParams().Reset();
        calls = nullptr;
        ARENA_SETUP_FIXTURE::TearDown();
    }

    std::vector<std::string> calls_;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    // The scopes are declared after the fakes, so they are destroyed first and no interface is
    // left pointing at a dead fake.
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> worldsScope{worlds};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionScope{mission};
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotsScope{pilots};
};

TEST_F(TerrainChange, EndsTheMissionOrUnloadsThenSetsTheTerrainBeforeLoading) {
    struct CASE {
        bool missionRuns;
        std::vector<std::string> calls;
    };
    // A running mission is destroyed in place of the plain unload; the two steps do not occur
    // together.
    const CASE cases[] = {
        {false, {"unload", "load 3 terrain 3"}},
        {true, {"destroy mission", "load 3 terrain 3"}},
    };
    for (const CASE& c : cases) {
        calls_.clear();
        // Starting from another terrain makes the 3 in the log come from this call and not from
        // the previous case.
        CurrentGameDef()->terrain = 1;
        mission.missionExists = [&c] { return c.missionRuns; };
        UI::ChangeTerrain(3);
        EXPECT_EQ(calls_, c.calls) << c.missionRuns;
    }
}

TEST_F(TerrainChange, MakesTheDynamicMissionsListOnlyWhenAbsent) {
    UI::ChangeTerrain(3);
    ASSERT_NE(UI::DynamicMissions(), nullptr);
    EXPECT_TRUE(UI::DynamicMissions()->entries.empty());
    // The added entry is a marker: a list made anew by the second change would lose it.
    UI::DynamicMissions()->entries.emplace_back();
    UI::DYNAMIC_MISSIONS* kept = UI::DynamicMissions();
    UI::ChangeTerrain(7);
    EXPECT_EQ(UI::DynamicMissions(), kept);
    EXPECT_EQ(UI::DynamicMissions()->entries.size(), 1u);
}

TEST_F(TerrainChange, MovesThePilotToTheFirstCampWithAScene) {
    // Camp 2 has no scene and moves to 0, the first camp with one. Camps 3 and 0 have scenes and
    // stay, and -1 is left as it is.
    const int camps[][2] = {{2, 0}, {3, 3}, {0, 0}, {-1, -1}};
    for (const auto& c : camps) {
        pilot.side = c[0];
        UI::ChangeTerrain(3);
        EXPECT_EQ(pilot.side, c[1]) << c[0];
    }
    // When no camp has a scene the given camp comes back unchanged.
    EXPECT_EQ(UI::CampWithScene(2, [](int) { return false; }), 2);
    pilots.currentPilot = nullptr;
    UI::ChangeTerrain(3);  // no pilot: nothing to move
}

TEST_F(TerrainChange, ReadingExtraParametersReloadsOnlyForACamp) {
    struct CASE {
        std::vector<std::string> lines;
        const char* camp;
        std::vector<std::string> calls;
    };
    // Of the list GE,SU the first camp is kept and the world is reloaded, ending with a map reset.
    // Without a Camp key nothing is reloaded, even though the definition names a terrain.
    const CASE cases[] = {
        {{"Terrain = 2", "[ExtraParams]", "Camp = GE,SU"},
         "GE",
         {"unload", "load 2 terrain 2", "reset maps 1"}},
        {{"Terrain = 2", "[ExtraParams]", "Difficulty = Easy"}, "", {}},
    };
    for (const CASE& c : cases) {
        calls_.clear();
        UseDefinition(c.lines);
        UI::ReadMissionExtraParams();
        EXPECT_STREQ(UI::MissionExtraParams().Camp.c_str(), c.camp);
        EXPECT_EQ(calls_, c.calls) << c.lines[2];
    }
    calls_.clear();
    // With false the world is still replaced, but the map reset is left out. Terrain 2 comes from
    // the last definition read above.
    UI::ReloadWorld(false);
    EXPECT_EQ(calls_, (std::vector<std::string>{"unload", "load 2 terrain 2"}));
}

// The popup shows its message, replaces the world one frame later and
// closes on the third frame by itself.
TEST_F(TerrainChange, PopupReplacesTheWorldOnItsSecondFrameAndClosesOnTheThird) {
    CurrentGameDef()->terrain = 1;
    // The popup is made with new and not deleted here; the test does not touch it after the OnIdle
    // call that returns 0.
    auto* popup = new UI::OPT_MN_NEW_TERRAIN(3, 201, 272);
    EXPECT_EQ(popup->left, 201);
    EXPECT_EQ(popup->top, 272);
    // The right and bottom edges belong to the rectangle, hence the + 1.
    EXPECT_EQ(popup->GetRect().right - popup->GetRect().left + 1, UI::OPT_MN_NEW_TERRAIN::kWidth);
    EXPECT_EQ(popup->GetRect().bottom - popup->GetRect().top + 1, UI::OPT_MN_NEW_TERRAIN::kHeight);
    EXPECT_EQ(popup->colour, 0xFF420EDFu);
    EXPECT_STREQ(popup->Prompt.text.c_str(), GAME::GameText(1832));
    // OnIdle returns 1 while the popup stays open. The first call must leave the world alone, so
    // that the message can be seen before the load.
    EXPECT_EQ(popup->OnIdle(0, 0), 1);
    EXPECT_EQ(popup->state, 1);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(popup->OnIdle(0, 0), 1);
    EXPECT_EQ(popup->state, 2);
    EXPECT_EQ(calls_, (std::vector<std::string>{"unload", "load 3 terrain 3"}));
    EXPECT_EQ(popup->OnIdle(0, 0), 0);
    // Still two calls: the closing frame must not replace the world again.
    EXPECT_EQ(calls_.size(), 2u);
}

}  // namespace
