/*
 * Drives the shell's frame steps, wait box, input pump, window events and loading screen against
 * fakes, and checks which calls come out and in what order. The fixture's fakes append a line to
 * one shared list for most calls the steps make, so a test sets the dialog, client or clock state,
 * runs a step and compares the list. The step to run is held in the global currentStep, which
 * tests assign before RunCurrentStep or the frame object's Step. The loading screen tests use a
 * started application and read the render call log instead.
 */
#include "shell/steps/game_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/key_map.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/keys/keyboard_input.h"
#include "shell/frame/frame_hooks.h"
#include "shell/frame/frame_object.h"
#include "shell/tests/app_test_support.h"

namespace {

// The wait boxes' clock.
std::uint32_t g_now = 0;

// The neighbours of the steps as fakes that note what was asked of them.
struct FAKES {
    // Set by both box openers and cleared by processDialogs when closeDialogOnPump is true, so a
    // box stays open across pumps until a test asks for its end.
    bool dialogOpen = false;
    bool client = false;
    bool closeDialogOnPump = false;
    std::vector<std::string> calls;

    // The hooks capture this, so the object must stay where it is while they are in use. Resetting
    // g_now here gives every test the same starting time.
    void Install() {
        GAME_TESTING::FAKE_DIALOG_TOOLKIT& d = APP_TEST::Dialogs();
        GAME_TESTING::FAKE_NETWORK_CLIENT& n = APP_TEST::Network();
        GAME_TESTING::FAKE_MISSION_RUNTIME& m = APP_TEST::Mission();
        d.isDialogOpen = [this] { return dialogOpen; };
        d.processDialogs = [this] {
            calls.push_back("dialogs");
            if (closeDialogOnPump)
                dialogOpen = false;
        };
        n.gameClientExists = [this] { return client; };
        n.qlnkUpdate = [this](int n) { calls.push_back("qlnkUpdate " + std::to_string(n)); };
        n.pollKeepAlive = [this] { calls.push_back("keepalive"); };
        n.flushStoredMessages = [this] { calls.push_back("flush"); };
        d.openConnectServerDialog = [this](const char*, int timeout) {
            calls.push_back("connect box " + std::to_string(timeout));
            dialogOpen = true;
        };
        d.openSimpleCancelDialog = [this](const char*, const char*, std::uint32_t colour) {
            calls.push_back("cancel box " + std::to_string(colour));
            dialogOpen = true;
        };
        m.installWaitingKeyFilter = [this] { calls.push_back("filter"); };
        m.leaveMission = [this] { calls.push_back("leave"); };
        g_now = 0;
        // The clock hook captures nothing and reads g_now, so a test moves time on just by writing
        // that variable.
        GAME::GAME_TIME::SetSystemClock([] { return g_now; }, nullptr);
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class StepsTest : public ::testing::Test {
protected:
    void SetUp() override { fakes.Install(); }
    APP_TEST::GAME_FOLDER folder;
    FAKES fakes;
};

// Steps are plain functions without arguments, so their count is kept outside the fixture; it
// carries over between tests, and each test that reads it sets it to 0 first.
int g_runs = 0;
void CountingStep() {
    ++g_runs;
}
// Assigns itself as the current step while it is running, which must neither run it twice in a
// frame nor stop it.
void SelfSettingStep() {
    ++g_runs;
    currentStep = &SelfSettingStep;
}

TEST_F(StepsTest, TheStepRunsThenTheNetworkOnlyWithAClient) {
    g_runs = 0;
    currentStep = &CountingStep;
    RunCurrentStep();
    EXPECT_EQ(g_runs, 1);
    EXPECT_TRUE(fakes.calls.empty());
    fakes.client = true;
    RunCurrentStep();
    // The exact list also shows that running a step pumps no dialogs and sends no keepalive.
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"qlnkUpdate 0"}));
    currentStep = &SelfSettingStep;
    for (int i = 0; i < 3; ++i) RunCurrentStep();
    // One run without a client, one with it and three of the self-setting step: 1 + 1 + 3 = 5.
    EXPECT_EQ(g_runs, 5);
}

