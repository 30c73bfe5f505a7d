// The payload of the game data's fighter: its ordnance release (rockets
// fired wing by wing, bomb salvoes, a whole one with unlimited bombs, each
// released body handed to the store maker with its class found from its
// mass) and its airfield refills (re-mounts that keep the request, fuel,
// and gun ammunition loaded in its fixed order).

#include <gtest/gtest.h>

#include "plane_fixture.h"

#include <cstring>
#include <memory>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/bodies/round_body.h"
#include "flight/data/realism_option_sets.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight/stores/store_tables.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/testing/recording_plane_stores.h"
#include "planes/weapons/gun_manager.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace {

using GAME_TESTING::RECORDING_PLANE_STORES;
using PLANES::PLANE;

constexpr int kRocketLoadout = 1;
constexpr int kBombLoadout = 4;

class PlanePayloadTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        for (const char* path :
             {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath, DROP_TANK_TABLE_RECORD::kPath,
              TORPEDO_TABLE_RECORD::kPath, GUN_TABLE::kPath})
            table_.LoadWeaponTable(path);
        ASSERT_GT(LoadedRocketTable().Count(), 0);
        ASSERT_GT(LoadedBombTable().Count(), 0);
    }
    void TearDown() override {
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
    // The fighter armed with the loadout kind, flying level at 1000.
    std::unique_ptr<PLANE> Armed(int kind) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        EXPECT_TRUE(plane->ArmForTask(kind, false, false, false));
        const VECTOR3 point{100, 200, 1000}, heading{0, 1, 0};
        plane->PlaceForStart(false, &point, &heading);
        EXPECT_TRUE(plane->InWorld());
        return plane;
    }

    // A gun of the first trigger at the position and lateral place, 600
    // rounds of 0.1 each; the data's own guns no longer load.
    static PLN_GUN& AddGun(PLANE& plane, int position, float x) {
        auto* gun = new PLN_GUN(&plane, &plane);
        gun->type = kElemGun;
        gun->triggerGroup = 1;
        gun->gunWord = static_cast<std::uint32_t>(position);
        gun->fullAmmo = 600;
        gun->cartridgeMass = 0.1f;
        gun->position = VECTOR3{x, 0.0f, 0.0f};
        plane.AddChild(gun);
        return *gun;
    }
    static void NoLoadableGuns(PLN_ELEM& element) {
        for (int c = 0; c < element.childCount; ++c) {
            if (element.children[c] == nullptr)
                continue;
            if (element.children[c]->type == kElemGun)
                static_cast<PLN_GUN*>(element.children[c])->fullAmmo = -1;
            NoLoadableGuns(*element.children[c]);
        }
    }

    RECORDING_PLANE_STORES stores_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STORES> storesInstalled_{stores_};
};

TEST_F(PlanePayloadTest, RocketsLeaveTheWingsInTurnSixteenStepsApartUntilBothAreEmpty) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    ASSERT_NE(plane->racks[0], nullptr);
    ASSERT_NE(plane->racks[2], nullptr);
    ASSERT_EQ(plane->racks[0]->rocketCount, 4);
    ASSERT_EQ(plane->racks[2]->rocketCount, 4);
    // Slots of the groups the type shows hold the mounted rockets.
    const auto slotted = [&plane](int group) {
        int n = 0;
        for (std::uint8_t slot : plane->payload.groups[group].rockets) n += slot != PLANES::PLOAD::kEmpty;
        return n;
    };
    for (int group : {0, 2}) EXPECT_EQ(slotted(group), plane->HasPayloadGroup(group) ? 4 : 0);
    EXPECT_EQ(plane->GetPayloadSummary(), 0x84u << 16 | 0x84u << 24);
    const unsigned armedAt = plane->stepCount;
    ASSERT_TRUE(plane->FireRockets());
    EXPECT_EQ(plane->rocketRequest, 1);
    for (int step = 0; step < 200; ++step) plane->Step();
    ASSERT_EQ(stores_.stores.size(), 8u);
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kRocket), 8);
    EXPECT_EQ(plane->storesReleased[0], 8);
    for (std::size_t i = 0; i < stores_.stores.size(); ++i) {
        const auto& rocket = stores_.stores[i];
        // First wing on ties: after an even count of releases the first wing has one fewer.
        const int leftGone = static_cast<int>(i / 2) + 1, rightGone = static_cast<int>((i + 1) / 2);
        EXPECT_EQ(rocket.leftWingRockets, 4 - leftGone) << i;
        EXPECT_EQ(rocket.rightWingRockets, 4 - rightGone) << i;
        // Due every 16 steps from the arming step; the first in the next step.
        const unsigned due = armedAt + 16u * static_cast<unsigned>(i);
        EXPECT_EQ(rocket.step, i == 0 ? armedAt + 1 : due) << i;
        EXPECT_EQ(rocket.country, plane->StoreCountry(1));
        EXPECT_GE(rocket.storeClass, 1);
        EXPECT_LE(rocket.storeClass, 4);
    }
    EXPECT_EQ(slotted(0) + slotted(2), 0);
    // All racks empty: the rockets disarm themselves.
    EXPECT_EQ(plane->rocketsArmed, 0);
    EXPECT_FALSE(plane->StopRockets());
    EXPECT_EQ(plane->rocketRequest, 0);
}

