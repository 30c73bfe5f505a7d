/*
 * Builds the limits page and keeps its second-level sliders in step with the damage levels and
 * switches above them. A change in a driving control goes through its base handler and then to
 * UpdateEnabling, which reads the edited set and enables, loads or parks the dependent sliders.
 * The percentage texts are not told of changes; they compare their level on each idle call. The
 * speed texts are written by their sliders and by FollowSwitch.
 */
#include <cstdio>

#include "arena_setup/options/arena_options.h"

namespace UI {
namespace {

// The columns meet: a label at 72 with width 270 ends at 342, where the boxes start, and a slider
// at 559 with width 90 ends just before the value text at 650.
constexpr int kLimitsX = 72, kLimitsBoxX = 342, kLimitsLabelWidth = 270;
constexpr int kLimitsSubLabelX = 441, kLimitsSliderX = 559, kLimitsValueX = 650;
constexpr int kLimitsMediumWidth = 77, kLimitsSpeedLabelWidth = 113;
// Rows are 36 units apart, but the second slider row of a group follows after 27: touch-down at
// 307, crash at 334, then taxiing at 370.
constexpr int kLimitsFlaps = 163, kLimitsGear = 199, kLimitsGForce = 235, kLimitsOverspeed = 271,
              kLimitsTouchDown = 307, kLimitsCrash = 334;
constexpr int kLimitsTaxiing = 370, kLimitsAirfield = 397, kLimitsHeating = 433, kLimitsOverrun = 469,
              kLimitsRandomFail = 505;
constexpr int kLimitsRightAligned = 1;

// Gives a control its place and the row height shared by the option labels, and returns the same
// control, so it can be used inside an expression.
template <class T>
T& LimitsPlaced(T& control, int x, int y, int w) {
    control.MoveTo(x, y);
    control.SetSize(w, PHYS_CONTROLS::kLabelHeight);
    return control;
}

// Off, moderate and full damage; "off" refused at the realistic level.
constexpr PHYS_CONTROLS::CHOICE::ITEMS kLimitsDamageItems = {{1940, 1941, 1942}, 0, 1};

}  // namespace

ARENA_OPTIONS::LIMITS::DRIVING_CHOICE::DRIVING_CHOICE(LIMITS& owner, FLAG_MEMBER m, int y)
    : CHOICE(m, kLimitsDamageItems, kLimitsBoxX, y, 91), page(owner) {}

// The base handler runs first because UpdateEnabling takes the level from the edited set, not from
// this control. In the other order the sliders would follow the previous choice.
int ARENA_OPTIONS::LIMITS::DRIVING_CHOICE::OnSelChange(int index) {
    CHOICE::OnSelChange(index);
    page.UpdateEnabling();
    return 1;
}

ARENA_OPTIONS::LIMITS::DRIVING_FLAG::DRIVING_FLAG(LIMITS& owner, FLAG_MEMBER m, int y)
    : FLAG(m, kLimitsBoxX, y), page(owner) {}

// Same order as in DRIVING_CHOICE: the base handler before the page rule, which reads the switch
// from the edited set.
int ARENA_OPTIONS::LIMITS::DRIVING_FLAG::OnCheckChanged(int state) {
    FLAG::OnCheckChanged(state);
    page.UpdateEnabling();
    return 1;
}

// Keeps references to the choice and the slider, so both must live as long as this text; on this
// page they are members declared before it.
ARENA_OPTIONS::LIMITS::PERCENT::PERCENT(const CHOICE& c, const SLIDER& s, bool inv, int y)
    : choice(c), slider(s), inverse(inv) {
    LimitsPlaced(*this, kLimitsValueX, y, 79);
    SetAlignment(kLimitsRightAligned);
}

// The full level uses the right end of the track, which need not be the larger number: the
// overspeed slider runs from 1.5 down to 1.0, so item 2 gives 1.0 there.
double ARENA_OPTIONS::LIMITS::PERCENT::Level() const {
    if (choice.shown == 1)
        return slider.GetValue();
    return choice.shown == 2 ? slider.GetMaximum() : 0.0;
}

// shownLevel starts at -1, a level none of this page's sliders reaches, so the first idle call
// writes the text. Later calls return early until the choice or the slider gives another level.
int ARENA_OPTIONS::LIMITS::PERCENT::OnIdle(int, int) {
    const double level = Level();
    if (level == shownLevel)
        return 1;
    shownLevel = level;
    char text[32];
    // A g-force level of 0.75 shows as 75%. The overspeed is inverted, so 1.5 gives 100 / 1.5,
    // shown as 67%, and 1.0 gives 100%. Level 0 means the limit is off and is tested before the
    // division.
    if (inverse)
        std::snprintf(text, sizeof text, "%3.0f%%", level != 0.0 ? 100.0 / level : 0.0);
    else
        std::snprintf(text, sizeof text, "%.0f%%", 100.0 * level);
    SetCaption(text);
    return 1;
}

ARENA_OPTIONS::LIMITS::SPEED_MPS::SPEED_MPS(int y) {
    LimitsPlaced(*this, kLimitsValueX, y, 79);
    SetAlignment(kLimitsRightAligned);
}

ARENA_OPTIONS::LIMITS::SPEED_KMH::SPEED_KMH(int y) {
    LimitsPlaced(*this, kLimitsValueX, y, 79);
    SetAlignment(kLimitsRightAligned);
}

// Each speed slider is initialised with a reference to a unit text that is declared, and so built,
// after it. That works because the slider's constructor only binds the reference; the text may not
// be used before the constructor body.
ARENA_OPTIONS::LIMITS::LIMITS(FLIGHT_MODEL& flightModel)
    : PHYSICS_PAGE(flightModel, "opt_limits.doc", "The Limits Screen.htm"),
      FlapsSpeedLimitPrompt(1917, kLimitsX, kLimitsFlaps, kLimitsLabelWidth),
      FlapsSpeedLimit(&PLN_PHYS_OPTIONS::flapsOverspeedDamage, kLimitsBoxX, kLimitsFlaps),
      GearSpeedLimitPrompt(1918, kLimitsX, kLimitsGear, kLimitsLabelWidth),
      GearSpeedLimit(*this, &PLN_PHYS_OPTIONS::gearOverspeedDamage, kLimitsGear),
      GForceLimitPrompt(1919, kLimitsX, kLimitsGForce, kLimitsLabelWidth),
      GForceLimit(*this, &PLN_PHYS_OPTIONS::gForceHullDamage, kLimitsGForce),
      GForceLimitMediumPrompt(1920, kLimitsSubLabelX, kLimitsGForce, kLimitsMediumWidth),
      GForceLimitMedium(&PLN_PHYS_OPTIONS::gForce, &PLN_PHYS_OPTIONS::SetGForce, {0.75, 1.0}),
      GForceLimitMedium_(GForceLimit, GForceLimitMedium, false, kLimitsGForce),
      OverSpeedLimitPrompt(1921, kLimitsX, kLimitsOverspeed, kLimitsLabelWidth),
      OverSpeedLimit(*this, &PLN_PHYS_OPTIONS::overspeedHullDamage, kLimitsOverspeed),
      OverSpeedMediumPrompt(1920, kLimitsSubLabelX, kLimitsOverspeed, kLimitsMediumWidth),
      OverSpeedMedium(&PLN_PHYS_OPTIONS::overspeed, &PLN_PHYS_OPTIONS::SetOverspeed, {1.5, 1.0}),
      OverSpeedMedium_(OverSpeedLimit, OverSpeedMedium, true, kLimitsOverspeed),
      TouchDownLimitPrompt(1923, kLimitsX, kLimitsTouchDown, kLimitsLabelWidth),
      TouchDownLimit(*this, &PLN_PHYS_OPTIONS::touchDownSpeedLimit, kLimitsTouchDown),
      SoftTouchDownLimitPrompt(1924, kLimitsSubLabelX, kLimitsTouchDown, kLimitsSpeedLabelWidth),
      SoftTouchDownLimit(SoftTouchDownLimit_, &PLN_PHYS_OPTIONS::softTouchdown,
                         &PLN_PHYS_OPTIONS::SetSoftTouchdown, {3.0, 15.0}),
      SoftTouchDownLimit_(kLimitsTouchDown),
      CrashTouchDownLimitPrompt(1925, kLimitsSubLabelX, kLimitsCrash, kLimitsSpeedLabelWidth),
      CrashTouchDownLimit(CrashTouchDownLimit_, &PLN_PHYS_OPTIONS::crashTouchdown,
                          &PLN_PHYS_OPTIONS::SetCrashTouchdown, {7.0, 20.0}),
      CrashTouchDownLimit_(kLimitsCrash),
      TaxiingLimitPrompt(1926, kLimitsX, kLimitsTaxiing, kLimitsLabelWidth),
      TaxiingLimit(*this, &PLN_PHYS_OPTIONS::taxiingSpeedLimit, kLimitsTaxiing),
      CountryTaxingLimitPrompt(1927, kLimitsSubLabelX, kLimitsTaxiing, kLimitsSpeedLabelWidth),
      // The taxiing sliders cover their setters' ranges, which hold every
      // level's defaults.
      CountryTaxingLimit(CountryTaxingLimit_, &PLN_PHYS_OPTIONS::taxiing1, &PLN_PHYS_OPTIONS::SetTaxiing1,
                         {2.0, 50.0}),
      CountryTaxingLimit_(kLimitsTaxiing),
      AirfieldTaxingLimitPrompt(1928, kLimitsSubLabelX, kLimitsAirfield, kLimitsSpeedLabelWidth),
      AirfieldTaxingLimit(AirfieldTaxingLimit_, &PLN_PHYS_OPTIONS::taxiing2, &PLN_PHYS_OPTIONS::SetTaxiing2,
                          {5.0, 60.0}),
      AirfieldTaxingLimit_(kLimitsAirfield),
      EngineHeatingPrompt(1929, kLimitsX, kLimitsHeating, kLimitsLabelWidth),
      EngineHeating(&PLN_PHYS_OPTIONS::engineHeating, {{1943, 1944, 1945}, 0, 1}, kLimitsBoxX, kLimitsHeating,
                    386),
      EngineOverrunLimitPrompt(1930, kLimitsX, kLimitsOverrun, kLimitsLabelWidth),
      EngineOverrunLimit(&PLN_PHYS_OPTIONS::engineOverrunDamage, kLimitsBoxX, kLimitsOverrun),
      RandomEngineFailPrompt(1931, kLimitsX, kLimitsRandomFail, kLimitsLabelWidth),
      RandomEngineFail(&PLN_PHYS_OPTIONS::randomEngineFailure, kLimitsBoxX, kLimitsRandomFail) {
    // Slot 1 makes ReloadPhysicsPages reach this page. The flight-model page must already be
    // built, since its own construction sets the slots to null.
    flightModel.physicsPages[1] = this;
    LimitsPlaced(GForceLimitMedium, kLimitsSliderX, kLimitsGForce, 90);
    LimitsPlaced(OverSpeedMedium, kLimitsSliderX, kLimitsOverspeed, 90);
    LimitsPlaced(SoftTouchDownLimit, kLimitsSliderX, kLimitsTouchDown, 90);
    LimitsPlaced(CrashTouchDownLimit, kLimitsSliderX, kLimitsCrash, 90);
    LimitsPlaced(CountryTaxingLimit, kLimitsSliderX, kLimitsTaxiing, 90);
    LimitsPlaced(AirfieldTaxingLimit, kLimitsSliderX, kLimitsAirfield, 90);
    // Must stay last: it moves the sliders and writes to the unit texts, so all members have to be
    // built.
    UpdateEnabling();
}

// Loads every slider from its member, even one whose switch is off. The caller has to run
// UpdateEnabling afterwards to put those back at their track ends.
void ARENA_OPTIONS::LIMITS::ReloadValues() {
    SUBDIALOGS_RECORDER* order[] = {&FlapsSpeedLimit,     &GearSpeedLimit,     &GForceLimit,
                                    &OverSpeedLimit,      &TouchDownLimit,     &TaxiingLimit,
                                    &EngineOverrunLimit,  &EngineHeating,      &RandomEngineFail,
                                    &GForceLimitMedium,   &OverSpeedMedium,    &SoftTouchDownLimit,
                                    &CrashTouchDownLimit, &CountryTaxingLimit, &AirfieldTaxingLimit};
    for (SUBDIALOGS_RECORDER* control : order) control->LoadValue();
}

// Only level 1 leaves the slider to the player. On 0 and 2 the crawler is just parked, so the
// medium value in the set survives and LoadValue brings it back when level 1 is chosen again. Any
// other level disables the pair and leaves the crawler where it is.
void ARENA_OPTIONS::LIMITS::FollowLevel(int level, LABEL& label, SLIDER& slider) {
    label.Enable(level == 1 ? 1 : 0);
    slider.Enable(level == 1 ? 1 : 0);
    if (level == 0)
        slider.SetPosition(0.0);
    else if (level == 1)
        slider.LoadValue();
    else if (level == 2)
        slider.SetPosition(1.0);
}

// sliderFirst changes only the order of the two Enable calls. The definition can stay in this
// source file because the template is used only here.
template <class UNIT>
void ARENA_OPTIONS::LIMITS::FollowSwitch(int on, LABEL& label, SPEED_SLIDER<UNIT>& slider, bool sliderFirst) {
    const int flag = on != 0 ? 1 : 0;
    if (sliderFirst)
        slider.Enable(flag);
    label.Enable(flag);
    if (!sliderFirst)
        slider.Enable(flag);
    // A switched-off limit shows the crawler at the right end without a number. The early return
    // keeps the stored speed from being loaded over that position.
    if (on == 0) {
        slider.SetPosition(1.0);
        slider.unit.SetVisible(0);
        return;
    }
    slider.LoadValue();
    slider.unit.SetVisible(1);
    // Has to follow LoadValue, as the text takes the speed from the slider.
    slider.unit.SetValue(slider.GetValue());
}

// On a disabled page nothing runs, because the calls below would enable single controls on it.
void ARENA_OPTIONS::LIMITS::UpdateEnabling() {
    if (enabledFlag == 0)
        return;
    const PLN_PHYS_OPTIONS& set = EditedPhysSet();
    FollowLevel(set.gForceHullDamage, GForceLimitMediumPrompt, GForceLimitMedium);
    FollowLevel(set.overspeedHullDamage, OverSpeedMediumPrompt, OverSpeedMedium);
    // One switch governs two sliders: the touch-down switch drives the soft and the crash speed,
    // the taxiing switch the country and the airfield speed.
    FollowSwitch(set.touchDownSpeedLimit, SoftTouchDownLimitPrompt, SoftTouchDownLimit, false);
    FollowSwitch(set.touchDownSpeedLimit, CrashTouchDownLimitPrompt, CrashTouchDownLimit, false);
    FollowSwitch(set.taxiingSpeedLimit, CountryTaxingLimitPrompt, CountryTaxingLimit, false);
    FollowSwitch(set.taxiingSpeedLimit, AirfieldTaxingLimitPrompt, AirfieldTaxingLimit, true);
}

}  // namespace UI
