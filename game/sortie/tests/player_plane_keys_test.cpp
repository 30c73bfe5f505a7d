// The player's plane's own flight keys through the real flight key table
// and the program's flight commands, over a made mission with its controls
// and the player's fighter in the air: gear, flaps, the bail-out with its
// confirmation, rockets, bombs falling back to a torpedo, the wheel brake
// and the trims.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "base/events/receivers.h"
#include "base/testing/scoped_interface.h"
#include "controls/flight_commands.h"
#include "controls/key_def.h"
#include "controls/key_tables.h"
#include "files/text_buffer.h"
#include "flight/stores/gun_table.h"
#include "flight/testing/dive_brake_type.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/player/player_control_input.h"
#include "mission/player/view_commands.h"
#include "mission/testing/fake_game_clock.h"
#include "mission/testing/fake_player_control_plane.h"
#include "mission/testing/fake_view_command_host.h"
#include "net/testing/fake_network_client.h"
#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "planes/hosts/program_force_feedback.h"
#include "planes/tests/plane_fixture.h"
#include "planes/tests/player_plane_fixture.h"
#include "planes/weapons/gun_manager.h"
#include "sortie/player/player_flight_commands.h"
#include "sortie/tests/mission_world_fakes.h"
#include "units/roadcars/drive_keys.h"

namespace {

constexpr int kHeld = 1;
constexpr int kPress = 2;
constexpr int kRelease = 4;

class PlayerPlaneKeys : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        PLANES_TESTING::LoadStoreTables(types_);
        types_.LoadWeaponTable(GUN_TABLE::kPath);
        mission_.MakeMission();
        ASSERT_NE(mission_.Controls(), nullptr);
        ASSERT_NE(mission_.Frame(), nullptr);
        Fly(*plane_);
    }
    void TearDown() override {
        plane_->LeaveWorld();
        mission_.DestroyMission();
        types_.ReleaseGameTables();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    // The plane in the air 2000 m up, past the steps the keys wait for.
    void Fly(PLANES::PLAYER_PLANE& plane) {
        const VECTOR3 point{0, 0, 2000}, heading{0, 1, 0};
        plane.PlaceForStart(false, &point, &heading);
        plane.flightState = 1;
        plane.stepCount = 60;
        plane.trueAirspeed = 80.0f;
        PLANES::PLAYER_PLANE::SetCurrent(&plane);
    }
    // The key table's handler of the command, as the keyboard calls it.
    static void Key(int command, int event) {
        const GAME::KEY_COMMAND* entry = GAME::FindFlightCommand(command);
        ASSERT_NE(entry, nullptr) << command;
        entry->handler(event);
    }
    static void Tap(int command) {
        Key(command, kPress);
        Key(command, kRelease);
    }
    // Program frames of one tick each: the keys' rates go to the controls.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            GAME_TESTING::FAKE_GAME_CLOCK::Now() += MISSION_LOOP::MISSION_FRAME::kTickMilliseconds;
            mission_.MissionStep()();
        }
    }
    MISSION_LOOP::PLAYER_CONTROL_INPUT& Controls() { return *mission_.Controls(); }

    GAME_TESTING::FAKE_GAME_CLOCK clock_{5000};
    SORTIE_TESTING::MISSION_WORLD_FAKES world_;
    GAME_TESTING::FAKE_NETWORK_CLIENT network_;
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE controlPlane_;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkInstalled_{network_};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_CONTROL_PLANE> controlPlaneInstalled_{controlPlane_};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    GAME::COMMAND_TABLE table_;
    MISSION_LOOP::ADMIN_COMMANDS admin_{table_};
    MISSION_LOOP::CHAT_ENTRY chat_{admin_};
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST viewHost_;
    MISSION_LOOP::VIEW_COMMANDS viewCommands_{viewHost_};
    PLANES::PROGRAM_FORCE_FEEDBACK forceFeedback_;
    SORTIE::PLAYER_FLIGHT_COMMANDS commands_{mission_, chat_, viewCommands_, &forceFeedback_};
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> commandsInstalled_{commands_};
};

// G in the air starts the gear moving with its bump on the stick, and a
// second G reverses it while it moves; standing on the ground with the gear
// down, or before the 50th step, G does nothing.
TEST_F(PlayerPlaneKeys, TheGearKeyMovesTheGearInTheAirAndIsRefusedOnTheGround) {
    ASSERT_EQ(plane_->gearMotion, 0);
    const auto calls = forceFeedback_.DeviceCalls();
    Key(121, kPress);
    const int first = plane_->gearMotion;
    EXPECT_NE(first, 0);
    EXPECT_GT(forceFeedback_.DeviceCalls(), calls) << "the gear's bump";
    Key(121, kPress);
    EXPECT_EQ(plane_->gearMotion, -first) << "reversed";

    const struct {
        int flightState;
        std::uint32_t steps;
    } refused[] = {{0, 60}, {1, 49}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.flightState);
        plane_->SetGearDown();
        plane_->gearMotion = 0;
        plane_->flightState = c.flightState;
        plane_->stepCount = c.steps;
        Key(121, kPress);
        EXPECT_EQ(plane_->gearMotion, 0);
    }
}

