/*
 * Wraps SDL's text input and keeps one process-wide record of whether the input method is open and
 * who listens to its events. SDL is touched only once its video subsystem is up, while the open
 * flag changes regardless, so IsInputMethodOpen reports what was last asked for.
 */
#include "platform/display/text_input.h"

#include <SDL.h>

namespace platform {

namespace {

struct TEXT_INPUT_STATE {
    bool open = false;
    TEXT_INPUT_LISTENER listener;
};

TEXT_INPUT_STATE& State() {
    // Created on first use, so a listener can even be set during static initialisation.
    static TEXT_INPUT_STATE state;
    return state;
}

bool VideoReady() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool OpenInputMethod() {
    if (VideoReady())
        SDL_StartTextInput();
    State().open = true;
    return true;
}

void CloseInputMethod() {
    if (VideoReady()) {
        SDL_StopTextInput();
        // Stopping also stops plain text, which the keyboard still types.
        SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    }
    State().open = false;
}

bool IsInputMethodOpen() {
    return State().open;
}

void SetInputMethodRect(int x, int y, int width, int height) {
    SDL_Rect rect{x, y, width, height};
    if (VideoReady())
        SDL_SetTextInputRect(&rect);
}

void SetTextInputListener(TEXT_INPUT_LISTENER listener) {
    State().listener = std::move(listener);
}

bool OfferTextInput(const TEXT_INPUT_EVENT& event) {
    // A copy: the listener may replace itself.
    const TEXT_INPUT_LISTENER listener = State().listener;
    return listener ? listener(event) : false;
}

}  // namespace platform