TEST_F(PlanePayloadTest, UnlimitedBombsMakeEverySalvoWholeAndTheBombsReachTheMaker) {
    for (const int limited : {1, 0}) {
        stores_.stores.clear();
        CurrentGameDef()->limitedBombs = limited;
        std::unique_ptr<PLANE> plane = Armed(kBombLoadout);
        const int carried = plane->bombTotal;
        ASSERT_GT(carried, 0);
        plane->bombSalvo = 48;
        for (int step = 0; step < 5; ++step) plane->Step();
        ASSERT_TRUE(plane->DropBombs(0)) << limited;
        EXPECT_EQ(plane->bombRequest, 1);
        EXPECT_EQ(plane->bombsLeftInSalvo, limited != 0 ? carried : 48) << limited;
        // A running release only renews the request.
        EXPECT_TRUE(plane->DropBombs(0));
        for (int step = 0; step < 200; ++step) plane->Step();
        EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), carried) << limited;
        for (const auto& bomb : stores_.stores) {
            EXPECT_GE(bomb.storeClass, 1);
            EXPECT_LE(bomb.storeClass, 6);
        }
        EXPECT_FALSE(plane->StopBombs());
        EXPECT_EQ(plane->bombRequest, 0);
        EXPECT_EQ(plane->bombsArmed, 0);
    }
}

// A wing rack's bombs mounted against the parity of its stations leave
// 0.2 toward the fuselage: the first wing along the side vector, the
// second against it. A parity matching the count moves nothing.
TEST_F(PlanePayloadTest, WingBombsAgainstTheStationParityLeaveShiftedTowardTheFuselage) {
    const auto drop = [this](int first, int second) {
        stores_.stores.clear();
        std::unique_ptr<PLANE> plane = Armed(kBombLoadout);
        plane->payload.groups[0].stationParity = first;
        plane->payload.groups[2].stationParity = second;
        plane->bombSalvo = 48;
        EXPECT_TRUE(plane->DropBombs(0));
        for (int step = 0; step < 200; ++step) plane->Step();
        return stores_.stores;
    };
    std::unique_ptr<PLANE> probe = Armed(kBombLoadout);
    for (int g : {0, 2}) {
        ASSERT_NE(probe->racks[g], nullptr);
        ASSERT_GT(probe->racks[g]->bombCount, 1) << g;
        ASSERT_TRUE(probe->HasPayloadGroup(g)) << g;
    }
    const int left = probe->payload.groups[0].mountedBombs, right = probe->payload.groups[2].mountedBombs;
    EXPECT_EQ(left, probe->racks[0]->bombCount);
    probe.reset();
    const auto plain = drop(0, 0);
    // Matching parities: the same places as without a rule.
    const auto matching = drop(2 - (left & 1), 2 - (right & 1));
    // Each wing against its parity in turn: only its bombs move, by 0.2 sideways.
    const auto shiftedLeft = drop(1 + (left & 1), 0);
    const auto shiftedRight = drop(0, 1 + (right & 1));
    ASSERT_EQ(matching.size(), plain.size());
    ASSERT_EQ(shiftedLeft.size(), plain.size());
    ASSERT_EQ(shiftedRight.size(), plain.size());
    int movedLeft = 0, movedRight = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(matching[i].position[a], plain[i].position[a]) << i;
        // Level flight along +y: the side vector is +x in both orders (nearly: the plane trims).
        const double dl = shiftedLeft[i].position[0] - plain[i].position[0];
        const double dr = shiftedRight[i].position[0] - plain[i].position[0];
        if (dl != 0.0) {
            EXPECT_NEAR(dl, 0.2, 1e-4) << i;
            ++movedLeft;
        }
        if (dr != 0.0) {
            EXPECT_NEAR(dr, -0.2, 1e-4) << i;
            ++movedRight;
        }
        EXPECT_NEAR(shiftedLeft[i].position[1], plain[i].position[1], 1e-3) << i;
    }
    EXPECT_EQ(movedLeft, std::min(left, 6));
    EXPECT_EQ(movedRight, std::min(right, 6));
}

