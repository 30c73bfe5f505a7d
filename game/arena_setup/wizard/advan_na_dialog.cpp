/*
 * Copies the arena rules between a GAME_DEF and the controls of one wizard page. The constructor
 * places and sizes the prefilled lists before it loads the definition, and StoreGameDef later
 * writes back the fields that LoadGameDef read. A value that a list cannot show exactly travels
 * beside it, in keptMetres or keptLives, until a new selection replaces it. The two oxygen boxes
 * reach each other through their owner, so a choice in one can move the other.
 */
#include "arena_setup/wizard/advan_na_dialog.h"

#include <string>

#include "arena_setup/options/option_units.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "prefs/game_config.h"

namespace UI {

namespace {

// Row to stored map type: row 1 stands for 3, row 2 for 1. Both conversions read this one table,
// so they stay inverse for 0 to 3 as long as no value repeats.
constexpr int kIndexMapTypes[4] = {0, 3, 1, 2};
constexpr double kRedoutG = -3.0;
constexpr double kBlackoutG = 5.0;

// Reduces a nonzero field to 1, so SetChecked receives just 0 or 1.
int Checked(std::int32_t value) {
    return value != 0 ? 1 : 0;
}

}  // namespace

int ADVAN_NA_DIALOG::MapTypeToIndex(int mapType) {
    for (int index = 0; index < 4; ++index)
        if (kIndexMapTypes[index] == mapType)
            return index;
    return 1;
}

int ADVAN_NA_DIALOG::IndexToMapType(int index) {
    return index >= 0 && index < 4 ? kIndexMapTypes[index] : -1;
}

ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::OXYGEN_COMBO_BOX(const char* controlName, ADVAN_NA_DIALOG& o,
                                                    int metricMinimum, int metricMaximum, int imperialMinimum,
                                                    int imperialMaximum)
    : NA_COMBO_BOX(controlName), owner(o) {
    // The rows take their unit here, once, while LoadMetres and StoredMetres ask MetricUnits()
    // again; the setting has to stay the same for the life of the box.
    const bool metric = MetricUnits();
    step = metric ? 500 : 1500;
    minimum = metric ? metricMinimum : imperialMinimum;
    maximum = metric ? metricMaximum : imperialMaximum;
    FillAltitudes();
}

void ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::FillAltitudes() {
    // The maximum is an entry only if whole steps reach it: 16000 to 33000 by 1500 ends at 32500.
    for (int altitude = minimum; altitude <= maximum; altitude += step) Add(std::to_string(altitude).c_str());
    Select(0, 0);
}

int ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::GetAltitude() const {
    const int index = Selected();
    return index < 0 ? 0 : index * step + minimum;
}

// Clamps to the box's range, then rounds down to an entry: with metric rows from 5000, 5700 gives
// (5700 - 5000) / 500 = 1, the 5500 row.
void ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::SelectAltitude(int altitude, int notify) {
    const int a = altitude <= minimum ? minimum : altitude >= maximum ? maximum : altitude;
    Select((a - minimum) / step, notify);
}

// The row is only the nearest entry at or below the value, within the range, so the exact metres
// are kept beside it. Loading 5250.9 in metric shows 5000 but still stores 5250.9.
void ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::LoadMetres(float metres) {
    const double whole = static_cast<double>(static_cast<int>(metres));
    const int shown = MetricUnits() ? static_cast<int>(whole) : static_cast<int>(whole * kFeetPerMetre);
    SelectAltitude(shown, 0);
    keptMetres = metres;
    kept = true;
}

// Without a kept value the shown entry counts, and feet are cut to whole metres: 16000 ft stores
// as 4876.
float ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::StoredMetres() const {
    if (kept)
        return keptMetres;
    const int altitude = GetAltitude();
    return MetricUnits() ? static_cast<float>(altitude)
                         : static_cast<float>(static_cast<int>(altitude * kMetresPerFoot));
}

// Drops this box's loaded metres first, since the new choice must be what gets stored. The other
// box keeps its own unless it has to move.
void ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX::KeepApart(OXYGEN_COMBO_BOX& other, int side) {
    kept = false;
    const int chosen = GetAltitude();
    // Side turns one test into both directions: without mask at 7000 and with mask at 6500 gives 1
    // * (6500 - 7000) <= 0, so the latter moves to 7500. In feet the two lists do not line up, yet
    // rounding down keeps them apart: 20500 asks for 22000 and gets 21500.
    if (side * (other.GetAltitude() - chosen) <= 0) {
        other.SelectAltitude(chosen + side * step, 0);
        // The move above passes notify 0, so the kept metres are cleared by hand; otherwise
        // StoredMetres would return the old altitude.
        other.kept = false;
    }
}

ADVAN_NA_DIALOG::OXYGEN_WITHOUT_MASK_COMBO_BOX::OXYGEN_WITHOUT_MASK_COMBO_BOX(ADVAN_NA_DIALOG& o)
    : OXYGEN_COMBO_BOX("OXYGEN_WITHOUT_MASK_COMBO_BOX", o, 5000, 10000, 16000, 33000) {}

int ADVAN_NA_DIALOG::OXYGEN_WITHOUT_MASK_COMBO_BOX::OnSelChange(int) {
    KeepApart(owner.withMaskCombo, 1);
    return 1;
}

ADVAN_NA_DIALOG::OXYGEN_WITH_MASK_COMBO_BOX::OXYGEN_WITH_MASK_COMBO_BOX(ADVAN_NA_DIALOG& o)
    : OXYGEN_COMBO_BOX("OXYGEN_WITH_MASK_COMBO_BOX", o, 6000, 15000, 20000, 50000) {}

int ADVAN_NA_DIALOG::OXYGEN_WITH_MASK_COMBO_BOX::OnSelChange(int) {
    KeepApart(owner.withoutMaskCombo, -1);
    return 1;
}

int ADVAN_NA_DIALOG::OXYGEN_AVAILABLE_CHECK_BOX::OnCheckChanged(int state) {
    owner_.withoutMaskCombo.Enable(state);
    owner_.withMaskCombo.Enable(state);
    return 1;
}

int ADVAN_NA_DIALOG::TOURNAMENT_ACTIVE_CHECK_BOX::OnCheckChanged(int state) {
    owner_.livesCombo.Enable(state);
    owner_.ghostingCheck.Enable(state);
    return 1;
}

// Row 0 is the unlimited text and row n is n lives, so the row number itself is the stored value.
// Adding a row in front would break loading and storing.
void ADVAN_NA_DIALOG::TOURNAMENT_LIVES_COMBO_BOX::FillLives() {
    Add(GAME::GameText(kUnlimitedText));
    for (int lives = 1; lives <= kMaxLives; ++lives) Add(std::to_string(lives).c_str());
    Select(0, 0);
}

ADVAN_NA_DIALOG::ADVAN_NA_DIALOG(std::string fileName, std::string sourceRow,
                                 std::unique_ptr<GAME_DEF> definition)
    : ART_NA_DIALOG(std::move(fileName), std::move(sourceRow), std::move(definition)) {
    name = "ADVAN_NA_DIALOG";
    LoadFromFile("New_Arena2_dlg.txt");
    ShowOwnTab(NA_PAGE::kAdvanced);
    redoutHeader.SetText(GAME::FillGameText(kRedoutText, {kRedoutG}).c_str());
    blackoutHeader.SetText(GAME::FillGameText(kBlackoutText, {kBlackoutG}).c_str());
    // The lists were filled before the layout placed the boxes.
    for (NA_COMBO_BOX* combo :
         {static_cast<NA_COMBO_BOX*>(&livesCombo), static_cast<NA_COMBO_BOX*>(&withoutMaskCombo),
          static_cast<NA_COMBO_BOX*>(&withMaskCombo)})
        combo->FitListRows();
    if (livesCombo.list != nullptr && livesCombo.list->scroller != nullptr) {
        livesCombo.list->scroller->crawlerHeightProportion = 0.4f;
        livesCombo.list->scroller->crawlerWidthProportion = 1.0f;
    }
    // Comes after the lists are filled and placed, because loading selects rows in them.
    // LoadGameDef does not check for null, hence the test here.
    if (gameDef != nullptr)
        LoadGameDef(gameDef.get(), 0, 0);
    withoutMaskUnit.SetText(DistanceUnitText());
    withMaskUnit.SetText(DistanceUnitText());
}

void ADVAN_NA_DIALOG::SelectMapType(NA_COMBO_BOX& combo, int mapType) {
    combo.Select(MapTypeToIndex(mapType), 0);
}

// With no row selected the conversion answers -1 and the definition keeps its value.
void ADVAN_NA_DIALOG::StoreMapType(const NA_COMBO_BOX& combo, std::int32_t& mapType) {
    const int stored = IndexToMapType(combo.Selected());
    if (stored >= 0)
        mapType = stored;
}

void ADVAN_NA_DIALOG::LoadGameDef(GAME_DEF* d, int, int) {
    enemyMapPointerCheck.SetChecked(Checked(d->enemyMapPointer), 0);
    SelectMapType(radarCombo, d->radar);
    changeAirfieldCheck.SetChecked(Checked(d->changeAirfield), 0);
    redoutCheck.SetChecked(Checked(d->redout), 0);
    blackoutCheck.SetChecked(Checked(d->blackout), 0);
    onlyCockpitCheck.SetChecked(Checked(d->onlyCockpitView), 0);
    highlightCheck.SetChecked(Checked(d->highlightAirfields), 0);
    bracketsCheck.SetChecked(Checked(d->targetBrackets), 0);
    SelectMapType(mapCombo, d->map);
    SelectMapType(mapTagsCombo, d->sceneDetail);
    tagNameCheck.SetChecked(Checked(d->tagName), 0);
    tagDistanceCheck.SetChecked(Checked(d->tagDistance), 0);
    tagCountryCheck.SetChecked(Checked(d->tagCountry), 0);
    tagSquadronCheck.SetChecked(Checked(d->tagSquadron), 0);
    tagAcesCheck.SetChecked(Checked(d->tagAces), 0);
    tagPlaneTypeCheck.SetChecked(Checked(d->tagPlaneType), 0);
    tagRankCheck.SetChecked(Checked(d->tagRank1), 0);
    // Notify is 1 here and for oxygenCheck, unlike the other boxes, so that OnCheckChanged also
    // sets whether the dependent controls are enabled.
    tournamentCheck.SetChecked(Checked(d->tournamentActive), 1);
    // A count of 15 has no row: row 0 is shown and keptLives carries the 15 to StoreGameDef. As -1
    // means nothing kept, a negative count is stored as the row instead.
    const bool livesShown = d->lives >= 0 && d->lives <= kMaxLives;
    livesCombo.Select(livesShown ? d->lives : 0, 0);
    livesCombo.keptLives = livesShown ? -1 : d->lives;
    ghostingCheck.SetChecked(Checked(d->ghosting), 0);
    oxygenCheck.SetChecked(Checked(d->oxygenAvailable), 1);
    // Loading does not run KeepApart, so a pair of altitudes that meet is stored back unchanged
    // unless the player chooses.
    withoutMaskCombo.LoadMetres(d->oxygenLevel1);
    withMaskCombo.LoadMetres(d->oxygenLevel2);
    exitAsCrashCheck.SetChecked(Checked(d->exitAsCrash), 0);
}

void ADVAN_NA_DIALOG::StoreGameDef(GAME_DEF* d) {
    if (d == nullptr)
        return;
    d->enemyMapPointer = enemyMapPointerCheck.checked;
    StoreMapType(radarCombo, d->radar);
    d->changeAirfield = changeAirfieldCheck.checked;
    d->redout = redoutCheck.checked;
    d->blackout = blackoutCheck.checked;
    d->onlyCockpitView = onlyCockpitCheck.checked;
    d->highlightAirfields = highlightCheck.checked;
    d->targetBrackets = bracketsCheck.checked;
    StoreMapType(mapCombo, d->map);
    StoreMapType(mapTagsCombo, d->sceneDetail);
    d->tagName = tagNameCheck.checked;
    d->tagDistance = tagDistanceCheck.checked;
    d->tagCountry = tagCountryCheck.checked;
    d->tagSquadron = tagSquadronCheck.checked;
    d->tagAces = tagAcesCheck.checked;
    d->tagPlaneType = tagPlaneTypeCheck.checked;
    d->tagRank1 = tagRankCheck.checked;
    d->tournamentActive = tournamentCheck.checked;
    if (livesCombo.keptLives >= 0)
        d->lives = livesCombo.keptLives;
    else if (livesCombo.Selected() >= 0)
        d->lives = livesCombo.Selected();
    d->ghosting = ghostingCheck.checked;
    d->oxygenAvailable = oxygenCheck.checked;
    d->oxygenLevel1 = withoutMaskCombo.StoredMetres();
    d->oxygenLevel2 = withMaskCombo.StoredMetres();
    d->exitAsCrash = exitAsCrashCheck.checked;
}

}  // namespace UI
