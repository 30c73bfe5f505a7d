#pragma once

// The option sliders of the arena's realism pages: a member shown between
// the value at the left end of the track and the value at the right end
// (some run from the larger value down). One conversion between a value and
// a crawler position for every such slider, the new-arena wizard's too.

#include "ui/options/option_controls.h"
#include "ui/options/subdialog.h"

namespace UI {

struct SLIDER_ENDS {
    double left;
    double right;
};

// The crawler position of a value, clamped to 0 .. 1 (a value beyond an
// end puts the crawler at that end).
double SliderPosition(SLIDER_ENDS ends, double value);
// The value at a crawler position: left + (right - left) x position.
double SliderValue(SLIDER_ENDS ends, double position);

// A slider of the option pages with its two ends.
class OPTION_SLIDER : public SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_> {
public:
    explicit OPTION_SLIDER(SLIDER_ENDS ends) : ends_(ends) {}
    double GetMinimum() const override { return ends_.left; }
    double GetMaximum() const override { return ends_.right; }
    SLIDER_ENDS Ends() const { return ends_; }
    // The crawler moved to the value; nobody is told.
    void ShowValue(double value) { SetPosition(SliderPosition(ends_, value)); }

private:
    SLIDER_ENDS ends_;
};

}  // namespace UI
