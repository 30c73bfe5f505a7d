// The online mission's per-frame network step over the flying program's
// answers, with the real game client: the player's plane's state goes out
// once at the session's pace (the replication's tick pass adds none), in
// the urgent form while the view is outside the plane; without a flight or
// as a ghost the no-plane state goes instead; a stalled frame or an ended
// flight sends no plane state.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/view_state.h"
#include "mission/network/network_steps.h"
#include "mission/player/start_airfields.h"
#include "mission/testing/fake_player_planes.h"
#include "net/client/game_client.h"
#include "net/hooks/combat_messages.h"
#include "net/testing/fake_library.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/hosts/program_start_airfields.h"
#include "planes/replication/plane_replication.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/player/program_collision_subjects.h"
#include "sortie/world/program_flight_network.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// The mission frame's facts and the clocks set by the test; the plane's
// answers are the program's.
struct FLIGHT_NETWORK : SORTIE::PROGRAM_FLIGHT_NETWORK {
    bool active = true;
    bool ghost = false;
    int endCode = 0;
    std::uint32_t gameTime = 1000;
    std::uint32_t lastTick = 1000;
    bool parachutist = false;
    bool PlayerObjectExists() override { return PLANES::PLAYER_PLANE::Current() != nullptr; }
    bool PlayerIsPlane() override { return !parachutist; }
    bool FlightActive() override { return active; }
    bool Ghost() override { return ghost; }
    int FlightEndCode() override { return endCode; }
    std::uint32_t GameTime() override { return gameTime; }
    std::uint32_t LastTickTime() override { return lastTick; }
};

constexpr int kPlayerNumber = 9;

class ProgramFlightNetworkTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        world_.online = true;
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        player_ = plane_.get();
        PLANES::PLAYER_PLANE::SetCurrent(player_);
        const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
        player_->PlaceForStart(false, &start, &heading);
        COCKPIT::View().mode = COCKPIT::VIEW_COCKPIT;
    }
    void TearDown() override {
        steps_.reset();
        COCKPIT::View().mode = COCKPIT::VIEW_UNSET;
        NET::VNET::StopClient();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    // The server numbers the plane's registration (the first of the session).
    void Confirm() {
        if (!player_->CreationSent())
            player_->SendCreateMessage();
        const BYTES confirm{5, kPlayerNumber, 0, 0, 0};
        client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
        ASSERT_EQ(player_->Number(), kPlayerNumber);
    }
    std::vector<BYTES> Sent() {
        std::vector<BYTES> all;
        for (const NET_TESTING::SENT& sent : library_.sent) all.push_back(sent.bytes);
        library_.sent.clear();
        return all;
    }
    // The frame's coordinate messages (types 7 to 11) sent so far, and those
    // the state packer held.
    std::vector<BYTES> Coordinates(bool flush) {
        if (flush)
            client_->StatePacker().Flush();
        std::vector<BYTES> coordinates;
        for (const BYTES& message : Sent())
            if (!message.empty() && message[0] >= 7 && message[0] <= 11)
                coordinates.push_back(message);
        return coordinates;
    }
    static int PlayerStates(const std::vector<BYTES>& messages) {
        const BYTES number{kPlayerNumber, 0};
        int count = 0;
        for (const BYTES& message : messages)
            if (message[0] == 10 && message.size() >= 5u + PLANES::kPlaneStateRecordSize &&
                std::equal(number.begin(), number.end(), message.begin() + 3))
                ++count;
        return count;
    }

    COCKPIT::PROGRAM_PLANE_NETWORK planes_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_NETWORK> planesInstalled_{planes_};
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_OBJECT_MAKERS> makersInstalled_{planes_};
    COCKPIT::PROGRAM_COMBAT_OBJECTS combat_{nullptr, nullptr, &planes_};
    GAME_TESTING::SCOPED_INTERFACE<COMBAT_MESSAGES> combatInstalled_{combat_};
    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    PLANES::PLAYER_PLANE* player_ = nullptr;
    FLIGHT_NETWORK network_;
    std::unique_ptr<MISSION_LOOP::NETWORK_STEPS> steps_ =
        std::make_unique<MISSION_LOOP::NETWORK_STEPS>(network_);
};

