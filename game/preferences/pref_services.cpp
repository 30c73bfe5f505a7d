#include "preferences/pref_services.h"

#include "preferences/calibration_popups.h"
#include "preferences/keys_state.h"

namespace UI {
namespace {

class QUIET_POPUPS : public PREF_POPUPS {
public:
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
    bool KeysCanLeave() override { return true; }
};

QUIET_POPUPS gQuietPopups;
PREF_POPUPS* gPopups = &gQuietPopups;

}  // namespace

PREF_POPUPS& PrefPopups() {
    return *gPopups;
}
void SetPrefPopups(PREF_POPUPS* popups) {
    gPopups = popups != nullptr ? popups : &gQuietPopups;
}

}  // namespace UI
