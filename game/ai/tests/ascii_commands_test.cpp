/*
 * Runs text commands by line and checks three things: the variable or function behind the command,
 * the reply text, and which command a line picks. Commands are found from the moment they are
 * constructed until they are destroyed, so each test makes its own as locals. The last test goes
 * through the console's "ai" variable, where a host object decides whether a command may run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ai/framework/ai_console_command.h"
#include "ai/framework/ascii_commands.h"
#include "base/interfaces.h"
#include "console/language/console_registry.h"

namespace {

int g_calledWith = -1;
bool Accept(int value) {
    g_calledWith = value;
    return value > 3;
}

TEST(AsciiCommands, VariablesReadWhatFollowsAndReport) {
    int count = 5;
    float speed = 2.0f;
    AI::STATICASCII_VAR<int> countCommand("TestCount", &count);
    AI::STATICASCII_VAR<float> speedCommand("TestSpeed", &speed);
    struct CASE {
        const char* line;
        int count;
        float speed;
        const char* reply;
    };
    // Rows run in order on the same two variables, so each also expects what earlier rows left:
    // count stays -7 through the speed rows. Text that does not begin a whole number, such as abc
    // or .5, leaves the int as it was, and the reply reports the kept value.
    const CASE cases[] = {
        {"TestCount = 42", 42, 2.0f, "TestCount = 42"},
        {"TestCount abc", 42, 2.0f, "TestCount = 42"},
        {"TestCount .5", 42, 2.0f, "TestCount = 42"},
        {"TestCount=-7", -7, 2.0f, "TestCount = -7"},
        {"TestSpeed .5", -7, 0.5f, "TestSpeed = 0.500000"},
        {"TestSpeed = +3", -7, 3.0f, "TestSpeed = 3.000000"},
    };
    for (const CASE& c : cases) {
        EXPECT_TRUE(AI::RunAsciiCommand(c.line)) << c.line;
        EXPECT_EQ(count, c.count) << c.line;
        EXPECT_EQ(speed, c.speed) << c.line;
        EXPECT_STREQ(AI::ReplyText(), c.reply) << c.line;
    }
}

TEST(AsciiCommands, BoolIntReadsItsNumberAndAppends) {
    AI::STATICASCII_FBOOLINT command("TestShoot", &Accept);
    // Each expected value differs from the one before it, so a call that did not happen would
    // show. Text without a number arrives as 0.
    const std::pair<const char*, int> cases[] = {
        {"TestShoot(7)", 7}, {"TestShoot x", 0}, {"TestShoot  ( -2", -2}};
    for (const auto& [line, value] : cases) {
        ASSERT_TRUE(AI::RunAsciiCommand(line));
        EXPECT_EQ(g_calledWith, value) << line;
    }
    AI::RunAsciiCommand("TestShoot(7)");
    EXPECT_STREQ(AI::ReplyText(), " TestShoot(7) -> true");
}

TEST(AsciiCommands, RepliesStayWithinTheirBuffer) {
    AI::STATICASCII_FBOOLINT command("TestShoot", &Accept);
    AI::ClearReply();
    // Execute is called directly, so the replies pile up: 25 characters each, 25000 in all if
    // nothing stopped them. One byte stays for the terminating zero.
    for (int i = 0; i < 1000; ++i) command.Execute("(12345)");
    EXPECT_EQ(std::strlen(AI::ReplyText()), AI::kReplySize - 1);
    EXPECT_TRUE(AI::RunAsciiCommand("TestShoot(1)"));
    EXPECT_STREQ(AI::ReplyText(), " TestShoot(1) -> false") << "every run starts an empty reply";
}

TEST(AsciiCommands, TheLongestNameBeginningTheLineRunsAndCommandsLeaveWhenGone) {
    // Static so that the lambdas can reach it without a capture.
    static std::string heard;
    AI::STATICASCII_FCASCII shortOne("Tank", [](const char* text) { heard = std::string("short") + text; });
    {
        AI::STATICASCII_FCASCII longOne("TankAIQ",
                                        [](const char* text) { heard = std::string("long") + text; });
        EXPECT_TRUE(AI::RunAsciiCommand("TankAIQ 3"));
        EXPECT_EQ(heard, "long 3");
    }
    EXPECT_TRUE(AI::RunAsciiCommand("TankAIQ 3"));
    // With the longer command gone, Tank matches the first four letters and receives the rest, so
    // a name need not end at a word break.
    EXPECT_EQ(heard, "shortAIQ 3");
    EXPECT_FALSE(AI::RunAsciiCommand("Nothing"));
    EXPECT_FALSE(AI::RunAsciiCommand(nullptr));
}

struct HOST : AI::AI_COMMAND_HOST {
    bool Online() override { return online; }
    bool AiHost() override { return aiHost; }
    bool online = false;
    bool aiHost = false;
};

TEST(AiConsoleCommand, RunsNamedCommandsRefusedOnlineUnlessAiHost) {
    int value = 1;
    AI::STATICASCII_VAR<int> command("TestValue", &value);
    AI::RegisterAiConsoleCommand();
    CONSOLE::REGISTER_VARIABLE* ai = CONSOLE::FindVariable("ai");
    ASSERT_NE(ai, nullptr);
    ai->Invoke("TestValue 2");
    EXPECT_EQ(value, 2) << "not installed: offline";
    HOST host;
    GAME::Install<AI::AI_COMMAND_HOST>(host);
    const struct {
        bool online, aiHost;
        int expected;
    } cases[] = {{false, false, 3}, {true, false, 3}, {true, true, 5}};
    // The number goes up even when a command is refused: the second row sends 4 and still expects
    // the 3 of the first, then the third sends 5.
    int next = 3;
    for (const auto& c : cases) {
        host.online = c.online;
        host.aiHost = c.aiHost;
        ai->Invoke(("TestValue " + std::to_string(next++)).c_str());
        EXPECT_EQ(value, c.expected) << c.online << c.aiHost;
    }
    GAME::Remove<AI::AI_COMMAND_HOST>();
    AI::UnregisterAiConsoleCommand();
    EXPECT_EQ(CONSOLE::FindVariable("ai"), nullptr);
}

}  // namespace
