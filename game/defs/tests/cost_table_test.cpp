/*
 * Builds cost table messages byte by byte and checks the table that comes out. Message encodes a
 * list of runs, and Receive installs the result as the program's table and returns it. The last
 * test also calls Read directly on a shortened message to check how many bytes it uses.
 */
#include "defs/cost_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A message 96: the code, a byte not read, seven general values, then runs
// of {first, count - 1, records of {first value, cost, third, fourth}}.
struct RUN {
    int first;
    std::vector<std::array<int, 4>> records;
};

std::vector<std::uint8_t> Message(const std::vector<RUN>& runs) {
    // The second byte is not zero, to show that its value has no effect.
    std::vector<std::uint8_t> m = {96, 0xEE};
    // General values are 16 bits wide, low byte first, so the values 1 to 7 each need a zero high
    // byte.
    for (int i = 0; i < 7; ++i) m.push_back(static_cast<std::uint8_t>(i + 1)), m.push_back(0);
    for (const RUN& run : runs) {
        m.push_back(static_cast<std::uint8_t>(run.first));
        // A run needs 1 to 256 records: an empty one would wrap to 255 here and announce 256
        // records.
        m.push_back(static_cast<std::uint8_t>(run.records.size() - 1));
        for (const auto& r : run.records) {
            m.push_back(static_cast<std::uint8_t>(r[0]));
            // Cost, third and fourth go out low byte first: 500 is 0xF4, 0x01. A record is thus 1
            // + 3 * 2 = 7 bytes.
            for (int k = 1; k < 4; ++k)
                m.push_back(static_cast<std::uint8_t>(r[k])),
                    m.push_back(static_cast<std::uint8_t>(r[k] >> 8));
        }
    }
    return m;
}

bool IsUnset(const COST_TABLE::ENTRY& e) {
    return e.first == -1 && e.cost == 0 && e.third == 0 && e.fourth == 0;
}

class CostTableTest : public ::testing::Test {
protected:
    // The table is global and would otherwise outlive the test.
    ~CostTableTest() override { DeleteCostTable(); }
    // The reference is to the program's current table, so take a new one after each message.
    const COST_TABLE& Receive(const std::vector<std::uint8_t>& message) {
        ReplaceCostTable(message.data(), static_cast<int>(message.size()));
        return *CurrentCostTable();
    }
};

TEST_F(CostTableTest, MessageWithoutRunsLeavesEveryEntryUnset) {
    const COST_TABLE& table = Receive(Message({}));
    EXPECT_EQ(table.general[0], 1);
    EXPECT_EQ(table.general[6], 7);
    // 0 is also the value when nothing was filled, so it doesn't prove that entry 0 is set.
    EXPECT_EQ(table.highestIndex, 0);
    for (const COST_TABLE::ENTRY& e : table.entries) EXPECT_TRUE(IsUnset(e));
}

TEST_F(CostTableTest, RunsFillTheirEntriesAndLeaveGaps) {
    const COST_TABLE& table =
        Receive(Message({{10, {{1, 500, 2, 3}, {4, 600, 5, 6}, {7, 700, 8, 9}}}, {20, {{1, 900, 0, 4}}}}));
    EXPECT_EQ(table.Entry(10).cost, 500);
    EXPECT_EQ(table.Entry(12).first, 7);
    EXPECT_EQ(table.Entry(12).fourth, 9);
    EXPECT_TRUE(IsUnset(table.Entry(13)));
    EXPECT_EQ(table.Entry(20).cost, 900);
    EXPECT_EQ(table.highestIndex, 20);
}

TEST_F(CostTableTest, SecondMessageReplacesTheWholeTable) {
    Receive(Message({{10, {{1, 500, 2, 3}}}}));
    const COST_TABLE& table = Receive(Message({{30, {{1, 50, 0, 0}}}}));
    EXPECT_TRUE(IsUnset(table.Entry(10)));
    EXPECT_EQ(table.Entry(30).cost, 50);
    EXPECT_EQ(table.highestIndex, 30);
}

TEST_F(CostTableTest, EntriesPast255AreSkippedAndCutRunsStop) {
    // The run starts at 254 with three records, so the third would land on 256 and is dropped.
    const COST_TABLE& past = Receive(Message({{254, {{1, 10, 0, 0}, {2, 20, 0, 0}, {3, 30, 0, 0}}}}));
    EXPECT_EQ(past.Entry(254).cost, 10);
    EXPECT_EQ(past.Entry(255).cost, 20);
    EXPECT_EQ(past.highestIndex, 255);
    EXPECT_TRUE(IsUnset(past.Entry(0)));  // 256 would wrap here

    std::vector<std::uint8_t> cut = Message({{5, {{1, 10, 0, 0}, {2, 20, 0, 0}}}});
    // Leaves 4 of the second record's 7 bytes, so that record must not be stored even in part.
    cut.resize(cut.size() - 3);
    COST_TABLE table;
    // Read starts after the code byte. It uses 15 bytes (the unread byte and seven 16-bit values),
    // 2 for the run's head and 7 for the one whole record: 24 of the 28 given.
    EXPECT_EQ(table.Read(cut.data() + 1, static_cast<int>(cut.size()) - 1), 15 + 2 + 7);
    EXPECT_EQ(table.Entry(5).cost, 10);
    EXPECT_TRUE(IsUnset(table.Entry(6)));
}

}  // namespace
