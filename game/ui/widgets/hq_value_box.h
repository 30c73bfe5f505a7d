#pragma once

// The headquarters' value box: a borderless value text between an up and a
// down spinner that step the value within [minimum, maximum]. The owner sets
// minimum, maximum and step directly, calling UpdateSpinners after each, and
// then SetValue; a spinner is enabled only while its step stays in range.

#include "dialogs/controls/button_spinner.h"
#include "dialogs/static_text.h"

namespace UI {

class HQ_STATIC_TEXT_WITH_SPINNERS {
public:
    HQ_STATIC_TEXT_WITH_SPINNERS(const char* textName, const char* upName, const char* downName);
    virtual ~HQ_STATIC_TEXT_WITH_SPINNERS() = default;
    HQ_STATIC_TEXT_WITH_SPINNERS(const HQ_STATIC_TEXT_WITH_SPINNERS&) = delete;
    HQ_STATIC_TEXT_WITH_SPINNERS& operator=(const HQ_STATIC_TEXT_WITH_SPINNERS&) = delete;

    // The printf format of the value (one double).
    virtual const char* Format() const { return "%e"; }

    // Clamps to [minimum, maximum], shows the value and updates the spinners.
    void SetValue(double x);
    void UpdateSpinners();
    void SetVisible(int flag);
    // The box's enabled state is its value text's.
    void Enable(int flag);
    int IsEnabled() const { return valueText.enabled; }

    class HQ_BUTTON_UP_SPINNER : public BUTTON_SPINNER {
    public:
        HQ_BUTTON_UP_SPINNER(const char* name, HQ_STATIC_TEXT_WITH_SPINNERS& box);
        int OnClick() override;

    private:
        HQ_STATIC_TEXT_WITH_SPINNERS& box_;
    };
    class HQ_BUTTON_DOWN_SPINNER : public BUTTON_SPINNER {
    public:
        HQ_BUTTON_DOWN_SPINNER(const char* name, HQ_STATIC_TEXT_WITH_SPINNERS& box);
        int OnClick() override;

    private:
        HQ_STATIC_TEXT_WITH_SPINNERS& box_;
    };

    STATIC_TEXT valueText;
    HQ_BUTTON_UP_SPINNER up;
    HQ_BUTTON_DOWN_SPINNER down;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 1.0;
    double value = 0.0;
};

}  // namespace UI
