// The mission's join through the session's client: the bytes the mission
// built leave unchanged and the join is pending.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mission/core/mission.h"
#include "mission/core/world_mission_services.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"

namespace {

// Both cases run the same path with opposite host flags; the AI host's case also carries a
// squadron of -1, so a negative number goes through the bytes too.
TEST(WorldMissionJoin, TheJoinLeavesAsTheMissionBuiltItAndIsPending) {
    struct CASE {
        bool aiHost;
        const char* name;
        std::int32_t arena;
        std::int16_t squadron;
    };
    for (const CASE& c : {CASE{true, "AI host marker", 7, -1}, CASE{false, "Bob", 3, 12}}) {
        NET_TESTING::FAKE_HOOKS hooks;
        NET_TESTING::FAKE_LIBRARY library;
        NET::VNET::OPTIONS options;
        options.aiHost = c.aiHost;
        ASSERT_NE(NET::VNET::StartClient(library, options), nullptr);
        // Drops whatever starting the client sent, so the checks below see just the mission's
        // message.
        library.sent.clear();
        MISSION_LOOP::WORLD_MISSION_SERVICES services;
        const std::vector<std::uint8_t> join = MISSION::JoinMessage(c.name, c.arena, c.squadron, c.aiHost);
        services.InstallModeHandlers();
        services.SendJoin(join);
        // Comparing with a list of one checks the count and the bytes together: a join sent twice
        // fails as surely as a changed one.
        EXPECT_EQ(library.MessagesWith(200), (std::vector<std::vector<std::uint8_t>>{join})) << c.name;
        EXPECT_EQ(NET::VNET::Instance()->ArenaPlayerIndex(), -2) << c.name;
        // A malformed join sends nothing.
        library.sent.clear();
        services.SendJoin({200, 1, 2});
        EXPECT_TRUE(library.MessagesWith(200).empty()) << c.name;
        // The client is reached through one Instance(), so each case stops its own before the next
        // starts another.
        NET::VNET::StopClient();
    }
}

}  // namespace
