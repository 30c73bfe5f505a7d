/*
 * Builds small trees of plane elements by hand, draws the damage report into a recording screen
 * and checks the texts, positions and colours that come out. The fixture mounts the game data and
 * loads the texts first, because the expected words come from them. The same tree walk serves the
 * strength, flag and bay tests; the bay test also fills the bomb and torpedo tables, which
 * teardown empties again.
 */
#include "cockpit/displays/damage_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/elements/element.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "flight/tests/store_table_support.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

class DamageReport : public ::testing::Test {
protected:
    // The loaded state is noted before anything is loaded, so that TearDown frees the texts only
    // if this fixture brought them in. If the mount fails, the fatal assertion leaves SetUp before
    // LoadGameTexts and the test body is skipped, but TearDown still runs.
    void SetUp() override {
        loaded_ = GAME::GameTextTable() != nullptr;
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
    }
    void TearDown() override {
        LoadedBombTable().Free();
        LoadedTorpedoTable().Free();
        if (!loaded_)
            GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Hangs a new element under the parent and returns it so that it can be a parent in turn. The
    // position goes into the id, where 1 means left. Nothing here deletes the element, and the
    // pointer is used only while the root is in scope.
    PLN_ELEM* Child(PLN_ELEM& parent, int kind, std::uint16_t position, float strength) {
        auto* e = new PLN_ELEM(&parent, nullptr, kind);
        e->id = position;
        e->strength = strength;
        parent.AddChild(e);
        return e;
    }
    bool loaded_ = false;
};

TEST_F(DamageReport, UnnamedKindsGetNoLineButTheirChildrenAreIndented) {
    PLN_ELEM root(nullptr, nullptr, 0);
    PLN_ELEM* wing = Child(root, 2, 1, 100.0f);
    PLN_ELEM* group = Child(*wing, 11, 0, 100.0f);
    Child(*group, 6, 0, 95.0f);
    Child(root, 6, 0, 20.0f);
    Child(root, 6, 0, 19.0f);
    RECORDING_SCREEN_MANAGER screen;
    COCKPIT::DAMAGE_REPORT_INPUT input;
    input.root = &root;
    input.strength = 80.0f;
    input.y = 100;
    // The 4 matches the wing and the three fuselages: neither the heading with the plane's own 80%
    // nor the group of kind 11 is counted.
    EXPECT_EQ(COCKPIT::DrawDamageReport(screen, input), 4);
    // One indent is as wide as this text in font 2, so the expected columns follow the recorder's
    // character width.
    const int indent = screen.GetTextWidth(2, "2221");
    ASSERT_NE(screen.FindText("Plane: 80%"), nullptr);
    EXPECT_EQ(screen.FindText("Plane: 80%")->colour, 14);
    const auto* left = screen.FindText("Left ");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->x, 10 + indent);
    EXPECT_EQ(left->y, 100 + 12);
    const auto* wingLine = screen.FindText("Wing 100%");
    ASSERT_NE(wingLine, nullptr);
    EXPECT_EQ(wingLine->x, 10 + 3 * indent) << "two indents after its position";
    EXPECT_EQ(wingLine->colour, 10);
    // The fuselage under the unnamed group: one indent below the wing.
    const auto* under = screen.FindTextStarting("Fuselage  95%");
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->colour, 14) << "95 is yellow";
    ASSERT_NE(screen.FindText("Fuselage  20%"), nullptr);
    EXPECT_EQ(screen.FindText("Fuselage  20%")->colour, 14) << "20 is yellow";
    ASSERT_NE(screen.FindText("Fuselage  19%"), nullptr);
    EXPECT_EQ(screen.FindText("Fuselage  19%")->colour, 12) << "19 is red";
}

TEST_F(DamageReport, EnginesOfATwinAreNumberedLeftOneAndEveryOtherTwo) {
    EXPECT_STREQ(COCKPIT::EngineNumber(1, 2), "(1) ");
    EXPECT_STREQ(COCKPIT::EngineNumber(2, 2), "(2) ");
    EXPECT_STREQ(COCKPIT::EngineNumber(0, 2), "(2) ");
    EXPECT_STREQ(COCKPIT::EngineNumber(2, 3), "(3) ");
    // With four engines the value 4 is added to the side: 1 | 4 = 5 gives the first number and 2 |
    // 4 = 6 the last.
    EXPECT_STREQ(COCKPIT::EngineNumber(1 | 4, 4), "(1) ");
    EXPECT_STREQ(COCKPIT::EngineNumber(2 | 4, 4), "(4) ");
    for (int kind : {0, 1, 11, 12, 14, 17, 18}) EXPECT_TRUE(COCKPIT::IsUnnamedKind(kind)) << kind;
    EXPECT_FALSE(COCKPIT::IsUnnamedKind(19));
}

TEST_F(DamageReport, ADamageFlagTurnsItsElementRed) {
    PLN_ELEM root(nullptr, nullptr, 0);
    Child(root, 6, 0, 100.0f);
    RECORDING_SCREEN_MANAGER screen;
    COCKPIT::DAMAGE_REPORT_INPUT input;
    input.root = &root;
    // Bit 16 belongs to kind 6 here. At strength 100 the line would otherwise have colour 10, so
    // the 12 can come only from the flag.
    input.flags = 1u << 16;
    COCKPIT::DrawDamageReport(screen, input);
    ASSERT_NE(screen.FindTextStarting("Fuselage"), nullptr);
    EXPECT_EQ(screen.FindTextStarting("Fuselage")->colour, 12);
}

TEST_F(DamageReport, ABayListsTheStoresItStillCarries) {
    FLIGHT_TESTING::Fill(LoadedBombTable(), GAMEDATA::BombTableFormat(),
                         {FLIGHT_TESTING::STORE_FIELDS{{"kind", 2}, {"country", 0}, {"mass", 250}}});
    FLIGHT_TESTING::Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(),
                         {FLIGHT_TESTING::STORE_FIELDS{{"kind", 1}, {"country", 0}, {"mass", 900}}});
    PLN_PHYS plane;
    auto* bay = new PLN_BAY_OR_RACK(&plane, &plane, 0);
    plane.AddChild(bay);
    bay->strength = 100.0f;
    const struct {
        unsigned bombs;
        bool torpedo;
        const char* stores;
    } cases[] = {{3, false, " 3 x 250kg bombs;"},
                 {1, false, " 1 x 250kg bomb;"},
                 {2, true, " 2 x 250kg bombs; 1 x 900kg torpedo;"},
                 {0, false, ""}};
    for (const auto& c : cases) {
        // The load word is written anew for each case, so one plane and bay serve them all. The 2
        // names the bomb kind of the row filled above, which supplies the 250kg.
        plane.carriedLoad[0][1] =
            RACK_LOAD::WithBombCount(0, 2, c.bombs) | (c.torpedo ? RACK_LOAD::kTorpedo1 : 0u);
        // A fresh recorder for each case, so that a line from the case before cannot match.
        RECORDING_SCREEN_MANAGER screen;
        COCKPIT::DAMAGE_REPORT_INPUT input;
        input.root = &plane;
        COCKPIT::DrawDamageReport(screen, input);
        bool found = false;
        for (const auto& text : screen.texts)
            found = found || text.text.find(std::string(c.stores) + " 100%") != std::string::npos;
        EXPECT_TRUE(found) << "\"" << c.stores << "\"";
    }
}

}  // namespace
