/*
 * Keeps the current popup and restart services behind two pointers, which start at quiet defaults.
 * Pages reach them through the getters, and the setters swap in other implementations.
 */
#include "preferences/pref_services.h"

#include "preferences/calibration_popups.h"
#include "preferences/keys_state.h"

namespace UI {
namespace {

// Stands in until real popups are installed. Where a page waits for a popup to finish, the
// matching done flag is raised at once, so the page's idle work is not left waiting.
class QUIET_POPUPS : public PREF_POPUPS {
public:
    void OpenAdvancedVideo() override {}
    // The one popup opened for real here; its pointer is not kept, so this class never closes or
    // deletes it.
    void OpenCalibration() override { new CALIBRATE_JOYSTICK_DIALOG(); }
    void OpenKeyDefinition(int, int, std::uint32_t, const KEY_CELL&) override {}
    void OpenDefaultKeyboardEdit(const CORE::STRING&, int, std::uint32_t, const KEY_CELL&) override {
        KeysPopupFlags().namePopupDone = 1;
    }
    void OpenNewScheme() override { KeysPopupFlags().namePopupDone = 1; }
    void OpenSaveSchemeAs() override { KeysPopupFlags().namePopupDone = 1; }
    void OpenDeleteScheme(const CORE::STRING&) override { KeysPopupFlags().deleteDone = 1; }
    void OpenLayoutCheck() override { KeysPopupFlags().checkDone = 1; }
    void ShowSchemeLoadError(const CORE::STRING&) override {}
    void ShowSchemeWriteError(const CORE::STRING&) override {}
    void ShowMessage(int) override {}
    bool AnyOpen() const override { return false; }
    bool VideoCanLeave() override { return true; }
    bool KeysCanLeave() override { return true; }
};

class QUIET_RESTART : public VIDEO_RESTART {
public:
    void RequestRestart(const VIDEO_SETTINGS&) override {}
};

QUIET_POPUPS gQuietPopups;
QUIET_RESTART gQuietRestart;
// Neither pointer is ever null, which lets the getters dereference without a check.
PREF_POPUPS* gPopups = &gQuietPopups;
VIDEO_RESTART* gRestart = &gQuietRestart;

}  // namespace

PREF_POPUPS& PrefPopups() {
    return *gPopups;
}
// Only the pointer is stored: the caller keeps ownership and must install null or another object
// before destroying this one.
void SetPrefPopups(PREF_POPUPS* popups) {
    gPopups = popups != nullptr ? popups : &gQuietPopups;
}
VIDEO_RESTART& VideoRestart() {
    return *gRestart;
}
void SetVideoRestart(VIDEO_RESTART* restart) {
    gRestart = restart != nullptr ? restart : &gQuietRestart;
}

}  // namespace UI
