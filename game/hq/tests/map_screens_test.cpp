/*
 * Drives the HQ and arena map screens, with the panels, lists and boxes on them, against fake
 * worlds and compares their resulting state instead of pictures. The HQ fake supplies camp
 * summaries and airfield usability, while the map fake supplies positions, scenes, the session and
 * the mission state; both describe the same airfield ids and have to stay in step. Tests set the
 * definition, connection and pilot's camp before opening a screen, since the screen reads them as
 * it is built. They then select lines, send network events or move the held clock, and call
 * Frame() where a result only appears at the next drawing. Dialogs are closed before the fake
 * worlds are withdrawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/events/camp_change_event.h"
#include "hq/maps/camp_panels.h"
#include "hq/maps/map_hq_dialog.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "hud/map_view.h"
#include "hud/tests/map_test_support.h"
#include "mission/testing/fake_world_clock.h"
#include "prefs/game_config.h"

namespace {

// The HQ world with camp summaries and a floating airfield (11, camp 0,
// not usable) beside the fixture's airfields 5, 7, 9 (camp 0) and 8 (camp 3).
class SUMMARY_WORLD : public HQ_TESTING::FAKE_HQ_WORLD {
public:
    SUMMARY_WORLD() { airfields.push_back({11, 0, 0, 4, 0, 2}); }
    // Returns the stored summary with the player count replaced by camp + 1, so each camp has a
    // different count: camp 2 has 3 players and camp 4 has 5. The camp must be 0 to 4, as it
    // indexes the array directly.
    UI::HQ_CAMP_SUMMARY CampSummary(int camp) override {
        UI::HQ_CAMP_SUMMARY summary = summaries[static_cast<std::size_t>(camp)];
        summary.players = camp + 1;
        return summary;
    }
    UI::HQ_CAMP_SUMMARY summaries[5];
};

// The map world of the same airfields: positions in distinct grid cells,
// airfield 7 on scene 41 (index 0), airfield 8 on scene 42 (index 1).
class MAP_WORLD_FIXTURE : public MAP_TEST::FAKE_WORLD {
public:
    // Builds five airfields whose ids and camps match those of the HQ fake. A scene of -1 means
    // the airfield has none; otherwise it is an index into scenes, not a scene number. The x
    // position is -100000 + 5000 * id, so airfield 5 lies at -75000 and airfield 11 at -45000.
    MAP_WORLD_FIXTURE() {
        scenes = {MAPI::MAP_SCENE{}, MAPI::MAP_SCENE{}};
        scenes[0].number = 41, scenes[0].name = "Northfield", scenes[0].camp = 0;
        scenes[1].number = 42, scenes[1].name = "Eastfield", scenes[1].camp = 3;
        for (const auto& [id, camp, kind, scene] :
             {std::tuple{5, 0, 1, -1}, std::tuple{7, 0, 1, 0}, std::tuple{9, 0, 4, -1},
              std::tuple{8, 3, 1, 1}, std::tuple{11, 0, 4, -1}}) {
            MAPI::MAP_AIRFIELD airfield;
            airfield.number = id, airfield.camp = camp, airfield.kind = kind, airfield.scene = scene;
            airfield.position = {-100000.0f + 5000.0f * static_cast<float>(id), 0.0f, 0.0f};
            airfields.push_back(airfield);
        }
    }
    bool MissionExists() const override { return mission; }
    // Cleared by the world clock test to open a screen with no mission running.
    bool mission = true;
};

// Puts both fake worlds in place on top of the HQ fixture and saves the unit and colour
// preferences that the tests overwrite.
class MapScreens : public HQ_TESTING::HQ_FIXTURE {
protected:
    void SetUp() override {
        HQ_FIXTURE::SetUp();
        // Set after the base SetUp so that this world, with its summaries and the extra airfield,
        // is the one the screens use.
        UI::SetHqWorld(&summaryWorld);
        MAPI::ResetMapState();
        MAPI::MAP_WORLD::SetCurrent(&mapWorld);
        ApplySideColours();
        metric = GameConfig().metric;
        std::copy(std::begin(GameConfig().sideColours), std::end(GameConfig().sideColours), savedColours);
    }
    void TearDown() override {
        // The screens go first, while the worlds they were opened on are still set.
        UI::CloseAllDialogs();
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        MAPI::ResetMapState();
        GameConfig().metric = metric;
        std::copy(std::begin(savedColours), std::end(savedColours), GameConfig().sideColours);
        ApplySideColours();
        StartOptions().aiHost = 0;
        HQ_FIXTURE::TearDown();
    }
    UI::MAP_HQ_DIALOG& OpenHq() { return *new UI::MAP_HQ_DIALOG(0); }
    // Only the tests of the last-camp query pass 1 for entering; with the default 0 the screen
    // opens without that step.
    UI::MAP_MN_DIALOG& OpenArena(int entering = 0) { return *new UI::MAP_MN_DIALOG(entering, 0); }
    // Takes the first text of each line, and an empty string for a line that has no texts, so that
    // indexes still match the list's own.
    static std::vector<std::string> Lines(const UI::LIST_BOX& list) {
        std::vector<std::string> lines;
        for (const UI::LIST_BOX_ELEM& element : list.elements)
            lines.push_back(element.texts.IsEmpty() ? "" : element.texts[0].c_str());
        return lines;
    }
    // The lines' values, a wrapped text's rows counted once.
    static std::vector<int> Values(const UI::LIST_BOX& list) {
        // Only neighbouring repeats are merged: 70, 70, 72 becomes 70, 72, but a value coming back
        // later would be counted again.
        std::vector<int> values;
        for (const UI::LIST_BOX_ELEM& element : list.elements)
            if (values.empty() || values.back() != static_cast<int>(element.userValue))
                values.push_back(static_cast<int>(element.userValue));
        return values;
    }
    // One frame of the toolkit (the screens' before-draw steps run).
    void Frame() { UI::ProcessDialogs(); }

    SUMMARY_WORLD summaryWorld;
    MAP_WORLD_FIXTURE mapWorld;
    int metric = 1;
    std::int32_t savedColours[6] = {};
};

TEST_F(MapScreens, PanelsGroupWeightsByTheUnitsAndDivideStocksByTheAverageCost) {
    // Metric weights are grouped with apostrophes and the others with commas. The second case is
    // 1234567 * 2.205 = 2722220 after dropping the fraction; the negative case shows that the sign
    // stays outside the grouping.
    const struct {
        int metric, kilograms;
        const char* text;
    } weights[] = {{1, 1234567, "1'234'567"}, {0, 1234567, "2,722,220"}, {1, 0, "0"}, {1, -1500, "-1'500"}};
    for (const auto& w : weights) {
        GameConfig().metric = w.metric;
        EXPECT_EQ(HQ::WeightText(w.kilograms), w.text) << w.kilograms << " metric " << w.metric;
    }
    GameConfig().metric = 1;
    // The first group holds the amounts, the second the stocks and the third the average costs, so
    // aircraft, tanks and ships come out as 1000 / 300, 999 / 1000 and 50 / 0. The final 0 is the
    // player count, which CampSummary overwrites with 3.
    summaryWorld.summaries[2] = {{1234567, 2000, 30}, {1000, 999, 50}, {300, 1000, 0}, 0};
    HQ::CAMP_FIGURES figures;
    // With false, only players and airfields are filled in. The metals figure is still the initial
    // 0 although the summary holds 1234567.
    HQ::RefreshCampFigures(figures, false);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kPlayers, 2), 3);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kMetals, 2), 0)
        << "without holdings the amounts keep their values";
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kAirfields, 0), 4);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kAirfields, 3), 1);
    HQ::RefreshCampFigures(figures, true);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kMetals, 2), 1234567);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kAircraft, 2), 3) << "1000 / 300";
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kTanks, 2), 0) << "999 / 1000";
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kShips, 2), 0) << "no known cost";
    // Airfield 5 moves from camp 0 to camp 3, so the counts of 4 and 1 become 3 and 2.
    mapWorld.airfields[0].camp = 3;  // counted again on every refresh
    HQ::RefreshCampFigures(figures, true);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kAirfields, 0), 3);
    EXPECT_EQ(figures.At(HQ::CAMP_FIGURES::kAirfields, 3), 2);

    // On the screen: online in a game of type m the labels show them.
    Define({}, {"Type = m"});
    Connect();
    mapWorld.session = true;
    mapWorld.rules.type = 1;
    UI::MAP_MN_DIALOG& screen = OpenArena();
    Frame();
    // Label takes the row and then the camp: row 4 is metals, row 7 aircraft, row 1 players and
    // row 0 the camp's name.
    EXPECT_STREQ(screen.panels.Label(4, 2).text.c_str(), "1'234'567");
    EXPECT_STREQ(screen.panels.Label(7, 2).text.c_str(), "3");
    EXPECT_STREQ(screen.panels.Label(1, 4).text.c_str(), "5");
    EXPECT_STREQ(screen.panels.Label(0, 3).text.c_str(), "GE");
}

TEST_F(MapScreens, TheAirfieldBoxListsTheCampsAirfieldsAndReplacesAnUnusableChoice) {
    UI::MAP_HQ_DIALOG& screen = OpenHq();
    UI::LIST_BOX& lines = *screen.airfields.list;
    EXPECT_EQ(Values(lines), (std::vector<int>{5, 7, 9, 11})) << "camp 0's airfields by id";
    const std::string floating = Lines(lines)[3];
    EXPECT_NE(floating.find(" (T1560, T1561)"), std::string::npos) << floating;
    EXPECT_GT(floating.find(" ("), 0u) << "after the grid reference";
    EXPECT_EQ(lines.elements[3].selectable, 0);
    EXPECT_EQ(lines.elements[3].textColour, 7);
    EXPECT_EQ(Lines(lines)[2].find("T1561"), std::string::npos) << "a usable deck: T1560 only";
    EXPECT_EQ(screen.SelectAirfield(11), 0) << "an unusable airfield is not chosen";
    EXPECT_EQ(screen.SelectAirfield(8), 0) << "another camp's airfield is not in the box";

    // Airfield 7 is chosen rather than the first line, so that the later fall back to 5 is a
    // visible change.
    ASSERT_EQ(screen.SelectAirfield(7), 1);
    EXPECT_EQ(UI::SelectedAirfieldId(), 7);
    // The event holds the airfield id and whether it is available, here 0 for no longer usable.
    NET::EVENT_CHANGE_AIRFIELD_AVAILABLE unusable{7, 0};
    GAME::RECEIVER<NET::EVENT_CHANGE_AIRFIELD_AVAILABLE>::Send(unusable);
    EXPECT_EQ(UI::SelectedAirfieldId(), 5) << "the first selectable line";
    // Losing 5 leaves 9 as the only selectable line, and losing 9 leaves none, since 7 is already
    // gone and 11 was never usable. The selection then becomes -1 and the box's text is emptied.
    for (const int id : {5, 9}) {
        NET::EVENT_CHANGE_AIRFIELD_AVAILABLE gone{id, 0};
        GAME::RECEIVER<NET::EVENT_CHANGE_AIRFIELD_AVAILABLE>::Send(gone);
    }
    EXPECT_EQ(UI::SelectedAirfieldId(), -1);
    EXPECT_STREQ(screen.airfields.text.c_str(), "");
    NET::EVENT_CHANGE_AIRFIELD_AVAILABLE back{9, 1};
    GAME::RECEIVER<NET::EVENT_CHANGE_AIRFIELD_AVAILABLE>::Send(back);
    EXPECT_EQ(UI::SelectedAirfieldId(), 9) << "usable again with nothing chosen";
}

TEST_F(MapScreens, ThePlayersCampDecidesTheBoxTheListsAndTheHighlight) {
    // Each case gives the pilot's camp, extra definition lines, the expected airfields and the
    // camp to highlight. Camp -1 means no camp: no airfields, no missions and no highlight. In the
    // last case airfield 8 of camp 3 joins the list in id order.
    const struct {
        int camp;
        std::vector<std::string> definition;
        std::vector<int> airfields;
        int highlighted;
    } cases[] = {
        {0, {}, {5, 7, 9, 11}, 0},
        {3, {}, {8}, 3},
        {-1, {}, {}, -1},
        {0, {"Camps = 0"}, {5, 7, 8, 9, 11}, 0},  // one group: every camp's airfields
    };
    for (const auto& c : cases) {
        Define({}, c.definition);
        pilot.side = c.camp;
        UI::MakeDynamicMissions().textOnly = 0;
        // An entry is its kind, its id and its text; kind 1 goes to the offensive list and kind 2
        // to the defensive one.
        UI::DynamicMissions()->entries = {{1, 70, "Attack 10,AB"}, {2, 71, "Hold"}};
        UI::MAP_HQ_DIALOG& screen = OpenHq();
        EXPECT_EQ(Values(*screen.airfields.list), c.airfields) << c.camp;
        const bool camp = c.camp != -1;
        EXPECT_EQ(screen.offensive.Count() > 0, camp) << c.camp;
        EXPECT_EQ(screen.defensive.Count() > 0, camp) << c.camp;
        // Exactly the pilot's camp has its marker visible and its label in colour 14. With -1 no n
        // matches, so all five must be plain.
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(screen.fictive[static_cast<std::size_t>(n)].visible, n == c.highlighted ? 1 : 0) << n;
            EXPECT_EQ(screen.panels.Label(5, n).textColour == 14, n == c.highlighted) << n;
        }
        UI::CloseAllDialogs();
        UI::DestroyDynamicMissions();
    }
}

TEST_F(MapScreens, ChoosingAMissionCentresTheMapOnItsGridReference) {
    UI::MakeDynamicMissions().textOnly = 0;
    UI::DynamicMissions()->entries = {{1, 70, "Attack 10,AB"}, {1, 72, "Patrol"}, {2, 71, "Hold"}};
    UI::MAP_HQ_DIALOG& screen = OpenHq();
    ASSERT_EQ(Values(screen.offensive), (std::vector<int>{70, 72}));
    ASSERT_EQ(Values(screen.defensive), (std::vector<int>{71}));
    // A line is selected in the defensive list first, so that its clearing by the offensive choice
    // can be seen.
    screen.defensive.Select(0, 1);
    // The line is looked up by mission id because a wrapped text takes several rows, which makes
    // row numbers unreliable.
    screen.offensive.Select(screen.offensive.FindElemByData(72), 1);
    EXPECT_EQ(screen.map.View()->centreRequest, 0) << "no grid reference: the map stays";
    EXPECT_EQ(screen.defensive.selected, -1) << "the other list's choice is cleared";
    // Mission 70 names the grid reference "10,AB" in its text, and that is what raises the
    // centring request.
    screen.offensive.Select(0, 1);
    EXPECT_EQ(screen.map.View()->centreRequest, 1);
    for (const UI::LIST_BOX_ELEM& line : screen.offensive.elements)
        EXPECT_EQ(line.selected, line.userValue == 70 ? 1 : 0) << "every line of the mission";
    // Removing the chosen mission also withdraws its request, so the map is not centred on a
    // mission that has left the list.
    screen.offensive.RemoveMission(70);
    EXPECT_EQ(screen.map.View()->centreRequest, 0);
    EXPECT_EQ(Values(screen.offensive), (std::vector<int>{72}));
}

TEST_F(MapScreens, TheConditionListShowsTheScenesStateAndProduction) {
    // Builds one 41-byte production record: the scene number in bytes 0 and 1 and the second in
    // bytes 6 to 9, both low byte first. Second 10000 becomes 16, 39, 0, 0. The length being 41
    // has nothing to do with scene 41.
    const auto production = [](int scene, std::int32_t second) {
        std::vector<std::uint8_t> record(41, 0);
        record[0] = static_cast<std::uint8_t>(scene), record[1] = static_cast<std::uint8_t>(scene >> 8);
        for (int b = 0; b < 4; ++b) record[6 + b] = static_cast<std::uint8_t>(second >> (8 * b));
        return record;
    };
    Define({}, {"Type = m"});
    Connect();
    mapWorld.session = true;
    mapWorld.rules.type = 1;
    UI::MAP_HQ_DIALOG& screen = OpenHq();
    // Airfield 7 stands on scene index 0, whose number is 41, and the requests carry that number.
    ASSERT_EQ(screen.SelectAirfield(7), 1);
    EXPECT_EQ(mapWorld.stateRequests, (std::vector<int>{41}));
    EXPECT_EQ(mapWorld.productionRequests, (std::vector<int>{41}));
    EXPECT_GE(mapWorld.requestFlushes, 1);
    EXPECT_EQ(Lines(screen.condition),
              (std::vector<std::string>{"Northfield", "T1562 T1563", "T1564 T1567", "T1568 T1567"}));
    // Each scene takes three bytes: number low, number high, percentage. This is scene 41 at 75
    // and scene 42 at 10, hence the count of 2 in the event; only the shown scene's 75% reaches
    // the list.
    const std::uint8_t state[] = {41, 0, 75, 42, 0, 10};
    NET::EVENT_SCENE_TAG_MESSAGE states{2, state};
    GAME::RECEIVER<NET::EVENT_SCENE_TAG_MESSAGE>::Send(states);
    EXPECT_EQ(Lines(screen.condition)[1], "T1562 75%");
    // The two values sit on either side of a limit: 10000 gives T1566, while 9999 still gives
    // T1565.
    for (const auto& [second, word] : {std::pair{10000, "T1566"}, std::pair{9999, "T1565"}}) {
        const std::vector<std::uint8_t> record = production(41, second);
        NET::EVENT_SCENE_TAG_PRODUCTION_MESSAGE event{1, record.data()};
        GAME::RECEIVER<NET::EVENT_SCENE_TAG_PRODUCTION_MESSAGE>::Send(event);
        EXPECT_EQ(Lines(screen.condition)[2], std::string("T1564 ") + word) << second;
    }
    const std::size_t asked = mapWorld.stateRequests.size();
    screen.SelectAirfield(7);
    EXPECT_EQ(mapWorld.stateRequests.size(), asked) << "the same scene is not asked again";

    // Offline: no state line and nothing asked.
    UI::CloseAllDialogs();
    // The client is stopped and the fake's session cleared together, since being online is set up
    // through both. The old requests are emptied so that a new one would show.
    NET::VNET::StopClient();
    mapWorld.session = false;
    mapWorld.stateRequests.clear();
    UI::MAP_HQ_DIALOG& offline = OpenHq();
    ASSERT_EQ(offline.SelectAirfield(7), 1);
    EXPECT_TRUE(mapWorld.stateRequests.empty());
    EXPECT_EQ(Lines(offline.condition),
              (std::vector<std::string>{"Northfield", "T1564 T1567", "T1568 T1567"}));
}

TEST_F(MapScreens, TheLastCampAnswerLocksTheOtherCampsUntilTheDelayRunsOut) {
    // Adding 600 seconds to 0xFFFFFF00 wraps round to 344. A plain comparison of times would take
    // the lock as already over at the start, so the remaining time has to be worked out in a way
    // that survives the wrap.
    const std::uint32_t starts[] = {1000000, 0xFFFFFF00u};  // the second across the 2036 wrap
    for (const std::uint32_t start : starts) {
        Define({"[Misc]", "ChangeCampDelay = 15"}, {"Camps = 0-1-2-3"});
        HQ_TESTING::HeldCalendar() = start;
        Connect();
        UI::MAP_MN_DIALOG& screen = OpenArena(1);
        // Entering sends query 61, and the screen stays disabled until its answer arrives.
        EXPECT_NE(SentCodes().find("61 "), std::string::npos);
        EXPECT_EQ(screen.enabled, 0) << "disabled until the answer";
        // The answer names camp 2 and 5 minutes gone. Of the delay of 15 minutes 10 remain, so the
        // other camps open 600 seconds after the start.
        NET::EVENT_CHECK_LAST_CAMP answer{2, 5};
        GAME::RECEIVER<NET::EVENT_CHECK_LAST_CAMP>::Send(answer);
        EXPECT_EQ(screen.enabled, 1);
        // Collects the camps whose lines can be picked, read afresh at each call because frames
        // change them.
        const auto selectable = [&screen] {
            std::vector<int> camps;
            for (const UI::LIST_BOX_ELEM& line : screen.selectCamp.list->elements)
                if (line.selectable != 0)
                    camps.push_back(static_cast<int>(line.userValue));
            return camps;
        };
        EXPECT_EQ(selectable(), (std::vector<int>{2})) << start;
        EXPECT_EQ(screen.selectCamp.SelectedCamp(), 2);
        // One second before the end, at 599, the lock still holds; at 600 the next frame lifts it
        // in the open screen.
        HQ_TESTING::HeldCalendar() = start + 10 * 60 - 1;
        Frame();
        EXPECT_EQ(selectable(), (std::vector<int>{2})) << start;
        HQ_TESTING::HeldCalendar() = start + 10 * 60;
        Frame();
        EXPECT_EQ(selectable(), (std::vector<int>{0, 1, 2, 3})) << "without reopening, " << start;
        UI::CloseAllDialogs();
        NET::VNET::StopClient();
    }
}

TEST_F(MapScreens, NoLastCampQueryOfflineOrAsAiHostAndNoAnswerShowsTheNotice) {
    // The first pass is offline and the second is connected as AI host. Neither sends the query,
    // so the screen is enabled at once.
    for (const bool aiHost : {false, true}) {
        StartOptions().aiHost = aiHost ? 1 : 0;
        if (aiHost)
            Connect();
        UI::MAP_MN_DIALOG& screen = OpenArena(1);
        EXPECT_EQ(SentCodes().find("61"), std::string::npos);
        EXPECT_EQ(screen.enabled, 1);
        UI::CloseAllDialogs();
        NET::VNET::StopClient();
    }
    StartOptions().aiHost = 0;
    Define({"[Misc]", "ChangeCampDelay = 15"});
    // A lock is planted for camp 3 beforehand, so that the zero found after opening proves that
    // entering cleared it.
    UI::CampLockTimes()[3] = HQ_TESTING::HeldCalendar();
    Connect();
    UI::MAP_MN_DIALOG& screen = OpenArena(1);
    EXPECT_EQ(UI::CampLockTimes()[3], 0u) << "entering clears the locks";
    // Moves the game time past the wait for an answer. The next frame puts a notice above the
    // screen and enables it again, with no camp locked.
    host.gameTime += 10001;
    Frame();
    ASSERT_NE(UI::TopDialog(), &screen);
    EXPECT_EQ(screen.enabled, 1);
    EXPECT_EQ(UI::CampLockTimes()[0] | UI::CampLockTimes()[3], 0u);
}

TEST_F(MapScreens, ChoosingACampRaisesTheChangeAndEnablesFly) {
    // Records the camp of each change event, so the test can tell that one choice raises exactly
    // one event.
    struct CAMP_WATCH : GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP> {
        void Receive(UI::EVENT_LOBBY_CHANGE_CAMP& event) override { camps.push_back(event.camp); }
        std::vector<int> camps;
    } watch;
    Define({}, {"Camps = 0-1-3"});
    pilot.side = -1;
    UI::MAP_MN_DIALOG& screen = OpenArena();
    EXPECT_EQ(Values(*screen.selectCamp.list), (std::vector<int>{0, 1, 3}));
    EXPECT_STREQ(screen.selectCamp.text.c_str(), " (US)") << "no camp: the first line";
    EXPECT_STREQ(screen.colours.names.text.c_str(), "US");
    // The first argument is a row, not a camp: with camps 0, 1 and 3 listed, row 2 is camp 3.
    screen.selectCamp.Select(2, 1);
    EXPECT_EQ(pilot.side, 3);
    EXPECT_EQ(watch.camps, (std::vector<int>{3}));
    EXPECT_EQ(screen.flyButton.enabled, 1);
    EXPECT_EQ(screen.insignia.currentCamp, 3);

    // Digits written together form one alliance and dashes separate the sides. A group of two or
    // more is put in brackets and the sides are joined by T1540. With no shared group, as in
    // 0-1-3, or with a single group, the text is T1539 alone.
    const struct {
        const char* camps;
        const char* text;
    } alliances[] = {
        {"Camps = 01-2", "(US+GB) T1540 SU"},
        {"Camps = 0-1-3", "T1539"},
        {"Camps = 02-13", "(US+SU) T1540 (GB+GE)"},
        {"Camps = 0", "T1539"},
    };
    for (const auto& a : alliances) {
        Define({}, {a.camps});
        EXPECT_EQ(HQ::BuildAlliancesText(), a.text) << a.camps;
    }
}

TEST_F(MapScreens, ColourChangesReachTheMapTablePreferencesAndTheDefaultsButton) {
    UI::MAP_MN_DIALOG& screen = OpenArena();
    Frame();
    EXPECT_EQ(screen.colours.restore.enabled, 0) << "all colours are the defaults";
    screen.colours.names.Select(2, 1);
    // The colour goes to the camp selected in the names box, so the names line must be selected
    // first.
    screen.colours.colours.Select(0, 1);  // colour number 0 for camp 2
    EXPECT_EQ(ActiveSideColours()[2], 0);
    EXPECT_EQ(GameConfig().sideColours[2], 0);
    // The blink colour is 15 unless the camp's own colour is 15, when it becomes 14; otherwise the
    // blinking would not be visible.
    EXPECT_EQ(MAPI::MapState().blinkColour, 15);
    Frame();
    EXPECT_EQ(screen.colours.restore.enabled, 1) << "on the next drawing";
    // Rows and colour numbers are not the same thing: row 13 stands for colour 15.
    screen.colours.colours.Select(13, 1);  // colour 15
    EXPECT_EQ(MAPI::MapState().blinkColour, 14);
    // Restoring gives camp 2 its default 12 at once, but the button only turns off again at the
    // next frame.
    screen.colours.choice.RestoreDefaults();
    EXPECT_EQ(ActiveSideColours()[2], 12);
    Frame();
    EXPECT_EQ(screen.colours.restore.enabled, 0);
    UI::CloseAllDialogs();

    // One group: the sixth line edits the shared colour, which is saved too.
    Define({}, {"Camps = 0"});
    UI::MAP_HQ_DIALOG& hq = OpenHq();
    // Five camps plus the shared line make six, and the shared one at index 5 is already selected,
    // so a colour can be chosen without picking a name.
    EXPECT_EQ(hq.colours.names.list->Count(), 6);
    EXPECT_EQ(hq.colours.names.list->selected, 5);
    hq.colours.colours.Select(1, 1);
    EXPECT_EQ(ActiveSideColours()[5], 1);
    EXPECT_EQ(GameConfig().sideColours[5], 1);
}

TEST_F(MapScreens, WithoutAMissionTheScreenRunsTheWorldClockFromTheDefinition) {
    // The fake clock records each start, and the scope makes it the world clock for the rest of
    // this test.
    GAME_TESTING::FAKE_WORLD_CLOCK worldClock;
    GAME_TESTING::SCOPED_INTERFACE<WORLD_CLOCK> clockScope{worldClock};
    SetLocalTimeMinutesSource([] { return 13 * 60 + 5; });
    Define({"[Reality]", "Date = 10-Jul-1940", "Time = 14:00"});
    // Must be cleared before the screen opens, because opening is what starts the clock when no
    // mission exists.
    mapWorld.mission = false;
    UI::MAP_HQ_DIALOG& screen = OpenHq();
    ASSERT_EQ(worldClock.starts.size(), 1u);
    EXPECT_EQ(worldClock.starts[0].year, 1940);
    EXPECT_EQ(worldClock.starts[0].startTick, created) << "the definition's creation time";
    // 120 seconds after the definition was created, its 14:00 has become 14:02. The current time
    // line is separate and comes from the local time source.
    HQ_TESTING::HeldCalendar() = created + 120;
    Frame();
    EXPECT_STREQ(screen.militaryTime.text.c_str(), "T1708 10-Jul-1940 14:02");
    EXPECT_NE(std::string(screen.currentTime.text.c_str()).find("T1709 "), std::string::npos);
    UI::CloseAllDialogs();
    // With a mission running the second screen must not start the clock again, so the count of
    // starts stays at 1.
    mapWorld.mission = true;
    OpenArena();
    EXPECT_EQ(worldClock.starts.size(), 1u) << "a running mission keeps its clock";
    SetLocalTimeMinutesSource(nullptr);
}

}  // namespace
