/*
 * Hands out one shared fake for each game interface and puts the fakes in the interface registry
 * for the whole test run. An accessor builds its fake on the first call and returns the same
 * object afterwards, so a hook that a test sets on it is the one the program's code meets through
 * the registry. InstallFakes and RemoveFakes bracket the run through a Google Test environment,
 * while ClearFakes resets the fakes' state and leaves the registrations alone.
 */
#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "shell/composition_root.h"
#include "shell/tests/app_test_support.h"

namespace APP_TEST {

// The function-local static is built on first use, so the order in which source files initialise
// their globals does not matter. The reference stays valid until the program's statics are
// destroyed, which lets the registry keep pointing at it between tests.
GAME_TESTING::FAKE_DIALOG_TOOLKIT& Dialogs() {
    static GAME_TESTING::FAKE_DIALOG_TOOLKIT fake;
    return fake;
}

GAME_TESTING::FAKE_NETWORK_CLIENT& Network() {
    static GAME_TESTING::FAKE_NETWORK_CLIENT fake;
    return fake;
}

GAME_TESTING::FAKE_GAME_SCREENS& Screens() {
    static GAME_TESTING::FAKE_GAME_SCREENS fake;
    return fake;
}

GAME_TESTING::FAKE_LOBBY_SCREENS& LobbyScreens() {
    static GAME_TESTING::FAKE_LOBBY_SCREENS fake;
    return fake;
}

GAME_TESTING::FAKE_HQ_SCREENS& HqScreens() {
    static GAME_TESTING::FAKE_HQ_SCREENS fake;
    return fake;
}

GAME_TESTING::FAKE_GAME_DEFINITIONS& Definitions() {
    static GAME_TESTING::FAKE_GAME_DEFINITIONS fake;
    return fake;
}

GAME_TESTING::FAKE_TERRAIN_WORLDS& Terrains() {
    static GAME_TESTING::FAKE_TERRAIN_WORLDS fake;
    return fake;
}

GAME_TESTING::FAKE_WORLD_QUERIES& WorldQueries() {
    static GAME_TESTING::FAKE_WORLD_QUERIES fake;
    return fake;
}

GAME_TESTING::FAKE_PILOT_RECORDS& Pilots() {
    static GAME_TESTING::FAKE_PILOT_RECORDS fake;
    return fake;
}

GAME_TESTING::FAKE_PLANE_TYPES& Planes() {
    static GAME_TESTING::FAKE_PLANE_TYPES fake;
    return fake;
}

GAME_TESTING::FAKE_FLIGHT_SETUP& FlightSetup() {
    static GAME_TESTING::FAKE_FLIGHT_SETUP fake;
    return fake;
}

GAME_TESTING::FAKE_FLIGHT_COMMANDS& Flight() {
    static GAME_TESTING::FAKE_FLIGHT_COMMANDS fake;
    return fake;
}

GAME_TESTING::FAKE_FLIGHT_VIEWS& Views() {
    static GAME_TESTING::FAKE_FLIGHT_VIEWS fake;
    return fake;
}

GAME_TESTING::FAKE_KEY_LAYOUTS& KeyLayouts() {
    static GAME_TESTING::FAKE_KEY_LAYOUTS fake;
    return fake;
}

// Unlike the other fakes, this one is handed over by pointer through SetStartServices, so it has
// no Remove and Install pair in InstallFakes.
FAKE_START_SERVICES& Services() {
    static FAKE_START_SERVICES fake;
    return fake;
}

GAME_TESTING::FAKE_MISSION_RUNTIME& Mission() {
    static GAME_TESTING::FAKE_MISSION_RUNTIME fake;
    return fake;
}

GAME_TESTING::FAKE_EVENT_LOG& EventLog() {
    static GAME_TESTING::FAKE_EVENT_LOG fake;
    return fake;
}

GAME_TESTING::FAKE_FILM_PLAYER& FilmPlayer() {
    static GAME_TESTING::FAKE_FILM_PLAYER fake;
    return fake;
}

// Goes through the accessors, so a fake not used so far is built here and then cleared. A new
// accessor needs a line here too, or what one test sets in it carries over into the next.
void ClearFakes() {
    Dialogs().Clear();
    Network().Clear();
    Screens().Clear();
    LobbyScreens().Clear();
    HqScreens().Clear();
    Definitions().Clear();
    Terrains().Clear();
    WorldQueries().Clear();
    Pilots().Clear();
    Planes().Clear();
    FlightSetup().Clear();
    Flight().Clear();
    Views().Clear();
    KeyLayouts().Clear();
    Services().Clear();
    Mission().Clear();
    EventLog().Clear();
    FilmPlayer().Clear();
}

// The shell's own interfaces (the running application) as the start order
// installs them, the subsystems still to come as fakes.
void InstallFakes() {
    // Has to come first: the Remove calls below empty slots in the set it registers, and the fakes
    // then fill them. Interfaces not named below keep the shell's own implementation.
    SHELL::InstallGameInterfaces();
    GAME::Remove<DIALOG_TOOLKIT>();
    GAME::Remove<NETWORK_CLIENT>();
    GAME::Remove<GAME_SCREENS>();
    GAME::Remove<LOBBY_SCREENS>();
    GAME::Remove<HQ_SCREENS>();
    GAME::Remove<GAME_DEFINITIONS>();
    GAME::Remove<TERRAIN_WORLDS>();
    GAME::Remove<WORLD_QUERIES>();
    GAME::Remove<PILOT_RECORDS>();
    GAME::Remove<PLANE_TYPES>();
    GAME::Remove<FLIGHT_SETUP>();
    GAME::Remove<FLIGHT_COMMANDS>();
    GAME::Remove<FLIGHT_VIEWS>();
    GAME::Remove<KEY_LAYOUTS>();
    GAME::Remove<MISSION_RUNTIME>();
    GAME::Remove<GAME_EVENT_LOG>();
    GAME::Remove<FILM_PLAYER>();
    // Each Install fills a slot emptied above, so the two lists must name the same interface
    // types.
    GAME::Install<DIALOG_TOOLKIT>(Dialogs());
    GAME::Install<NETWORK_CLIENT>(Network());
    GAME::Install<GAME_SCREENS>(Screens());
    GAME::Install<LOBBY_SCREENS>(LobbyScreens());
    GAME::Install<HQ_SCREENS>(HqScreens());
    GAME::Install<GAME_DEFINITIONS>(Definitions());
    GAME::Install<TERRAIN_WORLDS>(Terrains());
    GAME::Install<WORLD_QUERIES>(WorldQueries());
    GAME::Install<PILOT_RECORDS>(Pilots());
    GAME::Install<PLANE_TYPES>(Planes());
    GAME::Install<FLIGHT_SETUP>(FlightSetup());
    GAME::Install<FLIGHT_COMMANDS>(Flight());
    GAME::Install<FLIGHT_VIEWS>(Views());
    GAME::Install<KEY_LAYOUTS>(KeyLayouts());
    GAME::Install<MISSION_RUNTIME>(Mission());
    SetStartServices(&Services());
    GAME::Install<GAME_EVENT_LOG>(EventLog());
    GAME::Install<FILM_PLAYER>(FilmPlayer());
}

// Takes the start services away before the registry is emptied. The fakes themselves live on as
// statics with their state, since nothing is cleared here.
void RemoveFakes() {
    SetStartServices(nullptr);
    SHELL::RemoveGameInterfaces();
}

namespace {

// An environment is set up before the first test and torn down after the last, not around each
// one. Hooks therefore survive from test to test unless ClearFakes or a fake's own Clear runs.
class INTERFACE_FAKES : public ::testing::Environment {
public:
    void SetUp() override { InstallFakes(); }
    void TearDown() override { RemoveFakes(); }
};

// Registration happens as a side effect of initialising this variable, before the tests are run.
// Google Test takes ownership of the environment, so nothing here deletes it; the pointer is never
// read, hence the attribute.
[[maybe_unused]] ::testing::Environment* const g_fakes =
    ::testing::AddGlobalTestEnvironment(new INTERFACE_FAKES);

}  // namespace
}  // namespace APP_TEST