// Before its number the plane is registered once; numbered, it sends its
// state when the session's pacer is due and not again until it is; the
// tick's replication pass sends none of the player's.
TEST_F(ProgramFlightNetworkTest, ThePlayersStateGoesOnceAtTheSessionsPace) {
    EXPECT_FALSE(network_.PlayerHasNetworkNumber());
    steps_->NetworkFrameStep(0);
    EXPECT_TRUE(player_->CreationSent());
    EXPECT_EQ(client_->PendingRegistrations(), 1u);
    Confirm();
    EXPECT_TRUE(network_.PlayerHasNetworkNumber());
    Sent();

    network_.gameTime = network_.lastTick = 5000;
    steps_->NetworkFrameStep(0);
    EXPECT_TRUE(Coordinates(false).empty()) << "the ordinary state waits for the frame's flush";
    planes_.ReplicatePlanes(5000);
    EXPECT_EQ(PlayerStates(Coordinates(true)), 1);

    // Not due again in the same frame time, nor through the replication.
    planes_.ReplicatePlanes(5600);
    steps_->NetworkFrameStep(0);
    EXPECT_EQ(PlayerStates(Coordinates(true)), 0);
    network_.gameTime = network_.lastTick = 9000;
    steps_->NetworkFrameStep(0);
    EXPECT_EQ(PlayerStates(Coordinates(true)), 1);
}

// Each frame's case once the pacer is due: which coordinate messages go.
TEST_F(ProgramFlightNetworkTest, TheFramesCaseDecidesBetweenThePlaneAndTheNoPlaneState) {
    Confirm();
    Sent();
    struct CASE {
        const char* name;
        bool active, ghost, parachutist;
        int endCode;
        std::uint32_t sinceTick;
        int viewMode;
        int playerStates;  // sent at once, then after the flush
        int playerStatesFlushed;
        bool noPlane;
    };
    const CASE cases[] = {
        {"flying in the cockpit", true, false, false, 0, 0, COCKPIT::VIEW_COCKPIT, 0, 1, false},
        {"flying, viewed from a friend (urgent)", true, false, false, 0, 20, COCKPIT::VIEW_FROM_FRIEND, 1, 0,
         false},
        {"flying, stationary tracking view (urgent)", true, false, false, 0, 0,
         COCKPIT::VIEW_STATIONARY_TRACK, 1, 0, false},
        {"flying, chase view", true, false, false, 0, 0, COCKPIT::VIEW_CHASE_FRIEND, 0, 1, false},
        {"a ghost", true, true, false, 0, 0, COCKPIT::VIEW_COCKPIT, 0, 0, true},
        {"no flight", false, false, false, 0, 0, COCKPIT::VIEW_COCKPIT, 0, 0, true},
        {"the flight ended", true, false, false, 0x10, 0, COCKPIT::VIEW_COCKPIT, 0, 0, false},
        {"a frame stalled past its tick", true, false, false, 0, 501, COCKPIT::VIEW_COCKPIT, 0, 0, false},
        {"under the canopy", true, false, true, 0, 0, COCKPIT::VIEW_COCKPIT, 0, 0, false},
    };
    std::uint32_t now = 10000;
    for (const CASE& c : cases) {
        now += 20000;
        network_.active = c.active;
        network_.ghost = c.ghost;
        network_.parachutist = c.parachutist;
        network_.endCode = c.endCode;
        network_.gameTime = now;
        network_.lastTick = now - c.sinceTick;
        COCKPIT::View().mode = c.viewMode;
        client_->SetLocalPosition(100.0f, 200.0f, 300.0f);
        steps_->NetworkFrameStep(0);
        EXPECT_EQ(PlayerStates(Coordinates(false)), c.playerStates) << c.name;
        const std::vector<BYTES> flushed = Coordinates(true);
        EXPECT_EQ(PlayerStates(flushed), c.playerStatesFlushed) << c.name;
        const auto noPlane = std::find_if(flushed.begin(), flushed.end(),
                                          [](const BYTES& message) { return message[0] == 9; });
        ASSERT_EQ(noPlane != flushed.end(), c.noPlane) << c.name;
        if (c.noPlane) {
            // Its tick and the local position packed fine, no entries.
            ASSERT_EQ(noPlane->size(), 12u) << c.name;
            const float at[3] = {100.0f, 200.0f, 300.0f};
            BYTES packed(9);
            GAME::PackPositionFine(packed.data(), at);
            EXPECT_EQ(BYTES(noPlane->begin() + 3, noPlane->end()), packed) << c.name;
        }
    }
}

// The plane that waits for its spot leaves the queue of the answers when
// the player gives the join up.
TEST_F(ProgramFlightNetworkTest, GivingUpTheJoinTakesThePlaneOffTheSpotQueue) {
    client_->Batches().QueueCode23Record(PLANES::PLAYER_PLANE::Current(), 3, 1);
    network_.UnqueuePlayerPlane();
    EXPECT_EQ(client_->Batches().TakeWaitingPlane(), nullptr);
}

