// The plane's sounds on the game data's fighter over counting channels: the
// engine chain by engine state and kind, where engine sounds play, the gun
// bursts, the cockpit warnings and the chain's fatal invariant.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/testing/scoped_interface.h"
#include "core/base/fatal_error.h"
#include "defs/game_def.h"
#include "files/fatal_report.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/engines/engine_element.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/weapons/plane_payload.h"
#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"
#include "world/testing/recording_effect_film.h"

namespace {

using PLANES::PLANE;
using PLANES::PLANE_SOUNDS;
namespace PS = PLANES::PLANE_SOUND;
namespace S = GAME::SOUND;

// Answers each model request with a newly made blank object, whatever the name, so a plane can be
// built without a real model being loaded.
struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

// The buzzer switch is a plain field so that a test can flip it between updates; the engine volume
// stays fixed at 100.
struct SETTINGS : PLANES::PLANE_SOUND_SETTINGS {
    bool StallBuzzer() override { return buzzer; }
    int EngineVolume() override { return 100; }
    bool buzzer = true;
};

// Builds the world a plane needs out of fakes and installs them for the length of one test. Tests
// get their plane from Place, change its fields by hand, run an update and then read the live
// source list or the plane's own slots.
class PlaneSoundsTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        // The type is taken from the first row of the loaded list, so the list must be loaded
        // before this line.
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        TERRAIN_WORLD::ResetAirfieldNumbering();
        // Gives the 37 numbers from 9 to 45 one and the same definition and wave, so sounds can be
        // told apart by number only. The factor 1/990 is the reciprocal of 1000 - 10, the span
        // between the first two values. A test that needs a number outside this range must define
        // it itself.
        for (int number = 9; number <= 45; ++number)
            S::DefineSound(number, S::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 1, 0, 1.0f},
                           S::WAVE{kBytes, 4});
    }
    // The plane goes first, because its destruction removes its sounds and so needs the sources,
    // models and game definition still in place. Sources are deleted before the sounds they play
    // are cleared, and the base class is torn down last.
    void TearDown() override {
        plane_.reset();
        S::DeleteAllSources();
        S::ClearSounds();
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        TERRAIN_WORLD::ClearAirfields();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        AI::ClearAllUnitTypes();
        ARCHIVES::TearDown();
    }
    // Builds a plane and puts it 1500 up, facing along y. The new plane is constructed before the
    // assignment destroys the previous one, and a reference from an earlier call is dead
    // afterwards. Only a human plane is entered as host_.player; a computer plane leaves that
    // pointer as it was.
    PLANE& Place(bool human) {
        plane_ = std::make_unique<PLANE>(table_, typeId_, human, false, 0);
        const VECTOR3 point{0, 0, 1500.0f}, heading{0, 1, 0};
        plane_->PlaceForStart(false, &point, &heading);
        if (human)
            host_.player = plane_.get();
        return *plane_;
    }
    PLN_ENGINE& Engine() { return *plane_->EngineAt(0); }
    // Turns the engine kind into a column of the sound tables: 0 and 1 stand for themselves and
    // every other value falls to 2. A kind of 5, for example, reads column 2.
    int Kind() const { return plane_->engineKind == 0 || plane_->engineKind == 1 ? plane_->engineKind : 2; }
    // The sound engine 0 plays, -1 for none.
    int EngineSound() {
        const S::SOURCE* source = plane_->Sounds().EngineSound(0);
        return source != nullptr ? source->tag : -1;
    }
    // Writes the state straight into engine 0, runs one update and returns the sound playing after
    // it. The result need not belong to the new state, as an earlier sound may still be holding
    // the slot.
    int EngineStep(std::uint32_t state) {
        Engine().startState = state;
        plane_->Sounds().UpdateEngineSounds(host_.player == plane_.get());
        return EngineSound();
    }
    // Walks the global source list, so it also counts one-shots that overlap, and sources that
    // belong to other owners.
    static int Count(int tag) {
        int n = 0;
        for (const S::SOURCE* s = S::FirstSource(); s != nullptr; s = s->next) n += s->tag == tag ? 1 : 0;
        return n;
    }

    // Static storage keeps the bytes at one address for as long as a sound definition may refer to
    // them.
    static constexpr unsigned char kBytes[4] = {1, 2, 3, 4};
    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    SOUND_TESTING::COUNTING_CHANNELS channels_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    // Each installer is declared after the object it installs. Members are destroyed in reverse
    // order, so the interface is released before its object goes; keep these pairs in this order.
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> installed_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
    GAME_TESTING::RECORDING_PLANE_STATE_HOST host_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled_{host_};
    SETTINGS settings_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_SOUND_SETTINGS> settingsInstalled_{settings_};
    // Declared last, so it is destroyed before the fakes it works with even if TearDown has not
    // emptied it.
    std::unique_ptr<PLANE> plane_;
};

