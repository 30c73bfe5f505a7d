#pragma once

// The fixture of the lobby tabs' tests over the run folder's game data:
// the data mounted, the "T<n>" texts, a fresh screen session and, at the
// end, no dialog left.

#include <gtest/gtest.h>

#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"

namespace LOBBY_TESTING {

class RUN_DATA_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        UI::ResetScreenSession();
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
};

}  // namespace LOBBY_TESTING
