// The planes' per-frame state checks and effects on the game data's
// fighter over a faked world: shadow darkness, the pilot's loss, taxiing
// damage, catch-up mode, damage trails with their notices and the ground
// effects near the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/data/realism_option_sets.h"
#include "flight/elements/effect_sources.h"
#include "gamedata/tests/archive_fixture.h"
#include "plane_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_ground_filing.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_group_tasks.h"
#include "planes/testing/recording_plane_state_host.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"
#include "world/testing/recording_ground_registries.h"
#include "world/testing/recording_smoke_sources.h"

namespace {

using PLANES::PLANE;

// The fixture puts a recorder behind each of two interfaces the checks report through, the state
// host and the smoke sources. A test places a plane, writes the plane's public fields or the faked
// world (ground height, surface, clock) directly, then calls CheckState once per simulated frame.
// Results are read back from three places: the plane's Checks(), the host's records in host_ and
// the sources and debris in smoke_. Most effects follow a change in the state, so many tests run a
// check on the undamaged plane first, or clear a bit and check again, before they set it.
class PlaneStateChecksTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        TERRAIN_WORLD::ResetAirfieldNumbering();
    }
    // The airfields go before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        TERRAIN_WORLD::ClearAirfields();
        PLANE_FIXTURE::TearDown();
    }
    // A plane placed in the air at a height, or on the ground at the origin.
    std::unique_ptr<PLANE> Place(bool onGround, float height = 500.0f, bool human = false,
                                 bool remote = false) {
        // The caller owns the plane. As a local of the test body it is destroyed before the
        // fixture's members, so the recorders are still installed while it releases its sources.
        auto plane = std::make_unique<PLANE>(table_, typeId_, human, remote, 0);
        // Here z is the height and the heading runs along y. The plane's worldPosition is ordered
        // differently: its index 1 is the height, as the test of the silent network copy uses it.
        const VECTOR3 point{0, 0, height}, heading{0, 1, 0};
        plane->PlaceForStart(onGround, &point, &heading);
        return plane;
    }

    // Each recorder is declared before the object that installs it. Members are destroyed in
    // reverse order, so the interface is given up while its recorder still exists; swapping the
    // two lines would break that.
    GAME_TESTING::RECORDING_PLANE_STATE_HOST host_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled_{host_};
    GAME_TESTING::RECORDING_SMOKE_SOURCES smoke_;
    GAME_TESTING::SCOPED_INTERFACE<SMOKE_SOURCES> smokeInstalled_{smoke_};
};

// Follows one trail through its whole life. A slot in effects.states is 0 without a source and 1
// while it is shown; the ground effect test adds -1 for a source that is hidden but kept. The
// notice depends on host_.player being this plane, which is why that is set before the damage.
TEST_F(PlaneStateChecksTest, ADamageBitStartsItsTrailWithTheNoticeAndItsClearingEndsIt) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f, true);
    host_.player = plane.get();
    ASSERT_TRUE(plane->InWorld());
    plane->CheckState();
    ASSERT_TRUE(smoke_.made.empty());
    // The position is stored before the bit is set, since the trail is placed from this slot when
    // the next check makes it. Three different values let a mixed up axis show.
    plane->effectPositions[FLIGHT::EffectIndex(FLIGHT::kFuselageLeak)] = VECTOR3{0.5f, 0.25f, -3.0f};
    plane->stateFlags |= FLIGHT::kFuselageLeak;
    plane->CheckState();
    ASSERT_EQ(smoke_.made.size(), 1u);
    // The recorder keeps a released source in made, so this reference can still be read after the
    // bit is cleared. Live() leaves the released ones out.
    const GAME_TESTING::RECORDING_SMOKE& trail = *smoke_.made[0];
    EXPECT_EQ(trail.kind, 2);
    EXPECT_TRUE(trail.inScene);
    EXPECT_EQ(trail.hidden, 0);
    // Model axes: the flight model's up and forward swapped.
    EXPECT_FLOAT_EQ(trail.position.x, 0.5f);
    EXPECT_FLOAT_EQ(trail.position.y, -3.0f);
    EXPECT_FLOAT_EQ(trail.position.z, 0.25f);
    EXPECT_EQ(host_.notices, std::vector<int>{219});
    EXPECT_EQ(plane->Checks().effects.states[6], 1);
    plane->CheckState();
    EXPECT_EQ(smoke_.made.size(), 1u) << "made once";
    plane->stateFlags &= ~FLIGHT::kFuselageLeak;
    plane->CheckState();
    EXPECT_TRUE(trail.released);
    EXPECT_FALSE(trail.inScene);
    EXPECT_EQ(plane->Checks().effects.states[6], 0);

    // Set and cleared within one frame: no trail, no notice.
    host_.notices.clear();
    plane->stateFlags |= FLIGHT::kFuselageFire;
    plane->stateFlags &= ~FLIGHT::kFuselageFire;
    plane->CheckState();
    EXPECT_EQ(smoke_.made.size(), 1u);
    EXPECT_TRUE(host_.notices.empty());

    // From inside the cockpit a new trail is hidden at once; a computer plane's gives no notice.
    host_.insideView = true;
    host_.player = nullptr;
    plane->stateFlags |= FLIGHT::kLeftFire2;
    plane->CheckState();
    ASSERT_EQ(smoke_.Live().size(), 1u);
    EXPECT_EQ(smoke_.Live()[0]->kind, 1);
    EXPECT_EQ(smoke_.Live()[0]->hidden, 1);
    EXPECT_TRUE(host_.notices.empty());
    plane->LeaveWorld();
    EXPECT_TRUE(smoke_.Live().empty()) << "leaving the world releases every source";
}

