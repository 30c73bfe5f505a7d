// The scripts' scene and carrier hosts over the program's world: the
// loaded scenes as units by handle, counted by side and kind, the nearest
// hostile one, and the player's plane on its side's carrier axis.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ai/framework/unit.h"
#include "ai/framework/unit_tree.h"
#include "ai/ground/scene_unit.h"
#include "base/testing/scoped_interface.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "planes/core/player_plane.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/tests/player_plane_fixture.h"
#include "script/script_service.h"
#include "script/testing/memory_sources.h"
#include "sortie/tests/script_game_swap.h"
#include "sortie/world/program_script_game.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

// Stands in for the unit that asks for the nearest hostile scene. The side can be written after
// construction, so one unit at one place can ask again under another allegiance.
struct PLACED_UNIT : AI::UNITI {
    PLACED_UNIT(VECTOR3 place, int unitSide) : at(place), side(unitSide) {}
    const char* GetName() const override { return "Placed"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override { return at; }
    VECTOR3 at;
    int side;
};

// Three scenes of the loaded world: "Town" (camp 0, kind 0) at the west,
// "Port" (camp 1, kind 2) at the east and "Field" (camp 2, kind 2) far north.
class ProgramScriptScenes : public ::testing::Test {
protected:
    void SetUp() override {
        Type(types_[0], "Town", 0);
        Type(types_[1], "Port", 2);
        Type(types_[2], "Field", 2);
        Add(0, 0, {-1000, 0, 0});
        Add(1, 1, {1000, 0, 0});
        Add(2, 2, {0, 9000, 0});
    }
    // The scene table is global, so scenes left in it would reach the next test. Clearing it here
    // also deletes them while the registry, types and records they were built from still exist,
    // because the fixture's members go only after TearDown.
    void TearDown() override { TERRAIN_WORLD::WorldTables().scenes.clear(); }

    static void Type(TERRAIN_WORLD::SCENE_TYPE& type, const char* name, int kind) {
        // The name has to be shorter than the array: strncpy then fills the rest with zeros, but
        // writes no terminator once the name takes up the whole size.
        std::strncpy(type.name, name, sizeof(type.name));
        type.kind = kind;
    }
    // The index picks the type and the record, while the scene lands at the end of the table.
    // Calls must therefore run 0, 1, 2 on an empty table for Handle(index) to find the matching
    // scene.
    void Add(int index, int camp, VECTOR3 centre) {
        records_[index].centre = centre;
        auto scene = std::make_unique<TERRAIN_WORLD::TRN_SCENE>(index, records_[index], &types_[index]);
        scene->camp = camp;
        TERRAIN_WORLD::WorldTables().scenes.push_back(std::move(scene));
    }
    // Reads the live table without a range check, so a handle needed after the scenes are cleared
    // has to be taken beforehand.
    std::uint32_t Handle(int index) const { return TERRAIN_WORLD::WorldTables().scenes[index]->unitHandle; }

