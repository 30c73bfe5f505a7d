#pragma once

// An application started in the test program on the recording renderer, in
// the headless mode (no window): the engine start ran, the loop has not.
// Message boxes are answered by the test and recorded; fatal errors raise.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/chopper_application.h"
#include "app/frame_hooks.h"
#include "console/engine_variables.h"
#include "core/runtime/settings.h"
#include "core/system/fatal_error.h"
#include "platform/message_box.h"
#include "scene/testing/fake_renderer.h"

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
    }

    RECORDED_BOXES boxes;
    CHOPPER_APPLICATION application;

private:
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers_;
};

}  // namespace APP_TEST
