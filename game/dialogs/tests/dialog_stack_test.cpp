/*
 * Runs the dialog stack on a recording host and checks which handlers are called, in what order
 * and at what time. Input given through host.Key waits until UI::ProcessDialogs runs a frame, so
 * tests alternate between feeding and processing, and they move time by changing host.now. Probes
 * and recording dialogs write their calls into one shared list, Calls(), which the fixture clears
 * before each test, while host.log holds drawing and trace lines. The last test checks PASS_COPY
 * by itself, without a dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "dialogs/pass_copy.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// The list is a function's static, so it outlives the dialogs and controls that write to it and
// has to be cleared between tests.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A control that records its handlers.
class PROBE : public UI::CONTROL {
public:
    // Owned by the dialog, as a dialog's member controls are.
    explicit PROBE(const UI::RECT& rect, int wantsKeyboard = 0) : CONTROL(rect, 1), wants(wantsKeyboard) {
        owned = 1;
    }
    int OnLeftButtonDown(int, int) override { return Note("down"); }
    int OnLeftButtonUp(int, int) override { return Note("up"); }
    int OnDoubleClick(int, int) override { return Note("double"); }
    int OnKeyDown(int code, int isKey) override {
        // The base handler runs first, so the control's usual key handling still takes place
        // before the key is noted as a code or a character.
        CONTROL::OnKeyDown(code, isKey);
        return Note("key " + std::to_string(code) + (isKey ? " code" : " char"));
    }
    int WantsKeyboard() const override { return wants; }
    int IsTabStop() const override { return 1; }
    // Key 75 is the one key that repeats while held; the repeat test depends on it.
    int IsRepeatKey(int code) const override { return code == 75; }
    int Note(const std::string& what) {
        Calls().push_back(name.IsEmpty() ? what : std::string(name.c_str()) + " " + what);
        return 1;
    }
    int wants;
};

class RECORDING_DIALOG : public UI::DIALOG {
public:
    explicit RECORDING_DIALOG(const char* dialogName) : DIALOG(dialogName) {
        SetRect(UI::RECT{0, 0, 799, 599});
    }
    // Asked when the dialog above has closed; an answer of 0 makes this one close as well.
    int OnUncovered() override { return uncovered; }
    int CanClose() override {
        Calls().push_back(std::string("can close ") + name.c_str());
        return 1;
    }
    int uncovered = 1;
};

struct DialogStack : ::testing::Test {
    void SetUp() override { Calls().clear(); }
    RECORDING_HOST host;
    // Presses and releases at the cursor, one frame each.
    void Press() {
        // Code 250 is the left mouse button, which travels through the same queue as the keys.
        host.Key(250, 1);
        UI::ProcessDialogs();
    }
    void Release() {
        host.Key(250, 0);
        UI::ProcessDialogs();
    }
};

TEST_F(DialogStack, DoubleClickNeedsTheSamePointWithinTheTime) {
    new RECORDING_DIALOG("d");
    new PROBE(UI::RECT{0, 0, 100, 100});
    host.MoveMouse(50, 50);
    Press();
    Release();
    host.now += 100;
    Press();
    Release();
    host.now += 100;
    // The second press, 100 after the first at the same point, gave both "down" and "double". This
    // third one is just as close to the second but gives a plain "down": a double click uses up
    // its pair.
    Press();
    const std::vector<std::string> expected{"down", "up", "down", "double", "up", "down"};
    EXPECT_EQ(Calls(), expected);

    Calls().clear();
    host.now += 1000;
    // Lets go of the third press. The next press comes 2000 after that one, too late for a double
    // click; the one after it is soon enough but one pixel to the right.
    Release();
    host.now += 1000;
    Press();
    Release();
    host.MoveMouse(51, 50);
    host.now += 10;
    Press();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"up", "down", "up", "down"}));
}

TEST_F(DialogStack, SecondPressWithoutReleaseIsDropped) {
    new RECORDING_DIALOG("d");
    new PROBE(UI::RECT{0, 0, 100, 100});
    host.MoveMouse(50, 50);
    host.Key(250, 1);
    // The button is already down when this press is handled, so a single "down" is delivered.
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_EQ(Calls(), std::vector<std::string>{"down"});
}

TEST_F(DialogStack, KeypadKeysWaitForNumLockOff) {
    new RECORDING_DIALOG("d");
    auto* probe = new PROBE(UI::RECT{0, 0, 100, 100}, 1);
    UI::TopDialog()->SetFocus(probe);
    // With Num Lock on, the keypad key also arrives as a character, so its code is dropped and the
    // digit counts: '4' is 52. With Num Lock off no character is fed, and code 75 goes through.
    host.numLock = true;
    host.Key(75, 1);
    host.Char('4');
    UI::ProcessDialogs();
    host.numLock = false;
    host.Key(75, 1);
    UI::ProcessDialogs();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"key 52 char", "key 75 code"}));
}

TEST_F(DialogStack, EscapeGoesOnlyToAControlThatWantsTheKeyboard) {
    new RECORDING_DIALOG("d");
    auto* probe = new PROBE(UI::RECT{0, 0, 100, 100}, 1);
    UI::TopDialog()->SetFocus(probe);
    // The focused probe wants the keyboard, so it receives Escape as a character and the dialog
    // stays open.
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_TRUE(UI::IsDialogOpen());
    EXPECT_EQ(Calls(), std::vector<std::string>{"key 27 char"});

    // Now neither the control nor Tab navigation claims the keyboard, and the same character
    // closes the dialog. The probe is owned by the dialog and must not be used after that frame.
    probe->wants = 0;
    UI::TopDialog()->tabNavigation = 0;
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(DialogStack, UncoveredNeighbourAnsweringZeroClosesToo) {
    new RECORDING_DIALOG("bottom");
    auto* middle = new RECORDING_DIALOG("middle");
    // Closing top uncovers middle, whose 0 takes it down too, after its CanClose has been asked
    // like the first one's. bottom answers 1, so the chain stops there.
    middle->uncovered = 0;
    new RECORDING_DIALOG("top");
    UI::CloseDialogsDownTo(0, nullptr);
    ASSERT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_EQ(UI::TopDialog()->name.c_str(), std::string("bottom"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"can close top", "can close middle"}));
}

TEST_F(DialogStack, CloseAllAsksNoCanCloseAndTakesTheToolkitDown) {
    new RECORDING_DIALOG("a");
    new RECORDING_DIALOG("b");
    // Opening dialogs has put the toolkit's key filter into the host; closing them all takes it
    // out again.
    EXPECT_NE(host.keyFilter, nullptr);
    UI::CloseAllDialogs();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(host.keyFilter, nullptr);
    EXPECT_EQ(host.Count("toolkit down"), 1);
    // Dialogs close from the top down, so b goes before a.
    EXPECT_EQ(host.Lines("trace"),
              (std::vector<std::string>{"trace dialog opened: a", "trace dialog opened: b",
                                        "trace dialog closed: b", "trace dialog closed: a"}));
}

TEST_F(DialogStack, KeysPassToTheEarlierFilterWithoutCapture) {
    static int passed = 0;
    // The static keeps its value if the test runs again in the same program, so it starts from 0
    // here. It is static because a lambda without captures cannot reach a local variable.
    passed = 0;
    // Set before the dialog is made, since the toolkit passes keys on to the filter it found in
    // place. The first call returns 1, and FilterKey hands that same value back.
    host.keyFilter = [](int, int) { return ++passed; };
    auto* dialog = new RECORDING_DIALOG("d");
    dialog->SetKeyboardCapture(0);
    EXPECT_EQ(UI::FilterKey(30, 1), 1);
    EXPECT_EQ(passed, 1);
    // Mouse buttons are the toolkit's whatever the capture.
    UI::FilterKey(250, 1);
    EXPECT_EQ(passed, 1);
}

TEST_F(DialogStack, InactiveApplicationDrawsNothingAndKeepsTheQueues) {
    new RECORDING_DIALOG("d");
    new PROBE(UI::RECT{0, 0, 100, 100});
    host.MoveMouse(50, 50);
    host.appActive = false;
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(host.Count("vertices") + host.Count("quad"), 0);
    // One "timed" line is still logged, so the frame does some work even while nothing is drawn.
    EXPECT_EQ(host.Count("timed"), 1);
    host.appActive = true;
    UI::ProcessDialogs();
    // The press fed while the application was inactive has waited in the queue and comes with the
    // first active frame.
    EXPECT_EQ(Calls(), std::vector<std::string>{"down"});
}

TEST_F(DialogStack, HeldKeyRepeatsAfterThePauseThenEveryRunTime) {
    new RECORDING_DIALOG("d");
    auto* probe = new PROBE(UI::RECT{0, 0, 100, 100}, 1);
    UI::TopDialog()->SetFocus(probe);
    host.Key(75, 1);
    UI::ProcessDialogs();
    const std::uint32_t start = host.now;
    for (std::uint32_t t = 1; t <= 1000; ++t) {
        // Time advances by 1 per frame, so the exact moment of a repeat counts. The first needs
        // more than 500 to pass, the later ones more than 200 each: 501 + 201 = 702 and 702 + 201
        // = 903.
        host.now = start + t;
        UI::ProcessDialogs();
    }
    // 1 press, repeats at 501, 702, 903.
    EXPECT_EQ(Calls().size(), 4u);
    // The key is still held and the next repeat would fall at 1104, but with another dialog on top
    // the probe gets no more.
    new RECORDING_DIALOG("cover");
    for (std::uint32_t t = 1001; t <= 2000; ++t) {
        host.now = start + t;
        UI::ProcessDialogs();
    }
    EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(DialogStack, TabMovesAndKillsTheFocus) {
    auto* dialog = new RECORDING_DIALOG("d");
    auto* first = new PROBE(UI::RECT{0, 0, 10, 10});
    auto* second = new PROBE(UI::RECT{20, 0, 30, 10});
    // Nothing has the focus yet, so Tab goes to the first tab stop.
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->focused, first);
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->focused, second);
    // While key 42 is held, Tab goes backwards, from second to first. It is released further down
    // so that it does not turn the last Tab around.
    host.Key(42, 1);
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->focused, first);
    host.Key(42, 0);
    // Disabling the focused control drops the focus instead of handing it on, and once both are
    // disabled Tab finds no stop.
    first->Enable(0);
    EXPECT_EQ(dialog->focused, nullptr);
    second->Enable(0);
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->focused, nullptr);
}

TEST_F(DialogStack, MouseOutsideTheScreenHidesTheCursor) {
    auto* dialog = new RECORDING_DIALOG("d");
    new PROBE(UI::RECT{0, 0, 100, 100});
    // Columns run from 0 to 799, so 800 is the first one outside the screen.
    host.MoveMouse(800, 10);
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_FALSE(dialog->cursor.visible);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace

namespace {

TEST_F(DialogStack, ProgramKeyHooksSitInTheKeyboardChain) {
    static std::vector<int> typed;
    typed.clear();
    // An answer of 1 means the key is taken, 0 that it is not. The hooks are filled in before they
    // are installed, and the test then calls them through host.keyFilter as the host would.
    UI::DialogKeyHooks().keyFilter = [](int code, int) { return code == 2 ? 1 : 0; };
    UI::DialogKeyHooks().characterHandler = [](int c) { typed.push_back(c); };
    UI::InstallProgramKeyHooks();
    ASSERT_NE(host.keyFilter, nullptr);
    EXPECT_EQ(host.keyFilter(2, 1), 1);
    EXPECT_EQ(host.keyFilter(3, 1), 0);
    // Without a dialog the character reaches the handler at once; no frame is run.
    host.Char('5');
    EXPECT_EQ(typed, std::vector<int>{'5'});
    // A dialog without keyboard capture passes keys on to the hooks.
    auto* dialog = new RECORDING_DIALOG("d");
    dialog->SetKeyboardCapture(0);
    EXPECT_EQ(host.keyFilter(2, 1), 1);
    // The chain is undone in reverse: first the dialogs, then the hooks, after which no filter is
    // left. The hook table is global, so it is reset for later tests.
    UI::CloseAllDialogs();
    UI::RemoveProgramKeyHooks();
    EXPECT_EQ(host.keyFilter, nullptr);
    UI::DialogKeyHooks() = UI::DIALOG_KEY_HOOKS();
}

// A dialog that draws its name as a text after its controls.
class NAMING_DIALOG : public RECORDING_DIALOG {
public:
    using RECORDING_DIALOG::RECORDING_DIALOG;
    // The text is queued, not drawn at once, so its place relative to "queue drawn" in the log
    // shows when the queue is emptied.
    void AfterControlsDrawn(int) override { UI::DrawTextPixels(1, 15, 10, 10, name.c_str()); }
};

TEST_F(DialogStack, EachLowerDialogsQueueIsDrawnBeforeTheNextDialogDraws) {
    new NAMING_DIALOG("bottom");
    UI::ProcessDialogs();
    EXPECT_EQ(host.Count("queue drawn"), 0) << "a lone dialog waits for the frame's flush";
    new NAMING_DIALOG("middle");
    new NAMING_DIALOG("top");
    // Drops the lines of the earlier frame, so that just the one with three dialogs is compared.
    host.log.clear();
    UI::ProcessDialogs();
    std::vector<std::string> order;
    // Keeps the texts and the queue drawings in their order; rfind with position 0 tests whether
    // the line begins with "text". Three dialogs give two queue drawings, as the top one's texts
    // stay queued.
    for (const std::string& line : host.log)
        if (line.rfind("text", 0) == 0 || line == "queue drawn")
            order.push_back(line);
    EXPECT_EQ(order,
              (std::vector<std::string>{"text 1 15 10 10 bottom", "queue drawn", "text 1 15 10 10 middle",
                                        "queue drawn", "text 1 15 10 10 top"}));
}

// A control whose idle handler runs the toolkit again once and adds a
// control to its dialog while the outer pass walks the list.
class REENTERING_PROBE : public PROBE {
public:
    using PROBE::PROBE;
    int OnIdle(int, int) override {
        if (!entered) {
            // Set before the nested run, because that run calls this handler again; set later, the
            // calls would nest without end.
            entered = true;
            UI::ProcessDialogs();
            // Made after the nested pass has ended, so that pass cannot meet it either.
            new PROBE(UI::RECT{200, 200, 300, 300});
        }
        return Note("idle");
    }
    bool entered = false;
};

TEST_F(DialogStack, APassRunInsideAPassWalksItsOwnCopyAndSteadyFramesMakeNoBuffer) {
    new RECORDING_DIALOG("d");
    new REENTERING_PROBE(UI::RECT{0, 0, 100, 100});
    new PROBE(UI::RECT{100, 0, 200, 100});
    UI::ProcessDialogs();
    // The nested pass's idle call, then the outer one's; the control added
    // inside is not in the outer pass's copy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"idle", "idle"}));
    EXPECT_EQ(UI::TopDialog()->controls.Count(), 3);
    // Counted after the nested pass, when the buffers that it needed exist; the three plain frames
    // that follow must manage with those.
    const int made = UI::PassBuffersMade();
    for (int i = 0; i < 3; ++i) UI::ProcessDialogs();
    EXPECT_EQ(UI::PassBuffersMade(), made);
}

TEST(PassCopy, NestedCopiesKeepTheirOwnElements) {
    int a = 0, b = 0, c = 0;
    CORE::ARRAY<int*> outerList{&a, &b};
    CORE::ARRAY<int*> innerList{&c};
    const UI::PASS_COPY<int> outer(outerList);
    {
        const UI::PASS_COPY<int> inner(innerList);
        // Empties the source while its copy is in use, so the checks on outer below pass only if
        // it holds its own pointers.
        outerList.Clear();
        ASSERT_EQ(inner.Count(), 1);
        EXPECT_EQ(inner[0], &c);
    }
    // Made after inner is gone but while outer still lives, so a buffer used again here must not
    // be the one that outer reads from.
    const UI::PASS_COPY<int> again(innerList);
    ASSERT_EQ(outer.Count(), 2);
    EXPECT_EQ(outer[0], &a);
    EXPECT_EQ(outer[1], &b);
    std::vector<int*> walked;
    for (int* p : outer) walked.push_back(p);
    EXPECT_EQ(walked, (std::vector<int*>{&a, &b}));
    EXPECT_EQ(again[0], &c);
}

}  // namespace
