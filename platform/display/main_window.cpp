/*
 * Wraps an SDL window and turns SDL's event stream into WINDOW_EVENT values. PollWindowEvent and
 * WaitWindowEvent hand out queued events first and then translate one SDL event. That translation
 * may queue typed characters behind the event it returns, which is how a KeyDown arrives before
 * its Character. The queue is shared by both functions and has no lock, so they must be called
 * from one thread.
 */
#include "platform/display/main_window.h"

#include <SDL.h>

#include <deque>
#include <string>

#include "platform/devices/game_keys.h"
#include "platform/devices/mouse_cursor.h"
#include "platform/devices/scripted_input.h"
#include "platform/display/display_mode.h"
#include "platform/display/text_input.h"
#include "platform/system/stop_signals.h"

namespace platform {

namespace {

// Owns the SDL window: the destructor destroys it, so a handle obtained from Handle must not be
// used after that.
class SDL_MAIN_WINDOW : public MAIN_WINDOW {
public:
    explicit SDL_MAIN_WINDOW(SDL_Window* window) : window_(window) {}
    ~SDL_MAIN_WINDOW() override {
        // A dying hook after this must not reach a destroyed window.
        if (GetFullScreenWindow() == window_)
            SetFullScreenWindow(nullptr);
        SDL_DestroyWindow(window_);
        // Undoes the hiding of the cursor in CreateMainWindow, as SDL's cursor state is not tied
        // to one window.
        SDL_ShowCursor(SDL_ENABLE);
    }

    void* Handle() const override { return window_; }

    WINDOW_RECT ClientRect() const override {
        WINDOW_RECT rect;
        int width = 0, height = 0;
        SDL_GetWindowPosition(window_, &rect.left, &rect.top);
        SDL_GetWindowSize(window_, &width, &height);
        // SDL gives the position and size of the client area without the frame. Right and bottom
        // lie one past the last pixel: left 100 and width 640 give right 740.
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return rect;
    }

    WINDOW_RECT OuterRect() const override {
        WINDOW_RECT rect = ClientRect();
        int top = 0, left = 0, bottom = 0, right = 0;
        // If SDL cannot tell the border sizes, the client rectangle is answered unchanged.
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            rect.left -= left;
            rect.top -= top;
            rect.right += right;
            rect.bottom += bottom;
        }
        return rect;
    }

    // The reverse of OuterRect: SDL wants the client position and size, so the borders come off.
    // With 4-pixel sides, an outer rectangle from 100 to 748 gives client left 104 and width 640.
    void MoveOuter(const WINDOW_RECT& rect) override {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
        SDL_SetWindowPosition(window_, rect.left + left, rect.top + top);
        SDL_SetWindowSize(window_, rect.right - rect.left - left - right,
                          rect.bottom - rect.top - top - bottom);
    }

    void ShowNormal() override {
        // CreateMainWindow makes the window hidden, so it has to be shown as well as restored.
        SDL_ShowWindow(window_);
        SDL_RestoreWindow(window_);
    }

    void ShowMaximised() override {
        SDL_ShowWindow(window_);
        SDL_MaximizeWindow(window_);
    }

    void Minimise() override { SDL_MinimizeWindow(window_); }

    void ApplyPopupStyle() override {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowResizable(window_, SDL_FALSE);
    }