TEST_F(PlaneSoundsTest, ARunningEngineSoundsFromTheFrontOfAComputerPlaneAndFromItsEngineOnThePlayers) {
    for (bool human : {false, true}) {
        PLANE& plane = Place(human);
        ASSERT_GE(plane.engineCount, 1);
        EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[Kind()]);
        const S::SOURCE* source = plane.Sounds().EngineSound(0);
        ASSERT_NE(source, nullptr);
        // Compares addresses and not coordinates: the source must refer to the plane's own point
        // to move along with it.
        EXPECT_EQ(source->offset, human ? &plane.Sounds().EnginePoint(0) : &plane.Sounds().FrontPoint());
        // The whole flag word is compared, so an extra flag fails the test as surely as a lacking
        // one.
        EXPECT_EQ(source->flags,
                  S::SOURCE_DYNAMIC_SHIFT | S::kLevelOffset | S::kDoppler | S::kFrequencyFactor);
        EXPECT_EQ(S::ActiveSourceCount(), 1);
        // The plane's sound goes with the plane.
        plane_.reset();
        EXPECT_EQ(S::ActiveSourceCount(), 0);
        // The plane behind this pointer has just been destroyed, and Place does not clear the
        // pointer for a computer plane.
        host_.player = nullptr;
    }
}

// A plane that leaves the world falls silent there and then, though it is
// kept for its next sortie and no longer checked each frame.
TEST_F(PlaneSoundsTest, APlaneLeavingTheWorldFallsSilentAtOnce) {
    PLANE& plane = Place(false);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[Kind()]);
    ASSERT_EQ(S::ActiveSourceCount(), 1);
    EXPECT_EQ(plane.LeaveWorld(), 1);
    EXPECT_EQ(S::ActiveSourceCount(), 0);
    // The plane's slot must be emptied along with the global list, or it would go on pointing at a
    // deleted source.
    EXPECT_EQ(plane.Sounds().EngineSound(0), nullptr);
}

// Follows one engine through its states. Deleting the source stands in for a sound reaching its
// end: the plane is told of the removal and picks the next sound from the engine state at that
// moment.
TEST_F(PlaneSoundsTest, AStartedEngineWaitsForItsSpinDownButCutsItsWindmillingAtOnce) {
    Place(true);
    const int k = Kind();
    // Column 2 has no windmilling sound, so the later steps hold for propeller kinds only.
    ASSERT_NE(k, 2) << "the fighter has propeller engines";
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[k]);
    // Spinning down: the running sound gives way to the spin-down sound in the chain.
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kSpinningDown), PS::kSpinDown[k]);
    // The state is already starting, but the spin-down sound keeps the slot until it has ended.
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kStarting), PS::kSpinDown[k]);
    S::DeleteSource(plane_->Sounds().EngineSound(0));  // the spin-down sound ends
    // The end of a spin-down starts nothing by itself, even with the engine starting; the next
    // update has to do it.
    EXPECT_EQ(EngineSound(), -1);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kStarting), PS::kStarting[k]);
    // The starting sound ends into the running one.
    S::DeleteSource(plane_->Sounds().EngineSound(0));
    // No update has run since the deletion, so the removal itself started the running sound,
    // although the state still says starting.
    EXPECT_EQ(EngineSound(), PS::kRunning[k]);
    // Windmilling is cut at once.
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kOff), -1);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kWindmilling), PS::kWindmill);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kStarting), PS::kStarting[k]);
    // Over-revving replaces the running sound; back to running replaces it again.
    S::DeleteSource(plane_->Sounds().EngineSound(0));
    // Deleting the starting sound has put the running one in the slot, and that is the sound
    // replaced here.
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kOverrunning), PS::kOverRev[k]);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[k]);
    // A single source is left after all the changes, which shows that replaced sounds were removed
    // and not left playing underneath.
    EXPECT_EQ(S::ActiveSourceCount(), 1);
}

