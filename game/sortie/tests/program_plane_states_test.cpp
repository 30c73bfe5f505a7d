// Who shot the player down, as the program tells it: the mission's object
// types name the shooter of a source class, the state checks' line reaches
// the game's event log and a named shooter becomes the last-kill text the
// combat messages keep. The player's death sounds once and is filmed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/hosts/program_plane_states.h"
#include "defs/camp_alliances.h"
#include "files/game_texts.h"
#include "film/testing/film_opcodes.h"
#include "film/writer/film_writer.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/weapons/mission_object_types.h"
#include "planes/core/table_message.h"
#include "planes/tests/player_plane_fixture.h"
#include "prefs/game_config.h"
#include "sortie/flight/filmed_sounds.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/world/program_parachutists.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "testing/scratch_folder.h"

namespace {

class ProgramPlaneStatesTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        MakeCampNameTable();
    }
    void TearDown() override {
        DestroyCampNameTable();
        GAME::FreeGameTexts();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
};

TEST_F(ProgramPlaneStatesTest, TheObjectTypesNameTheShooterFromClassOneOn) {
    OBJECT_TYPE_TABLE types;
    types.CreateObjectTypeDescriptors();
    PROGRAM_OBJECT_TYPE_REPORTS reports;
    const struct {
        int sourceClass;
        const char* owner;
        PLANES::SHOOTER_DESCRIPTION expected;
    } cases[] = {
        {1, "Hans", {true, "Hans", ""}},
        {2, "", {true, GAME::GameText(39), ""}},
        {11, "Hans", {true, "Hans", "rocket"}},
        {13, "Kenji", {true, "Kenji", "torpedo"}},
        {3, "Hans", {false, "an anti-aircraft gun", ""}},
        // Class 0 (the player's own guns and blasts) and unknown classes have no describer.
        {0, "Hans", {false, "Hans", ""}},
        {16, "Hans", {false, "Hans", ""}},
    };
    for (const auto& c : cases) {
        const PLANES::SHOOTER_DESCRIPTION got =
            COCKPIT::DescribeShooter(types, reports, c.sourceClass, c.owner);
        EXPECT_EQ(got.named, c.expected.named) << c.sourceClass;
        EXPECT_EQ(got.text, c.expected.text) << c.sourceClass;
        EXPECT_EQ(got.suffix, c.expected.suffix) << c.sourceClass;
    }
    types.DeleteObjectTypeDescriptors();
}

// The player's plane shot down by a ground gun: the line in the event log;
// a named shooter's text reaches the combat messages' last kill.
TEST_F(ProgramPlaneStatesTest, TheShotDownLineReachesTheEventLogAndTheLastKillTheCombatMessages) {
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksInstalled{sinks};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    COCKPIT::PROGRAM_COMBAT_OBJECTS combat;
    COCKPIT::PROGRAM_PLANE_STATE_HOST host{mission, &combat};
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled{host};
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    const VECTOR3 point{0, 0, 2000}, heading{0, 1, 0};
    plane_->PlaceForStart(false, &point, &heading);
    ASSERT_NE(plane_->ApplyDamage(0, 3, nullptr, 3, 11, 1.0f, nullptr), 0);
    plane_->stateFlags |= 0x4;
    plane_->CheckState();
    const std::string line = "Germany " + plane_->LastHitInfo().ownerName + ": You were shot down.";
    EXPECT_EQ(sinks.screen, std::vector<std::string>{"0 " + line});
    EXPECT_TRUE(combat.LastKill().empty()) << "no describer without the mission's types";
    host.SetLastKill("USA Joe");
    EXPECT_EQ(combat.LastKill(), "USA Joe");
    plane_->LeaveWorld();
}

