#pragma once

// The calibration popups of the controls page: the choice of a role (stick,
// rudder, throttle; each enabled while its device answers) and, per role, a
// two-step popup that takes the low ends of the axis range, then the high
// ones, and saves them. A step is confirmed by the Calibrate button or a
// joystick button newly pressed; the first instruction shows by itself.

#include "preferences/control_devices.h"
#include "preferences/pref_popup_dialog.h"
#include "ui/options/option_controls.h"

namespace UI {

// The joystick button mask seen at the last check, one for the program; it
// starts at 1 as if a button were down.
int& RememberedButtonMask();
// True when the buttons went from none to some since the last check.
bool JoystickButtonPressed();

class CALIBRATE_JOYSTICK_DIALOG : public PREF_POPUP_DIALOG {
public:
    CALIBRATE_JOYSTICK_DIALOG();

    class ROLE_BUTTON : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        ROLE_BUTTON(CONTROL_ROLE role, int textId, int y);
        int OnClick() override;
        int OnIdle(int x, int y) override;

    private:
        CONTROL_ROLE role_;
    };
    class CancelTYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        CancelTYPE();
        int OnClick() override { return 0; }
    };

    ROLE_BUTTON StickTYPE{CONTROL_ROLE::STICK, 2056, 16};
    ROLE_BUTTON RudderTYPE{CONTROL_ROLE::RUDDER, 2057, 56};
    ROLE_BUTTON ThrottleTYPE{CONTROL_ROLE::THROTTLE, 2058, 96};
    CancelTYPE Cancel;
};

class CALIBRATE_JOYSTICK_XY_DIALOG : public PREF_POPUP_DIALOG {
public:
    CALIBRATE_JOYSTICK_XY_DIALOG();
    // Step 0 at the first idle frame, later steps on a new joystick button.
    int OnIdlePre(int x, int y) override;
    // 1 while the popup stays, 0 once the ranges are saved.
    virtual int NextStep();
    void ShowMessage(int textId);

    class CalibrateTYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit CalibrateTYPE(CALIBRATE_JOYSTICK_XY_DIALOG& dialog);
        int OnClick() override { return dialog_.NextStep(); }

    private:
        CALIBRATE_JOYSTICK_XY_DIALOG& dialog_;
    };

    int step = 0;
    PREF_OPTION_CONTROLS::TEXT MesTYPE;
    PREF_OPTION_CONTROLS::TEXT Mes_TYPE;
    CalibrateTYPE Calibrate{*this};

protected:
    // The role's steps; its two instructions are firstText and the next text.
    int RoleStep(CONTROL_ROLE role, int firstText);
};

class CALIBRATE_RUDDER_DIALOG : public CALIBRATE_JOYSTICK_XY_DIALOG {
public:
    int NextStep() override { return RoleStep(CONTROL_ROLE::RUDDER, 2077); }
};

class CALIBRATE_THROTTLE_DIALOG : public CALIBRATE_JOYSTICK_XY_DIALOG {
public:
    int NextStep() override { return RoleStep(CONTROL_ROLE::THROTTLE, 2079); }
};

}  // namespace UI