TEST_F(PlaneSoundsTest, AJetNeverWindmillsAndSoundsItsOwnKind) {
    Place(false);
    // The kind is forced by hand after placing, since the fighter from the data has propeller
    // engines.
    plane_->engineKind = 2;
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kWindmilling), -1);
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[2]);
    // Windmilling after running must also end the running sound, not merely fail to start one of
    // its own.
    EXPECT_EQ(EngineStep(PLN_ENGINE_STATE::kWindmilling), -1);
    EXPECT_EQ(S::ActiveSourceCount(), 0);
}

TEST_F(PlaneSoundsTest, AnEngineStateBeyondWindmillingInTheChainIsFatal) {
    Place(false);
    ASSERT_EQ(EngineStep(PLN_ENGINE_STATE::kRunning), PS::kRunning[Kind()]);
    // Static because the hooks below are lambdas without captures, which cannot reach ordinary
    // local variables.
    static std::string message, place;
    const GAME::REPORT_HOOK savedHook =
        GAME::SetReportHook([](const char*, const char* text, const char* where) {
            message = text;
            place = where;
        });
    const CORE::FATAL_HANDLER saved =
        CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
    // The state is changed without an update, so it is first looked at when the running sound is
    // removed on the next line. The handler throws, which turns the fatal error into something the
    // test can catch.
    Engine().startState = 6;
    EXPECT_THROW(S::DeleteSource(plane_->Sounds().EngineSound(0)), std::runtime_error);
    CORE::SetFatalHandler(saved);
    GAME::SetReportHook(savedHook);
    // Puts back a valid state before TearDown removes the plane, so that its cleanup cannot meet
    // the fatal state again.
    Engine().startState = PLN_ENGINE_STATE::kOff;
    EXPECT_EQ(message, "PLANE::RemoveSoundSource(" + std::to_string(PS::kRunning[Kind()]) +
                           "). NewEngineState=6, Eng=0");
    EXPECT_NE(place.find("plane_sounds.cpp"), std::string::npos) << place;
}

// Bits 1 and 2 hold the sounds 20 and 21 for as long as they are set, while bit 16 fires the
// one-shot 24. The masks run 17, 17, 18, 0: sound 20 starts, nothing changes, 21 takes over from
// 20 with a second burst, then 21 stops.
TEST_F(PlaneSoundsTest, GunBurstsFollowTheGunSoundBits) {
    PLANE_SOUNDS& sounds = Place(false).Sounds();
    sounds.UpdateGunSounds(1u | 16u);
    EXPECT_NE(sounds.Playing(20), nullptr);
    // Bursts may overlap, so they are counted; a lookup by number would show only that one exists.
    EXPECT_EQ(Count(24), 1);
    sounds.UpdateGunSounds(1u | 16u);  // unchanged: nothing new
    EXPECT_EQ(Count(24), 1);
    sounds.UpdateGunSounds(2u | 16u);  // every change with bit 16 bursts again
    EXPECT_EQ(Count(24), 2);
    EXPECT_EQ(sounds.Playing(20), nullptr);
    EXPECT_NE(sounds.Playing(21), nullptr);
    sounds.UpdateGunSounds(0u);
    EXPECT_EQ(sounds.Playing(21), nullptr);
    EXPECT_EQ(Count(24), 2);  // one-shots end by themselves
}

TEST_F(PlaneSoundsTest, TheStallBuzzerSoundsInTheCockpitOnlyWithItsSetting) {
    for (bool buzzer : {true, false}) {
        PLANE& plane = Place(true);
        settings_.buzzer = buzzer;
        host_.viewFromCrew = true;
        // Flight state 2 and the view from the crew are the same in both rounds, so the setting
        // alone decides.
        plane.flightState = 2;
        plane.Sounds().UpdateGroundSounds(false);
        EXPECT_EQ(plane.Sounds().Playing(PS::kStallBuzzer) != nullptr, buzzer);
        host_.viewFromCrew = false;  // another view: the cockpit falls silent
        plane.Sounds().UpdateGroundSounds(false);
        EXPECT_EQ(plane.Sounds().Playing(PS::kStallBuzzer), nullptr);
        plane.flightState = 1;
    }
}

