// The flight's message screens in the program over the game client on the
// recording network library: the connection box shows the library's status
// and the pilot list the arena's players; other screens draw none of them.

#include "hud/hosts/program_message_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/testing/scoped_interface.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/flight_end_state.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/testing/fake_library.h"
#include "planes/hosts/program_plane_hits.h"
#include "scene/objects/scene_object.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"
#include "sortie/tests/mission_world_fakes.h"
#include "world/objects/game_object.h"

namespace {

// Each test puts known data into the game client, the arena or the running mission, draws a
// message screen by its number and looks for the resulting texts on a recording screen. Screen 8
// is the connection box, 6 the score sheet and 9 the pilot list. The client runs on a fake
// library, so a test sets the connection's status and delivers the server's messages itself. The
// screen layout and the client are global, and the fixture sets up and takes down both.
class ProgramMessageScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout is saved before RecalcLayout overwrites it. The fixed 800 by 600 is what the
        // x positions in the score sheet tests rely on.
        saved_ = ScreenLayout();
        RecalcLayout(800, 600);
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no client
        // to stop.
        if (client_ != nullptr)
            NET::VNET::StopClient();
        ScreenLayout() = saved_;
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen_;
    SCREEN_LAYOUT saved_;
};

TEST_F(ProgramMessageScreensTest, TheConnectionBoxShowsTheLibrarysStatus) {
    // The raw values appear on screen in other units: 7260000 ms are 7260 s or 121 minutes, shown
    // as "2:01"; 1234 becomes "1.23" and 700 becomes "7%".
    library_.connectionStatus = NET::CONNECTION_STATUS{700, 0, 1234, 0, 7260000};
    EXPECT_FALSE(HUD::DrawMessageScreen(1, screen_));
    EXPECT_FALSE(HUD::DrawMessageScreen(10, screen_));
    EXPECT_TRUE(screen_.texts.empty());
    ASSERT_TRUE(HUD::DrawMessageScreen(8, screen_));
    EXPECT_NE(screen_.FindText("2:01"), nullptr);
    EXPECT_NE(screen_.FindText("1.23"), nullptr);
    EXPECT_NE(screen_.FindText("7%"), nullptr);
    EXPECT_GE(library_.statusReads, 1);
}

// The player's own statistics since the flight's and the session's start.
TEST_F(ProgramMessageScreensTest, TheScoreSheetShowsTheOwnStatistics) {
    // The handlers have to be installed before the message arrives, since it is their handling of
    // it that gives the client its own gamer entry.
    client_->InstallModeHandlers();
    const std::uint8_t joined[] = {201, 4, 0, 0, 0, 0x84, 0x03, 0, 0};
    client_->OnGameMessage(joined, static_cast<int>(sizeof joined));
    NET::GAMER_CLIENT* own = client_->OwnGamerClient();
    ASSERT_NE(own, nullptr);
    // Entry 2 is the running total, and the entries 20 and 40 places further on hold its value at
    // the start of the flight and of the session. The sheet shows the differences, 9 - 4 = 5 and 9
    // - 1 = 8, and then the total 9, in one row with columns 120 apart.
    own->statistics[2] = 9;
    own->statistics[22] = 4;
    own->statistics[42] = 1;
    ASSERT_TRUE(HUD::DrawMessageScreen(6, screen_));
    const auto* five = screen_.FindText("5");
    const auto* eight = screen_.FindText("8");
    const auto* nine = screen_.FindText("9");
    ASSERT_TRUE(five != nullptr && eight != nullptr && nine != nullptr);
    EXPECT_EQ(five->y, nine->y);
    EXPECT_EQ(eight->y, nine->y);
    EXPECT_EQ(five->x, 230);
    EXPECT_EQ(eight->x, 350);
    EXPECT_EQ(nine->x, 470);
}

// A hit on the player's plane names its attacker on the running mission's
// flight end record, and the score sheet shows that record's four lines
// beside their labels.
TEST_F(ProgramMessageScreensTest, TheScoreSheetShowsTheFlightsReportLines) {
    SORTIE_TESTING::MISSION_WORLD_FAKES world;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    PLANES::PROGRAM_PLANE_HITS hits{mission};
    GAME_OBJECT shooter(new OBJECT(MATRIX4::Identity), "s.o6", nullptr, 0, 0);
    auto owner = std::make_shared<OWNER_RECORD>();
    owner->name = "Hans";
    shooter.SetOwner(owner);
    // A hit may be reported while no mission exists. There is no record to write to then, and none
    // may appear because of it.
    hits.ShowHitToMe(0, &shooter, 1, 0, 30.0f);
    EXPECT_EQ(MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd(), nullptr) << "no mission yet";

    mission.MakeMission();
    // The record is there only between MakeMission and DestroyMission, so the pointer is fetched
    // after the first and not used after the second.
    MISSION_LOOP::FLIGHT_END_STATE* end = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd();
    ASSERT_NE(end, nullptr);
    hits.ShowHitToMe(0, &shooter, 1, 0, 30.0f);
    EXPECT_NE(end->hitLine.find("Hans"), std::string::npos) << end->hitLine;
    // This hit writes the same text to both lines.
    EXPECT_EQ(end->partHitLine, end->hitLine);
    // Without a shooter there is no name to show, so the earlier attacker must stay on the line.
    hits.ShowHitToMe(0, nullptr, 2, 0, 30.0f);
    EXPECT_NE(end->hitLine.find("Hans"), std::string::npos) << "a hit without an attacker keeps the line";
    end->killLine = "Blue Otto";
    // 400 characters are more than a report line holds, so SetReport has to cut the text to
    // exactly kReportLimit.
    end->SetReport(end->deathLine, std::string(400, 'x'));
    EXPECT_EQ(end->deathLine.size(), MISSION_LOOP::FLIGHT_END_STATE::kReportLimit) << "cut to its field";

    client_->InstallModeHandlers();
    const std::uint8_t joined[] = {201, 4, 0, 0, 0, 0x84, 0x03, 0, 0};
    client_->OnGameMessage(joined, static_cast<int>(sizeof joined));
    ASSERT_TRUE(HUD::DrawMessageScreen(6, screen_));
    const auto* kill = screen_.FindText("Blue Otto");
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->x, 230);
    // Searched by the record's own text, so the test does not depend on the wording around the
    // name.
    const auto* hit = screen_.FindText(end->hitLine);
    ASSERT_NE(hit, nullptr);
    EXPECT_GT(hit->y, kill->y);
    mission.DestroyMission();
    EXPECT_EQ(MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd(), nullptr);
}

TEST_F(ProgramMessageScreensTest, ThePilotListShowsTheArenasPlayers) {
    // The fields are filled in before the move, because the arena owns the player afterwards and
    // this pointer is null.
    auto player = std::make_unique<NET::REMOTE_PLAYER>();
    player->name = "Kestrel";
    player->clientId = 77;
    player->camp = 2;
    client_->Arena().players.Insert(std::move(player));
    // The player is inserted directly and not by a server message, so the test marks the list as
    // changed itself.
    client_->Arena().playersChanged = true;
    ASSERT_TRUE(HUD::DrawMessageScreen(9, screen_));
    // The name is drawn with three spaces before it, and they are part of the text searched for.
    EXPECT_NE(screen_.FindText("   Kestrel"), nullptr);
    EXPECT_NE(screen_.FindText("1 / 1"), nullptr);
}

}  // namespace