// The mission's release switch holds a computer plane's bombs back;
// switched off again, the bombs go.
TEST_F(PlanePayloadTest, TheMissionsReleaseSwitchHoldsBackAComputerPlanesBombs) {
    world_.storeReleasesHeld = true;
    std::unique_ptr<PLANE> plane = Armed(kBombLoadout);
    const int carried = plane->bombTotal;
    ASSERT_GT(carried, 0);
    ASSERT_TRUE(plane->DropBombs(0));
    for (int step = 0; step < 100; ++step) plane->Step();
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), 0);
    world_.storeReleasesHeld = false;
    for (int step = 0; step < 200; ++step) plane->Step();
    EXPECT_GT(stores_.Count(RECORDING_PLANE_STORES::kBomb), 0);
}

// The type's parity byte of a group reaches the slots the loadout fills.
TEST_F(PlanePayloadTest, TheTypesParityBytePlacesTheBombStations) {
    auto* type = const_cast<PLANES::PLN_INFO*>(table_.ByIndex(0));  // the table owns its types
    for (const int parity : {0, 1, 2}) {
        type->bombParity[0] = static_cast<std::uint8_t>(parity);
        std::unique_ptr<PLANE> plane = Armed(kBombLoadout);
        const PLANES::PAYLOAD_GROUP& group = plane->payload.groups[0];
        EXPECT_EQ(group.stationParity, parity);
        const int n = group.mountedBombs;
        ASSERT_GT(n, 1);
        const bool shifted = parity != 0 && (parity & 1) != (n & 1);
        EXPECT_EQ(group.bombs[0] == PLANES::PLOAD::kEmpty, shifted) << parity;
    }
    type->bombParity[0] = 0;
}

TEST_F(PlanePayloadTest, TheRolesRocketSwitchStripsRocketsFromFightersOnly) {
    CurrentGameDef()->rocketsFighters = 0;
    for (const int role : {0, 1}) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        plane->planeClass = role;
        plane->ArmForTask(kRocketLoadout, false, false, false);
        EXPECT_EQ(plane->rocketTotal, role == 0 ? 0 : 8) << role;
    }
}

// Rolling ordnance holding every rocket class of the type's rocket country
// back until the second hour after the definition was read.
TEST_F(PlanePayloadTest, TheRollingWindowsHoldTheRocketsBackUntilTheyOpen) {
    GAME_DEF& definition = *CurrentGameDef();
    definition.rollingOrdnanceActive = 1;
    auto probe = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
    const int country = probe->StoreCountry(1);
    ASSERT_LT(country, GAME_DEF::kCamps);
    static std::uint32_t clock = 0;
    SetCalendarClock([] { return clock; });
    for (int kind = 1; kind <= 4; ++kind)
        definition.ordnance[GAME_DEF::kRocketWindows + (kind - 1) * GAME_DEF::kCamps + country] = {2, 1};
    for (const std::uint32_t hours : {0u, 1u, 2u, 50u}) {
        clock = definition.creationCalendarTime + hours * 3600;
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        plane->ArmForTask(kRocketLoadout, false, false, false);
        EXPECT_EQ(plane->rocketTotal, hours < 2 ? 0 : 8) << hours;
    }
    SetCalendarClock(nullptr);
}

