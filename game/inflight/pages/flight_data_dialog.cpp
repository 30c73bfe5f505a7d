/*
 * Fills the two flight-data pages from the page settings, the preference words and the game
 * configuration when they are built, and collects the controls again in ApplyPage. The running
 * settings are written whether or not a pilot is current, and are mirrored into the pilot record
 * only when there is one. List rows and altimeter modes are numbered differently, so each page has
 * a pair of converters: RowOfMode on the way in, GetAltShowFlag on the way out.
 */
#include "inflight/pages/flight_data_dialog.h"

#include "inflight/pages/page_settings.h"
#include "mission/player/object_tags.h"
#include "mission/records/pilot_file.h"
#include "prefs/flight_preferences.h"
#include "prefs/game_config.h"

namespace UI {

// The table is its own inverse: row 1 gives mode 2, and RowOfMode(2) gives row 1 again. A change
// to either table needs the matching change in the other, or a saved choice comes back as a
// different row.
int FLIGHT_DATA_DIALOG::ALTIMETER_TYPE_COMBO_BOX::GetAltShowFlag(int index) {
    static constexpr int kModes[3] = {0, 2, 1};
    return index >= 0 && index < 3 ? kModes[index] : -1;
}

int FLIGHT_DATA_DIALOG::ALTIMETER_TYPE_COMBO_BOX::RowOfMode(int mode) {
    static constexpr int kRows[3] = {0, 2, 1};
    return mode >= 0 && mode < 3 ? kRows[mode] : -1;
}

// The film list has two rows and none for mode 0, so a stored mode 0 maps to -1 and the list
// starts without a selection.
int FLIGHT_FILM_DATA_DIALOG::ALTIMETER_TYPE_COMBO_BOX::GetAltShowFlag(int index) {
    return index == 0 ? 2 : index == 1 ? 1 : -1;
}

int FLIGHT_FILM_DATA_DIALOG::ALTIMETER_TYPE_COMBO_BOX::RowOfMode(int mode) {
    return mode == 2 ? 0 : mode == 1 ? 1 : -1;
}

namespace {

// A row, or no selection for -1.
void SelectOrClear(COMBO_BOX& box, int row, int notify) {
    if (row < 0)
        box.ClearSelection();
    else
        box.Select(row, notify);
}

}  // namespace

FLIGHT_DATA_DIALOG::FLIGHT_DATA_DIALOG() {
    name = "FLIGHT_DATA_DIALOG";
    ShowOwnTab(kOwnTab);
    LoadFromFile("Flight_Data.txt");
    const FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    const FLIGHT_PREFERENCES& preferences = FlightPreferences();
    instruments.Load();
    airspeedType.Select(settings.airspeedType != 0 ? 1 : 0, 0);
    SelectOrClear(altimeterType, ALTIMETER_TYPE_COMBO_BOX::RowOfMode(settings.altimeterMode), 1);
    // The sense is inverted: a stored word of 0 ticks the box, and ApplyPage turns a tick back
    // into 0.
    expandedData.SetChecked(preferences.Word(FLIGHT_PREFERENCES::kCompactDataWord) == 0 ? 1 : 0, 0);
    metricSystem.SetChecked(GameConfig().metric != 0 ? 1 : 0, 0);
    // While the arena turns the radar off, the box is shown unticked and disabled. ApplyPage then
    // leaves the stored setting alone, so the forced blank does not replace the pilot's choice.
    if (!ArenaRadarOff()) {
        fullScreenRadar.SetChecked(settings.fullScreenRadar != 0 ? 1 : 0, 0);
    } else {
        fullScreenRadar.SetChecked(0, 0);
        fullScreenRadar.Enable(0);
    }
    const int mode = preferences.DisplayMode();
    SelectOrClear(onScreenDisplay, mode >= 0 && mode <= 3 ? mode : -1, 1);
}

void FLIGHT_DATA_DIALOG::ApplyPage() {
    FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    FLIGHT_PREFERENCES& preferences = FlightPreferences();
    instruments.Apply();
    settings.airspeedType = SelectedRow(airspeedType) != 0 ? 1 : 0;
    settings.altimeterMode = ALTIMETER_TYPE_COMBO_BOX::GetAltShowFlag(SelectedRow(altimeterType));
    const std::int32_t layout = expandedData.checked != 0 ? 0 : 1;
    preferences.SetWord(FLIGHT_PREFERENCES::kCompactDataWord, layout);
    if (!ArenaRadarOff())
        settings.fullScreenRadar = fullScreenRadar.checked != 0 ? 1 : 0;
    // Rows outside 1 to 3 are stored as mode 0, so the preference word always receives a value
    // from 0 to 3.
    const int row = SelectedRow(onScreenDisplay);
    const std::int32_t mode = row >= 1 && row <= 3 ? row : 0;
    preferences.SetWord(FLIGHT_PREFERENCES::kDisplayModeWord, mode);
    GameConfig().metric = metricSystem.checked != 0 ? 1 : 0;
    if (PILOT_FILE* record = CurrentPilotRecord()) {
        record->altimeterMode = settings.altimeterMode;
        record->airspeedKind = settings.airspeedType;
        record->infoLayout = layout;
        record->fullScreenRadar = settings.fullScreenRadar;
        record->onScreenDisplay = mode;
    }
}

// Ties one tag bit to its box and label so that loading and applying share one order. The default
// branch answers for 3 and for every other number, so callers must stay within 0 to 3.
TAG_BOX FLIGHT_FILM_DATA_DIALOG::Tag(int n) {
    switch (n) {
        case 0:
            return {MISSION_LOOP::TAG::kName, &playerName, &playerNameLabel};
        case 1:
            return {MISSION_LOOP::TAG::kPlaneType, &planeType, &planeTypeLabel};
        case 2:
            return {MISSION_LOOP::TAG::kSide, &team, &teamLabel};
        default:
            return {MISSION_LOOP::TAG::kDistance, &distance, &distanceLabel};
    }
}

FLIGHT_FILM_DATA_DIALOG::FLIGHT_FILM_DATA_DIALOG() {
    name = "FLIGHT_FILM_DATA_DIALOG";
    ShowOwnTab(kOwnTab);
    LoadFromFile("Flight_Film_Data.txt");
    const FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    instruments.Load();
    SelectOrClear(altimeterType, ALTIMETER_TYPE_COMBO_BOX::RowOfMode(settings.filmAltimeterMode), 1);
    fullScreenRadar.SetChecked(settings.filmFullScreenRadar != 0 ? 1 : 0, 0);
    metricSystem.SetChecked(GameConfig().metric != 0 ? 1 : 0, 0);
    const std::uint32_t requested = MISSION_LOOP::RequestedTags();
    const std::uint32_t allowed = MISSION_LOOP::AllowedTags();
    for (int n = 0; n < 4; ++n) {
        const TAG_BOX tag = Tag(n);
        // The tick follows the requested mask and the enabling follows the allowed one. A tag that
        // is requested but not allowed therefore shows ticked and disabled.
        tag.box->SetChecked((requested & tag.bit) != 0 ? 1 : 0, 0);
        const int enabled = (allowed & tag.bit) != 0 ? 1 : 0;
        tag.box->Enable(enabled);
        tag.label->Enable(enabled);
    }
    highlightAirfields.SetChecked(HighlightAirfields() != 0 ? 1 : 0, 0);
}

void FLIGHT_FILM_DATA_DIALOG::ApplyPage() {
    FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    instruments.Apply();
    settings.filmAltimeterMode = ALTIMETER_TYPE_COMBO_BOX::GetAltShowFlag(SelectedRow(altimeterType));
    settings.filmFullScreenRadar = fullScreenRadar.checked != 0 ? 1 : 0;
    GameConfig().metric = metricSystem.checked != 0 ? 1 : 0;
    // Fetched once and tested twice, because the airfield flag is stored only after the tags are
    // done.
    PILOT_FILE* record = CurrentPilotRecord();
    if (record != nullptr) {
        // The film and the flight share the altimeter's choice.
        record->altimeterMode = settings.filmAltimeterMode;
        record->fullScreenRadar = settings.filmFullScreenRadar;
    }
    // The current mask is the starting value, not zero, since these four boxes cover only some of
    // the tags that the flight's tags page offers.
    std::uint32_t requested = MISSION_LOOP::RequestedTags();
    const std::uint32_t allowed = MISSION_LOOP::AllowedTags();
    TAG_BOX tags[4];
    for (int n = 0; n < 4; ++n) tags[n] = Tag(n);
    requested = TicksIntoMask(requested, allowed, tags, 4);
    MISSION_LOOP::SetRequestedTags(requested);
    SetHighlightAirfields(highlightAirfields.checked);
    if (record != nullptr)
        record->highlightAirfields = highlightAirfields.checked != 0 ? 1 : 0;
}

}  // namespace UI
