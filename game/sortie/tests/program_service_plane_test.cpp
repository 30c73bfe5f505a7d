// The airfield services over the program's player's plane: the services
// see the current player's plane of the game data's type, the AI host's
// answers refill it, and a request is sent only through a game server's
// connection in a campaign game; the cargo key asks only for a transport.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/elements/element.h"
#include "gamedata/tests/archive_fixture.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/testing/fake_condition_world.h"
#include "mission/testing/fake_mission_flight.h"
#include "mission/testing/fake_player_control_plane.h"
#include "mission/testing/fake_world_clock.h"
#include "net/testing/fake_network_client.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_record.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "planes/crew/wreck_ring.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_plane_hits.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/tests/player_plane_fixture.h"
#include "scene/objects/scene_object.h"
#include "sortie/player/program_player_planes.h"
#include "world/airfield/airfield_messages.h"
#include "world/objects/object_models.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

class ProgramServicePlaneTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        network_.send = [this](const std::uint8_t* bytes, int length) {
            sent_.emplace_back(bytes, bytes + length);
        };
    }

    GAME_TESTING::FAKE_NETWORK_CLIENT network_;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkInstalled_{network_};
    std::vector<std::vector<std::uint8_t>> sent_;
};

TEST_F(ProgramServicePlaneTest, TheServicesSeeTheCurrentPlayersPlane) {
    PLANES::ARENA_AIRFIELD_MESSAGES airfield;
    EXPECT_EQ(airfield.Plane(), nullptr);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    AIRFIELD_SERVICES::SERVICE_PLANE* plane = airfield.Plane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(airfield.Plane(), plane);
    EXPECT_EQ(plane->Cost(), plane_->TypeRecord().cost);
    EXPECT_EQ(plane->Camp(), plane_->Side());
    EXPECT_EQ(plane->HealthPercent(), 100);
    EXPECT_GT(plane->FuelCapacity(), 0.0f);
    EXPECT_FLOAT_EQ(plane->CurrentFuel(), plane_->fuelLoad);
    EXPECT_EQ(plane->AirfieldScene(), -1);  // not on an airfield
    EXPECT_FALSE(plane->Excluded());        // not flying
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    EXPECT_EQ(airfield.Plane(), nullptr);
}

// A settle answer filling the fuel completely refills the tanks; one with
// no fuel change keeps what is left.
TEST_F(ProgramServicePlaneTest, TheHostsServiceAnswerRefillsThePlayersPlane) {
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    PLANES::ARENA_AIRFIELD_MESSAGES airfield;
    const float capacity = airfield.Plane()->FuelCapacity();
    airfield.Plane()->SetFuel(capacity / 4);
    const float left = plane_->fuel;
    AIRFIELD_MESSAGES::MESSAGES out;
    const std::uint8_t keep[] = {AIRFIELD_SERVICES::kServiceAnswer,
                                 0,
                                 0,
                                 AIRFIELD_SERVICES::kNoFuelChange | AIRFIELD_SERVICES::kNoAmmunitionChange,
                                 0,
                                 0,
                                 0,
                                 0};
    airfield.OnMessage(keep, sizeof keep, 0, out);
    EXPECT_FLOAT_EQ(plane_->fuel, left);
    const std::uint8_t fill[] = {AIRFIELD_SERVICES::kServiceAnswer,
                                 0,
                                 0,
                                 AIRFIELD_SERVICES::kFillFuel | AIRFIELD_SERVICES::kNoAmmunitionChange,
                                 0,
                                 0,
                                 0,
                                 0};
    airfield.OnMessage(fill, sizeof fill, 0, out);
    EXPECT_GT(plane_->fuel, left);
    EXPECT_NEAR(plane_->fuel, capacity, 1.0f);
    EXPECT_TRUE(out.empty());
}

// Without the game server's connection the plane standing at an airfield
// repairs itself (no request); a plane other than the player's never asks.
TEST_F(ProgramServicePlaneTest, ARequestNeedsTheServersConnectionAndThePlayersPlane) {
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    EXPECT_FALSE(PLANES::RequestPlayersService(*plane_, true));
    network_.gameClientExists = [] { return true; };
    PLANES::PLAYER_PLANE other(types_, types_.ByIndex(0)->record.typeId, 1);
    EXPECT_FALSE(PLANES::RequestPlayersService(other, false));
    // Connected, but standing at no airfield and out of the world.
    EXPECT_FALSE(PLANES::RequestPlayersService(*plane_, true));
    EXPECT_FALSE(PLANES::RequestPlayersService(*plane_, false));
    // The cargo key of a fighter (no transport) loads nothing.
    PLANES::RunCargoCommand();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(AIRFIELD_SERVICES::AirfieldPlayer().CargoPending(), 0u);
}

