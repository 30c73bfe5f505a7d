// The ordnance release of the game data's fighter: rockets fired wing by
// wing, bomb salvoes (a whole one with unlimited bombs), and each released
// body handed to the store maker with its class found from its mass.

#include <gtest/gtest.h>

#include <memory>

#include "base/testing/scoped_interface.h"
#include "files/read_file_system.h"
#include "flight/bay_or_rack.h"
#include "flight/gun_table.h"
#include "flight/realism_option_sets.h"
#include "flight/store_tables.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/plane.h"
#include "planes/plane_type_list.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_plane_stores.h"
#include "scene/objects/scene_object.h"
#include "world/defs/game_def.h"
#include "world/object_models.h"

namespace {

using GAME_TESTING::RECORDING_PLANE_STORES;
using PLANES::PLANE;

constexpr int kRocketLoadout = 1;
constexpr int kBombLoadout = 4;

// Hands out a new blank object for each request, whatever name is asked for, so building a plane
// here reads no model.
struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

// Loads the plane and weapon tables from the archives and puts fakes in place of the scene, the
// world and the store maker. A test's planes are locals of its body, so they are gone before
// TearDown releases the tables they were built from.
class PlaneReleaseTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        // A failed ASSERT here leaves SetUp and skips the test body, but TearDown still runs.
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        for (const char* path :
             {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath, DROP_TANK_TABLE_RECORD::kPath,
              TORPEDO_TABLE_RECORD::kPath, GUN_TABLE::kPath})
            table_.LoadWeaponTable(path);
        ASSERT_GT(LoadedRocketTable().Count(), 0);
        ASSERT_GT(LoadedBombTable().Count(), 0);
        typeId_ = table_.ByIndex(0)->record.typeId;
        // Both must be current before the first plane is built. The game definition is new for
        // each test, so a changed limitedBombs does not carry over.
        OBJECT_MODELS::SetCurrent(&models_);
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
    }
    void TearDown() override {
        // The model maker is a member of the fixture, so the global pointer to it is cleared
        // before the fixture is destroyed.
        SetCurrentGameDef(nullptr);
        table_.ReleaseGameTables();
        OBJECT_MODELS::SetCurrent(nullptr);
        ARCHIVES::TearDown();
    }
    // The fighter armed with the loadout kind, flying level at 1000.
    std::unique_ptr<PLANE> Armed(int kind) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(plane->ArmForTask(kind, false, false, false));
        const VECTOR3 point{100, 200, 1000}, heading{0, 1, 0};
        plane->PlaceForStart(false, &point, &heading);
        EXPECT_TRUE(plane->InWorld());
        return plane;
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    // Declared after the object it installs, as are the other installers below: members are built
    // in order and destroyed in reverse, so the installer goes before its object does.
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> installed_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
    RECORDING_PLANE_STORES stores_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STORES> storesInstalled_{stores_};
};

TEST_F(PlaneReleaseTest, RocketsLeaveTheWingsInTurnSixteenStepsApartUntilBothAreEmpty) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    ASSERT_NE(plane->racks[0], nullptr);
    ASSERT_NE(plane->racks[2], nullptr);
    ASSERT_EQ(plane->racks[0]->rocketCount, 4);
    ASSERT_EQ(plane->racks[2]->rocketCount, 4);
    // Taken before firing, because the due steps below are counted from it.
    const unsigned armedAt = plane->stepCount;
    ASSERT_TRUE(plane->FireRockets());
    EXPECT_EQ(plane->rocketRequest, 1);
    // The eighth rocket is due 7 x 16 = 112 steps after arming, so 200 steps leave room to see
    // that no ninth follows.
    for (int step = 0; step < 200; ++step) plane->Step();
    ASSERT_EQ(stores_.stores.size(), 8u);
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kRocket), 8);
    EXPECT_EQ(plane->storesReleased[0], 8);
    for (std::size_t i = 0; i < stores_.stores.size(); ++i) {
        const auto& rocket = stores_.stores[i];
        // First wing on ties: after an even count of releases the first wing has one fewer.
        const int leftGone = static_cast<int>(i / 2) + 1, rightGone = static_cast<int>((i + 1) / 2);
        // The counts are taken with the rocket already gone. Left and right read 3 and 4 for the
        // first, 3 and 3 for the second, 2 and 3 for the third, and 0 and 0 for the eighth.
        EXPECT_EQ(rocket.leftWingRockets, 4 - leftGone) << i;
        EXPECT_EQ(rocket.rightWingRockets, 4 - rightGone) << i;
        // Due every 16 steps from the arming step; the first in the next step.
        const unsigned due = armedAt + 16u * static_cast<unsigned>(i);
        // The second rocket is due at armedAt + 16, so it follows the first by 15 steps; from then
        // on the gap is 16.
        EXPECT_EQ(rocket.step, i == 0 ? armedAt + 1 : due) << i;
        EXPECT_EQ(rocket.country, plane->StoreCountry(1));
        EXPECT_EQ(rocket.storeClass, PLANES::RocketClassFromMass(rocket.mass, rocket.country));
    }
    // All racks empty: the rockets disarm themselves.
    EXPECT_EQ(plane->rocketsArmed, 0);
    EXPECT_FALSE(plane->StopRockets());
    EXPECT_EQ(plane->rocketRequest, 0);
}

