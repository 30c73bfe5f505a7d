#include "preferences/pref_services.h"

#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "preferences/calibration_popups.h"
#include "preferences/key_definition_popup.h"
#include "preferences/keys_leave_check.h"
#include "preferences/scheme_popups.h"

namespace UI {
namespace {

class QUIET_POPUPS : public PREF_POPUPS {
public:
    void OpenCalibration() override { new CALIBRATE_JOYSTICK_DIALOG(); }
    void OpenKeyDefinition(int command, int, std::uint32_t chord, const KEY_CELL& cell) override {
        new KEY_DEFINITION_DIALOG(command, chord, cell);
    }
    void OpenDefaultKeyboardEdit(const CORE::STRING& name, int command, std::uint32_t chord,
                                 const KEY_CELL& cell) override {
        new DEFAULT_KEYBOARD_EDIT_DIALOG(name, command, chord, cell);
    }
    void OpenNewScheme() override { new NEW_KEYBOARD_DIALOG(); }
    void OpenSaveSchemeAs() override { new SAVE_KEYBOARD_DIALOG(); }
    void OpenDeleteScheme(const CORE::STRING& scheme) override { new DELETE_KEYBOARD_DIALOG(scheme); }
    void OpenLayoutCheck() override { new CHECK_KEYBOARD_DIALOG(); }
    void ShowSchemeLoadError(const CORE::STRING& scheme) override { new LOAD_KEYBOARD_ERROR_DIALOG(scheme); }
    void ShowSchemeWriteError(const CORE::STRING& scheme) override {
        new LOAD_KEYBOARD_ERROR_DIALOG(scheme, kSaveFailedText);
    }
    void ShowMessage(int textId) override {
        auto* box =
            new T_VARIABLE_DIALOG<VARIABLE_BUTTON>(GAME::GameText(textId), GAME::GameText(kOkText), "", 0);
        box->name = "PREF_MESSAGE_DIALOG";
    }
    bool AnyOpen() const override { return false; }
    bool KeysCanLeave(PREF_PLACEMENT placement) override { return KeysLeaveCheck(placement) != 0; }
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
