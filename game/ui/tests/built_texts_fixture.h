#pragma once

// The ui tests' fixture over the built game data: the run folder's archives
// mounted, the game texts loaded, the screens' session fresh; all taken
// down again at the test's end.

#include <gtest/gtest.h>

#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "ui/screen_session.h"

namespace UI_TESTS {

class BUILT_TEXTS : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        SERVICES_TESTING::ARCHIVES::SetUp();
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        UI::ResetScreenSession();
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        GAME::FreeGameTexts();
        UI::ResetScreenSession();
        SERVICES_TESTING::ARCHIVES::TearDown();
    }
};

}  // namespace UI_TESTS
