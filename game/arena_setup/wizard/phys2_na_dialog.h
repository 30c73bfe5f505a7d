/*
 * Holds the tab's controls as members, each created with its control name by a default
 * initialiser. A slider also carries the option it reads, the setter it writes through, a signed
 * factor and a display kind, so one slider class serves every option here. The limit boxes keep
 * references to the header and slider members they govern and act on them directly. LoadGameDef
 * and StoreGameDef deal with the definition and its level, and leave the fields to LoadOptions and
 * StoreOptions.
 */
#pragma once

// The wizard's second physics tab, UI::PHYS2_NA_DIALOG
// ("New_Arena_Phys_dlg.txt"): the damage and speed limits of the realism
// set of the level in use. The medium g-force and overspeed sliders show
// only at the moderate level, the touch-down and taxiing sliders only with
// their limits on; at the realistic level the "off" entries are refused.

#include "arena_setup/wizard/art_na_dialog.h"
#include "arena_setup/wizard/na_phys_controls.h"

namespace UI {

// The controls refer to one another by reference, so they must stay members of the same page
// object; a limit box must not outlive the page or govern another page's sliders.
class PHYS2_NA_DIALOG : public ART_NA_DIALOG {
public:
    // The middle entry of the three-level boxes, compared with the chosen element in
    // LIMIT_COMBO_BOX::OnSelChange.
    static constexpr int kModerate = 1;

    PHYS2_NA_DIALOG(std::string fileName, std::string sourceRow, std::unique_ptr<GAME_DEF> definition);

    // The definition must not be null here, while StoreGameDef accepts null and does nothing. The
    // two int arguments are ignored.
    void LoadGameDef(GAME_DEF* definition, int, int) override;
    void StoreGameDef(GAME_DEF* definition) override;
    void LoadOptions(const PLN_PHYS_OPTIONS& set);
    // Overwrites only the fields this tab shows, so the caller passes a set already filled from
    // the definition.
    void StoreOptions(PLN_PHYS_OPTIONS& set);

    // A level box that shows its slider group only at the moderate level.
    class LIMIT_COMBO_BOX : public COMBO_BOX_TYPE_3 {
    public:
        // Only binds the references. The header and slider may still be unconstructed at this
        // point, so nothing may be called on them here.
        LIMIT_COMBO_BOX(const char* controlName, NA_STATIC_TEXT& header, NA_PHYS_SLIDER& slider)
            : COMBO_BOX_TYPE_3(controlName), header_(header), slider_(slider) {}
        int OnSelChange(int element) override;

    private:
        NA_STATIC_TEXT& header_;
        NA_PHYS_SLIDER& slider_;
    };
    // A limit switch that shows its two slider groups only while on.
    class LIMIT_CHECK_BOX : public NA_CHECK_BOX {
    public:
        // Each header is followed by its own slider; the pairs are switched together by one state.
        LIMIT_CHECK_BOX(const char* controlName, NA_STATIC_TEXT& header1, NA_PHYS_SLIDER& slider1,
                        NA_STATIC_TEXT& header2, NA_PHYS_SLIDER& slider2)
            : NA_CHECK_BOX(controlName), h1_(header1), s1_(slider1), h2_(header2), s2_(slider2) {}
        int OnCheckChanged(int state) override;

    private:
        NA_STATIC_TEXT& h1_;
        NA_PHYS_SLIDER& s1_;
        NA_STATIC_TEXT& h2_;
        NA_PHYS_SLIDER& s2_;
    };
    using G_FORCE_LIMIT_COMBO_BOX = LIMIT_COMBO_BOX;
    using OVERSPEED_LIMIT_COMBO_BOX = LIMIT_COMBO_BOX;
    using TOUCH_DOWN_LIMIT_CHECK_BOX = LIMIT_CHECK_BOX;
    using TAXIING_CHECK_BOX = LIMIT_CHECK_BOX;

    NA_STATIC_TEXT flapsHeader{"HEADER_FLAPS_SPEED_LIMIT"};
    NA_CHECK_BOX flapsCheck{"FLAPS_SPEED_LIMIT_CHECK_BOX"};
    NA_STATIC_TEXT gearHeader{"HEADER_GEAR_SPEED_LIMIT"};
    // Has three levels but no slider group, so the base class's change handler is enough.
    COMBO_BOX_TYPE_3 gearCombo{"GEAR_SPEED_LIMIT_COMBO_BOX"};
    NA_STATIC_TEXT gForceLimitHeader{"HEADER_G_FORCE_LIMIT"};
    // gForceHeader and gForceSlider are declared further down and are constructed later. Binding
    // references to them is allowed; using them before the page's members are complete is not.
    G_FORCE_LIMIT_COMBO_BOX gForceCombo{"G_FORCE_LIMIT_COMBO_BOX", gForceHeader, gForceSlider};
    NA_STATIC_TEXT overspeedLimitHeader{"HEADER_OVERSPEED_LIMIT"};
    OVERSPEED_LIMIT_COMBO_BOX overspeedCombo{"OVERSPEED_LIMIT_COMBO_BOX", overspeedHeader, overspeedSlider};
    NA_STATIC_TEXT touchDownHeader{"HEADER_TOUCH_DOWN_LIMIT"};
    // One switch governs both touch-down sliders, the soft and the crash one.
    TOUCH_DOWN_LIMIT_CHECK_BOX touchDownCheck{"TOUCH_DOWN_LIMIT_CHECK_BOX", softHeader, softSlider,
                                              crashHeader, crashSlider};
    NA_STATIC_TEXT taxiingHeader{"HEADER_TAXIING"};
    TAXIING_CHECK_BOX taxiingCheck{"TAXIING_CHECK_BOX", taxiOutHeader, taxiOutSlider, taxiOnHeader,
                                   taxiOnSlider};
    NA_STATIC_TEXT engineOverspeedHeader{"HEADER_ENGINE_OVERSPEED_LIMIT"};
    NA_CHECK_BOX engineOverspeedCheck{"ENGINE_OVERSPEED_LIMIT_CHECK_BOX"};
    NA_STATIC_TEXT randomFailureHeader{"HEADER_RANDOM_ENGINE_FAILURE"};
    NA_CHECK_BOX randomFailureCheck{"RANDOM_ENGINE_FAILURE_CHECK_BOX"};
    NA_STATIC_TEXT heatingHeader{"HEADER_ENGINE_HEATING"};
    // A box that can keep a value, because a set may hold a heating that none of its entries
    // names; storing must not replace it with the entry shown.
    NA_KEPT_CHOICE_COMBO_BOX heatingCombo{"ENGINE_HEATING_COMBO_BOX"};

