/*
 * Calibrates the stick, rudder or throttle through a choice popup followed by a popup that counts
 * its steps. The Calibrate button and the idle check both end in NextStep, which passes its role
 * and first text to RoleStep, where the counter decides which end is read. The remembered button
 * mask outlives each popup, so a press is reported to whichever caller checks first.
 */
#include "preferences/calibration_popups.h"

#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "preferences/pref_page.h"

namespace UI {
namespace {

const RECT kChoiceRect{220, 235, 599, 419};
const RECT kStepRect{88, 257, 710, 396};

int gRememberedMask = 1;

void SetPopupBackground(DIALOG& popup) {
    popup.background = TEXTURE_DESC("GUI_\\main_pod.jpg", "", 0.4925f, 0.12666667f, 0.88875f, 0.45f, 255);
}

void PlaceLine(PREF_OPTION_CONTROLS::TEXT& line, int y) {
    Place(line, 0, y, 623, 27);
    line.colour = 0;
    line.textColour = 15;
    line.SetAlignment(kAlignCenter);
}

}  // namespace

int& RememberedButtonMask() {
    return gRememberedMask;
}

// Each check stores the new mask, so a press is reported once however long it is held. From 0 to 2
// is a press; a second button joining a held one, 1 to 3, is not.
bool JoystickButtonPressed() {
    const int mask = ControlDevices().ButtonMask();
    const bool pressed = mask != 0 && gRememberedMask == 0;
    gRememberedMask = mask;
    return pressed;
}

CALIBRATE_JOYSTICK_DIALOG::CALIBRATE_JOYSTICK_DIALOG() : PREF_POPUP_DIALOG(kChoiceRect) {
    name = "CALIBRATE_JOYSTICK_DIALOG";
    SetPopupBackground(*this);
}

CALIBRATE_JOYSTICK_DIALOG::ROLE_BUTTON::ROLE_BUTTON(CONTROL_ROLE role, int textId, int y) : role_(role) {
    PlaceButton(*this, textId, 20, y, 340, 27);
}

int CALIBRATE_JOYSTICK_DIALOG::ROLE_BUTTON::OnClick() {
    switch (role_) {
        case CONTROL_ROLE::STICK:
            new CALIBRATE_JOYSTICK_XY_DIALOG();
            break;
        case CONTROL_ROLE::RUDDER:
            new CALIBRATE_RUDDER_DIALOG();
            break;
        default:
            new CALIBRATE_THROTTLE_DIALOG();
            break;
    }
    return 1;
}

int CALIBRATE_JOYSTICK_DIALOG::ROLE_BUTTON::OnIdle(int x, int y) {
    if (visible != 0)
        Enable(ControlDevices().Responds(role_) ? 1 : 0);
    return PREF_OPTION_CONTROLS::BUTTON_::OnIdle(x, y);
}

CALIBRATE_JOYSTICK_DIALOG::CancelTYPE::CancelTYPE() {
    PlaceButton(*this, 2059, 20, 136, 340, 27);
}

CALIBRATE_JOYSTICK_XY_DIALOG::CALIBRATE_JOYSTICK_XY_DIALOG() : PREF_POPUP_DIALOG(kStepRect) {
    name = "CALIBRATE_JOYSTICK_XY_DIALOG";
    SetPopupBackground(*this);
    PlaceLine(MesTYPE, 30);
    PlaceLine(Mes_TYPE, 57);
    Mes_TYPE.SetText(GAME::GameText(2191));
    SetFocus(&Calibrate);
}

CALIBRATE_JOYSTICK_XY_DIALOG::CalibrateTYPE::CalibrateTYPE(CALIBRATE_JOYSTICK_XY_DIALOG& dialog)
    : dialog_(dialog) {
    PlaceButton(*this, 2031, 241, 90, 140, 27);
}

int CALIBRATE_JOYSTICK_XY_DIALOG::OnIdlePre(int, int) {
    // At step 0 the short circuit leaves the buttons unread, so the remembered mask does not
    // change on that frame.
    if (step == 0 || JoystickButtonPressed())
        return NextStep();
    return 1;
}

int CALIBRATE_JOYSTICK_XY_DIALOG::NextStep() {
    return RoleStep(CONTROL_ROLE::STICK, 2075);
}

void CALIBRATE_JOYSTICK_XY_DIALOG::ShowMessage(int textId) {
    MesTYPE.SetText(GAME::GameText(textId));
    MesTYPE.SetAlignment(kAlignCenter);
}

// The rudder passes 2077: step 0 shows 2077, step 1 takes the low end and shows 2078, step 2 takes
// the high end.
int CALIBRATE_JOYSTICK_XY_DIALOG::RoleStep(CONTROL_ROLE role, int firstText) {
    CONTROL_DEVICES& devices = ControlDevices();
    switch (step) {
        case 0:
            ShowMessage(firstText);
            step = 1;
            return 1;
        case 1:
            devices.TakeLowEnd(role);
            ShowMessage(firstText + 1);
            step = 2;
            return 1;
        default:
            // Both ends at one reading would leave a dead axis: the player
            // moves the control and confirms again.
            if (!devices.TakeHighEnd(role))
                return 1;
            // A refused high end leaves step at 2 and the low end as taken, so only the high end
            // is read again.
            devices.SaveCalibration();
            return 0;
    }
}

}  // namespace UI