TEST_F(PlaneStateChecksTest, ATwinBoomTypeReportsAFireAtABoomAsACentreFire) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f, true);
    host_.player = plane.get();
    // A private copy of the type's bytes is patched, so the data that other planes of the type use
    // stays as it was. Both values are written before twin is built from the bytes.
    std::vector<unsigned char> bytes(plane->data->bytes, plane->data->bytes + plane->data->size);
    const float boom = 2.5f;
    bytes[322] = 3;
    std::memcpy(&bytes[336], &boom, sizeof boom);
    PLN_PHYS_DATA twin{bytes.data(), bytes.size()};
    const PLN_PHYS_DATA* own = plane->data;
    plane->data = &twin;
    const struct {
        std::uint32_t bit;
        float x;
        int notice;
    } cases[] = {{FLIGHT::kLeftFire1, -2.5f, 222},
                 {FLIGHT::kLeftFire1, -1.0f, 220},
                 {FLIGHT::kRightFire1, 2.54f, 222},
                 {FLIGHT::kRightFire1, 2.6f, 221},
                 {FLIGHT::kRightFire2, 2.5f, 221}};
    for (const auto& c : cases) {
        host_.notices.clear();
        plane->effectPositions[FLIGHT::EffectIndex(c.bit)] = VECTOR3{c.x, 0.0f, -4.0f};
        plane->stateFlags |= c.bit;
        plane->CheckState();
        EXPECT_EQ(host_.notices, std::vector<int>{c.notice}) << c.x;
        // Clearing the bit and checking again ends the trail. The next case may use the same bit,
        // as the first two do, and it would give no notice if the bit had never gone away.
        plane->stateFlags &= ~c.bit;
        plane->CheckState();
    }
    // The plane was declared before bytes and twin and so outlives them. Without its own data
    // back, its destructor would run with a pointer to a destroyed object.
    plane->data = own;
}

// The darkness is a up to 2 units, rises by k for each unit above that, and is b from 102 on. For
// class 0, a is 0.06, k is 0.0004 and b is 0.1: at 52 that gives 0.06 + 50 * 0.0004 = 0.08, and at
// 102 exactly 0.1. For other classes a + 100 * k is also b, so the curve has no jump at its upper
// end.
TEST_F(PlaneStateChecksTest, TheShadowDarkensLinearlyFromTwoToOneHundredAndTwoAboveTheGround) {
    std::unique_ptr<PLANE> plane = Place(false, 500.0f);
    ASSERT_NE(plane->ShadowController(), nullptr);
    // The ground under the plane's measuring point at a height below it.
    world_.ground = 0.0f;
    // The count is set to an odd number before the calls, because the darkness is renewed on odd
    // steps and left alone on even ones, as the end of this test shows.
    plane->stepCount = 1;
    plane->UpdateSurfaceState();
    // Measured with the ground at 0, so a ground at z - height leaves the plane that height above
    // it. The ground is moved rather than the plane.
    const float z = plane->HeightAboveGround();
    const float c = static_cast<float>(plane->planeClass);
    const float a = 0.06f - 0.001f * c, b = 0.1f - 0.01f * c, k = 0.0004f - 0.00009f * c;
    const struct {
        float height, darkness;
    } cases[] = {{0.5f, a}, {1.5f, a}, {52.0f, a + 50.0f * k}, {90.0f, a + 88.0f * k}, {150.0f, b}};
    for (const auto& c : cases) {
        world_.ground = z - c.height;
        plane->stepCount = 1;
        plane->UpdateSurfaceState();
        plane->stepCount = 1;
        plane->CheckState();
        // Each measurement steps the flight model: the plane moves by less than half a unit.
        EXPECT_NEAR(plane->Checks().shadowDarkness, c.darkness, 0.5f * k) << c.height;
    }
    // Seen from its own crew the shadow is darker; even steps leave it.
    host_.viewFromCrew = true;
    plane->stepCount = 2;
    // The height is still the 150 of the last case. This even step keeps b although the view has
    // changed; the odd step after it adds 0.5, which for class 0 turns 0.1 into 0.6.
    plane->CheckState();
    EXPECT_NEAR(plane->Checks().shadowDarkness, b, 1e-5f);
    plane->stepCount = 3;
    plane->CheckState();
    EXPECT_NEAR(plane->Checks().shadowDarkness, 0.6f - 0.01f * c, 1e-5f);
}

