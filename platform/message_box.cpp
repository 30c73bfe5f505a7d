/*
 * Puts a message to the user by the first route available: an installed responder, an SDL dialog
 * when a desktop seems present, or ShowMessageBox. The last route returns no choice, so a question
 * that ends there is answered No.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include "platform/process.h"

namespace platform {

namespace {

// A function-local static, built on first use, so a responder can be set even during static
// initialisation.
MESSAGE_BOX_RESPONDER& Responder() {
    static MESSAGE_BOX_RESPONDER responder;
    return responder;
}

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_getenv("DISPLAY") != nullptr ||
           SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

MESSAGE_BOX_ANSWER ShowWithSdl(const std::string& caption, const std::string& text, MESSAGE_BOX_KIND kind) {
    if (kind == MESSAGE_BOX_KIND::Error) {
        // A non-zero result means SDL could not show the box, and the text then goes to
        // ShowMessageBox.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
            ShowMessageBox(caption.c_str(), text.c_str());
        return MESSAGE_BOX_ANSWER::Ok;
    }
    // No is the default button: Return and Escape both choose it.
    const SDL_MessageBoxButtonData buttons[] = {
        {0, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        ShowMessageBox(caption.c_str(), text.c_str());
        return MESSAGE_BOX_ANSWER::No;
    }
    // Only button id 1 counts as Yes. Closing the dialog without a button makes SDL report -1,
    // which becomes No.
    return chosen == 1 ? MESSAGE_BOX_ANSWER::Yes : MESSAGE_BOX_ANSWER::No;
}

}  // namespace

MESSAGE_BOX_ANSWER ShowWindowMessageBox(const std::string& caption, const std::string& text,
                                        MESSAGE_BOX_KIND kind) {
    if (Responder())
        return Responder()(caption, text, kind);
    if (HasDesktop())
        return ShowWithSdl(caption, text, kind);
    ShowMessageBox(caption.c_str(), text.c_str());
    return kind == MESSAGE_BOX_KIND::Error ? MESSAGE_BOX_ANSWER::Ok : MESSAGE_BOX_ANSWER::No;
}

MESSAGE_BOX_RESPONDER SetMessageBoxResponder(MESSAGE_BOX_RESPONDER responder) {
    // Returned so that a caller can put the earlier responder back after a temporary replacement.
    MESSAGE_BOX_RESPONDER previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

}  // namespace platform
