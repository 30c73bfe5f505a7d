/*
 * Opens the flight data, film data, tags and visual aids pages and checks what each shows, what
 * applying stores and what Cancel leaves alone. A page reads process-wide settings when it is
 * built and writes them back in ApplyPage, with most of them also copied into the current pilot's
 * record. The fixture resets those globals around each test and supplies the record, the game
 * definition and a set of on-screen instruments. Controls that the definition refuses are
 * disabled, and several tests change such a control anyway to show that applying ignores it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "cockpit/displays/on_screen_instruments.h"
#include "controls/hosts/mission_flight_keys.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/map_view.h"
#include "hud/screen_messages.h"
#include "inflight/menu/program_in_flight_menus.h"
#include "inflight/pages/flight_data_dialog.h"
#include "inflight/pages/flight_tags_dialog.h"
#include "inflight/pages/page_settings.h"
#include "inflight/pages/visual_aids_dialog.h"
#include "inflight/tests/inflight_fixture.h"
#include "mission/player/object_tags.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "prefs/flight_preferences.h"
#include "prefs/game_config.h"

namespace {

using MISSION_LOOP::TAG::kName;

// The gauges the instruments place, by slot: their kind and how often one
// was made there.
struct FAKE_INSTRUMENT_SCENE : COCKPIT::INSTRUMENT_SCENE {
    // Counts each placement, even over an existing gauge. The map alone could not tell a gauge
    // made again from one left untouched.
    bool PlaceGauge(int slot, int kind, const float*) override {
        gauges[slot] = kind;
        ++made;
        return true;
    }
    void RemoveGauge(int slot) override { gauges.erase(slot); }
    void MoveGauge(int, const float*) override {}
    std::map<int, int> gauges;
    int made = 0;
};

class FlightPages : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        // Runs before the definition and the instruments are set up, so that both start from
        // default settings.
        ResetSettings();
        // The lambda reads withRecord at each call, so a test can take the record away halfway
        // through.
        pilots.currentPilotFile = [this] { return withRecord ? &record : nullptr; };
        Define({});
        // A slot holds the instrument's kind plus one, and 0 stands for an empty place: 1 is kind
        // 0 and 4 is kind 3.
        preferences.slots[0] = 1;  // the altimeter in place 1
        preferences.slots[2] = 4;  // the compass in place 3
        instruments.Create(&preferences, &scene);
        UI::SetPageInstruments(&instruments);
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        // The pages lose their pointer before the instruments are destroyed, and the dialogs that
        // might use it are already closed by then.
        UI::SetPageInstruments(nullptr);
        instruments.Destroy();
        SetCurrentGameDef(nullptr);
        ResetSettings();
        INFLIGHT_FIXTURE::TearDown();
    }
    // These are process-wide objects, so they are reset both before and after a test. Otherwise a
    // stored colour or tag mask would leak into the next one.
    static void ResetSettings() {
        UI::FlightPageSettings() = UI::FLIGHT_PAGE_SETTINGS();
        FlightPreferences() = FLIGHT_PREFERENCES();
        GameConfig() = GAME_CONFIG();
        MISSION_LOOP::ResetObjectTags();
        MAPI::ResetMapState();
    }
    // Replaces the whole current definition; the given lines fall under [UI]. A page opened
    // afterwards sees the new permissions.
    void Define(const std::vector<std::string>& ui) {
        std::vector<std::string> lines = {"[Main]", "Camps = 0-3", "[UI]"};
        lines.insert(lines.end(), ui.begin(), ui.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
    }
    template <class PAGE>
    PAGE& Open(int tab, bool film = false) {
        // The tab number and the page type have to agree; the four helpers below keep each pair in
        // one place.
        return OpenPage<PAGE>(tab, film);
    }
    UI::FLIGHT_DATA_DIALOG& OpenData() { return Open<UI::FLIGHT_DATA_DIALOG>(5); }
    UI::FLIGHT_FILM_DATA_DIALOG& OpenFilmData() { return Open<UI::FLIGHT_FILM_DATA_DIALOG>(2, true); }
    UI::FLIGHT_TAGS_DIALOG& OpenTags() { return Open<UI::FLIGHT_TAGS_DIALOG>(4); }
    UI::VISUAL_AIDS_DIALOG& OpenAids() { return Open<UI::VISUAL_AIDS_DIALOG>(3); }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    PILOT_FILE record;
    bool withRecord = true;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    COCKPIT::INSTRUMENT_PREFERENCES preferences;
    FAKE_INSTRUMENT_SCENE scene;
    COCKPIT::ON_SCREEN_INSTRUMENTS instruments;
};

TEST_F(FlightPages, PlaceSetToNoneRemovesItsGaugeAndIsShownAgain) {
    UI::FLIGHT_DATA_DIALOG& page = OpenData();
    EXPECT_EQ(UI::SelectedRow(page.instruments.places[0]), 0);
    EXPECT_EQ(UI::SelectedRow(page.instruments.places[2]), 3);
    EXPECT_EQ(UI::SelectedRow(page.instruments.places[1]), UI::INSTRUMENT_PLACES::kNoneRow);
    // Five kinds of instrument and the row for none.
    EXPECT_EQ(page.instruments.places[0].list->Count(), 6);
    page.instruments.places[2].Select(UI::INSTRUMENT_PLACES::kNoneRow, 1);
    page.ApplyPage();
    // Applying removes the gauge from the scene, reports -1 as the slot's kind and writes 0 to the
    // record, which keeps kinds plus one.
    EXPECT_EQ(scene.gauges.count(2), 0u);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(2), -1);
    EXPECT_EQ(record.instrumentPlaces[2], 0) << "offset 168";
    EXPECT_EQ(record.instrumentPlaces[0], 1);
    UI::CloseAllDialogs();
    EXPECT_EQ(UI::SelectedRow(OpenData().instruments.places[2]), UI::INSTRUMENT_PLACES::kNoneRow);
}

TEST_F(FlightPages, SameKindInTwoPlacesGivesEachItsOwnGauge) {
    UI::FLIGHT_DATA_DIALOG& page = OpenData();
    page.instruments.places[3].Select(0, 1);
    // The gauges made by Create in SetUp are left out of the count, so 3 covers places 0, 2 and 3
    // of this apply.
    scene.made = 0;
    page.ApplyPage();
    EXPECT_EQ(scene.gauges, (std::map<int, int>{{0, 0}, {2, 3}, {3, 0}}));
    EXPECT_EQ(scene.made, 3) << "every chosen place is made again, even with the same kind";
    EXPECT_EQ(record.instrumentPlaces[3], 1);
}

TEST_F(FlightPages, AltimeterRowsAndStoredModes) {
    struct CASE {
        bool film;
        int row;
        int mode;
    };
    // The rows do not follow the modes in order: on the flight page rows 0, 1 and 2 store modes 0,
    // 2 and 1. The film page has no row for mode 0, so its rows 0 and 1 store 2 and 1. Without a
    // selection, -1 is stored.
    const CASE cases[] = {{false, 0, 0}, {false, 1, 2}, {false, 2, 1}, {false, -1, -1},
                          {true, 0, 2},  {true, 1, 1},  {true, -1, -1}};
    for (const CASE& c : cases) {
        // A fresh record for each case, so the mode checked below was written by this case's
        // apply.
        record = PILOT_FILE();
        UI::COMBO_BOX* box = nullptr;
        UI::DIALOG* page = nullptr;
        if (c.film) {
            UI::FLIGHT_FILM_DATA_DIALOG& film = OpenFilmData();
            box = &film.altimeterType;
            page = &film;
        } else {
            UI::FLIGHT_DATA_DIALOG& flight = OpenData();
            box = &flight.altimeterType;
            page = &flight;
        }
        if (c.row < 0)
            box->ClearSelection();
        else
            box->Select(c.row, 1);
        if (c.film)
            static_cast<UI::FLIGHT_FILM_DATA_DIALOG*>(page)->ApplyPage();
        else
            static_cast<UI::FLIGHT_DATA_DIALOG*>(page)->ApplyPage();
        const UI::FLIGHT_PAGE_SETTINGS& settings = UI::FlightPageSettings();
        // The two pages keep separate settings but share one altimeter word in the record.
        EXPECT_EQ(c.film ? settings.filmAltimeterMode : settings.altimeterMode, c.mode) << c.film << c.row;
        EXPECT_EQ(record.altimeterMode, c.mode) << "offset 140, film " << c.film;
        UI::CloseAllDialogs();
        // Built again, the page shows the stored mode.
        const int shown = c.film ? UI::SelectedRow(OpenFilmData().altimeterType)
                                 : UI::SelectedRow(OpenData().altimeterType);
        EXPECT_EQ(shown, c.row) << c.film << c.row;
        UI::CloseAllDialogs();
    }
    // A film altimeter of mode 0 (the start point) shows no row.
    UI::FlightPageSettings().filmAltimeterMode = 0;
    EXPECT_EQ(UI::SelectedRow(OpenFilmData().altimeterType), -1);
}

TEST_F(FlightPages, DisplayAndAirspeedWithoutSelection) {
    struct CASE {
        int displayRow;
        int airspeedRow;
        int mode;
        int airspeed;
    };
    // With no display row selected mode 0 is stored, and with no airspeed row selected kind 1 is
    // stored.
    const CASE cases[] = {{-1, -1, 0, 1}, {3, 0, 3, 0}, {1, 1, 1, 1}, {0, -1, 0, 1}};
    for (const CASE& c : cases) {
        UI::FLIGHT_DATA_DIALOG& page = OpenData();
        if (c.displayRow < 0)
            page.onScreenDisplay.ClearSelection();
        else
            page.onScreenDisplay.Select(c.displayRow, 1);
        if (c.airspeedRow < 0)
            page.airspeedType.ClearSelection();
        else
            page.airspeedType.Select(c.airspeedRow, 1);
        // The box is given the low bit of the expected mode, so that it agrees with the display
        // row: mode 3 ticks it and mode 0 clears it.
        page.expandedData.SetChecked(c.mode & 1, 1);
        page.ApplyPage();
        EXPECT_EQ(FlightPreferences().DisplayMode(), c.mode) << c.displayRow;
        EXPECT_EQ(record.onScreenDisplay, c.mode) << "offset 56";
        EXPECT_EQ(UI::FlightPageSettings().airspeedType, c.airspeed) << c.airspeedRow;
        EXPECT_EQ(record.airspeedKind, c.airspeed) << "offset 144";
        EXPECT_EQ(FlightPreferences().ExpandedData(), (c.mode & 1) != 0);
        // The record keeps the opposite sense: expanded data is stored as layout 0.
        EXPECT_EQ(record.infoLayout, (c.mode & 1) != 0 ? 0 : 1) << "offset 60";
        UI::CloseAllDialogs();
    }
}

TEST_F(FlightPages, RadarOffInTheArena) {
    UI::FlightPageSettings().fullScreenRadar = 1;
    // A value the switch cannot have, so that a write to the record shows even when the setting
    // itself is kept.
    record.fullScreenRadar = 7;
    // "n" has to come first: the refused round keeps the setting at 1, which the allowed round
    // then needs in order to show a ticked box.
    for (const char* radar : {"n", "a"}) {
        SCOPED_TRACE(radar);
        Define({std::string("Radar = ") + radar});
        const bool off = std::string(radar) == "n";
        UI::FLIGHT_DATA_DIALOG& page = OpenData();
        EXPECT_EQ(page.fullScreenRadar.enabled, off ? 0 : 1);
        EXPECT_EQ(page.fullScreenRadar.checked, off ? 0 : 1);
        page.fullScreenRadar.SetChecked(0, 0);
        page.ApplyPage();
        EXPECT_EQ(UI::FlightPageSettings().fullScreenRadar, off ? 1 : 0);
        // In the refused round the record receives the kept setting, 1, and not the unticked state
        // of the box.
        EXPECT_EQ(record.fullScreenRadar, off ? 1 : 0) << "offset 192 written with the switch";
        UI::CloseAllDialogs();
    }
}

TEST_F(FlightPages, InstrumentsBoxGreysTheTwelveAndTheirChoicesStillApply) {
    for (const bool film : {false, true}) {
        SCOPED_TRACE(film);
        UI::INSTRUMENT_PLACES& places = film ? OpenFilmData().instruments : OpenData().instruments;
        // The size label and box, plus a label and a combo for each of the five places, make the
        // twelve.
        std::vector<const UI::CONTROL*> controls = {&places.sizeLabel, &places.largeSize};
        for (int n = 0; n < UI::INSTRUMENT_PLACES::kPlaces; ++n) {
            controls.push_back(&places.labels[n]);
            controls.push_back(&places.places[n]);
        }
        for (const UI::CONTROL* control : controls) EXPECT_EQ(control->enabled, 1) << control->name.c_str();
        // The choices are made while the controls are still enabled. Unticking the instruments box
        // afterwards must disable the controls without dropping what was chosen.
        places.places[4].Select(4, 1);
        places.largeSize.SetChecked(0, 1);
        places.fullScreenAnalog.SetChecked(0, 1);
        for (const UI::CONTROL* control : controls) EXPECT_EQ(control->enabled, 0) << control->name.c_str();
        if (film)
            static_cast<UI::FLIGHT_FILM_DATA_DIALOG*>(UI::TopDialog())->ApplyPage();
        else
            static_cast<UI::FLIGHT_DATA_DIALOG*>(UI::TopDialog())->ApplyPage();
        EXPECT_FALSE(instruments.Shown());
        EXPECT_EQ(instruments.GetInstrumentSlotKind(4), 4);
        EXPECT_EQ(record.instrumentsShown, 0) << "offset 180";
        EXPECT_EQ(record.largeInstruments, 0) << "offset 188";
        // Kind 4 is stored plus one.
        EXPECT_EQ(record.instrumentPlaces[4], 5);
        UI::CloseAllDialogs();
        // Shown again, so that the film page in the second round opens with its controls enabled.
        instruments.SetShown(true);
    }
}

TEST_F(FlightPages, WithoutAPilotRecordNothingIsKept) {
    withRecord = false;
    const PILOT_FILE before = record;
    UI::FLIGHT_DATA_DIALOG& page = OpenData();
    page.altimeterType.Select(1, 1);
    page.instruments.places[0].Select(UI::INSTRUMENT_PLACES::kNoneRow, 1);
    page.ApplyPage();
    EXPECT_EQ(UI::FlightPageSettings().altimeterMode, 2) << "the running game still changes";
    EXPECT_EQ(instruments.GetInstrumentSlotKind(0), -1);
    UI::CloseAllDialogs();
    UI::FLIGHT_FILM_DATA_DIALOG& film = OpenFilmData();
    film.highlightAirfields.SetChecked(0, 0);
    film.ApplyPage();
    // The records are compared as the bytes they would have in the file, which covers every stored
    // field at once.
    EXPECT_EQ(WritePilotFileBytes({record}), WritePilotFileBytes({before}));
}

TEST_F(FlightPages, FilmTagsLoadFromTheRequestedMaskAndKeepRefusedBits) {
    MISSION_LOOP::SetAllowedTags(~kName);
    // 0x300 contains the name bit, 0x100, which the line above refuses.
    MISSION_LOOP::SetRequestedTags(0x300 | MISSION_LOOP::TAG::kSide);
    UI::FLIGHT_FILM_DATA_DIALOG& page = OpenFilmData();
    EXPECT_EQ(page.playerName.checked, 1) << "the requested bit, though refused";
    EXPECT_EQ(page.playerName.enabled, 0);
    EXPECT_EQ(page.playerNameLabel.enabled, 0);
    EXPECT_EQ(page.team.checked, 1);
    EXPECT_EQ(page.planeType.checked, 0);
    page.playerName.SetChecked(0, 0);
    page.team.SetChecked(0, 0);
    page.planeType.SetChecked(1, 0);
    page.highlightAirfields.SetChecked(1, 0);
    page.ApplyPage();
    // The refused name bit stays although its box was unticked, the side bit is cleared and the
    // plane type bit is added. The bits of 0x300 come through untouched.
    EXPECT_EQ(MISSION_LOOP::RequestedTags(), 0x300u | MISSION_LOOP::TAG::kPlaneType);
    EXPECT_EQ(MAPI::MapState().highlightAirfields, 1);
    EXPECT_EQ(record.highlightAirfields, 1) << "offset 68";
}

// The target brackets (tags page) and airfield highlighting (visual aids):
// a switch the arena refuses is disabled and applying keeps the setting and
// the pilot record's copy.
TEST_F(FlightPages, SwitchesTheArenaRefusesAreDisabledAndKept) {
    // The pointers go straight to the live setting and to the record's copy, so one loop can serve
    // two pages.
    struct CASE {
        const char* key;
        int tab;
        std::int32_t* setting;
        std::int32_t* copy;
    };
    const CASE cases[] = {
        {"TargetBrackets", 4, &UI::FlightPageSettings().targetBracketsShown, &record.targetBracketsShown},
        {"HighlightAirfields", 3, &MAPI::MapState().highlightAirfields, &record.highlightAirfields}};
    for (const CASE& c : cases)
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (allowed ? " allowed" : " refused"));
            Define({std::string(c.key) + (allowed ? " = y" : " = n")});
            *c.setting = 1;
            *c.copy = 1;
            UI::FLIGHT_CHECK_BOX* box = nullptr;
            UI::FLIGHT_STATIC_TEXT* label = nullptr;
            if (c.tab == 4) {
                UI::FLIGHT_TAGS_DIALOG& page = OpenTags();
                box = &page.targetBrackets;
                label = &page.targetBracketsLabel;
            } else {
                UI::VISUAL_AIDS_DIALOG& page = OpenAids();
                box = &page.highlightAirfields;
                label = &page.highlightAirfieldsLabel;
            }
            EXPECT_EQ(box->enabled, allowed ? 1 : 0);
            EXPECT_EQ(label->enabled, allowed ? 1 : 0);
            // The box is unticked even when disabled, so the kept value must come from ApplyPage
            // passing over a refused switch.
            box->SetChecked(0, 0);
            static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->ApplyPage();
            EXPECT_EQ(*c.setting, allowed ? 0 : 1);
            EXPECT_EQ(*c.copy, allowed ? 0 : 1);
            UI::CloseAllDialogs();
        }
}

// At a mission start the menus take the record's words into the switches
// they keep for the run (brackets off where the arena refuses them); the
// flight menu's end writes the requested tags back to 204.
TEST_F(FlightPages, TheMissionStartTakesTheRecordsSwitchesAndTheMenusEndKeepsTheTags) {
    UI::PROGRAM_IN_FLIGHT_MENUS menus;
    for (const bool brackets : {false, true}) {
        SCOPED_TRACE(brackets ? "brackets allowed" : "brackets refused");
        Define({brackets ? "TargetBrackets = y" : "TargetBrackets = n"});
        record.altimeterMode = 2;
        record.airspeedKind = 0;
        record.fullScreenRadar = 0;
        record.tagsShown = 0;
        record.targetBracketsShown = 1;
        record.highlightAirfields = 1;
        record.requestedTagFlags = 0x120;
        record.messageLineMode = 2;
        menus.MissionStarted();
        const UI::FLIGHT_PAGE_SETTINGS& settings = UI::FlightPageSettings();
        EXPECT_EQ(settings.altimeterMode, 2);
        // The film's altimeter also takes mode 2, since that mode exists on both pages.
        EXPECT_EQ(settings.filmAltimeterMode, 2);
        EXPECT_EQ(settings.airspeedType, 0);
        EXPECT_EQ(settings.fullScreenRadar, 0);
        EXPECT_EQ(settings.filmFullScreenRadar, 0);
        EXPECT_EQ(settings.tagsShown, 0);
        EXPECT_EQ(settings.targetBracketsShown, brackets ? 1 : 0);
        EXPECT_EQ(UI::HighlightAirfields(), 1);
        EXPECT_EQ(MISSION_LOOP::RequestedTags(), 0x120u);
        EXPECT_EQ(HUD::MissionScreenMessages().Mode(), 2);
        // The message mode is kept outside the settings that ResetSettings covers, so it is put
        // back by hand.
        HUD::ResetMissionScreenMessages();
    }
    // The film's altimeter has no "above the start" row: it keeps its own.
    record.altimeterMode = 0;
    menus.MissionStarted();
    EXPECT_EQ(UI::FlightPageSettings().altimeterMode, 0);
    EXPECT_EQ(UI::FlightPageSettings().filmAltimeterMode, 2);

    MISSION_LOOP::SetRequestedTags(0x240);
    menus.EndFlightMenu();
    EXPECT_EQ(record.requestedTagFlags, 0x240) << "offset 204";
    HUD::ResetMissionScreenMessages();
    FLIGHT_KEYS::DetachMissionFlightKeys();

    // Without a record nothing is taken.
    withRecord = false;
    UI::FlightPageSettings() = UI::FLIGHT_PAGE_SETTINGS();
    menus.MissionStarted();
    EXPECT_EQ(UI::FlightPageSettings().altimeterMode, 0);
    // This is the check that tells: the record holds 0 here and the fresh settings hold 1, so
    // taking the record anyway would show.
    EXPECT_EQ(UI::FlightPageSettings().tagsShown, 1);
}

class TagsPage : public FlightPages {};

TEST_F(TagsPage, RefusedPartIsDisabledAndKeepsItsRequestedBit) {
    MISSION_LOOP::SetAllowedTags(~kName);
    UI::FLIGHT_TAGS_DIALOG& page = OpenTags();
    EXPECT_EQ(page.playerName.enabled, 0);
    EXPECT_EQ(page.playerNameLabel.enabled, 0);
    // Unlike the film page, this one ticks its boxes from the requested mask after the refused
    // bits are removed.
    EXPECT_EQ(page.playerName.checked, 0) << "loaded from the effective mask";
    EXPECT_EQ(page.distance.checked, 1);
    EXPECT_EQ(page.rank.enabled, 1);
    page.ApplyPage();
    EXPECT_EQ(MISSION_LOOP::RequestedTags(), 0x300u);
    // 0x300 without the name bit 0x100 leaves 0x200. The request itself stays whole, so the name
    // returns once it is allowed again.
    EXPECT_EQ(MISSION_LOOP::EffectiveTags(), 0x200u);
}

TEST_F(TagsPage, PartsWithoutABoxNeverChange) {
    constexpr std::uint32_t kNoBox =
        MISSION_LOOP::TAG::kMedal | MISSION_LOOP::TAG::kRankSecond | MISSION_LOOP::TAG::kRankThird;
    for (const bool tick : {false, true}) {
        // The parts without a box start in the state opposite to what the boxes are set to, so a
        // page that overwrote the whole mask would be caught in both rounds.
        const std::uint32_t start = tick ? 0u : kNoBox;
        MISSION_LOOP::SetRequestedTags(start);
        UI::FLIGHT_TAGS_DIALOG& page = OpenTags();
        for (UI::FLIGHT_CHECK_BOX* box : {&page.playerName, &page.rank, &page.planeType, &page.team,
                                          &page.squadron, &page.aces, &page.distance})
            box->SetChecked(tick ? 1 : 0, 0);
        page.ApplyPage();
        EXPECT_EQ(MISSION_LOOP::RequestedTags() & kNoBox, start) << tick;
        // 0x3E5 has seven bits set, one for each box, and the three parts without a box make up
        // the rest of 0x3FF.
        EXPECT_EQ(MISSION_LOOP::RequestedTags() & ~kNoBox & 0x3FFu, tick ? 0x3E5u : 0u);
        UI::CloseAllDialogs();
    }
}

TEST_F(TagsPage, ShowBoxGreysTheEightAndKeepsTheirTicks) {
    MISSION_LOOP::SetAllowedTags(~kName);
    UI::FLIGHT_TAGS_DIALOG& page = OpenTags();
    const std::vector<UI::FLIGHT_CHECK_BOX*> boxes = {&page.playerName, &page.rank,          &page.planeType,
                                                      &page.team,       &page.squadron,      &page.aces,
                                                      &page.distance,   &page.targetBrackets};
    std::vector<int> ticks;
    // Remembered before the first click, because the name box is unticked from the start and the
    // ticks are therefore not all alike.
    for (const UI::FLIGHT_CHECK_BOX* box : boxes) ticks.push_back(box->checked);
    Click(page.showTags);
    EXPECT_EQ(page.showTags.checked, 0);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->enabled, 0) << boxes[i]->name.c_str();
        EXPECT_EQ(boxes[i]->checked, ticks[i]) << boxes[i]->name.c_str();
    }
    EXPECT_EQ(page.distanceLabel.enabled, 0);
    Click(page.showTags);
    // Showing the tags again must not enable the part that the arena refuses.
    for (const UI::FLIGHT_CHECK_BOX* box : boxes) EXPECT_EQ(box->enabled, box == &page.playerName ? 0 : 1);
    Click(page.showTags);
    page.ApplyPage();
    EXPECT_EQ(UI::FlightPageSettings().tagsShown, 0);
    EXPECT_EQ(record.tagsShown, 0) << "offset 184";
}

// OK also redraws the map views (ResetAllMaps(0): marked dirty, a view the
// player moved left where it is); Cancel leaves them.
TEST_F(TagsPage, CancelChangesNothingAndOkWritesBack) {
    record.tagsShown = 1;
    // The map view lives through both rounds, so its flags are set again at the start of each.
    MAPI::MAP view(0, 0);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        MISSION_LOOP::SetRequestedTags(0x300);
        UI::FlightPageSettings().tagsShown = 1;
        view.dirty = 0;
        view.manualView = 1;
        UI::FLIGHT_TAGS_DIALOG& page = OpenTags();
        // The two parts are clicked before the show box, since unticking that one disables them.
        Click(page.distance);
        Click(page.aces);
        Click(page.showTags);
        Click(ok ? static_cast<UI::CONTROL&>(page.okButton) : page.cancelButton);
        EXPECT_EQ(UI::TopDialog(), nullptr);
        // From 0x300 the clicks clear the distance bit, 0x200, and set the aces bit, 0x001, which
        // gives 0x101.
        EXPECT_EQ(MISSION_LOOP::RequestedTags(), ok ? 0x101u : 0x300u);
        EXPECT_EQ(UI::FlightPageSettings().tagsShown, ok ? 0 : 1);
        EXPECT_EQ(record.tagsShown, ok ? 0 : 1);
        EXPECT_EQ(view.dirty, ok ? 1 : 0);
        EXPECT_EQ(view.manualView, 1);
    }
}

class VisualAidsPage : public FlightPages {};

TEST_F(VisualAidsPage, EditsOfTwoSetsAreStoredTogether) {
    UI::VISUAL_AIDS_DIALOG& page = OpenAids();
    EXPECT_EQ(page.CurrentSet(), 0);
    // The sets are numbered from 0 inside the program and from 1 on the page.
    EXPECT_EQ(page.setNumber.GetText(), "1");
    page.setNumber.Select(1, 1);
    // This edit belongs to set 1 and must survive the switch back to set 0, although nothing is
    // stored until OK.
    page.hudColors.SelectColor(4);
    page.setNumber.Select(0, 1);
    EXPECT_EQ(page.hudColors.GetColor(UI::SelectedRow(page.hudColors)), 15) << "set 0 shown again";
    page.crossColors.SelectColor(2);
    Click(page.okButton);
    // The first index is the set and the second the colour's entry: 0 for the HUD and 1 for the
    // cross.
    EXPECT_EQ(GameConfig().colourSchemes[1][0], 4);
    EXPECT_EQ(GameConfig().colourSchemes[0][1], 2);
    EXPECT_EQ(GameConfig().colourSchemes[0][0], 15);
    // Set 0 was on display when OK was clicked, so it becomes the current one.
    EXPECT_EQ(GameConfig().colourScheme, 0) << "offset 2289";
}

TEST_F(VisualAidsPage, ColoursNotOfferedShowTheFirstRowAndStoreBlack) {
    struct CASE {
        int entry;
        int stored;
        int row;
        int kept;
    };
    // List B lacks red 12 and yellow 14; no list offers 0.
    const CASE cases[] = {{2, 12, 0, 8}, {2, 14, 0, 8},   {0, 0, 0, 8},
                          {2, 0, 0, 8},  {0, 12, 11, 12}, {2, 13, 11, 13}};
    for (const CASE& c : cases) {
        // The previous case has stored its own colours, so the configuration starts afresh.
        GameConfig() = GAME_CONFIG();
        GameConfig().colourSchemes[0][c.entry] = c.stored;
        UI::VISUAL_AIDS_DIALOG& page = OpenAids();
        EXPECT_EQ(UI::SelectedRow(*page.Chooser(c.entry)), c.row) << c.entry << " " << c.stored;
        page.ApplyPage();
        EXPECT_EQ(GameConfig().colourSchemes[0][c.entry], c.kept) << c.entry << " " << c.stored;
        UI::CloseAllDialogs();
    }
}

TEST_F(VisualAidsPage, FontSizesOnlyOnWideScreens) {
    for (const int width : {800, 1024}) {
        SCOPED_TRACE(width);
        host.screen.right = width;
        // The two sizes start out different and are swapped below, so a mix-up between them or a
        // stray write on the narrow screen would show.
        GameConfig().visualAids[0] = 1;
        GameConfig().visualAids[1] = 0;
        UI::VISUAL_AIDS_DIALOG& page = OpenAids();
        const int enabled = width >= 1024 ? 1 : 0;
        for (const UI::CONTROL* control : std::initializer_list<const UI::CONTROL*>{
                 &page.damageFontSize, &page.hudFontSize, &page.damageFontSizeLabel, &page.hudFontSizeLabel})
            EXPECT_EQ(control->enabled, enabled) << control->name.c_str();
        EXPECT_EQ(UI::SelectedRow(page.damageFontSize), 1);
        EXPECT_EQ(UI::SelectedRow(page.hudFontSize), 0);
        // Select works on a disabled combo too, so on the 800 wide screen it is ApplyPage that has
        // to keep the old sizes.
        page.damageFontSize.Select(0, 1);
        page.hudFontSize.Select(1, 1);
        page.ApplyPage();
        EXPECT_EQ(GameConfig().visualAids[0], enabled != 0 ? 0 : 1);
        EXPECT_EQ(GameConfig().visualAids[1], enabled != 0 ? 1 : 0);
        UI::CloseAllDialogs();
    }
}

TEST_F(VisualAidsPage, CancelLeavesThePreferencesRecordAlone) {
    // The whole record is compared with memcmp below, which makes sense only for a type that can
    // be copied byte by byte.
    static_assert(std::is_trivially_copyable_v<GAME_CONFIG>);
    GameConfig().colourScheme = 2;
    const GAME_CONFIG before = GameConfig();
    UI::VISUAL_AIDS_DIALOG& page = OpenAids();
    page.hudColors.SelectColor(3);
    // Changing sets in the middle gives the page pending edits in sets 2 and 0, and Cancel has to
    // drop both.
    page.setNumber.Select(0, 1);
    page.squadChatColors.SelectColor(1);
    page.highlightAirfields.SetChecked(0, 0);
    Click(page.cancelButton);
    EXPECT_EQ(UI::TopDialog(), nullptr);
    EXPECT_EQ(std::memcmp(&before, &GameConfig(), sizeof before), 0);
}

TEST_F(VisualAidsPage, DamagedCurrentSetShowsTheFirstAndIsStoredAsIt) {
    // One index past the last set and one below the first; both must lead to set 0 and not be used
    // to index the table.
    for (const int stored : {5, -1}) {
        GameConfig() = GAME_CONFIG();
        GameConfig().colourScheme = stored;
        GameConfig().colourSchemes[0][0] = 4;
        UI::VISUAL_AIDS_DIALOG& page = OpenAids();
        EXPECT_EQ(page.CurrentSet(), 0) << stored;
        EXPECT_EQ(page.hudColors.GetColor(UI::SelectedRow(page.hudColors)), 4);
        page.hudColors.SelectColor(6);
        page.ApplyPage();
        // Applying also repairs the stored index, and the new colour goes to set 0, the one that
        // was shown.
        EXPECT_EQ(GameConfig().colourScheme, 0) << stored;
        EXPECT_EQ(GameConfig().colourSchemes[0][0], 6);
        UI::CloseAllDialogs();
    }
}

}  // namespace
