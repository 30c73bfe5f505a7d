/*
 * Feeds key events to the key definition popup and checks which chords end up in the live film
 * layout. The popup starts capturing when it is built, and OnIdle reads the queued events: while
 * the chord is unfinished it answers 1, and once a key is released it binds, cancels, deletes or
 * waits again. A binding goes through AssignKey, which changes the layout first and then opens a
 * warning if another binding already has the chord. A chord is one number with a key code per
 * byte, the first key in the lowest byte. The tests run under a scheme of their own because the
 * default scheme is not edited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/dialog_stack.h"
#include "input/peripherals.h"
#include "preferences/key_definition_popup.h"
#include "preferences/tests/keys_fixture.h"
#include "screen2d/keys/keyboard.h"

namespace PREFS_TESTS {
namespace {

namespace KB = GAME::KEYBOARD;
using CHORDS = std::vector<std::uint32_t>;

// A cell whose popup lies at (80, 260): Esc from x 350, Del from x 420.
const UI::KEY_CELL kCell{400, 300, 100, 27};

CHORDS ChordsOf(int command) {
    const CORE::ARRAY<int> chords = KL::ChordsOf(KL::LiveLayout(KL::kFilmContext), command, 0);
    CHORDS out;
    // The layout hands chords out as int. The cast keeps the bits, so a chord with a fourth code
    // of 128 or more still equals its unsigned form.
    for (int i = 0; i < chords.Count(); ++i) out.push_back(static_cast<std::uint32_t>(chords[i]));
    return out;
}

// The film context under a scheme of its own, so that keys are edited.
class KEY_POPUPS : public KEYS_PREFS {
protected:
    void SetUp() override {
        KEYS_PREFS::SetUp();
        GameConfig().keyLayoutContext = KL::kFilmContext;
        KL::SetCurrentContext(KL::kFilmContext);
        ASSERT_EQ(KL::SaveSchemeAs("Mine"), 1);
    }
    void TearDown() override {
        // The joystick state is global and outlives a test. Hat and buttons are let go first and
        // polled once so that the keyboard sees them released, and Reset then drops what is left
        // over.
        PERIPHERALS::g_Hat = -1;
        PERIPHERALS::g_JoystickButtons = 0;
        KB::PollJoystickKeys(0, -1);
        KB::Reset();
        KEYS_PREFS::TearDown();
    }
    static void Press(int code) { KB::QueueKey(code, 1); }
    static void Release(int code) { KB::QueueKey(code, 0); }
};

// Each chord the popup captures and what it does with it.
TEST_F(KEY_POPUPS, TheCapturedChordBindsCancelsDeletesOrWaits) {
    // old is the chord in the edited cell, 0 for an empty one. x and y are the mouse position,
    // which matters for a lone click, and answer is what OnIdle returns once the keys are queued.
    struct CASE {
        const char* what;
        int command;
        std::uint32_t old;
        std::vector<std::pair<int, int>> keys;  // code, down
        int x, y;
        int answer;
        CHORDS after;
    };
    // A is 30 (0x1E) and B is 48 (0x30), giving 0x301E whichever is released first. Code 250 is
    // the left button: alone it is judged by its position, but after Ctrl (0x1D) it is part of the
    // chord 0xFA1D. Four bytes hold four keys, so the fifth, 6, is lost from 0x05040302.
    const CASE cases[] = {
        {"A and B", 5, 0, {{30, 1}, {48, 1}, {48, 0}, {30, 0}}, 0, 0, 0, {0x301E}},
        {"A and B, A released first", 5, 0, {{30, 1}, {48, 1}, {30, 0}}, 0, 0, 0, {0x301E}},
        {"Escape alone", 8, kF4, {{1, 1}, {1, 0}}, 0, 0, 0, {kF4}},
        {"a click elsewhere waits", 8, kF4, {{250, 1}, {250, 0}}, 100, 100, 1, {kF4}},
        {"a right click waits", 8, kF4, {{251, 1}, {251, 0}}, 380, 280, 1, {kF4}},
        {"a click on Esc", 8, kF4, {{250, 1}, {250, 0}}, 380, 280, 0, {kF4}},
        {"a click on Del removes that key only", 1, kF2, {{250, 1}, {250, 0}}, 460, 280, 0, {kF1, kF3}},
        {"a click on Del of an empty cell", 5, 0, {{250, 1}, {250, 0}}, 460, 280, 0, {}},
        {"Ctrl and a left click", 5, 0, {{29, 1}, {250, 1}, {250, 0}}, 100, 100, 0, {0xFA1D}},
        {"the wheel alone binds", 5, 0, {{253, 1}, {253, 0}}, 100, 100, 0, {253}},
        {"a fifth key is dropped",
         5,
         0,
         {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 0}},
         0,
         0,
         0,
         {0x05040302}},
        {"F2 replaces F4", 8, kF4, {{kF2, 1}, {kF2, 0}}, 0, 0, 0, {kF2}},
    };
    for (const CASE& c : cases) {
        // Loading the scheme again takes back what the case before bound or deleted.
        KL::LoadScheme("Mine");
        auto& popup = *new UI::KEY_DEFINITION_DIALOG(c.command, c.old, kCell);
        EXPECT_EQ(popup.left, 80) << c.what;
        EXPECT_EQ(popup.OnIdle(c.x, c.y), 1) << "nothing pressed yet: " << c.what;
        // The whole sequence is queued before the popup idles again, so one OnIdle has to work
        // through presses and releases together.
        for (const auto& [code, down] : c.keys) KB::QueueKey(code, down);
        EXPECT_EQ(popup.OnIdle(c.x, c.y), c.answer) << c.what;
        EXPECT_EQ(ChordsOf(c.command), c.after) << c.what;
        EXPECT_EQ(KB::IsCapturing(), c.answer == 1) << "waiting again after a lone click: " << c.what;
        UI::CloseAllDialogs();
        EXPECT_FALSE(KB::IsCapturing()) << "a popup closed while waiting ends its capture: " << c.what;
    }
}

TEST_F(KEY_POPUPS, JoystickButtonsAndTheHatArePolledIntoTheChord) {
    auto& hat = *new UI::KEY_DEFINITION_DIALOG(5, 0, kCell);
    // Hat and buttons are polled in OnIdle and not queued, so the popup needs one idle while they
    // are held and another after the release to complete the chord.
    PERIPHERALS::g_Hat = 27000;
    EXPECT_EQ(hat.OnIdle(0, 0), 1) << "held";
    PERIPHERALS::g_Hat = -1;
    EXPECT_EQ(hat.OnIdle(0, 0), 0);
    EXPECT_EQ(ChordsOf(5), (CHORDS{244}));
    UI::CloseAllDialogs();

    auto& button = *new UI::KEY_DEFINITION_DIALOG(8, kF4, kCell);
    PERIPHERALS::g_JoystickButtons = 1 << 3;
    button.OnIdle(0, 0);
    PERIPHERALS::g_JoystickButtons = 0;
    EXPECT_EQ(button.OnIdle(0, 0), 0);
    EXPECT_EQ(ChordsOf(8), (CHORDS{213}));
}

TEST_F(KEY_POPUPS, APopupBuiltOnTheDefaultSchemeClosesAtOnceAndAPopupNearTheCornerStaysOnScreen) {
    // With the default scheme current the popup never starts a capture, so the key queued below is
    // not bound and the first idle closes it.
    KL::ResetToDefaults();
    auto& popup = *new UI::KEY_DEFINITION_DIALOG(5, 0, UI::KEY_CELL{100, 20, 50, 27});
    EXPECT_EQ(popup.editingDefault, 1);
    EXPECT_FALSE(KB::IsCapturing());
    // The cell is so near the corner that the popup's usual offset to the left and upwards would
    // leave the screen; both coordinates stop at 0.
    EXPECT_EQ(popup.left, 0);
    EXPECT_EQ(popup.top, 0);
    Press(30), Release(30);
    EXPECT_EQ(popup.OnIdle(0, 0), 0);
    EXPECT_TRUE(ChordsOf(5).empty());
}

std::vector<std::string> Lines(const UI::LIST_BOX& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.elements[i].texts[0].c_str());
    return lines;
}

// F1 belongs to command 1; giving it to another command asks.
TEST_F(KEY_POPUPS, ASharedChordAsksAndCancelOrEscapeUndoesWhileOkKeeps) {
    struct CASE {
        const char* what;
        int command;
        std::uint32_t old;
        int close;  // 0 Ok, 1 Cancel, 2 Escape
        CHORDS after;
    };
    const CASE cases[] = {
        {"Ok keeps both", 5, 0, 0, {kF1}},
        {"Cancel removes the new key of an empty cell", 5, 0, 1, {}},
        {"Escape restores the old key", 8, kF4, 2, {kF4}},
        {"Cancel restores the old key", 8, kF4, 1, {kF4}},
    };
    for (const CASE& c : cases) {
        KL::LoadScheme("Mine");
        UI::KeysPopupFlags().listReload = 0;
        // True is returned while the warning is still open: the new chord is already in the
        // layout, and the answer decides whether it is undone.
        ASSERT_TRUE(UI::KEY_DEFINITION_DIALOG::AssignKey(c.command, c.old, kF1));
        EXPECT_EQ(UI::KeysPopupFlags().listReload, 1);
        auto* warning = dynamic_cast<UI::MULTI_ACTION_WARNING_DIALOG*>(UI::TopDialog());
        ASSERT_NE(warning, nullptr) << c.what;
        EXPECT_EQ(std::string(warning->TitleTYPE.text.c_str()), "T2115 '" + Chord(kF1) + "'");
        // The text ids come from the film definitions: 603 for command 5 and 606 for command 8.
        // 598 + command fits these two but not command 1, whose text is 600.
        EXPECT_EQ(Lines(warning->ListTYPE),
                  (std::vector<std::string>{"1) T600", "2) T" + std::to_string(598 + c.command)}))
            << c.what;
        const int answer = c.close == 0   ? warning->OkTYPE.OnClick()
                           : c.close == 1 ? warning->CancelTYPE.OnClick()
                                          : warning->OnKeyDown(27, 0);
        EXPECT_EQ(answer, 0) << c.what;
        UI::CloseDialogsDownTo(0, warning);
        EXPECT_EQ(ChordsOf(c.command), c.after) << c.what;
        // Command 1 owned F1 first and keeps it whichever way the warning is closed.
        EXPECT_EQ(ChordsOf(1), (CHORDS{kF1, kF2, kF3})) << c.what;
    }
    // The same command's other key lists it twice.
    ASSERT_TRUE(UI::KEY_DEFINITION_DIALOG::AssignKey(1, kF2, kF1));
    auto* twice = dynamic_cast<UI::MULTI_ACTION_WARNING_DIALOG*>(UI::TopDialog());
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(Lines(twice->ListTYPE), (std::vector<std::string>{"1) T600", "2) T600"}));
}

TEST_F(KEY_POPUPS, AFullLayoutTakesNoNewBindingButStillReplacesOne) {
    KL::KEY_RECORD* layout = KL::LiveLayout(KL::kFilmContext);
    // The filler chords start above 0x100 and differ from each other, so none of them equals key
    // 30, which is assigned below and must not raise the sharing warning.
    for (int i = KL::CountRecords(layout); i < KL::kMaxBindings; ++i)
        KL::AddKey(layout, 1, static_cast<std::uint32_t>(0x100 + i));
    ASSERT_EQ(KL::CountRecords(layout), KL::kMaxBindings);
    // An old chord of 0 needs an additional record and is turned away with a message. Replacing F4
    // further down reuses its record and works in the same full layout.
    EXPECT_FALSE(UI::KEY_DEFINITION_DIALOG::AssignKey(5, 0, 30));
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"message 2095"}));
    EXPECT_TRUE(ChordsOf(5).empty());
    EXPECT_EQ(KL::CountRecords(layout), KL::kMaxBindings);
    EXPECT_EQ(UI::TopDialog(), nullptr);
    EXPECT_TRUE(UI::KEY_DEFINITION_DIALOG::AssignKey(8, kF4, 30));
    EXPECT_EQ(ChordsOf(8), (CHORDS{30}));
}

}  // namespace
}  // namespace PREFS_TESTS
