/*
 * Declares the tab as a page that owns its controls, with the flight-model box calling back into
 * the page when its entry changes. Besides the controls, the only state the tab adds is that box's
 * previous level, which says whose set is on screen. Loading and storing are layered: definition,
 * then set with level, then controls alone. The lowest layer is separate so that a switch of level
 * can reuse it without moving the flight-model box.
 */
#pragma once

// The wizard's first physics tab, UI::PHYS_NA_DIALOG
// ("New_Arena_Phys_dlg.txt"): the flight-model level in use and the
// aerodynamic and load options of its realism set. Switching the flight
// model stores the shown set into its level and shows the other level's
// set; the three sets live in the edited definition. Leaving the tab makes
// the shown level the one in use.

#include "arena_setup/wizard/art_na_dialog.h"
#include "arena_setup/wizard/na_phys_controls.h"

namespace UI {

class PHYS_NA_DIALOG : public ART_NA_DIALOG {
public:
    // The game text number of ammo entry 0.
    static constexpr int kUnlimitedText = 1522;
    // The highest multiplier with an entry. The box has six entries in all, since the unlimited
    // one comes first.
    static constexpr int kAmmoCounts = 5;
    // The index of the trimmers entry that is refused at the realistic level, and the fallback
    // handed to Stored.
    static constexpr int kAutomaticTrimmers = 3;

    // Takes over the definition; edits made on the tab go into it and not into the source it was
    // copied from.
    PHYS_NA_DIALOG(std::string fileName, std::string sourceRow, std::unique_ptr<GAME_DEF> definition);

    void LoadGameDef(GAME_DEF* definition, int, int) override;
    void StoreGameDef(GAME_DEF* definition) override;

    // The level is passed separately because set.level may differ from it, and the box must show
    // the level in use.
    void LoadOptions(const PLN_PHYS_OPTIONS& set, int levelInUse);
    // Leaves the flight-model box alone, so FlightModelChanged can call it from within that box's
    // own change.
    void LoadControls(const PLN_PHYS_OPTIONS& set);
    void StoreOptions(PLN_PHYS_OPTIONS& set, int level);
    // Does not write set.level; StoreOptions does that first and then calls this.
    void StoreControls(PLN_PHYS_OPTIONS& set);
    // The flight-model entry chosen: the shown set stored into the previous
    // level, the new level's set shown, the level's enabling.
    void FlightModelChanged(int level);

    class FLIGHT_MODEL_COMBO_BOX : public NA_COMBO_BOX {
    public:
        explicit FLIGHT_MODEL_COMBO_BOX(PHYS_NA_DIALOG& owner)
            : NA_COMBO_BOX("FLIGHT_MODEL_COMBO_BOX"), owner_(owner) {}
        // The box updates nothing itself: FlightModelChanged reads previous as the old level and
        // sets it to the new one when the save is done.
        int OnSelChange(int element) override {
            owner_.FlightModelChanged(element);
            return 1;
        }

        // The level shown before (-1: none yet).
        int previous = -1;

    private:
        PHYS_NA_DIALOG& owner_;
    };
    class LIMITED_AMMO_COMBO_BOX : public NA_KEPT_CHOICE_COMBO_BOX {
    public:
        // The entries are added during construction, so they exist before the page's constructor
        // fits the rows and loads a set.
        LIMITED_AMMO_COMBO_BOX() : NA_KEPT_CHOICE_COMBO_BOX("LIMITED_AMMO_COMBO_BOX") { FillCounts(); }
        void FillCounts();
    };