// The same source is hidden and shown again as the height passes a limit between 20 and 40, so
// made must stay at one entry while slot 9 goes between 1 and -1.
TEST_F(PlaneStateChecksTest, AFlyingPlaneLowOverTheGroundRaisesDustThatHidesWhenItClimbsOrBanks) {
    std::unique_ptr<PLANE> plane = Place(false, 500.0f);
    ASSERT_TRUE(plane->IsEngineRunningAt(0));
    const float z = plane->GetPosition().z;
    // Sets the ground below the starting height, measures it, then checks. The order matters:
    // CheckState works with the height that UpdateSurfaceState measured, so a moved ground would
    // otherwise go unnoticed.
    const auto fly = [&](float height) {
        world_.ground = z - height;
        plane->stepCount = 1;
        plane->UpdateSurfaceState();
        plane->CheckState();
    };
    const PLANES::PLANE_EFFECT_SLOTS& slots = plane->Checks().effects;
    fly(20.0f);
    ASSERT_EQ(smoke_.made.size(), 1u);
    const GAME_TESTING::RECORDING_SMOKE& dust = *smoke_.made[0];
    EXPECT_EQ(dust.kind, 3) << "dust over land";
    EXPECT_EQ(slots.states[9], 1) << "kind 3 at N";
    EXPECT_TRUE(dust.inScene);
    // The ground lies at z - 20, so the dust must be less than one unit above it.
    EXPECT_LT(dust.position.z, z - 19.0f) << "on the ground ahead of the nose's path";
    EXPECT_LT(dust.direction.z, 0.1f);
    fly(40.0f);
    EXPECT_EQ(slots.states[9], -1);
    EXPECT_EQ(dust.hidden, 1);
    fly(20.0f);
    EXPECT_EQ(slots.states[9], 1);
    EXPECT_EQ(dust.hidden, 0);
    EXPECT_EQ(smoke_.made.size(), 1u) << "shown again, not made anew";
    plane->Model()->localMatrix.m[0][2] = 0.7f;  // banked beyond the limit
    // CheckState is called directly and not through fly, so the measured height is still the 20 at
    // which the dust was shown and the bank alone must hide it.
    plane->CheckState();
    EXPECT_EQ(slots.states[9], -1);
    // Below plane detail 3 nothing changes.
    scene_.planeDetail = 2;
    fly(20.0f);
    EXPECT_EQ(slots.states[9], -1);
    // The first plane already has a source that could merely stay hidden. A second plane without
    // one shows that none is made at this detail; at detail 3 it then raises spray.
    std::unique_ptr<PLANE> other = Place(false, 500.0f);
    world_.ground = other->GetPosition().z - 20.0f;
    other->stepCount = 1;
    other->UpdateSurfaceState();
    other->CheckState();
    EXPECT_EQ(smoke_.made.size(), 1u);
    // Over water: spray.
    scene_.planeDetail = 3;
    world_.surface = 1;
    other->stepCount = 1;
    other->UpdateSurfaceState();
    other->CheckState();
    ASSERT_EQ(smoke_.made.size(), 2u);
    EXPECT_EQ(smoke_.made[1]->kind, 5);
}

// A grouped plane whose pilot is killed tells its group once (task message 4).
TEST_F(PlaneStateChecksTest, AGroupHearsOnceThatItsPlaneIsOutOfAction) {
    // The fake has to be installed before the group is made and the plane added, so that the
    // messages reach it. tasks is declared first and so outlives the group and the plane.
    GAME_TESTING::FAKE_GROUP_TASKS tasks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_GROUP_TASKS> installed{tasks};
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
    PLANES::PLNGROUP group(0, VECTOR3{0.0f, 0.0f, 0.0f}, nullptr, "");
    group.AddMember(*plane);
    // A check before the kill gives the plane a state without the bit, so setting 0x4 is a change.
    // Two checks follow to show that the message is not repeated.
    plane->CheckState();
    plane->stateFlags |= 0x4;
    plane->CheckState();
    plane->CheckState();
    int told = 0;
    // Only calls for this plane with the value 4 are counted, so other messages to the tasks do
    // not disturb the result.
    for (const auto& [unit, value] : tasks.calls) told += unit == plane.get() && value == 4;
    EXPECT_EQ(told, 1);
    // The group was declared after the plane and is destroyed before it. The plane is taken out
    // while both still exist.
    group.RemoveMember(*plane);
}