// The airframe's load near either of the fighter's limits (8 and -4 g):
// above 8 - 1 or below -4 + 0.9, measured as the limits measure it.
TEST_F(PlaneSoundsTest, TheStructureGroansNearEitherLoadLimit) {
    struct CASE {
        float load;
        bool groans;
    };
    // At 0.96 of the load, 7.2 gives 6.912, under 7, and 7.3 gives 7.008, over it. On the other
    // side -3.2 gives -3.072, still above -3.1, and -3.3 gives -3.168, below it.
    const CASE cases[] = {{1.0f, false}, {7.2f, false}, {7.3f, true}, {-3.2f, false}, {-3.3f, true}};
    PLANE& plane = Place(true);
    host_.viewFromCrew = true;
    plane.flightState = 1;
    plane.gForce = 1.0f;
    // One plane goes through all the cases, so the order matters: the step from 7.3 to -3.2 also
    // checks that a groan already sounding is stopped.
    for (const CASE& c : cases) {
        plane.loadFactor = plane.averageLoadFactor = c.load;  // 0.96 x the load
        plane.Sounds().UpdateGroundSounds(false);
        EXPECT_EQ(plane.Sounds().Playing(PS::kStructure) != nullptr, c.groans) << c.load;
    }
}

// High up without oxygen the player hears the lack of it, in the cockpit
// only; with the mask on it ends.
TEST_F(PlaneSoundsTest, ThePlayerHearsTheLackOfOxygenFromTheCockpit) {
    // The level lies below the 1500 at which Place puts the plane, so oxygen is lacking from the
    // first check.
    CurrentGameDef()->oxygenLevel1 = 1000.0f;
    PLANE& plane = Place(true);
    ASSERT_GT(plane.GetPosition().z, 1000.0f);
    plane.flightState = 1;
    world_.now = 1000;
    // Far beyond the clock, which stays at 1000, so the pilot cannot die during the test and
    // silence the sound that way.
    host_.hypoxiaLimit = 1000000;
    host_.viewFromCrew = true;
    plane.CheckState();
    EXPECT_NE(plane.Sounds().Playing(PS::kOxygen), nullptr);
    host_.viewFromCrew = false;
    plane.CheckState();
    EXPECT_EQ(plane.Sounds().Playing(PS::kOxygen), nullptr);
    host_.viewFromCrew = true;
    plane.CheckState();
    // The sound must be back before the mask goes on, or its absence at the end would prove
    // nothing.
    ASSERT_NE(plane.Sounds().Playing(PS::kOxygen), nullptr);
    plane.ToggleOxygenMask();
    ASSERT_TRUE(plane.Checks().oxygenMask);
    plane.CheckState();
    EXPECT_EQ(plane.Sounds().Playing(PS::kOxygen), nullptr);
}

TEST_F(PlaneSoundsTest, ATouchdownKnocksWithTheLeverSetAndThumpsWhenHard) {
    struct CASE {
        float speed, sink, lever;
        bool knock, thump;
    } cases[] = {
        {30.0f, -1.0f, 1.0f, true, false},
        {30.0f, -3.0f, 0.0f, false, true},
        {5.0f, -1.0f, 1.0f, false, false},
    };
    for (const CASE& c : cases) {
        PLANE& plane = Place(false);
        plane.flightState = 1;
        // The first call records the plane as flying; the second then sees the change from 1 to 0
        // as a touchdown. Without the first call the change would depend on the state the plane
        // was placed in.
        plane.Sounds().FollowFlightState();
        plane.flightState = 0;
        // The plane faces along y, so the speed goes there, and a negative z is the sink.
        plane.groundVelocity = VECTOR3{0.0f, c.speed, c.sink};
        plane.SetLeverPosition(c.lever);
        plane.Sounds().FollowFlightState();
        EXPECT_EQ(plane.Sounds().Playing(PS::kTouchdown) != nullptr, c.knock) << c.speed << " " << c.lever;
        EXPECT_EQ(plane.Sounds().Playing(PS::kHardTouchdown) != nullptr, c.thump) << c.sink;
    }
}

