// The server's picture of the world: what reaches the world and what is
// refused for being short, out of range or unsafe.

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "base/packed_positions.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;

class WorldMessagesTest : public ArenaFixture {
protected:
    std::vector<std::string>& Calls() { return hooks.world.calls; }
};

TEST_F(WorldMessagesTest, MissionGroupsAreRebuiltWholeFromTheirRecords) {
    Receive(BYTES{26});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"groups 0"})) << "length 1 empties the list";
    // Size 15 (none), kind 4, sub-kind 2, values 5 and 3; points in units of 10.24.
    const std::uint16_t word = 15 << 12 | 4 << 9 | 2 << 6 | 5 << 3 | 3;
    BYTES message{26};
    AppendU16(message, word);
    message.push_back(9);
    message.push_back(8);
    for (std::uint32_t value : {100u, 0xFFFFu, 0u, 1u}) AppendU16(message, value);
    AppendU16(message, 77);
    message.push_back(1);  // a partial record
    Receive(message);
    ASSERT_EQ(hooks.world.groups.size(), 1u);
    const WORLD_MESSAGES::MISSION_GROUP& group = hooks.world.groups[0];
    EXPECT_EQ(group.sizeClass, -1);
    EXPECT_EQ(group.kind, 4);
    EXPECT_EQ(group.subKind, 2);
    EXPECT_EQ(group.values[0], 5);
    EXPECT_EQ(group.values[1], 3);
    EXPECT_EQ(group.type, 9);
    EXPECT_EQ(group.second, 8);
    EXPECT_FLOAT_EQ(group.points[0][0], 1024.0f);
    EXPECT_FLOAT_EQ(group.points[0][1], -10.24f);
    EXPECT_FLOAT_EQ(group.points[1][1], 10.24f);
    EXPECT_EQ(group.group, 77);
}

// The whole list of the camp's missions (message 103): records of an 8-bit
// type, a 32-bit id and a text; a cut record ends the list. Message 49's
// plain texts carry type and id -1.
TEST_F(WorldMessagesTest, TheDynamicMissionListReadsTypeByteIdAndText) {
    Arena();
    EVENTS<NET::EVENT_DYNAMIC_MISSIONS> lists;
    BYTES list{103, 2};
    AppendU32(list, 7001);
    AppendText(list, "Strike the bridge");
    list.push_back(5);
    AppendU32(list, 7002);
    AppendText(list, "Cover the convoy");
    list.insert(list.end(), {3, 1, 2});  // cut short
    Receive(list);
    BYTES names{49};
    AppendText(names, "Patrol");
    Receive(names);
    ASSERT_EQ(lists.got.size(), 2u);
    const NET::EVENT_DYNAMIC_MISSIONS& camp = lists.got[0];
    EXPECT_EQ(camp.full, 0);
    ASSERT_EQ(camp.missions.size(), 2u);
    EXPECT_EQ(camp.missions[0].a, 2);
    EXPECT_EQ(camp.missions[0].b, 7001);
    EXPECT_EQ(camp.missions[0].name, "Strike the bridge");
    EXPECT_EQ(camp.missions[1].a, 5);
    EXPECT_EQ(camp.missions[1].b, 7002);
    EXPECT_EQ(camp.missions[1].name, "Cover the convoy");
    ASSERT_EQ(lists.got[1].missions.size(), 1u);
    EXPECT_EQ(lists.got[1].full, 1);
    EXPECT_EQ(lists.got[1].missions[0].a, -1);
    EXPECT_EQ(lists.got[1].missions[0].b, -1);
}