    // Receives the page while it is still being constructed and may only keep the reference.
    // FlightModelChanged uses controls declared below, so no selection change may reach it before
    // they exist.
    FLIGHT_MODEL_COMBO_BOX flightModelCombo{*this};
    NA_STATIC_TEXT flightModelHeader{"HEADER_FLIGHT_MODEL"};
    NA_STATIC_TEXT limitedAmmoHeader{"HEADER_LIMITED_FUEL"};
    NA_STATIC_TEXT windHeader{"HEADER_WIND"};
    NA_CHECK_BOX windCheck{"WIND_CHECK_BOX"};
    NA_STATIC_TEXT hitMomentsHeader{"HEADER_HITS_MOMENTS"};
    NA_CHECK_BOX hitMomentsCheck{"HITS_MOMENTS_CHECK_BOX"};
    NA_STATIC_TEXT weightHeader{"HEADER_WEIGHT_EXTERNAL_LOAD"};
    NA_CHECK_BOX weightCheck{"WEIGHT_EXTERNAL_LOAD_CHECK_BOX"};
    NA_STATIC_TEXT dragHeader{"HEADER_DRAG_EXTERNAL_LOAD"};
    NA_CHECK_BOX dragCheck{"DRAG_EXTERNAL_LOAD_CHECK_BOX"};
    NA_STATIC_TEXT momentsHeader{"HEADER_MOMENTS_EXTERNAL_LOAD"};
    NA_CHECK_BOX momentsCheck{"MOMENTS_EXTERNAL_LOAD_CHECK_BOX"};
    NA_STATIC_TEXT trimmersHeader{"HEADER_TRIMMERS"};
    // Keeps a stored value its entries do not name, as the ammo box does; the index comes from
    // FourLevelIndex, so entries 0 to 3 are in use.
    NA_KEPT_CHOICE_COMBO_BOX trimmersCombo{"TRIMMERS_COMBO_BOX"};
    NA_STATIC_TEXT negativeGHeader{"HEADER_NEG_G_ENGINE_STALL"};
    NA_CHECK_BOX negativeGCheck{"NEG_G_ENGINE_STALL_CHECK_BOX"};
    LIMITED_AMMO_COMBO_BOX ammoCombo;
    NA_STATIC_TEXT dragOnAoaHeader{"HEADER_DRAG_ON_AOA_PART"};
    NA_STATIC_TEXT dragOnAoaValue{"VALUE_DRAG_ON_AOA_PART"};
    // The value text comes first in the declaration order because the slider takes it as a
    // constructor argument.
    NA_PHYS_SLIDER dragOnAoaSlider{
        "DRAG_ON_AOA_PART_SLIDER",       dragOnAoaValue, &PLN_PHYS_OPTIONS::dragOnAOA,
        &PLN_PHYS_OPTIONS::SetDragOnAOA, 0.01,           NA_PHYS_SLIDER::SHOWN::kHundredths};
    NA_STATIC_TEXT criticalAoaHeader{"HEADER_CRITICAL_AOA_INC"};
    NA_STATIC_TEXT criticalAoaValue{"VALUE_CRITICAL_AOA_INC"};
    // A negative factor paired with a display kind for negative hundredths; changing one without
    // the other would make the readout disagree with the stored option.
    NA_PHYS_SLIDER criticalAoaSlider{"CRITICAL_AOA_INC_SLIDER",
                                     criticalAoaValue,
                                     &PLN_PHYS_OPTIONS::criticalAOA,
                                     &PLN_PHYS_OPTIONS::SetCriticalAOA,
                                     -0.01,
                                     NA_PHYS_SLIDER::SHOWN::kNegativeHundredths};
    NA_STATIC_TEXT fuselMomHeader{"HEADER_ARC_FUSEL_MOM_PART"};
    NA_STATIC_TEXT fuselMomValue{"VALUE_ARC_FUSEL_MOM_PART"};
    NA_PHYS_SLIDER fuselMomSlider{
        "ARC_FUSEL_MOM_PART_SLIDER",        fuselMomValue, &PLN_PHYS_OPTIONS::fuselMomPart,
        &PLN_PHYS_OPTIONS::SetFuselMomPart, 0.01,          NA_PHYS_SLIDER::SHOWN::kHundredths};
    NA_STATIC_TEXT tailMomHeader{"HEADER_ARC_TAIL_MOM_PART"};
    NA_STATIC_TEXT tailMomValue{"VALUE_ARC_TAIL_MOM_PART"};
    NA_PHYS_SLIDER tailMomSlider{
        "ARC_TAIL_MOM_PART_SLIDER",        tailMomValue, &PLN_PHYS_OPTIONS::tailMomPart,
        &PLN_PHYS_OPTIONS::SetTailMomPart, 0.01,         NA_PHYS_SLIDER::SHOWN::kHundredths};
    NA_STATIC_TEXT tailEffHeader{"HEADER_ARC_TAIL_EFF_INCR"};
    NA_STATIC_TEXT tailEffValue{"VALUE_ARC_TAIL_EFF_INCR"};
    // Has the same factor as the critical angle slider but another display kind, one that adds the
    // value to one.
    NA_PHYS_SLIDER tailEffSlider{
        "ARC_TAIL_EFF_INCR_SLIDER",        tailEffValue, &PLN_PHYS_OPTIONS::tailEffIncr,
        &PLN_PHYS_OPTIONS::SetTailEffIncr, -0.01,        NA_PHYS_SLIDER::SHOWN::kOnePlusNegativeHundredths};
    // Stays enabled at every level, unlike the torque, compressibility and stall controls declared
    // after it, which FlightModelChanged enables only at the realistic level.
    NA_STATIC_TEXT gunsMomentsHeader{"HEADER_GUNS_MOMENTS"};
    NA_CHECK_BOX gunsMomentsCheck{"GUNS_MOMENTS_CHECK_BOX"};
    NA_STATIC_TEXT torqueHeader{"HEADER_TORQUE_MOMENTS"};
    NA_CHECK_BOX torqueCheck{"TORQUE_MOMENTS_CHECK_BOX"};
    NA_STATIC_TEXT compressibilityHeader{"HEADER_COMPRESSIBILITY"};
    NA_CHECK_BOX compressibilityCheck{"COMPRESSIBILITY_CHECK_BOX"};
    NA_STATIC_TEXT stallHeader{"HEADER_STALL_SPIN"};
    NA_CHECK_BOX stallCheck{"STALL_SPIN_CHECK_BOX"};
};

}  // namespace UI