// F lowers the flaps a stage with the bump, D raises them.
TEST_F(PlayerPlaneKeys, TheFlapKeysStepTheFlapsWithTheirBump) {
    ASSERT_GT(plane_->flapStageCount, 0);
    plane_->indicatedAirspeed = 30.0f;
    const int stage = plane_->flapTargetStage;
    const auto calls = forceFeedback_.DeviceCalls();
    Key(109, kPress);
    EXPECT_EQ(plane_->flapTargetStage, stage + 1);
    EXPECT_EQ(plane_->flapMotion, 1);
    EXPECT_GT(forceFeedback_.DeviceCalls(), calls);
    Key(110, kPress);
    EXPECT_EQ(plane_->flapTargetStage, stage);
}

// Alt+E once waits for the confirmation (text 53 blinks) and does not bail
// out; a second press within 2 s bails out. After 2 s the next press only
// starts the wait again.
TEST_F(PlayerPlaneKeys, TheBailOutKeyWantsASecondPressWithinTwoSeconds) {
    Key(126, kPress);
    EXPECT_TRUE(Controls().BailOutPending());
    EXPECT_FALSE(plane_->BailingOut());
    Frames(101);  // 2020 ms of ticks
    Key(126, kPress);
    EXPECT_TRUE(Controls().BailOutPending()) << "waiting anew";
    EXPECT_FALSE(plane_->BailingOut());
    Frames(50);
    Key(126, kPress);
    EXPECT_FALSE(Controls().BailOutPending());
    EXPECT_TRUE(plane_->BailingOut());
}

// Neither as a ghost nor from a plane that cannot bail out (on the ground)
// does the first press start the wait.
TEST_F(PlayerPlaneKeys, TheBailOutKeyWaitsForNothingAsAGhostOrOnTheGround) {
    mission_.Frame()->End().ghost = 1;
    Key(126, kPress);
    EXPECT_FALSE(Controls().BailOutPending());
    mission_.Frame()->End().ghost = 0;
    plane_->flightState = 0;
    Key(126, kPress);
    EXPECT_FALSE(Controls().BailOutPending());
}

// Ctrl+Space with rockets aboard arms them while held; letting go stops them.
TEST_F(PlayerPlaneKeys, TheRocketKeyFiresWhileHeld) {
    CurrentGameDef()->bombsFighters = 1;
    ASSERT_TRUE(plane_->ApplyLoadoutPreset(1));
    Key(173, kPress);
    EXPECT_EQ(plane_->rocketRequest, 1);
    EXPECT_NE(plane_->rocketsArmed, 0);
    Key(173, kRelease);
    EXPECT_EQ(plane_->rocketRequest, 0);
    EXPECT_EQ(plane_->rocketsArmed, 0);
}

// The bomb key on a plane without bombs but with a torpedo drops the
// torpedo; a ghost's keys hold fire.
TEST_F(PlayerPlaneKeys, TheBombKeyDropsTheTorpedoWhenNoBombGoes) {
    auto torpedoBomber = std::make_unique<PLANES::PLAYER_PLANE>(types_, types_.ByIndex(2)->record.typeId, 1);
    torpedoBomber->Repair(1);
    Fly(*torpedoBomber);
    ASSERT_TRUE(torpedoBomber->ApplyLoadoutPreset(5));
    mission_.Frame()->End().ghost = 1;
    Key(174, kPress);
    EXPECT_EQ(torpedoBomber->torpedoArmed, 0) << "a ghost holds fire";
    mission_.Frame()->End().ghost = 0;
    Key(174, kPress);
    EXPECT_EQ(torpedoBomber->bombRequest, 0);
    EXPECT_NE(torpedoBomber->torpedoArmed, 0);
    Key(174, kRelease);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    torpedoBomber->LeaveWorld();
}

// B held for ten frames raises the wheel brake by 2 x S x rate each frame
// (the rate 0.001 a unit of the tick budget of 32); let go, it bleeds off a
// quarter a frame. The parking brake adds 0.1 a frame.
TEST_F(PlayerPlaneKeys, TheBrakeKeyRaisesTheWheelBrakeEachFrameItIsHeld) {
    ASSERT_EQ(GAME::FindFlightCommand(123)->flags & 0xff, 0xe9) << "a held key";
    for (int frame = 0; frame < 10; ++frame) {
        Key(123, kHeld);
        mission_.ProcessPlayerControls();
    }
    ASSERT_FALSE(controlPlane_.values.empty());
    EXPECT_NEAR(controlPlane_.values.back().brake, 10 * 2 * 0.001f * 32, 1e-5f);
    mission_.ProcessPlayerControls();
    EXPECT_NEAR(controlPlane_.values.back().brake, 0.64f * 0.75f, 1e-5f);
    Tap(124);
    EXPECT_TRUE(Controls().State().parkingBrake);
    mission_.ProcessPlayerControls();
    EXPECT_NEAR(controlPlane_.values.back().brake, 0.58f, 1e-5f);
}

