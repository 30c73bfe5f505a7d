/*
 * Shows the flight-model level and one realism set, and can change which set is shown without
 * leaving the tab. FlightModelChanged saves the controls into the level being left before it loads
 * the next, using flightModelCombo.previous to know whose values are on screen. StoreGameDef does
 * the last save and also makes the chosen entry the definition's level. The Options methods handle
 * the level as well as the controls, the Controls methods only the controls.
 */
#include "arena_setup/wizard/phys_na_dialog.h"

#include <string>

#include "defs/game_def.h"
#include "files/game_texts.h"

namespace UI {

// Adds the entries so that index equals multiplier: entry 0 is unlimited, entry 3 reads "3".
// LoadControls relies on this order.
void PHYS_NA_DIALOG::LIMITED_AMMO_COMBO_BOX::FillCounts() {
    Add(GAME::GameText(kUnlimitedText));
    for (int count = 1; count <= kAmmoCounts; ++count) Add(std::to_string(count).c_str());
}

PHYS_NA_DIALOG::PHYS_NA_DIALOG(std::string fileName, std::string sourceRow,
                               std::unique_ptr<GAME_DEF> definition)
    : ART_NA_DIALOG(std::move(fileName), std::move(sourceRow), std::move(definition)) {
    name = "PHYS_NA_DIALOG";
    LoadFromFile("New_Arena_Phys_dlg.txt");
    ShowOwnTab(NA_PAGE::kPhysics);
    for (NA_COMBO_BOX* combo :
         {static_cast<NA_COMBO_BOX*>(&flightModelCombo), static_cast<NA_COMBO_BOX*>(&trimmersCombo),
          static_cast<NA_COMBO_BOX*>(&ammoCombo)})
        combo->FitListRows();
    if (gameDef != nullptr)
        LoadGameDef(gameDef.get(), 0, 0);
}

void PHYS_NA_DIALOG::LoadGameDef(GAME_DEF* definition, int, int) {
    const int level = LevelInUse(*definition);
    LoadOptions(DefinitionSet(*definition, level), level);
}

void PHYS_NA_DIALOG::LoadOptions(const PLN_PHYS_OPTIONS& set, int levelInUse) {
    // The entry of the level in use, whatever the set's own level says:
    // leaving the tab stores the controls into the set of the entry shown.
    flightModelCombo.Select(levelInUse, 1);
    LoadControls(set);
}

void PHYS_NA_DIALOG::LoadControls(const PLN_PHYS_OPTIONS& set) {
    const int ammo = set.ammoMultiplier;
    // A multiplier of 5 selects entry 5; one of 7 has no entry, so -1 is passed along with the raw
    // 7.
    ammoCombo.Load(ammo >= 0 && ammo <= kAmmoCounts ? ammo : -1, ammo);
    LoadFlag(windCheck, set.wind);
    LoadFlag(hitMomentsCheck, set.hitMoments);
    LoadFlag(weightCheck, set.payloadWeight);
    LoadFlag(dragCheck, set.payloadDrag);
    LoadFlag(momentsCheck, set.payloadMoments);
    trimmersCombo.Load(FourLevelIndex(set.trimmers), set.trimmers);
    LoadFlag(negativeGCheck, set.negativeGEngineStall);
    for (NA_PHYS_SLIDER* slider :
         {&dragOnAoaSlider, &criticalAoaSlider, &fuselMomSlider, &tailMomSlider, &tailEffSlider})
        slider->LoadFrom(set);
    LoadFlag(torqueCheck, set.torque);
    LoadFlag(gunsMomentsCheck, set.firingMoments);
    LoadFlag(compressibilityCheck, set.compressibility);
    LoadFlag(stallCheck, set.stall);
}

void PHYS_NA_DIALOG::StoreGameDef(GAME_DEF* definition) {
    if (definition == nullptr)
        return;
    const int entry = flightModelCombo.Selected();
    // Set before LevelInUse is asked, so the controls go into the set of the entry shown and not
    // of the level used before. With no entry selected the definition keeps its level.
    if (entry >= 0 && entry <= kRealisticLevel)
        definition->physicsLevel = entry;
    const int level = LevelInUse(*definition);
    PLN_PHYS_OPTIONS set = DefinitionSet(*definition, level);
    StoreOptions(set, level);
    StoreDefinitionSet(*definition, level, set);
}

void PHYS_NA_DIALOG::StoreOptions(PLN_PHYS_OPTIONS& set, int level) {
    // Only this path writes the set's level; a switch of flight model goes through StoreControls
    // and leaves it alone.
    set.level = ThreeLevelIndex(level);
    StoreControls(set);
}

void PHYS_NA_DIALOG::StoreControls(PLN_PHYS_OPTIONS& set) {
    set.SetAmmoMultiplier(ammoCombo.Stored(0));
    set.wind = StoredFlag(windCheck);
    set.hitMoments = StoredFlag(hitMomentsCheck);
    set.payloadWeight = StoredFlag(weightCheck);
    set.payloadDrag = StoredFlag(dragCheck);
    set.payloadMoments = StoredFlag(momentsCheck);
    set.trimmers = trimmersCombo.Stored(kAutomaticTrimmers);
    set.negativeGEngineStall = StoredFlag(negativeGCheck);
    for (const NA_PHYS_SLIDER* slider :
         {&dragOnAoaSlider, &criticalAoaSlider, &fuselMomSlider, &tailMomSlider, &tailEffSlider})
        slider->StoreTo(set);
    set.torque = StoredFlag(torqueCheck);
    set.firingMoments = StoredFlag(gunsMomentsCheck);
    set.compressibility = StoredFlag(compressibilityCheck);
    set.stall = StoredFlag(stallCheck);
}

void PHYS_NA_DIALOG::FlightModelChanged(int level) {
    const int previous = flightModelCombo.previous;
    // The first call finds -1 and stores nothing, since the controls hold no set yet. Going from
    // level 0 to 1 saves the controls into set 0, then shows set 1. Choosing the same level again
    // keeps unsaved edits on screen.
    if (previous != -1 && level != previous && gameDef != nullptr) {
        PLN_PHYS_OPTIONS shown = DefinitionSet(*gameDef, previous);
        StoreControls(shown);
        StoreDefinitionSet(*gameDef, previous, shown);
        // A realistic level left behind has this entry disabled. It is enabled before loading so
        // that a set using it can be shown; the last line of the method then settles its state for
        // the new level.
        EnableComboElem(trimmersCombo, kAutomaticTrimmers, true);
        LoadControls(DefinitionSet(*gameDef, level));
    }
    flightModelCombo.previous = level;
    // Below the realistic level these controls are disabled, yet LoadControls and StoreControls
    // still carry their values.
    const int realistic = level == kRealisticLevel ? 1 : 0;
    for (CONTROL* control :
         {static_cast<CONTROL*>(&torqueHeader), static_cast<CONTROL*>(&torqueCheck),
          static_cast<CONTROL*>(&compressibilityHeader), static_cast<CONTROL*>(&compressibilityCheck),
          static_cast<CONTROL*>(&stallHeader), static_cast<CONTROL*>(&stallCheck)})
        control->Enable(realistic);
    EnableComboElem(trimmersCombo, kAutomaticTrimmers, level != kRealisticLevel);
}

}  // namespace UI
