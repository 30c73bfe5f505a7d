#pragma once

// A fixture for the console's input and output suites: every test starts with
// a closed console, an empty output, edit line and history, no bindings, the
// folder "game", no hooks and the input path open.

#include <gtest/gtest.h>

#include "console/keys/bindings.h"
#include "console/keys/gui_hooks.h"
#include "console/keys/input_path.h"
#include "console/keys/key_dispatch.h"
#include "console/keys/key_names.h"
#include "console/language/console_queue.h"
#include "console/language/engine_variables.h"
#include "console/output/console_output.h"
#include "console/output/draw_interface.h"
#include "console/output/edit_line.h"

class CONSOLE_INPUT_TEST : public ::testing::Test {
protected:
    void SetUp() override { ResetConsole(); }
    void TearDown() override { ResetConsole(); }

    static void ResetConsole() {
        CONSOLE::RunQueue();
        CONSOLE::SetInputTestMode(0);
        CONSOLE::SetKeyHook(nullptr);
        CONSOLE::SetAxisHook(nullptr);
        CONSOLE::UnbindAll();
        CONSOLE::SetBindFolder("game");
        CONSOLE::Open(0);
        CONSOLE::ClearEditLine();
        CONSOLE::SetCapacity(32);
        CONSOLE::ClearLines();
        CONSOLE::SetInputPathOpen(1);
        *CONSOLE::PadEmulationFlag() = 0;
        GUI::SetInputHooks(GUI::INPUT_HOOKS{});
        CONSOLE::SetDrawSink(nullptr);
        *CONSOLE::EchoModeFlag() = 1;  // the default, whatever an earlier test left
    }

    // Text of the newest output line ("" when there is none).
    static CORE::STRING LastLine() {
        const int n = CONSOLE::GetLineCount();
        return n > 0 ? CONSOLE::GetLine(n - 1).text : CORE::STRING();
    }
};
