/*
 * Fills four combos from the peripheral name lists and writes the picked names and the
 * force-feedback switch back through references to the caller's values. The force-feedback box
 * depends on the selected joystick, so its enabled state is worked out again after each fill or
 * selection.
 */
#include "setup/input_devices_page.h"

#include "input/peripherals.h"

namespace SETUP_DIALOG {

namespace {

void FillList(COMBO& list, const CORE::ARRAY<CORE::STRING>& names, const CORE::STRING& stored) {
    list.Clear();
    for (const CORE::STRING& name : names) list.Add(name);
    list.SelectOrFirst(stored);
}

}  // namespace

RENDER_SELECT4::RENDER_SELECT4(CORE::STRING& mouse, CORE::STRING& joystick, CORE::STRING& rudder,
                               CORE::STRING& throttle, int& forceFeedback)
    : mouse_(mouse),
      joystick_(joystick),
      rudder_(rudder),
      throttle_(throttle),
      forceFeedback_(forceFeedback) {
    AddPage(GCPTR<PROPERTY_PAGE>(this));
}

int RENDER_SELECT4::SelectedJoystickHasForce() const {
    const CORE::ARRAY<int>& flags = PERIPHERALS::GetJoystickForceFlags();
    // The flags run parallel to the joystick names, so the selection indexes both. The range test
    // covers an empty list and a selection beyond the flags.
    return joysticks.selection >= 0 && joysticks.selection < flags.Count() && flags[joysticks.selection] != 0;
}

void RENDER_SELECT4::Fill() {
    FillList(mice, PERIPHERALS::GetMouseNames(), mouse_);
    FillList(joysticks, PERIPHERALS::GetJoystickNames(), joystick_);
    FillList(rudders, PERIPHERALS::GetRudderNames(), rudder_);
    FillList(throttles, PERIPHERALS::GetThrottleNames(), throttle_);
    forceFeedbackBox.checked = forceFeedback_ != 0;
    // Needs the joystick list filled above, since it reads its selection.
    forceFeedbackBox.enabled = SelectedJoystickHasForce();
}

void RENDER_SELECT4::Select(COMBO& list, int index) {
    if (index < 0 || index >= list.Count())
        return;
    list.selection = index;
    // Only the enabled state follows the joystick; the tick is kept, so going back to a joystick
    // with force restores the setting.
    forceFeedbackBox.enabled = SelectedJoystickHasForce();
    MarkChanged();
}

void RENDER_SELECT4::SetForceFeedback(int checked) {
    forceFeedbackBox.checked = checked != 0;
    MarkChanged();
}

void RENDER_SELECT4::Store() {
    mouse_ = mice.Selected();
    joystick_ = joysticks.Selected();
    rudder_ = rudders.Selected();
    throttle_ = throttles.Selected();
    // A tick left on a joystick without force is stored as 0.
    forceFeedback_ = forceFeedbackBox.checked && SelectedJoystickHasForce();
}

}  // namespace SETUP_DIALOG
