#pragma once

// The arena set-up tests' fixture: the built game data's texts as "T<n>",
// the definition fakes with a current game definition, the network client
// as a fake (offline unless a case says otherwise), the program-wide state
// of the options dialog fresh, the metric preference restored at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/options/arena_options_state.h"
#include "arena_setup/tests/options_test_world.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "prefs/game_config.h"
#include "ui/testing/numbered_texts.h"

namespace ARENA_SETUP_TESTS {

class ARENA_SETUP_FIXTURE : public SERVICES_TESTING::ARCHIVES, protected OPTIONS_TEST_WORLD {
protected:
    void SetUp() override {
        SERVICES_TESTING::ARCHIVES::SetUp();
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        keptMetric_ = GameConfig().metric;
        GameConfig().metric = 1;
        UI::InitEditedPhysOptions();
        UseDefinition({});
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        SetCurrentGameDef(nullptr);
        UI::InitEditedPhysOptions();
        GameConfig().metric = keptMetric_;
        GAME::FreeGameTexts();
        SERVICES_TESTING::ARCHIVES::TearDown();
    }
    // A current definition of these lines ("[Main]" added in front).
    static void UseDefinition(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "[Main]");
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
    }
    void Connect() {
        network.gameClientExists = [] { return true; };
    }

private:
    int keptMetric_ = 0;
};

}  // namespace ARENA_SETUP_TESTS
