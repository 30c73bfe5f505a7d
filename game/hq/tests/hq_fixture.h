#pragma once

// What the headquarters' tests share: the run folder's data with the "T<n>"
// texts, a definition read from lines (test camp names and plane types),
// the pilot record as a cell, the rules' world of fixture plane types and
// airfields, the calendar clock held, the toolkit on a recording host and,
// when asked, the game client over the recording library.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "prefs/start_options.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"

namespace HQ_TESTING {

class FAKE_HQ_WORLD : public UI::HQ_WORLD {
public:
    const std::vector<UI::HQ_PLANE_TYPE>& PlaneTypes() override { return types; }
    std::vector<UI::HQ_AIRFIELD> Airfields() override { return airfields; }
    int SceneFirstAirfield(int scene) override {
        return scene >= 0 && scene < static_cast<int>(sceneAirfields.size())
                   ? sceneAirfields[static_cast<std::size_t>(scene)]
                   : -1;
    }
    int CampPlayerCount(int) override { return campPlayers; }

    // The definition's test types 0 "P-51D" (US) and 3 "Bf 109G" (GE),
    // both offered; type 1 "Spitfire Mk IX" not offered.
    std::vector<UI::HQ_PLANE_TYPE> types = {{0, 10, "P-51D", 0x100, 1, 1, 1944.0f},
                                            {1, 11, "Spitfire Mk IX", 0, 1, 1, 0.0f},
                                            {3, 13, "Bf 109G", 0x100, 0, 1, 1941.05f}};
    // Camp 0's land airfields 5 and 7, its deck 9; camp 3's airfield 8.
    std::vector<UI::HQ_AIRFIELD> airfields = {
        {7, 0, 0, 1, 1, 4}, {5, 0, 0, 1, 1, 4}, {9, 0, 0, 4, 1, 2}, {8, 3, 3, 1, 1, 4}};
    std::vector<int> sceneAirfields = {7, 8};
    int campPlayers = 1;
};

inline std::uint32_t& HeldCalendar() {
    static std::uint32_t now = 1000000;
    return now;
}

class HQ_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
        UI::ResetHqGlobals();
        UI::SetHqWorld(&world);
        SetCalendarClock([] { return HeldCalendar(); });
        HeldCalendar() = 1000000;
        pilot.side = 0;
        pilot.planes = {-1, -1, -1, -1, -1};
        pilots.currentPilot = [this] { return &pilot; };
        Define({});
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        UI::DestroyDynamicMissions();
        NET::VNET::StopClient();
        SetCurrentGameDef(nullptr);
        SetCalendarClock(nullptr);
        UI::SetHqWorld(nullptr);
        UI::ResetHqGlobals();
        StartOptions().quickStart = 0;
        UI::ResetScreenSession();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // The current definition: camps US against GE with the main lines
    // given, P-51D for US, Bf 109G and Fw 190A for GE, then the further
    // sections.
    void Define(const std::vector<std::string>& more, const std::vector<std::string>& main = {}) {
        std::vector<std::string> lines = {"[Main]", "Camps = 0-3"};
        lines.insert(lines.end(), main.begin(), main.end());
        for (const char* line : {"[PlanesAvailable]", "US = P-51D", "GE = Bf_109G,Fw_190A"})
            lines.push_back(line);
        lines.insert(lines.end(), more.begin(), more.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
        CurrentGameDef()->creationCalendarTime = created;
    }
    // Connected; what was sent so far forgotten.
    NET::VNET& Connect() {
        NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        library.sent.clear();
        return *client;
    }
    // The game messages sent, by their first byte.
    std::string SentCodes() const {
        std::string codes;
        for (const NET_TESTING::SENT& sent : library.sent)
            if (!sent.bytes.empty())
                codes += std::to_string(sent.bytes[0]) + " ";
        return codes;
    }
    std::vector<std::uint8_t> SentWith(std::uint8_t code) const {
        for (const NET_TESTING::SENT& sent : library.sent)
            if (!sent.bytes.empty() && sent.bytes[0] == code)
                return sent.bytes;
        return {};
    }
    // A left click at the control's centre on the top dialog.
    void Click(const UI::CONTROL& control) {
        const UI::DIALOG* dialog = UI::TopDialog();
        host.MoveMouse(dialog->left + (control.left + control.right) / 2,
                       dialog->top + (control.top + control.bottom) / 2);
        host.Key(250, 1);
        UI::ProcessDialogs();
        host.Key(250, 0);
        UI::ProcessDialogs();
    }

    std::uint32_t created = 500000;
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    FAKE_HQ_WORLD world;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    UI_TESTING::RECORDING_HOST host;
    NET_TESTING::FAKE_LIBRARY library;
};

}  // namespace HQ_TESTING
