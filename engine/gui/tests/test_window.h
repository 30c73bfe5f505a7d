#pragma once

// A window class for the window-system tests: its kind of control is chosen
// per object, and every virtual operation and event it sees is written to
// one shared log, so the order of calls across windows shows.

#include <string>
#include <vector>

#include "gui/windows/ui_window.h"

namespace GUI_TESTING {

std::vector<std::string>& Log();

class TEST_WINDOW : public GUI::UIWND {
public:
    TEST_WINDOW(const MATRIX4& matrix, const CORE::STRING& name, const GUI::WNDPARAMS& params)
        : UIWND(matrix, name, params) {}
    explicit TEST_WINDOW(const char* name, int mouse = 0, int keyboard = 0)
        : UIWND(MATRIX4::Identity, name, GUI::WNDPARAMS()), mouse_(mouse), keyboard_(keyboard) {}

    CORE::STRING GetTypeName() const override { return "GUI_TEST8"; }
    UIWND* Clone() const override { return new TEST_WINDOW(*this); }
    int IsMouseControl() override { return mouse_; }
    int IsKeyboardControl() override { return keyboard_; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override {
        Note(std::string("set ") + key.c_str() + "=" + value.c_str());
    }
    void ResetParameters() override { Note("reset"); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnLButtonDown() override { Note("down"); }
    void OnLButtonUp() override { Note("up"); }
    void OnClick() override { Note("click"); }
    void OnSetFocus() override { Note("setfocus"); }
    void OnKillFocus() override {
        Note(GUI::GetKeyboardFocus().Get() == this ? "killfocus (still focused)" : "killfocus");
    }
    int OnKey(int key, unsigned, int released) override {
        Note("key " + std::to_string(key) + (released ? " up" : " down"));
        return 1;
    }
    int OnChar(int character) override {
        Note("char " + std::to_string(character));
        return 1;
    }

    void Note(const std::string& what) { Log().push_back(std::string(name.c_str()) + ": " + what); }

private:
    int mouse_ = 1;
    int keyboard_ = 0;
};

// A child event line that writes "event <state>" to the log when run.
inline constexpr const char* kLogEvent = "+guitest_event";

// Registers the "guitest_event" console item while it exists.
class EVENT_LOGGER {
public:
    EVENT_LOGGER();
    ~EVENT_LOGGER();
};

}  // namespace GUI_TESTING