int CountGuns(const PLN_ELEM& element) {
    int guns = element.type == kElemGun ? 1 : 0;
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (const PLN_ELEM* child = element.GetChild(i))
            guns += CountGuns(*child);
    return guns;
}

// The server's status request is answered from the player's plane: its
// packed options, its guns (at most eight) and its load words; without a
// player's plane there is no record (the answer is the bare code).
TEST_F(ProgramServicePlaneTest, TheStatusRecordIsTheCurrentPlayersPlanes) {
    PLANES::ARENA_AIRFIELD_MESSAGES airfield;
    std::uint8_t record[AIRFIELD_MESSAGES::kStatusRecordSize];
    EXPECT_FALSE(airfield.PlaneStatus(record));
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    plane_->chosenLoad[1][0] = 0x12345678u;
    ASSERT_TRUE(airfield.PlaneStatus(record));
    const PLN_PHYS_OPTIONS_PACKED options = plane_->Pack();
    EXPECT_EQ(std::vector<std::uint8_t>(record, record + 16),
              std::vector<std::uint8_t>(options.begin(), options.end()));
    const int guns = CountGuns(*plane_);
    EXPECT_GT(guns, 0);
    EXPECT_EQ(record[76], std::min(guns, 8));
    EXPECT_EQ(CORE::LoadLE32(record + 208), 0x12345678u);
    EXPECT_EQ(CORE::LoadLE32(record + 200), plane_->chosenLoad[0][0]);
}

}  // namespace

// The cargo a player's flight ends with is the paratroopers aboard: other
// kinds of cargo, or no player's plane, count none.
TEST_F(ProgramServicePlaneTest, TheFlightEndsCargoIsTheParatroopersAboardThePlayersPlane) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLAYER_PLANES planes(mission);
    struct CASE {
        int kind, aboard, items;
    };
    for (const CASE c : {CASE{1, 6, 6}, CASE{1, 0, 0}, CASE{2, 6, 0}, CASE{6, 4, 0}}) {
        plane_->cargoKind = c.kind;
        plane_->paratrooperCount = c.aboard;
        EXPECT_EQ(planes.CargoItems(), 0) << "not the current plane";
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
        EXPECT_EQ(planes.CargoItems(), c.items) << c.kind << " " << c.aboard;
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    }
}

// The start facts: the definition's type and its "Start" 1 as the mission's
// air-start flag, which the home-airfield rule reads.
TEST_F(ProgramServicePlaneTest, TheStartFactsAreTheDefinitionsTypeAndStartLetter) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLAYER_PLANES planes(mission);
    for (const int start : {0, 1, 2}) {
        CurrentGameDef()->start = start;
        const MISSION_LOOP::FLIGHT_START_FACTS facts = planes.StartFacts();
        EXPECT_EQ(facts.airStart, start == 1) << start;
        EXPECT_EQ(facts.gameType, 1);
        EXPECT_FALSE(facts.online);
    }
}

// The player's next plane takes over the rounds and stores the last one let
// go, in every set of owners; another plane's owner stays its own.
TEST_F(ProgramServicePlaneTest, ThePlayersNextPlaneTakesOverTheWeaponsInFlight) {
    PLANES::PLAYER_PLANE next(types_, types_.ByIndex(0)->record.typeId, 1);
    PLANES::PLAYER_PLANE other(types_, types_.ByIndex(0)->record.typeId, 2);
    PLANES::PLANE_ROUND_OWNERS rounds, stores;
    PLANES::PLANE_ROUND_OWNER& round = rounds.Of(*plane_, 0);
    PLANES::PLANE_ROUND_OWNER& store = stores.Of(*plane_, 0);
    PLANES::PLANE_ROUND_OWNER& others = rounds.Of(other, 1);
    PLANES::PLANE_ROUND_OWNERS::HandOver(*plane_, next);
    EXPECT_EQ(round.Plane(), &next);
    EXPECT_EQ(store.Plane(), &next);
    EXPECT_TRUE(round.IsOwnerOf(next));
    EXPECT_EQ(&rounds.Of(next, 0), &round) << "the new plane's shots join the same owner";
    EXPECT_EQ(others.Plane(), &other);
    plane_.reset();
    EXPECT_EQ(round.Plane(), &next) << "the old plane's going leaves them the new one's";
}

// Offline the result line goes to the flight messages' receivers as text
// 972 with the result and the clock.
TEST_F(ProgramServicePlaneTest, TheResultLineGoesToTheFlightMessages) {
    struct SHOWN : GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
        std::vector<PLANES::FLIGHT_SENTENCE> lines;
        void Receive(PLANES::FLIGHT_SENTENCE& sentence) override { lines.push_back(sentence); }
    } shown;
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLAYER_PLANES planes(mission);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    planes.ShowResult("You landed safely.");
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    GAME::FreeGameTexts();
    ASSERT_EQ(shown.lines.size(), 1u);
    EXPECT_EQ(shown.lines[0].id, 972);
    EXPECT_NE(std::string(shown.lines[0].text.c_str()).find("You landed safely."), std::string::npos)
        << shown.lines[0].text.c_str();
}