    // Declared first and installed as a member, so the registry is in place before SetUp creates
    // the scenes.
    AI::SCENE_UNIT_REGISTRY registry_;
    GAME_TESTING::SCOPED_INTERFACE<SCENE_UNITS> registryInstalled_{registry_};
    GAME_TESTING::FAKE_PLANE_WORLD planeWorld_;  // sides differing are hostile
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> planeWorldInstalled_{planeWorld_};
    TERRAIN_WORLD::SCENE_TYPE types_[3];
    TERRAIN_WORLD::SCENE_INSTANCE records_[3];
};

TEST_F(ProgramScriptScenes, ScenesAreUnitsByIndexCountedBySideAndKind) {
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    EXPECT_EQ(game.SceneCount(), 3);
    const struct {
        int index;
        std::uint32_t handle;
    } byIndex[] = {{0, Handle(0)}, {2, Handle(2)}, {-1, 0}, {3, 0}};
    for (const auto& row : byIndex) EXPECT_EQ(game.SceneByIndex(row.index), row.handle) << row.index;
    EXPECT_EQ(game.UnitName(Handle(1)), "Port");
    EXPECT_EQ(game.UnitClassName(Handle(1)), "SCENE");
    EXPECT_EQ(game.UnitSide(Handle(2)), 2);
    EXPECT_EQ(game.SceneKind(Handle(1)), 2);

    // Both masks hold one bit per number: bit n of sides is camp n, bit n of kinds is kind n.
    // Sides 0x7 with kinds 0x4 takes camps 0 to 2 of kind 2, which is Port and Field, so 2; sides
    // 0x3 drops Field and leaves 1. An empty side mask matches nothing, whatever the kinds.
    const struct {
        std::uint32_t sides, kinds;
        int count;
    } counted[] = {{0x7, 0x4, 2}, {0x3, 0x4, 1}, {0x1, 0x1, 1}, {0x7, 0x2, 0}, {0, 0xFF, 0}};
    for (const auto& row : counted)
        EXPECT_EQ(game.CountScenes(row.sides, row.kinds), row.count) << row.sides << " " << row.kinds;

    // At x -900 the unit is 100 from Town, 1900 from Port and about 9045 from Field, so each
    // change of side below moves the answer on to the next nearest scene.
    PLACED_UNIT unit({-900, 0, 0}, 1);
    EXPECT_EQ(game.SceneKind(unit.Handle()), -1) << "no scene";
    EXPECT_EQ(game.NearestHostileScene(unit.Handle()), Handle(0)) << "its own side's port is no target";
    unit.side = 0;
    EXPECT_EQ(game.NearestHostileScene(unit.Handle()), Handle(1));
    unit.side = 7;
    TERRAIN_WORLD::WorldTables().scenes[0]->camp = 7;
    TERRAIN_WORLD::WorldTables().scenes[1]->camp = 7;
    EXPECT_EQ(game.NearestHostileScene(unit.Handle()), Handle(2)) << "the far one is the only hostile one";
    // Handle 0 names no unit, and the answer is again 0.
    EXPECT_EQ(game.NearestHostileScene(0), 0u);
}

// A scene deleted with its world leaves a stale handle that finds nothing.
TEST_F(ProgramScriptScenes, AScenesHandleIsStaleOnceTheWorldGoes) {
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    const std::uint32_t port = Handle(1);
    TERRAIN_WORLD::WorldTables().scenes.clear();
    EXPECT_FALSE(game.UnitExists(port));
    EXPECT_EQ(game.SceneKind(port), -1);
    EXPECT_EQ(game.UnitName(port), "");
    EXPECT_EQ(game.SceneCount(), 0);
    // Deleting the scenes also took them out of the registry, which is why the old handle resolves
    // to nothing.
    EXPECT_EQ(registry_.Count(), 0);
}

// A mission script reaches the scenes through its hosts.
TEST_F(ProgramScriptScenes, AMissionScriptCountsTheScenes) {
    SORTIE_TESTING::SCRIPT_GAME_SWAP swap;
    // The message colour is global and serves as the script's output, so it is reset before the
    // run and again after the check.
    HUD::ResetMissionScreenMessages();
    SCRIPT_TEST::MEMORY_SOURCES sources;
    sources.File("SCRIPTS\\scenes.scr") =
        "import int SceneByIndex(int): 27;\n"
        "import int SceneCount(): 28;\n"
        "import int CountScenes(int, int): 68;\n"
        "import int UnitSceneKind(int): 69;\n"
        "import void SetMessageColour(int): 55;\n"
        "int main(int x) { lock { SetMessageColour(SceneCount() * 100 + UnitSceneKind(SceneByIndex(1)) * 10\n"
        "  + CountScenes(7, 4)); } return 0; }";
    SCRIPT::MSN_SCRIPT service;
    service.OnMissionConstructed();
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\scenes.scr"));
    for (int frame = 0; frame < 10; ++frame) service.RunScripts();
    service.OnMissionDestroyed(true);
    // Three host answers packed into one number: 3 scenes * 100, plus Port's kind 2 * 10, plus 2
    // scenes of kind 2 on sides 0 to 2.
    EXPECT_EQ(HUD::MissionScreenMessages().defaultColour, 322);
    HUD::ResetMissionScreenMessages();
}

// The player's fighter of side 1 beside its side's deck.
class ProgramCarrierAxis : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    // Puts the plane 50 along the deck's axis from its origin, at height 20 and facing along the
    // axis, so that only the sideways offset varies between calls. It leaves the world first
    // because the same plane is placed repeatedly.
    void PlaceAt(const TERRAIN_WORLD::AIRFIELD& deck, float across) {
        plane_->LeaveWorld();
        const VECTOR3 at{deck.origin.x + deck.lateral.x * across + deck.axis.x * 50,
                         deck.origin.y + deck.lateral.y * across + deck.axis.y * 50, 20};
        const VECTOR3 facing = deck.axis;
        plane_->PlaceForStart(false, &at, &facing);
    }
};

TEST_F(ProgramCarrierAxis, ThePlayerIsOnTheAxisOfItsSidesNearestUsableDeck) {
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    EXPECT_FALSE(game.OnCarrierAxis()) << "no player's plane";
    TERRAIN_WORLD::FLOAT_AF* own = Deck(1, 5000, 5000);
    ASSERT_NE(own, nullptr);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    // The offsets are signed, so both sides of the axis are tried: 9.5 still counts on either
    // side, 10.5 no longer does.
    const struct {
        float across;
        bool on;
    } cases[] = {{0, true}, {9.5f, true}, {-9.5f, true}, {10.5f, false}, {-40, false}};
    for (const auto& row : cases) {
        PlaceAt(*own, row.across);
        ASSERT_TRUE(plane_->InWorld());
        EXPECT_EQ(game.OnCarrierAxis(), row.on) << row.across;
    }
    // Back on the axis, so the deck's state alone can decide the next answer.
    PlaceAt(*own, 0);
    own->SetState(0);
    EXPECT_FALSE(game.OnCarrierAxis()) << "an unusable deck";
    own->SetState(1);
    // A hostile deck nearer than the own one does not count; a nearer own
    // one off whose axis the plane is does.
    TERRAIN_WORLD::FLOAT_AF* hostile = Deck(2, 5000, 5000);
    ASSERT_NE(hostile, nullptr);
    EXPECT_TRUE(game.OnCarrierAxis());
    // The plane is 50 along the axis from its first deck's origin but only 30 sideways from this
    // one's, so this deck is the nearer. Those 30 lie beyond the 10.5 already refused above, hence
    // the false answer although the plane is still on the first deck's axis.
    TERRAIN_WORLD::FLOAT_AF* nearer =
        Deck(1, plane_->GetPosition().x + own->lateral.x * 30, plane_->GetPosition().y + own->lateral.y * 30);
    ASSERT_NE(nearer, nullptr);
    EXPECT_FALSE(game.OnCarrierAxis());
}

}  // namespace
