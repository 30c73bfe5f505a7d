// The plane world of the program: the game messages of a sortie go out
// through the game client's batches as their bytes, and so do the tank
// groups' visibility entries and side texts; its territory switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/core/game_mission_runtime.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "planes/crew/wreck_ring.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/world/program_tank_group_session.h"
#include "world/terrain_world/world_tables.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class FlightPlanesTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        library_.sent.clear();
    }
    void TearDown() override { NET::VNET::StopClient(); }
    std::vector<BYTES> Sent() {
        std::vector<BYTES> out = library_.Messages();
        library_.sent.clear();
        return out;
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    SORTIE::PROGRAM_PLANE_WORLD world_{mission_};
};

TEST_F(FlightPlanesTest, ASortiesMessagesGoOutThroughTheGameClient) {
    EXPECT_TRUE(world_.Online());
    world_.SendPlaneStart(0x1234, 7, 1);
    world_.SendRepairNotice(3);
    world_.QueueSpotRelease(2, 5, 1);
    client_->Batches().FlushCode24();
    const std::vector<BYTES> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (BYTES{55, 0x34, 0x12, 7, 1}));
    EXPECT_EQ(sent[1][0], 119);
    EXPECT_EQ(sent[1].size(), 5u);
    EXPECT_EQ(sent[1][3], 3);
    EXPECT_EQ(sent[2], (BYTES{24, 2, 1, 5}));
}

// The tank groups' session over the game client: the visibility entries
// go out as message 80 of their flag with the 16-bit numbers (a new flag
// sends the old batch first), a side's text as message 66 to that side.
TEST_F(FlightPlanesTest, TheTankGroupsSessionSendsVisibilityAs80AndSideTextsAs66) {
    SORTIE::PROGRAM_TANK_GROUP_SESSION session;
    EXPECT_TRUE(session.Online());
    session.ReportVisibility(0, 0x0102);
    session.ReportVisibility(0, 7);
    session.ReportVisibility(1, 9);
    client_->Batches().FlushGroupValues();
    session.SendSideText("tanks", 3);
    const std::vector<BYTES> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (BYTES{80, 0, 0x02, 0x01, 7, 0}));
    EXPECT_EQ(sent[1], (BYTES{80, 1, 9, 0}));
    ASSERT_GE(sent[2].size(), 3u);
    EXPECT_EQ(sent[2][0], 66);
    EXPECT_EQ(sent[2][1], 1 << 3) << "the side's bit";
    EXPECT_NE(std::string(sent[2].begin() + 2, sent[2].end()).find("tanks"), std::string::npos);
    EXPECT_EQ(session.MapText(VECTOR3{0, 0, 0}), std::string()) << "no world names the grid's size";
    NET::VNET::StopClient();
    EXPECT_FALSE(session.Online());
}

// The planes' territory rules (a friendly airfield for service, an own
// side's airfield to land at) hold while the world's sides own its scenes.
TEST(ProgramPlaneWorldTest, TheTerritoryIsOnWithTheWorldsSideRelation) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_PLANE_WORLD world{mission};
    TERRAIN_WORLD::WorldTables().sideRelation = true;
    EXPECT_TRUE(world.TerritoryOn());
    TERRAIN_WORLD::WorldTables().sideRelation = false;
    EXPECT_FALSE(world.TerritoryOn());
}

// The ring's wrecks outlive their planes until the mission goes.
TEST(FlightTicksTest, TheMissionsEndDeletesTheWrecksOfTheRing) {
    struct NOTED_TRUP : PLANES::TRUP {
        int* deleted;
        explicit NOTED_TRUP(int* counter)
            : TRUP(kPlaneWreck, 1, VECTOR3{0, 0, 0}, -1, true), deleted(counter) {}
        ~NOTED_TRUP() override { ++*deleted; }
    };
    int deleted = 0;
    PLANES::WRECK_RING& ring = PLANES::WreckRing();
    ring.AddWreck(new NOTED_TRUP(&deleted));
    ring.AddWreck(new NOTED_TRUP(&deleted));
    SORTIE::FLIGHT_TICKS ticks;
    ticks.EndMission();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(ring.Held(), 0);
    EXPECT_EQ(ring.Count(), 0);
}

}  // namespace