// Coming to rest (state 3 crashed, 4 finished) empties every payload slot;
// a touchdown or a take-off keeps them.
TEST_F(PlaneSoundsTest, ComingToRestEmptiesThePayloadSlots) {
    struct CASE {
        int from, to;
        bool emptied;
    } cases[] = {{1, 3, true}, {0, 4, true}, {2, 4, true}, {1, 0, false}, {0, 1, false}, {3, 3, false}};
    for (const CASE& c : cases) {
        PLANE& plane = Place(false);
        plane.flightState = c.from;
        // Records the starting state before the slots are filled. Entering state 3 here could
        // itself empty them, and the case 3 to 3 must begin with a full load.
        plane.Sounds().FollowFlightState();
        PLANES::PAYLOAD_GROUP& fuselage = plane.payload.groups[1];
        fuselage.bombs[0] = PLANES::PLOAD::Set(PLANES::PLOAD::kBomb, 2, 1);
        fuselage.torpedo = PLANES::PLOAD::Set(PLANES::PLOAD::kTorpedo, 1, 0);
        plane.payload.groups[2].rockets[11] = PLANES::PLOAD::Set(PLANES::PLOAD::kRocket, 1, 3);
        plane.flightState = c.to;
        plane.Sounds().FollowFlightState();
        // Both flags demand the same of all three slots, so a payload that is only partly emptied
        // is neither empty nor kept and fails in either kind of case.
        const bool empty = fuselage.bombs[0] == PLANES::PLOAD::kEmpty &&
                           fuselage.torpedo == PLANES::PLOAD::kEmpty &&
                           plane.payload.groups[2].rockets[11] == PLANES::PLOAD::kEmpty;
        const bool kept = fuselage.bombs[0] != PLANES::PLOAD::kEmpty &&
                          fuselage.torpedo != PLANES::PLOAD::kEmpty &&
                          plane.payload.groups[2].rockets[11] != PLANES::PLOAD::kEmpty;
        EXPECT_TRUE(c.emptied ? empty : kept) << c.from << " -> " << c.to;
    }
}

// Coming to rest on the water (surfaces 1 and 6) splashes at the plane,
// big above 15 tonnes; on land, or touching down on the water, nothing.
TEST_F(PlaneSoundsTest, ComingToRestInTheWaterSplashesByTheMass) {
    struct CASE {
        int surface, from, to;
        float mass;
        int effect;  // 0 for none
    } cases[] = {{1, 1, 3, 20000.0f, 14},
                 {6, 2, 4, 9000.0f, 13},
                 {1, 0, 4, 15000.0f, 13},
                 {3, 1, 3, 20000.0f, 0},
                 {1, 1, 0, 20000.0f, 0}};
    for (const CASE& c : cases) {
        world_.surface = c.surface;
        PLANE& plane = Place(false);
        plane.mass = c.mass;
        plane.flightState = c.from;
        plane.Sounds().FollowFlightState();
        // Set up after the starting state has been recorded, so it holds only what the second
        // change of state causes.
        GAME_TESTING::RECORDING_EFFECT_FILM film;
        plane.flightState = c.to;
        plane.Sounds().FollowFlightState();
        const std::string what =
            std::to_string(c.surface) + ": " + std::to_string(c.from) + " -> " + std::to_string(c.to);
        if (c.effect == 0) {
            EXPECT_TRUE(film.film.empty()) << what;
            continue;
        }
        ASSERT_EQ(film.film.size(), 1u) << what;
        EXPECT_EQ(film.film[0], OXLIN_INTERFACE::EffectWithParameterRecord(plane.GetPosition(), 45, c.effect))
            << what;
    }
}

// The gear key and the flap commands sound their motors while the parts move.
TEST_F(PlaneSoundsTest, GearAndFlapsSoundWhileTheyMove) {
    PLANE& plane = Place(false);
    plane.flightState = 1;
    plane.stepCount = 60;
    // The gear starts down, so the toggle raises it and the motion is negative.
    plane.SetGearDown();
    plane.ToggleGear();
    ASSERT_LT(plane.gearMotion, 0);
    EXPECT_NE(plane.Sounds().Playing(PS::kGearMotion), nullptr);
    // Stops the motion by hand; the next update must then notice it and end the sound.
    plane.gearMotion = 0;
    plane.Sounds().UpdateGearSound(false);
    EXPECT_EQ(plane.Sounds().Playing(PS::kGearMotion), nullptr);
    // The flap part runs only if the type has flap stages and the command is accepted.
    if (plane.flapStageCount > 0 && plane.ExtendFlaps()) {
        // The sound is compared with the motion itself, since an accepted command need not leave
        // the flaps moving.
        EXPECT_EQ(plane.Sounds().Playing(PS::kFlapMotion) != nullptr, plane.flapMotion != 0);
        plane.flapMotion = 0;
        plane.Sounds().UpdateFlapSound();
        EXPECT_EQ(plane.Sounds().Playing(PS::kFlapMotion), nullptr);
    }
}