// Each row: a message the world must not see (too short, out of range,
// without a world or scenes, or a flag that says nothing is to be done).
TEST_F(WorldMessagesTest, ShortOrOutOfRangeMessagesChangeNothing) {
    struct CASE {
        const char* what;
        BYTES message;
        bool aiHost;
    };
    BYTES craters{52, 0x00, 0x10, 0, 0, 0, 0, 1, 2, 3, 4};  // sector 4096
    BYTES ships(10, 0);
    ships[0] = 65;
    BYTES unsafe{82};
    AppendText(unsafe, "../evil");
    BYTES campPast(102, 0);
    campPast[0] = 43;
    campPast[1] = 5;
    BYTES separator{82};
    AppendText(separator, "dir/script");
    const CASE cases[] = {
        {"ships without a whole record", ships, false},
        {"end flag 1", BYTES{74, 1}, false},
        {"dynamic mission id at the top", BYTES{99, 0xF0, 0xFF, 0xFF, 0xFF}, false},
        {"sector past 4095", craters, false},
        {"scene past the table", BYTES{41, 10, 0, 1}, false},
        {"scene state past the table", BYTES{56, 0xFF, 0xFF, 1}, false},
        {"scene event past the table", BYTES{38, 1, 0, 10, 0}, true},
        {"camp past 4", campPast, false},
        {"short camp record", BYTES{43, 1, 2, 3}, false},
        {"short plane type table", BYTES{77, 1, 2}, false},
        {"script name with a parent step", unsafe, false},
        {"script name with a folder", separator, false},
        {"empty script name", BYTES{82}, false},
        {"flight start 0", BYTES{92, 0, 0, 0, 0}, false},
    };
    for (const CASE& c : cases) {
        client.reset();
        Calls().clear();
        Receive(c.message, c.aiHost);
        EXPECT_TRUE(Calls().empty()) << c.what << ": " << (Calls().empty() ? "" : Calls()[0]);
        EXPECT_TRUE(TakeSent().empty()) << c.what;
    }
}

TEST_F(WorldMessagesTest, WorldLessShipsAndSceneLessEventsAreIgnored) {
    hooks.world.worldLoaded = false;
    BYTES ships(11, 0);
    ships[0] = 65;
    Receive(ships);
    hooks.world.scenesLoaded = false;
    Receive(BYTES{41, 1, 0, 2});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WorldMessagesTest, StorageQuestionIsAnsweredOnlyForAScenesStorage) {
    hooks.world.storage = {-1, 7};
    Receive(BYTES{119, 3, 0, 0, 0}, true);
    EXPECT_TRUE(TakeSent().empty()) << "scene without storage";
    Receive(BYTES{119, 3, 0, 1, 0}, true);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{120, 3, 0, 7}}));
    Receive(BYTES{119, 3, 0, 0x10, 0}, true);
    EXPECT_TRUE(TakeSent().empty()) << "past the scene table";
}

// 111 and 112 are the AI host's orders to units and legions: only its own,
// and a legion's points only while whole inside the message.
TEST_F(WorldMessagesTest, AiHostOrdersReachTheWorldWithTheirWholePoints) {
    BYTES legion{112, 3, 0x34, 0x12};
    AppendU32(legion, 0xFFFFFFFEu);
    legion.insert(legion.end(), 2 * 7 + 6, 0);
    legion[8 + 7 + 1] = 0x40;
    Receive(BYTES{111, 1, 9, 5, 0, 'a', 'b'});
    Receive(legion);
    EXPECT_TRUE(Calls().empty()) << "a player's client takes no orders";
    client.reset();
    Receive(BYTES{111, 1, 9, 5, 0, 'a', 'b'}, true);
    Receive(BYTES{111, 2, 9, 0x01, 0x02}, true);
    Receive(BYTES{111, 1, 9, 5}, true);
    Receive(legion, true);
    Receive(BYTES{112, 3, 0, 0, 0, 0, 0}, true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"unit mission 5 1 9 2", "unit mission 513 0 9 0",
                                                 "legion 3 4660 -2 2"}));
    ASSERT_EQ(hooks.world.legionPoints.size(), 6u);
    float second[3];
    GAME::UnpackPositionCoarse(legion.data() + 8 + 7, second);
    EXPECT_EQ(hooks.world.legionPoints[3], second[0]);
    EXPECT_EQ(hooks.world.legionPoints[4], second[1]);
    EXPECT_EQ(hooks.world.legionPoints[5], second[2]);
}

