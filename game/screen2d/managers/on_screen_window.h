#pragma once

// A window drawn over the game picture by the screen controller: an object
// of the game's own (the help viewer), in place of a system window. Its
// rectangle is in the main window's client pixels; it paints its picture
// into a bitmap section whose top-left pixel is its own top-left.

#include "screen2d/fonts/bitmap_sections.h"

struct ON_SCREEN_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ON_SCREEN_RECT&) const = default;
};

class ON_SCREEN_WINDOW {
public:
    virtual ~ON_SCREEN_WINDOW() = default;
    // False once closed (by the program or by its user).
    virtual bool IsAlive() const = 0;
    virtual bool IsVisible() const = 0;
    virtual ON_SCREEN_RECT GetRect() const = 0;
    // Paints the whole window into the section (at least its size); false
    // when it cannot.
    virtual bool Paint(BITMAP_SECTION& section) = 0;
    // Asks the window to close (it is alive no more afterwards).
    virtual void Close() = 0;
    // Whether a client point lies on the window.
    virtual bool ContainsPoint(int x, int y) const {
        const ON_SCREEN_RECT r = GetRect();
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }
    // Input while shown: mouse in client pixels (button 0 left), wheel
    // notches, key codes of the keyboard queue.
    virtual void OnMouseButton(int /*x*/, int /*y*/, int /*button*/, bool /*down*/) {}
    virtual void OnMouseWheel(int /*notches*/) {}
    virtual void OnKey(int /*code*/, bool /*down*/) {}
};
