#include "preferences/tests/pref_fixture.h"

#include "base/interfaces.h"

namespace PREFS_TESTS {

void PREFS::SetUp() {
    SERVICES_TESTING::ARCHIVES::SetUp();
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    UI_TESTING::UseNumberedTexts();
    keptConfig = GameConfig();
    UI::RememberedButtonMask() = 1;
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    ResetVideoRestart();
    GAME::Install<LOBBY_SCREENS>(lobbyScreens);
    GAME::Install<HQ_SCREENS>(arenaScreens);
}

void PREFS::ResetVideoRestart() {
    for (UI::PREF_PLACEMENT p : {UI::PREF_PLACEMENT::LOBBY, UI::PREF_PLACEMENT::ARENA})
        UI::VideoRestartState(p) = UI::VIDEO_RESTART_STATE();
    UI::ScreenSession().screenExitCode = 0;
}

void PREFS::TearDown() {
    UI::CloseAllDialogs();
    GAME::Remove<LOBBY_SCREENS>();
    GAME::Remove<HQ_SCREENS>();
    ResetVideoRestart();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    GameConfig() = keptConfig;
    GAME::FreeGameTexts();
    SERVICES_TESTING::ARCHIVES::TearDown();
}

}  // namespace PREFS_TESTS
