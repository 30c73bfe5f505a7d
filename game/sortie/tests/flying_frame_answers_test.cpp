// The flying frame's answers around a flight's end over the program's
// player's plane and game definition: the parking spot held and given back,
// the plane restored, the continue prompt and the air start by the game
// definition.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/command_table.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/player/view_commands.h"
#include "mission/testing/fake_player_planes.h"
#include "mission/testing/fake_view_command_host.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "planes/core/player_plane.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/flight/flying_frame.h"
#include "sortie/flight/program_in_flight_mouse.h"
#include "world/terrain_world/airfields.h"

namespace {

class FlyingFrameAnswersTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    GAME::COMMAND_TABLE table_;
    MISSION_LOOP::ADMIN_COMMANDS admin_{table_};
    MISSION_LOOP::CHAT_ENTRY chat_{admin_};
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST viewHost_;
    MISSION_LOOP::VIEW_COMMANDS viewCommands_{viewHost_};
    SORTIE::PROGRAM_IN_FLIGHT_MOUSE mouse_{viewCommands_};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    SORTIE::PROGRAM_PLANE_WORLD planeWorld_{mission_};
    SORTIE::FLYING_FRAME frame_{mission_, chat_, mouse_, planeWorld_, {}};
};

// Online, a flying frame's states of two objects (a plain entry and one of
// a state kind) leave after the frame in one bundle (15); with coordinate
// packing off ("/NoCoordPack") as their own two messages.
TEST_F(FlyingFrameAnswersTest, AFramesStatesLeaveInOneBundleUnlessPackingIsOff) {
    for (const bool packing : {true, false}) {
        NET_TESTING::FAKE_LIBRARY library;
        NET::VNET::OPTIONS options;
        options.coordinatePacking = packing;
        NET::VNET* client = NET::VNET::StartClient(library, options);
        ASSERT_NE(client, nullptr);
        client->StopKeepAlive();
        library.sent.clear();
        frame_.StartRemoteSteps(1);
        const std::uint8_t state[6] = {1, 2, 3, 4, 5, 6};
        client->StatePacker().Add(300, state, 6);
        client->StatePacker().AddKind(2, 301, state, 6);
        EXPECT_TRUE(library.sent.empty()) << "held until the frame ends";
        client->PollKeepAlive();
        EXPECT_EQ(library.Codes(), packing ? "15 " : "11 10 ");
        // The bundle holds both: [u16 length][11 ...] then [u16 length][10 ...].
        if (packing && library.sent.size() == 1) {
            EXPECT_EQ(library.sent[0].bytes.size(), 1u + (2 + 4 + 8) + (2 + 3 + 8));
        }
        NET::VNET::StopClient();
    }
}

TEST_F(FlyingFrameAnswersTest, TheStartAndTheContinuePromptFollowTheGameDefinition) {
    struct CASE {
        int start, exitAsCrash;
        bool airStart, asks;
    };
    for (const CASE& c : {CASE{0, 1, false, true}, CASE{1, 0, true, false}, CASE{2, 0, false, false}}) {
        CurrentGameDef()->start = c.start;
        CurrentGameDef()->exitAsCrash = c.exitAsCrash;
        EXPECT_EQ(frame_.AirStart(), c.airStart) << c.start;
        EXPECT_EQ(frame_.AsksToContinue(), c.asks) << c.exitAsCrash;
    }
    SetCurrentGameDef(nullptr);
    EXPECT_FALSE(frame_.AirStart());
    EXPECT_FALSE(frame_.AsksToContinue());
}

TEST_F(FlyingFrameAnswersTest, TheNextFlightStartsAsTheFirstWhateverTheStartLetter) {
    // "Start" 1 is the letter g; reading it as an air start put a ground
    // arena's second flight into the air. The mission's air-start flag
    // (that letter) does not place it either.
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    planes.player = plane_.get();
    planes.start.airStart = true;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_PLANES> installed{planes};
    for (int start : {0, 1}) {
        CurrentGameDef()->start = start;
        planes.calls.clear();
        frame_.PlaceForNextFlight();
        ASSERT_FALSE(planes.calls.empty()) << start;
        EXPECT_EQ(planes.calls.front(), "place ground") << start;
    }
}

TEST_F(FlyingFrameAnswersTest, ThePlayersPlaneHoldsItsSpotUntilTheMissionIsLeft) {
    // No player's plane: nothing held, awaited, asked or lost.
    EXPECT_FALSE(frame_.HoldsParkingSpot());
    EXPECT_FALSE(frame_.WaitingForServer());
    EXPECT_FALSE(frame_.RequestNextFreeAirfield());
    EXPECT_FALSE(frame_.HomeAirfieldLost());
    frame_.ReleasePlayerParkingSpot();

    TERRAIN_WORLD::FLOAT_AF* deck = Deck(1, 9000, 0);
    plane_->SelectAirfield(deck->id, -1, 0);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    EXPECT_TRUE(frame_.HoldsParkingSpot());
    EXPECT_FALSE(frame_.HomeAirfieldLost());
    frame_.ReleasePlayerParkingSpot();
    EXPECT_FALSE(frame_.HoldsParkingSpot());
    EXPECT_EQ(std::count(deck->spots.begin(), deck->spots.end(), 1), 0);
}

TEST_F(FlyingFrameAnswersTest, TheGhostsPlaneIsRestoredThroughThePlayersPlanes) {
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_PLANES> installed{planes};
    frame_.RestorePlane();
    EXPECT_EQ(planes.calls, (std::vector<std::string>{"restore"}));
}

TEST_F(FlyingFrameAnswersTest, NoTournamentLetsThePlayerFlyOn) {
    CurrentGameDef()->tournamentActive = 1;
    CurrentGameDef()->lives = 1;
    EXPECT_EQ(frame_.LivesState(), 0) << "the tournament's start unknown";
    world_.tournamentStartKnown = true;
    EXPECT_EQ(frame_.LivesState(), 0) << "no flight settled";
}

}  // namespace
