#include "preferences/pref_services.h"

#include "preferences/calibration_popups.h"

namespace UI {
namespace {

class QUIET_POPUPS : public PREF_POPUPS {
public:
    void OpenAdvancedVideo() override {}
    void OpenCalibration() override { new CALIBRATE_JOYSTICK_DIALOG(); }
    void OpenKeyDefinition(int, int, bool) override {}
    void OpenNewScheme() override {}
    void OpenSaveSchemeAs() override {}
    void OpenDeleteScheme(const CORE::STRING&) override {}
    void OpenLayoutCheck() override {}
    void ShowSchemeLoadError(const CORE::STRING&) override {}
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
PREF_POPUPS* gPopups = &gQuietPopups;
VIDEO_RESTART* gRestart = &gQuietRestart;

}  // namespace

PREF_POPUPS& PrefPopups() {
    return *gPopups;
}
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