// 120 answers the plane's scene question; a refusal shows the wait, ten
// times the repair time, and only when a question was pending.
TEST_F(WorldMessagesTest, SceneAnswerRefusalShowsTheRepairWait) {
    struct CASE {
        bool pending;
        std::uint8_t state;
        std::vector<std::string> screens;
    };
    const CASE cases[] = {
        {true, 0, {"text 291 30 5000"}},
        {true, 1, {}},
        {false, 0, {}},
    };
    hooks.world.repairTime = 3;
    for (const CASE& c : cases) {
        hooks.world.sceneQuestion = c.pending;
        hooks.screens.calls.clear();
        Calls().clear();
        Receive(BYTES{120, 0, 0, c.state});
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"scene answer " + std::string(c.state == 0 ? "1" : "0")}));
        EXPECT_EQ(hooks.screens.calls, c.screens) << c.pending << " " << int{c.state};
        EXPECT_FALSE(hooks.world.sceneQuestion);
    }
    Calls().clear();
    Receive(BYTES{120, 0, 0});
    EXPECT_TRUE(Calls().empty()) << "short";
}

TEST_F(WorldMessagesTest, CampRecordsFillTheirWordsAndMarks) {
    BYTES message(102, 0);
    message[0] = 43;
    message[1] = 2;
    for (int word = 0; word < 22; ++word)
        message[static_cast<std::size_t>(2 + 4 * word)] = static_cast<std::uint8_t>(word + 1);
    message[90] = 50;
    message[94] = 51;
    message[98] = 52;
    Receive(message);
    const std::int32_t* words = hooks.world.campWords[2];
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[21], 22);
    EXPECT_EQ(words[22], 50);
    EXPECT_EQ(words[23], 51);
    EXPECT_EQ(words[36], 52);
    EXPECT_EQ(words[37], 1);
    EXPECT_EQ(words[38], 0);
    EXPECT_EQ(words[39], 1);
}

TEST_F(WorldMessagesTest, MapEntriesUnpackTheirWords) {
    BYTES friendly{57};
    const float origin[2] = {1000.0f, -500.0f};
    for (float value : origin) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AppendU32(friendly, bits);
    }
    // Camp 3, flagged, x -1 (x 64), y 2 (x 64), height 5 (x 16).
    AppendU32(friendly, 3u << 29 | 1u << 28 | 0x3FFu << 18 | 2u << 8 | 5u);
    friendly.push_back(0);  // a partial entry
    Receive(friendly);
    ASSERT_EQ(hooks.world.entries.size(), 1u);
    const WORLD_MESSAGES::MAP_ENTRY& entry = hooks.world.entries[0];
    EXPECT_EQ(entry.camp, 3);
    EXPECT_EQ(entry.flag, 1);
    EXPECT_FLOAT_EQ(entry.position[0], 936.0f);
    EXPECT_FLOAT_EQ(entry.position[1], -372.0f);
    EXPECT_FLOAT_EQ(entry.position[2], 80.0f);

    // x -2 (x 32), y -1 (x 32), height (256 + 3) x 16, camp 2, key 9.
    BYTES places{70};
    AppendU32(places, static_cast<std::uint32_t>(-2) << 18 | 0x3FFFu << 4 | 2u << 1 | 1u);
    places.push_back(9);
    places.push_back(3);
    Receive(places);
    ASSERT_EQ(hooks.world.entries.size(), 1u);
    EXPECT_FLOAT_EQ(hooks.world.entries[0].position[0], -64.0f);
    EXPECT_FLOAT_EQ(hooks.world.entries[0].position[1], -32.0f);
    EXPECT_FLOAT_EQ(hooks.world.entries[0].position[2], 259.0f * 16);
    EXPECT_EQ(hooks.world.entries[0].camp, 2);
    EXPECT_EQ(hooks.world.entries[0].key, 9);
}