// The first number of a recorded loss is its kind: 3 without a shooter, 4 with one. lossReported
// holds back a second report for as long as the pilot's bit stays set.
TEST_F(PlaneStateChecksTest, ThePlayersLossWithoutAShooterIsReportedOnceWithKindThree) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f, true);
    host_.player = plane.get();
    plane->crewAlive = 1;
    plane->stateFlags |= 0x4;
    plane->CheckState();
    plane->CheckState();
    const std::vector<GAME_TESTING::RECORDING_PLANE_STATE_HOST::LOSS> expected = {{3, 1}};
    EXPECT_EQ(host_.losses, expected);
    EXPECT_EQ(host_.deathSounds, 1);
    EXPECT_TRUE(plane->Checks().lossReported);
    // Alive again (a repair), then killed by a shooter: kind 4.
    plane->stateFlags &= ~0x4u;
    // This check sees the bit gone and resets lossReported. Without it the next kill would look
    // like the one already reported and add no second loss.
    plane->CheckState();
    EXPECT_FALSE(plane->Checks().lossReported);
    std::unique_ptr<PLANE> shooter = Place(false, 2000.0f);
    // The damage comes before the bit, since the check that finds the pilot killed needs the
    // shooter on record to choose kind 4 over kind 3.
    ASSERT_NE(plane->ApplyDamage(0, 1, shooter.get(), 3, 11, 1.0f, nullptr), 0);
    plane->stateFlags |= 0x4;
    plane->CheckState();
    const std::vector<GAME_TESTING::RECORDING_PLANE_STATE_HOST::LOSS> both = {{3, 1}, {4, 3}};
    EXPECT_EQ(host_.losses, both);
    // A network copy's loss is its owner's to report.
    std::unique_ptr<PLANE> remote = Place(false, 2000.0f, false, true);
    remote->stateFlags |= 0x4;
    // The host hears nothing, but lossReported is set all the same, so the copy too treats the
    // loss as dealt with.
    remote->CheckState();
    EXPECT_EQ(host_.losses.size(), 2u);
    EXPECT_TRUE(remote->Checks().lossReported);
}

TEST_F(PlaneStateChecksTest, ThePlayerShotDownIsToldWhoShotHimAndANamedShooterIsTheLastKill) {
    // The expected lines contain the camp's name and fixed texts, so both tables must be filled
    // before the first plane is shot down.
    GAME::LoadGameTexts();
    MakeCampNameTable();
    const struct {
        int sourceClass;
        bool named;
        const char* suffix;
        bool player;
        const char* line;
    } cases[] = {
        // A plane's guns name their pilot; the camp is the shooter's, by its second name.
        {1, true, "", true, "Germany %s: You were shot down."},
        // A rocket names its plane's pilot and gives the weapon after the line.
        {11, true, "rocket", true, "Germany %s: You were shot down., rocket"},
        // A ground gun is told by its kind, never becomes the last kill.
        {3, false, "", true, "Germany a ground gun: You were shot down."},
        // A computer plane shot down tells nobody.
        {1, true, "", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceClass);
        host_.shotDownLines.clear();
        host_.lastKills.clear();
        // With -1, which is none of the source classes in the table, the host has no name for the
        // shooter and the line falls back to the kind of gun.
        host_.namedClass = c.named ? c.sourceClass : -1;
        host_.suffix = c.suffix;
        std::unique_ptr<PLANE> plane = Place(false, 2000.0f, c.player);
        host_.player = c.player ? plane.get() : nullptr;
        std::unique_ptr<PLANE> shooter = Place(false, 2000.0f);
        ASSERT_NE(plane->ApplyDamage(0, c.sourceClass, shooter.get(), 3, 11, 1.0f, nullptr), 0);
        plane->stateFlags |= 0x4;
        plane->CheckState();
        // Asserted before the computer plane's case leaves the loop: its loss is reported with the
        // same kind, and only the line and the last kill are missing.
        ASSERT_EQ(host_.losses.back(), (GAME_TESTING::RECORDING_PLANE_STATE_HOST::LOSS{4, 3}));
        if (c.line == nullptr) {
            EXPECT_TRUE(host_.shotDownLines.empty());
            EXPECT_TRUE(host_.lastKills.empty());
            continue;
        }
        const std::string name = shooter->GetOwnerName();
        char expected[256];
        // The table's line is itself the format. The ground gun's line has no %s, and snprintf
        // ignores the extra argument there.
        std::snprintf(expected, sizeof expected, c.line, name.c_str());
        EXPECT_EQ(host_.shotDownLines, std::vector<std::string>{expected});
        EXPECT_EQ(host_.lastKills,
                  c.named ? std::vector<std::string>{"Germany " + name} : std::vector<std::string>{});
    }
    DestroyCampNameTable();
    GAME::FreeGameTexts();
}

// The first hit makes the plane's debris; the next state check puts it into
// the scene, once; it flies with the plane and goes with it.
TEST_F(PlaneStateChecksTest, AHitPlanesDebrisEntersTheSceneOnceAndFliesWithThePlane) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
    std::unique_ptr<PLANE> shooter = Place(false, 2000.0f);
    plane->CheckState();
    EXPECT_TRUE(smoke_.debris.empty()) << "no hit, no debris";
    // Both hits come before the next state check, so the second must find the debris of the first
    // and only add a burst to it. The second argument is what the recorder keeps for each burst.
    plane->ApplyHitReport(*shooter, 1, 2, 11, 1.0f, 10, 20, 5);
    plane->ApplyHitReport(*shooter, 0, 2, 11, 1.0f, 10, 20, 5);
    ASSERT_EQ(smoke_.debris.size(), 1u) << "one debris object a plane";
    const GAME_TESTING::RECORDING_DEBRIS& debris = *smoke_.debris[0];
    EXPECT_EQ(debris.bursts, (std::vector<int>{1, 0})) << "explosive, then not";
    EXPECT_EQ(debris.addedToScene, 0);
    plane->CheckState();
    // A second check must not add the debris again; the count stays at 1.
    plane->CheckState();
    EXPECT_EQ(debris.addedToScene, 1);
    plane->worldPosition[0] += 100.0;
    // The debris is moved by the update of the model matrix, with no state check in between. Row 3
    // of its matrix holds the position.
    plane->UpdateModelMatrix();
    EXPECT_FLOAT_EQ(debris.matrix.m[3][0], plane->GetPosition().x);
    EXPECT_FALSE(debris.released);
    // Destroying the plane without LeaveWorld must release the debris as well. The recorder still
    // holds the object, so the reference can be read afterwards.
    plane.reset();
    EXPECT_TRUE(debris.released);
}

