/*
 * Edits the colour sets as a working copy: the constructor copies them from the preferences, the
 * number box chooses which set the choosers show, and each choice goes into the copy. Only
 * ApplyPage writes the copy, the font sizes and the airfield highlighting back. The constructor's
 * order matters, because choices are stored only after loaded_ is set and the number box has a
 * selected row.
 */
#include "inflight/pages/visual_aids_dialog.h"

#include <cstdio>

#include "dialogs/units.h"
#include "hud/map_view.h"
#include "inflight/pages/instrument_places.h"
#include "inflight/pages/page_settings.h"
#include "mission/records/pilot_file.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

// Every palette colour once, black as 8; the damage screen's list lacks red
// 12 and yellow 14.
constexpr int kListA[15] = {8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
// Thirteen entries; ENTRY_COLORS_COMBO_BOX passes this length as a plain number, so the two must
// change together.
constexpr int kListB[13] = {8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 15};
// The damage screen's index in each set, the same one its chooser gets in the header.
constexpr int kDamageEntry = 2;

int FontSizeRow(std::int32_t size) {
    return size != 0 ? 1 : 0;
}

// Row 0 is size 0; every other row, and a box without a selection, gives 1.
std::int32_t FontSizeOf(const COMBO_BOX& box) {
    return SelectedRow(box) == 0 ? 0 : 1;
}

}  // namespace

// The rows read 1 to 3 while the sets are indexed 0 to 2, so row 0, shown as "1", is set 0.
VISUAL_AIDS_DIALOG::COLOR_CONFIG_NUMBER_COMBO_BOX::COLOR_CONFIG_NUMBER_COMBO_BOX(VISUAL_AIDS_DIALOG& owner)
    : FLIGHT_COMBO_BOX("COLOR_CONFIG_NUMBER_COMBO_BOX"), owner_(owner) {
    SetListRows(kSets);
    for (int set = 1; set <= kSets; ++set) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", set);
        AddRow(*this, text);
    }
}

int VISUAL_AIDS_DIALOG::COLOR_CONFIG_NUMBER_COMBO_BOX::OnSelChange(int row) {
    owner_.ShowSet(row);
    return 1;
}

VISUAL_AIDS_DIALOG::ENTRY_COLORS_COMBO_BOX::ENTRY_COLORS_COMBO_BOX(const char* controlName,
                                                                   VISUAL_AIDS_DIALOG& owner, int entry)
    : COLORS_COMBO_BOX(controlName, entry == kDamageEntry ? 13 : 15, entry == kDamageEntry ? kListB : kListA),
      owner_(owner),
      entry_(entry) {}

// Stores the chosen colour in the set being edited, once the base class has accepted the row.
int VISUAL_AIDS_DIALOG::ENTRY_COLORS_COMBO_BOX::OnSelChange(int row) {
    if (COLORS_COMBO_BOX::OnSelChange(row) == 0)
        return 0;
    // The base's own selection at construction comes before the page has sets.
    const int set = owner_.loaded_ ? owner_.CurrentSet() : -1;
    // The set is -1 before loading ends or while the number box has no selection; nothing is
    // stored then.
    if (set >= 0 && row >= 0 && row < static_cast<int>(colors.size()))
        owner_.sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(entry_)] = GetColor(row);
    return 1;
}

// The order here must match the entry numbers given to the choosers in the header, since the same
// number indexes the working sets and the stored colours.
VISUAL_AIDS_DIALOG::ENTRY_COLORS_COMBO_BOX* VISUAL_AIDS_DIALOG::Chooser(int entry) {
    ENTRY_COLORS_COMBO_BOX* const choosers[kEntries] = {&hudColors,        &crossColors,  &damageScreenColors,
                                                        &sendedChatColors, &myChatColors, &friendChatColors,
                                                        &enemyChatColors,  &aiChatColors, &squadChatColors};
    return entry >= 0 && entry < kEntries ? choosers[entry] : nullptr;
}

