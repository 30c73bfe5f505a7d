/*
 * Checks how SIGINT and SIGTERM become a stop request that the program can poll, and how a pending
 * request cuts message boxes short. The fixture installs the handlers before each test and removes
 * them afterwards. Tests raise real signals in their own process, so a request must be cleared
 * before the next part that expects none. The case in which the process dies runs in a child.
 */
#include "platform/system/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/display/message_box.h"

namespace {

class StopSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::InstallStopSignals()); }
    void TearDown() override { platform::RemoveStopSignals(); }
};

TEST_F(StopSignalsTest, EitherSignalIsRecordedUntilCleared) {
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_FALSE(platform::StopRequested());
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(platform::StopRequested());
        EXPECT_EQ(platform::StopSignal(), signal);
        platform::ClearStopRequest();
    }
    // TearDown calls this again, so removing handlers that are already gone has to be harmless.
    platform::RemoveStopSignals();
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "removed: the default action again";
}

// A background job starts with SIGINT ignored; it stays so.
TEST_F(StopSignalsTest, AnIgnoredInterruptStaysIgnored) {
    // The fixture's handlers must go first: the installer decides by the action it finds, and here
    // it should find SIGINT ignored.
    platform::RemoveStopSignals();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &saved), 0);
    ASSERT_TRUE(platform::InstallStopSignals());
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::raise(SIGINT);
    EXPECT_FALSE(platform::StopRequested());
    ::sigaction(SIGINT, &saved, nullptr);
}

// A second signal while the first is pending ends the process at once.
TEST_F(StopSignalsTest, ASecondSignalEndsTheProcess) {
    // The fast style forks right here, so the child inherits the handlers installed by SetUp.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The first signal is only recorded and the second kills. If the child survived both, it would
    // exit with 0 and fail the check for death by signal.
    EXPECT_EXIT(
        {
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// A box left open (nobody answers) ends its wait when a stop signal comes:
// a question answers No, a notice Ok; after the signal no box is shown.
TEST_F(StopSignalsTest, AStopSignalEndsAMessageBoxWait) {
    // Static, because the responder may still be using them after the box call has returned, and
    // lambdas without captures can reach them.
    static std::atomic<bool> release{false};
    static std::atomic<int> shown{0};
    // Statics keep their values when the test is repeated in one process, so both are reset.
    release = false;
    shown = 0;
    const platform::MESSAGE_BOX_RESPONDER saved = platform::SetMessageBoxResponder(
        [](const std::string&, const std::string&, platform::MESSAGE_BOX_KIND) {
            ++shown;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return platform::MESSAGE_BOX_ANSWER::Yes;
        });
    // Waits until the box is up, so that the signal arrives during the wait and not before it.
    std::thread signaller([] {
        while (shown == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(::getpid(), SIGTERM);
    });
    // The responder is still blocked and would say Yes, so a No can only come from the signal.
    EXPECT_EQ(platform::ShowWindowMessageBox("Builds mismatch", "Continue?",
                                             platform::MESSAGE_BOX_KIND::QuestionYesNo),
              platform::MESSAGE_BOX_ANSWER::No);
    signaller.join();
    // Lets the responder that was left behind finish its loop.
    release = true;
    // The request has not been cleared, so this notice is answered without calling the responder,
    // and shown stays at 1.
    EXPECT_EQ(platform::ShowWindowMessageBox("Fatal", "text", platform::MESSAGE_BOX_KIND::Error),
              platform::MESSAGE_BOX_ANSWER::Ok);
    EXPECT_EQ(shown, 1) << "no box after the signal";
    platform::SetMessageBoxResponder(saved);
    // Without a signal the box's own answer comes back.
    platform::ClearStopRequest();
    platform::SetMessageBoxResponder([](const std::string&, const std::string&, platform::MESSAGE_BOX_KIND) {
        return platform::MESSAGE_BOX_ANSWER::Yes;
    });
    EXPECT_EQ(platform::ShowWindowMessageBox("q", "?", platform::MESSAGE_BOX_KIND::QuestionYesNo),
              platform::MESSAGE_BOX_ANSWER::Yes);
    platform::SetMessageBoxResponder(saved);
}

}  // namespace