// The surface chooses the limit and the cost. Above the limit the new health is the smaller of a
// cap and the old health less a fixed loss: on surface 4, 100 - 15 = 85 is cut to 80, while 90 -
// 15 = 75 stands; on surface 3, 100 - 25 = 75 is cut to 70 and 80 becomes 55. A pilot at 5 pays
// nothing, but the gear is lost all the same.
TEST_F(PlaneStateChecksTest, TaxiingTooFastCostsTheGearAndSomeOfThePilotsHealth) {
    const struct {
        int surface;
        float speed, health, expected;
        bool lost;
    } cases[] = {
        {4, 40.0f, 100.0f, 80.0f, true},  // airfield grass above Taxiing2: down to 80 at most
        {4, 40.0f, 90.0f, 75.0f, true},   // 15 off
        {4, 30.0f, 100.0f, 100.0f, false},
        {3, 20.0f, 100.0f, 70.0f, true},  // rough ground above Taxiing1: down to 70 at most
        {3, 20.0f, 80.0f, 55.0f, true},   // 25 off
        {3, 20.0f, 5.0f, 5.0f, true},     // below 10 he keeps his health
        {3, 10.0f, 100.0f, 100.0f, false},
    };
    for (const auto& c : cases) {
        world_.surface = c.surface;
        std::unique_ptr<PLANE> plane = Place(true, 0.0f);
        ASSERT_EQ(plane->flightState, 0);
        // The limits are written into the plane after placing it, so the outcome does not depend
        // on the type's data: 15 applies on rough ground and 35 on airfield grass.
        plane->taxiingSpeedLimit = 1;
        plane->taxiing1 = 15.0f;
        plane->taxiing2 = 35.0f;
        plane->groundSpeed = c.speed;
        plane->pilotHealth = c.health;
        plane->CheckState();
        EXPECT_FLOAT_EQ(plane->pilotHealth, c.expected) << c.surface << " " << c.speed << " " << c.health;
        // All three top bits must be set together, the whole gear. One of them alone, 0x20000000,
        // is a single leg, as the repair test uses it.
        EXPECT_EQ((plane->stateFlags & 0xE0000000u) == 0xE0000000u, c.lost) << c.surface << " " << c.speed;
        // Once the legs are gone nothing more is taken.
        const float after = plane->pilotHealth;
        plane->CheckState();
        EXPECT_FLOAT_EQ(plane->pilotHealth, after);
    }
    // A network copy neither loses its gear nor gets a ground type.
    std::unique_ptr<PLANE> remote = Place(true, 0.0f, false, true);
    remote->flightState = 0;
    remote->taxiingSpeedLimit = 1;
    remote->taxiing1 = 15.0f;
    // The surface is still the rough ground of the last case, where a plane of this machine would
    // lose its gear at anything far above 15.
    remote->groundSpeed = 50.0f;
    remote->groundFlags = 0;
    remote->CheckState();
    EXPECT_FLOAT_EQ(remote->pilotHealth, 100.0f);
    EXPECT_EQ(remote->stateFlags & 0xE0000000u, 0u);
    EXPECT_EQ(remote->groundFlags & 0x300, 0);
}

TEST_F(PlaneStateChecksTest, InCatchUpAComputerPlaneSkipsItsEffectsButKeepsItsDamageState) {
    host_.catchingUp = true;
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
    plane->stateFlags |= FLIGHT::kFuselageLeak;
    plane->CheckState();
    EXPECT_TRUE(smoke_.made.empty());
    // The damage is still taken into previousFlags, so skipping the effects does not leave the
    // plane's record of its flags behind.
    EXPECT_EQ(plane->Checks().previousFlags & FLIGHT::kFuselageLeak, FLIGHT::kFuselageLeak);
    // The player's own plane keeps them.
    std::unique_ptr<PLANE> player = Place(false, 2000.0f, true);
    host_.player = player.get();
    player->stateFlags |= FLIGHT::kFuselageLeak;
    player->CheckState();
    EXPECT_EQ(smoke_.made.size(), 1u);
}

// One notice, 292, comes with burning fuel at 2.0. Neither the check with fuelBurn at 0 nor the
// later one at 0.05 adds another.
TEST_F(PlaneStateChecksTest, ThePlayerHearsOfLowFuelOnlyWithLimitedFuelAndInTheAir) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f, true);
    host_.player = plane.get();
    plane->fuelBurn = 1;
    plane->fuel = 2.0f;
    plane->CheckState();
    EXPECT_EQ(host_.notices, std::vector<int>{292});
    plane->fuelBurn = 0;
    plane->CheckState();
    plane->fuelBurn = 1;
    plane->fuel = 0.05f;
    plane->CheckState();
    EXPECT_EQ(host_.notices.size(), 1u);
}

}  // namespace

