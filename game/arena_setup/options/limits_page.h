#pragma once

// The limits page: damage levels, the g-force and overspeed limits with
// their medium levels, the touch-down and taxiing limits and the engine
// options of the edited set. The second-level sliders follow their switch
// (UpdateEnabling). Included by arena_options.h.

namespace UI {

class ARENA_OPTIONS::LIMITS : public PHYSICS_PAGE {
public:
    explicit LIMITS(FLIGHT_MODEL& flightModel);

    void ReloadValues() override;
    // The second-level controls after their switches; crawler moves leave
    // the members as they are.
    void UpdateEnabling() override;

    // Controls whose change runs the page's enabling rule.
    class DRIVING_CHOICE : public CHOICE {
    public:
        DRIVING_CHOICE(LIMITS& owner, FLAG_MEMBER member, int y);
        int OnSelChange(int index) override;
        LIMITS& page;
    };
    class DRIVING_FLAG : public FLAG {
    public:
        DRIVING_FLAG(LIMITS& owner, FLAG_MEMBER member, int y);
        int OnCheckChanged(int state) override;
        LIMITS& page;
    };
    // A slider with its speed beside it in the player's units.
    template <class UNIT>
    class SPEED_SLIDER : public SLIDER {
    public:
        SPEED_SLIDER(UNIT& unitText, FLOAT_MEMBER member, SETTER setter, SLIDER_ENDS ends)
            : SLIDER(member, setter, ends), unit(unitText) {}
        int OnChanged() override {
            SLIDER::OnChanged();
            unit.SetValue(GetValue());
            return 1;
        }
        UNIT& unit;
    };
    // The medium level of a limit as a percentage, formatted again only
    // when the level changed.
    class PERCENT : public SUBDIALOGS<TEXT> {
    public:
        PERCENT(const CHOICE& choice, const SLIDER& slider, bool inverse, int y);
        int OnIdle(int x, int y) override;
        // The level shown: the slider's value on item 1, its right end on 2, else 0.
        double Level() const;

        const CHOICE& choice;
        const SLIDER& slider;
        bool inverse;  // 100 / level (the overspeed) instead of 100 x level
        double shownLevel = -1.0;
    };
    class SPEED_MPS : public SUBDIALOGS<METERS_PER_SECOND> {
    public:
        explicit SPEED_MPS(int y);
    };
    class SPEED_KMH : public SUBDIALOGS<KM_PER_HOUR> {
    public:
        explicit SPEED_KMH(int y);
    };

    LABEL FlapsSpeedLimitPrompt;
    FLAG FlapsSpeedLimit;
    LABEL GearSpeedLimitPrompt;
    DRIVING_CHOICE GearSpeedLimit;
    LABEL GForceLimitPrompt;
    DRIVING_CHOICE GForceLimit;
    LABEL GForceLimitMediumPrompt;
    SLIDER GForceLimitMedium;
    PERCENT GForceLimitMedium_;
    LABEL OverSpeedLimitPrompt;
    DRIVING_CHOICE OverSpeedLimit;
    LABEL OverSpeedMediumPrompt;
    SLIDER OverSpeedMedium;
    PERCENT OverSpeedMedium_;
    LABEL TouchDownLimitPrompt;
    DRIVING_FLAG TouchDownLimit;
    LABEL SoftTouchDownLimitPrompt;
    SPEED_SLIDER<SPEED_MPS> SoftTouchDownLimit;
    SPEED_MPS SoftTouchDownLimit_;
    LABEL CrashTouchDownLimitPrompt;
    SPEED_SLIDER<SPEED_MPS> CrashTouchDownLimit;
    SPEED_MPS CrashTouchDownLimit_;
    LABEL TaxiingLimitPrompt;
    DRIVING_FLAG TaxiingLimit;
    LABEL CountryTaxingLimitPrompt;
    SPEED_SLIDER<SPEED_KMH> CountryTaxingLimit;
    SPEED_KMH CountryTaxingLimit_;
    LABEL AirfieldTaxingLimitPrompt;
    SPEED_SLIDER<SPEED_KMH> AirfieldTaxingLimit;
    SPEED_KMH AirfieldTaxingLimit_;
    LABEL EngineHeatingPrompt;
    CHOICE EngineHeating;
    LABEL EngineOverrunLimitPrompt;
    FLAG EngineOverrunLimit;
    LABEL RandomEngineFailPrompt;
    FLAG RandomEngineFail;
    SUBDIALOG_END End;

private:
    // The medium slider of a damage level: enabled on 1 (read from the
    // member), at the left end on 0, at the right end on 2.
    static void FollowLevel(int level, LABEL& label, SLIDER& slider);
    // A speed slider under its switch: read and shown with its unit, or at
    // the right end with the unit hidden.
    template <class UNIT>
    static void FollowSwitch(int on, LABEL& label, SPEED_SLIDER<UNIT>& slider, bool sliderFirst);
};

}  // namespace UI
