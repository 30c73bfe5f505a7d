/*
 * Runs the application's message loop and window procedure without a real window and checks the
 * exit code, the frames run and the number of shutdowns. The loop tests queue a message, a console
 * command or a frame limit before calling Run, because Run returns only when something ends it.
 * Other tests call MainWindowProc directly, which skips the queue and gives the window's answer at
 * once. AppState is shared by the tests and the application, so a test that puts a window there
 * takes it out again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app_test_support.h"
#include "console/language/console_queue.h"
#include "core/runtime/events.h"
#include "platform/system/single_instance.h"
#include "setup/setup_events.h"
#include "shell/application/chopper_application.h"
#include "shell/application/program_entry.h"
#include "shell/application/window_messages.h"
#include "shell/program_answers.h"

namespace {

using namespace WINDOW_MESSAGES;

// Counts the subsystems' de-initialise event, the last step of Shutdown.
struct SHUTDOWN_COUNTER : subscriber2<SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT> {
    // Constructing the counter is enough to subscribe it; the tests never register it by hand.
    void OnEvent(SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT*) override { ++count; }
    int count = 0;
};

// Addresses the message to the headless window, with both parameters zero unless given.
WINDOW_MESSAGE Message(unsigned code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    return WINDOW_MESSAGE{HeadlessWindowHandle(), code, wParam, lParam};
}

using LoopTest = APP_TEST::STARTED_APPLICATION;

TEST_F(LoopTest, CloseShutsDownOnceAndEndsTheLoopWithZero) {
    SHUTDOWN_COUNTER shutdowns;
    PostAppMessage(Message(WM_CLOSE));
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(shutdowns.count, 1);
    EXPECT_EQ(APPLICATION::GetCurrent(), nullptr);
    // Run has already shut the application down, so this second call must not send the event
    // again: the count stays at 1.
    application.Shutdown();
    EXPECT_EQ(shutdowns.count, 1);
}

TEST_F(LoopTest, TheQuitRequestShutsDownFromTheLoopAndAnswersZero) {
    SHUTDOWN_COUNTER shutdowns;
    // Its wParam of 1 differs from the expected answer, so a loop that returned a stale message's
    // value would give 1 instead of 0.
    PostAppMessage(Message(WM_ACTIVATEAPP, 1));  // a message with wParam 1 taken first
    AppState().frameLimit = 3;
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(AppState().framesRun, 3);
    EXPECT_EQ(shutdowns.count, 1);
}

TEST_F(LoopTest, TheConsolesQuitCommandEndsTheLoop) {
    SHUTDOWN_COUNTER shutdowns;
    // The queued command is carried out during the first frame, which is why exactly one frame is
    // counted.
    CONSOLE::Enqueue("quit", 1);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(AppState().framesRun, 1);
    EXPECT_EQ(shutdowns.count, 1);
}

// Records what it sees; swallows the messages it is told to.
class RECORDING_PARSER : public WINDOWS_MESSAGE_PARSER {
public:
    // A non-zero answer stops the message before Process sees it. With swallowed left at 0, the
    // messages these tests send all pass.
    int PreTranslate(const WINDOW_MESSAGE& message) override { return message.message == swallowed ? 1 : 0; }
    std::intptr_t Process(int& callDefault, const WINDOW_MESSAGE& message) override {
        seen.push_back(message.message);
        // Clearing callDefault makes the parser's result the window's own answer, so
        // MainWindowProc returns 42 for this message. Other messages leave the flag alone and go
        // on to the default handling.
        if (message.message == WM_DISPLAYCHANGE) {
            callDefault = 0;
            return 42;
        }
        return 0;
    }
    unsigned swallowed = 0;
    std::vector<unsigned> seen;
};

TEST_F(LoopTest, MessagesReachTheParsersUnlessOneSwallowsThem) {
    RECORDING_PARSER parser;
    parser.swallowed = WM_KEYUP;
    // The application is given the address of a local object, so the parser has to be unregistered
    // before the test returns.
    APPLICATION::RegisterParser(&parser);
    PostAppMessage(Message(WM_KEYUP, 30));
    PostAppMessage(Message(WM_ACTIVATEAPP, 1));
    // Queued last, so both earlier messages are handled before the loop ends. Only WM_ACTIVATEAPP
    // is recorded, as PreTranslate held back WM_KEYUP.
    PostQuitMessage(0);
    application.Run();
    EXPECT_EQ(parser.seen, std::vector<unsigned>{WM_ACTIVATEAPP});
    EXPECT_EQ(MainWindowProc(Message(WM_DISPLAYCHANGE)), 42);
    APPLICATION::UnregisterParser(&parser);
}

TEST_F(LoopTest, ReCreatingTheWindowDoesNotEndTheLoop) {
    // If replacing the window left a quit message in the queue, Run would end before the frame
    // limit; reaching two frames shows that it did not.
    application.RecreateMainWindow();
    EXPECT_EQ(AppState().mainWindow, HeadlessWindowHandle());
    AppState().frameLimit = 2;
    application.Run();
    EXPECT_EQ(AppState().framesRun, 2);
}

TEST_F(LoopTest, TheLoopAnswersTheLastMessagesWParam) {
    // The 7 is taken first and the quit code 5 last, so the answer is 5. Waiting messages are
    // handled before a frame is run, hence no frames.
    PostAppMessage(Message(WM_ERASEBKGND, 7));
    PostQuitMessage(5);
    EXPECT_EQ(application.Run(), 5);
    EXPECT_EQ(AppState().framesRun, 0);
}

TEST_F(LoopTest, ActivationAndMinimisingAreTracked) {
    MainWindowProc(Message(WM_ACTIVATEAPP, 0));
    EXPECT_EQ(application.IsAppActive(), 0);
    EXPECT_EQ(APPLICATION::IsActive(), 0);
    MainWindowProc(Message(WM_SIZE, SIZE_MINIMIZED));
    EXPECT_EQ(application.IsMinimized(), 1);
    // The low and high halves of lParam carry the new client size, as WM_SIZE lays down.
    MainWindowProc(Message(WM_SIZE, SIZE_RESTORED, MakePointParam(640, 480)));
    MainWindowProc(Message(WM_ACTIVATEAPP, 1));
    EXPECT_EQ(application.IsMinimized(), 0);
    EXPECT_EQ(application.IsAppActive(), 1);
}

TEST_F(LoopTest, PowerNoticesReachTheSuspendSeam) {
    std::vector<int> notices;
    GAME_TESTING::FAKE_MISSION_RUNTIME& mission = APP_TEST::Mission();
    mission.missionExists = [] { return true; };
    // The hook holds a reference to the local vector, and the fake outlives this test. Clear must
    // therefore run before the vector goes away.
    mission.notifyMissionSuspend = [&](int suspending) { notices.push_back(suspending); };
    MainWindowProc(Message(WM_POWERBROADCAST, PBT_APMSUSPEND));
    MainWindowProc(Message(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND));
    // A power code that is neither suspend nor resume gives no notice, so only 1 and 0 are
    // recorded.
    MainWindowProc(Message(WM_POWERBROADCAST, 0x000A));
    mission.Clear();
    EXPECT_EQ(notices, (std::vector<int>{1, 0}));
}

TEST_F(LoopTest, TheWindowAnswersScreenSaverCursorAndBackground) {
    EXPECT_EQ(MainWindowProc(Message(WM_SYSCOMMAND, SC_SCREENSAVE)), 1);
    EXPECT_EQ(MainWindowProc(Message(WM_ERASEBKGND)), 1);
    // The window answers 1 for the cursor only when the hit code in lParam is the client area; the
    // other code tried gives 0.
    const auto self = reinterpret_cast<std::uintptr_t>(HeadlessWindowHandle());
    EXPECT_EQ(MainWindowProc(Message(WM_SETCURSOR, self, HTCLIENT)), 1);
    EXPECT_EQ(MainWindowProc(Message(WM_SETCURSOR, self, 2)), 0);
}

// A window that records where it is moved.
class FAKE_WINDOW : public platform::MAIN_WINDOW {
public:
    void* Handle() const override { return nullptr; }
    platform::WINDOW_RECT ClientRect() const override { return client; }
    // Models a frame of 5 at the left, right and bottom and 30 at the top; MoveOuter takes the
    // same amounts off again. The client 10, 10, 410, 260 has the outer rectangle 5, -20, 415,
    // 265, and moving to that gives the same client back.
    platform::WINDOW_RECT OuterRect() const override {
        return platform::WINDOW_RECT{client.left - 5, client.top - 30, client.right + 5, client.bottom + 5};
    }
    void MoveOuter(const platform::WINDOW_RECT& rect) override {
        ++moves;
        client = platform::WINDOW_RECT{rect.left + 5, rect.top + 30, rect.right - 5, rect.bottom - 5};
    }
    void ShowNormal() override {}
    void ShowMaximised() override {}
    void Minimise() override { ++minimised; }
    void ApplyPopupStyle() override {}
    void WarpCursor(int, int) override {}

    platform::WINDOW_RECT client{10, 10, 410, 260};
    int moves = 0;
    int minimised = 0;
};

// The frame screens' minimise button: the application's window goes to the
// task bar; a headless run without one takes it quietly.
TEST_F(LoopTest, TheScreensMinimiseMinimisesTheWindow) {
    // This local hides the fixture's application. The first Minimise runs with no window in
    // AppState, the second with the fake one.
    SHELL::RUNNING_APPLICATION application;
    application.Minimise();
    auto owned = std::make_unique<FAKE_WINDOW>();
    FAKE_WINDOW* window = owned.get();
    // AppState owns the window from here on, and the raw pointer is good only until the reset at
    // the end.
    AppState().window = std::move(owned);
    application.Minimise();
    EXPECT_EQ(window->minimised, 1);
    AppState().window.reset();
}

TEST_F(LoopTest, TheAspectRuleWaitsWhileMinimised) {
    auto owned = std::make_unique<FAKE_WINDOW>();
    FAKE_WINDOW* window = owned.get();
    AppState().window = std::move(owned);
    // The client starts at 400 x 250, which is not 4:3, so the move message would correct it if
    // the window were not minimised. Restoring it triggers the one correction, which keeps the
    // height and changes the width.
    MainWindowProc(Message(WM_SIZE, SIZE_MINIMIZED));
    MainWindowProc(Message(WM_MOVE));
    EXPECT_EQ(window->moves, 0);
    MainWindowProc(Message(WM_SIZE, SIZE_RESTORED));
    EXPECT_EQ(window->moves, 1);
    EXPECT_EQ(window->client.right - window->client.left, 333);  // 250 x 4 / 3
    EXPECT_EQ(window->client.bottom - window->client.top, 250);
    // 333 x 250 is only 4:3 after rounding down. The rule has to accept that as settled, or each
    // move message would cause another move.
    MainWindowProc(Message(WM_MOVE));  // settled: no further move
    EXPECT_EQ(window->moves, 1);
    AppState().window.reset();
}

TEST(SingleCopy, ASecondCopyIsRefusedWithResultThree) {
    APP_TEST::ResetAppState();
    // Holds the lock until the end of the test, standing in for the copy already running.
    // RunApplication then stops early: it returns 3, leaves no current application and shows one
    // box.
    platform::SINGLE_INSTANCE_LOCK first;
    ASSERT_TRUE(first.Acquire(platform::InstanceLockFolder(), kInstanceLockName));
    APP_TEST::RECORDED_BOXES boxes;
    EXPECT_EQ(RunApplication(""), 3);
    EXPECT_EQ(APPLICATION::GetCurrent(), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "Skyrend 3.5|Skyrend 3.5 is already running.");
    APP_TEST::ResetAppState();
}

TEST(ProgramEntry, AnEscapingStandardExceptionGivesThirteen) {
    APP_TEST::RECORDED_BOXES boxes;  // fatal errors raise
    bool stopped = false;
    testing::internal::CaptureStderr();
    // The second callable throws and the third only sets the flag. The exception turns into result
    // 13, and the third is not called on this path.
    const int result =
        RunGuarded([] {}, []() -> int { throw std::runtime_error("boom"); }, [&] { stopped = true; });
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 13);
    EXPECT_FALSE(stopped);
    // The fatal report raised in turn: its text went to standard error.
    EXPECT_EQ(written, "\nUnhandled exception: Unhandled exception: boom\n\n");
}

TEST(ProgramEntry, TheCommandLineLeavesOutTheProgramPath) {
    char program[] = "/opt/game/vexgame";
    char first[] = "/Net";
    char second[] = "-framelimit=3";
    // The first entry is skipped and the others are joined by one space, with none at either end.
    char* argv[] = {program, first, second};
    EXPECT_EQ(JoinCommandLine(3, argv), "/Net -framelimit=3");
}

}  // namespace