namespace {

TEST_F(PlaneStateChecksTest, RepairTakesTheTrailsAwayAndLostGearAndFlapsAreNoticed) {
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f, true);
    host_.player = plane.get();
    plane->stateFlags |= FLIGHT::kLeftLeak;
    plane->CheckState();
    ASSERT_EQ(smoke_.Live().size(), 1u);
    // The trail must be gone directly after the repair, without waiting for a state check.
    plane->Repair(1);
    EXPECT_TRUE(smoke_.Live().empty());
    // The leak gave a notice of its own, which is dropped here so that the list below holds only
    // the gear and the flaps.
    host_.notices.clear();
    plane->stateFlags |= 0x20000000u;  // a gear leg lost
    // Gear and flaps are lost in separate frames, which fixes the order of the notices: 225, then
    // 226. The extra check after them shows that neither is repeated while its bit stays set.
    plane->CheckState();
    plane->stateFlags |= 0x10000u;  // the flaps shot away
    plane->CheckState();
    plane->CheckState();
    EXPECT_EQ(host_.notices, (std::vector<int>{225, 226}));
    EXPECT_NE(plane->flapStageCount, 0) << "the player keeps his flap commands";
    // A computer plane loses its flap stages.
    std::unique_ptr<PLANE> computer = Place(false, 2000.0f);
    // The type must have flap stages to begin with, or the 0 at the end would prove nothing.
    ASSERT_NE(computer->flapStageCount, 0);
    computer->stateFlags |= 0x10000u;
    computer->CheckState();
    EXPECT_EQ(computer->flapStageCount, 0);
}

// Two planes on the ground differ only in engineKind, and the horizontal distance from plane to
// wash is compared as a ratio, so the test does not depend on the type's size.
TEST_F(PlaneStateChecksTest, AJetsWashReachesTwoPointTwoTimesAsFarBehindThePlane) {
    float reach[2] = {};
    for (int jet = 0; jet < 2; ++jet) {
        // Emptied at the start of each pass, when the plane of the pass before has already been
        // destroyed and no longer uses its sources.
        smoke_.made.clear();
        std::unique_ptr<PLANE> plane = Place(true, 0.0f);
        plane->StartEngines();
        // The engine needs many updates to gain power. The loop ends at a power above 0.5 or after
        // 200 updates, so an engine that does not start fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 200 && !(plane->GetEnginePowerAt(0) > 0.5f); ++i) plane->UpdateSurfaceState();
        ASSERT_GT(plane->GetEnginePowerAt(0), 0.1f);
        // The updates above step the plane, so speed and flight state are put back to standing on
        // the ground before the check that makes the wash.
        plane->groundSpeed = 0.0f;
        plane->flightState = 0;
        // The kind is changed only after the engine has run up, so both passes reach their power
        // in the same way.
        plane->engineKind = jet != 0 ? 2 : 0;
        plane->CheckState();
        ASSERT_EQ(smoke_.Live().size(), 1u) << jet;
        const VECTOR3 at = smoke_.Live()[0]->position, b = plane->GetPosition();
        reach[jet] = std::hypot(at.x - b.x, at.y - b.y);
        plane->LeaveWorld();
    }
    // A first distance near zero would make the ratio below meaningless.
    ASSERT_GT(reach[0], 0.5f);
    EXPECT_NEAR(reach[1] / reach[0], 2.2f, 1e-3f);
}

}  // namespace

namespace {

// The clock is driven by hand. The shortage starts at 1000, the loop ends at 39000 after 38
// seconds without a death, and at 41000 the 40000 allowed by the host have passed and the pilot
// dies.
TEST_F(PlaneStateChecksTest, WithoutOxygenHighUpThePlayerIsWarnedFiveTimesThenDies) {
    GAME_DEF& definition = *CurrentGameDef();
    // The plane flies at 1500, above the 1000 set here, so it needs oxygen whatever the game
    // definition held before.
    definition.oxygenLevel1 = 1000.0f;
    definition.oxygenLevel2 = 0.0f;
    std::unique_ptr<PLANE> plane = Place(false, 1500.0f, true);
    host_.player = plane.get();
    ASSERT_GT(plane->GetPosition().z, 1000.0f);
    plane->crewAlive = 1;
    // With the mask on and oxygen left the pilot breathes.
    plane->ToggleOxygenMask();
    ASSERT_TRUE(plane->Checks().oxygenMask);
    world_.now = 1000;
    plane->CheckState();
    // A start of 0 means that no shortage is running; the first check without the mask replaces it
    // with the current time.
    EXPECT_EQ(plane->Checks().hypoxiaStart, 0u);
    plane->ToggleOxygenMask();
    host_.hypoxiaLimit = 40000;
    // Over 38 seconds a warning every five seconds would come more than five times, so the loop
    // also reaches the cap.
    for (std::uint32_t t = 1000; t < 40000; t += 1000) {
        world_.now = t;
        plane->CheckState();
    }
    EXPECT_EQ(plane->Checks().hypoxiaStart, 1000u);
    EXPECT_EQ(host_.oxygenWarnings, 5) << "every five seconds, five at most";
    EXPECT_EQ(plane->stateFlags & 0x5u, 0u);
    world_.now = 41000;
    plane->CheckState();
    // Hypoxia sets both pilot bits, 0x4 and 0x1; the line before the last step shows that neither
    // was set earlier.
    EXPECT_EQ(plane->stateFlags & 0x5u, 0x5u);
    EXPECT_TRUE(plane->Checks().diedOfHypoxia);
    EXPECT_EQ(plane->crewAlive, 0);
    plane->CheckState();
    // The loss after hypoxia is kind 2.
    const std::vector<GAME_TESTING::RECORDING_PLANE_STATE_HOST::LOSS> expected = {{2, 1}};
    EXPECT_EQ(host_.losses, expected);
    EXPECT_EQ(host_.deathSounds, 2) << "the hypoxia and the pilot's death";
}

}  // namespace