TEST_F(WorldMessagesTest, ShutDownsAreRaisedAndEndARunningMission) {
    EVENTS<NET::EVENT_MISSION_SHUT_DOWN> events;
    Receive(BYTES{87});
    EXPECT_TRUE(Calls().empty()) << "no mission";
    hooks.screens.missionRunning = true;
    Receive(BYTES{74, 0});
    Receive(BYTES{48, 0xFF, 0xFF});
    hooks.world.exitRequested = true;
    Receive(BYTES{47, 1});
    ASSERT_EQ(events.got.size(), 3u);
    EXPECT_EQ(events.got[0].textNumber, 224);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shut down 187  0 1 0", "shut down 235  1 0 0"}));
}

// The last announcement since the join is kept for the arena's screens; a
// new join forgets it.
TEST_F(WorldMessagesTest, TheClientKeepsTheLastShutDownUntilTheNextJoin) {
    Receive(BYTES{87});
    Receive(BYTES{47, 2});
    EXPECT_EQ(client->Arena().shutDownText, 143);
    EXPECT_EQ(client->Arena().shutDownArgument, "Camp2");
    client->SendCode200("Me", 4, 0);
    EXPECT_EQ(client->Arena().shutDownText, 0);
    EXPECT_EQ(client->Arena().shutDownArgument, "");
}

TEST_F(WorldMessagesTest, ACampsVictoryNamesTheCampByItsTitle) {
    EVENTS<NET::EVENT_MISSION_SHUT_DOWN> events;
    hooks.screens.missionRunning = true;
    Receive(BYTES{47, 2});
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shut down 143 Camp2 1 0 0"}));
}

// Each row: message 79 and the log line and score message it gives (none
// without scenes, for another event or a scene past the table).
TEST_F(WorldMessagesTest, SceneNewsIsLoggedAndQueuedAsAScoreMessage) {
    struct CASE {
        BYTES message;
        bool scenes;
        std::vector<std::string> calls;
    };
    const CASE cases[] = {
        {{79, 1, 3, 0}, true, {"log 200 Scene3 B7 13", "score 200 Scene3 B7 980"}},
        {{79, 2, 3, 0}, true, {"log 231 Scene3 B7 13", "score 231 Scene3 B7 980"}},
        {{79, 1}, true, {"score 201  980", "log 201  13"}},
        {{79, 2, 3}, true, {"score 202  980", "log 202  13"}},
        {{79, 2, 10, 0}, true, {}},
        {{79, 3, 3, 0}, true, {}},
        {{79, 1, 3, 0}, false, {}},
    };
    for (const CASE& c : cases) {
        hooks.screens.calls.clear();
        hooks.world.scenesLoaded = c.scenes;
        Receive(c.message);
        EXPECT_EQ(hooks.screens.calls, c.calls) << int(c.message[1]) << " of " << c.message.size();
    }
}

// 108 names the refused deliveries and the count as two values of text 263.
TEST_F(WorldMessagesTest, DeliveriesLogTheRefusedAndTheCountAsTwoValues) {
    Receive(BYTES{108, 0, 0, 5, 2});
    EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{"log 263 #3|#5 13"}));
}

// Only the AI host runs the scene scripts; an empty text names the AI.
TEST_F(WorldMessagesTest, SceneScriptEventsReachTheAiHostsScripts) {
    Receive(BYTES{38, 2, 1, 3, 0});
    EXPECT_TRUE(Calls().empty());
    client.reset();
    Receive(BYTES{38, 2, 1, 3, 0}, true);
    Receive(BYTES{38, 1, 4, 3, 0, 'R', 'e', 'd'}, true);
    Receive(BYTES{38, 3, 4, 3, 0}, true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"script event 2 1 AI 3", "script event 1 4 Red 3"}));
}

TEST_F(WorldMessagesTest, SceneProductionAnswerCountsWholeRecords) {
    EVENTS<NET::EVENT_SCENE_TAG_PRODUCTION_MESSAGE> events;
    BYTES message(7 + 2 * 41 + 40, 0);
    message[0] = 71;
    Receive(message);
    Receive(BYTES{71, 1, 2});
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(events.got[0].count, 2);
    client.reset();
    Receive(message, true);
    EXPECT_EQ(events.got.size(), 1u) << "the AI host computes, it is not told";
}

