/*
 * Drives the difficulty and limits pages of the options window and compares what their controls
 * show with the edited physics sets, one for each realism level 0 to 2. A test usually names a
 * level in the definition, opens the window through OpenOn and then works the controls. Changes
 * land in the edited sets, which are shared state reached through State(), and the definition's
 * own level and packed physics are checked after the dialogs close. The definition has to be in
 * place before the window opens, because the opened window starts at its level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/tests/options_window.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using ARENA_SETUP_TESTS::OpenOptions;
using ARENA_SETUP_TESTS::OPTIONS_WINDOW;
using UI::ARENA_OPTIONS;

class PhysicsPages : public ARENA_SETUP_FIXTURE {
protected:
    static UI::ARENA_OPTIONS_STATE& State() { return UI::ArenaOptionsState(); }
    // Gives the live set, not a copy. A write through it reaches the member at once, but the
    // controls show it only after a reload. Levels run from 0 to 2.
    static PLN_PHYS_OPTIONS& Set(int level) { return State().editedPhysOptions[level]; }
    // A definition at this realism level ("air").
    static void Press(UI::TAB_::TAB_BUTTON& tab) {
        // Both halves of a click are sent, down and then up, as a player's press would deliver
        // them.
        tab.SetPressed(1, 0, 0);
        tab.SetPressed(0, 0, 0);
    }
    // Opened on the difficulty or the limits page; the edited sets at
    // their levels' defaults, then changed by `change`, the pages reloaded.
    template <class CHANGE>
    static OPTIONS_WINDOW& OpenOn(bool limits, CHANGE change) {
        OPTIONS_WINDOW& d = OpenOptions();
        if (limits)
            Press(d.body.tabs.limitsTab);
        else
            Press(d.body.tabs.difficultyTab);
        // Done after opening, so the sets start from known values whatever physics the definition
        // brought along. The level being edited is not touched here.
        for (int level = 0; level < 3; ++level) Set(level).SetDefaults(level);
        change();
        // The sets were written behind the controls' backs, so the pages have to read them again.
        // This reload also applies the level's rules to the values, which the test of refused
        // items relies on.
        d.body.flightModel.ReloadPhysicsPages();
        return d;
    }
    static OPTIONS_WINDOW& OpenOn(bool limits) {
        return OpenOn(limits, [] {});
    }
    static std::string Shown(const UI::STATIC_TEXT& text) { return text.GetText().c_str(); }
    // The letters pick the set that the pages edit: 'a' is level 0, 'i' is level 1 and 'r' is
    // level 2.
    static void UseLevel(char letter) {
        UseDefinition({"[PlaneSettings]", std::string("Physics = ") + letter});
    }
};

TEST_F(PhysicsPages, ALevelChangeShowsTheOtherSetAndReachesTheDefinitionAtClose) {
    UseLevel('i');
    OPTIONS_WINDOW& d = OpenOn(false, [] {
        // Wind differs between the two sets, so the check box alone tells which one is on show.
        Set(1).wind = 0;
        Set(2).wind = 1;
    });
    ARENA_OPTIONS::DIFFICULTY& diff = d.body.difficulty;
    EXPECT_EQ(d.body.flightModel.Model.GetText(), "T1934");
    EXPECT_EQ(diff.Wind.checked, 0) << "set 1 shown";
    EXPECT_EQ(diff.TorqueMoments.enabled, 0);
    // Taken after the reload, so a later difference can come only from the change of level.
    const PACKED_PHYSICS_OPTIONS before[] = {Set(0).Pack(), Set(1).Pack(), Set(2).Pack()};
    const PLN_PHYS_OPTIONS realisticBefore = Set(2);

    d.body.flightModel.Model.Select(2, 1);
    EXPECT_EQ(State().editedRealism, 2);
    EXPECT_EQ(diff.Wind.checked, 1) << "set 2 shown";
    // The controls have different types, and a braced list needs one common type, hence the casts
    // to the base.
    for (UI::BASE_CNTR* c :
         {static_cast<UI::BASE_CNTR*>(&diff.TorqueMoments),
          static_cast<UI::BASE_CNTR*>(&diff.Compressibility), static_cast<UI::BASE_CNTR*>(&diff.StallSpin),
          static_cast<UI::BASE_CNTR*>(&diff.TorqueMomentsPrompt),
          static_cast<UI::BASE_CNTR*>(&diff.CompressibilityPrompt),
          static_cast<UI::BASE_CNTR*>(&diff.StallSpinPrompt)})
        EXPECT_EQ(c->enabled, 1);
    // Switching levels must not carry what the controls showed for set 1 into set 2, or the
    // reverse, so all three sets are compared in packed form.
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(Set(level).Pack(), before[level]) << "no value changes, level " << level;
    EXPECT_EQ(Set(2).trimmers, realisticBefore.trimmers);
    EXPECT_EQ(CurrentGameDef()->physicsLevel, 1) << "not while open";
    UI::CloseAllDialogs();
    EXPECT_EQ(CurrentGameDef()->physicsLevel, 2);
}

TEST_F(PhysicsPages, SetDefaultsRefillsOnlyTheSetOfTheCurrentLevel) {
    UseLevel('a');
    OPTIONS_WINDOW& d = OpenOn(true, [] {
        // 0.9 differs from level 0's default of 0.75, so a refilled set stands out from the two
        // that must stay as they are.
        for (int level = 0; level < 3; ++level) Set(level).SetGForce(0.9f);
    });
    d.body.flightModel.SetDefaults.OnClick();
    EXPECT_FLOAT_EQ(Set(0).gForce, 0.75f);
    EXPECT_FLOAT_EQ(Set(1).gForce, 0.9f);
    EXPECT_FLOAT_EQ(Set(2).gForce, 0.9f);
    // The medium slider runs from 0.75 to 1.0. The old 0.9 would sit at 0.6, so 0.0 shows that the
    // page took the refilled value.
    EXPECT_DOUBLE_EQ(d.body.limits.GForceLimitMedium.GetPosition(), 0.0) << "the page reloaded";
    UI::CloseAllDialogs();
    PLN_PHYS_OPTIONS stored;
    stored.Unpack(CurrentGameDef()->physics[0]);
    // The value has been through the packed form, so it is compared with a tolerance rather than
    // exactly.
    EXPECT_NEAR(stored.gForce, 0.75f, 0.01f);
}

TEST_F(PhysicsPages, SlidersBetweenTheirEnds) {
    OPTIONS_WINDOW& d = OpenOn(false);  // level 0: tail -0.25, critical angle 1.25
    ARENA_OPTIONS::DIFFICULTY& diff = d.body.difficulty;
    EXPECT_DOUBLE_EQ(diff.TailEff.GetPosition(), 0.25) << "-0.25 is 0.75 of 0.5 .. 1.5";
    EXPECT_EQ(diff.TailEff.ValueText(), "0.75");
    EXPECT_DOUBLE_EQ(diff.SetCriticalAOAInc.GetPosition(), 0.5) << "1.25 runs from 1.5 down";
    // The member pointer lets one loop check sliders that feed different members. The tail slider
    // stores its distance from 1: its right end reads 1.5 and stores 0.5, its left end reads 0.5
    // and stores -0.5. The critical angle runs backwards, from 1.5 on the left to 1.0 on the
    // right.
    const struct {
        ARENA_OPTIONS::DIFFICULTY::SLIDER* slider;
        double position;
        float stored;
        float PLN_PHYS_OPTIONS::*member;
    } moves[] = {{&diff.TailEff, 1.0, 0.5f, &PLN_PHYS_OPTIONS::tailEffIncr},
                 {&diff.TailEff, 0.0, -0.5f, &PLN_PHYS_OPTIONS::tailEffIncr},
                 {&diff.SetCriticalAOAInc, 1.0, 1.0f, &PLN_PHYS_OPTIONS::criticalAOA},
                 {&diff.SetCriticalAOAInc, 0.0, 1.5f, &PLN_PHYS_OPTIONS::criticalAOA},
                 {&diff.SetDragOnAOAPart, 0.0, 0.1f, &PLN_PHYS_OPTIONS::dragOnAOA},
                 {&diff.FuselMomPart, 0.0, 0.3f, &PLN_PHYS_OPTIONS::fuselMomPart}};
    for (const auto& m : moves) {
        m.slider->SetPosition(m.position);
        m.slider->OnChanged();
        EXPECT_FLOAT_EQ(Set(0).*m.member, m.stored) << m.position;
    }
    EXPECT_DOUBLE_EQ(UI::SliderPosition({0.75, 1.0}, 2.0), 1.0) << "beyond an end: at that end";
    // A range may run downwards: 1.5 + 0.8 * (1.0 - 1.5) = 1.1.
    EXPECT_DOUBLE_EQ(UI::SliderValue({1.5, 1.0}, 0.8), 1.1);
}

TEST_F(PhysicsPages, ItemsRefusedAtTheRealisticLevelMoveToTheNeighbour) {
    UseLevel('r');
    OPTIONS_WINDOW& d = OpenOn(false, [] {
        // Each of these values is refused at level 2. The reload in OpenOn moves them to the
        // nearest allowed one: trimmers from 3 to 2, the other two from 0 to 1.
        Set(2).trimmers = 3;
        Set(2).gearOverspeedDamage = 0;
        Set(2).engineHeating = 0;
    });
    ARENA_OPTIONS::DIFFICULTY::CHOICE& trimmers = d.body.difficulty.Trimmers;
    EXPECT_EQ(trimmers.GetText(), "T1938");
    EXPECT_EQ(Set(2).trimmers, 2);
    EXPECT_EQ(trimmers.list->IsElemSelectable(3), 0);
    EXPECT_EQ(d.body.limits.GearSpeedLimit.GetText(), "T1941");
    EXPECT_EQ(Set(2).gearOverspeedDamage, 1);
    EXPECT_EQ(d.body.limits.GearSpeedLimit.list->IsElemSelectable(0), 0);
    EXPECT_EQ(Set(2).engineHeating, 1);
    trimmers.Select(3, 1);
    EXPECT_EQ(Set(2).trimmers, 2) << "refused";
    // Below the realistic level every item is there.
    d.body.flightModel.Model.Select(1, 1);
    EXPECT_EQ(trimmers.list->IsElemSelectable(3), 1);
    EXPECT_EQ(d.body.limits.GearSpeedLimit.list->IsElemSelectable(0), 1);
}

TEST_F(PhysicsPages, TheMediumLimitsFollowTheirDamageLevel) {
    UseLevel('i');  // g-force 1 with 0.8, overspeed 1 with 1.1
    OPTIONS_WINDOW& d = OpenOn(true);
    ARENA_OPTIONS::LIMITS& l = d.body.limits;
    // Only item 1 uses the stored value: 0.8 lies at (0.8 - 0.75) / 0.25 = 0.2. Items 2 and 0 push
    // the slider to an end and disable it. The last row returns to item 1 to show that 0.8
    // survived the detour.
    const struct {
        int item;
        double position;
        int enabled;
        const char* text;
    } gforce[] = {{1, 0.2, 1, "80%"}, {2, 1.0, 0, "100%"}, {0, 0.0, 0, "0%"}, {1, 0.2, 1, "80%"}};
    for (const auto& g : gforce) {
        SCOPED_TRACE(g.item);
        l.GForceLimit.Select(g.item, 1);
        EXPECT_NEAR(l.GForceLimitMedium.GetPosition(), g.position, 1e-6);
        EXPECT_EQ(l.GForceLimitMedium.enabled, g.enabled);
        EXPECT_EQ(l.GForceLimitMediumPrompt.enabled, g.enabled);
        // The label takes its text while idling, so it is given a turn before the text is read.
        l.GForceLimitMedium_.OnIdle(0, 0);
        EXPECT_EQ(l.GForceLimitMedium_.GetText(), g.text);
        EXPECT_FLOAT_EQ(Set(1).gForce, 0.8f);
    }
    // Overspeed runs from 1.5 down to 1.0, which puts 1.1 at 0.8. The label shows the reciprocal:
    // 1 / 1.1 is 91% and, further down, 1 / 1.5 is 67%.
    EXPECT_NEAR(l.OverSpeedMedium.GetPosition(), 0.8, 1e-6);
    l.OverSpeedMedium_.OnIdle(0, 0);
    EXPECT_EQ(l.OverSpeedMedium_.GetText(), " 91%");
    l.OverSpeedMedium.SetPosition(0.0);
    l.OverSpeedMedium.OnChanged();
    EXPECT_FLOAT_EQ(Set(1).overspeed, 1.5f);
    l.OverSpeedMedium_.OnIdle(0, 0);
    EXPECT_EQ(l.OverSpeedMedium_.GetText(), " 67%");
    l.OverSpeedLimit.Select(0, 1);
    l.OverSpeedMedium_.OnIdle(0, 0);
    EXPECT_EQ(l.OverSpeedMedium_.GetText(), "  0%");
}

TEST_F(PhysicsPages, TheSpeedSlidersFollowTheirSwitchInThePlayersUnits) {
    for (int metric : {1, 0}) {
        SCOPED_TRACE(metric);
        GameConfig().metric = metric;
        UseLevel('i');
        OPTIONS_WINDOW& d = OpenOn(true);
        ARENA_OPTIONS::LIMITS& l = d.body.limits;
        // With the switch off, the sliders stand at 15 and 20 and the labels are hidden, yet the
        // set keeps its 10. Switching on again therefore brings back 10 and 15.
        l.TouchDownLimit.SetChecked(0, 1);
        EXPECT_EQ(Set(1).touchDownSpeedLimit, 0);
        EXPECT_DOUBLE_EQ(l.SoftTouchDownLimit.GetValue(), 15.0);
        EXPECT_DOUBLE_EQ(l.CrashTouchDownLimit.GetValue(), 20.0);
        EXPECT_EQ(l.SoftTouchDownLimit.enabled, 0);
        EXPECT_EQ(l.SoftTouchDownLimit_.visible, 0);
        EXPECT_EQ(l.CrashTouchDownLimit_.visible, 0);
        EXPECT_FLOAT_EQ(Set(1).softTouchdown, 10.0f) << "the member stays";
        l.TouchDownLimit.SetChecked(1, 1);
        EXPECT_EQ(l.SoftTouchDownLimit_.visible, 1);
        // The same speeds in two units: 10 m/s is 1968.5 feet per minute, shown as 1969, and 15
        // m/s is 2952.8, shown as 2953.
        EXPECT_THAT(Shown(l.SoftTouchDownLimit_), ::testing::HasSubstr(metric != 0 ? "10" : "1969"));
        EXPECT_THAT(Shown(l.CrashTouchDownLimit_), ::testing::HasSubstr(metric != 0 ? "15" : "2953"));
        EXPECT_THAT(Shown(l.SoftTouchDownLimit_), ::testing::HasSubstr(metric != 0 ? "T2143" : "T2144"));
        // The label's speed member holds the same number in both passes; only the text is
        // converted.
        EXPECT_NEAR(l.SoftTouchDownLimit_.speed, 10.0, 1e-9);
        EXPECT_NEAR(l.CrashTouchDownLimit_.speed, 15.0, 1e-9);
        UI::CloseAllDialogs();
    }
}

TEST_F(PhysicsPages, TheTaxiingSlidersHoldEveryLevelsDefaults) {
    UseLevel('r');
    OPTIONS_WINDOW& d = OpenOn(true);
    ARENA_OPTIONS::LIMITS& l = d.body.limits;
    EXPECT_DOUBLE_EQ(l.CountryTaxingLimit.GetValue(), 15.0);
    EXPECT_DOUBLE_EQ(l.AirfieldTaxingLimit.GetValue(), 35.0);
    // The labels show km/h: 15 * 3.6 = 54 and 35 * 3.6 = 126.
    EXPECT_THAT(Shown(l.CountryTaxingLimit_), ::testing::HasSubstr("54"));
    EXPECT_THAT(Shown(l.AirfieldTaxingLimit_), ::testing::HasSubstr("126"));
    EXPECT_FLOAT_EQ(Set(2).taxiing1, 15.0f) << "until the slider moves";
    l.CountryTaxingLimit.SetPosition(1.0);
    l.CountryTaxingLimit.OnChanged();
    EXPECT_FLOAT_EQ(Set(2).taxiing1, 50.0f);
}

TEST_F(PhysicsPages, TheArrowKeysStepASliderAndTheSetStoresEachStep) {
    UseLevel('i');
    OPTIONS_WINDOW& d = OpenOn(true);  // g-force 0.8: the crawler at 0.2
    ARENA_OPTIONS::LIMITS::SLIDER& medium = d.body.limits.GForceLimitMedium;
    // An arrow key moves a tenth of the track, 0.1 * 0.25 = 0.025. The rows build on each other:
    // 0.8 goes to 0.825, back to 0.8, then to either end.
    const struct {
        int key;
        float gForce;
    } keys[] = {{0x4D, 0.825f}, {0x4B, 0.8f}, {0x4F, 1.0f}, {0x47, 0.75f}};  // right, left, end, home
    for (const auto& k : keys) {
        medium.OnKeyDown(k.key, 1);
        EXPECT_NEAR(Set(1).gForce, k.gForce, 1e-5) << k.key;
    }
}

TEST_F(PhysicsPages, ReadOnlyTheEnablingRulesChangeNothing) {
    UseLevel('r');
    // Being connected is what makes the pages read-only, so it has to come before the window
    // opens.
    Connect();
    OPTIONS_WINDOW& d = OpenOn(false, [] { Set(2).trimmers = 3; });
    EXPECT_EQ(Set(2).trimmers, 3) << "shown clamped, kept";
    EXPECT_EQ(d.body.difficulty.Trimmers.GetText(), "T1938");
    // At this level the rules would enable controls such as TorqueMoments. While connected,
    // running them again must leave the controls disabled.
    d.body.difficulty.UpdateEnabling();
    d.body.limits.UpdateEnabling();
    d.body.flightModel.ReloadPhysicsPages();
    for (UI::BASE_CNTR* c : {static_cast<UI::BASE_CNTR*>(&d.body.difficulty.TorqueMoments),
                             static_cast<UI::BASE_CNTR*>(&d.body.limits.GForceLimitMedium),
                             static_cast<UI::BASE_CNTR*>(&d.body.flightModel.Model),
                             static_cast<UI::BASE_CNTR*>(&d.body.flightModel.SetDefaults)})
        EXPECT_EQ(c->enabled, 0);
}

}  // namespace
