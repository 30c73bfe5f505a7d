#pragma once

// An application started in the test program on the recording renderer, in
// the headless mode (no window): the engine start ran, the loop has not.
// Message boxes are answered by the test and recorded; fatal errors raise.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/camera_controllers.h"
#include "app/chat_line.h"
#include "app/chat_log.h"
#include "app/choice_menus.h"
#include "app/chopper_application.h"
#include "app/flight_keys.h"
#include "app/frame_hooks.h"
#include "app/game_config.h"
#include "app/game_cursor.h"
#include "app/game_seams.h"
#include "app/game_steps.h"
#include "app/gun_sound_film.h"
#include "app/init_game_step.h"
#include "app/map_view.h"
#include "app/map_world.h"
#include "app/shutdown.h"
#include "app/start_options.h"
#include "app/start_seams.h"
#include "app/transitions.h"
#include "app/world_queries.h"
#include "console/engine_variables.h"
#include "core/runtime/settings.h"
#include "core/system/fatal_error.h"
#include "platform/message_box.h"
#include "render/render_variables.h"
#include "render/testing/fake_renderer.h"
#include "services/fatal_report.h"
#include "services/keyboard.h"
#include "services/read_file_system.h"
#include "services/write_file_system.h"
#include "testing/scratch_folder.h"

namespace APP_TEST {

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
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game's program-wide state back as at start: options, steps, seams,
// keyboard, preferences, archives and the writable-file container.
inline void ResetGameState() {
    GAME::WFILE_SYSTEM::Close();
    GAME::RFILE_SYSTEM::UnmountAll();
    StartOptions() = START_OPTIONS();
    GameSeams() = GAME_SEAMS();
    StartSeams() = START_SEAMS();
    currentStep = resumeStep = nullptr;
    screenExitCode = 0;
    GAME::KEYBOARD::Reset();
    GameConfig() = GAME_CONFIG();
    GAME::SetJapaneseTexts(false);
    GAME::SetReportHook(nullptr);
    ResetTransitionState();
    ResetWorldQueries();
    ShutdownSeams() = SHUTDOWN_SEAMS();
    CameraUpdates() = CAMERA_UPDATES();
    QuietList().reset();
    RENDER::GetRenderVariables().noRefl = RENDER::GetRenderVariables().noGloss = 0;
    GAME::ResetKeyCommandState();
    ResetChatLineState();
    ResetChatLogState();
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
        folder_.Put("Data00.all", GameArchiveBytes());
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
    app.window.reset();
    app.instanceLock.Release();
    ClearAppMessages();
    FrameHooks() = FRAME_HOOKS();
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
