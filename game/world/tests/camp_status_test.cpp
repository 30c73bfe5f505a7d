/*
 * Drives one camp status object against a scripted world and checks both what it stores and what
 * it sends. A run fills the camps' records in the shared arena tables from the world's answers and
 * from the production totals, then queues one camp's message. The tables and the production data
 * are global, so the fixture resets both before each test. Simulated times are passed in, and the
 * returned value is the next due time.
 */
#include <gtest/gtest.h>

#include "core/base/byte_order.h"
#include "world/airfield/camp_status.h"
#include "world/arena/arena_tables.h"
#include "world/arena/production.h"

namespace {

using namespace AIRFIELD_SERVICES;

class CampWorld : public CAMP_WORLD {
public:
    bool HasGameDefinition() override { return definition; }
    bool CampInGame(int camp) override { return camp != 1; }
    void CountCampUnits(int camp, std::int32_t values[3]) override {
        values[0] = 100 + camp;
        values[1] = 200;
        values[2] = 300;
    }
    void CampScenesAndScore(int camp, std::int32_t& scenes, std::int32_t& score) override {
        scenes = camp + 1;
        score = 50;
    }
    bool ServerConnected() override { return server; }
    bool definition = true, server = true;
};

class CampStatus_ : public ::testing::Test {
protected:
    void SetUp() override {
        // One storage of 1000 for kind 1, started at 40 percent, gives the 400 that the tests
        // below read back for camp 2.
        PRODUCTION::PRODUCTION_TABLES tables;
        tables.storages = {{1, 1000, true}};
        PRODUCTION::SETTINGS settings;
        settings.initialStorage = 40;
        PRODUCTION::Production().Load(settings, tables, 0);
        PRODUCTION::Production().AddMember(0, 0, 0, 0, 2);
        ArenaTables().ClearArena();
        // ClearArena leaves the values in the camp words and clears only the change marks, so all
        // 40 words are zeroed by hand.
        for (int camp = 0; camp < 5; ++camp) {
            const std::int32_t zeros[40] = {};
            ArenaTables().SetCampWords(camp, 0, zeros, 40);
        }
    }
    void TearDown() override { PRODUCTION::Production().Unload(); }
    CampWorld world;
    CAMP_STATUS status;
};

TEST_F(CampStatus_, RecordsAreFilledAndOneCampAtATimeIsSentInTurn) {
    MESSAGES out;
    // The next run is due 60000 after the time passed in: 1000 + 60000 = 61000.
    EXPECT_EQ(status.Run(world, true, 1000, out), 61000u);
    ASSERT_EQ(out.size(), 1u);
    const MESSAGE& message = out[0];
    ASSERT_EQ(message.size(), static_cast<std::size_t>(kCampStatusSize));
    EXPECT_EQ(message[0], kCampStatus);
    EXPECT_EQ(message[1], 0);
    EXPECT_EQ(CORE::LoadLEInt32(message.data() + 2), 100);
    EXPECT_EQ(CORE::LoadLEInt32(message.data() + 10), 300);
    // Camp 1 takes no part: the next runs send camps 2, 3, 4, then 0 again.
    for (int expected : {2, 3, 4, 0}) {
        out.clear();
        status.Run(world, true, 2000, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0][1], expected);
    }
    out.clear();
    status.Run(world, true, 2000, out);
    EXPECT_EQ(out[0][1], 2);
    EXPECT_EQ(CORE::LoadLEInt32(out[0].data() + 18), 400);   // kind 1 total
    EXPECT_EQ(CORE::LoadLEInt32(out[0].data() + 34), 1000);  // kind 1 capacity
    EXPECT_EQ(ArenaTables().CampWord(2, CAMP_STATUS::kValid), 1);
    // A camp that is out of the game is not marked valid, which also keeps it out of the sending
    // turn.
    EXPECT_EQ(ArenaTables().CampWord(1, CAMP_STATUS::kValid), 0);
    EXPECT_EQ(ArenaTables().CampWord(2, CAMP_STATUS::kNoServer), 0);
}

TEST_F(CampStatus_, WithoutAServerTheScenesAreCountedAndNothingIsSent) {
    world.server = false;
    MESSAGES out;
    status.Run(world, true, 0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(ArenaTables().CampWord(3, CAMP_STATUS::kNoServer), 1);
    EXPECT_EQ(ArenaTables().CampWord(3, CAMP_STATUS::kScenes), 4);
    EXPECT_EQ(ArenaTables().CampWord(3, CAMP_STATUS::kGroundValue), 50);
    EXPECT_EQ(ArenaTables().CampWord(2, CAMP_STATUS::kTotals + 1), 400);
    // Without a game definition only the next due time comes back.
    world.definition = false;
    // The mark is set back to 0 first, so finding it still 0 afterwards shows that the run left
    // the record alone.
    ArenaTables().SetCampWords(0, CAMP_STATUS::kValid, std::array<std::int32_t, 1>{0}.data(), 1);
    EXPECT_EQ(status.Run(world, true, 5, out), 60005u);
    EXPECT_EQ(ArenaTables().CampWord(0, CAMP_STATUS::kValid), 0);
}

}  // namespace
