/*
 * Drives the visibility, position and confinement of the system cursor from window messages.
 * Process keeps the activation and size state, and UpdateVisibility turns that state and the
 * pointer's position into a call of Show. Everything that touches the system goes through
 * CURSOR_SYSTEM, whose platform version looks up the main window on each call and so copes with
 * there being none. A static holder owns both objects and keeps the manager registered as a
 * message parser.
 */
#include "shell/application/win_cursor_manager.h"

#include "core/runtime/wakeup.h"
#include "platform/devices/mouse_cursor.h"
#include "render/frontend/render_frontend.h"
#include "shell/application/chopper_application.h"
#include "shell/application/window_messages.h"

namespace SHELL {

using namespace WINDOW_MESSAGES;

std::intptr_t WIN_CURSOR_MANAGER::Process(int&, const WINDOW_MESSAGE& message) {
    window_ = message.window;
    // The arrow is loaded on the first message of whatever kind, not in the constructor.
    if (!initialised_) {
        system_.LoadArrow();
        initialised_ = true;
        hidden_ = false;
    }
    if (active_ && !kConfine && confined_)
        Release();
    switch (message.message) {
        case WM_MOVE:
            Release();
            break;
        case WM_SIZE:
            minimised_ = message.wParam == SIZE_MINIMIZED;
            Release();
            break;
        case WM_ACTIVATE:
            if (message.wParam != WA_INACTIVE) {
                // Set before UpdateVisibility runs, which would show the arrow for an inactive
                // window.
                active_ = true;
                // After activation by a click the pointer stays where the person clicked.
                // Otherwise it goes to the middle: a window from 100 to 900 across puts it at x =
                // 500.
                if (message.wParam != WA_CLICKACTIVE) {
                    const platform::WINDOW_RECT r = system_.WindowRect();
                    system_.SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                }
                Release();
                UpdateVisibility();
            } else {
                active_ = false;
                Release();
                Show(true);
            }
            break;
        case WM_NCMOUSEMOVE:
        case WM_MOUSEMOVE:
            UpdateVisibility();
            break;
        default:
            break;
    }
    return 0;
}

void WIN_CURSOR_MANAGER::Release() {
    system_.ReleaseConfinement();
    confined_ = false;
}

// Inside the window rectangle less its borders: each side and the bottom
// border is half the width difference, the top one the rest of the height's.
bool WIN_CURSOR_MANAGER::OverPicture() const {
    int x = 0, y = 0;
    // An unknown position counts as outside the picture, so the arrow stays visible.
    if (!system_.GetCursorPos(x, y))
        return false;
    const platform::WINDOW_RECT w = system_.WindowRect();
    const platform::WINDOW_RECT c = system_.ClientRect();
    // An outer size of 816 x 639 around a client area of 800 x 600 gives a border of 8 and a top
    // of 39 - 8 = 31. With the window at (100, 100) the picture then spans x 108 to 907 and y 131
    // to 730.
    const int border = ((w.right - w.left) - (c.right - c.left)) / 2;
    const int top = ((w.bottom - w.top) - (c.bottom - c.top)) - border;
    if (x < w.left || x >= w.right || y < w.top || y >= w.bottom)
        return false;
    return x >= w.left + border && x < w.right - border && y >= w.top + top && y < w.bottom - border;
}

void WIN_CURSOR_MANAGER::UpdateVisibility() {
    // An inactive window shows the arrow in any case. In full screen the picture is everywhere, so
    // the position is not asked for; only window mode needs OverPicture.
    if (!active_)
        Show(true);
    else if (system_.ScreenRectSet())
        Show(!kHideOverPicture);
    else
        Show(!(kHideOverPicture && OverPicture()));
}

// Calls the system only when the arrow's state differs from the wanted one, since this runs on
// every mouse move.
void WIN_CURSOR_MANAGER::Show(bool shown) {
    if (shown && !system_.ArrowShown())
        system_.SetArrowShown(true);
    else if (!shown && system_.ArrowShown())
        system_.SetArrowShown(false);
    hidden_ = !shown;
}

namespace {

// The cursor of the program's main window; without a window (the headless
// mode) nothing is shown or moved.
class PLATFORM_CURSOR_SYSTEM : public CURSOR_SYSTEM {
public:
    void LoadArrow() override { platform::ShowSystemCursor(true); }
    void SetArrowShown(bool shown) override {
        if (Window() != nullptr)
            platform::ShowSystemCursor(shown);
    }
    bool ArrowShown() const override { return platform::IsSystemCursorShown(); }
    void ReleaseConfinement() override {
        if (platform::MAIN_WINDOW* window = Window())
            platform::ReleaseCursorConfinement(window->Handle());
    }
    void SetCursorPos(int x, int y) override {
        platform::MAIN_WINDOW* window = Window();
        if (window == nullptr)
            return;
        // The manager works in screen coordinates and WarpCursor takes client ones: x = 508 with
        // the client area starting at 108 becomes 400.
        const platform::WINDOW_RECT client = window->ClientRect();
        window->WarpCursor(x - client.left, y - client.top);
    }
    bool GetCursorPos(int& x, int& y) const override {
        return Window() != nullptr && platform::GetScreenCursor(&x, &y);
    }
    platform::WINDOW_RECT WindowRect() const override {
        platform::MAIN_WINDOW* window = Window();
        return window != nullptr ? window->OuterRect() : platform::WINDOW_RECT{};
    }
    platform::WINDOW_RECT ClientRect() const override {
        platform::MAIN_WINDOW* window = Window();
        if (window == nullptr)
            return {};
        // Moved to the origin, as the interface promises; OverPicture uses only the size.
        const platform::WINDOW_RECT r = window->ClientRect();
        return {0, 0, r.right - r.left, r.bottom - r.top};
    }
    bool ScreenRectSet() const override {
        return RENDER::GetInterface() != nullptr && RENDER::IsWindowMode() == 0;
    }

private:
    static platform::MAIN_WINDOW* Window() { return AppState().window.get(); }
};

// Registered with the application while the program's static objects live.
class CURSOR_MANAGER_HOLDER {
public:
    CURSOR_MANAGER_HOLDER() : manager_(system_) { APPLICATION::RegisterParser(&manager_); }
    // The program never confines the cursor (kConfine), so nothing is left to release.
    ~CURSOR_MANAGER_HOLDER() { APPLICATION::UnregisterParser(&manager_); }
    WIN_CURSOR_MANAGER& Manager() { return manager_; }

private:
    // Declared before manager_, which holds a reference to it: members are made in this order and
    // destroyed in reverse.
    PLATFORM_CURSOR_SYSTEM system_;
    WIN_CURSOR_MANAGER manager_;
};

WAKEUP<CURSOR_MANAGER_HOLDER, 0> g_cursorManager;

}  // namespace

WIN_CURSOR_MANAGER& ProgramCursorManager() {
    return g_cursorManager->Manager();
}

}  // namespace SHELL