    NA_STATIC_TEXT gForceHeader{"HEADER_G_FORCE_LIMIT_MEDIUM"};
    NA_STATIC_TEXT gForceValue{"VALUE_G_FORCE_LIMIT_MEDIUM"};
    // gForceValue is declared just above so that it is constructed before the slider that receives
    // it. The other value texts and sliders follow the same order.
    NA_PHYS_SLIDER gForceSlider{"G_FORCE_LIMIT_MEDIUM_SLIDER_HORIZONTAL",
                                gForceValue,
                                &PLN_PHYS_OPTIONS::gForce,
                                &PLN_PHYS_OPTIONS::SetGForce,
                                0.01,
                                NA_PHYS_SLIDER::SHOWN::kPercent};
    NA_STATIC_TEXT overspeedHeader{"HEADER_OVERSPEED_LIMIT_MEDIUM"};
    NA_STATIC_TEXT overspeedValue{"VALUE_OVERSPEED_LIMIT_MEDIUM"};
    // The factor is negative, unlike that of the other sliders on this tab, and goes with a
    // display kind of its own; the two have to be changed together.
    NA_PHYS_SLIDER overspeedSlider{"OVERSPEED_LIMIT_MEDIUM_SLIDER_HORIZONTAL",
                                   overspeedValue,
                                   &PLN_PHYS_OPTIONS::overspeed,
                                   &PLN_PHYS_OPTIONS::SetOverspeed,
                                   -0.01,
                                   NA_PHYS_SLIDER::SHOWN::kOverspeedPercent};
    NA_STATIC_TEXT softHeader{"HEADER_SOFT_TOUCH_DOWN_LIMIT_MEDIUM"};
    NA_STATIC_TEXT softValue{"VALUE_SOFT_TOUCH_DOWN_LIMIT_MEDIUM"};
    NA_PHYS_SLIDER softSlider{"SOFT_TOUCH_DOWN_LIMIT_MEDIUM_SLIDER_HORIZONTAL",
                              softValue,
                              &PLN_PHYS_OPTIONS::softTouchdown,
                              &PLN_PHYS_OPTIONS::SetSoftTouchdown,
                              0.1,
                              NA_PHYS_SLIDER::SHOWN::kClimbSpeed};
    NA_STATIC_TEXT crashHeader{"HEADER_CRASH_TOUCH_DOWN_LIMIT_MEDIUM"};
    NA_STATIC_TEXT crashValue{"VALUE_CRASH_TOUCH_DOWN_LIMIT_MEDIUM"};
    // Shares its factor, 0.1, and its display kind with the soft slider, so the two readouts can
    // be compared.
    NA_PHYS_SLIDER crashSlider{"CRASH_TOUCH_DOWN_LIMIT_MEDIUM_SLIDER_HORIZONTAL",
                               crashValue,
                               &PLN_PHYS_OPTIONS::crashTouchdown,
                               &PLN_PHYS_OPTIONS::SetCrashTouchdown,
                               0.1,
                               NA_PHYS_SLIDER::SHOWN::kClimbSpeed};
    NA_STATIC_TEXT taxiOutHeader{"HEADER_TAXIING_OUT_OF_AIRFIELD"};
    NA_STATIC_TEXT taxiOutValue{"VALUE_TAXIING_OUT_OF_AIRFIELD"};
    // taxiing1 is the option for taxiing out of the airfield and taxiing2 the one on it. Both
    // pairs have the same types, so swapping them would compile and exchange the limits silently.
    NA_PHYS_SLIDER taxiOutSlider{"TAXIING_OUT_OF_AIRFIELD_SLIDER_HORIZONTAL",
                                 taxiOutValue,
                                 &PLN_PHYS_OPTIONS::taxiing1,
                                 &PLN_PHYS_OPTIONS::SetTaxiing1,
                                 0.1,
                                 NA_PHYS_SLIDER::SHOWN::kGroundSpeed};
    NA_STATIC_TEXT taxiOnHeader{"HEADER_TAXIING_ON_AIRFIELD"};
    NA_STATIC_TEXT taxiOnValue{"VALUE_TAXIING_ON_AIRFIELD"};
    NA_PHYS_SLIDER taxiOnSlider{
        "TAXIING_ON_AIRFIELD_SLIDER_HORIZONTAL", taxiOnValue, &PLN_PHYS_OPTIONS::taxiing2,
        &PLN_PHYS_OPTIONS::SetTaxiing2,          0.1,         NA_PHYS_SLIDER::SHOWN::kGroundSpeed};
};

}  // namespace UI
