#pragma once

// An application started in the test program on the recording renderer, in
// the headless mode (no window): the engine start ran, the loop has not.
// Message boxes are answered by the test and recorded; fatal errors raise.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "console/language/engine_variables.h"
#include "controls/flight_keys.h"
#include "controls/testing/fake_flight_commands.h"
#include "controls/testing/fake_flight_setup.h"
#include "controls/testing/fake_key_layouts.h"
#include "core/base/fatal_error.h"
#include "core/runtime/settings.h"
#include "defs/testing/fake_game_definitions.h"
#include "defs/testing/fake_plane_types.h"
#include "dialogs/testing/fake_dialog_toolkit.h"
#include "files/fatal_report.h"
#include "files/quiet_list.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "film/testing/fake_film_player.h"
#include "flight/testing/fake_flight_views.h"
#include "hud/chat_line.h"
#include "hud/chat_log.h"
#include "hud/choice_menus.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "hud/testing/fake_event_log.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/testing/fake_network_client.h"
#include "planes/weapons/gun_sound_film.h"
#include "platform/display/message_box.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "render/frontend/render_variables.h"
#include "render/testing/fake_renderer.h"
#include "screen2d/game_cursor.h"
#include "screen2d/keys/keyboard.h"
#include "shell/application/chopper_application.h"
#include "shell/frame/frame_hooks.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/shutdown.h"
#include "shell/steps/transitions.h"
#include "shell/tests/fake_start_services.h"
#include "testing/scratch_folder.h"
#include "ui/testing/fake_game_screens.h"
#include "world/objects/camera_controllers.h"
#include "world/testing/fake_terrain_worlds.h"
#include "world/testing/fake_world_queries.h"
#include "world/world_queries.h"

namespace APP_TEST {

// The fakes of the interfaces the shell calls up through, installed for the
// whole test program in place of the shell's stand-ins (interface_fakes.cpp).
GAME_TESTING::FAKE_DIALOG_TOOLKIT& Dialogs();
GAME_TESTING::FAKE_NETWORK_CLIENT& Network();
GAME_TESTING::FAKE_GAME_SCREENS& Screens();
GAME_TESTING::FAKE_LOBBY_SCREENS& LobbyScreens();
GAME_TESTING::FAKE_HQ_SCREENS& HqScreens();
GAME_TESTING::FAKE_GAME_DEFINITIONS& Definitions();
GAME_TESTING::FAKE_TERRAIN_WORLDS& Terrains();
GAME_TESTING::FAKE_WORLD_QUERIES& WorldQueries();
GAME_TESTING::FAKE_PILOT_RECORDS& Pilots();
GAME_TESTING::FAKE_PLANE_TYPES& Planes();
GAME_TESTING::FAKE_FLIGHT_SETUP& FlightSetup();
GAME_TESTING::FAKE_FLIGHT_COMMANDS& Flight();
GAME_TESTING::FAKE_FLIGHT_VIEWS& Views();
GAME_TESTING::FAKE_KEY_LAYOUTS& KeyLayouts();
GAME_TESTING::FAKE_MISSION_RUNTIME& Mission();
GAME_TESTING::FAKE_EVENT_LOG& EventLog();
GAME_TESTING::FAKE_FILM_PLAYER& FilmPlayer();
// The application's start services, in place of the game's for the whole
// test program.
FAKE_START_SERVICES& Services();
// Every fake's cells emptied.
void ClearFakes();
// The fakes installed (as at the start of the test program) or removed with
// the shell's interfaces.
void InstallFakes();
void RemoveFakes();

// A fatal error's report, raised by the tests' fatal handler.
struct FATAL_RAISED : std::runtime_error {
    explicit FATAL_RAISED(const char* text) : std::runtime_error(text) {}
};

inline void RaiseFatal(const char* text) {
    throw FATAL_RAISED(text);
}

// Every box shown, as "caption|text"; each answered with answer.
class RECORDED_BOXES {
public:
    explicit RECORDED_BOXES(platform::MESSAGE_BOX_ANSWER answer = platform::MESSAGE_BOX_ANSWER::Ok) {
        previous_ = platform::SetMessageBoxResponder(
            [this, answer](const std::string& caption, const std::string& text, platform::MESSAGE_BOX_KIND) {
                shown.push_back(caption + "|" + text);
                return answer;
            });
        previousFatal_ = CORE::SetFatalHandler(RaiseFatal);
    }
    ~RECORDED_BOXES() {
        platform::SetMessageBoxResponder(previous_);
        CORE::SetFatalHandler(previousFatal_);
    }
    RECORDED_BOXES(const RECORDED_BOXES&) = delete;
    RECORDED_BOXES& operator=(const RECORDED_BOXES&) = delete;