TEST_F(PlanePayloadTest, AStoresClassIsTheFirstWhoseRecordOutweighsItsMassLessOne) {
    const int country = 0;
    const ROCKET_TABLE_RECORD* first = FindRocketRecord(1, country);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PLANES::RocketClassFromMass(static_cast<float>(first->mass), country), 1);
    EXPECT_EQ(PLANES::RocketClassFromMass(1.0e6f, country), 4);
    const BOMB_TABLE_RECORD* bomb = FindBombRecord(1, country);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(PLANES::BombClassFromMass(static_cast<float>(bomb->mass), country), 1);
    EXPECT_EQ(PLANES::BombClassFromMass(1.0e6f, country), 6);
    EXPECT_EQ(PLANES::TorpedoClassFromMass(1.0e6f, country), 2);
}

TEST_F(PlanePayloadTest, WithoutAStoreMakerReleasedStoresAreCountedAndDropped) {
    GAME::Remove<PLANES::PLANE_STORES>();
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    ASSERT_TRUE(plane->FireRockets());
    for (int step = 0; step < 40; ++step) plane->Step();
    EXPECT_GT(plane->storesReleased[0], 0);
    EXPECT_TRUE(stores_.stores.empty());
    GAME::Install<PLANES::PLANE_STORES>(stores_);
}

TEST_F(PlanePayloadTest, AmmunitionFillsTheGunsByPositionFromTheCentreLineOutwards) {
    auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
    NoLoadableGuns(*plane);
    PLN_GUN& right = AddGun(*plane, 0, 1.0f);
    PLN_GUN& left = AddGun(*plane, 0, -1.0f);
    ASSERT_TRUE(plane->Guns().Build());
    plane->guns.fullAmmoMass = 1000.0f;
    // 1000 rounds' worth over two 600-round guns at one lateral distance.
    plane->SetAmmunition(100.0f, 0);
    EXPECT_EQ(right.ammo, 600);
    EXPECT_EQ(left.ammo, 400);
    EXPECT_FLOAT_EQ(plane->guns.ammoMass, 100.0f);
    EXPECT_EQ(plane->guns.groupRounds[0], 1000);
    EXPECT_EQ(plane->guns.machineGunRounds, 1000);
    // A centre-line gun of position 0 and a wing gun of position 4 load first.
    PLN_GUN& centre = AddGun(*plane, 0, 0.0f);
    PLN_GUN& high = AddGun(*plane, 4, 3.0f);
    ASSERT_TRUE(plane->Guns().Build());
    plane->SetAmmunition(150.0f, 0);
    EXPECT_EQ(high.ammo, 600);
    EXPECT_EQ(centre.ammo, 600);
    EXPECT_EQ(right.ammo, 300);
    EXPECT_EQ(left.ammo, 0);
    EXPECT_EQ(plane->guns.cannonRounds, 600);  // position 4
    // Nothing loads for 0, and every counter is zeroed.
    plane->SetAmmunition(0.0f, 0);
    for (const PLN_GUN* gun : {&right, &left, &centre, &high}) EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(plane->guns.ammoMass, 0.0f);
    EXPECT_EQ(plane->guns.groupRounds[0] + plane->guns.machineGunRounds + plane->guns.cannonRounds, 0);
    // A remainder under one round is dropped; a negative mass changes nothing.
    plane->SetAmmunition(0.04f, 0);
    EXPECT_EQ(high.ammo, 0);
    plane->SetAmmunition(-1.0f, 0);
    EXPECT_EQ(plane->guns.ammoMass, 0.0f);
}

