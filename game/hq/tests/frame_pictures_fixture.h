#pragma once

// What the frames' picture tests share: the screen fixture with the "T<n>"
// texts and the module's goldens at 400 x 300, the rules' world of fixture
// plane types and airfields, the pilot record as a cell, a definition of
// camps US against GE, and the walk's clicks on controls of the top dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/options/arena_options_state.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "hq/frames/hq_globals.h"
#include "hq/tests/hq_fixture.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/testing/fake_network_client.h"
#include "prefs/game_config.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/screen_fixture.h"

namespace HQ_TESTING {

class FRAME_PICTURES_FIXTURE : public UI_TESTING::SCREEN_FIXTURE {
protected:
    // The definition's further lines after its camps and planes.
    void SetUpFrames(const std::vector<std::string>& more) {
        UsePictureGoldens(OXLIN_HQ_GOLDENS, OXLIN_HQ_GOLDEN_FAILURES);
        UI::ResetHqGlobals();
        UI::SetHqWorld(&world);
        SetLocalTimeMinutesSource([] { return 10 * 60; });  // the map screens' clock line
        pilots.currentPilot = [this] { return &pilot; };
        std::vector<std::string> lines = {"[Main]", "Camps = 0-3", "[PlanesAvailable]", "US = P-51D"};
        lines.insert(lines.end(), more.begin(), more.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        SetLocalTimeMinutesSource(nullptr);
        UI::DestroyDynamicMissions();
        SetCurrentGameDef(nullptr);
        UI::SetHqWorld(nullptr);
        UI::ResetHqGlobals();
        UI::InitEditedPhysOptions();
        UI::ResetScreenSession();
    }
    std::string TopName() const { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    // The walk's click at the centre of a rectangle of the screen, in
    // pixels (the screen is 800 x 600).
    ::testing::AssertionResult ClickOnRect(const UI::RECT& r) {
        const std::string at =
            std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
    }
    ::testing::AssertionResult ClickOn(const UI::CONTROL& control) {
        return ClickOnRect(control.ScreenRect());
    }
    template <class FRAME>
    FRAME& Top() {
        return *static_cast<FRAME*>(UI::TopDialog());
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    FAKE_HQ_WORLD world;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    // Offline: the options screen asks whether a game client exists.
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkScope{network};
};

}  // namespace HQ_TESTING
