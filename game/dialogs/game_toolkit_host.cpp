/*
 * Answers the toolkit's questions about screen, mouse, clock, fonts, pictures and sound by passing
 * them on to the game's services. Host is the access point: it gives the host set by SetHost, or
 * the game's own when none is set. Services that may be absent, such as the renderer and the
 * screen manager, are tested at each call, and the call then draws nothing or returns zero or
 * null. Hooks and the mouse mode come from one shared set of cells.
 */
#include "dialogs/game_toolkit_host.h"

#include <cstdint>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "dialogs/toolkit_host.h"
#include "files/fatal_report.h"
#include "platform/devices/mouse_cursor.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/application_state.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_controller.h"
#include "screen2d/managers/screen_flush.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "sound/sound_sources.h"

namespace UI {
namespace {

// Looked up anew at each call and null while there is no holder, so each caller tests the result.
SCREEN_MANAGER* ScreenManager() {
    VEX_SCREEN_MANAGER* holder = GetVexScreenManager();
    return holder != nullptr ? holder->Processor() : nullptr;
}

class GAME_TOOLKIT_HOST final : public TOOLKIT_HOST {
public:
    // The layout stands in only when both its sizes are positive. Otherwise the renderer's
    // rectangle is used, and one without width or height becomes a default PIXEL_RECT, so callers
    // never get inverted edges.
    PIXEL_RECT ScreenRect() override {
        // Without a window (the headless mode) nothing reports a client
        // area: the screen is the frame buffer the screen manager lays out.
        if (Window() == nullptr && ScreenLayout().width > 0 && ScreenLayout().height > 0)
            return PIXEL_RECT{0, 0, ScreenLayout().width, ScreenLayout().height};
        const RENDER::SCREEN_RECT& r = RENDER::GetScreenRect();
        if (r.right <= r.left || r.bottom <= r.top)
            return PIXEL_RECT{};
        return PIXEL_RECT{r.left, r.top, r.right, r.bottom};
    }
    bool MousePosition(int& x, int& y) override { return platform::GetWindowCursor(Window(), &x, &y); }
    void WarpMouse(int x, int y) override { platform::WarpWindowCursor(Window(), x, y); }
    std::uint32_t Milliseconds() override { return GAME::GAME_TIME::SystemNow(); }
    std::uint32_t GameTime() override { return GAME::GAME_TIME::Now(); }
    bool ApplicationExists() override { return GAME::IsInstalled<APPLICATION_STATE>(); }
    // Reads the application state without testing that one is installed; ApplicationExists is the
    // question to ask first.
    bool ApplicationActive() override { return GAME::Use<APPLICATION_STATE>().IsActive(); }
    bool ScreenWindowShown() override { return SCREEN_CONTROLLER::IsScreenWindowShown(); }
    bool NumLockOn() override { return platform::IsNumLockOn(); }
    int MouseMode() override { return GameHostCells().mouseMode; }
    // The cell may be null, in which case the request does nothing.
    void UpdateCursorCapture() override {
        if (GameHostCells().updateCursorCapture != nullptr)
            GameHostCells().updateCursorCapture();
    }
    void TakeScreenshot() override {
        if (GameHostCells().takeScreenshot != nullptr)
            GameHostCells().takeScreenshot();
    }
    bool JapaneseLanguage() override { return GAME::JapaneseTexts(); }
    std::uint32_t DoubleClickTime() override { return 500; }
    // False leaves both arguments untouched, so a caller has to bring its own repeat values.
    bool KeyboardRepeatSettings(int&, int&) override { return false; }
    HOST_KEY_FILTER SetKeyFilter(HOST_KEY_FILTER filter) override {
        return GAME::KEYBOARD::SetKeyFilter(filter);
    }
    HOST_CHAR_HOOK SetCharHook(HOST_CHAR_HOOK hook) override { return GAME::KEYBOARD::SetCharHook(hook); }
    void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) override {
        // Without a render interface the vertices are dropped, not kept for later.
        if (RENDER::GetInterface() != nullptr)
            RENDER::DrawVertices2D(nullptr, vertices, 0, 0, 0, 5, 6, 5);
    }
    // Each uv row is one corner's texture coordinate pair, handed on in the order given.
    void DrawQuad(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* picture, std::uint32_t colour,
                  const float uv[4][2]) override {
        if (RENDER::GetInterface() != nullptr)
            RENDER::DrawQuad2D(x1, y1, x2, y2, picture, colour, uv[0], uv[1], uv[2], uv[3], 0, 0.0f, 0, 0, 5,
                               6, 5);
    }
    // Null means either no render interface yet or a picture that failed to load. Only
    // CORE::Exception is turned into null; any other exception passes through to the caller. The
    // result is freed with DeletePicture.
    TEXTURE_ANIMATION* LoadPicture(const char* file, const char* alphaFile) override {
        if (RENDER::GetInterface() == nullptr)
            return nullptr;
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = file;
        desc.alphaName = alphaFile;
        // A picture that does not load is asked for again at the next draw.
        try {
            return TEXTURE_ANIMATION::Create(desc);
        } catch (const CORE::Exception&) {
            return nullptr;
        }
    }
    TEXTURE_ANIMATION* ClonePicture(const TEXTURE_ANIMATION* picture) override {
        return TEXTURE_ANIMATION::Clone(picture);
    }
    void DeletePicture(TEXTURE_ANIMATION* picture) override { delete picture; }
    // Without a screen manager text measures 0 wide, and FontHeight likewise gives 0, so a layout
    // made then has no room for its text.
    int TextWidth(int font, const char* text) override {
        SCREEN_MANAGER* manager = ScreenManager();
        return manager != nullptr ? manager->GetTextWidth(font, text) : 0;
    }
    int FontHeight(int font) override {
        SCREEN_MANAGER* manager = ScreenManager();
        return manager != nullptr ? manager->GetFontHeight(font) : 0;
    }
    void DrawText(int font, int colour, int x, int y, const char* text) override {
        if (SCREEN_MANAGER* manager = ScreenManager())
            manager->DrawText(font, colour, x, y, text);
    }
    void FillPixels(int x, int y, int width, int height, int colour) override {
        if (SCREEN_MANAGER* manager = ScreenManager())
            manager->FillRect(x, y, width, height, colour);
    }
    void DrawLinePixels(int x1, int y1, int x2, int y2, int colour) override {
        if (SCREEN_MANAGER* manager = ScreenManager())
            manager->DrawLine(x1, y1, x2, y2, colour);
    }
    void DrawQueuedDrawing() override { DrawScreenDrawingSoFar(); }
    void FireDueTimedEvents(std::uint32_t now) override { GAME::TIME_EVENTS::DispatchDue(now); }
    void UpdateSounds() override { GAME::SOUND::UpdateSources(); }
    // Writes straight into the shared listener: at the origin, at rest, with two unit axes at
    // right angles, A along y and B along x.
    void ResetSoundListener() override {
        GAME::SOUND::LISTENER& listener = GAME::SOUND::Listener();
        listener.position = VECTOR3{0.0f, 0.0f, 0.0f};
        listener.velocity = VECTOR3{0.0f, 0.0f, 0.0f};
        listener.axisA = VECTOR3{0.0f, 1.0f, 0.0f};
        listener.axisB = VECTOR3{1.0f, 0.0f, 0.0f};
    }
    void ToolkitUp(bool) override {}
    // The line goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    void Trace(const char* line) override { DebugLogPrintf(nullptr, "%s\n", line); }

private:
    // Tests for the application state before using it, so the host can be asked before one is
    // installed; null then stands for no window.
    static void* Window() {
        return GAME::IsInstalled<APPLICATION_STATE>() ? GAME::Use<APPLICATION_STATE>().RenderWindow()
                                                      : nullptr;
    }
};

// Returns the pointer itself by reference, so SetHost can assign through it. Being a local static,
// it is ready at the first call, even during static initialisation.
TOOLKIT_HOST*& Installed() {
    static TOOLKIT_HOST* host = nullptr;
    return host;
}

}  // namespace

// One instance for the whole program. The host reads the cells at each call, so a changed hook or
// mouse mode counts from the next call on.
GAME_HOST_CELLS& GameHostCells() {
    static GAME_HOST_CELLS cells;
    return cells;
}

TOOLKIT_HOST& GameToolkitHost() {
    static GAME_TOOLKIT_HOST host;
    return host;
}

TOOLKIT_HOST::~TOOLKIT_HOST() = default;

// Always yields a usable host: with nothing installed, the game's own is built on first use.
TOOLKIT_HOST& Host() {
    TOOLKIT_HOST* host = Installed();
    return host != nullptr ? *host : GameToolkitHost();
}

// Takes no ownership: the host passed in must outlive its installation, and the one replaced is
// not deleted. The result is null when none was set before; passing that null back brings the
// game's host in again.
TOOLKIT_HOST* SetHost(TOOLKIT_HOST* host) {
    TOOLKIT_HOST* previous = Installed();
    Installed() = host;
    return previous;
}

}  // namespace UI
