/*
 * Keeps a number within its bounds, prints it and enables each spinner according to the room left.
 * A click on a spinner goes through SetValue, which clamps, prints and then calls UpdateSpinners,
 * so text and buttons follow the value together.
 */
#include "ui/widgets/hq_value_box.h"

#include <algorithm>
#include <cstdio>

namespace UI {
namespace {

// Room for a step that lands just past a bound through rounding.
constexpr double kSlack = 0.00001;

}  // namespace

// The spinners hold a reference to this box and call back into it. No value is printed until the
// first SetValue.
HQ_STATIC_TEXT_WITH_SPINNERS::HQ_STATIC_TEXT_WITH_SPINNERS(const char* textName, const char* upName,
                                                           const char* downName)
    : valueText(textName), up(upName, *this), down(downName, *this) {
    valueText.borderColour = 0xFF000000u;
    valueText.thickness = 0;
}

void HQ_STATIC_TEXT_WITH_SPINNERS::SetValue(double x) {
    // std::clamp needs its upper bound to be no less than the lower; with maximum below minimum
    // the value becomes minimum.
    value = std::clamp(x, minimum, std::max(minimum, maximum));
    char printed[64];
    std::snprintf(printed, sizeof printed, Format(), value);
    valueText.SetText(printed);
    UpdateSpinners();
}

// With bounds 0 and 10, step 1 and value 9.5, up is disabled because 10.5 exceeds 10.00001, while
// down stays enabled at 8.5.
void HQ_STATIC_TEXT_WITH_SPINNERS::UpdateSpinners() {
    if (IsEnabled() != 0) {
        down.Enable(value - step >= minimum - kSlack ? 1 : 0);
        up.Enable(value + step <= maximum + kSlack ? 1 : 0);
        valueText.textColour = 0;
    } else {
        down.Enable(0);
        up.Enable(0);
        valueText.textColour = 7;
    }
}

void HQ_STATIC_TEXT_WITH_SPINNERS::SetVisible(int flag) {
    up.SetVisible(flag);
    down.SetVisible(flag);
    valueText.SetVisible(flag);
}

void HQ_STATIC_TEXT_WITH_SPINNERS::Enable(int flag) {
    // Comes first because UpdateSpinners reads the enabled state back from the value text.
    valueText.Enable(flag);
    UpdateSpinners();
}

HQ_STATIC_TEXT_WITH_SPINNERS::HQ_BUTTON_UP_SPINNER::HQ_BUTTON_UP_SPINNER(const char* name,
                                                                         HQ_STATIC_TEXT_WITH_SPINNERS& box)
    : BUTTON_SPINNER(name), box_(box) {
    repeatInterval = 100;
    firstDelay = 500;
}

int HQ_STATIC_TEXT_WITH_SPINNERS::HQ_BUTTON_UP_SPINNER::OnClick() {
    box_.SetValue(box_.value + box_.step);
    return 1;
}

HQ_STATIC_TEXT_WITH_SPINNERS::HQ_BUTTON_DOWN_SPINNER::HQ_BUTTON_DOWN_SPINNER(
    const char* name, HQ_STATIC_TEXT_WITH_SPINNERS& box)
    : BUTTON_SPINNER(name), box_(box) {
    repeatInterval = 100;
    firstDelay = 500;
}

int HQ_STATIC_TEXT_WITH_SPINNERS::HQ_BUTTON_DOWN_SPINNER::OnClick() {
    box_.SetValue(box_.value - box_.step);
    return 1;
}

}  // namespace UI