namespace {

// The copy sits one unit above the ground. Silence of 8 seconds changes nothing, while 11 seconds
// lifts it to three units and gives it throttle, so the limit lies between the two.
TEST_F(PlaneStateChecksTest, ASilentNetworkCopyLowOverTheGroundIsHeldThreeAboveIt) {
    std::unique_ptr<PLANE> copy = Place(false, 500.0f, false, true);
    ASSERT_TRUE(copy->InWorld());
    copy->flightState = 1;
    const float height = static_cast<float>(copy->worldPosition[1]);
    world_.ground = height - 1.0f;
    // The moved ground has to be measured first, because the check compares the plane with the
    // ground height found here.
    copy->UpdateSurfaceState();
    world_.now = 20000;
    host_.lastStateTime = 12000;  // heard from 8 s ago: left alone
    copy->CheckState();
    // The tolerance is wide because the measurement also steps the flight model. After the lift
    // the height is set from the ground itself, so 1e-3 is enough there.
    EXPECT_NEAR(copy->worldPosition[1], copy->GroundZ() + 1.0, 0.5);
    host_.lastStateTime = 9000;  // 11 s ago
    copy->CheckState();
    EXPECT_NEAR(copy->worldPosition[1], copy->GroundZ() + 3.0, 1e-3);
    EXPECT_GE(copy->GetThrottle(0), 0.79f);
}

}  // namespace