TEST_F(PlaneReleaseTest, UnlimitedBombsMakeEverySalvoWholeAndTheBombsReachTheMaker) {
    for (const int limited : {1, 0}) {
        // The recorder outlives the plane of one pass, so its list is emptied before the next.
        stores_.stores.clear();
        CurrentGameDef()->limitedBombs = limited;
        std::unique_ptr<PLANE> plane = Armed(kBombLoadout);
        const int carried = plane->bombTotal;
        ASSERT_GT(carried, 0);
        // More than the limited pass can release: there the salvo is cut to the bombs carried,
        // while with unlimited bombs it stays 48.
        plane->bombSalvo = 48;
        for (int step = 0; step < 5; ++step) plane->Step();
        ASSERT_TRUE(plane->DropBombs(0)) << limited;
        EXPECT_EQ(plane->bombRequest, 1);
        EXPECT_EQ(plane->bombsLeftInSalvo, limited != 0 ? carried : 48) << limited;
        // A running release only renews the request.
        EXPECT_TRUE(plane->DropBombs(0));
        for (int step = 0; step < 200; ++step) plane->Step();
        // The count is the same in both passes: a salvo set to 48 still hands over no more bodies
        // than were on the racks.
        EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), carried) << limited;
        for (const auto& bomb : stores_.stores)
            EXPECT_EQ(bomb.storeClass, PLANES::BombClassFromMass(bomb.mass, plane->StoreCountry(0)));
        EXPECT_FALSE(plane->StopBombs());
        EXPECT_EQ(plane->bombRequest, 0);
        EXPECT_EQ(plane->bombsArmed, 0);
    }
}

// A record fits when its mass is greater than the store's mass minus one. A store weighing exactly
// what class 1 weighs therefore gets class 1, and small rounding in the mass does no harm.
TEST_F(PlaneReleaseTest, AStoresClassIsTheFirstWhoseRecordOutweighsItsMassLessOne) {
    const int country = 0;
    const ROCKET_TABLE_RECORD* first = FindRocketRecord(1, country);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PLANES::RocketClassFromMass(static_cast<float>(first->mass), country), 1);
    // A mass far above the records still gets a class: 4 for rockets, and below 6 for bombs and 2
    // for torpedoes.
    EXPECT_EQ(PLANES::RocketClassFromMass(1.0e6f, country), 4);
    const BOMB_TABLE_RECORD* bomb = FindBombRecord(1, country);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(PLANES::BombClassFromMass(static_cast<float>(bomb->mass), country), 1);
    EXPECT_EQ(PLANES::BombClassFromMass(1.0e6f, country), 6);
    EXPECT_EQ(PLANES::TorpedoClassFromMass(1.0e6f, country), 2);
}

TEST_F(PlaneReleaseTest, WithoutAStoreMakerReleasedStoresAreCountedAndDropped) {
    // Takes away the recorder the fixture installed, so the release has nobody to hand its rockets
    // to.
    GAME::Remove<PLANES::PLANE_STORES>();
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    ASSERT_TRUE(plane->FireRockets());
    // By the 16-step spacing, rockets fall due 1, 16 and 32 steps after arming, well within 40
    // steps.
    for (int step = 0; step < 40; ++step) plane->Step();
    EXPECT_GT(plane->storesReleased[0], 0);
    EXPECT_TRUE(stores_.stores.empty());
    // Put back so that the fixture's own installer finds its interface in place when it is
    // destroyed.
    GAME::Install<PLANES::PLANE_STORES>(stores_);
}

}  // namespace