TEST_F(PlanePayloadTest, TopUpsFillTheMissingRoundsUntilTheFixedGunsAreFull) {
    auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
    NoLoadableGuns(*plane);
    PLN_GUN& right = AddGun(*plane, 0, 1.0f);
    PLN_GUN& left = AddGun(*plane, 0, -1.0f);
    ASSERT_TRUE(plane->Guns().Build());
    plane->guns.fullAmmoMass = 1000.0f;
    plane->guns.groupFullAmmoMass = 120.0f;
    plane->SetAmmunition(50.0f, 0);
    ASSERT_EQ(right.ammo, 500);
    plane->AddAmmunition(20.0f, 0);
    EXPECT_EQ(right.ammo, 600);
    EXPECT_EQ(left.ammo, 100);
    EXPECT_FLOAT_EQ(plane->guns.ammoMass, 70.0f);
    plane->AddAmmunition(0.0f, 0);
    EXPECT_EQ(left.ammo, 100);
    // Once the fixed guns hold their full mass nothing more is added.
    plane->AddAmmunition(50.0f, 0);
    ASSERT_EQ(left.ammo, 600);
    plane->guns.groupFullAmmoMass = plane->guns.groupAmmoMass;
    left.ammo = 10;
    plane->AddAmmunition(50.0f, 0);
    EXPECT_EQ(left.ammo, 10);
}

TEST_F(PlanePayloadTest, RemountsKeepTheRequestAndRefittingNoTanksChangesNothing) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    std::uint32_t requested[3][2];
    std::memcpy(requested, plane->chosenLoad, sizeof requested);
    const float fuel = plane->fuel, inTanks = plane->fuelInTanks, total = plane->totalFuel;
    const PLN_BAY_OR_RACK* rack = plane->racks[0];
    ASSERT_FALSE(plane->DropTanksRequested());
    plane->RefitDropTanks();
    EXPECT_FALSE(plane->RemoveDropTanks());
    EXPECT_EQ(plane->racks[0], rack);
    EXPECT_EQ(plane->fuel, fuel);
    EXPECT_EQ(plane->fuelInTanks, inTanks);
    EXPECT_EQ(plane->totalFuel, total);
    // Ordnance off and on again: the requested words stay as they were.
    ASSERT_TRUE(plane->RemoveOrdnance());
    EXPECT_EQ(plane->rocketTotal, 0);
    EXPECT_EQ(std::memcmp(requested, plane->chosenLoad, sizeof requested), 0);
    plane->RearmOrdnance();
    EXPECT_EQ(plane->rocketTotal, 8);
    EXPECT_EQ(std::memcmp(requested, plane->chosenLoad, sizeof requested), 0);
    EXPECT_EQ(plane->fuel, fuel);
}

TEST_F(PlanePayloadTest, FuelIsSetWithinTheTanksOrAddedToWhatTheyHold) {
    auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
    plane->SetFuel(100.0f);
    EXPECT_FLOAT_EQ(plane->fuel, 100.0f);
    const float held = plane->fuelInTanks;
    plane->AddFuel(0.0f);
    EXPECT_FLOAT_EQ(plane->fuelInTanks, held);
    plane->AddFuel(50.0f);
    EXPECT_FLOAT_EQ(plane->fuel, held + 50.0f);
    plane->SetFuel(-5.0f);  // at least 1
    EXPECT_FLOAT_EQ(plane->fuel, 1.0f);
}

}  // namespace