namespace {

// The pilot's health from his vitality and, with the rear fuselage's
// break bit, from the wings (in parts of the type's wing area).
TEST_F(PlaneStateChecksTest, APilotIsLostWithHisVitalityOrWithTheWingsAfterABreak) {
    // The wings count only together with the break bit 0x80. Then 0x80000 or both bits of 0x300000
    // lose the pilot outright. With one wing torn, a difference of 0.25 is too much and 0.15 is
    // not; with none torn, 0.35 is too much and 0.25 is not. Apart from that the sum counts: 0.3 +
    // 0.28 = 0.58 is below 0.6 and lost, 0.45 + 0.2 = 0.65 is enough.
    const struct {
        const char* what;
        float vitality;
        std::uint32_t flags;
        float left, right;  // parts of the type's wing area
        bool lost;
    } cases[] = {
        {"whole", 100.0f, 0, 0.5f, 0.5f, false},
        {"vitality gone", 0.0f, 0, 0.5f, 0.5f, true},
        {"vitality below zero", -3.0f, 0, 0.5f, 0.5f, true},
        {"pilot's bit", 100.0f, 0x1, 0.5f, 0.5f, true},
        {"torn bits without the break bit", 100.0f, 0x380000, 0.1f, 0.5f, false},
        {"break bit, wings whole", 100.0f, 0x80, 0.5f, 0.5f, false},
        {"break bit and 0x80000", 100.0f, 0x80080, 0.5f, 0.5f, true},
        {"both wings torn", 100.0f, 0x300080, 0.5f, 0.5f, true},
        {"one torn, 0.25 apart", 100.0f, 0x100080, 0.5f, 0.25f, true},
        {"one torn, 0.15 apart", 100.0f, 0x200080, 0.5f, 0.35f, false},
        {"0.35 apart", 100.0f, 0x80, 0.5f, 0.15f, true},
        {"0.25 apart, enough left", 100.0f, 0x80, 0.45f, 0.2f, false},
        {"together below 0.6", 100.0f, 0x80, 0.3f, 0.28f, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
        // The table gives the wings as parts of this area, so the cases hold for whatever type the
        // fixture loads.
        const float area = plane->data->Float(PHYS_FIELD::kWingArea);
        ASSERT_GT(area, 0.0f);
        plane->condition = c.vitality;
        plane->stateFlags |= c.flags;
        plane->leftWingArea = c.left * area;
        plane->rightWingArea = c.right * area;
        // The damage check is called by itself, so nothing else in the frame's checks can change
        // the health it leaves.
        plane->CheckDamageState();
        EXPECT_EQ(plane->pilotHealth == 0.0f, c.lost) << c.what;
        // Vitality() stops at zero, also for the case that sets the condition to -3.
        EXPECT_GE(plane->Vitality(), 0.0f) << c.what;
    }
    // A repair gives the pilot his vitality back: he lives on.
    std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
    plane->condition = 0.0f;
    plane->CheckDamageState();
    ASSERT_EQ(plane->pilotHealth, 0.0f);
    plane->Repair(1);
    // Health is worked out anew from the vitality on each call, so the 0 from before the repair
    // does not stick. The call has to follow the repair to pick up the restored condition.
    plane->CheckDamageState();
    EXPECT_FLOAT_EQ(plane->pilotHealth, 100.0f);
    EXPECT_FLOAT_EQ(plane->Vitality(), 100.0f);
}

}  // namespace

namespace {

// The unit events posted, from and to.
struct UNIT_EVENTS : GAME::RECEIVER<PLANES::PLANE_UNIT_EVENT> {
    struct EVENT {
        std::uint32_t from, to;
        // Lets whole lists of events be compared with one EXPECT_EQ.
        bool operator==(const EVENT&) const = default;
    };
    std::vector<EVENT> got;
    void Receive(PLANES::PLANE_UNIT_EVENT& event) override { got.push_back({event.from, event.to}); }
};

// A flying plane is an air target, one on the ground a ground target and an
// obstacle in the units' ground registries, a crippled or stopped one only
// an obstacle with its unit event; a badly hurt pilot's plane posts it
// every frame, also in the air.
TEST_F(PlaneStateChecksTest, ThePlaneIsFiledForTheComputerUnitsByItsStateAndPostsItsUnitEvent) {
    // Both are shared by all cases, so each case has to leave the registries empty and start with
    // a cleared event list.
    RECORDING_GROUND_REGISTRIES registries;
    UNIT_EVENTS events;
    // The states used are 0 on the ground, 1 and 2 flying, 3 stopped and 4 wrecked. A flying plane
    // loses its air filing through a flag or a cut section, but not through the pilot's low
    // health, which only adds the event.
    const struct {
        const char* what;
        int state;
        std::uint32_t flags;
        std::uint16_t cut;
        float health;
        bool air, ground, obstacle, event;
    } cases[] = {
        {"flying", 1, 0, 0, 100.0f, true, false, false, false},
        {"flying, pilot hurt", 1, 0, 0, 2.0f, true, false, false, true},
        {"flying, controls gone", 2, 0x20, 0, 100.0f, false, false, false, true},
        {"flying out of control", 1, 0x800000, 0, 100.0f, false, false, false, true},
        {"flying, cut behind", 1, 0, 0x80, 100.0f, false, false, false, true},
        {"on the ground", 0, 0, 0, 100.0f, false, true, true, false},
        {"on the ground, pilot hurt", 0, 0, 0, 1.0f, false, true, true, true},
        {"on the ground, crippled", 0, 0x100, 0, 100.0f, false, false, true, true},
        {"stopped", 3, 0, 0, 100.0f, false, false, true, true},
        {"wrecked", 4, 0, 0, 100.0f, false, false, true, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PLANE> plane = Place(false, 2000.0f);
        const std::uint32_t unit = plane->Handle();
        ASSERT_NE(unit, 0u);
        // Each case starts from a plane already filed as an air target, so the ground cases also
        // test that the old filing is withdrawn when the state changes.
        plane->CheckState();  // filed as flying first
        ASSERT_TRUE(plane->Checks().registrations.airTarget);
        events.got.clear();
        plane->flightState = c.state;
        plane->stateFlags |= c.flags;
        plane->everBrokenSectionMask |= c.cut;
        plane->pilotHealth = c.health;
        // Two frames show the difference between the results: a filing is made once and stays at
        // one entry, while the event is posted again in each frame.
        for (int frame = 0; frame < 2; ++frame) plane->CheckState();
        EXPECT_EQ(plane->Checks().registrations.airTarget, c.air) << c.what;
        EXPECT_EQ(registries.TargetCount(), c.ground ? 1 : 0) << c.what;
        EXPECT_EQ(registries.ObstacleCount(), c.obstacle ? 1 : 0) << c.what;
        if (c.ground) {
            const GROUND_TARGET& target = *registries.targets.begin()->first;
            EXPECT_FLOAT_EQ(target.AimPoint().x, plane->GetPosition().x) << c.what;
        }
        // One event per frame makes two, with the plane's own handle as both sender and receiver.
        const std::vector<UNIT_EVENTS::EVENT> posted =
            c.event ? std::vector<UNIT_EVENTS::EVENT>(2, {unit, unit}) : std::vector<UNIT_EVENTS::EVENT>{};
        EXPECT_EQ(events.got, posted) << c.what << ": to the plane itself without a group";
        // The plane's own counter is never reset here. It matches because the first check, with
        // the plane whole and flying, posts nothing.
        EXPECT_EQ(plane->Checks().unitEventsPosted, static_cast<int>(posted.size())) << c.what;
        plane->LeaveWorld();
        EXPECT_EQ(registries.TargetCount() + registries.ObstacleCount(), 0)
            << c.what << ": leaving takes every filing out";
        EXPECT_FALSE(plane->Checks().registrations.airTarget) << c.what;
    }
}

}  // namespace