TEST_F(PlaneSoundsTest, NearTheStallTheWarningSoundsLowAndDeep) {
    PLANE& plane = Place(true);
    host_.viewFromCrew = true;
    plane.flightState = 1;
    plane.stallWarning = 1;
    plane.Sounds().UpdateGroundSounds(false);
    S::SOURCE* warning = plane.Sounds().Playing(PS::kStallWarning);
    ASSERT_NE(warning, nullptr);
    EXPECT_FLOAT_EQ(plane.Sounds().GetLevelOffset(warning), -0.4f);
    EXPECT_FLOAT_EQ(plane.Sounds().GetFrequencyFactor(warning), 0.7f);
    // Clearing the warning while the cockpit view stays shows that the sound ends with its cause
    // and not just with the view.
    plane.stallWarning = 0;
    plane.Sounds().UpdateGroundSounds(false);
    EXPECT_EQ(plane.Sounds().Playing(PS::kStallWarning), nullptr);
}

// The load beyond +5 g and -4 g fades every sound: by 0.01 a g, by 0.04
// with the arena's blackout and 0.05 with its redout.
TEST_F(PlaneSoundsTest, TheLoadFadesTheSoundsMoreWithBlackoutAndRedout) {
    PLANE& plane = Place(false);
    plane.Sounds().UpdateGunSounds(1u | 16u);
    S::SOURCE* gun = plane.Sounds().Playing(20);
    ASSERT_NE(gun, nullptr);
    plane.loadFactor = 1.0f;
    // The gun has a level of its own, so each fade is measured as a difference from this one.
    const float level = plane.Sounds().GetLevelOffset(gun);  // a gun's, at 1 g
    // At 8 g the excess is 3, giving 3 x 0.01 = 0.03, or 3 x 0.04 = 0.12 with blackout. At -6 g it
    // is 2, giving 0.02, or 2 x 0.05 = 0.10 with redout. Each switch counts on its own side only,
    // and exactly at 5 and -4 nothing fades even with both on.
    const struct {
        float load;
        int blackout, redout;
        float fade;
    } cases[] = {
        {5.0f, 1, 1, 0.0f},  {8.0f, 0, 0, -0.03f},  {8.0f, 1, 0, -0.12f},  {8.0f, 0, 1, -0.03f},
        {-4.0f, 1, 1, 0.0f}, {-6.0f, 0, 0, -0.02f}, {-6.0f, 0, 1, -0.10f}, {-6.0f, 1, 0, -0.02f},
    };
    for (const auto& c : cases) {
        CurrentGameDef()->blackout = c.blackout;
        CurrentGameDef()->redout = c.redout;
        plane.loadFactor = c.load;
        EXPECT_NEAR(plane.Sounds().GetLevelOffset(gun), level + c.fade, 1e-5f)
            << c.load << " g, blackout " << c.blackout << ", redout " << c.redout;
    }
}

TEST_F(PlaneSoundsTest, CheckStateSoundsThePlaneAndItsLevelsFollowTheEngine) {
    PLANE& plane = Place(false);
    Engine().startState = PLN_ENGINE_STATE::kRunning;
    plane.CheckState();
    S::SOURCE* source = plane.Sounds().EngineSound(0);
    ASSERT_NE(source, nullptr);
    // Level and pitch are worked out from these fields at the time of asking, so changing them
    // takes effect without another update.
    Engine().relativeRpm = 0.4f;
    Engine().smoothedThrottle = 0.0f;
    plane.trueAirspeed = 150.0f;
    plane.loadFactor = 1.0f;
    // L = -0.4 outside the cockpit; the running level is L + (r - 0.4) x 0.2.
    EXPECT_NEAR(plane.Sounds().GetLevelOffset(source), -0.4f, 1e-5f);
    // The revolutions stay at 0.4, where the running term is zero, so the 0.3 gained comes from
    // the throttle alone.
    Engine().smoothedThrottle = 1.0f;
    EXPECT_NEAR(plane.Sounds().GetLevelOffset(source), -0.4f + 0.3f, 1e-5f);
    plane.trueAirspeed = 90.0f;
    Engine().relativeRpm = 0.5f;
    EXPECT_NEAR(plane.Sounds().GetFrequencyFactor(source), 1.05f, 1e-5f);
}

}  // namespace

