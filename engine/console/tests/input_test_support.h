#pragma once

// A fixture for the console's input and output suites: every test starts with
// a closed console, an empty output, edit line and history, no bindings, the
// folder "game", no hooks and the input path open.

#include <gtest/gtest.h>

#include "console/bindings.h"
#include "console/console_output.h"
#include "console/console_queue.h"
#include "console/draw_interface.h"
#include "console/edit_line.h"
#include "console/engine_variables.h"
#include "console/gui_hooks.h"
#include "console/input_path.h"
#include "console/key_dispatch.h"
#include "console/key_names.h"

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