// The server's spot answers (message 23) go to the queued planes in order:
// a plane deleted while it waited takes its answer untouched, the player's
// plane takes the spot of its airfield, and "no spot" (255) ends its wait
// without one.
TEST_F(ProgramFlightNetworkTest, SpotAnswersReachOnlyLiveWaitingPlanes) {
    TERRAIN_WORLD::FLOAT_AF* deck = Deck(1, 5000.0f, 5000.0f);
    ASSERT_NE(deck, nullptr);
    const auto answer = [this, deck](std::uint8_t spot) {
        const BYTES message{23, static_cast<std::uint8_t>(deck->id), 1, spot};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };
    player_->LeaveWorld();
    player_->SelectAirfield(deck->id, -1, PLANES::PLANE::kAllAirfields);
    ASSERT_TRUE(player_->SpotRequested());
    auto gone = std::make_unique<PLANES::PLANE>(types_, types_.ByIndex(0)->record.typeId, false, false, 1);
    client_->Batches().QueueCode23Record(gone.get(), deck->id, 1);
    client_->Batches().QueueCode23Record(PLANES::PLAYER_PLANE::Current(), deck->id, 1);
    gone.reset();
    answer(3);
    EXPECT_TRUE(player_->SpotRequested()) << "the first answer was the deleted plane's";
    answer(2);
    EXPECT_FALSE(player_->SpotRequested());
    EXPECT_EQ(player_->Spot(), 2);
    EXPECT_EQ(player_->Airfield(), deck);

    player_->DropAirfieldSelection();
    player_->SelectAirfield(deck->id, -1, PLANES::PLANE::kAllAirfields);
    client_->Batches().QueueCode23Record(PLANES::PLAYER_PLANE::Current(), deck->id, 1);
    answer(255);
    EXPECT_FALSE(player_->SpotRequested());
    EXPECT_EQ(player_->Spot(), -1);
}

// The player's plane standing on spot 1 of a deck, the player's planes
// and the network steps' answers installed.
class ProgramFlightRestartTest : public ProgramFlightNetworkTest {
protected:
    void SetUp() override {
        ProgramFlightNetworkTest::SetUp();
        deck_ = Deck(1, 5000.0f, 5000.0f);
        ASSERT_NE(deck_, nullptr);
        player_->LeaveWorld();
        player_->SelectAirfield(deck_->id, 1, PLANES::PLANE::kAllAirfields);
        player_->PlaceForStart(true, nullptr, nullptr);
    }

    GAME_TESTING::FAKE_PLAYER_PLANES playerPlanes_;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_PLANES> playerPlanesInstalled_{playerPlanes_};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_NETWORK> networkInstalled_{network_};
    TERRAIN_WORLD::FLOAT_AF* deck_ = nullptr;
};

// The restart in place on a deck: the request (93) waits in the spot
// queue, the plane marked waiting; the answer ends the wait with a spot of
// the deck asked for, a spot the deck lacks counting as none; carried out,
// the old spot goes back (24), the loss of code 9 and the notice 'T' go
// out and the plane is placed again on its new spot, the request forgotten.
TEST_F(ProgramFlightRestartTest, TheRestartsAnswerMovesThePlaneToTheSpotGiven) {
    TERRAIN_WORLD::FLOAT_AF* deck = deck_;
    MISSION_LOOP::START_AIRFIELDS& choice = PLANES::ProgramStartAirfields();
    const auto answer = [this, deck](std::uint8_t spot) {
        const BYTES message{93, static_cast<std::uint8_t>(deck->id), 1, spot};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };

    choice.MoveToStartAirfield(deck->id, PLANES::StartPlaneOf(*player_), true);
    EXPECT_TRUE(player_->SpotRequested());
    network_.CarryOutAirfieldAnswers();
    EXPECT_EQ(choice.RequestedAirfield(), deck->id) << "nothing before the answer";
    answer(static_cast<std::uint8_t>(deck->spotCount));
    EXPECT_FALSE(player_->SpotRequested());
    EXPECT_EQ(player_->Spot(), -1) << "no such spot";

    player_->SetHomeAirfield(deck, 1);
    player_->MarkSpotRequested();
    client_->Batches().RequestStartSlot(player_, deck->id, 1, 1);
    answer(2);
    EXPECT_EQ(player_->Spot(), 2);
    EXPECT_EQ(player_->Airfield(), deck);
    Sent();
    choice.SetRequestedSpot(1);
    network_.CarryOutAirfieldAnswers();
    network_.FlushStartSlots();
    EXPECT_EQ(choice.RequestedAirfield(), -1);
    EXPECT_EQ(player_->Airfield(), deck);
    EXPECT_EQ(player_->Spot(), 2);
    EXPECT_TRUE(player_->InWorld());
    EXPECT_EQ(&player_->Pilot(), &PLANES::PlayerPilot()) << "the player's controls fly it again";
    ASSERT_EQ(playerPlanes_.losses.size(), 1u);
    EXPECT_EQ(playerPlanes_.losses[0].code, 9);
    const std::vector<BYTES> sent = Sent();
    const auto has = [&sent](const BYTES& wanted) {
        return std::find(sent.begin(), sent.end(), wanted) != sent.end();
    };
    EXPECT_TRUE(has(
        BYTES{24, static_cast<std::uint8_t>(deck->id), static_cast<std::uint8_t>(player_->SizeClass()), 1}));
    EXPECT_TRUE(
        std::any_of(sent.begin(), sent.end(), [](const BYTES& m) { return m.size() == 8 && m[0] == 84; }));
    choice.ClearRequest();
}