// B held also brakes the units the player drives, with or without a plane
// in the world, and clears the pending engine word.
TEST_F(PlayerPlaneKeys, TheBrakeKeyBrakesTheDrivenUnitsAndClearsThePendingEngine) {
    struct BRAKES : GAME::RECEIVER<AI::KEY666BRAKES> {
        int received = 0;
        void Receive(AI::KEY666BRAKES&) override { ++received; }
    } brakes;
    for (const bool inWorld : {true, false}) {
        SCOPED_TRACE(inWorld);
        if (!inWorld)
            PLANES::PLAYER_PLANE::SetCurrent(nullptr);
        brakes.received = 0;
        Controls().State().pendingEngine = 2;
        Key(123, kHeld);
        EXPECT_EQ(brakes.received, 1);
        EXPECT_EQ(Controls().State().pendingEngine, -1);
        Key(123, kPress);
        EXPECT_EQ(brakes.received, 1) << "only while held";
    }
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
}

// The game data's types with dive brakes fitted, as a type table reads them.
bool ReadWithDiveBrakes(const std::string& name, bool scrambled, std::vector<unsigned char>& bytes) {
    GAME::TEXT_BUFFER buffer;
    if (buffer.LoadFile(name.c_str(), scrambled ? 1 : 0) == 0)
        return false;
    bytes.assign(buffer.Data(), buffer.Data() + buffer.Size());
    if (name.ends_with("_P.TXP"))
        FLIGHT_TESTING::FitDiveBrakes(bytes.data(), bytes.size());
    return true;
}

// V puts the dive brakes out and takes them in again on a type that has
// them; on the built fighter (none), or on a plane out of control, nothing.
TEST_F(PlayerPlaneKeys, TheDiveBrakeKeyTogglesTheBrakesOfATypeWithThem) {
    PLANES::PLANE_TYPE_TABLE divers(&ReadWithDiveBrakes);
    divers.LoadPlanesList();
    auto diver = std::make_unique<PLANES::PLAYER_PLANE>(divers, divers.ByIndex(0)->record.typeId, 1);
    diver->Repair(1);
    Fly(*diver);
    Key(122, kPress);
    EXPECT_EQ(diver->diveBrakesOut, 1);
    Key(122, kPress);
    EXPECT_EQ(diver->diveBrakesOut, 0);
    diver->stateFlags |= 0x4;  // the crew gone
    Key(122, kPress);
    EXPECT_EQ(diver->diveBrakesOut, 0);
    diver->stateFlags &= ~0x4u;
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    diver->LeaveWorld();
    Key(122, kPress);
    EXPECT_EQ(plane_->diveBrakesOut, 0) << "the built fighter has none";
}

// A: the program's pilots are of the most capable state (0), whom the key
// does not put on level flight; a pilot flying a manoeuvre is taken off it
// and the player has the plane again.
TEST_F(PlayerPlaneKeys, TheLevelFlightKeyEndsAManeuverAndStartsNoneForTheMostCapable) {
    const PLANES::PLNPILOT* idle = &plane_->Pilot();
    Key(127, kPress);
    EXPECT_EQ(&plane_->Pilot(), idle) << "refused at pilot state 0";
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), *plane_, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    ASSERT_STREQ(plane_->Pilot().GetShortName(), "level flight");
    Key(127, kPress);
    EXPECT_STREQ(plane_->Pilot().GetShortName(), "player");
}

