#pragma once

// The arena options pictures' fixture: the headless screen with the texts
// as "T<n>", the goldens beside these tests (compared at 400 x 300), the
// metric preference, fresh edited physics sets, the definition fakes and
// an offline network client; all restored at the end. Click and KeyPress
// make the walks' input.

#include <string>

#include "arena_setup/options/arena_options_state.h"
#include "arena_setup/tests/options_test_world.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/control.h"
#include "prefs/game_config.h"
#include "ui/testing/screen_fixture.h"

namespace ARENA_SETUP_TESTS {

class OPTIONS_PICTURE_FIXTURE : public UI_TESTING::SCREEN_FIXTURE, protected OPTIONS_TEST_WORLD {
protected:
    // The walks' key codes.
    static constexpr int kTab = 43, kEnter = 40, kKeypadRight = 94, kEnd = 77, kBackspace = 42,
                         kKeypadDown = 90;

    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_ARENA_SETUP_GOLDENS, OXLIN_ARENA_SETUP_GOLDEN_FAILURES);
        keptMetric_ = GameConfig().metric;
        GameConfig().metric = 1;
        UI::InitEditedPhysOptions();
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        SetCurrentGameDef(nullptr);
        UI::InitEditedPhysOptions();
        GameConfig().metric = keptMetric_;
    }
    // A click in the middle of the control.
    void Click(const UI::BASE_CNTR& control) {
        const UI::RECT r = control.ScreenRect();
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A key pressed at a walk's frame and let go at the next, as its lines.
    static std::string KeyPress(int code, int frame = 0) {
        return std::to_string(frame) + " key " + std::to_string(code) + "\n" + std::to_string(frame + 1) +
               " keyup " + std::to_string(code) + "\n";
    }

private:
    int keptMetric_ = 0;
};

}  // namespace ARENA_SETUP_TESTS