// The AI host answers with the request's header and a record for each
// producing scene; none when no asked scene produces.
TEST_F(WorldMessagesTest, TheAiHostAnswersTheProductionOfTheAskedScenes) {
    hooks.world.production = {0, 0, 40};
    BYTES request{71, 1, 2, 3, 4, 5, 0};
    for (std::uint32_t scene : {2u, 0u, 99u}) AppendU16(request, scene);
    request.push_back(2);  // half an index
    Receive(request, true);
    Receive(BYTES{71, 1, 2, 3, 4, 5, 0, 0, 0}, true);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 7u + 41u);
    EXPECT_EQ(BYTES(sent[0].begin(), sent[0].begin() + 9), (BYTES{71, 1, 2, 3, 4, 5, 0, 2, 0}));
    EXPECT_EQ(NET::U32(sent[0].data() + 9 + 4 * 8), std::bit_cast<std::uint32_t>(28.0f));
    EXPECT_EQ(BYTES(sent[0].end() - 3, sent[0].end()), (BYTES{40, 41, 42}));
}

// Cargo drops: how many were taken (when not all), then the rest offered
// to the nearest producing scene or refused.
TEST_F(WorldMessagesTest, TheAiHostChecksDroppedCargo) {
    auto drop = [](std::uint8_t a, std::uint8_t b, std::uint8_t c, float x) {
        BYTES record(7, 0);
        const float position[3] = {x, 0, 0};
        GAME::PackPositionCoarse(record.data(), position);
        record.insert(record.end(), {a, b, c});
        return record;
    };
    auto check = [](const std::vector<BYTES>& drops) {
        BYTES message{105, 6, 0};
        for (const BYTES& record : drops) message.insert(message.end(), record.begin(), record.end());
        message.push_back(1);  // a partial record
        return message;
    };
    hooks.world.takeKind2 = 5;
    // All taken: nothing said.
    Receive(check({drop(5, 3, 0, 1000)}), true);
    EXPECT_TRUE(TakeSent().empty());
    // One of two taken, 7 of kind 2 and 4 of kind 0 left, refused.
    Receive(check({drop(12, 0, 4, 1000), drop(0, 0, 0, -1000)}), true);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{108, 6, 0, 2, 1}, {107, 6, 0, 0xF9, 0xFF, 0, 0, 0xFC, 0xFF}}));
    // Offered to scene 9: 100 % of kind 0 and 100 % of kind 1, none of kind 2.
    hooks.world.nearestScene = 9;
    Receive(check({drop(20, 0, 30, 1000)}), true);
    Receive(check({drop(0, 0, 112, -1000)}), true);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (BYTES{118, 0, 0, 9, 0, 30, 0}));
    EXPECT_EQ(sent[1], (BYTES{108, 6, 0, 1, 0}));
    EXPECT_EQ(sent[2][0], 118);
    EXPECT_EQ(NET::U16(sent[2].data() + 1), 1) << "the next sequence";
    ASSERT_EQ(hooks.world.deliveries.size(), 2u);
    EXPECT_EQ(hooks.world.deliveries[0].amounts[2], 15);
    EXPECT_EQ(hooks.world.deliveries[0].amounts[0], 30);
    EXPECT_EQ(hooks.world.deliveries[0].arenaIndex, 6);
    // A player's client does not check.
    client.reset();
    Receive(check({drop(20, 0, 30, 1000)}));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(WorldMessagesTest, ScriptNamesArePlainBaseNames) {
    struct CASE {
        const char* name;
        bool accepted;
    };
    const CASE cases[] = {{"attack_1.msn", true}, {"A-b.c", true}, {"..", false},  {"a..b", false},
                          {"a/b", false},         {"a\\b", false}, {"C:x", false}, {"", false},
                          {"a b", false},         {"\xE0", false}};
    for (const CASE& c : cases) EXPECT_EQ(NET::IsMissionScriptName(c.name), c.accepted) << c.name;
    BYTES message{82};
    AppendText(message, "attack_1.msn");
    Receive(message);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"script attack_1.msn 0"}));
}

}  // namespace
