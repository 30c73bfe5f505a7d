/*
 * Checks the mission form's pure rules on their own, then the missions page with the form inside
 * it. The page tests share a fixture that installs a fake pilot record, a game definition, a map
 * world and a scene finder, then opens the page through the flight menu. A test raises server
 * events or calls Create and reads the outcome from the page's two lists, the messages handed to
 * the network library or the process-wide mission list. The form's choices live in FormState(),
 * outside the page, so a test that writes them directly does it before Open or calls Refresh
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "hud/map_world.h"
#include "inflight/missions/mission_form_rules.h"
#include "inflight/missions/new_mission_form.h"
#include "inflight/tests/inflight_fixture.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/testing/fake_hooks.h"

namespace {

namespace FORM = UI::MISSION_FORM;

// ---- the rules ----

TEST(MissionFormRules, GridSizeAndTexts) {
    struct CASE {
        int worldSize2, size;
    };
    // Sizes 16 to 18 act as powers of two cut into squares of 2048: 2^17 / 2048 = 64 squares a
    // side. The values 0 and 40 lie outside that range and fall back to 64.
    for (const CASE& c : {CASE{0, 64}, CASE{17, 64}, CASE{16, 32}, CASE{18, 128}, CASE{40, 64}})
        EXPECT_EQ(FORM::GridSize(c.worldSize2), c.size) << c.worldSize2;
    struct COLUMN {
        int n;
        const char* letters;
    };
    // Letters count in base 26 without a zero digit, so Z (26) is followed by AA (27). Column 64
    // is 2 * 26 + 12, hence BL. Each pair is checked in both directions.
    for (const COLUMN& c : {COLUMN{1, "A"}, COLUMN{26, "Z"}, COLUMN{27, "AA"}, COLUMN{52, "AZ"},
                            COLUMN{53, "BA"}, COLUMN{64, "BL"}}) {
        EXPECT_EQ(FORM::GridColumnLetters(c.n), c.letters);
        EXPECT_EQ(FORM::FindColumn(c.letters, 64), c.n);
    }
    // Squares are numbered from 1, which leaves 0 free to mean that the text names no square of
    // this grid.
    EXPECT_EQ(FORM::FindColumn("BM", 64), 0);  // column 65 is off a 64 grid
    EXPECT_EQ(FORM::FindRow("64", 64), 64);
    EXPECT_EQ(FORM::FindRow("65", 64), 0);
    EXPECT_EQ(FORM::FindRow(" 7", 64), 0);  // the boxes hold no blanks
    // Letters are accepted here and read as their column number, while FindRow wants digits.
    EXPECT_EQ(FORM::FindEitherForm("C", 64), 3);
    // The limit follows the longest text a grid can need: "64" and "BL" take two characters, "128"
    // takes three.
    EXPECT_EQ(FORM::CoordinateTextLimit(64), 2);
    EXPECT_EQ(FORM::CoordinateTextLimit(128), 3);
}

TEST(MissionFormRules, TextsByTypeIndexAndKind) {
    struct CASE {
        // t is the mission type's index and k the object kind. A text number of 0 means that this
        // part of the line is left out.
        int t, k, to, at, destinationAt;
        bool row, trailing;
    };
    // The "at" text depends on the type alone: 2266 for type 0 and 2269 for the others. The "to"
    // text and the destination's "at" are present or absent together, but row and trailing are
    // separate answers: type 1 with kind 12 has no destination row and still has the trailing one.
    const CASE cases[] = {
        {0, 0, 2267, 2266, 2269, true, true},   {0, 5, 0, 2266, 0, true, true},
        {0, 11, 0, 2266, 0, true, true},        {1, 1, 2268, 2269, 2269, true, true},
        {1, 7, 2268, 2269, 2269, false, false}, {1, 12, 0, 2269, 0, false, true},
        {2, 4, 2268, 2269, 2269, true, true},   {2, 2, 0, 2269, 0, false, false},
        {2, 6, 0, 2269, 0, false, false},       {2, 10, 0, 2269, 0, false, true},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(FORM::ToTextNumber(c.t, c.k), c.to) << c.t << " " << c.k;
        EXPECT_EQ(FORM::AtTextNumber(c.t), c.at) << c.t;
        EXPECT_EQ(FORM::DestinationAtTextNumber(c.t, c.k), c.destinationAt) << c.t << " " << c.k;
        EXPECT_EQ(FORM::DestinationRowExists(c.t, c.k), c.row) << c.t << " " << c.k;
        EXPECT_EQ(FORM::TrailingEmptyCampRow(c.t, c.k), c.trailing) << c.t << " " << c.k;
    }
    EXPECT_EQ(FORM::FirstTypeRowText(3), 2169);
    EXPECT_EQ(FORM::FirstTypeRowText(4), 2170);
    // Kind 4 is offered or not according to the second argument, while kind 9 is refused even when
    // that argument is 1.
    EXPECT_FALSE(FORM::FirstRowOffered(4, 0));
    EXPECT_TRUE(FORM::FirstRowOffered(4, 1));
    EXPECT_FALSE(FORM::FirstRowOffered(9, 1));
}

TEST(MissionFormRules, EnemyCamps) {
    struct CASE {
        const char* camps;
        int c, own;
        bool enemy;
    };
    // A dash separates groups of allied camps, so under "01-23" camp 1 is a friend of camp 0 and
    // camp 2 is not. A camp missing from the string, such as 4, is an enemy. With an empty string
    // every camp but one's own counts as an enemy.
    for (const CASE& c : {CASE{"01-23", 1, 0, false}, CASE{"01-23", 2, 0, true}, CASE{"01-23", 0, 3, true},
                          CASE{"01-23", 0, 0, false}, CASE{"01-23", 4, 0, true}, CASE{"", 1, 1, false},
                          CASE{"", 1, 2, true}}) {
        EXPECT_EQ(FORM::IsEnemyCamp(c.camps, c.c, c.own), c.enemy) << c.camps << " " << c.c << " " << c.own;
        // Type 1 takes friendly camps, type 2 takes enemy camps and type 3 takes none, so the
        // first two answers are exact opposites for the same pair of camps.
        EXPECT_EQ(FORM::CampAllowed(1, c.camps, c.c, c.own), !c.enemy);
        EXPECT_EQ(FORM::CampAllowed(2, c.camps, c.c, c.own), c.enemy);
        EXPECT_FALSE(FORM::CampAllowed(3, c.camps, c.c, c.own));
    }
}

TEST(MissionFormRules, MessagesAreWrittenFieldByFieldAndTextsAreBounded) {
    FORM::POSITION_MISSION at;
    at.listType = 1, at.pilotCamp = 2, at.missionsTime = 7, at.x = 1.5f, at.y = -2.0f, at.z = 3.0f;
    at.radius = 2048, at.targetClass = 11, at.camp = 4, at.text = "go";
    const std::vector<std::uint8_t> m110 = FORM::PositionMessage(at);
    // 20 bytes of fixed fields, the two letters of "go" and the closing zero.
    ASSERT_EQ(m110.size(), 20u + 2u + 1u);
    EXPECT_EQ((std::vector<int>{m110[0], m110[1], m110[2], m110[3]}), (std::vector<int>{110, 1, 2, 7}));
    float y = 0;
    // The float is rebuilt from its four little-endian bytes and copied with memcpy, because a
    // cast of the byte pointer could break alignment and aliasing rules.
    const std::uint32_t bits = CORE::LoadLE32(&m110[8]);
    std::memcpy(&y, &bits, sizeof y);
    EXPECT_EQ(y, -2.0f);
    EXPECT_EQ(CORE::LoadLE16(&m110[16]), 2048u);
    EXPECT_EQ(m110[18], 11);
    EXPECT_EQ(m110[19], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m110[20])), "go");

    FORM::SCENE_MISSION scene;
    // The two bytes of 0x1234 differ, so a swapped byte order would show. The text is longer than
    // the limit, so the cut is exercised by the same message.
    scene.listType = 2, scene.scene = 0x1234, scene.text = std::string(2000, 'x');
    const std::vector<std::uint8_t> m109 = FORM::SceneMessage(scene);
    ASSERT_EQ(m109.size(), 7u + FORM::kMaxSceneText + 1u);  // cut at the message's limit
    EXPECT_EQ(m109[4], 0x34);
    EXPECT_EQ(m109[5], 0x12);
    EXPECT_EQ(m109[6], 0);
    EXPECT_EQ(m109.back(), 0);
    // Byte 6 follows the list type: 0 for list 2 and 1 for list 1.
    scene.listType = 1;
    EXPECT_EQ(FORM::SceneMessage(scene)[6], 1);
    // The position message has its own text limit, applied after its 20 fixed bytes. The closing
    // zero comes on top of the limit in both messages.
    at.text = std::string(1500, 'y');
    EXPECT_EQ(FORM::PositionMessage(at).size(), 20u + FORM::kMaxPositionText + 1u);

    // Doubling every percent sign lets the text pass through a printf-style format once and come
    // out unchanged, even when the sign is the last character.
    EXPECT_EQ(FORM::DoublePercent("a%n%"), "a%%n%%");
}

// ---- the page and the form ----

class MAP_WORLD_17 : public MAPI::MAP_WORLD {
public:
    MAPI::WORLD_CONSTANTS Constants() const override {
        MAPI::WORLD_CONSTANTS constants;
        constants.worldSize2 = worldSize2;
        return constants;
    }
    bool PlayerPosition(VECTOR3& out) const override {
        out = position;
        return true;
    }
    // A test may change this before Open, since the form takes its grid size from the world: 18
    // gives 128 squares a side.
    int worldSize2 = 17;
    VECTOR3 position{1000.5f, -3000.25f, 400.0f};
};

class FAKE_PLACES : public FORM::PLACES {
public:
    int NearestAirfieldScene(const VECTOR3&) const override { return airfieldScene; }
    int NearestSceneOfType(const VECTOR3&, int type) const override {
        // Recording the type shows that a lookup really took place, which matters when the
        // lookup's failure leaves no other trace. The vector is mutable because the interface
        // method is const.
        asked.push_back(type);
        return typeScene;
    }
    int airfieldScene = 0x0102;
    int typeScene = 9;
    mutable std::vector<int> asked;
};

// Kept at namespace scope so that the camp callback in SetUp can read it without capturing the
// fixture.
int g_pilotCamp = 2;

class MissionsPage : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    using PAGE = UI::FLIGHT_FULL_MISSIONS_DIALOG;

    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        // The form state outlives the page and therefore the test as well. Without this reset the
        // choices of one test would become the starting choices of the next.
        FORM::FormState() = FORM::FORM_STATE();
        record.side = 2;
        // The percent sign in the name tells doubled text from plain text in the mission lines
        // below.
        std::strcpy(record.name.data(), "a%n");
        pilots.currentPilotFile = [this] { return withRecord ? &record : nullptr; };
        g_pilotCamp = 2;
        UI::DYNAMIC_MISSIONS::SetPilotCamp([](int* camp) {
            *camp = g_pilotCamp;
            return true;
        });
        // "01-23" decides which camps count as enemies, and PlayerMissionsTime comes back as byte
        // 3 of a position message.
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(
            {"[Main]", "Camps = 01-23", "Type = m", "[Misc]", "PlayerMissionsTime = 9"}));
        MAPI::MAP_WORLD::SetCurrent(&world);
        FORM::SetPlaces(&places);
    }
    void TearDown() override {
        // Dialogs are closed while the world, the places and the definition are still installed.
        // The pointers are then cleared, because world and places are members that die with the
        // fixture.
        UI::CloseAllDialogs();
        FORM::SetPlaces(nullptr);
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        SetCurrentGameDef(nullptr);
        UI::DYNAMIC_MISSIONS::SetPilotCamp(nullptr);
        FORM::FormState() = FORM::FORM_STATE();
        INFLIGHT_FIXTURE::TearDown();
    }
    PAGE& Open() {
        UI::FlightMenuTab() = PAGE::kOwnTab;
        UI::FLIGHT_DIALOG::OpenCurrentPage(1);
        auto* page = dynamic_cast<PAGE*>(UI::TopDialog());
        // A fatal ASSERT_ cannot be used here, since it returns without a value and this function
        // has to return a reference.
        EXPECT_NE(page, nullptr);
        // One round of dialog processing lets the page bring its controls up to date before a test
        // looks at them.
        UI::ProcessDialogs();
        return *page;
    }
    static std::vector<std::string> Lines(const UI::LIST_BOX& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i) lines.push_back(list.elements[i].texts[0].c_str());
        return lines;
    }
    static void CampList(std::vector<NET::MISSION_SHORT_INFO> missions) {
        NET::EVENT_DYNAMIC_MISSIONS event;
        // After this event the page shows its lists; before it, the page is in text mode and both
        // stay empty.
        event.full = 0, event.missions = std::move(missions);
        Raise(event);
    }
    static void Add(const char* text, int type, int camp, int id) {
        NET::EVENT_ADD_ONE_DYNAMIC_MISSION event;
        event.text = text, event.a = type, event.camp = camp, event.missionId = id;
        Raise(event);
    }
    static void Square(PAGE& page, const char* row, const char* column) {
        page.newMission->row.SetText(row);
        page.newMission->column.SetText(column);
    }
    std::vector<std::uint8_t> OnlySent() {
        const auto sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        // An empty vector comes back when nothing was sent, so the caller's size check stops the
        // test before a byte is indexed.
        return sent.empty() ? std::vector<std::uint8_t>() : sent[0];
    }
    static std::string TextOf(const std::vector<std::uint8_t>& message, std::size_t at) {
        // The text is read up to its closing zero, and the size check keeps the index inside the
        // message.
        return message.size() > at ? std::string(reinterpret_cast<const char*>(&message[at])) : "";
    }

    PILOT_FILE record;
    bool withRecord = true;
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    // Declared after pilots, which it refers to, so it is destroyed first and the registration
    // ends before the fake goes away.
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    MAP_WORLD_17 world;
    FAKE_PLACES places;
};

TEST_F(MissionsPage, ListsFollowTheRelaysOffensiveAboveDefensiveBelow) {
    PAGE& page = Open();
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    ASSERT_NE(UI::DynamicMissions(), nullptr);  // made by the factory, in text mode
    Add("arena text", -1, 2, -1);
    EXPECT_TRUE(Lines(page.offensive.missions).empty());  // text mode shows nothing
    EXPECT_EQ(page.cancelButton.visible, 0);
    EXPECT_EQ(page.okButton.left, 499);

    // Type 2 goes to the defensive list, while types 1 and 7 both land in the offensive one.
    CampList({{"a", 1, 10}, {"b", 2, 11}, {"c", 7, 12}});
    EXPECT_EQ(Lines(page.offensive.missions), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Lines(page.defensive.missions), std::vector<std::string>{"b"});
    EXPECT_EQ(page.offensive.missions.topIndex, 0);  // shorter than the view

    // This mission belongs to camp 3 while the pilot's side is 2, so it is not counted: "b" and
    // the eight added lines make nine.
    Add("other camp", 2, 3, 13);
    for (int i = 0; i < 8; ++i) Add(("d" + std::to_string(i)).c_str(), 2, 2, 20 + i);
    const UI::LIST_BOX& defensive = page.defensive.missions;
    ASSERT_EQ(defensive.Count(), 9);
    EXPECT_EQ(defensive.topIndex, 9 - defensive.visibleRows);  // scrolled to the end

    NET::EVENT_DELETE_ONE_DYNAMIC_MISSION gone;
    gone.a = 2, gone.camp = 2, gone.missionId = 11;
    Raise(gone);
    EXPECT_EQ(Lines(page.defensive.missions).front(), "d0");
    NET::EVENT_CHANGE_ONE_DYNAMIC_MISSION changed;
    changed.text = "A", changed.a = 1, changed.camp = 2, changed.missionId = 10;
    Raise(changed);
    EXPECT_EQ(Lines(page.offensive.missions), (std::vector<std::string>{"A", "c"}));

    record.side = 7;  // no camp's missions
    // Changing the record raises no event, so the refresh has to be asked for by hand.
    page.RefreshLists();
    EXPECT_TRUE(Lines(page.offensive.missions).empty());
    record.side = 2;
    withRecord = false;
    page.RefreshLists();
    EXPECT_TRUE(Lines(page.defensive.missions).empty());
    withRecord = true;
    UI::DestroyDynamicMissions();
    page.RefreshLists();
    EXPECT_TRUE(Lines(page.offensive.missions).empty());
}

TEST_F(MissionsPage, CoordinateBoxesStepAndTheNoticeGivesTheRanges) {
    world.worldSize2 = 18;  // 128 squares a side
    PAGE& page = Open();
    auto& form = *page.newMission;
    EXPECT_EQ(form.size, 128);
    form.row.SetText("125");
    // A step past the end is clamped to the last square: 125 plus a page ends at 128. Likewise J,
    // column 10, minus 26 ends at A.
    form.row.Step(form.row.PageStep());
    EXPECT_EQ(std::string(form.row.GetText().c_str()), "128");
    form.column.SetText("J");
    form.column.Step(-form.column.PageStep());
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "A");
    page.SetFocus(&form.column);
    PressKey(196);  // End
    // 128 is 4 * 26 + 24, hence DX. A page down from there gives 102, which is 3 * 26 + 24, hence
    // CX.
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "DX");
    PressKey(192);  // the up arrow stops at the edge
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "DX");
    PressKey(198);  // page down: 26 columns
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "CX");
    PressKey(191);  // Home
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "A");
    form.column.SetText("");
    EXPECT_EQ(form.column.OnKeyDown(1, 1), 0);  // Escape in an empty box is the dialog's
    form.column.SetText("DX");
    Click(*form.spins[5]);  // the column's +1 spin at the edge stays
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "DX");
    form.row.SetText("x");  // no row: the spin starts from 1
    Click(*form.spins[1]);
    EXPECT_EQ(std::string(form.row.GetText().c_str()), "2");
    EXPECT_EQ(form.row.maxLength, 3);
}

TEST_F(MissionsPage, LettersInTheRowBoxEnableCreateButOpenTheNotice) {
    PAGE& page = Open();
    auto& form = *page.newMission;
    Square(page, "C", "C");
    UI::ProcessDialogs();
    // Create is enabled although "C" is no row. The stricter check comes in Create() itself, which
    // returns 0 and opens the notice.
    EXPECT_EQ(form.create.enabled, 1);
    EXPECT_EQ(form.Create(), 0);
    EXPECT_EQ(TopName(), "NEW_MISSION_ERROR_DIALOG");
    auto* notice = dynamic_cast<UI::NEW_MISSION_ERROR_DIALOG*>(UI::TopDialog());
    ASSERT_NE(notice, nullptr);
    // The texts appear by number in these tests, so the ranges stand out: rows 1 to 64 and columns
    // A to BL.
    EXPECT_EQ(std::string(notice->text.GetText().c_str()), "T2165 1T2166 64 ;");
    EXPECT_EQ(std::string(notice->text_.GetText().c_str()), "T2167 AT2166 BL  !");
    EXPECT_EQ(form.row.hasFocus, 1);
    PressKey(42);  // a modifier keeps it
    EXPECT_EQ(TopName(), "NEW_MISSION_ERROR_DIALOG");
    PressKey(57);
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    Square(page, "5", "5");  // a number in the column box: the column is not found
    EXPECT_EQ(form.Create(), 0);
    host.Click(10, 10);
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MissionsPage, OnlineMissionAtAPositionKeepsTheServersFormatAndDoublesThePlayersPercents) {
    Connect();
    PAGE& page = Open();
    // Dropping what connecting and opening may have sent leaves the form's own message as the
    // single one to check.
    library.sent.clear();
    Square(page, "10", "AB");
    EXPECT_EQ(page.newMission->Create(), 1);
    const std::vector<std::uint8_t> m = OnlySent();
    ASSERT_GE(m.size(), 21u);
    EXPECT_EQ(m[0], 110);
    EXPECT_EQ(m[1], 2);  // type code 1: the defensive list
    EXPECT_EQ(m[2], 2);
    EXPECT_EQ(m[3], 9);
    EXPECT_EQ(CORE::LoadLE16(&m[16]), 2048u);
    const std::string text = TextOf(m, 20);
    EXPECT_EQ(m.size(), 20u + text.size() + 1u);
    EXPECT_EQ(text.rfind("T2169  T2240 ", 0), 0u) << text;  // type code 1: no camp text
    // The single %s is left for the server to fill in, while the percent in the player's name is
    // doubled. One formatting pass therefore restores "a%n".
    EXPECT_NE(text.find("T2266 %s T2267  T2270 T2269 ?,? (a%%n)"), std::string::npos)
        << text;  // empty destination
    // The first "%n)" must be the tail of "%%n)", so no undoubled copy of the name comes earlier.
    EXPECT_EQ(text.find("%n)"), text.find("%%n)") + 1);

    library.sent.clear();
    EXPECT_EQ(page.newMission->Create(), 1);  // the same square within 2 s
    EXPECT_TRUE(Sent().empty());
    // A repeat for the same square is swallowed for 2000 units of game time; at exactly 2000 it
    // goes out again.
    host.gameTime += 2000;
    page.newMission->Create();
    EXPECT_EQ(Sent().size(), 1u);

    // The connection lost, nothing more leaves and nothing is stored offline-style.
    NET_TESTING::FAKE_MISSION_EXIT exits;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_EXIT> exitScope{exits};
    NET::VNET::Instance()->OnConnectionLost(1, nullptr, 0);
    library.sent.clear();
    host.gameTime += 2000;
    page.newMission->Create();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(UI::DynamicMissions()->Count(), 0);
}

TEST_F(MissionsPage, KindZeroCarriesThePlanesPositionAndRadiusFifty) {
    Connect();
    // Set before Open, so that the combos and the coordinate boxes are built for this kind.
    FORM::FormState().objectKind = 0;
    PAGE& page = Open();
    UI::ProcessDialogs();
    auto& form = *page.newMission;
    EXPECT_EQ(form.row.enabled, 0);
    EXPECT_EQ(std::string(form.row.GetText().c_str()), "34");  // 65536 / 2 + 3000 in squares of 2048
    // Half of the 131072 wide world is 65536, and (65536 + 1000.5) / 2048 = 32.49, so the plane is
    // in the 33rd column, AG.
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "AG");
    library.sent.clear();
    form.Create();
    const std::vector<std::uint8_t> m = OnlySent();
    ASSERT_GE(m.size(), 20u);
    float x = 0;
    const std::uint32_t bits = CORE::LoadLE32(&m[4]);
    std::memcpy(&x, &bits, sizeof x);
    // The plane's exact coordinate is sent, not one worked out from the square shown in the boxes.
    EXPECT_EQ(x, 1000.5f);
    EXPECT_EQ(CORE::LoadLE16(&m[16]), 50u);
}

TEST_F(MissionsPage, SceneMissionsNeedAPlace) {
    Connect();
    FORM::FormState().objectKind = 12;
    FORM::FormState().missionType = 2;
    PAGE& page = Open();
    library.sent.clear();
    Square(page, "3", "C");
    page.newMission->Create();
    const std::vector<std::uint8_t> m = OnlySent();
    ASSERT_GE(m.size(), 8u);
    EXPECT_EQ(m[0], 109);
    EXPECT_EQ(m[1], 1);
    // Kind 12 takes its scene from NearestAirfieldScene; kind 11 below goes through
    // NearestSceneOfType.
    EXPECT_EQ(CORE::LoadLE16(&m[4]), 0x0102u);
    EXPECT_EQ(m[6], 1);
    const std::string text = TextOf(m, 7);
    EXPECT_EQ(text.rfind("T2171 T1837 T2248 ", 0), 0u) << text;  // the camp by its text
    EXPECT_NE(text.find(" T2248 T2269 3,C (a%%n)"), std::string::npos) << text;

    library.sent.clear();
    FORM::FormState().objectKind = 11;
    page.newMission->Refresh();
    // A different square keeps the two second repeat rule out of play, so the missing scene is
    // what stops this mission.
    Square(page, "4", "C");
    places.typeScene = -1;  // no such scene: nothing sent or stored
    page.newMission->Create();
    EXPECT_TRUE(Sent().empty());
    // One entry in all: kind 11 asked for type 2, and the earlier mission of kind 12 asked for no
    // type.
    EXPECT_EQ(places.asked, std::vector<int>{2});
}

TEST_F(MissionsPage, OfflineTheLineGoesToTheListAndThePage) {
    PAGE& page = Open();
    // With the list gone, Create has to make a new one before it can store the line.
    UI::DestroyDynamicMissions();
    Square(page, "10", "AB");
    EXPECT_EQ(page.newMission->Create(), 1);
    ASSERT_NE(UI::DynamicMissions(), nullptr);
    ASSERT_EQ(UI::DynamicMissions()->Count(), 1);
    const UI::MISSIONS_STRUCT& entry = UI::DynamicMissions()->GetMission(0);
    EXPECT_EQ(entry.kind, 2);
    EXPECT_EQ(entry.missionId, -1);
    // Offline no server fills in the %s, so the line carries "*,*" instead, and the name keeps its
    // single percent.
    EXPECT_NE(entry.text.find("T2266 *,* "), std::string::npos) << entry.text;
    EXPECT_NE(entry.text.find("(a%n)"), std::string::npos) << entry.text;
    EXPECT_EQ(page.defensive.missions.Count(), 1);  // the line, its double blanks laid out as one
    EXPECT_EQ(page.offensive.missions.Count(), 0);

    withRecord = false;  // no pilot record: nothing sent or stored
    // Well past the repeat interval, so the missing record is the reason why nothing is added.
    host.gameTime += 5000;
    page.newMission->Create();
    EXPECT_EQ(UI::DynamicMissions()->Count(), 1);
}

}  // namespace

namespace {

// Returns the combo's rows by text, with a "-" appended to those that cannot be selected, so one
// comparison covers both order and availability.
std::vector<std::string> Rows(const UI::COMBO_BOX& combo) {
    std::vector<std::string> rows;
    for (int i = 0; i < combo.list->Count(); ++i)
        rows.push_back(std::string(combo.list->elements[i].texts[0].c_str()) +
                       (combo.list->IsElemSelectable(i) ? "" : "-"));
    return rows;
}

TEST_F(MissionsPage, CombosFollowTheChoices) {
    PAGE& page = Open();
    auto& form = *page.newMission;
    FORM::FORM_STATE& state = FORM::FormState();
    // Type "m" offers every first-row kind but 9; the first type row follows the kind.
    EXPECT_EQ(form.object.list->Count(), 13);
    EXPECT_EQ(Rows(form.type), (std::vector<std::string>{"T2169", "T2171"}));
    // Attack: only the enemies of camp 2 under "01-23" (0, 1 and the unnamed 4).
    form.type.Select(1, 1);
    EXPECT_EQ(state.missionType, 2);
    // Each camp is named by its own text.
    EXPECT_EQ(Rows(form.camp), (std::vector<std::string>{"T1837", "T1838", "T1839-", "T1840-", "T1841"}));
    // A unit kind fixes the destination to an airfield and disables both destination combos.
    form.type.Select(0, 1);
    // The row is looked up by kind, because a row's position in the list need not equal its kind.
    form.object.Select(form.object.list->FindElemByData(6), 1);
    EXPECT_EQ(state.objectKind, 6);
    EXPECT_EQ(Rows(form.type).front(), "T2170");
    EXPECT_EQ(Rows(form.destinationObject), std::vector<std::string>{"T2270"});
    EXPECT_EQ(form.destinationObject.enabled, 0);
    EXPECT_EQ(form.destinationCamp.enabled, 0);
    EXPECT_EQ(state.destinationKind, 9);
    // A building kind has no destination: its boxes are disabled and emptied.
    form.destinationRow.SetText("3");
    form.object.Select(form.object.list->FindElemByData(10), 1);
    EXPECT_EQ(state.toText, "");
    EXPECT_EQ(form.destinationRow.enabled, 0);
    EXPECT_EQ(std::string(form.destinationRow.GetText().c_str()), "");
    // The choices outlive the page.
    UI::CloseAllDialogs();
    PAGE& again = Open();
    EXPECT_EQ(again.newMission->object.list->elements[again.newMission->object.list->selected].userValue, 10);
}

}  // namespace
