#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

const RENDER::INTERFACE_LIST* gDrivers = nullptr;
const RENDER::INTERFACE_LIST* Drivers() {
    return gDrivers;
}

// A token per started sound: the tests only count and order them.
GAME::SOUND::SOURCE* gTokens = reinterpret_cast<GAME::SOUND::SOURCE*>(alignof(GAME::SOUND::SOURCE) * 16);
GAME::SOUND::SOURCE* RecordStart(int number) {
    StartedSounds().push_back(number);
    return gTokens;
}
void RecordStop(GAME::SOUND::SOURCE*) {}

}  // namespace

std::uint32_t gNow = 1000;
std::uint32_t Clock() {
    return gNow;
}

std::vector<int>& StartedSounds() {
    static std::vector<int> started;
    return started;
}

void PREFS::SetUp() {
    SERVICES_TESTING::ARCHIVES::SetUp();
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    UI_TESTING::UseNumberedTexts();
    keptConfig = GameConfig();
    GAME::SOUND::CHANNEL_INTERFACE::SetBackend(&devices);
    UI::SetPrefPopups(&popups);
    UI::SetVideoRestart(&restart);
    UI::SetControlDevices(&inputs);
    UI::PREF_CONTROLS::SetClock(Clock);
    gNow = 1000;
    UI::TEST_SOUND::SetPlayer(RecordStart, RecordStop);
    StartedSounds().clear();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();

    driver.name = "OpenGL 3.3";
    for (RENDER::DISPLAY_MODE m :
         {RENDER::DISPLAY_MODE{640, 480, 16, 0, 0}, RENDER::DISPLAY_MODE{800, 600, 32, 60, 0},
          RENDER::DISPLAY_MODE{800, 600, 8, 0, 0}, RENDER::DISPLAY_MODE{1024, 768, 24, 75, 0},
          RENDER::DISPLAY_MODE{1024, 768, 32, 100, 0}, RENDER::DISPLAY_MODE{1920, 1080, 32, 60, 0}})
        driver.modes.Add(m);
    drivers.Add(&driver);
    gDrivers = &drivers;
    RENDER::SETUP_HOOKS hooks;
    hooks.getInterfaceList = Drivers;
    keptHooks = RENDER::SetSetupHooks(hooks);
}

void PREFS::TearDown() {
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    GAME::SOUND::CHANNEL_INTERFACE::SetBackend(nullptr);
    UI::SetPrefPopups(nullptr);
    UI::SetVideoRestart(nullptr);
    UI::SetControlDevices(nullptr);
    UI::PREF_CONTROLS::SetClock(nullptr);
    UI::TEST_SOUND::SetPlayer(nullptr, nullptr);
    RENDER::SetSetupHooks(keptHooks);
    gDrivers = nullptr;
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    GameConfig() = keptConfig;
    GAME::FreeGameTexts();
    SERVICES_TESTING::ARCHIVES::TearDown();
}

}  // namespace PREFS_TESTS