namespace {

// A summary with the byte at index replaced.
std::uint32_t WithByte(std::uint32_t summary, int index, int value) {
    const int shift = 8 * index;
    return (summary & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
}

// A copy's owner dropped bombs: the copy lets the same go from its racks as
// bombs spaced back along its path and empties their slots; a summary that
// grew remounts the loadout instead; an owned plane replays nothing.
TEST_F(PlanePayloadTest, ACopyReplaysItsOwnersReleasesFromThePayloadSummary) {
    auto copy = std::make_unique<PLANE>(table_, typeId_, false, true, 0);
    ASSERT_TRUE(copy->ArmForTask(kBombLoadout, false, false, false));
    const VECTOR3 point{100, 200, 1000}, heading{0, 1, 0};
    copy->PlaceForStart(false, &point, &heading);
    copy->groundVelocity = VECTOR3{0.0f, 0.0f, 100.0f};
    copy->sampleInterval = 10;
    const std::uint32_t full = copy->GetPayloadSummary();
    // The wing whose byte carries bombs (bits 4-6).
    const int index = ((full >> 20) & 7) >= 2 ? 2 : 3;
    const int byte = static_cast<int>((full >> (8 * index)) & 0xFF);
    const int group = index == 2 ? 0 : 2;
    const auto slotted = [&copy, group] {
        int n = 0;
        for (std::uint8_t slot : copy->payload.groups[group].bombs) n += slot != PLANES::PLOAD::kEmpty;
        return n;
    };
    const int slotsBefore = slotted();

    // Its two bombs gone, the wing carries nothing (bit 7: no load left).
    ASSERT_EQ(byte, 0xA0) << std::hex << full;
    const std::uint32_t dropped = WithByte(full, index, 0);
    copy->ReplayRemoteReleases(dropped, true);
    ASSERT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), 2);
    EXPECT_EQ(copy->GetPayloadSummary(), dropped);
    EXPECT_EQ(copy->LastPayloadSummary(), dropped);
    if (copy->HasPayloadGroup(group)) {
        EXPECT_EQ(slotted(), slotsBefore - 2);
    }
    // The earlier bomb (i = 1: round(10 x 0.2 + 0.4) = 2 steps) left from
    // further back along the path and has fallen for those steps since.
    EXPECT_LT(stores_.stores[0].position[1], stores_.stores[1].position[1]);
    // Replaying the same summary again changes nothing.
    copy->ReplayRemoteReleases(dropped, true);
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), 2);

    // Re-armed: the summary grew, the racks are mounted again.
    copy->ReplayRemoteReleases(full, true);
    EXPECT_EQ(copy->GetPayloadSummary(), full);
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), 2);
    // Without replay (or for a plane dead or landed) the stores only leave the racks.
    copy->stateFlags |= 0x8;
    copy->ReplayRemoteReleases(dropped, true);
    EXPECT_EQ(copy->GetPayloadSummary(), dropped);
    EXPECT_EQ(stores_.Count(RECORDING_PLANE_STORES::kBomb), 2);

    auto owned = Armed(kBombLoadout);
    owned->ReplayRemoteReleases(dropped, true);
    EXPECT_EQ(owned->GetPayloadSummary(), full);
}

// "RocketFuseType": i clears the fuse flag, t sets it for a group whose
// fuse bit is set (its steps halved) and clears it otherwise, r keeps what
// the rack gave a group with the bit.
TEST_F(PlanePayloadTest, TheRocketFuseFollowsTheGameDefinitionAndTheGroupsBit) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    struct CASE {
        int fuseType;
        bool groupBit;
        bool halvedBefore;
        bool halvedAfter;
    };
    for (const CASE& c : {CASE{2, true, true, false}, CASE{1, true, false, true}, CASE{1, false, true, false},
                          CASE{0, true, true, true}, CASE{0, false, true, false}}) {
        CurrentGameDef()->rocketFuseType = c.fuseType;
        plane->chosenLoad[0][0] =
            c.groupBit ? plane->chosenLoad[0][0] | (1u << 27) : plane->chosenLoad[0][0] & ~(1u << 27);
        PHYS_ROUND_BODY body;
        body.SetLifeSteps(1000);
        if (c.halvedBefore)
            body.HalveLife();
        plane->SetRocketFuseOf(body, 0);
        EXPECT_EQ((body.KindFlags() & 0x2) != 0, c.halvedAfter) << c.fuseType << c.groupBit;
        EXPECT_EQ(body.LifeSteps(), c.halvedAfter ? 500 : 1000) << c.fuseType << c.groupBit;
    }
}

// With limited fuel the state checks let go of drop tanks run dry, and
// only of those.
TEST_F(PlanePayloadTest, TheStateChecksReleaseEmptyDropTanksWithLimitedFuel) {
    GAME_TESTING::RECORDING_PLANE_STATE_HOST host;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> installed{host};
    const struct {
        std::uint8_t limited;
        float tankFuel;
        bool armed;
    } cases[] = {{1, 0.0f, true}, {1, 20.0f, false}, {0, 0.0f, false}};
    for (const auto& c : cases) {
        // The rocket rack made to hold an empty tank as well.
        std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
        ASSERT_NE(plane->racks[0], nullptr);
        plane->racks[0]->dropTankMass = 40;
        ASSERT_TRUE(plane->HasDroppableTank());
        plane->fuelBurn = c.limited;
        for (float& fuel : plane->dropTankFuel) fuel = 0.0f;
        plane->dropTankFuel[1] = c.tankFuel;
        plane->CheckState();
        EXPECT_EQ(plane->dropTanksArmed != 0, c.armed) << int{c.limited} << " " << c.tankFuel;
    }
}

}  // namespace

