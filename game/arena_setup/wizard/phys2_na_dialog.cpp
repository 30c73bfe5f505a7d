/*
 * Moves the damage and limit options of one realism set between the controls and a
 * PLN_PHYS_OPTIONS. Loading and storing both begin with the whole set of the level in use, so an
 * option without a control here goes back as it was. StoreOptions mirrors LoadOptions, and an
 * option added to one needs its line in the other. The change handlers touch no definition; they
 * only switch the dependent sliders.
 */
#include "arena_setup/wizard/phys2_na_dialog.h"

#include "defs/game_def.h"

namespace UI {

namespace {

// Entries 0 to 2; FourLevelIndex can give an index beyond them, which LoadOptions handles.
constexpr int kHeatingEntries = 3;

}  // namespace

int PHYS2_NA_DIALOG::LIMIT_COMBO_BOX::OnSelChange(int element) {
    COMBO_BOX_TYPE_3::OnSelChange(element);
    // Entry 1 enables the group; entries 0 and 2 disable it.
    EnableSliderGroup(header_, slider_, element == kModerate ? 1 : 0);
    return 1;
}

int PHYS2_NA_DIALOG::LIMIT_CHECK_BOX::OnCheckChanged(int state) {
    EnableSliderGroup(h1_, s1_, state);
    EnableSliderGroup(h2_, s2_, state);
    return 1;
}

PHYS2_NA_DIALOG::PHYS2_NA_DIALOG(std::string fileName, std::string sourceRow,
                                 std::unique_ptr<GAME_DEF> definition)
    : ART_NA_DIALOG(std::move(fileName), std::move(sourceRow), std::move(definition)) {
    name = "PHYS2_NA_DIALOG";
    LoadFromFile("New_Arena_Phys_dlg.txt");
    ShowOwnTab(NA_PAGE::kPhysics2);
    // The casts give the braced list one element type; the boxes are of different classes and the
    // list could not be deduced without them.
    for (NA_COMBO_BOX* combo :
         {static_cast<NA_COMBO_BOX*>(&gearCombo), static_cast<NA_COMBO_BOX*>(&gForceCombo),
          static_cast<NA_COMBO_BOX*>(&overspeedCombo), static_cast<NA_COMBO_BOX*>(&heatingCombo)})
        combo->FitListRows();
    if (gameDef != nullptr)
        LoadGameDef(gameDef.get(), 0, 0);
}

void PHYS2_NA_DIALOG::LoadGameDef(GAME_DEF* definition, int, int) {
    const PLN_PHYS_OPTIONS set = DefinitionSet(*definition, LevelInUse(*definition));
    LoadOptions(set);
    // The set's own level decides here, not the level number used to fetch it.
    const bool offAllowed = set.level != kRealisticLevel;
    for (COMBO_BOX* combo :
         {static_cast<COMBO_BOX*>(&gearCombo), static_cast<COMBO_BOX*>(&gForceCombo),
          static_cast<COMBO_BOX*>(&overspeedCombo), static_cast<COMBO_BOX*>(&heatingCombo)})
        EnableComboElem(*combo, 0, offAllowed);
}

void PHYS2_NA_DIALOG::LoadOptions(const PLN_PHYS_OPTIONS& set) {
    gForceCombo.Load(ThreeLevelIndex(set.gForceHullDamage), set.gForceHullDamage);
    overspeedCombo.Load(ThreeLevelIndex(set.overspeedHullDamage), set.overspeedHullDamage);
    LoadFlag(touchDownCheck, set.touchDownSpeedLimit);
    LoadFlag(taxiingCheck, set.taxiingSpeedLimit);
    LoadFlag(flapsCheck, set.flapsOverspeedDamage);
    gearCombo.Load(ThreeLevelIndex(set.gearOverspeedDamage), set.gearOverspeedDamage);
    for (NA_PHYS_SLIDER* slider :
         {&gForceSlider, &overspeedSlider, &softSlider, &crashSlider, &taxiOutSlider, &taxiOnSlider})
        slider->LoadFrom(set);
    LoadFlag(engineOverspeedCheck, set.engineOverrunDamage);
    LoadFlag(randomFailureCheck, set.randomEngineFailure);
    // A heating the entries do not name shows as the last entry and is kept.
    const int heating = FourLevelIndex(set.engineHeating);
    // With index 3 the test 3 < 3 fails and entry 2 is shown. Load then sees an ordinary entry, so
    // the kept mark and the original value are set by hand afterwards.
    heatingCombo.Load(heating < kHeatingEntries ? heating : kHeatingEntries - 1, set.engineHeating);
    if (heating >= kHeatingEntries) {
        heatingCombo.kept = true;
        heatingCombo.keptValue = set.engineHeating;
    }
}

void PHYS2_NA_DIALOG::StoreGameDef(GAME_DEF* definition) {
    if (definition == nullptr)
        return;
    const int level = LevelInUse(*definition);
    // Read, change, write back: StoreOptions fills only this tab's fields, and the rest of the set
    // must come from the definition.
    PLN_PHYS_OPTIONS set = DefinitionSet(*definition, level);
    StoreOptions(set);
    StoreDefinitionSet(*definition, level, set);
}

void PHYS2_NA_DIALOG::StoreOptions(PLN_PHYS_OPTIONS& set) {
    set.gForceHullDamage = gForceCombo.Stored(kRealisticLevel);
    set.overspeedHullDamage = overspeedCombo.Stored(kRealisticLevel);
    set.touchDownSpeedLimit = StoredFlag(touchDownCheck);
    set.taxiingSpeedLimit = StoredFlag(taxiingCheck);
    set.flapsOverspeedDamage = StoredFlag(flapsCheck);
    set.gearOverspeedDamage = gearCombo.Stored(kRealisticLevel);
    // All six sliders are handed the set, whatever the level and check boxes say about their
    // groups.
    for (const NA_PHYS_SLIDER* slider :
         {&gForceSlider, &overspeedSlider, &softSlider, &crashSlider, &taxiOutSlider, &taxiOnSlider})
        slider->StoreTo(set);
    set.engineOverrunDamage = StoredFlag(engineOverspeedCheck);
    set.randomEngineFailure = StoredFlag(randomFailureCheck);
    set.engineHeating = heatingCombo.Stored(kHeatingEntries - 1);
}

}  // namespace UI
