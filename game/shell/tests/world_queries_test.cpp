/*
 * Tests that put fakes into shared function cells, call the real world query, log, scene object
 * and camera functions, and compare the heights, text or call order with values worked out by
 * hand. Many fakes capture a case's locals by reference, so changing a local midway changes what
 * the next query sees. The cells, the queries' own state and the game time outlive a case, so the
 * fixture resets them before the next one starts.
 */
#include "world/world_queries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "shell/tests/app_test_support.h"
#include "world/objects/camera_controllers.h"

namespace {

class WorldQueriesTest : public ::testing::Test {
protected:
    // The fakes' cells go too: they hold the cases' locals.
    void TearDown() override {
        // Runs after a failed ASSERT as well, so a case that stops early leaves no fake pointing
        // at its dead locals.
        APP_TEST::ClearFakes();
        ResetWorldQueries();
        GAME::GAME_TIME::Reset();
    }
};

TEST_F(WorldQueriesTest, GroundHeightsAreNeverBelowZero) {
    const VECTOR3 point{100.0f, 200.0f, 5000.0f};
    // The nines are no possible unit normal, so a z of 1 afterwards shows that the query wrote the
    // upright default even without a world.
    VECTOR3 normal{9, 9, 9};
    EXPECT_EQ(GetGroundHeightAndNormal(point, normal), 0.0f) << "no world";
    EXPECT_EQ(normal.z, 1.0f);
    float terrain = -35.0f;  // the sea bed
    APP_TEST::WorldQueries().worldLoaded = [] { return true; };
    APP_TEST::WorldQueries().terrainIntersect = [&](const VECTOR3&, VECTOR3& n) {
        n = {0.6f, 0.0f, 0.8f};
        return terrain;
    };
    APP_TEST::WorldQueries().terrainHeight = [&](const VECTOR3&, float) { return terrain; };
    APP_TEST::WorldQueries().surfaceHeight = [&](const VECTOR3&, float, VECTOR3&) { return terrain; };
    EXPECT_EQ(GetGroundHeight(point), 0.0f);
    EXPECT_EQ(GetGroundHeightAboveZero(point, 1.0f), 0.0f);
    EXPECT_EQ(GetSurfaceHeightAndNormal(point, 1.0f, normal), 0.0f);
    // The three fakes read this variable by reference, so one assignment moves terrain and surface
    // from below zero, where 0 is expected, to a height that must come back unchanged.
    terrain = 412.5f;
    EXPECT_EQ(GetGroundHeightAndNormal(point, normal), 412.5f);
    EXPECT_EQ(normal.x, 0.6f);
    EXPECT_EQ(GetGroundHeightAboveZero(point, 1.0f), 412.5f);
}

TEST_F(WorldQueriesTest, CollisionDefinitionNames) {
    const struct {
        const char* model;
        const char* name;
    } cases[] = {
        {"x.o6", "x.fab"},
        {"HANGAR.O6", "HANGAR.fab"},
        {"obj.v2.o6", "obj.v2.fab"},
        {"bridge", "bridge.fab"},
    };
    // Only the final extension is replaced, in either letter case: obj.v2.o6 keeps its inner dot,
    // and a name without an extension just gains .fab.
    for (const auto& c : cases) EXPECT_EQ(CollisionDefinitionName(c.model), c.name);
    // Each answer is its own string.
    const std::string first = CollisionDefinitionName("a.o6");
    const std::string second = CollisionDefinitionName("b.o6");
    EXPECT_EQ(first, "a.fab");
    EXPECT_EQ(second, "b.fab");
}

TEST_F(WorldQueriesTest, TheSamePlaneNameTwiceGivesTwoLinesAndOneTrace) {
    std::string text;
    APP_TEST::WorldQueries().objectTypeName = [](int index) {
        return index == 1 ? std::string("Fighter") : std::string();
    };
    SERVER_FILE_WRITER writer(&text, 8);
    writer.WritePlaneCost(3, 1, "Bf 109", true);
    writer.WritePlaneCost(4, 1, "Bf 109", false);
    // The blank in the name becomes an underscore in the line and in the trace. The repeated name
    // is still written; the trace names the later plane, 4.
    EXPECT_EQ(text, "  3  Fighter  Bf_109   1\n  4  Fighter  Bf_109   0\n");
    EXPECT_EQ(ServerWriterTrace(), std::vector<std::string>{"Duplicate name (Bf_109) of plane 4"});
}

TEST_F(WorldQueriesTest, WrittenObjectsKeepStatisticsAndEnterTheTypeTable) {
    std::string text;
    SERVER_FILE_WRITER writer(&text, 8);
    // The third argument picks the statistics group: here 0 and 1 fall into group 0, 7 into group
    // 2, and 3 further down into group 1. Kind 4 belongs to none, yet its object is still written
    // and entered in the type table.
    writer.WriteObject(12, 100, 0, "Tank", 2);
    writer.WriteObject(13, 51, 1, "Truck", 2);
    writer.WriteObject(14, 70, 7, "Ship", 2);
    writer.WriteObject(15, 999, 4, "Flak", 2);  // no group
    EXPECT_EQ(text, " 12:Tank\n 13:Truck\n 14:Ship\n 15:Flak\n");
    const SERVER_FILE_WRITER::GROUP& g = writer.Stats(2).groups[0];
    EXPECT_EQ(g.sum, 151);
    EXPECT_EQ(g.count, 2);
    // Integer division: 100 + 51 = 151 over 2 objects gives 75, not 75.5.
    EXPECT_EQ(g.average, 75);
    EXPECT_EQ(writer.Stats(2).groups[2].average, 70);
    EXPECT_EQ(writer.Stats(2).groups[1].count, 0);
    ASSERT_NE(FindObjectType(15), nullptr);
    EXPECT_EQ(FindObjectType(15)->name, "Flak");
    EXPECT_EQ(FindObjectType(15)->kind, 4);
    // Without a file only the statistics and the table.
    SERVER_FILE_WRITER quiet(nullptr, 8);
    quiet.WriteObject(16, 10, 3, "Barge", 1);
    quiet.WriteWeaponRow(1, 2, 3, "MG", 0);
    EXPECT_EQ(quiet.Stats(1).groups[1].sum, 10);
    EXPECT_NE(FindObjectType(16), nullptr);
}

TEST_F(WorldQueriesTest, TheArenaLogWritesEnteringAndLeavingLines) {
    APP_TEST::GAME_FOLDER game;
    std::string name = "Battle of Britain";
    bool definition = true;
    APP_TEST::Definitions().gameName = [&](std::string& out) {
        out = name;
        return definition;
    };
    LogArenaEnter(1);
    EXPECT_FALSE(ArenaLogOpen()) << "the preference is off";
    WriteArenaLog("dropped while closed\n");
    // From here the log may open; before this even the forced call with 1 left it closed, and the
    // line written meanwhile must not turn up in the file.
    GameConfig().writeLogs = 1;
    LogArenaEnter(0);
    LogArenaEnter(0);  // open already, not forced: nothing
    WriteArenaLog("EVENT a line\n");
    LogArenaLeave();
    definition = false;
    LogArenaLeave();
    // A name kept before the definition went names one leave line only.
    definition = true;
    // Stores the name while the definition can still give it. The first leave line below uses it
    // up, so the second falls back to the plain wording.
    KeepArenaNameForLeave();
    definition = false;
    LogArenaLeave();
    LogArenaLeave();
    // Closed before reading, so that no line is still waiting in a buffer when the file is
    // compared.
    CloseArenaLog();
    std::ifstream in("GameLog.txt");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string clock = FormatClock(LocalTimeMinutes()).c_str();
    EXPECT_EQ(text, "      " + clock + " Entering \"Battle of Britain\"\nEVENT a line\n      " + clock +
                        " Leaving \"Battle of Britain\"\n      " + clock + " Leaving Arena\n      " + clock +
                        " Leaving \"Battle of Britain\"\n      " + clock + " Leaving Arena\n");
}

TEST_F(WorldQueriesTest, TimedSceneObjectsGoWhenTheirTimeIsPast) {
    std::vector<OBJECT*> released;
    APP_TEST::WorldQueries().releaseSceneObject = [&](OBJECT* object) { released.push_back(object); };
    // Made-up addresses serve as identities only; the fake release records them and never follows
    // them.
    OBJECT* const a = reinterpret_cast<OBJECT*>(0x10);
    OBJECT* const b = reinterpret_cast<OBJECT*>(0x20);
    OBJECT* const c = reinterpret_cast<OBJECT*>(0x30);
    // Sixteen ticks before the 32-bit counter wraps. Against it a is 16 ticks past, b is due
    // exactly now and c is 32 ticks ahead, although 0x10 is the smaller number.
    GAME::GAME_TIME::State().frameTime = 0xFFFFFFF0u;
    AddTimedSceneObject(a, 0xFFFFFFE0u);
    AddTimedSceneObject(b, 0xFFFFFFF0u);
    AddTimedSceneObject(c, 0x10u);  // after the wrap
    PurgeTimedSceneObjects();
    // Only a goes: a time equal to the frame time is not yet past, and a plain unsigned comparison
    // would have wrongly released c.
    EXPECT_EQ(released, std::vector<OBJECT*>{a});
    EXPECT_EQ(TimedSceneObjectCount(), 2u);
    FreeTimedSceneObjects();
    // Freeing releases the rest whatever their times, in the order they were added, and does not
    // release a again.
    EXPECT_EQ(released, (std::vector<OBJECT*>{a, b, c}));
    EXPECT_EQ(TimedSceneObjectCount(), 0u);
    EXPECT_EQ(ViewSlotCount(VIEW_SLOTS{{1, 2, 3}}), 7);
}

TEST_F(WorldQueriesTest, CameraControllersRunTheirUpdatesAndCloneTheirWords) {
    std::unique_ptr<OBJECT> owner(new OBJECT);
    std::vector<std::string> updates;
    APP_TEST::Views().updateCamera = [&](VIEW_CAMERA camera, OBJECT& moved) {
        EXPECT_EQ(&moved, owner.get());
        if (camera == VIEW_CAMERA::kView)
            updates.push_back("view");
        else if (camera == VIEW_CAMERA::kBombSight)
            updates.push_back("bomb");
        else if (camera == VIEW_CAMERA::kMap)
            updates.push_back("map");
    };
    VIEW_CAMERA_CONTROLLER view;
    MAP_CAMERA_CONTROLLER map;
    BOMBARDIR_CAMERA_CONTROLLER bomb;
    EXPECT_EQ(view.Process(*owner), 1);
    EXPECT_EQ(map.Process(*owner), 1);
    EXPECT_EQ(bomb.Process(*owner), 1);
    // A camera value the fake does not know adds nothing, so a wrong one shows up here as a
    // missing entry.
    EXPECT_EQ(updates, (std::vector<std::string>{"view", "map", "bomb"}));
    EXPECT_STREQ(view.GetTypeName().c_str(), "VIEW_CAMERA");
    EXPECT_STREQ(map.GetTypeName().c_str(), "MAP_CAMERA");
    EXPECT_STREQ(bomb.GetTypeName().c_str(), "BOMBARDIR_CAMERA");
    EXPECT_EQ(bomb.GetTypeId(), -1);
    view.words[0] = 5;
    view.words[1] = 6;
    // Set by hand to show that a clone takes the words but starts unattached, whatever its source
    // says.
    view.attached = 1;
    std::unique_ptr<OBJECT_CONTROLLER> copy(view.Clone());
    // The cast checks that cloning through the base pointer keeps the derived type.
    auto* clone = dynamic_cast<VIEW_CAMERA_CONTROLLER*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->words[1], 6);
    EXPECT_EQ(clone->attached, 0);
    map.Attach(*owner);
    // The list is shared by the controllers, so the count of 1 also shows that the clone did not
    // enter it.
    EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 1);
    map.OnDetach(*owner);
    EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 0);
}

}  // namespace