namespace {

// Rockets fired off come back with a reload, the request kept; a role-1
// plane counts as a fighter for the reload, so "RocketsFighters" 0 refuses it.
TEST_F(PlanePayloadTest, ReloadsMountTheRequestAgainWithinTheRolesSwitches) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    ASSERT_EQ(plane->rocketTotal, 8);
    std::uint32_t requested[3][2];
    std::memcpy(requested, plane->chosenLoad, sizeof requested);
    ASSERT_TRUE(plane->FireRockets());
    for (int step = 0; step < 200; ++step) plane->Step();
    ASSERT_EQ(plane->rocketTotal, 0);
    ASSERT_TRUE(plane->ReloadRockets());
    EXPECT_EQ(plane->rocketTotal, 8);
    EXPECT_EQ(std::memcmp(requested, plane->chosenLoad, sizeof requested), 0);

    CurrentGameDef()->rocketsFighters = 0;
    plane->planeClass = 1;
    EXPECT_FALSE(plane->ReloadRockets());
    plane->planeClass = 2;
    EXPECT_TRUE(plane->ReloadRockets()) << "a bomber's switch is on";
}

// A rack's loss takes its stores and their slots; -1 takes every group's.
// The mission's automatic reloads: used-up rockets come back where the
// definition leaves them unlimited (0 always, N: N - 1 times a sortie) and
// the held fire request goes on; never while the service barred them.
TEST_F(PlanePayloadTest, UsedUpRocketsReloadAsTheDefinitionAllows) {
    struct CASE {
        int limited;
        int noAutoReload;
        int reloads;  // of three emptyings
    };
    const CASE cases[] = {{0, 0, 3}, {1, 0, 0}, {3, 0, 2}, {0, 1, 0}};
    for (const CASE& c : cases) {
        CurrentGameDef()->limitedRockets = c.limited;
        std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
        plane->noAutoReload = c.noAutoReload;
        ASSERT_TRUE(plane->FireRockets());
        int reloads = 0;
        for (int round = 0; round < 3; ++round) {
            for (int step = 0; step < 200; ++step) plane->Step();
            plane->ReloadExhausted(*CurrentGameDef());
            if (plane->rocketTotal == 8) {
                ++reloads;
                EXPECT_NE(plane->rocketsArmed, 0) << "the held request fires on";
            }
        }
        EXPECT_EQ(reloads, c.reloads) << c.limited << " " << c.noAutoReload;
    }
    CurrentGameDef()->limitedRockets = 1;
}

TEST_F(PlanePayloadTest, ARacksLossTakesItsStoresAndTheirSlots) {
    std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
    const auto slotted = [&plane](int group) {
        int n = 0;
        for (std::uint8_t slot : plane->payload.groups[group].rockets) n += slot != PLANES::PLOAD::kEmpty;
        return n;
    };
    EXPECT_FALSE(plane->LoseRackRockets(3));
    EXPECT_FALSE(plane->LoseRackBombs(0)) << "no bombs on it";
    ASSERT_TRUE(plane->LoseRackRockets(0));
    EXPECT_EQ(plane->racks[0]->rocketCount, 0);
    EXPECT_EQ(slotted(0), 0);
    EXPECT_EQ(plane->racks[2]->rocketCount, 4);
    EXPECT_TRUE(plane->LoseRackRockets(-1));
    EXPECT_EQ(plane->rocketTotal, 0);
    EXPECT_EQ(slotted(2), 0);
    EXPECT_FALSE(plane->LoseRackRockets(-1)) << "nothing left to lose";
}

