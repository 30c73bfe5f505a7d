#pragma once

// A DRAW_SINK that only records what it is asked to draw, for tests and tools
// that check the console's output without a renderer.

#include "console/output/draw_interface.h"
#include "core/containers/array.h"

namespace CONSOLE {

class RECORDING_DRAW_SINK : public DRAW_SINK {
public:
    struct QUAD {
        SCREEN_AREA area;
        unsigned colour = 0;
    };
    struct TEXT_BLOCK {
        CORE::STRING text;
        SCREEN_AREA area;
        CORE::STRING fontName;
        TEXT_BLOCK_PARAMS params;
    };

    void DrawQuad2D(const SCREEN_AREA& area, unsigned colour) override;
    void DrawTextBlock(const CORE::STRING& text, const SCREEN_AREA& area, const CORE::STRING& fontName,
                       const TEXT_BLOCK_PARAMS& params) override;
    SCREEN_RECT GetScreenRect() override { return screenRect; }

    // Forgets what was recorded.
    void Reset();

    CORE::ARRAY<QUAD> quads;
    CORE::ARRAY<TEXT_BLOCK> texts;
    SCREEN_RECT screenRect{0, 0, 800, 600};
};

}  // namespace CONSOLE
