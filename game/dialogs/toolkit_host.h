#pragma once

// Everything the dialog toolkit asks of the program around it, in one
// interface: the screen rectangle and the mouse, the clocks, whether the
// application runs, the keyboard service's two filters, the front-end's 2D
// drawing, picture loading and the screen manager's fonts, the game clock's
// timed events and the positional sounds. The game's host (game_toolkit_host.h)
// is the default; tests and benchmarks install their own (testing/).

#include <cstdint>

#include "core/containers/array.h"
#include "render/device/render_interface.h"

class TEXTURE_ANIMATION;

namespace UI {

// A rectangle of screen pixels: left and top inside, right and bottom outside.
struct PIXEL_RECT {
    int left = 0;
    int top = 0;
    int right = 800;
    int bottom = 600;
};

using HOST_KEY_FILTER = int (*)(int code, int down);
using HOST_CHAR_HOOK = void (*)(int character);

class TOOLKIT_HOST {
public:
    virtual ~TOOLKIT_HOST();

    // The game's screen in pixels; the mouse position uses the same origin.
    virtual PIXEL_RECT ScreenRect() = 0;
    // false when there is no mouse position to read.
    virtual bool MousePosition(int& x, int& y) = 0;
    virtual void WarpMouse(int x, int y) = 0;
    // The system millisecond clock (double clicks, key repeat).
    virtual std::uint32_t Milliseconds() = 0;
    // The game clock's now (timed dialogs).
    virtual std::uint32_t GameTime() = 0;
    virtual bool ApplicationExists() = 0;
    // Active and not paused.
    virtual bool ApplicationActive() = 0;
    virtual bool ScreenWindowShown() = 0;
    virtual bool NumLockOn() = 0;
    // 0 free cursor, 1 captured unless a dialog is up, 2 always captured.
    virtual int MouseMode() = 0;
    virtual void UpdateCursorCapture() = 0;
    virtual void TakeScreenshot() = 0;
    virtual bool JapaneseLanguage() = 0;
    // The system's double-click time and key repeat settings; false: unreadable.
    virtual std::uint32_t DoubleClickTime() = 0;
    virtual bool KeyboardRepeatSettings(int& delay, int& speed) = 0;

    // Both answer the previous one.
    virtual HOST_KEY_FILTER SetKeyFilter(HOST_KEY_FILTER filter) = 0;
    virtual HOST_CHAR_HOOK SetCharHook(HOST_CHAR_HOOK hook) = 0;

    // Untextured triangles, alpha-blended.
    virtual void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) = 0;
    // One textured rectangle in NDC; uv of the top-left, top-right,
    // bottom-left and bottom-right corners.
    virtual void DrawQuad(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* picture,
                          std::uint32_t colour, const float uv[4][2]) = 0;
    // A new picture of the two files (the caller owns it), or null.
    virtual TEXTURE_ANIMATION* LoadPicture(const char* file, const char* alphaFile) = 0;
    virtual TEXTURE_ANIMATION* ClonePicture(const TEXTURE_ANIMATION* picture) = 0;
    virtual void DeletePicture(TEXTURE_ANIMATION* picture) = 0;

    // The screen manager's fonts (pixels) and palette colours; fonts
    // numbers arrive already adjusted to the resolution.
    virtual int TextWidth(int font, const char* text) = 0;
    virtual int FontHeight(int font) = 0;
    virtual void DrawText(int font, int colour, int x, int y, const char* text) = 0;
    // A filled rectangle and a line of pixels in a palette colour.
    virtual void FillPixels(int x, int y, int width, int height, int colour) = 0;
    virtual void DrawLinePixels(int x1, int y1, int x2, int y2, int colour) = 0;
    // What the texts, fills and lines above queued so far drawn into the
    // frame now (the frame's own flush draws what is queued after).
    virtual void DrawQueuedDrawing() = 0;

    // Fires the game clock's events due at now, when any is due.
    virtual void FireDueTimedEvents(std::uint32_t now) = 0;
    virtual void UpdateSounds() = 0;
    // The positional sounds' listener put in a neutral place.
    virtual void ResetSoundListener() = 0;
    // The toolkit came up (first dialog) or went down (last dialog closed).
    virtual void ToolkitUp(bool up) = 0;
    // A line of the debug trace (a dialog opened or closed).
    virtual void Trace(const char* line) = 0;
};

// The installed host (the game's one unless replaced).
TOOLKIT_HOST& Host();
// Installs a host (null: the game's host again); answers the previous one.
TOOLKIT_HOST* SetHost(TOOLKIT_HOST* host);

}  // namespace UI
