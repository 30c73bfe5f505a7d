/*
 * Gives the preferences tests mounted archives, numbered texts and no remembered page, and undoes
 * this afterwards, closing the dialogs before the sound, texts and archives go.
 */
#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {

void PREFS::SetUp() {
    SERVICES_TESTING::ARCHIVES::SetUp();
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    UI_TESTING::UseNumberedTexts();
    // Taken before the test can change the record; TearDown assigns it back.
    keptConfig = GameConfig();
    UI::RememberedButtonMask() = 1;
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
}

void PREFS::TearDown() {
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    GameConfig() = keptConfig;
    GAME::FreeGameTexts();
    SERVICES_TESTING::ARCHIVES::TearDown();
}

}  // namespace PREFS_TESTS