namespace {

// A wing torn off in flight sounds the break where it went, once; a cut of
// less than 0.3 or a piece laid down makes no sound.
TEST_F(PlaneSoundsTest, AWingBreakInFlightSoundsOnceWhereTheWingWent) {
    // Number 49 lies outside the range that SetUp defines.
    S::DefineSound(49, S::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 1, 0, 1.0f}, S::WAVE{kBytes, 4});
    struct CASE {
        float from, to;
        int resting;
        int sounds;
    };
    // The first cut is -3.0 + 5.5 = 2.5 and sounds. The second is only 0.2, under the limit. The
    // third is 2.5 again but silent, because the piece is laid down.
    for (const CASE c : {CASE{-5.5f, -3.0f, 0, 1}, CASE{-3.2f, -3.0f, 0, 0}, CASE{-5.5f, -3.0f, 1, 0}}) {
        PLANE& plane = Place(false);
        // Clears whatever placing the plane may have started, so that the count below belongs to
        // the break.
        S::DeleteAllSources();
        plane.sectionValues[0] = c.from;
        plane.pendingSectionValues[0] = c.to;
        plane.pendingSectionMask = 0x1;
        plane.CommitDamage(0.0f, c.resting);
        // The section must really have broken in the silent cases too, or the missing sound would
        // say nothing about the rule.
        ASSERT_EQ(plane.brokenSectionMask & 0x1, 0x1) << c.from;
        EXPECT_EQ(Count(49), c.sounds) << c.from << " resting " << c.resting;
    }
}

// A crashed plane's wreck starts the crash sound (41) where it lies; a
// wreck keeping the plane whole makes none.
TEST_F(PlaneSoundsTest, ACrashWreckSoundsTheCrashWhereItLies) {
    for (const bool keep : {false, true}) {
        PLANE& plane = Place(false);
        S::DeleteAllSources();
        // Copied before the wreck is made, so the comparison does not depend on what that does to
        // the plane.
        const VECTOR3 at = plane.GetPosition();
        ASSERT_NE(PLANES::CreatePlaneWreck(plane, keep), nullptr);
        int crashes = 0;
        for (const S::SOURCE* s = S::FirstSource(); s != nullptr; s = s->next) {
            // The crash is recognised by its definition and not by the source's tag.
            if (s->definition != S::Definition(41))
                continue;
            ++crashes;
            ASSERT_NE(s->owner->Position(), nullptr);
            EXPECT_NEAR(s->owner->Position()->x, at.x, 0.01f);
            EXPECT_NEAR(s->owner->Position()->y, at.y, 0.01f);
        }
        EXPECT_EQ(crashes, keep ? 0 : 1) << "kept whole " << keep;
        // Empties the ring in each round, so the second wreck does not share it with the first.
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
    }
}

}  // namespace

namespace {

// The pilot who dies of hypoxia hears nothing more of the cockpit.
TEST_F(PlaneSoundsTest, DeathByHypoxiaSilencesTheCockpit) {
    CurrentGameDef()->oxygenLevel1 = 1000.0f;
    PLANE& plane = Place(true);
    ASSERT_GT(plane.GetPosition().z, 1000.0f);
    plane.flightState = 1;
    host_.viewFromCrew = true;
    // The first check at 1000 finds the pilot alive and short of oxygen. By the second, at 3000,
    // another 2000 have passed and the limit counts as reached.
    host_.hypoxiaLimit = 2000;
    world_.now = 1000;
    plane.CheckState();
    ASSERT_NE(plane.Sounds().Playing(PS::kOxygen), nullptr);
    world_.now = 3000;
    plane.CheckState();
    // Confirms the death first, so that the silence below is put down to it and not to a lack of
    // oxygen that never took hold.
    ASSERT_TRUE(plane.Checks().diedOfHypoxia);
    EXPECT_EQ(plane.Sounds().Playing(PS::kOxygen), nullptr);
}

}  // namespace