// A section breaking off takes the stores of its rack with their payload
// slots: a wing its own wing rack's, the rear fuselage the fuselage rack's.
TEST_F(PlanePayloadTest, ALostSectionEmptiesItsRacksPayloadSlots) {
    struct CASE {
        int section;
        float kept, pending;  // the section's value before and at the break
        int lost, left;       // the group that loses its rockets, one that keeps them
    };
    const CASE cases[] = {{0, -5.5f, -1.2f, 0, 2}, {1, 5.5f, 1.2f, 2, 0}};
    for (const CASE& c : cases) {
        std::unique_ptr<PLANE> plane = Armed(kRocketLoadout);
        const auto slotted = [&plane](int group) {
            int n = 0;
            for (std::uint8_t slot : plane->payload.groups[group].rockets) n += slot != PLANES::PLOAD::kEmpty;
            return n;
        };
        ASSERT_GT(slotted(c.lost), 0);
        const int kept = slotted(c.left);
        plane->sectionValues[c.section] = c.kept;
        plane->pendingSectionValues[c.section] = c.pending;
        plane->pendingSectionMask = 1u << c.section;
        plane->CommitDamage(0.0f, 0);
        ASSERT_NE(plane->brokenSectionMask & (1 << c.section), 0) << c.section;
        EXPECT_EQ(plane->racks[c.lost]->rocketCount, 0) << c.section;
        EXPECT_EQ(slotted(c.lost), 0) << c.section;
        EXPECT_EQ(slotted(c.left), kept) << c.section;
        EXPECT_EQ(plane->rocketTotal, plane->racks[c.left]->rocketCount) << c.section;
    }
}

}  // namespace

namespace {

// Clearing the loadout takes every rack away and empties the chosen words
// but for their top bits (where the type's racks hang outside).
TEST_F(PlanePayloadTest, ClearingTheLoadoutKeepsOnlyTheWordsTopBits) {
    auto plane = Armed(kRocketLoadout);
    std::uint32_t before[3][2];
    std::memcpy(before, plane->chosenLoad, sizeof before);
    ASSERT_NE(before[0][0] & RACK_LOAD::kRockets, 0u);
    plane->ClearLoadout();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(plane->chosenLoad[g][0], before[g][0] & RACK_LOAD::kExternal) << g;
        EXPECT_EQ(plane->chosenLoad[g][1], before[g][1] & RACK_LOAD::kTorpedoOutside) << g;
        EXPECT_EQ(plane->racks[g], nullptr) << g;
        EXPECT_EQ(plane->rackLoadMass[g], 0.0f) << g;
    }
    // The words chosen again build the racks again.
    std::memcpy(plane->chosenLoad, before, sizeof before);
    EXPECT_TRUE(plane->ApplyLoadout());
    EXPECT_GT(plane->rackLoadMass[0], 0.0f);
}

// The game data's bomber: the bomb loadouts of level bombing (3), of the
// missions' "bombs" (4) and of a ship attack (3, external stations first,
// with the delay fuse). The bay's eight 250 kg bombs leave no budget for the
// wing racks; a ship attack fills the racks with four 500 kg bombs, which
// take the delay fuse and leave none for the bay.
TEST_F(PlanePayloadTest, TheBombersBayServesLevelBombingAndItsWingRacksAShipAttack) {
    const int bomber = table_.ByIndex(1)->record.typeId;
    const struct {
        const char* what;
        int kind;
        bool forShip;
        int bombs;
        bool bay, wings;
        float delay;
    } cases[] = {
        {"level bombing", 3, false, 8, true, false, 0.0f},
        {"the missions' bombs", 4, false, 8, true, false, 0.0f},
        {"a ship attack", 3, true, 4, false, true, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLANE plane(table_, bomber, false, false, 0);
        ASSERT_TRUE(plane.ArmForTask(c.kind, false, c.forShip, c.forShip));
        EXPECT_EQ(plane.bombTotal, c.bombs);
        EXPECT_EQ(plane.racks[1] != nullptr, c.bay);
        EXPECT_EQ(plane.racks[0] != nullptr && plane.racks[2] != nullptr, c.wings);
        EXPECT_EQ(plane.bombFuseDelay, c.delay);
        // Word B: kind 2 counts in bits 7-12, kind 3 in bits 13-17, the delay fuse bit 28.
        EXPECT_EQ(plane.chosenLoad[1][1], c.bay ? 8u << 7 : 0u);
        for (const int wing : {0, 2})
            EXPECT_EQ(plane.chosenLoad[wing][1], c.wings ? 2u << 13 | 0x10000000u : 0u) << wing;
    }
}

}  // namespace
