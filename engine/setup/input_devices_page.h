#pragma once

// The "Input devices" setup page (dialog 6113): mouse, joystick, rudder and
// throttle, chosen by name from the input devices' role lists, and the
// force-feedback switch of the joystick.

#include "core/text/strings.h"
#include "setup/page_controls.h"
#include "setup/setup_dialog.h"

namespace SETUP_DIALOG {

class RENDER_SELECT4 : public PROPERTY_PAGE {
public:
    static constexpr int kTemplate = 6113;

    // Registers the page (AddPage).
    RENDER_SELECT4(CORE::STRING& mouse, CORE::STRING& joystick, CORE::STRING& rudder, CORE::STRING& throttle,
                   int& forceFeedback);

    int GetTemplate() const override { return kTemplate; }
    double GetOrder() const override { return 3.0; }
    CORE::STRING GetTitle() const override { return "Input devices"; }
    void Fill() override;
    // A new entry of one of the four lists.
    void Select(COMBO& list, int index);
    void SetForceFeedback(int checked);

    COMBO mice;              // 61005 "Mouse:"
    COMBO joysticks;         // 61006 "Joystick:"
    COMBO rudders;           // 61007 "Rudder:"
    COMBO throttles;         // 61008 "Throttle:"
    CHECK forceFeedbackBox;  // 61018 "FF"

protected:
    void Store() override;

private:
    // Whether the selected joystick entry has force feedback.
    int SelectedJoystickHasForce() const;

    CORE::STRING& mouse_;
    CORE::STRING& joystick_;
    CORE::STRING& rudder_;
    CORE::STRING& throttle_;
    int& forceFeedback_;
};

}  // namespace SETUP_DIALOG