    void WarpCursor(int x, int y) override { WarpWindowCursor(window_, x, y); }

private:
    SDL_Window* window_;
};

// Packs the modifiers into bits that add up, so Shift with Alt gives 5. The left and right keys
// count alike.
int Modifiers(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
}

// Events made from one window-system event beyond the first, handed out first.
std::deque<WINDOW_EVENT>& Pending() {
    // Events stay here between calls until TakePending removes them, oldest first.
    static std::deque<WINDOW_EVENT> pending;
    return pending;
}

void QueueCharacter(int byte) {
    WINDOW_EVENT event;
    event.kind = WINDOW_EVENT_KIND::Character;
    event.a = byte & 0xFF;
    Pending().push_back(event);
}

// Text events carry no control characters: the keys that type them do.
int ControlCharacter(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE:
            return 8;
        case SDL_SCANCODE_TAB:
            return 9;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

// Answers -1 for further buttons; TranslateInput then leaves the event as Other.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Fills in mouse events and queues typed characters. For a key press it only queues the control
// character; Translate sets the KeyDown itself afterwards.
void TranslateInput(const SDL_Event& sdl, WINDOW_EVENT& event) {
    if (sdl.type == SDL_KEYDOWN) {
        const int control = ControlCharacter(sdl.key.keysym.scancode);
        // Auto-repeated presses come through here too, so holding Backspace keeps producing 8.
        if (control != 0)
            QueueCharacter(control);
    } else if (sdl.type == SDL_TEXTEDITING) {
        // Unfinished composition is only offered to the text input and never becomes a Character.
        OfferTextInput({TEXT_INPUT_EVENT::KIND::Editing, sdl.edit.text, sdl.edit.start});
    } else if (sdl.type == SDL_TEXTINPUT) {
        // Text that is accepted here is used up; queueing it too would deliver it twice.
        if (OfferTextInput({TEXT_INPUT_EVENT::KIND::Text, sdl.text.text, 0}))
            return;
        // One text event may hold several characters. Each converted byte gets its own Character
        // event, while the text event itself is returned as Other.
        const std::string bytes = TextToCodePage(sdl.text.text);
        for (char c : bytes) QueueCharacter(static_cast<unsigned char>(c));
    } else if (sdl.type == SDL_MOUSEBUTTONDOWN || sdl.type == SDL_MOUSEBUTTONUP) {
        const int index = MouseButtonIndex(sdl.button.button);
        if (index >= 0) {
            event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? WINDOW_EVENT_KIND::MouseButtonDown
                                                         : WINDOW_EVENT_KIND::MouseButtonUp;
            event.a = index;
        }
    } else if (sdl.type == SDL_MOUSEMOTION) {
        event.kind = WINDOW_EVENT_KIND::MouseMoved;
        event.a = sdl.motion.x;
        event.b = sdl.motion.y;
    } else if (sdl.type == SDL_MOUSEWHEEL) {
        int notches = sdl.wheel.y;
        // With flipped scrolling SDL reports the opposite sign, so -2 becomes 2 and positive still
        // means away from the user. A purely sideways scroll has y 0 and stays Other.
        if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches != 0) {
            event.kind = WINDOW_EVENT_KIND::MouseWheel;
            event.a = notches;
        }
    }
}

// Answers one event for each SDL event, even one it does not recognise. Callers must therefore
// take Other as something to ignore, not as the end of the queue.
WINDOW_EVENT Translate(const SDL_Event& sdl) {
    WINDOW_EVENT event;
    TranslateInput(sdl, event);
    if (sdl.type == SDL_QUIT) {
        event.kind = WINDOW_EVENT_KIND::Close;
    } else if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) {
        event.kind = sdl.type == SDL_KEYDOWN ? WINDOW_EVENT_KIND::KeyDown : WINDOW_EVENT_KIND::KeyUp;
        event.a = sdl.key.keysym.scancode;
        event.b = Modifiers(sdl.key.keysym.mod);
        event.repeat = sdl.key.repeat != 0;
    } else if (sdl.type == SDL_DISPLAYEVENT) {
        event.kind = WINDOW_EVENT_KIND::DisplayChanged;
    } else if (sdl.type == SDL_WINDOWEVENT) {
        // Copied for every window event, but useful as coordinates only for Moved and Resized.
        event.a = sdl.window.data1;
        event.b = sdl.window.data2;
        switch (sdl.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                event.kind = WINDOW_EVENT_KIND::Activated;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.kind = WINDOW_EVENT_KIND::Deactivated;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                event.kind = WINDOW_EVENT_KIND::Minimised;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                event.kind = WINDOW_EVENT_KIND::Restored;
                break;
            case SDL_WINDOWEVENT_MOVED:
                event.kind = WINDOW_EVENT_KIND::Moved;
                break;
            // SDL sends this for size changes made by the program as well as by the user;
            // SDL_WINDOWEVENT_RESIZED leaves out the former and falls to the default here.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                event.kind = WINDOW_EVENT_KIND::Resized;
                break;
            // Closing the last window can bring both this event and SDL_QUIT, so the caller may
            // see Close twice.
            case SDL_WINDOWEVENT_CLOSE:
                event.kind = WINDOW_EVENT_KIND::Close;
                break;
            default:
                break;
        }
    }
    return event;
}

// Leaves the event untouched when nothing is queued, so the callers can go on to their next
// source.
bool TakePending(WINDOW_EVENT& event) {
    if (Pending().empty())
        return false;
    event = Pending().front();
    Pending().pop_front();
    return true;
}

}  // namespace

std::unique_ptr<MAIN_WINDOW> CreateMainWindow(const std::string& title, int width, int height,
                                              std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why != nullptr)
            *why = SDL_GetError();
        return nullptr;
    }
    // The OpenGL flag has to be given at creation for a context to be opened on the window later.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        if (why != nullptr)
            *why = SDL_GetError();
        return nullptr;
    }
    // The game draws its own cursor and must not be blanked while played.
    SDL_DisableScreenSaver();
    SDL_ShowCursor(SDL_DISABLE);
    return std::make_unique<SDL_MAIN_WINDOW>(window);
}

void GetScreenSize(int& width, int& height) {
    // The fallback is written first, so both outputs are set even without video or when the query
    // fails.
    width = 640;
    height = 480;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    }
}

bool PollWindowEvent(WINDOW_EVENT& event) {
    // Queued events go before scripted ones, which keeps characters directly behind the key press
    // that made them. Both sources work without SDL video.
    if (TakePending(event) || TakeScriptedEvent(event))
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_Event sdl;
    if (SDL_PollEvent(&sdl) == 0)
        return false;
    event = Translate(sdl);
    return true;
}

bool WaitWindowEvent(WINDOW_EVENT& event) {
    if (TakePending(event))
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    // The wait looks at the stop signals between slices: one that arrived
    // closes the window as the user would.
    SDL_Event sdl;
    // A timeout merely starts the next slice, so an idle wait notices a stop signal after about
    // 100 ms at most.
    while (SDL_WaitEventTimeout(&sdl, 100) == 0) {
        if (StopRequested()) {
            // Clears whatever the caller's event still held, so Close carries no old a, b or
            // repeat.
            event = WINDOW_EVENT{};
            event.kind = WINDOW_EVENT_KIND::Close;
            return true;
        }
    }
    event = Translate(sdl);
    return true;
}

}  // namespace platform
