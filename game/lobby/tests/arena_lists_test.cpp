/*
 * Checks how the lobby's arenas become list rows and texts: grouping, sorting and greying in the
 * list box, the quick start's name match, and the description and camp panel of a definition. The
 * list reads its arenas through a source the fixture points at its own table, so a test fills the
 * table first and then calls Fill() or the single-row methods. The text functions need no list and
 * are checked on definitions built in place. The texts are numbered, so an expected "T1619" is
 * text 1619 whatever its wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/lists/arena_info.h"
#include "lobby/lists/arena_list_box.h"
#include "lobby/state/lobby_arenas.h"
#include "ui/testing/numbered_texts.h"

namespace {

// The game data's texts, numbered; the list shows the test's own arenas.
class ArenaLists : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        // The source is shared by all list boxes, not set for this one, so TearDown must take it
        // back before the table is destroyed.
        UI::ARENA_LIST_BOX::SetSourceForTests(&arenas);
    }
    void TearDown() override {
        UI::ARENA_LIST_BOX::SetSourceForTests(nullptr);
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Writes the entry straight into the table, without a definition and without touching the
    // list; a row appears only after Fill() or AddArenaRow().
    void Add(std::uint32_t id, const char* name, const char* type, int installed = 1) {
        UI::ARENA_STRUCT arena;
        arena.id = id;
        arena.name = name;
        arena.lobbyType = type;
        arena.terrainInstalled = installed;
        arenas.arenas.push_back(std::move(arena));
    }
    // Each row's name-column text (a header's or an arena's), in list order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < list.Count(); ++r) {
            const UI::LIST_BOX_ELEM& e = list.elements[r];
            rows.push_back(e.texts[UI::ARENA_LIST_BOX::kNameColumn].c_str());
        }
        return rows;
    }

    UI::LOBBY_ARENAS arenas;
    UI::ARENA_LIST_BOX list{"ARENA_LIST_BOX"};
};

TEST_F(ArenaLists, AnEmptyTableGivesAnEmptyListWithoutHeaders) {
    list.Fill();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindGroupHeader("Dogfight"), -1);
}

TEST_F(ArenaLists, GroupsComeInTypeOrderEachOpenedByItsHeaderWithArenasByName) {
    Add(1, "zulu", "Training");
    Add(2, "Bravo", "dogfight");
    Add(3, "alpha", "Training");
    Add(4, "Charlie", "Dogfight");
    list.Fill();
    // "dogfight" and "Dogfight" are one group, whose header takes Bravo's spelling. "alpha" comes
    // before "zulu" although it was added later.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"dogfightT1619", "Bravo", "Charlie", "TrainingT1619", "alpha",
                                                "zulu"}));
    // Headers are neither selectable nor an arena; the header of a type is
    // found without regard to case.
    EXPECT_EQ(list.elements[0].selectable, 0);
    EXPECT_EQ(list.elements[0].textColour, UI::ARENA_LIST_BOX::kHeaderColour);
    EXPECT_EQ(list.useElementFonts, 1);
    EXPECT_EQ(list.elements[0].fontNumber, UI::ARENA_LIST_BOX::kHeaderFont);
    EXPECT_EQ(list.elements[1].fontNumber, -1) << "an arena in the list's own font";
    // A header row answers 0, so 0 cannot serve as an arena's id.
    EXPECT_EQ(list.RowArena(0), 0u);
    EXPECT_EQ(list.RowArena(1), 2u);
    EXPECT_EQ(list.FindGroupHeader("DOGFIGHT"), 0);
    // The group is the header's text without the ending that text 1619 adds.
    EXPECT_EQ(UI::HeaderGroup("TrainingT1619"), "Training");

    // A group's last arena removed takes its header; another group keeps its own.
    list.RemoveArenaRow(2, "dogfight");
    EXPECT_EQ(list.FindGroupHeader("dogfight"), 0) << "Charlie is of that type too";
    arenas.Remove(4);
    // Arena 2 is still in the table here, yet the header goes: what counts is the rows left in the
    // list.
    list.RemoveArenaRow(4, "Dogfight");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"TrainingT1619", "alpha", "zulu"}));

    // One added later is sorted into its place with a new header.
    Add(5, "Echo", "Bombing");
    // Only the id is passed, so the arena must already be in the table.
    list.AddArenaRow(5, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"BombingT1619", "Echo", "TrainingT1619", "alpha", "zulu"}));
}

TEST_F(ArenaLists, AnArenaWithoutItsTerrainIsGreyAndCannotBeChosen) {
    Add(1, "Far", "Dogfight", 0);
    Add(2, "Near", "Dogfight");
    list.Fill();
    const int far = list.FindElemByData(1);
    ASSERT_GE(far, 0);
    EXPECT_EQ(list.elements[far].textColour, UI::ARENA_LIST_BOX::kUnavailableColour);
    EXPECT_EQ(list.elements[far].selectable, 0);
    // The call returns 1 although nothing was selected; only the selected field tells.
    EXPECT_EQ(list.Select(far, 0), 1);
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(list.elements[list.FindElemByData(2)].selectable, 1);
}

TEST_F(ArenaLists, ThePlayerCountIsWrittenIntoTheArenasRow) {
    Add(7, "A", "Dogfight");
    list.Fill();
    list.SetPlayerCount(7, 12);
    list.SetPlayerCount(99, 3);  // no such row: nothing
    EXPECT_STREQ(list.elements[list.FindElemByData(7)].texts[4].c_str(), "(12)");
}

TEST_F(ArenaLists, TheFillSelectsTheLobbysArenaAgain) {
    Add(1, "A", "Dogfight");
    Add(2, "B", "Dogfight");
    // This is a place in the table, not an id or a row: place 1 holds the arena with id 2, and the
    // header shifts the rows by one.
    arenas.currentIndex = 1;
    list.Fill();
    EXPECT_EQ(list.RowArena(list.selected), 2u);
}

TEST(ArenaQuickStart, ANameMatchesWholeOrUpToTheArenasLastSlash) {
    UI::LOBBY_ARENAS arenas;
    for (auto [id, name] : {std::pair<std::uint32_t, const char*>{1, "A/B"}, {2, "Main"}, {3, "x/y/z"}}) {
        UI::ARENA_STRUCT arena;
        arena.id = id;
        arena.name = name;
        arenas.arenas.push_back(std::move(arena));
    }
    struct CASE {
        const char* name;
        std::uint32_t id;
    };
    // Only the arena's name is cut, and only at its last slash: "x/y/z" answers to "x/y" but not
    // to "x", and "Main/B" does not find "Main". No match, like an empty name, gives 0.
    for (const CASE& c : {CASE{"A", 1}, CASE{"a/b", 1}, CASE{"MAIN", 2}, CASE{"x/y", 3}, CASE{"x", 0},
                          CASE{"Main/B", 0}, CASE{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UI::QuickStartArena(arenas, c.name), c.id);
    }
    UI::LOBBY_ARENAS onlyA;
    UI::ARENA_STRUCT a;
    a.id = 9;
    a.name = "A";
    onlyA.arenas.push_back(std::move(a));
    EXPECT_EQ(UI::QuickStartArena(onlyA, "A/B"), 0u) << "A/B does not match A";
}

class ArenaInfo : public ArenaLists {
protected:
    GAME_DEF_TESTING::DEFINITION_WORLD world;
};

// One text per rule, joined without blanks and ended by a full stop. The first definition sets
// start, the cockpit view and a password, and has three more texts at its end than the plain one,
// T1611 to T1613.
TEST_F(ArenaInfo, TheDescriptionNamesEachRuleInOrder) {
    GAME_DEF d;
    d.physicsLevel = 2;
    d.limitedAmmo = 0;
    d.limitedFuel = 1;
    d.blackout = 0;
    d.redout = 1;
    d.start = 1;
    d.onlyCockpitView = 1;
    d.password = "secret";
    EXPECT_EQ(UI::ArenaDescription(d), "T1598 T1601T1602T1604T1605T1608T1609T1611T1612T1613.");
    GAME_DEF plain;
    plain.physicsLevel = 0;
    plain.start = 0;
    plain.onlyCockpitView = 0;
    EXPECT_EQ(UI::ArenaDescription(plain), "T1598 T1599T1602T1603T1605T1607T1609.");
}

TEST_F(ArenaInfo, TheRealismTextIsTheLevelOfTheSetPhysicsChooses) {
    struct CASE {
        int physics;        // "Physics": which set applies
        std::uint8_t bits;  // that set's realism level bits
        const char* text;
    };
    // The physics number picks one of three sets, and anything above 2 uses the last, so 7 reads
    // set 2. In that set 0 gives T1599, 1 gives T1600, and both 2 and 3 give T1601.
    for (const CASE& c : {CASE{0, 2, "T1601"}, CASE{2, 0, "T1599"}, CASE{1, 1, "T1600"}, CASE{1, 3, "T1601"},
                          CASE{7, 1, "T1600"}}) {
        GAME_DEF d;
        d.physicsLevel = c.physics;
        d.physics[std::min(c.physics, 2)][0] = c.bits;
        const std::string description = UI::ArenaDescription(d);
        // "T1598 " and the five characters of the realism text make 11.
        EXPECT_EQ(description.substr(0, 11), std::string("T1598 ") + c.text)
            << c.physics << "/" << int{c.bits};
    }
}

TEST_F(ArenaInfo, CampsOfOneSideAreJoinedAndSidesParted) {
    GAME_DEF d;
    d.camps = std::make_unique<CAMP_ALLIANCES>();
    // Camps 0 and 2 are on one side, camp 1 on the other.
    d.camps->SetText("02-1");
    d.camps->Parse();
    // Counts go by camp number, not by place in the panel: the second place shows camp 2 and so
    // its count 5, the third camp 1 with 4.
    const int counts[5] = {3, 4, 5, 6, 7};
    const UI::CAMP_PANEL panel = UI::ArenaCampPanel(d, counts);
    EXPECT_EQ(panel.names[0], "US");
    EXPECT_EQ(panel.names[1], "SU");
    EXPECT_EQ(panel.names[2], "GB");
    EXPECT_EQ(panel.players[0], "3");
    EXPECT_EQ(panel.players[1], "5");
    EXPECT_EQ(panel.players[2], "4");
    EXPECT_EQ(panel.names[3], "");
    // Sign 1 joins two camps of a side and 2 parts the sides. Between the player counts only the
    // parting sign is shown; a joined pair has 0 there.
    EXPECT_EQ(panel.campSigns, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(panel.playerSigns, (std::array<int, 4>{0, 2, 0, 0}));
    // Without counts the player texts stay empty.
    EXPECT_EQ(UI::ArenaCampPanel(d, nullptr).players[0], "");
}

}  // namespace