TEST_F(StepsTest, WaitBoxOpensOnlyAfterThreeWholeSeconds) {
    fakes.client = true;
    g_now = 0xFFFFF000u;  // the tick count wraps while waiting
    WAIT_BOX_TIMER timer;
    WaitBox(168, timer);
    // The first call starts the wait and installs the key filter, with no keepalive yet; that
    // comes with the second call.
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"filter"}));
    g_now += 2999;
    WaitBox(168, timer);
    EXPECT_EQ(fakes.Count("connect box 30000"), 0);
    EXPECT_EQ(fakes.Count("keepalive"), 1);
    g_now += 1;
    WaitBox(168, timer);
    // A further call at the same time must not open a second box over the first.
    WaitBox(168, timer);
    EXPECT_EQ(fakes.Count("connect box 30000"), 1);
    EXPECT_EQ(fakes.Count("leave"), 0);
    // The box times out or is cancelled: the wait ends the program.
    fakes.closeDialogOnPump = true;
    // The pump inside this call closes the box, and WaitBox takes the box's disappearance as the
    // end of the wait and leaves.
    WaitBox(168, timer);
    EXPECT_EQ(fakes.Count("leave"), 1);
}

TEST_F(StepsTest, NoticeThenQuit) {
    currentStep = &StepNoticeThenQuit;
    RunCurrentStep();
    EXPECT_EQ(fakes.Count("leave"), 1) << "no dialog: quits in the same frame";
    // Drops the first part's "leave", so the counts below belong to the notice alone.
    fakes.calls.clear();
    ShowFailureNotice(208);
    EXPECT_EQ(currentStep, &StepNoticeThenQuit);
    // The fake writes the colour in decimal; 4286578688 is 0xFF800000.
    EXPECT_EQ(fakes.Count("cancel box 4286578688"), 1);
    RunCurrentStep();
    EXPECT_EQ(fakes.Count("leave"), 0);
    fakes.closeDialogOnPump = true;
    RunCurrentStep();
    EXPECT_EQ(fakes.Count("leave"), 1);
}

