/*
 * Checks what a fatal error prints, which hooks it calls and which exit code it leaves. The calls
 * that end the process run inside EXPECT_EXIT, in a child process whose error output is matched
 * against a pattern, so hooks, flags and handlers set there never reach the test process. Tests
 * that stay in this process use a handler that throws, or calls that return.
 */
#include "core/base/fatal_error.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/debug_output.h"
#include "core/runtime/wakeup.h"
#include "platform/system/process.h"

namespace {

using ::testing::ExitedWithCode;

// The text is formatted first and its angle brackets then shown as square ones: "bad <node> at 12"
// comes out as "bad [node] at 12".
TEST(FatalErrorDeathTest, ShowsTheSanitisedTextAndExitsWith3) {
    EXPECT_EXIT(CORE::FatalError("bad <%s> at %d", "node", 12), ExitedWithCode(3),
                "^Fatal: bad \\[node\\] at 12\n$");
}

TEST(FatalErrorDeathTest, PreFatalHookRunsBeforeTheMessageBox) {
    EXPECT_EXIT(
        {
            *CORE::PreFatalHook() = [] { platform::ShowMessageBox("", "display restored"); };
            CORE::FatalError("gone");
        },
        ExitedWithCode(3), "^display restored\nFatal: gone\n$");
}

// With the flag set the report prints nothing, but the process still ends with code 3.
TEST(FatalErrorDeathTest, NoMessageBoxWhileTheRendererOwnsTheScreen) {
    EXPECT_EXIT(
        {
            *CORE::GetNoMessageBoxFlag() = 1;
            CORE::FatalError("hidden");
        },
        ExitedWithCode(3), "^$");
}

// The handler fails while the first report is still running. Code 6 instead of 3 tells this nested
// case apart, and neither text is printed.
TEST(FatalErrorDeathTest, SecondFatalErrorWhileReportingExitsWith6) {
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler([](const char*) { CORE::FatalError("again"); });
            CORE::FatalError("first");
        },
        ExitedWithCode(6), "^$");
}

// A handler that raises ends each report: every later fatal error reaches it too.
TEST(FatalErrorTest, AHandlerThatRaisesSeesEveryFatalError) {
    struct RAISED {};
    // This handler is installed in the test process itself, so the saved one must go back:
    // PanicWithoutStopOnlyFormats expects the default handler.
    const CORE::FATAL_HANDLER saved = CORE::SetFatalHandler([](const char*) { throw RAISED{}; });
    // Two rounds are needed: if the first throw left the report marked as running, the second call
    // would count as nested and not reach the handler.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(CORE::FatalError("line %d", i), RAISED);
    CORE::SetFatalHandler(saved);
}

TEST(FatalErrorDeathTest, AHandlerThatReturnsStillEndsTheProcess) {
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler([](const char* text) { platform::ShowMessageBox("handler", text); });
            CORE::FatalError("%s", "kept");
        },
        ExitedWithCode(3), "^handler: kept\n$");
}

// A text far beyond the buffer is cut, not overrun.
TEST(FatalErrorDeathTest, HugeTextIsBounded) {
    EXPECT_EXIT(
        {
            std::string huge(200 * 1024, 'x');
            CORE::FatalError("%s<end>", huge.c_str());
        },
        ExitedWithCode(3), "^Fatal: xxxx");
}

TEST(FatalErrorDeathTest, PanicReportsThenEndsLikeAFatalError) {
    EXPECT_EXIT(CORE::Panic(1, "level %d woken twice", -3), ExitedWithCode(3),
                "^core: panic \\(level -3 woken twice\\)\nFatal: level -3 woken twice\n$");
}

// A zero first argument makes Panic return the formatted text, with its angle brackets kept, and
// the process goes on.
TEST(FatalErrorTest, PanicWithoutStopOnlyFormats) {
    EXPECT_STREQ(CORE::Panic(0, "%s <%d>", "order", 5), "order <5>");
    EXPECT_EQ(CORE::GetFatalHandler(), &CORE::DefaultFatalHandler);
}

TEST(FatalErrorTest, DebugOutputIsSilentWithoutADebugger) {
    EXPECT_EQ(CORE::DebugTrace("probe %d\n", 1), CORE::IsDebuggerAttached());
    // From here on the answer is 0 even when the tests run under a debugger, so DebugBreak below
    // cannot stop them.
    CORE::ForgetDebugger();
    EXPECT_EQ(CORE::IsDebuggerAttached(), 0);
    EXPECT_EQ(CORE::DebugTrace("probe %d\n", 2), 0);
    CORE::DebugBreak();  // no debugger: nothing happens
}

}  // namespace
