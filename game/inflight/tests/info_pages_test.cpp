/*
 * Checks the audio-visual and information pages of the flight menu and their film twins against a
 * recording flight, a fake pilot record and the global game configuration. Opening a page loads
 * its controls from those sources. Sliders and the buzzer box write to the configuration at once,
 * while the salvo, delay and gunner values wait for ApplyPage or OK. Show only leaves a pending
 * screen action, which has to be run after the menu has closed. Much of the state is global, so
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "inflight/menu/program_in_flight_menus.h"
#include "inflight/pages/audio_visual_page.h"
#include "inflight/pages/info_flight.h"
#include "inflight/pages/info_page.h"
#include "inflight/tests/inflight_fixture.h"
#include "mission/core/in_flight_menus.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "preferences/pref_page.h"
#include "prefs/game_config.h"
#include "sound/sound_channels.h"

namespace {

// The flight as the information pages see it, with every switch recorded.
struct FAKE_INFO_FLIGHT : UI::INFO_FLIGHT {
    bool PlaneExists() const override { return plane; }
    std::uint32_t PlaneStateFlags() const override { return stateFlags; }
    int PlaneGunners() const override { return gunners; }
    bool PlaneOffersScores() const override { return scores; }
    // The arguments are unsigned but are kept in ints, so that -1 can stand for a setter that was
    // not called.
    void SetPlaneSalvo(std::uint8_t size, std::uint16_t interval) override {
        salvo = size;
        salvoSteps = interval;
    }
    void SetPlaneDelay(float seconds) override { delay = seconds; }
    void SetGunOwnerMode(int mode) override { ownerModes.push_back(mode); }
    bool SessionExists() const override { return session; }
    bool AiHostWithDefinition() const override { return aiHost; }
    int GunnerRule() const override { return rule; }
    bool MissionRunning() const override { return running; }
    bool ViewLock() const override { return viewLock; }
    int ScreenMode() const override { return mode; }
    // Records a switch as mode times ten plus the enter flag: mode 3 without enter gives 30, mode
    // 5 with enter gives 51. The mode changes too, so a later ScreenMode answers with the new
    // screen and a test that needs the old one must set it again.
    void SetScreenMode(int m, bool enter) override {
        mode = m;
        switches.push_back(m * 10 + (enter ? 1 : 0));
    }
    int FilmScreenMode() const override { return filmMode; }
    void SetFilmScreenMode(int m, bool enter) override {
        filmMode = m;
        filmSwitches.push_back(m * 10 + (enter ? 1 : 0));
    }
    void ReloadCockpitModel() override { ++reloads; }
    void ReloadFilmCockpitModel() override { ++filmReloads; }
    void ReturnToFlight() override { ++returns; }

    bool plane = true, scores = false, session = false, aiHost = false, running = true, viewLock = false;
    std::uint32_t stateFlags = 0;
    int gunners = 2, rule = 1, mode = 1, filmMode = 1;
    int salvo = -1, salvoSteps = -1, reloads = 0, filmReloads = 0, returns = 0;
    float delay = -1.0f;
    std::vector<int> ownerModes, switches, filmSwitches;
};

class InfoPages : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        GameConfig() = GAME_CONFIG();
        // The record is looked up on each call, so a test can clear withRecord after SetUp as long
        // as it does so before opening the page.
        pilots.currentPilotFile = [this] { return withRecord ? &record : nullptr; };
        // Must follow the base SetUp, which installs its own flight and would replace this one.
        UI::SetInfoFlight(&flight);
        UI::GunnerControlChoice() = 0;
        UI::ScreenListIndex() = 0;
        UI::FilmScreenListIndex() = 0;
        UI::PendingScreenAction() = nullptr;
    }
    void TearDown() override {
        // The dialogs close while their flight is still installed. The pending action is dropped
        // too, since it is global and could otherwise run in a later test.
        UI::CloseAllDialogs();
        UI::SetInfoFlight(nullptr);
        UI::PendingScreenAction() = nullptr;
        GameConfig() = GAME_CONFIG();
        INFLIGHT_FIXTURE::TearDown();
    }
    template <class PAGE>
    PAGE& Open(int tab, bool film = false) {
        return OpenPage<PAGE>(tab, film);
    }
    UI::FLIGHT_INFO_DIALOG& OpenInfo() { return Open<UI::FLIGHT_INFO_DIALOG>(6); }
    // Lists the texts of a box in row order; a box without a list gives an empty result.
    static std::vector<std::string> Items(const UI::COMBO_BOX& box) {
        std::vector<std::string> out;
        for (int i = 0; box.list != nullptr && i < box.list->Count(); ++i)
            out.push_back(UI::ItemText(box, i).c_str());
        return out;
    }
    // A slider moved by the player to a fraction of its track, then left.
    template <class SLIDER>
    static void Drag(SLIDER& slider, double fraction) {
        slider.SetPosition(fraction);
        // Called by hand because no mouse input passes through the slider here.
        slider.OnChanged();
    }

    PILOT_FILE record;
    bool withRecord = true;
    // The scope refers to the fake records, so the fake is declared first and destroyed last.
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    FAKE_INFO_FLIGHT flight;
};

TEST_F(InfoPages, TheSmokeSliderStandsAtItsStoredNotchAndStoresTheNotchItSnapsTo) {
    auto& page = Open<UI::FLIGHT_AV_DIALOG>(2);
    EXPECT_EQ(TopName(), "FLIGHT_AV_DIALOG");
    auto& smoke = page.controls.SmokeLengthTYPE;
    EXPECT_DOUBLE_EQ(smoke.GetPosition(), 1.0);
    EXPECT_EQ(smoke.StepCount(), 7) << "eight notches";
    EXPECT_EQ(smoke.ValueText(), "T2194");
    // One key press goes from notch 7 to notch 6. Notches count from 0 but are shown from 1, so
    // notch 6 reads "7"; the top notch shows a text instead of a number.
    smoke.OnKeyDown(0x4B, 1);
    EXPECT_EQ(GameConfig().smokeLength, 6);
    EXPECT_EQ(smoke.ValueText(), "7");

    // Plane details: 4 notches of 1/3; 0.6 of a notch and above goes up.
    auto& details = page.controls.PlaneDetailsTYPE;
    // 1.6 notches store 2, while 1.55 store 1, where ordinary rounding would have given 2.
    Drag(details, 1.6 / 3.0);
    EXPECT_EQ(GameConfig().planeDetail, 2);
    Drag(details, 1.55 / 3.0);
    EXPECT_EQ(GameConfig().planeDetail, 1);
    // Storing and moving the handle are separate: Snap brings the handle from 1.55 notches to the
    // stored notch 1, a third of the track.
    details.Snap();
    EXPECT_NEAR(details.GetPosition(), 1.0 / 3.0, 1e-9);
    EXPECT_FALSE(page.cancelButton.visible != 0) << "nothing to cancel";
    EXPECT_FALSE(page.cancelButton.enabled != 0);
}

TEST_F(InfoPages, AMaximumBelowOneShowsAFixedLevelZeroAndStoresNothing) {
    GameConfig().smokeLengthSteps = 0;
    // A stored 5 has no place on a slider without steps. The page shows 0, but a change event must
    // not write that 0 over the 5.
    GameConfig().smokeLength = 5;
    GameConfig().planeDetailSteps = -2;
    auto& page = Open<UI::FLIGHT_AV_DIALOG>(2);
    EXPECT_EQ(page.controls.SmokeLengthTYPE.enabled, 0);
    EXPECT_EQ(page.controls.PlaneDetailsTYPE.enabled, 0);
    EXPECT_DOUBLE_EQ(page.controls.SmokeLengthTYPE.GetPosition(), 0.0);
    page.controls.SmokeLengthTYPE.OnChanged();
    EXPECT_EQ(GameConfig().smokeLength, 5);
}

TEST_F(InfoPages, VolumesLoadAsFractionsAndStoreTheNearestPercentTheEffectsReachingTheMixer) {
    GameConfig().effectsVolume = 57;
    GameConfig().engineVolume = 29;
    auto& page = Open<UI::FLIGHT_AV_DIALOG>(2);
    EXPECT_DOUBLE_EQ(page.controls.SoundEffectsTYPE.GetPosition(), 0.57);
    // Reports a change without moving the slider. Cutting off the fraction would turn 29 into 28,
    // losing a percent though the player changed nothing.
    page.controls.EngineVolumeTYPE.OnChanged();
    EXPECT_EQ(GameConfig().engineVolume, 29) << "0.29 x 100 is 28.999...";
    Drag(page.controls.SoundEffectsTYPE, 0.4);
    EXPECT_EQ(GameConfig().effectsVolume, 40);
    // The mixer takes the new level as soon as the slider is left, with no OK needed.
    EXPECT_FLOAT_EQ(GAME::SOUND::WaveVolume(), 0.40f);
    Drag(page.controls.SoundEffectsTYPE, 0.0);
    EXPECT_EQ(GameConfig().effectsVolume, 0);
    EXPECT_EQ(page.controls.SoundEffectsTYPE.ValueText(), "0.00");
    Drag(page.controls.EngineVolumeTYPE, 1.0);
    EXPECT_EQ(GameConfig().engineVolume, 100);
    EXPECT_EQ(page.controls.EngineVolumeTYPE.ValueText(), "1.00");

    // The stall buzzer stores at once and reopens as stored.
    Click(page.controls.StallBuzzerTYPE);
    EXPECT_EQ(GameConfig().stallBuzzer, 0);
    // Reopening builds the page afresh, so the box's state has to come from the configuration and
    // not from the old control.
    UI::CloseAllDialogs();
    auto& again = Open<UI::FLIGHT_AV_DIALOG>(2);
    EXPECT_EQ(again.controls.StallBuzzerTYPE.checked, 0);
}

TEST_F(InfoPages, TheFilmTwinWritesTheSameFields) {
    // Tabs are numbered separately for each menu: this page is tab 1 of the film menu and its twin
    // is tab 2 of the flight menu.
    auto& page = Open<UI::FLIGHT_FILM_AV_DIALOG>(1, true);
    EXPECT_EQ(TopName(), "FLIGHT_FILM_AV_DIALOG");
    page.controls.SmokeLengthTYPE.OnKeyDown(0x4B, 1);
    Drag(page.controls.SoundEffectsTYPE, 0.4);
    Drag(page.controls.EngineVolumeTYPE, 0.7);
    Click(page.controls.StallBuzzerTYPE);
    EXPECT_EQ(GameConfig().smokeLength, 6);
    EXPECT_EQ(GameConfig().effectsVolume, 40);
    EXPECT_EQ(GameConfig().engineVolume, 70);
    EXPECT_EQ(GameConfig().stallBuzzer, 0);
    EXPECT_EQ(page.cancelButton.visible, 0);
}

TEST_F(InfoPages, TheSalvoIsClampedOnLoadAndAppliedToTheRecordAndThePlane) {
    // 60 is above the limit of 48. Opening the page lowers only the shown value; the record and
    // the plane get 48 when the page is applied.
    record.salvoSize = 60;
    record.salvoInterval = 0.25f;
    record.releaseDelay = 12.0f;
    UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
    EXPECT_DOUBLE_EQ(page.salvo.SizeTYPE.value, 48);
    EXPECT_DOUBLE_EQ(page.DelayTYPE.value, 12);
    page.DelayTYPE.UpdateText();
    EXPECT_EQ(std::string(page.DelayTYPE.text.c_str()), "12");
    page.ApplyPage();
    EXPECT_EQ(record.salvoSize, 48);
    EXPECT_FLOAT_EQ(record.salvoInterval, 0.25f);
    EXPECT_EQ(flight.salvo, 48);
    // The record keeps the interval as 0.25, while the plane gets whole steps, 50 to the unit:
    // 0.25 gives 12.5, sent as 12.
    EXPECT_EQ(flight.salvoSteps, 12) << "12.5 rounds to even";
    EXPECT_FLOAT_EQ(flight.delay, 12.0f);

    // The arrows add or take 5 from the current value and do not snap to multiples of 5: 12 goes
    // to 17 or to 7.
    page.DelayTYPE.Increment();
    EXPECT_DOUBLE_EQ(page.DelayTYPE.value, 17);
    page.DelayTYPE.value = 12;
    page.DelayTYPE.Decrement();
    EXPECT_DOUBLE_EQ(page.DelayTYPE.value, 7);

    const struct {
        float stored;
        double shown;
    } delays[] = {{-3.0f, 0.0}, {31.0f, 30.0}, {2.5f, 2.5}};
    // The delay is limited to 0 through 30 on load and keeps its fraction. The page is closed
    // first because the stored value is read on opening.
    for (const auto& c : delays) {
        UI::CloseAllDialogs();
        record.releaseDelay = c.stored;
        EXPECT_DOUBLE_EQ(OpenInfo().DelayTYPE.value, c.shown) << c.stored;
    }
}

TEST_F(InfoPages, WithoutAPilotRecordThePageShowsTheLowerEndsAndStoresNothing) {
    withRecord = false;
    UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
    EXPECT_DOUBLE_EQ(page.salvo.SizeTYPE.value, 0);
    EXPECT_DOUBLE_EQ(page.salvo.IntervalTYPE.value, 0);
    EXPECT_DOUBLE_EQ(page.DelayTYPE.value, 0);
    // Moves the control off its starting value, so ApplyPage has a change it could pass on; the -1
    // values below show that neither setter was called.
    page.salvo.SizeTYPE.Increment();
    page.ApplyPage();
    EXPECT_EQ(flight.salvo, -1) << "the plane keeps its salvo";
    EXPECT_FLOAT_EQ(flight.delay, -1.0f);
}

TEST_F(InfoPages, TheGunnerBoxFollowsTheRuleAndThePlane) {
    // Rule 0 forces the first entry and rule 2 the second, both with the box disabled and whatever
    // the stored choice. Rule 1 shows the stored choice and lets the player change it, unless the
    // plane has no gunners: then the choice still shows but is disabled. An unknown rule such as 5
    // selects nothing, -1.
    const struct {
        int rule;
        int choice;
        int gunners;
        int selected;
        int enabled;
    } cases[] = {
        {0, 1, 2, 0, 0}, {1, 0, 2, 0, 1}, {1, 1, 2, 1, 1}, {2, 0, 2, 1, 0}, {1, 1, 0, 1, 0}, {5, 0, 2, -1, 0},
    };
    for (const auto& c : cases) {
        flight.rule = c.rule;
        flight.gunners = c.gunners;
        UI::GunnerControlChoice() = c.choice;
        UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
        EXPECT_EQ(Items(page.GunnerControlTYPE), (std::vector<std::string>{"T2258", "T2259"}));
        EXPECT_EQ(UI::SelectedItem(page.GunnerControlTYPE), c.selected) << c.rule << " " << c.gunners;
        EXPECT_EQ(page.GunnerControlTYPE.enabled, c.enabled) << c.rule << " " << c.gunners;
        UI::CloseAllDialogs();
    }

    // Rule 2 applies the second entry; planes with state bit 0 or 2 keep their mode.
    flight.rule = 2;
    flight.gunners = 2;
    // Mask 5 is bits 0 and 2, so flags 1 and 4 hold back the mode and flags 0 and 2 let it
    // through.
    for (const std::uint32_t flags : {0x0u, 0x1u, 0x4u, 0x2u}) {
        flight.stateFlags = flags;
        flight.ownerModes.clear();
        UI::GunnerControlChoice() = 0;
        OpenInfo().ApplyPage();
        EXPECT_EQ(UI::GunnerControlChoice(), 1);
        // The stored choice becomes 1 in all four cases, but the plane is sent mode 0: the entry's
        // index and the owner mode are different numbers.
        EXPECT_EQ(flight.ownerModes, (flags & 5u) != 0 ? std::vector<int>{} : std::vector<int>{0}) << flags;
        UI::CloseAllDialogs();
    }
}

TEST_F(InfoPages, TheScreenListOffersTheScreensOfTheSession) {
    flight.plane = true;
    flight.scores = true;
    EXPECT_EQ(Items(OpenInfo().ListTYPE),
              (std::vector<std::string>{"T2177", "T2178", "T2179", "T2180", "T2184"}));
    UI::CloseAllDialogs();
    // An AI host adds T2182 alone; a session then adds T2181 and T2183 as well. Entries go in by
    // position, so the same index can mean another screen when the session changes.
    flight.aiHost = true;
    EXPECT_EQ(Items(OpenInfo().ListTYPE),
              (std::vector<std::string>{"T2177", "T2178", "T2179", "T2180", "T2182", "T2184"}));
    UI::CloseAllDialogs();
    flight.session = true;
    EXPECT_EQ(Items(OpenInfo().ListTYPE), (std::vector<std::string>{"T2177", "T2178", "T2179", "T2180",
                                                                    "T2181", "T2182", "T2183", "T2184"}));
    UI::CloseAllDialogs();

    flight.session = flight.aiHost = false;
    // 7 was the last row of the eight-entry list. With five entries left it becomes 4, and the
    // lowered index is written back to the shared setting.
    UI::ScreenListIndex() = 7;
    UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
    EXPECT_EQ(UI::ScreenListIndex(), 4) << "lowered to the last entry and kept";
    EXPECT_EQ(UI::SelectedItem(page.ListTYPE), 4);
}

TEST_F(InfoPages, ShowClosesTheMenuUnappliedAndTheScreenSwitchesOnceAfter) {
    // Static so that the lambda can count without a capture. The initialiser runs only once per
    // process, hence the separate reset.
    static int saves = 0;
    saves = 0;
    UI::PROGRAM_IN_FLIGHT_MENUS menus;
    UI::IN_FLIGHT_MENU_HOOKS hooks;
    hooks.savePreferences = [] { ++saves; };
    menus.SetHooks(hooks);
    GAME_TESTING::SCOPED_INTERFACE<IN_FLIGHT_MENUS> scope{menus};
    record.salvoSize = 4;
    UI::FlightMenuTab() = 6;
    MISSION_LOOP::FLIGHT_MENU_REQUEST request;
    request.requested = true;
    // The first frame opens the page of tab 6. The second, below, finds the menu closed, and that
    // is when the preferences are saved and the pending screen switch runs.
    MISSION_LOOP::RunFlightMenuFrame(request);
    auto* page = dynamic_cast<UI::FLIGHT_INFO_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    page->ListTYPE.Select(0, 1);
    // Raises the shown salvo from 4 to 5, so a record that still holds 4 proves that Show skipped
    // the apply step.
    page->salvo.SizeTYPE.Increment();
    Click(page->ShowTYPE);
    EXPECT_FALSE(UI::IsDialogOpen()) << "Show closes the menu at once";
    EXPECT_TRUE(flight.switches.empty()) << "nothing while the menu is open";
    MISSION_LOOP::RunFlightMenuFrame(request);
    // 30 is mode 3 without the enter flag, the screen behind list entry 0.
    EXPECT_EQ(flight.switches, std::vector<int>{30});
    EXPECT_EQ(record.salvoSize, 4) << "Show applies nothing";
    EXPECT_EQ(flight.reloads, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(UI::PendingScreenAction(), nullptr);
    EXPECT_EQ(UI::RunPendingScreenAction(), 0) << "once only";
    EXPECT_EQ(flight.switches.size(), 1u);
}

TEST_F(InfoPages, ARefusedSwitchIsANoOpAndOkAppliesWithoutSwitching) {
    // A switch goes through only while the mission runs, the view is not locked and the wanted
    // screen is not already shown. The fourth case is in mode 3, which is entry 0's own screen.
    // The last case also expects a single ReturnToFlight.
    const struct {
        bool running;
        bool viewLock;
        int mode;
        int entry;
        int answer;
    } cases[] = {{true, false, 1, 0, 1},
                 {true, true, 1, 0, 0},
                 {false, false, 1, 0, 0},
                 {true, false, 3, 0, 0},
                 {true, false, 1, 4, 1}};
    for (const auto& c : cases) {
        flight.running = c.running;
        flight.viewLock = c.viewLock;
        flight.mode = c.mode;
        flight.switches.clear();
        flight.returns = 0;
        UI::ScreenListIndex() = c.entry;
        UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
        // Show answers 0 even when the switch will be refused; the refusal only appears as the
        // result of running the pending action. OnClick is called directly, so the test closes the
        // dialogs itself.
        EXPECT_EQ(page.ShowTYPE.OnClick(), 0);
        UI::CloseAllDialogs();
        EXPECT_EQ(UI::RunPendingScreenAction(), c.answer) << c.mode << c.viewLock << c.running;
        EXPECT_EQ(flight.switches.size(), static_cast<std::size_t>(c.answer));
        EXPECT_EQ(flight.returns, c.entry == 4 ? c.answer : 0);
    }

    // The log entries set the log-screen setting and reload the cockpit first.
    flight.mode = 1;
    flight.switches.clear();
    UI::ScreenListIndex() = 2;
    OpenInfo().ShowTYPE.OnClick();
    UI::CloseAllDialogs();
    UI::RunPendingScreenAction();
    EXPECT_EQ(GameConfig().showLog, 1);
    // 51 is mode 5 with the enter flag.
    EXPECT_EQ(flight.switches, std::vector<int>{51});

    // OK applies and switches nothing; the entry is kept for the next opening.
    record.salvoSize = 3;
    UI::ScreenListIndex() = 0;
    UI::FLIGHT_INFO_DIALOG& page = OpenInfo();
    page.ListTYPE.Select(1, 1);
    page.salvo.SizeTYPE.Increment();
    Click(page.okButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(record.salvoSize, 4);
    // Zero means that OK left no action pending.
    EXPECT_EQ(UI::RunPendingScreenAction(), 0);
    // The index was set to 0 before opening, so finding row 1 shows that the selection made on the
    // page was kept.
    EXPECT_EQ(UI::SelectedItem(OpenInfo().ListTYPE), 1);
}

TEST_F(InfoPages, TheFilmPageHidesOkAndSwitchesTheFilmScreen) {
    auto& page = Open<UI::FLIGHT_FILM_INFO_DIALOG>(3, true);
    EXPECT_EQ(TopName(), "FLIGHT_FILM_INFO_DIALOG");
    EXPECT_EQ(page.okButton.visible, 0);
    EXPECT_EQ(Items(page.ListTYPE), (std::vector<std::string>{"T2201", "T2179", "T2180", "T2184"}));
    page.ListTYPE.Select(2, 1);
    // The film list has its own index, stored as soon as a row is selected.
    EXPECT_EQ(UI::FilmScreenListIndex(), 2);
    Click(page.ShowTYPE);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::RunPendingScreenAction(), 1);
    EXPECT_EQ(flight.filmSwitches, std::vector<int>{51});
    EXPECT_EQ(flight.filmReloads, 1);
    // The film's switch reloads the film cockpit and leaves the flight's log setting and screen
    // untouched.
    EXPECT_EQ(GameConfig().showLog, 0);
    EXPECT_TRUE(flight.switches.empty());
    // Entry 1 leads to film mode 5, just as entry 2 did above, so asking for it while mode 5 is on
    // does nothing.
    flight.filmMode = 5;
    UI::FilmScreenListIndex() = 1;
    Open<UI::FLIGHT_FILM_INFO_DIALOG>(3, true).ShowTYPE.OnClick();
    UI::CloseAllDialogs();
    EXPECT_EQ(UI::RunPendingScreenAction(), 0) << "the screen shown already";
}

}  // namespace
