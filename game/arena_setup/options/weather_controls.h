#pragma once

// The weather page's own control kinds: the spin, whose four step
// operations each option gives (the value lives in the game definition,
// not in the spin), and the entries with a unit beside them: a wind speed
// or speed range in km/h or mph, an angle in degrees and a percentage.

#include "arena_setup/options/option_controls.h"
#include "arena_setup/options/weather_wind_string.h"
#include "ui/options/simple_spin.h"

namespace UI {

// The information page's spin with its buttons, keys and look; the steps
// are the option's, and the option sets the text.
class ARENA_OPTION_CONTROLS::SPIN : public SIMPLE_SPIN {
public:
    SPIN() : SIMPLE_SPIN(1) {}
    int Increment() override { return StepUp(); }
    int Decrement() override { return StepDown(); }
    int SetToMinimum() override { return JumpHome(); }
    int SetToMaximum() override { return JumpEnd(); }
    void UpdateText() override {}

    virtual int StepUp() { return 1; }
    virtual int StepDown() { return 1; }
    virtual int JumpHome() { return 1; }
    virtual int JumpEnd() { return 1; }
};

// An entry with a unit text at its right (font 1, colour 16 while disabled).
class UNIT_EDIT : public ARENA_OPTION_CONTROLS::EDIT_BOX {
public:
    void Draw() override;
    virtual int UnitText() const = 0;
};

// A speed (m/s) or speed range shown with one decimal in km/h or mph:
// "lower" or "lower...upper"; an unset upper speed shows the lower alone.
class ARENA_OPTION_CONTROLS::KM_PER_HOUR_EDIT : public UNIT_EDIT {
public:
    int UnitText() const override;
    // Reads "a" or "a...b" in the shown unit; an unread number stays unset.
    int OnChanged() override;
    void SetSpeedRange(double lower, double upper);

    double lower = kUnsetSpeed;
    double upper = kUnsetSpeed;
};

// A number shown with "%g"; kNoNumber for text without one.
class NUMBER_EDIT : public UNIT_EDIT {
public:
    int OnChanged() override;
    void SetValue(double v);

    double value = -123456.0;
};

class ARENA_OPTION_CONTROLS::DEGREES_EDIT : public NUMBER_EDIT {
public:
    int UnitText() const override { return 2147; }
};

class ARENA_OPTION_CONTROLS::PERCENT_EDIT : public NUMBER_EDIT {
public:
    int UnitText() const override { return 0; }
};

// A speed in m/s as shown: km/h or mph.
double ShownSpeed(double metresPerSecond);
// A shown speed in m/s.
double TypedSpeed(double shown);
// A fixed number of decimals in the C locale.
std::string FixedText(double value, int decimals);

}  // namespace UI
