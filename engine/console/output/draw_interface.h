#pragma once

// What the console draws with. The render front-end and the bitmap-font text
// renderer lie above the console, so they reach it through one DRAW_SINK
// installed with SetDrawSink while a renderer runs; without a sink the console
// draws nothing.
//
// Coordinates are normalised screen coordinates: x to the right and y upwards,
// -1 to 1. Colours are 32-bit words A, R, G, B, alpha in the top byte.

#include "core/text/strings.h"

namespace CONSOLE {

// A rectangle in normalised screen coordinates.
struct SCREEN_AREA {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// The screen rectangle in pixels.
struct SCREEN_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// How a text block is drawn.
struct TEXT_BLOCK_PARAMS {
    unsigned colour = 0xFFFFFFFFu;
    float scale = 1.0f;
    // The text renderer's mode word (the console passes 3 while open, 0 closed).
    int mode = 0;
    int options = 0;
};

class DRAW_SINK {
public:
    virtual ~DRAW_SINK() = default;
    // One untextured 2D quad in one colour.
    virtual void DrawQuad2D(const SCREEN_AREA& area, unsigned colour) = 0;
    // One text in the area, in the named font. The text carries the text
    // renderer's inline codes: "^d0x" + eight hexadecimal digits + ";" sets the
    // colour of what follows, "^c;" marks the cursor; a line feed starts a new
    // line.
    virtual void DrawTextBlock(const CORE::STRING& text, const SCREEN_AREA& area,
                               const CORE::STRING& fontName, const TEXT_BLOCK_PARAMS& params) = 0;
    // The screen rectangle in pixels.
    virtual SCREEN_RECT GetScreenRect() = 0;
};

// Installs the sink (null: none); answers the previous one.
DRAW_SINK* SetDrawSink(DRAW_SINK* sink);
DRAW_SINK* GetDrawSink();

// The screen rectangle of the installed sink; all zeros without one.
SCREEN_RECT GetScreenRect();

}  // namespace CONSOLE
