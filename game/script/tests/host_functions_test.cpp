/*
 * Drives the script host functions through their table by index, with fakes in place of the game,
 * and checks answers, recorded calls and leftover blocks. The fixture installs the fakes, starts a
 * mission on the service and gives index 39 to Record. Tests of single hosts go through Call with
 * a VM that runs no script, while the last test compiles real scripts and runs them frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "script/host_functions.h"
#include "script/host_table.h"
#include "script/script_lexer.h"
#include "script/script_service.h"
#include "script/script_vm.h"
#include "script/testing/fake_script_game.h"
#include "script/testing/fake_script_mission.h"
#include "script/testing/memory_sources.h"

using SCRIPT::SCRIPT_VM;

namespace {

// Global because a host function is a plain function pointer and cannot capture the fixture; SetUp
// empties it between tests.
std::vector<std::int32_t> g_seen;

// Index 39 has no game entry; the tests record through it.
std::int32_t Record(SCRIPT_VM&, const std::int32_t* arguments) {
    g_seen.push_back(arguments[0]);
    return 0;
}

class HOSTS : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        // The expected random numbers are literals, so they hold only from a freshly reset
        // generator and with the draws made in the same order.
        SCRIPT::SharedRandom().Reset();
        GAME::Install<SCRIPT_MISSION>(mission);
        GAME::Install<SCRIPT_GAME>(game);
        GAME::Install<SCRIPT_TASKS>(game);
        service.OnMissionConstructed();
        // Has to follow OnMissionConstructed, which rebuilds the table and leaves index 39 empty.
        SCRIPT::RegisterHostFunction(39, 2, &Record);
    }
    void TearDown() override {
        // The service ends its mission while the fakes are still installed; they are then removed
        // in reverse order.
        service.OnMissionDestroyed(true);
        GAME::Remove<SCRIPT_TASKS>();
        GAME::Remove<SCRIPT_GAME>();
        GAME::Remove<SCRIPT_MISSION>();
    }

    std::int32_t Call(int index, std::vector<std::int32_t> arguments) {
        const SCRIPT::HOST_ENTRY* entry = SCRIPT::FindHostFunction(index);
        EXPECT_NE(entry, nullptr) << index;
        // Missing arguments read as zero, up to the five that index 37 takes.
        arguments.resize(5, 0);
        return entry != nullptr ? entry->function(vm, arguments.data()) : 0;
    }
    // Makes a string block in the VM and returns its handle. A host that takes the text also
    // releases it, which the LiveBlocks checks rely on.
    std::int32_t Text(const std::string& text) { return static_cast<std::int32_t>(vm.MakeString(text)); }

    SCRIPT::MSN_SCRIPT service;
    SCRIPT_TEST::FAKE_SCRIPT_MISSION mission;
    SCRIPT_TEST::FAKE_SCRIPT_GAME game;
    SCRIPT_VM vm{"hosts"};
    SCRIPT_TEST::MEMORY_SOURCES sources;
};

TEST_F(HOSTS, EveryIndexButThirtyNineHasItsSignature) {
    const int signatures[SCRIPT::kHostSlots] = {2, 7,  6, 6,  8, 6,  7,  8,  2, 2, 1, 2, 2, 2,  2, 2, 6, 7,
                                                1, 14, 6, 6,  7, 11, 11, 10, 6, 6, 5, 6, 6, 6,  6, 7, 8, 9,
                                                8, 10, 5, -1, 9, 2,  2,  5,  6, 2, 6, 3, 2, 6,  8, 0, 2, 3,
                                                1, 2,  4, 5,  5, 5,  6,  2,  8, 2, 2, 2, 8, 13, 7, 6, 2, 2};
    // A second construction drops the Record entry from SetUp, so index 39 is seen as the service
    // itself leaves it.
    service.OnMissionConstructed();
    for (int index = 0; index < SCRIPT::kHostSlots; ++index) {
        const SCRIPT::HOST_ENTRY* entry = SCRIPT::FindHostFunction(index);
        if (signatures[index] < 0) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->signature, signatures[index]) << index;
    }
}

TEST_F(HOSTS, NumbersWaitsAndSides) {
    // Equal bounds answer the bound without a draw.
    EXPECT_EQ(Call(1, {5, 5}), 5);
    EXPECT_EQ(Call(1, {9, 2}), 9);
    // The range 0 to 99 has 100 values, so a draw of 28820 gives 20. The range -10 to 10 has 21,
    // so 60482 leaves 2 and gives -8.
    EXPECT_EQ(Call(1, {0, 99}), 28820 % 100);
    EXPECT_EQ(Call(1, {-10, 10}), -10 + 60482 % 21);
    // The widest bounds do not overflow the span.
    const std::int32_t wide = Call(1, {INT32_MIN, INT32_MAX});
    // The span here is 2^32, one more than 32 bits can hold; the whole draw is added to the lower
    // bound.
    EXPECT_EQ(wide, INT32_MIN + 59758);

    EXPECT_EQ(Call(2, {4}), 0);
    EXPECT_EQ(Call(2, {3}), 4);

    const struct {
        std::int32_t n;
        std::int32_t wait;
    } waits[] = {{2, 100}, {0, 0}, {-4, 0}, {INT32_MAX, INT32_MAX / 50 * 50}};
    // One unit of the argument is 50 counts. Negative waits become 0, and the largest is held to
    // 2147483600, the highest multiple of 50 that fits.
    for (const auto& w : waits) {
        Call(0, {w.n});
        EXPECT_EQ(vm.waitCounter, w.wait) << w.n;
    }

    const std::int32_t number = Call(21, {-42});
    EXPECT_EQ(vm.Text(static_cast<std::uint32_t>(number)), "-42");
}

TEST_F(HOSTS, TargetPointsLiveInARingOf256) {
    const auto first = static_cast<std::uint32_t>(Call(34, {10, 20, 3}));
    ASSERT_NE(SCRIPT::FindTargetPoint(first), nullptr);
    EXPECT_EQ(SCRIPT::FindTargetPoint(first)->z, 99.0f);
    // These 255 points fill the rest of the ring, so the first one is still intact. The next point
    // takes over its slot and its handle, and an old handle then reads the new point.
    for (int i = 1; i < 256; ++i) Call(35, {i, 0, 5, 1});
    EXPECT_EQ(SCRIPT::FindTargetPoint(first)->x, 10.0f);
    const auto last = static_cast<std::uint32_t>(Call(35, {257, 1, 5, 1}));
    EXPECT_EQ(last, first);
    EXPECT_EQ(SCRIPT::FindTargetPoint(first)->x, 257.0f);
    EXPECT_EQ(SCRIPT::FindTargetPoint(first)->z, 105.0f);
    // A point answers as a placeholder unit.
    EXPECT_EQ(Call(3, {static_cast<std::int32_t>(first)}), 1);
    EXPECT_EQ(Call(26, {static_cast<std::int32_t>(first)}), -1);
    EXPECT_EQ(vm.Text(static_cast<std::uint32_t>(Call(30, {static_cast<std::int32_t>(first)}))), "DUMMY1");

    // A point ahead of a unit facing east and to its right.
    game.units[7].place.position[0] = 100.0f;
    game.units[7].place.direction[0] = 1.0f;
    game.units[7].place.direction[1] = 0.0f;
    // The second argument is the distance to the right and the third the distance ahead: from x
    // 100 facing +x, 10 ahead gives x 110 and 5 to the right gives y -5.
    const auto near = static_cast<std::uint32_t>(Call(37, {7, 5, 10, 0, 1}));
    EXPECT_EQ(SCRIPT::FindTargetPoint(near)->x, 110.0f);
    EXPECT_EQ(SCRIPT::FindTargetPoint(near)->y, -5.0f);
    // In plan the point is only about 11 away, so an answer of 100 includes the difference in
    // height.
    EXPECT_EQ(Call(17, {7, static_cast<std::int32_t>(near)}), 100);
}

TEST_F(HOSTS, AUnitHandleKeptAfterItsUnitDiedActsOnNothing) {
    game.units[7].name = "tank";
    game.units[7].side = 2;
    EXPECT_EQ(Call(6, {7, 3}), 3);
    EXPECT_EQ(Call(26, {7}), 2);
    game.units.erase(7);
    // Drops the task recorded while the unit lived, so the check below sees only what the dead
    // handle caused.
    game.calls.clear();
    const struct {
        int index;
        std::vector<std::int32_t> arguments;
        std::int32_t answer;
    } cases[] = {{3, {7}, 0},   {5, {7}, 0},      {6, {7, 3}, 0},           {7, {7, 2, 8}, 0},
                 {26, {7}, 0},  {17, {7, 7}, -1}, {37, {7, 1, 1, 1, 1}, 0}, {16, {7}, 0},
                 {69, {7}, -1}, {6, {7, 9}, 0}};
    for (const auto& c : cases) EXPECT_EQ(Call(c.index, c.arguments), c.answer) << c.index;
    Call(8, {7});
    Call(9, {7});
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(vm.Text(static_cast<std::uint32_t>(Call(30, {7}))), " Unknown");
    // The fake adds a unit whenever an unknown handle is indexed, so an empty map shows that no
    // host got past UnitExists.
    EXPECT_TRUE(game.units.empty());
}

TEST_F(HOSTS, IdsOutsideTheirTablesAreRefused) {
    // 1023 and 255 are the last valid ids of their tables. The fake answers id + 1, so a nonzero
    // result shows that the call reached the game.
    EXPECT_EQ(Call(46, {1023}), 1024);
    EXPECT_EQ(Call(49, {255}), 256);
    const struct {
        int index;
        std::int32_t id;
    } outside[] = {{45, 1024}, {45, -1},  {46, 1024}, {46, -1}, {47, 256},
                   {47, -1},   {48, 256}, {49, 256},  {49, -1}};
    for (const auto& c : outside) EXPECT_EQ(Call(c.index, {c.id, 1}), 0) << c.index << " " << c.id;
    EXPECT_TRUE(game.calls.empty());
    Call(47, {0, 5});
    EXPECT_EQ(game.calls, (std::vector<std::string>{"start checker 0 5"}));
}

TEST_F(HOSTS, SettingsAreClampedAndStored) {
    const struct {
        int index;
        std::int32_t value;
        SCRIPT_SETTING setting;
        std::int32_t stored;
    } cases[] = {
        {63, 5000, SCRIPT_SETTING::kProductionRate, 1000}, {63, -3, SCRIPT_SETTING::kProductionRate, 0},
        {63, 250, SCRIPT_SETTING::kProductionRate, 250},   {65, 7, SCRIPT_SETTING::kGroupCountEmpty, 1},
        {70, 60, SCRIPT_SETTING::kGroupWaitSeconds, 60},   {41, 1, SCRIPT_SETTING::kTankUseRes, 1}};
    // Rates are held to 0 through 1000, so 5000 is stored as 1000 and -3 as 0, while an on/off
    // setting turns 7 into 1.
    for (const auto& c : cases) {
        Call(c.index, {c.value});
        EXPECT_EQ(game.settings[c.setting], c.stored) << c.index << " " << c.value;
    }
}

TEST_F(HOSTS, TextsAreTakenAndCutToTheirMessages) {
    const std::string longText(2000, 'a');
    // Outside a session nothing is sent, but the text is still given up.
    const std::int32_t text = Text(longText);
    Call(18, {text});
    EXPECT_FALSE(vm.IsLive(static_cast<std::uint32_t>(text)));
    EXPECT_TRUE(game.calls.empty());

    game.session = true;
    Call(18, {Text(longText)});
    Call(19, {3, Text(longText)});
    Call(66, {2, Text(longText), 9});
    // Of 2000 characters, 1453 remain for a plain text and 1452 for one sent with a value. Index
    // 18 takes no side and passes -1.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"text -1 1453", "text 3 1453", "value text 2 9 1452"}));
    EXPECT_EQ(vm.LiveBlocks(), 0);

    // Sources a script names are bare names in the script folder.
    EXPECT_EQ(Call(23, {Text("..\\secret.scr")}), -1);
    // A path is refused with each host's own failure value, -1 or 0, and the text is released all
    // the same.
    EXPECT_EQ(Call(24, {Text("C:\\x.scr")}), 0);
    EXPECT_EQ(vm.LiveBlocks(), 0);
}

TEST_F(HOSTS, AScriptAsksTheServerAndGetsTheAnswer) {
    game.session = true;
    sources.File("SCRIPTS\\ask.scr") =
        "import int AskServer(string, int &):67; import void Record(int):39;\n"
        "int v;\n"
        "int main(int x) { int got = AskServer(\"hi\", v); Record(got); Record(v); return 0; }";
    sources.File("SCRIPTS\\start.scr") =
        "import int RunScript(string):24;\nint main(int x) { RunScript(\"ask.scr\"); return 0; }";
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\start.scr"));
    // Gives both scripts time to start and send the request. The asking script then stays
    // suspended, so nothing is recorded until the answer arrives.
    for (int frame = 0; frame < 40; ++frame) service.RunScripts();
    ASSERT_EQ(game.messages.size(), 1u);
    // The 1 and 0 are the request number, low byte first, the same 1 that AnswerScriptRequest is
    // given; the text follows with its NUL.
    EXPECT_EQ(game.messages[0], (std::vector<std::uint8_t>{122, 1, 0, 'h', 'i', 0}));
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(service.AnswerScriptRequest(1, 42));
    for (int frame = 0; frame < 40; ++frame) service.RunScripts();
    // AskServer returns 1, and the answer 42 reaches v through the reference argument.
    EXPECT_EQ(g_seen, (std::vector<std::int32_t>{1, 42}));
    EXPECT_EQ(service.ScriptCount(), 0);
}

}  // namespace
