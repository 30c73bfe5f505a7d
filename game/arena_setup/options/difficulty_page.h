#pragma once

// The difficulty page: the realism switches, the trimmer mode and five
// aerodynamic factors of the edited set. Torque, compressibility and stall
// are editable only at the realistic level. Included by arena_options.h.

namespace UI {

class ARENA_OPTIONS::DIFFICULTY : public PHYSICS_PAGE {
public:
    explicit DIFFICULTY(FLIGHT_MODEL& flightModel);

    void ReloadValues() override;
    // The realistic-only options enabled at level 2, disabled below.
    void UpdateEnabling() override;

    LABEL WindPrompt;
    FLAG Wind;
    LABEL HitMomentsPrompt;
    FLAG HitMoments;
    LABEL GunMomentsPrompt;
    FLAG GunMoments;
    LABEL ExternalWeightPrompt;
    FLAG ExternalWeight;
    LABEL ExternalDragPrompt;
    FLAG ExternalDrag;
    LABEL ExternalMomentsPrompt;
    FLAG ExternalMoments;
    LABEL NegGEngStallPrompt;
    FLAG NegGEngStall;
    LABEL TorqueMomentsPrompt;
    FLAG TorqueMoments;
    LABEL CompressibilityPrompt;
    FLAG Compressibility;
    LABEL StallSpinPrompt;
    FLAG StallSpin;
    LABEL TrimmersPrompt;
    CHOICE Trimmers;
    LABEL SlidersPrompt;
    LABEL SetDragOnAOAPartPrompt;
    SLIDER SetDragOnAOAPart;
    LABEL SetCriticalAOAIncPrompt;
    SLIDER SetCriticalAOAInc;
    LABEL FuselMomPartPrompt;
    SLIDER FuselMomPart;
    LABEL TailMomPartPrompt;
    SLIDER TailMomPart;
    LABEL TailEffPrompt;
    SLIDER TailEff;
    SUBDIALOG_END End;
};

}  // namespace UI