// The player's loss record online carries bit 0 of the plane type's flags
// where the record has the plane-type byte (score codes 12 and 14).
TEST_F(ProgramServicePlaneTest, ThePlayersLossRecordCarriesThePlaneTypesFlag) {
    network_.gameClientExists = [] { return true; };
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLAYER_PLANES planes(mission);
    int flagged = -1, plain = -1;
    for (int i = 0; i < types_.PlaneTypeCount(); ++i)
        ((types_.ByIndex(i)->record.flags & 1u) != 0 ? flagged : plain) = types_.ByIndex(i)->record.typeId;
    ASSERT_NE(flagged, -1) << "the plane list holds a type with the first flag";
    ASSERT_NE(plain, -1) << "and one without";
    struct CASE {
        int typeId, score;
        std::vector<std::uint8_t> message;
    };
    const std::vector<CASE> cases{
        {flagged, 12, {33, 0, 40, 0, 12 | 0x10, 1}},
        {plain, 12, {33, 0, 40, 0, 12 | 0x10, 0}},
        {flagged, 14, {33, 0, 0xFF, 0xFF, 14 | 0x10, 1, 6, 0}},
        {plain, 14, {33, 0, 0xFF, 0xFF, 14 | 0x10, 0, 6, 0}},
    };
    for (const CASE& c : cases) {
        PLANES::PLAYER_PLANE player(types_, c.typeId, 1);
        player.SetNumber(40);
        player.SetClient(6);
        PLANES::PLAYER_PLANE::SetCurrent(&player);
        sent_.clear();
        planes.ReportLoss(false, MISSION_LOOP::FLIGHT_KILLER{}, 1, c.score, 0);
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
        EXPECT_EQ(sent_, (std::vector<std::vector<std::uint8_t>>{c.message})) << c.typeId << " " << c.score;
    }
}

// A ghost's loss goes nowhere, whatever its score; the same loss of a
// player who is no ghost, or outside a running mission's frame, goes.
TEST_F(ProgramServicePlaneTest, AGhostsLossIsNotReported) {
    network_.gameClientExists = [] { return true; };
    // What a mission's frame is made with.
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::FAKE_MISSION_FLIGHT flight;
    GAME_TESTING::FAKE_CONDITION_WORLD conditions;
    GAME_TESTING::FAKE_WORLD_CLOCK worldClock;
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE controlPlane;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainsInstalled{terrains};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::MISSION_FLIGHT> flightInstalled{flight};
    GAME_TESTING::SCOPED_INTERFACE<CONDITION_WORLD> conditionsInstalled{conditions};
    GAME_TESTING::SCOPED_INTERFACE<WORLD_CLOCK> worldClockInstalled{worldClock};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_CONTROL_PLANE> controlPlaneInstalled{controlPlane};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLAYER_PLANES planes(mission);
    PLANES::PLAYER_PLANE player(types_, types_.ByIndex(0)->record.typeId, 1);
    player.SetNumber(40);
    player.SetClient(6);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    struct CASE {
        bool frame;
        int ghost, score;
        bool sent;
    };
    const CASE cases[] = {
        {false, 0, 12, true}, {true, 0, 12, true}, {true, 1, 12, false},
        {true, 1, 14, false}, {true, 0, 14, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << " ghost " << c.ghost << " score " << c.score);
        if (c.frame && mission.Frame() == nullptr)
            mission.MakeMission();
        if (c.frame)
            mission.Frame()->End().ghost = c.ghost;
        sent_.clear();
        planes.ReportLoss(false, MISSION_LOOP::FLIGHT_KILLER{}, 1, c.score, 0);
        ASSERT_EQ(sent_.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent_[0][0], 33);
        }
    }
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    mission.DestroyMission();
}

// A crash-landing's reason reads as its game text; a reason without one
// reads as the ground.
TEST_F(ProgramServicePlaneTest, CrashReasonsReadAsTheirGameTexts) {
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_FLIGHT_END_TEXTS texts(mission);
    const std::string ground = GAME::GameText(1200);
    EXPECT_FALSE(ground.empty());
    for (const int reason : {7, 9, 11, 12, 13, 16}) {
        EXPECT_EQ(texts.CrashReasonText(reason), GAME::GameText(1200 + reason)) << reason;
        EXPECT_NE(texts.CrashReasonText(reason), ground) << reason;
    }
    for (const int reason : {0, 8, -1, 40}) EXPECT_EQ(texts.CrashReasonText(reason), ground) << reason;
    GAME::FreeGameTexts();
}
