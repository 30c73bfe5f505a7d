/*
 * Checks the dialog stack by opening windows on it and driving them with the console commands a
 * key press would run. The fixture builds one dialog with four children that differ in tab
 * behaviour, and the logging windows record what reaches them in a shared log. Selection, keyboard
 * focus, mouse capture and the root are global state, so the destructor empties the stack and
 * resets them for the next test.
 */
#include "gui/windows/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/keys/bindings.h"
#include "console/language/command_language.h"
#include "test_window.h"

namespace {

using GUI_TESTING::Log;
using GUI_TESTING::TEST_WINDOW;
using Strings = std::vector<std::string>;

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        Log().clear();
        dialog = new TEST_WINDOW("dialog");
        // c2 alone is built with the third argument true and is the child that takes keyboard
        // focus when selected; c3 is hidden, so tabbing passes over it.
        for (const char* name : {"c0", "c1", "c2", "c3"}) {
            GCPTR<GUI::UIWND> child(new TEST_WINDOW(name, 1, name == std::string("c2")));
            child->visible = name != std::string("c3");
            child->params.Add(GUI::WNDPARAM{"onLButton", GUI::any2(CORE::STRING(GUI_TESTING::kLogEvent))});
            dialog->AddChild(child);
        }
        // The value is "0" on purpose: c1 is skipped all the same, so the parameter's presence
        // counts and not its value.
        dialog->children[1]->params.Add(GUI::WNDPARAM{"NoTabStop", GUI::any2(CORE::STRING("0"))});
    }
    ~DialogTest() override {
        // The argument 0 closes without asking canClose. With 1, a dialog that refuses would
        // return 0 and end the loop while still open.
        while (GUI::CloseTopDialog(0)) {
        }
        GUI::SetRoot({});
        GUI::ClearKeyboardFocus();
    }

    GUI::UIWND* Child(int i) const { return dialog->children[i].Get(); }

    GUI_TESTING::EVENT_LOGGER events;
    GCPTR<GUI::UIWND> dialog;
};

TEST_F(DialogTest, OkClosesOnlyWithAnArgumentBeginningWithZero) {
    int confirmed = 0;
    GUI::OK_CANCEL_FUNC functions;
    functions.onOk = [&] { ++confirmed; };
    GUI::OpenDialog(dialog, {}, functions, "dialogs");
    EXPECT_EQ(GUI::GetMouseCapture().Get(), dialog.Get());
    CONSOLE::Execute("dialog_OK 1", 1);
    EXPECT_EQ(GUI::GetDialogCount(), 1);
    CONSOLE::Execute("dialog_OK 0", 1);
    EXPECT_EQ(GUI::GetDialogCount(), 0);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(GUI::GetMouseCapture());
}

TEST_F(DialogTest, ARefusedConfirmationKeepsTheDialog) {
    GUI::OK_CANCEL_FUNC functions;
    functions.canClose = [] { return false; };
    GUI::OpenDialog(dialog, {}, functions, "dialogs");
    EXPECT_EQ(GUI::CloseTopDialog(1), 0);
    EXPECT_EQ(GUI::GetDialogCount(), 1);
    CONSOLE::Execute("dialog_ESC 0", 1);
    EXPECT_EQ(GUI::GetDialogCount(), 0);
}

TEST_F(DialogTest, TabbingStartsAtTheFirstStopSkipsNoTabStopAndWraps) {
    GUI::OpenDialog(dialog, {}, {}, "dialogs");
    CONSOLE::Execute("dialog_prev", 1);  // nothing selected: previous does nothing
    EXPECT_FALSE(GUI::GetSelectedControl());
    CONSOLE::Execute("dialog_next", 1);
    EXPECT_EQ(GUI::GetSelectedControl().Get(), Child(0));
    EXPECT_EQ(Child(0)->highlighted, 1);
    CONSOLE::Execute("dialog_next", 1);
    EXPECT_EQ(GUI::GetSelectedControl().Get(), Child(2));
    EXPECT_EQ(GUI::GetKeyboardFocus().Get(), Child(2));
    EXPECT_EQ(Child(0)->highlighted, 0);
    // After c2 comes only the hidden c3, so the search wraps round to c0; going back from c0
    // passes c3 again and lands on c2.
    CONSOLE::Execute("dialog_next", 1);
    EXPECT_EQ(GUI::GetSelectedControl().Get(), Child(0));
    CONSOLE::Execute("dialog_prev", 1);
    EXPECT_EQ(GUI::GetSelectedControl().Get(), Child(2));

    GUI::SelectControl(dialog->children[1]);  // a click still selects it
    EXPECT_EQ(GUI::GetSelectedControl().Get(), Child(1));
    EXPECT_FALSE(GUI::GetKeyboardFocus());
}

TEST_F(DialogTest, AReleaseWithoutAPressClicksNothing) {
    GUI::OpenDialog(dialog, dialog->children[0], {}, "dialogs");
    // Opening with c0 as the initial control may log events of its own, so the log is emptied to
    // hold only what the release causes.
    Log().clear();
    CONSOLE::Execute("dialog_press 0", 1);
    EXPECT_EQ(Log(), (Strings{"c0: up", "event 0"}));
    CONSOLE::Execute("dialog_press 1", 1);
    CONSOLE::Execute("dialog_press 0", 1);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "c0: click"), Log().end());
}

TEST_F(DialogTest, ClosingTheLastDialogRestoresBindingsInputAndTheRoot) {
    GCPTR<GUI::UIWND> root(new TEST_WINDOW(""));
    root->AddChild(dialog);
    GUI::SetRoot(root);
    const CORE::STRING before = CONSOLE::GetBindFolder();
    // Input is switched off first so that the restored value 0 differs from the 1 that an open
    // dialog sets.
    GUI::SetInputActive(0);
    GCPTR<GUI::UIWND> second(new TEST_WINDOW("second"));
    GUI::OpenDialog(dialog, {}, {}, "first");
    GUI::OpenDialog(second, {}, {}, "second");
    EXPECT_EQ(CONSOLE::GetBindFolder(), "second");
    EXPECT_EQ(GUI::IsInputActive(), 1);

    EXPECT_EQ(GUI::CloseTopDialog(0), 1);
    EXPECT_EQ(GUI::GetMouseCapture().Get(), dialog.Get());
    // The result tells whether a dialog is still open, not whether one was closed: this call
    // closes the last and returns 0.
    EXPECT_EQ(GUI::CloseTopDialog(0), 0);
    EXPECT_EQ(CONSOLE::GetBindFolder(), before);
    EXPECT_EQ(GUI::IsInputActive(), 0);
    EXPECT_EQ(root->children.Count(), 0);
}

}  // namespace
