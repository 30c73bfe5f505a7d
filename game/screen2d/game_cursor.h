#pragma once

// The mouse of a flight or a film. As a pointer on the game's own screens
// (map, menus) it follows the system cursor inside the window; in flight
// the system cursor is moved back by half a screen whenever it nears the
// window's edges, so that its motion can be read without limit.

#include <functional>
#include <memory>

#include "console/output/draw_interface.h"

class TEXTURE_ANIMATION;

// What the cursor reads and moves. Empty cells: the application's active
// state, the render front-end's screen rectangle, the main window's system
// cursor; tests put a fake cursor in them. When the cursor leaves the picture
// the cell pictureLeft runs (the program releases the flight's mouse buttons
// there; empty: nothing).
struct GAME_CURSOR_SEAMS {
    std::function<bool()> isActive;
    std::function<CONSOLE::SCREEN_RECT()> screenRect;
    std::function<bool(int* x, int* y)> getPosition;  // window client pixels
    std::function<void(int x, int y)> setPosition;
    // Loads a colour picture with its alpha picture (null when missing).
    std::function<TEXTURE_ANIMATION*(const char* colour, const char* alpha)> loadPicture;
    std::function<void()> pictureLeft;
};
GAME_CURSOR_SEAMS& GameCursorSeams();

class GAME_CURSOR {
public:
    GAME_CURSOR();
    ~GAME_CURSOR();
    GAME_CURSOR(const GAME_CURSOR&) = delete;
    GAME_CURSOR& operator=(const GAME_CURSOR&) = delete;

    void Update();
    // Update, then no motion (after screen changes, so no jump is read).
    void ClipAndReset();
    // The hand while zoom mode is on, else the arrow; only inside and in
    // pointer mode.
    void Draw();

    // Pointer screens raise the count on entry and lower it on leaving.
    void EnterPointerMode() { ++pointerMode; }
    void LeavePointerMode() {
        if (pointerMode > 0)
            --pointerMode;
    }

    int x = -1, y = -1;
    int previousX = -1, previousY = -1;
    int dx = 0, dy = 0;
    int width = 20, height = 20;
    int inside = 0;
    int zoomMode = 0;
    int pointerMode = 0;
    TEXTURE_ANIMATION* Arrow() const { return arrow_.get(); }
    TEXTURE_ANIMATION* Hand() const { return hand_.get(); }
    // Pictures drawn in place of the arrow and the hand (a film's own), kept
    // by the caller while set; null gives back the cursor's own.
    void UsePictures(TEXTURE_ANIMATION* arrow, TEXTURE_ANIMATION* hand) {
        arrowShown_ = arrow;
        handShown_ = hand;
    }
    TEXTURE_ANIMATION* ShownArrow() const { return arrowShown_ != nullptr ? arrowShown_ : arrow_.get(); }
    TEXTURE_ANIMATION* ShownHand() const { return handShown_ != nullptr ? handShown_ : hand_.get(); }

private:
    std::unique_ptr<TEXTURE_ANIMATION> arrow_;
    std::unique_ptr<TEXTURE_ANIMATION> hand_;
    TEXTURE_ANIMATION* arrowShown_ = nullptr;
    TEXTURE_ANIMATION* handShown_ = nullptr;
};

void ResetGameCursorState();