// The player's pilot killed: sound 76 once at the listener and its record
// 45 in the film being recorded; a computer pilot's death plays nothing.
TEST_F(ProgramPlaneStatesTest, ThePlayersDeathSoundsOnceAndIsFilmed) {
    constexpr unsigned char kWave[4] = {};
    GAME::SOUND::DefineSound(76, {50.0f, 500.0f, 1.0f / 450.0f, 0, 0, 1.0f}, GAME::SOUND::WAVE{kWave, 4});
    SOUND_TESTING::COUNTING_CHANNELS channels;
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksInstalled{sinks};
    TESTING::SCRATCH_FOLDER folder{"death-sound"};
    FILM::WRITER film;
    ASSERT_TRUE(film.Open(folder.Path() + "/death.Vex", 1, 0));
    FILM::SetRecorder(&film);
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    COCKPIT::PROGRAM_PLANE_STATE_HOST host{mission, nullptr, &SORTIE::RecordFilmSound};
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled{host};
    const VECTOR3 point{0, 0, 2000}, heading{0, 1, 0};
    plane_->PlaceForStart(false, &point, &heading);
    // Flown by the computer: its pilot's death is silent.
    plane_->stateFlags |= 0x4;
    plane_->CheckState();
    EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
    plane_->stateFlags &= ~0x4u;
    plane_->CheckState();
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    plane_->stateFlags |= 0x4;
    plane_->CheckState();
    plane_->CheckState();
    ASSERT_EQ(GAME::SOUND::ActiveSourceCount(), 1) << "once";
    EXPECT_EQ(GAME::SOUND::FirstSource()->definition, GAME::SOUND::Definition(76));
    EXPECT_EQ(GAME::SOUND::FirstSource()->flags & GAME::SOUND::kKindMask, GAME::SOUND::SOURCE_DYNAMIC_CAMERA);
    film.Finish("");
    FILM::SetRecorder(nullptr);
    EXPECT_EQ(FILM_TESTING::FilmOpcodes(folder.Get("death.Vex"), [](int op) { return op == 45; }),
              std::vector<int>{45});
    plane_->LeaveWorld();
    GAME::SOUND::DeleteAllSources();
    GAME::SOUND::ClearSounds();
}

// A hit plane's debris reaches the program's scene by the state checks and
// goes with the plane.
TEST_F(ProgramPlaneStatesTest, AHitPlanesDebrisEntersTheProgramsSceneAndGoesWithThePlane) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    COCKPIT::PROGRAM_PLANE_STATE_HOST host{mission};
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled{host};
    COCKPIT::PROGRAM_SMOKE_SOURCES sources;
    GAME_TESTING::SCOPED_INTERFACE<SMOKE_SOURCES> sourcesInstalled{sources};
    auto shooter = std::make_unique<PLANES::PLANE>(types_, types_.ByIndex(0)->record.typeId, false, false, 3);
    const VECTOR3 point{0, 0, 2000}, heading{0, 1, 0};
    plane_->PlaceForStart(false, &point, &heading);
    plane_->ApplyHitReport(*shooter, 1, 2, 11, 1.0f, 10, 20, 5);
    EXPECT_EQ(sources.DebrisBursts(), 1);
    EXPECT_EQ(sources.DebrisInScene(), 0);
    plane_->CheckState();
    EXPECT_EQ(sources.DebrisInScene(), 1);
    plane_->LeaveWorld();
    plane_.reset();
    EXPECT_EQ(sources.DebrisInScene(), 0);
}

// The player's flight messages of the string table with the time of day:
// his bail-out (974) offline goes at once to the flight messages' receivers,
// as does his new home airfield (973).
TEST_F(ProgramPlaneStatesTest, ThePlayersBailOutAndNewAirfieldTellTheTimeOfDay) {
    struct SHOWN : GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
        std::vector<std::string> texts;
        void Receive(PLANES::FLIGHT_SENTENCE& sentence) override {
            texts.push_back(std::to_string(sentence.id) + " " + sentence.text.c_str());
        }
    } shown;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PARACHUTIST_HOST parachutists;
    SORTIE::PROGRAM_PLANE_WORLD world{mission};
    const std::string clock = FormatClock(LocalTimeMinutes()).c_str();
    parachutists.PlayerBailedOut(*plane_);
    PLANES::ShowTableMessage(973, {world.ClockText().c_str()});
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"974 You bailed out at " + clock,
                                                     "973 New home airfield chosen at " + clock}));
}

}  // namespace