VISUAL_AIDS_DIALOG::VISUAL_AIDS_DIALOG() {
    name = "VISUAL_AIDS_DIALOG";
    const GAME_CONFIG& config = GameConfig();
    for (int set = 0; set < kSets; ++set)
        for (int entry = 0; entry < kEntries; ++entry)
            sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(entry)] =
                config.colourSchemes[set][entry];
    LoadFromFile("Vis_Aids.txt");
    ShowOwnTab(kOwnTab);
    // Until now the choosers' handler stores nothing, so a selection made while the page loads
    // cannot overwrite the sets just copied.
    loaded_ = true;
    // A damaged record's set outside 0..2 shows the first set.
    const int current = config.colourScheme >= 0 && config.colourScheme < kSets ? config.colourScheme : 0;
    // Nothing else in the constructor fills the choosers; they get their colours when this
    // selection reaches ShowSet through OnSelChange.
    setNumber.Select(current, 1);
    damageFontSize.Select(FontSizeRow(config.visualAids[0]), 1);
    hudFontSize.Select(FontSizeRow(config.visualAids[1]), 1);
    // Below 1024 pixels the font sizes cannot be changed; ApplyPage skips disabled boxes, so the
    // stored sizes survive. A width of exactly 1024 leaves them enabled.
    if (ScreenWidth() < kNarrowScreen) {
        damageFontSize.Enable(0);
        hudFontSize.Enable(0);
        damageFontSizeLabel.Enable(0);
        hudFontSizeLabel.Enable(0);
    }
    if (ArenaAllowsHighlightAirfields()) {
        highlightAirfields.SetChecked(HighlightAirfields() != 0 ? 1 : 0, 0);
    } else {
        highlightAirfields.Enable(0);
        highlightAirfieldsLabel.Enable(0);
    }
}

int VISUAL_AIDS_DIALOG::CurrentSet() const {
    return SelectedRow(setNumber);
}

void VISUAL_AIDS_DIALOG::ShowSet(int set) {
    if (set < 0 || set >= kSets)
        return;
    for (int entry = 0; entry < kEntries; ++entry) {
        ENTRY_COLORS_COMBO_BOX& chooser = *Chooser(entry);
        // Held by reference, so the correction below lands in the working set.
        std::int32_t& colour = sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(entry)];
        chooser.SelectColor(colour);
        // A colour the chooser lacks shows its first row, which the set then
        // holds (the row already chosen gets no notification).
        const int row = SelectedRow(chooser);
        // Damage-screen colour 12, for example, is not in list B, so row 0 is shown and the set
        // then holds 8.
        if (row >= 0 && row < static_cast<int>(chooser.colors.size()))
            colour = chooser.GetColor(row);
    }
}

void VISUAL_AIDS_DIALOG::ApplyPage() {
    GAME_CONFIG& config = GameConfig();
    if (damageFontSize.enabled != 0)
        config.visualAids[0] = FontSizeOf(damageFontSize);
    if (hudFontSize.enabled != 0)
        config.visualAids[1] = FontSizeOf(hudFontSize);
    // Without a selected row the stored set number stays as it was.
    const int current = CurrentSet();
    if (current >= 0)
        config.colourScheme = current;
    // All three sets are written, including those edited before the number box moved on.
    for (int set = 0; set < kSets; ++set)
        for (int entry = 0; entry < kEntries; ++entry)
            config.colourSchemes[set][entry] =
                sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(entry)];
    // Where the arena refuses highlighting, neither the map state nor the pilot's record is
    // touched; where it allows it, the map state is set even without a record.
    if (ArenaAllowsHighlightAirfields()) {
        SetHighlightAirfields(highlightAirfields.checked);
        if (PILOT_FILE* record = CurrentPilotRecord())
            record->highlightAirfields = highlightAirfields.checked != 0 ? 1 : 0;
    }
    // Comes last, when the new colours and the highlighting are already stored.
    MAPI::ResetAllMaps(0);
}

}  // namespace UI
