#pragma once

// A fixture for the window-control tests: the recording renderer on a
// two-pixel screen (pixel scale 1), a fake font for every font name, the
// event logger and a clean window-system state afterwards; with helpers to
// make a control from parameters as a description would.

#include <string>
#include <utility>
#include <vector>

#include "fake_font.h"
#include "gui/fonts/font_table.h"
#include "gui/windows/ui_window.h"
#include "screen_test.h"
#include "test_window.h"

namespace GUI_TEST {

inline std::vector<DRAWN_RUN>& ControlRuns() {
    static std::vector<DRAWN_RUN> runs;
    return runs;
}

inline GCPTR<RENDER_TEXT::FONT2> LoadControlFont(const CORE::STRING&) {
    return GCPTR<RENDER_TEXT::FONT2>(new FAKE_FONT(&ControlRuns()));
}

using PAIRS = std::vector<std::pair<std::string, std::string>>;

inline GUI::WNDPARAMS Params(const PAIRS& pairs) {
    GUI::WNDPARAMS params;
    for (const auto& [key, value] : pairs)
        params.Add(GUI::WNDPARAM{key.c_str(), GUI::any2(CORE::STRING(value.c_str()))});
    return params;
}

// The stored text of a window parameter ("" when absent).
inline std::string Stored(const GUI::UIWND& window, const char* name) {
    return GUI::GetParamDefault(window.params, name, "").c_str();
}

class CONTROLS_TEST : public SCREEN_TEST {
protected:
    void SetUp() override {
        SCREEN_TEST::SetUp();
        renderer_ = &StartScreen(2, 2);
        RENDER_TEXT::NoOffsetSwitch() = 1;
        RENDER_TEXT::SetFontLoader(LoadControlFont);
        ControlRuns().clear();
        GUI_TESTING::Log().clear();
    }
    void TearDown() override {
        GUI::ClearKeyboardFocus();
        GUI::SetMouseCapture({});
        GUI::SetRoot({});
        RENDER_TEXT::Shutdown();
        RENDER_TEXT::SetFontLoader(nullptr);
        ControlRuns().clear();
        SCREEN_TEST::TearDown();
    }

    // A control of class W built from the parameters and loaded as the
    // window factory does.
    template <class W>
    GCPTR<W> Make(const PAIRS& pairs, const char* name = "w") {
        GCPTR<W> window(new W(MATRIX4::Identity, name, Params(pairs)));
        window->visible = 1;
        window->folder = Folder().c_str();
        window->ApplyParametersInFolder();
        return window;
    }

    // Stores and applies one parameter as a running window would.
    static void Set(GUI::UIWND& window, const char* name, const char* text) {
        GUI::SetParam(window.params, name, GUI::any2(CORE::STRING(text)));
        window.SetParameterInFolder(name, GUI::any2(CORE::STRING(text)));
    }

    SCENE_TESTING::MATERIAL_RENDERER& Renderer() { return *renderer_; }
    GUI_TESTING::EVENT_LOGGER events;

private:
    SCENE_TESTING::MATERIAL_RENDERER* renderer_ = nullptr;
};

}  // namespace GUI_TEST
