#pragma once

// The windowed client area keeps an aspect of 4:3 on the screen. One rule
// step changes at most one edge; the window is then moved so that its client
// area gets the new rectangle, and the move's own events run the rule again
// until it settles.

#include "platform/display/main_window.h"

struct CLIENT_ASPECT_STEP {
    bool settled = false;  // the rectangle is on screen and 4:3 already
    platform::WINDOW_RECT rect;
};

// The first rule that fits: left < 0 -> left 0; top < 0 -> top 0; right past
// the screen -> right at its width; bottom past it -> bottom at its height;
// too wide for the height -> the right edge comes in; too high for the width
// -> the bottom edge comes up; else settled.
CLIENT_ASPECT_STEP KeepClientAspect(const platform::WINDOW_RECT& client, int screenWidth, int screenHeight);

// The outer rectangle moved edge by edge as the client rectangle changes.
platform::WINDOW_RECT MoveWindowToClientRect(const platform::WINDOW_RECT& outer,
                                             const platform::WINDOW_RECT& oldClient,
                                             const platform::WINDOW_RECT& newClient);
