#pragma once

// A fixture for the registry, language and script suites: the output is
// emptied before each test (with room for many lines), the bindings are
// cleared in the folder "game", and every registry entry a test makes with
// the prefix "t_" is removed afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys/bindings.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/output/console_output.h"

class CONSOLE_LANGUAGE_TEST : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        CONSOLE::UnregisterVariables("t_*");
    }

    static void Reset() {
        CONSOLE::UnbindAll();
        CONSOLE::SetBindFolder("game");
        CONSOLE::SetCapacity(256);
        CONSOLE::ClearLines();
        *CONSOLE::EchoModeFlag() = 1;  // scripts tests turn it off
    }

    // Texts of the lines printed since the output was last emptied, oldest first.
    static std::vector<std::string> Printed() {
        std::vector<std::string> lines;
        for (int i = 0; i < CONSOLE::GetLineCount(); ++i) {
            const CONSOLE::CONSOLESTRING& line = CONSOLE::GetLine(i);
            const bool written = line.red != 0 || line.green != 0 || line.blue != 0;
            if (written)
                lines.emplace_back(line.text.c_str());
        }
        return lines;
    }
    // The printed lines, then empties the output.
    static std::vector<std::string> TakePrinted() {
        std::vector<std::string> lines = Printed();
        CONSOLE::ClearLines();
        return lines;
    }

    // The value text of a variable ("<missing>" when not registered).
    static std::string ValueOf(const char* name) {
        const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(name);
        return entry != nullptr ? entry->GetValue().c_str() : "<missing>";
    }
};
