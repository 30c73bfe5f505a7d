// The arena's offline missions screen over the mission extra parameters:
// what each key shows, what closing stores, the locked view while a mission
// object exists, and the camp translation's reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/options/terrain_change.h"
#include "base/testing/scoped_interface.h"
#include "defs/mission_extra_params.h"
#include "hq/pages/mn_miss_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "mission/testing/fake_mission_runtime.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// Runs the missions screen against a game definition built line by line in each test. Open fills
// the shared extra-parameter record from that definition and then builds the screen, which shows
// the record and, on closing, writes its choices back. Terrain and mission calls go to fakes; the
// terrain fake logs its calls as strings, so a test can check both their order and the terrain
// number. The record is global, so it is reset on both sides of each test.
class MissionsScreen : public HQ_TESTING::HQ_FIXTURE {
protected:
    void SetUp() override {
        HQ_FIXTURE::SetUp();
        UI::MissionExtraParams().Reset();
        worlds.unloadWorld = [this] { calls.push_back("unload"); };
        worlds.loadWorld = [this](int terrain) { calls.push_back("load " + std::to_string(terrain)); };
    }
    void TearDown() override {
        HQ_FIXTURE::TearDown();
        // Reset after the base teardown, so that whatever that step still writes to the record is
        // cleared as well.
        UI::MissionExtraParams().Reset();
    }
    // The screen over a definition of these extra parameters, the record
    // filled as the strategic map's entry fills it (no reload asked here).
    UI::MN_MISS_DIALOG& Open(const std::vector<std::string>& extra) {
        // The section header has to come first, so that the keys a test passes are read as part of
        // this section.
        std::vector<std::string> lines = {"[ExtraParams]"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        Define(lines, {"Terrain = 2"});
        // The record must be full before the screen is built, because the screen shows the record.
        UI::MissionExtraParams().Fill(CurrentGameDef());
        // Forget what the setup logged; from here on the log holds only what the screen causes.
        calls.clear();
        // The test never deletes the screen: UI::CloseAllDialogs ends it, and the reference is not
        // used after that.
        return *new UI::MN_MISS_DIALOG();
    }
    static std::string Text(const UI::COMBO_BOX& box) { return box.GetText().c_str(); }

    std::vector<std::string> calls;
    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    // The scopes are declared after the fakes they refer to. Members are destroyed in reverse
    // order, so each scope ends while its fake still exists.
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> worldsScope{worlds};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionScope{mission};
};

// An object type is written as name and value, so "Tanks:T" is shown as Tanks and also stores T. A
// count is a range or a single number.
const std::vector<std::string> kFullExtra = {"Camp = GE,SU",
                                             "ObjectType1 = Tanks:T,Ships:S",
                                             "Objects1 = 2-5",
                                             "ObjectType1Default = Ships",
                                             "ObjectType1Name = Convoy",
                                             "ObjectType2 = Jeep",
                                             "Objects2 = 1",
                                             "Difficulty = Easy,Hard",
                                             "Loadout = bombs",
                                             "RestartOnPlayerDead = 1"};

TEST_F(MissionsScreen, AMissingKeyHidesItsControlAndLabelAndAGroupNeedsBothKeys) {
    struct CASE {
        std::vector<std::string> extra;
        int camp, group1, group2, difficulty;
    };
    // The second row gives group 1 types without counts and group 2 counts without types, so both
    // groups stay hidden. The third has all its keys, but a count of -2 and a difficulty of a lone
    // comma offer no choice and are treated like missing keys.
    const CASE cases[] = {
        {kFullExtra, 1, 1, 1, 1},
        {{"Camp = GE,SU", "ObjectType1 = Tanks", "Objects2 = 3"}, 1, 0, 0, 0},
        {{"ObjectType2 = Jeep", "Objects2 = -2", "Difficulty = ,"}, 0, 0, 0, 0},
        {{"Objects1 = 1"}, 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        UI::MN_MISS_DIALOG& screen = Open(c.extra);
        EXPECT_EQ(screen.campPresent, c.camp);
        EXPECT_EQ(screen.camps.visible, c.camp);
        EXPECT_EQ(screen.camps.enabled, c.camp);
        EXPECT_EQ(screen.campLabel.visible, c.camp);
        EXPECT_EQ(screen.group1Present, c.group1);
        EXPECT_EQ(screen.types1.visible, c.group1);
        EXPECT_EQ(screen.counts1.enabled, c.group1);
        EXPECT_EQ(screen.count1Label.visible, c.group1);
        EXPECT_EQ(screen.group2Present, c.group2);
        EXPECT_EQ(screen.types2.enabled, c.group2);
        EXPECT_EQ(screen.count2Label.visible, c.group2);
        EXPECT_EQ(screen.difficultyPresent, c.difficulty);
        EXPECT_EQ(screen.difficulty.visible, c.difficulty);
        EXPECT_EQ(screen.difficultyLabel.visible, c.difficulty);
        EXPECT_EQ(screen.missionsButton.pressed, 1);
        EXPECT_EQ(screen.missionsButton.enabled, 0);
        UI::CloseAllDialogs();
    }
}

TEST_F(MissionsScreen, ShowsTheRecordAndStoresWhatItShowsOnClose) {
    UI::MN_MISS_DIALOG& screen = Open(kFullExtra);
    EXPECT_EQ(Text(screen.camps), "GE");
    // ObjectType1Default picks the second entry here; without a default taken from the record the
    // test could not tell it from the first.
    EXPECT_EQ(std::string(screen.types1.GetSelectedText().c_str()), "Ships");
    EXPECT_EQ(Text(screen.counts1), "2");
    ASSERT_NE(screen.counts1.list, nullptr);
    // Both ends of "2-5" belong to the range: 2, 3, 4 and 5.
    EXPECT_EQ(screen.counts1.list->Count(), 4);
    EXPECT_EQ(std::string(screen.group1.caption.GetText().c_str()), "Convoy");
    EXPECT_EQ(Text(screen.difficulty), "Easy");
    screen.camps.Select(1, 1);
    screen.types1.Select(0, 0);
    screen.counts1.Select(3, 0);
    screen.difficulty.Select(1, 0);
    EXPECT_TRUE(calls.empty()) << "no translation asked: no reload";
    UI::CloseAllDialogs();
    const UI::MISSION_EXTRA_PARAMS& params = UI::MissionExtraParams();
    EXPECT_STREQ(params.Camp.c_str(), "SU");
    EXPECT_STREQ(params.ObjectName1.c_str(), "Tanks");
    EXPECT_STREQ(params.ObjectValue1.c_str(), "T");
    // The number shown is stored, not its index: entry 3 of a range that starts at 2 is 5.
    EXPECT_EQ(params.ObjectCount1, 5);
    // Group 2 was never touched, so its only choice is stored just as it was shown.
    EXPECT_STREQ(params.ObjectName2.c_str(), "Jeep");
    EXPECT_EQ(params.ObjectCount2, 1);
    // Unlike the count, the difficulty is stored as an index: Easy is 0 and Hard is 1.
    EXPECT_EQ(params.Difficulty, 1);
    // Not on the screen, so kept for the arming screen and the mission.
    EXPECT_STREQ(params.Loadout.c_str(), "bombs");
    EXPECT_EQ(params.RestartOnPlayerDead, 1);
}

TEST_F(MissionsScreen, WithAMissionObjectEverythingIsLockedAndNothingStored) {
    // Set before the screen is opened, so that a mission already exists while the screen is being
    // built.
    mission.missionExists = [] { return true; };
    UI::MN_MISS_DIALOG& screen = Open(kFullExtra);
    EXPECT_EQ(screen.camps.enabled, 0);
    EXPECT_EQ(screen.counts1.enabled, 0);
    EXPECT_EQ(screen.counts2.enabled, 0);
    EXPECT_EQ(screen.difficulty.enabled, 0);
    EXPECT_TRUE(screen.types1.locked);
    for (const UI::LIST_BOX_ELEM& element : screen.types1.elements) {
        EXPECT_EQ(element.textColour, 16);
        EXPECT_EQ(element.selectedTextColour, 16);
    }
    EXPECT_EQ(screen.campLabel.textColour, 16);
    EXPECT_EQ(screen.difficultyLabel.textColour, 16);
    const int before = screen.types1.selected;
    screen.types1.OnKeyDown(0xD0, 1);  // down arrow
    EXPECT_EQ(screen.types1.selected, before);
    // Written behind the open screen's back. If closing stored anything, the camp shown would
    // replace this word.
    UI::MissionExtraParams().Camp = "kept";
    UI::CloseAllDialogs();
    EXPECT_STREQ(UI::MissionExtraParams().Camp.c_str(), "kept");
}

TEST_F(MissionsScreen, CampTranslationTakesAPickedCampAtOnceWithoutResettingMaps) {
    bool mapsReset = false;
    static bool* reset = nullptr;
    // The hook lambdas capture nothing, so they reach the local flag through a static pointer,
    // which is set anew on each run.
    reset = &mapsReset;
    const UI::WORLD_RELOAD_HOOKS hooks{[](int) { return true; }, [](int) { *reset = true; }};
    UI::SetWorldReloadHooks(&hooks);
    UI::MN_MISS_DIALOG& screen = Open({"Camp = GE,SU", "PerformCampTranslation = GE"});
    screen.camps.Select(1, 1);
    // Checked while the screen is still open: with a camp translation the pick does not wait for
    // the close.
    EXPECT_STREQ(UI::MissionExtraParams().Camp.c_str(), "SU");
    // The old world has to go before the new one is loaded, and the 2 is the terrain number from
    // the definition in Open.
    EXPECT_EQ(calls, (std::vector<std::string>{"unload", "load 2"}));
    EXPECT_FALSE(mapsReset);
    // The hooks are a local object passed by address, so they are taken out before it goes out of
    // scope.
    UI::SetWorldReloadHooks(nullptr);
}

}  // namespace
