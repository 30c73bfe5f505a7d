#pragma once

// The preferences tests' fixture: the built game data mounted with "T<n>"
// texts, the fixed devices of the test support, and a dialog made
// like the placements' one over the five pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <typeinfo>
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "preferences/audio_page.h"
#include "preferences/calibration_popups.h"
#include "preferences/control_devices.h"
#include "preferences/controls_page.h"
#include "preferences/keys_page.h"
#include "preferences/misc_page.h"
#include "preferences/pref_dialog_pages.h"
#include "preferences/pref_services.h"
#include "preferences/pref_tabs.h"
#include "preferences/test_sound.h"
#include "preferences/testing/fixed_pref_devices.h"
#include "preferences/video_page.h"
#include "preferences/video_popups.h"
#include "preferences/video_restart.h"
#include "prefs/game_config.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "ui/screen_session.h"
#include "ui/testing/fake_game_screens.h"
#include "ui/testing/numbered_texts.h"

namespace PREFS_TESTS {

// The dialog of a placement, without its frame.
class PREFS_DIALOG : public UI::DIALOG, public UI::PREF_DIALOG_PAGES {
public:
    explicit PREFS_DIALOG(UI::PREF_PLACEMENT where = UI::PREF_PLACEMENT::LOBBY)
        : DIALOG("PREFS_TEST"), PREF_DIALOG_PAGES(where) {
        right = 799, bottom = 599;
        SelectInitialPage();
    }
    // The controls page, not the frame's list of controls.
    using PREF_DIALOG_PAGES::controls;
    int CanClose() override { return PagesCanClose(); }
    void OnClose() override { PagesOnClose(); }
};

// The placements' screens as far as the video restart asks them: a new
// preferences dialog is a PREFS_DIALOG; the restart type of any dialog
// class but that one the placement's "other" answer.
struct PREF_SCREENS : GAME_TESTING::FAKE_LOBBY_SCREENS {
    UI::DIALOG* OpenPreferences() override { return new PREFS_DIALOG(UI::PREF_PLACEMENT::LOBBY); }
    int VideoRestartTypeOf(const UI::DIALOG& dialog) override {
        return typeid(dialog) == typeid(PREFS_DIALOG) ? 0 : 6;
    }
};
struct ARENA_PREF_SCREENS : GAME_TESTING::FAKE_HQ_SCREENS {
    UI::DIALOG* OpenPreferences() override { return new PREFS_DIALOG(UI::PREF_PLACEMENT::ARENA); }
    int VideoRestartTypeOf(const UI::DIALOG& dialog) override {
        return typeid(dialog) == typeid(PREFS_DIALOG) ? 0 : -1;
    }
};

// A combo box's item texts.
inline std::vector<std::string> Items(const UI::COMBO_BOX& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.list->Count(); ++i) items.push_back(UI::ItemText(box, i).c_str());
    return items;
}

class PREFS : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ResetVideoRestart();

    static PREFS_DIALOG& Open() { return *new PREFS_DIALOG(); }
    static void Press(UI::TAB_::TAB_BUTTON& tab) {
        tab.SetPressed(1, 0, 0);
        tab.SetPressed(0, 0, 0);
    }
    // A slider moved by the player to a fraction of its track.
    template <class SLIDER>
    static void Drag(SLIDER& slider, double fraction) {
        slider.SetPosition(fraction);
        if constexpr (requires { slider.Snap(); })
            slider.Snap();
        slider.OnChanged();
    }

    PREFS_TESTING::FIXED_PREF_DEVICES fixed;
    PREFS_TESTING::LOOPBACK_DEVICES& devices = fixed.sound;
    PREFS_TESTING::FAKE_DEVICES& inputs = fixed.inputs;
    PREFS_TESTING::RECORDING_POPUPS& popups = fixed.popups;
    PREF_SCREENS lobbyScreens;
    ARENA_PREF_SCREENS arenaScreens;
    GAME_CONFIG keptConfig;
};

}  // namespace PREFS_TESTS
