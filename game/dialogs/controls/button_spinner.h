#pragma once

// The spinner: a textured button that clicks at once when pressed, again
// after a first delay and then at each repeat interval while it stays held
// (by the mouse, or Enter and Space in tab navigation) and its dialog stays
// on top with the spinner focused.

#include <cstdint>

#include "dialogs/buttons.h"

namespace UI {

class BUTTON_SPINNER : public BUTTON_TEXTURED_DOWN_REACTION {
public:
    using BUTTON_TEXTURED_DOWN_REACTION::BUTTON_TEXTURED_DOWN_REACTION;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    int OnKeyDown(int code, int isKey) override;
    int OnKeyUp(int code, int isKey) override;
    int OnIdle(int x, int y) override;
    int OnPressChange(int pressed, int x, int y) override;
    // Drawn each frame; a dialog on top lets the spinner go at once.
    void Process(int flag) override;

    // 0 idle, 1 held before the first repeat, 2 repeating.
    int spinState = 0;
    std::uint32_t lastTime = 0;
    int repeatInterval = 100;
    int firstDelay = 500;
};

}  // namespace UI
