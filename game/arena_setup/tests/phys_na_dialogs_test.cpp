/*
 * Checks the two physics pages of the wizard, PHYS_NA_DIALOG and PHYS2_NA_DIALOG. A test builds a
 * definition with three packed physics sets, hands it to a page, works the page's controls, and
 * reads the sets back from the page's gameDef. StoreTab writes the controls into the definition,
 * and OpenTab passes the definition on to the other page. Two things must be kept apart
 * throughout: physicsLevel, which picks the set in use, and the level held inside a set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/phys2_na_dialog.h"
#include "arena_setup/wizard/phys_na_dialog.h"
#include "dialogs/dialog_stack.h"
#include "prefs/game_config.h"

namespace {

// The levels 0, 1 and 2 are arcade, intermediate and realistic; they index the definition's sets
// and match the rows of the flight-model combo.
class PhysicsTabs : public ARENA_SETUP_TESTS::WIZARD_FIXTURE {
protected:
    // Every set at its level's defaults, the level in use as given.
    static std::unique_ptr<GAME_DEF> Definition(int levelInUse) {
        std::unique_ptr<GAME_DEF> d = GAME_DEF_TESTING::ReadLines({"[Main]", "Terrain = 4"});
        for (int level = 0; level < 3; ++level) {
            PLN_PHYS_OPTIONS set;
            set.SetDefaults(level);
            // The definition holds its sets packed, so a set is filled as a PLN_PHYS_OPTIONS and
            // packed into its slot.
            d->physics[level] = set.Pack();
        }
        d->physicsLevel = levelInUse;
        return d;
    }
    // Returns an unpacked copy; editing it does not touch the definition, which is why Change
    // packs the result back.
    static PLN_PHYS_OPTIONS Set(const GAME_DEF& d, int level) { return UI::DefinitionSet(d, level); }
    static void Change(GAME_DEF& d, int level, void (*edit)(PLN_PHYS_OPTIONS&)) {
        PLN_PHYS_OPTIONS set = Set(d, level);
        edit(set);
        d.physics[level] = set.Pack();
    }
    // The page takes over the definition, so a test must look at it through the page's gameDef
    // afterwards.
    static UI::PHYS_NA_DIALOG* OpenFirst(std::unique_ptr<GAME_DEF> d) {
        return new UI::PHYS_NA_DIALOG("", "Source", std::move(d));
    }
    static UI::PHYS2_NA_DIALOG* OpenSecond(std::unique_ptr<GAME_DEF> d) {
        return new UI::PHYS2_NA_DIALOG("", "Source", std::move(d));
    }
    static std::string Text(const UI::NA_STATIC_TEXT& text) { return text.GetText().c_str(); }
    // As a click: the state flipped with notification.
    static void Flip(UI::CHECK_BOX& box) { box.SetChecked(box.checked != 0 ? 0 : 1, 1); }
    // Tells whether a row may be chosen, which is separate from whether the combo as a whole is
    // enabled.
    static bool Selectable(const UI::COMBO_BOX& combo, int row) { return combo.list->IsElemSelectable(row); }
};

TEST_F(PhysicsTabs, TheSliderRangesOfTheLayoutKeepEveryStorableValue) {
    UI::PHYS_NA_DIALOG* first = OpenFirst(Definition(0));
    UI::PHYS2_NA_DIALOG* second = OpenSecond(Definition(0));
    // Ranges are in slider positions, not in the members' own units. The critical angle's -150 to
    // -100 stands for 1.50 to 1.00, and the soft touchdown's 30 to 150 for 3.0 to 15.0 m/s.
    const struct {
        const UI::NA_PHYS_SLIDER& slider;
        int minimum, maximum;
    } ranges[] = {{first->dragOnAoaSlider, 10, 100},     {first->criticalAoaSlider, -150, -100},
                  {first->fuselMomSlider, 30, 100},      {first->tailMomSlider, 10, 100},
                  {first->tailEffSlider, -50, 50},       {second->gForceSlider, 75, 100},
                  {second->overspeedSlider, -150, -100}, {second->softSlider, 30, 150},
                  {second->crashSlider, 70, 200},        {second->taxiOutSlider, 20, 500},
                  {second->taxiOnSlider, 50, 600}};
    for (const auto& r : ranges) {
        EXPECT_EQ(r.slider.minimum, r.minimum) << r.slider.name.c_str();
        EXPECT_EQ(r.slider.maximum, r.maximum) << r.slider.name.c_str();
    }
}

TEST_F(PhysicsTabs, SlidersShowTheirMembersAsPositionsAndTexts) {
    // Builds a new definition per call, because opening a page moves the one it is given away.
    const auto definition = [] {
        std::unique_ptr<GAME_DEF> d = Definition(1);
        Change(*d, 1, [](PLN_PHYS_OPTIONS& s) {
            s.tailEffIncr = -0.25f, s.overspeed = 1.2f, s.gForce = 0.8f, s.softTouchdown = 6.0f;
            s.taxiing1 = 25.0f, s.criticalAOA = 1.25f, s.dragOnAOA = 0.5f;
        });
        return d;
    };
    UI::PHYS_NA_DIALOG* first = OpenFirst(definition());
    // The position is the increment times -100, and the text is 1 plus the increment: -0.25 gives
    // 25 and "0.75".
    EXPECT_EQ(first->tailEffSlider.position, 25);
    EXPECT_EQ(Text(first->tailEffValue), "0.75");
    // A negated scale: 1.25 sits at -125, so larger values lie further left.
    EXPECT_EQ(first->criticalAoaSlider.position, -125);
    EXPECT_EQ(Text(first->criticalAoaValue), "1.25");
    EXPECT_EQ(Text(first->dragOnAoaValue), "0.50");
    // The soft touchdown of 6 m/s is 1181 ft/min, and the taxiing speed of 25 m/s is 90 km/h or
    // 55.9 mph, shown as 56.
    const struct {
        int metric;
        const char* soft;
        const char* taxiing;
    } units[] = {{1, "6 T2143", "90 T2145"}, {0, "1181 T2144", "56 T2146"}};
    for (const auto& u : units) {
        // Set before the page opens, since its texts are written in the units then preferred.
        GameConfig().metric = u.metric;
        UI::PHYS2_NA_DIALOG* second = OpenSecond(definition());
        // The position is -100 times the member, but the text is not that percentage: 1.2 reads
        // "87%", while the g-force of 0.8 reads "80%".
        EXPECT_EQ(second->overspeedSlider.position, -120);
        EXPECT_EQ(Text(second->overspeedValue), "87%");
        EXPECT_EQ(second->gForceSlider.position, 80);
        EXPECT_EQ(Text(second->gForceValue), "80%");
        EXPECT_EQ(second->softSlider.position, 60);
        EXPECT_EQ(Text(second->softValue), u.soft);
        EXPECT_EQ(second->taxiOutSlider.position, 250);
        EXPECT_EQ(Text(second->taxiOutValue), u.taxiing);
        // Storing turns positions back into members, so -120 must return 1.2 and 250 must return
        // 25, in feet as in metres.
        second->StoreTab();
        const PLN_PHYS_OPTIONS stored = Set(*second->gameDef, 1);
        EXPECT_FLOAT_EQ(stored.overspeed, 1.2f);
        EXPECT_FLOAT_EQ(stored.gForce, 0.8f);
        EXPECT_FLOAT_EQ(stored.taxiing1, 25.0f);
        UI::CloseDialogsDownTo(1, second);
    }
    std::unique_ptr<GAME_DEF> zero = Definition(2);
    EXPECT_EQ(Text(OpenFirst(std::move(zero))->tailEffValue), "1.00");
}

TEST_F(PhysicsTabs, SwitchingTheFlightModelKeepsTheEditsOfEachSet) {
    UI::PHYS_NA_DIALOG* page = OpenFirst(Definition(0));
    ASSERT_EQ(page->flightModelCombo.Selected(), 0);
    EXPECT_EQ(page->windCheck.checked, 0) << "arcade";
    Flip(page->windCheck);
    page->tailEffSlider.SetPosition(10, 1, 1);
    // Selecting with notification first keeps the controls' edits in the set being left, then
    // shows the chosen set. Without the first step the arcade edits would be gone on the way back.
    page->flightModelCombo.Select(2, 1);
    EXPECT_EQ(page->windCheck.checked, 1) << "realistic";
    EXPECT_EQ(page->tailEffSlider.position, 0);
    Flip(page->windCheck);
    page->flightModelCombo.Select(0, 1);
    EXPECT_EQ(page->windCheck.checked, 1) << "the arcade edit";
    EXPECT_EQ(page->tailEffSlider.position, 10);
    // Both edited sets must reach the definition, not just the one on show: arcade with wind on
    // and position 10 as -0.1, realistic with wind off.
    page->StoreTab();
    EXPECT_EQ(page->gameDef->physicsLevel, 0);
    EXPECT_EQ(Set(*page->gameDef, 0).wind, 1);
    EXPECT_FLOAT_EQ(Set(*page->gameDef, 0).tailEffIncr, -0.1f);
    EXPECT_EQ(Set(*page->gameDef, 2).wind, 0) << "the realistic edit";
    EXPECT_EQ(Set(*page->gameDef, 2).level, 2);
}

TEST_F(PhysicsTabs, LeavingOnIntermediateMakesItTheLevelInUseForTheSecondTab) {
    std::unique_ptr<GAME_DEF> d = Definition(0);
    // A set whose own level disagrees with the level in use.
    Change(*d, 0, [](PLN_PHYS_OPTIONS& s) { s.level = 2; });
    UI::PHYS_NA_DIALOG* page = OpenFirst(std::move(d));
    // The combo follows the definition's physicsLevel of 0, not the 2 written inside the arcade
    // set.
    EXPECT_EQ(page->flightModelCombo.Selected(), 0) << "the level in use";
    page->flightModelCombo.Select(1, 1);
    ASSERT_EQ(page->OpenTab(UI::NA_PAGE::kPhysics2), 0);
    // OpenTab has already put the second page up, so the first one is closed and the second is
    // found on top of the stack.
    UI::CloseDialogsDownTo(1, page);
    auto* second = dynamic_cast<UI::PHYS2_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameDef->physicsLevel, 1);
    EXPECT_EQ(Set(*second->gameDef, 1).level, 1);
    // Leaving on intermediate stores that set only; the odd level 2 inside the arcade set has to
    // survive.
    EXPECT_EQ(Set(*second->gameDef, 0).level, 2) << "the arcade set is not written over";
    EXPECT_EQ(second->gForceCombo.Selected(), 1) << "the intermediate set";
    EXPECT_EQ(second->gForceSlider.enabled, 1) << "moderate: the slider shows";
    EXPECT_EQ(second->physics2TabButton.enabled, 0);
}

TEST_F(PhysicsTabs, TheRealisticLevelRefusesTheEasiestEntries) {
    std::unique_ptr<GAME_DEF> d = Definition(2);
    Change(*d, 2, [](PLN_PHYS_OPTIONS& s) { s.trimmers = 3; });
    UI::PHYS_NA_DIALOG* first = OpenFirst(std::move(d));
    EXPECT_FALSE(Selectable(first->trimmersCombo, 3));
    // Row 3 is refused at this level, so the stored 3 has no row to select. StoreTab must read -1
    // as "leave the member alone" and not write it.
    EXPECT_EQ(first->trimmersCombo.Selected(), -1) << "the refused entry is not selected";
    EXPECT_EQ(first->torqueCheck.enabled, 1);
    EXPECT_EQ(first->stallHeader.enabled, 1);
    first->StoreTab();
    EXPECT_EQ(Set(*first->gameDef, 2).trimmers, 3) << "kept";
    first->flightModelCombo.Select(0, 1);
    EXPECT_TRUE(Selectable(first->trimmersCombo, 3));
    // The torque box was usable at the realistic level and goes off with the switch to arcade,
    // showing that the choice updates enabled states too.
    EXPECT_EQ(first->torqueCheck.enabled, 0);
    EXPECT_EQ(first->compressibilityHeader.enabled, 0);
    UI::PHYS2_NA_DIALOG* second = OpenSecond(Definition(2));
    // The casts give the four pointers one type, which a braced list in a range-for needs.
    for (const UI::COMBO_BOX* combo : {static_cast<const UI::COMBO_BOX*>(&second->gearCombo),
                                       static_cast<const UI::COMBO_BOX*>(&second->gForceCombo),
                                       static_cast<const UI::COMBO_BOX*>(&second->overspeedCombo),
                                       static_cast<const UI::COMBO_BOX*>(&second->heatingCombo)}) {
        EXPECT_FALSE(Selectable(*combo, 0)) << combo->name.c_str();
        EXPECT_TRUE(Selectable(*combo, 1)) << combo->name.c_str();
    }
    EXPECT_EQ(second->gForceSlider.enabled, 0) << "full: no moderate slider";
    UI::PHYS2_NA_DIALOG* arcade = OpenSecond(Definition(0));
    EXPECT_TRUE(Selectable(arcade->gearCombo, 0));
}

TEST_F(PhysicsTabs, ValuesTheEntriesCannotShowSurviveAVisit) {
    std::unique_ptr<GAME_DEF> d = Definition(1);
    // Neither value has a row of its own: 8 leaves the ammunition combo without a selection, while
    // 3 is shown on the last heating row, 2.
    Change(*d, 1, [](PLN_PHYS_OPTIONS& s) { s.ammoMultiplier = 8, s.engineHeating = 3; });
    UI::PHYS_NA_DIALOG* first = OpenFirst(std::move(d));
    EXPECT_EQ(first->ammoCombo.Selected(), -1);
    ASSERT_EQ(first->OpenTab(UI::NA_PAGE::kPhysics2), 0);
    UI::CloseDialogsDownTo(1, first);
    auto* second = dynamic_cast<UI::PHYS2_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->heatingCombo.Selected(), 2) << "shown as the last entry";
    // Storing an untouched combo must not replace 3 by the row 2 that stands for it; only the
    // choice made below changes the member.
    second->StoreTab();
    EXPECT_EQ(Set(*second->gameDef, 1).ammoMultiplier, 8);
    EXPECT_EQ(Set(*second->gameDef, 1).engineHeating, 3);
    second->heatingCombo.Select(1, 1);
    second->StoreTab();
    EXPECT_EQ(Set(*second->gameDef, 1).engineHeating, 1) << "the player's choice";
    std::unique_ptr<GAME_DEF> chosen = Definition(1);
    Change(*chosen, 1, [](PLN_PHYS_OPTIONS& s) { s.ammoMultiplier = 8; });
    UI::PHYS_NA_DIALOG* again = OpenFirst(std::move(chosen));
    again->ammoCombo.Select(2, 1);
    again->StoreTab();
    EXPECT_EQ(Set(*again->gameDef, 1).ammoMultiplier, 2);
}

TEST_F(PhysicsTabs, TheLimitSwitchesAndLevelsShowTheirSliders) {
    UI::PHYS2_NA_DIALOG* page = OpenSecond(Definition(1));
    EXPECT_EQ(page->softSlider.enabled, 1);
    // Switching off the touchdown limit disables its sliders, headers and values but leaves the
    // taxiing group alone, which has a switch of its own.
    Flip(page->touchDownCheck);
    EXPECT_EQ(page->softSlider.enabled, 0);
    EXPECT_EQ(page->crashHeader.enabled, 0);
    EXPECT_EQ(page->crashValue.enabled, 0);
    EXPECT_EQ(page->taxiOnSlider.enabled, 1);
    Flip(page->taxiingCheck);
    EXPECT_EQ(page->taxiOnSlider.enabled, 0);
    // Row 2 is the full damage, which has no use for the moderate slider, so the slider and its
    // header go off.
    page->overspeedCombo.Select(2, 1);
    EXPECT_EQ(page->overspeedSlider.enabled, 0);
    EXPECT_EQ(page->overspeedHeader.enabled, 0);
    page->StoreTab();
    const PLN_PHYS_OPTIONS stored = Set(*page->gameDef, 1);
    EXPECT_EQ(stored.touchDownSpeedLimit, 0);
    EXPECT_EQ(stored.taxiingSpeedLimit, 0);
    EXPECT_EQ(stored.overspeedHullDamage, 2);
    // A disabled slider is still stored, so 10 m/s is there again if the limit is switched back
    // on.
    EXPECT_FLOAT_EQ(stored.softTouchdown, 10.0f) << "still stored";
}

}  // namespace
