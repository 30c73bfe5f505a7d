#pragma once

// What the in-flight menus' tests share: the run folder's data with the
// "T<n>" texts, the toolkit on a recording host, the game client over the
// recording library when asked, the menus' tab indices back at -1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/pages/info_flight.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"

namespace INFLIGHT_TESTING {

// The program's flight for the pages, with no film player to ask.
struct NO_FILM_INFO_FLIGHT : UI::INFO_FLIGHT {
    int FilmScreenMode() const override { return 1; }
    void SetFilmScreenMode(int, bool) override {}
    void ReloadFilmCockpitModel() override {}
};

class INFLIGHT_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
        UI::FlightMenuTab() = -1;
        UI::FilmMenuTab() = -1;
        UI::RestoredPlaneFlag() = false;
        UI::SetInfoFlight(&noFilm);
    }
    void TearDown() override {
        UI::SetInfoFlight(nullptr);
        UI::CloseAllDialogs();
        UI::DestroyDynamicMissions();
        NET::VNET::StopClient();
        UI::FlightMenuTab() = -1;
        UI::FilmMenuTab() = -1;
        UI::RestoredPlaneFlag() = false;
        UI::ResetScreenSession();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    NET::VNET& Connect() {
        NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        library.sent.clear();
        return *client;
    }
    std::vector<std::vector<std::uint8_t>> Sent() const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const NET_TESTING::SENT& sent : library.sent) out.push_back(sent.bytes);
        return out;
    }
    // The page of a tab opened by its menu's factory, one pass run.
    template <class PAGE>
    static PAGE& OpenPage(int tab, bool film = false) {
        if (film) {
            UI::FilmMenuTab() = tab;
            UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
        } else {
            UI::FlightMenuTab() = tab;
            UI::FLIGHT_DIALOG::OpenCurrentPage(0);
        }
        auto* page = dynamic_cast<PAGE*>(UI::TopDialog());
        EXPECT_NE(page, nullptr) << tab;
        UI::ProcessDialogs();
        return *page;
    }
    static std::string TopName() { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    void Click(const UI::CONTROL& control) {
        const UI::RECT r = control.ScreenRect();
        host.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void PressKey(int code) {
        host.Key(code, 1);
        UI::ProcessDialogs();
    }
    void ReleaseKey(int code) {
        host.Key(code, 0);
        UI::ProcessDialogs();
    }
    template <class E>
    static void Raise(E event) {
        GAME::RECEIVER<E>::Send(event);
    }

    UI_TESTING::RECORDING_HOST host;
    NET_TESTING::FAKE_LIBRARY library;
    NO_FILM_INFO_FLIGHT noFilm;
};

}  // namespace INFLIGHT_TESTING
