/*
 * Keeps one function-local static fake per interface and has a gtest environment install those
 * same four objects before the first test and remove them in reverse order after the last.
 */
#include "hud/tests/hud_fakes.h"

#include <gtest/gtest.h>

#include "base/interfaces.h"

namespace HUD_TEST {

GAME_TESTING::FAKE_MISSION_RUNTIME& Mission() {
    static GAME_TESTING::FAKE_MISSION_RUNTIME fake;
    return fake;
}

GAME_TESTING::FAKE_DIALOG_TOOLKIT& Dialogs() {
    static GAME_TESTING::FAKE_DIALOG_TOOLKIT fake;
    return fake;
}

GAME_TESTING::FAKE_NETWORK_CLIENT& Network() {
    static GAME_TESTING::FAKE_NETWORK_CLIENT fake;
    return fake;
}

GAME_TESTING::FAKE_GAME_DEFINITIONS& Definitions() {
    static GAME_TESTING::FAKE_GAME_DEFINITIONS fake;
    return fake;
}

namespace {

class HUD_FAKES : public ::testing::Environment {
public:
    void SetUp() override {
        GAME::Install<MISSION_RUNTIME>(Mission());
        GAME::Install<DIALOG_TOOLKIT>(Dialogs());
        GAME::Install<NETWORK_CLIENT>(Network());
        GAME::Install<GAME_DEFINITIONS>(Definitions());
    }
    void TearDown() override {
        GAME::Remove<GAME_DEFINITIONS>();
        GAME::Remove<NETWORK_CLIENT>();
        GAME::Remove<DIALOG_TOOLKIT>();
        GAME::Remove<MISSION_RUNTIME>();
    }
};

// The initialiser does the registering, before main hands over to gtest, which owns and later
// deletes the environment; no code here may delete it.
[[maybe_unused]] ::testing::Environment* const g_fakes = ::testing::AddGlobalTestEnvironment(new HUD_FAKES);

}  // namespace
}  // namespace HUD_TEST