    std::vector<std::string> shown;

private:
    platform::MESSAGE_BOX_RESPONDER previous_;
    CORE::FATAL_HANDLER previousFatal_;
};

// Puts the application's values back as they were at program load.
// The built game archive "Data00.all".
inline std::string GameArchiveBytes() {
    std::ifstream in(VEXGAME_DATA00_PATH, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a program folder needs beside its start-up data: a copy of the built
// game archive as folder/Data00.all (a copy, not a link: runs may write
// their own archive over it) and of the pictures the terrain's sea and the
// sky's reflections read from "K_MAPS" (some 240 kB).
inline void PlaceGameArchive(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::copy_file(VEXGAME_DATA00_PATH, folder + "/Data00.all", fs::copy_options::overwrite_existing);
    const fs::path maps = fs::path(VEXGAME_DATA00_PATH).parent_path() / "K_MAPS";
    fs::copy(maps, folder + "/K_MAPS", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The game's program-wide state back as at start: options, steps, seams,
// keyboard, preferences, archives and the writable-file container.
inline void ResetGameState() {
    GAME::WFILE_SYSTEM::Close();
    GAME::RFILE_SYSTEM::UnmountAll();
    StartOptions() = START_OPTIONS();
    GAME::GAME_TIME::Reset();
    ClearFakes();
    currentStep = resumeStep = nullptr;
    screenExitCode = 0;
    GAME::KEYBOARD::Reset();
    GameConfig() = GAME_CONFIG();
    GAME::SetJapaneseTexts(false);
    GAME::SetReportHook(nullptr);
    ResetTransitionState();
    ResetWorldQueries();
    GAME::QuietList().reset();
    RENDER::GetRenderVariables().noRefl = RENDER::GetRenderVariables().noGloss = 0;
    GAME::ResetKeyCommandState();
    ResetChatLineState();
    ResetChoiceMenusState();
    ResetGameCursorState();
    GunViewState() = nullptr;
    MAPI::MAP_WORLD::SetCurrent(nullptr);
    MAPI::ResetMapState();
}

// A scratch folder holding "Data00.all", current while the object lives.
class GAME_FOLDER {
public:
    GAME_FOLDER() : previous_(std::filesystem::current_path()) {
        PlaceGameArchive(folder_.Path());
        std::filesystem::current_path(folder_.Path());
    }
    ~GAME_FOLDER() {
        ResetGameState();
        std::filesystem::current_path(previous_);
    }
    GAME_FOLDER(const GAME_FOLDER&) = delete;
    GAME_FOLDER& operator=(const GAME_FOLDER&) = delete;
    const TESTING::SCRATCH_FOLDER& Folder() const { return folder_; }

private:
    std::filesystem::path previous_;
    TESTING::SCRATCH_FOLDER folder_{"vexgame-folder"};
};

inline void ResetAppState() {
    APP_STATE& app = AppState();
    app.mainWindow = nullptr;
    app.commandLine.clear();
    app.active = app.minimised = app.recreating = app.alwaysRun = 0;
    app.headless = true;
    app.frameLimit = app.framesRun = 0;
    app.scriptedInput = false;
    app.exitStatus = 0;
    app.window.reset();
    app.instanceLock.Release();
    ClearAppMessages();
    FrameRequests() = FRAME_REQUESTS();
    CONSOLE::ClearQuitRequest();
}

inline RENDER_TESTING::FAKE_RENDERER_CONFIG FakeConfig() {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.name = "Fake renderer (DirectX 8)";
    return config;
}

class STARTED_APPLICATION : public ::testing::Test {
protected:
    explicit STARTED_APPLICATION(RENDER_TESTING::FAKE_RENDERER_CONFIG config = FakeConfig())
        : renderers_({config}) {}

    void SetUp() override {
        game_ = std::make_unique<GAME_FOLDER>();
        // Only the recording renderer offers itself.
        CORE::SetSetting("xd8render", "1");
        ResetAppState();
        APPLICATION::SetCurrent(&application);
        ASSERT_EQ(application.Init(""), 1);
        RENDER_TESTING::CallLog().Clear();
    }

    void TearDown() override {
        application.Shutdown();
        APPLICATION::ClearCurrent();
        ResetAppState();
        RENDER_TESTING::CallLog().Clear();
        game_.reset();
    }

    RECORDED_BOXES boxes;
    CHOPPER_APPLICATION application;

private:
    std::unique_ptr<GAME_FOLDER> game_;
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers_;
};

}  // namespace APP_TEST