TEST_F(StepsTest, PumpInputDispatchesKeysAndRepeatsHeldContinuousCommands) {
    // Static because the command's callback captures nothing and can reach only static storage;
    // cleared since it outlives one run of the test.
    static std::vector<int> codes;
    codes.clear();
    static const GAME::KEY_COMMAND commands[] = {
        {7, GAME::KEY_CONTINUOUS | GAME::KEY_ON_PRESS, nullptr, [](int code) { codes.push_back(code); }},
        {-1, 0, nullptr, nullptr}};
    GAME::KEY_BINDING::Create(30, &commands[0]);
    GAME::KEYBOARD::QueueKey(30, 1);
    PumpInput();
    PumpInput();
    // One queued press gives a single 2, then the held key gives 1 without any new key being
    // queued.
    EXPECT_EQ(codes, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(fakes.Count("dialogs"), 2);
}

TEST_F(StepsTest, TheCatalogueNamesEveryStep) {
    const char* names[] = {"StepInitGame",
                           "StepLowMemoryNotice",
                           "StepNoticeThenQuit",
                           "StepConnect",
                           "StepCheckServerVersion",
                           "StepLoadGameDefinitions",
                           "StepWaitGameAccepted",
                           "StepEnterGame",
                           "StepEnterLobby",
                           "StepChoosePilot",
                           "StepLobby",
                           "StepArena",
                           "StepArenaResetNotice",
                           "StepStartMission",
                           "StepPauseBetweenGames",
                           "StepResumeAfterDialogs",
                           "StepOpenFilm",
                           "StepFilmNotice"};
    for (const char* name : names) {
        // Asserts rather than expects, so a missing step never reaches StepName as null.
        ASSERT_NE(FindStep(name), nullptr) << name;
        EXPECT_STREQ(StepName(FindStep(name)), name);
    }
    EXPECT_EQ(FindStep("AfterFlight"), nullptr);
    // A function outside the catalogue gets an empty name, not null.
    EXPECT_STREQ(StepName(&CountingStep), "");
}

TEST_F(StepsTest, WindowInputReachesTheKeyboardQueue) {
    using platform::WINDOW_EVENT;
    using platform::WINDOW_EVENT_KIND;
    static std::vector<int> chars;
    chars.clear();
    GAME::KEYBOARD::SetCharHook([](int c) { chars.push_back(c); });
    auto key = [](WINDOW_EVENT_KIND kind, int scancode, bool repeat = false) {
        WINDOW_EVENT event;
        event.kind = kind;
        event.a = scancode;
        event.repeat = repeat;
        QueueGameInput(event);
    };
    key(WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_A);
    key(WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_A, true);
    key(WINDOW_EVENT_KIND::KeyUp, platform::SCANCODE_A);
    key(WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_RCTRL);
    key(WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_KP_ENTER);
    key(WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_UP);
    key(WINDOW_EVENT_KIND::MouseButtonDown, 1);
    // A wheel value of -5 gives one press and release of 254, not five.
    key(WINDOW_EVENT_KIND::MouseWheel, -5);
    WINDOW_EVENT breakKey;
    breakKey.kind = WINDOW_EVENT_KIND::KeyDown;
    breakKey.a = platform::SCANCODE_PAUSE;
    breakKey.b = 2;  // with Ctrl
    QueueGameInput(breakKey);
    // The release carries no Ctrl flag, yet must give the 207 that the press gave, or that key
    // would stay down.
    key(WINDOW_EVENT_KIND::KeyUp, platform::SCANCODE_PAUSE);  // Ctrl already up
    key(WINDOW_EVENT_KIND::Character, 8);
    key(WINDOW_EVENT_KIND::Character, 13);
    // Twelve events make ten entries: the repeat adds none, the wheel adds two, and the two
    // characters go to the hook instead.
    const int expected[][2] = {{30, 1},  {30, 0},  {29, 1},  {202, 1}, {192, 1},
                               {251, 1}, {254, 1}, {254, 0}, {207, 1}, {207, 0}};
    const CORE::ARRAY<GAME::KEYBOARD::KEY>& queued = GAME::KEYBOARD::QueuedKeys();
    // Stops the test before the loop can index past a shorter queue.
    ASSERT_EQ(queued.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(queued[i].code, expected[i][0]) << i;
        EXPECT_EQ(queued[i].down, expected[i][1]) << i;
    }
    GAME::KEYBOARD::DispatchQueuedKeys();
    EXPECT_EQ(chars, (std::vector<int>{8, 13}));
}

class LoadingScreenTest : public APP_TEST::STARTED_APPLICATION {};

// Keeps the log lines that start with one of three names and cuts each at its first space or
// bracket, so arguments don't matter to the comparison.
std::vector<std::string> SceneCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : RENDER_TESTING::CallLog().Lines())
        if (line.rfind("BeginScene", 0) == 0 || line.rfind("EndScene", 0) == 0 ||
            line.rfind("Present", 0) == 0)
            calls.push_back(line.substr(0, line.find_first_of(" (")));
    return calls;
}

TEST_F(LoadingScreenTest, PresentInsideAnOpenSceneEndsPresentsAndReopensIt) {
    ASSERT_EQ(AppState().active, 1);
    SCENE_FRAME::Begin("Genit");
    // Cleared after Begin, so the BeginScene seen below can only be the reopening one.
    RENDER_TESTING::CallLog().Clear();
    DrawLoadingScreen(nullptr, 1);
    EXPECT_EQ(SceneCalls(), (std::vector<std::string>{"EndScene", "Present", "BeginScene"}));
    EXPECT_EQ(SCENE_FRAME::IsOpen(), 1);
    SCENE_FRAME::End(nullptr);
    // Inactive: nothing is drawn.
    AppState().active = 0;
    RENDER_TESTING::CallLog().Clear();
    DrawLoadingScreen("text", 1);
    EXPECT_TRUE(RENDER_TESTING::CallLog().Lines().empty());
}

TEST_F(LoadingScreenTest, TheFrameObjectRunsTheChain) {
    // Started: the command line ran and the first step is the game's initialisation.
    EXPECT_EQ(currentStep, &StepInitGame);
    g_runs = 0;
    currentStep = &CountingStep;
    AppState().frameObject->Step();
    EXPECT_EQ(g_runs, 1);
}

}  // namespace
