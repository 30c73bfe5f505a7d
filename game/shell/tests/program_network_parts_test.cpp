// The program's network parts over the game client: the ground objects'
// damage reports and the mission's end go out through the client's batches.

#include <gtest/gtest.h>

#include <vector>

#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "shell/program_ground_services.h"
#include "shell/program_mission_network.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class ProgramNetworkPartsTest : public ::testing::Test {
protected:
    void StartClient() {
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        library_.sent.clear();
    }
    void TearDown() override {
        if (client_ != nullptr)
            NET::VNET::StopClient();
    }
    std::vector<BYTES> Sent() {
        std::vector<BYTES> out;
        for (const NET_TESTING::SENT& sent : library_.sent) out.push_back(sent.bytes);
        library_.sent.clear();
        return out;
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
};

// Without a game client the program decides the damage; with one the hit
// is only reported in the ground-object damage batch (message 31).
TEST_F(ProgramNetworkPartsTest, GroundObjectsReportTheirHitsToTheServer) {
    SHELL::PROGRAM_GROUND_SERVICES services;
    EXPECT_FALSE(services.NetworkGame());
    services.QueueDamage(3, 9, 40);  // nothing to report to

    StartClient();
    EXPECT_TRUE(services.NetworkGame());
    services.QueueDamage(3, 9, 40);
    services.QueueDamage(-2, 9, 5);  // camp 1 without an attacker
    client_->Batches().FlushObjectAmounts();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{31, 3, 0, 9, 0, 40, 0, 0xFE, 0xFF, 9, 0, 5, 0}}));
}

// The mission's end sends the held combat batches at once and flushes the
// cargo points with the rest of the in-game state.
TEST_F(ProgramNetworkPartsTest, TheMissionsEndSendsWhatTheBatchesHold) {
    StartClient();
    SHELL::PROGRAM_MISSION_NETWORK network;
    network.BeginMission();
    client_->Batches().QueueGroundObjectDamage(3, 9, 40);
    const float point[3] = {1, 2, 3};
    client_->Batches().QueueCargoPoint(point, 1, 2, 3);
    network.EndMission();
    std::vector<int> codes;
    for (const BYTES& message : Sent()) codes.push_back(message[0]);
    EXPECT_EQ(codes, (std::vector<int>{31, 105}));
    network.EndMission();
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