// The trim keys step a trim by 0.00004 (rudder 0.00005) x S x B each held
// frame, up to their bounds (the flight model keeps the elevator at -0.33
// down); without a trimmer nothing moves.
TEST_F(PlayerPlaneKeys, TheTrimKeysStepTheTrimsWithinTheirBounds) {
    plane_->hasElevatorTrimmer = plane_->hasAileronTrimmer = plane_->hasRudderTrimmer = 1;
    const struct {
        int command;
        float PLN_PHYS::*trim;
        float step, bound;
    } cases[] = {
        {132, &PLN_PHYS::elevatorTrim, 0.00128f, 0.36f}, {133, &PLN_PHYS::elevatorTrim, -0.00128f, -0.33f},
        {131, &PLN_PHYS::aileronTrim, 0.00128f, 0.25f},  {130, &PLN_PHYS::aileronTrim, -0.00128f, -0.25f},
        {129, &PLN_PHYS::rudderTrim, 0.0016f, 0.7f},     {128, &PLN_PHYS::rudderTrim, -0.0016f, -0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        PLN_PHYS& model = *plane_;
        model.*c.trim = 0.0f;
        Key(c.command, kHeld);
        EXPECT_NEAR(model.*c.trim, c.step, 1e-6f);
        for (int frame = 0; frame < 1000; ++frame) Key(c.command, kHeld);
        EXPECT_FLOAT_EQ(model.*c.trim, c.bound);
        model.*c.trim = 0.0f;
    }
    plane_->hasElevatorTrimmer = 0;
    Key(132, kHeld);
    EXPECT_EQ(plane_->elevatorTrim, 0.0f);
}

// Ctrl+Backspace opens the bomb bay and closes it again (a ghost's keys
// hold it); Ctrl+W sets full throttle or the boost on all engines and the
// controls take it; S puts the trims back and centres the deflections.
TEST_F(PlayerPlaneKeys, TheBayBoostAndTrimResetKeys) {
    ASSERT_EQ(plane_->BombBay().state, 1) << "closed";
    mission_.Frame()->End().ghost = 1;
    Tap(175);
    EXPECT_EQ(plane_->BombBay().state, 1);
    mission_.Frame()->End().ghost = 0;
    Tap(175);
    EXPECT_EQ(plane_->BombBay().state, 2) << "opening";
    Tap(175);
    EXPECT_EQ(plane_->BombBay().state, 3) << "closing";

    plane_->SetThrottle(0.5f, 0);
    Tap(120);
    EXPECT_GE(plane_->throttleCommand, 1.0f);
    EXPECT_FLOAT_EQ(Controls().State().throttle, plane_->throttleCommand);

    plane_->hasElevatorTrimmer = 1;
    plane_->SetElevatorTrim(0.2f);
    Controls().State().deflection = {0.1f, 0.3f, -0.2f};
    Tap(108);
    EXPECT_EQ(plane_->elevatorTrim, 0.0f);
    EXPECT_EQ(Controls().State().deflection, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}

// Space presses both trigger groups and lets them go; Alt+Space and
// Shift+Space one group each.
TEST_F(PlayerPlaneKeys, TheTriggerKeysPressTheirGroups) {
    const struct {
        int command;
        bool first, second;
    } cases[] = {{170, true, true}, {171, true, false}, {172, false, true}};
    // A fighter armed from the gun table.
    auto fighter = std::make_unique<PLANES::PLAYER_PLANE>(types_, types_.ByIndex(0)->record.typeId, 1);
    fighter->Repair(1);
    Fly(*fighter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        fighter->stepCount += 500;  // past the guns' wait between presses
        Key(c.command, kPress);
        EXPECT_EQ(fighter->Guns().TriggerHeld(0), c.first);
        EXPECT_EQ(fighter->Guns().TriggerHeld(1), c.second);
        Key(c.command, kRelease);
        EXPECT_FALSE(fighter->Guns().TriggerHeld(0));
        EXPECT_FALSE(fighter->Guns().TriggerHeld(1));
    }
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    fighter->LeaveWorld();
}

// Ctrl+F is held for the gunners' mode only with the arena's clutch 1 and
// the clutch in (the player has the gunners, mode 0): held, the computer has
// them (1), let go, the player again. Without the clutch in, or with the
// arena's other clutch rules, neither the press nor the release changes them.
TEST_F(PlayerPlaneKeys, TheGunnerModeKeyLendsTheGunnersToTheComputerWhileHeldWithTheClutchIn) {
    const struct {
        int arenaClutch;
        bool clutchIn;
        int before, held, released;
    } cases[] = {
        {1, true, 0, 1, 0},   // the player's gunners, lent while held
        {1, false, 1, 1, 1},  // the computer's: the release hands nothing over
        {2, false, 0, 0, 0},  // the crew's gunners always
        {0, false, 1, 1, 1},  // the computer's always
        {0, true, 0, 0, 0},   // a clutch left in from an arena that allowed it
    };
    viewHost_.player = plane_.get();
    viewHost_.usable = {true};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.arenaClutch) + (c.clutchIn ? " in" : " out"));
        if (viewCommands_.GunnerClutch() != c.clutchIn)
            viewCommands_.ToggleGunnerClutch();
        ASSERT_EQ(viewCommands_.GunnerClutch(), c.clutchIn);
        CurrentGameDef()->bomberGunnerClutch = c.arenaClutch;
        plane_->SetGunOwnerMode(c.before);
        Key(177, kPress);
        EXPECT_EQ(plane_->GunOwnerMode(), c.held);
        Key(177, kRelease);
        EXPECT_EQ(plane_->GunOwnerMode(), c.released);
    }
}

}  // namespace