// A collision of the standing plane online asks for a restart in place
// (93) once: the relocation stays pending for the collision checks from the
// request until its answer is carried out, so the next ticks ask nothing.
TEST_F(ProgramFlightRestartTest, AStandingPlanesCollisionAsksOnceForARestartInPlace) {
    TERRAIN_WORLD::FLOAT_AF* deck = deck_;
    Sent();
    SORTIE::PROGRAM_COLLISION_SUBJECTS subjects;
    const auto restarts = [this] {
        const std::vector<BYTES> sent = Sent();
        return std::count_if(sent.begin(), sent.end(),
                             [](const BYTES& m) { return !m.empty() && m[0] == 93; });
    };
    EXPECT_FALSE(subjects.Plane(*player_).relocationPending);

    subjects.MoveToStartAirfield(deck->id);
    EXPECT_EQ(restarts(), 1);
    EXPECT_TRUE(subjects.Plane(*player_).relocationPending);
    const BYTES answer{93, static_cast<std::uint8_t>(deck->id), 1, 2};
    client_->OnGameMessage(answer.data(), static_cast<int>(answer.size()));
    EXPECT_FALSE(player_->SpotRequested());
    EXPECT_TRUE(subjects.Plane(*player_).relocationPending) << "answered, not yet carried out";
    network_.CarryOutAirfieldAnswers();
    EXPECT_FALSE(subjects.Plane(*player_).relocationPending);
    EXPECT_EQ(player_->Spot(), 2);
    EXPECT_TRUE(player_->InWorld());
    EXPECT_EQ(restarts(), 0);
    PLANES::ProgramStartAirfields().ClearRequest();
}

// Message 55 on the numbered plane: nothing while it holds no start state
// (-1) or the same one; state 1 places it again on its spot with its
// engines running and views it; another state stops its engines.
TEST_F(ProgramFlightRestartTest, APlaneStartStateRestartsThePlaneOrStopsItsEngines) {
    Confirm();
    const auto start = [this](int number, std::uint8_t state) {
        const BYTES message{55, static_cast<std::uint8_t>(number), 0, 0, state};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };
    player_->StopEngines();
    start(kPlayerNumber, 1);
    EXPECT_EQ(player_->StartState(), -1) << "no start state held";
    EXPECT_TRUE(player_->AllEnginesStopped());
    player_->SetStartState(0);
    start(kPlayerNumber, 0);
    start(kPlayerNumber + 1, 1);  // no such plane
    EXPECT_TRUE(player_->AllEnginesStopped());
    EXPECT_TRUE(playerPlanes_.calls.empty());

    start(kPlayerNumber, 1);
    EXPECT_EQ(player_->StartState(), 1);
    EXPECT_TRUE(player_->InWorld());
    EXPECT_EQ(player_->Airfield(), deck_);
    EXPECT_EQ(player_->Spot(), 1);
    EXPECT_FALSE(player_->AllEnginesStopped());
    EXPECT_EQ(&player_->Pilot(), &PLANES::PlayerPilot());
    EXPECT_EQ(playerPlanes_.calls, std::vector<std::string>{"view"});
    start(kPlayerNumber, 0);
    EXPECT_EQ(player_->StartState(), 0);
    EXPECT_TRUE(player_->AllEnginesStopped());
    EXPECT_TRUE(player_->InWorld());
}

}  // namespace
