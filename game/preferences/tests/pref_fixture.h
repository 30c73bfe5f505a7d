#pragma once

// The preferences tests' fixture: the built game data mounted with "T<n>"
// texts, the fixed devices of the test support, and a dialog made
// like the placements' one over the five pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "prefs/game_config.h"
#include "setup/render_setup.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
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
    PREFS_TESTING::RECORDING_RESTART& restart = fixed.restart;
    GAME_CONFIG keptConfig;
};

}  // namespace PREFS_TESTS
