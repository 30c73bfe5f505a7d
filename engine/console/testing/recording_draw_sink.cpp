#include "console/testing/recording_draw_sink.h"

namespace CONSOLE {

void RECORDING_DRAW_SINK::DrawQuad2D(const SCREEN_AREA& area, unsigned colour) {
    quads.Add(QUAD{area, colour});
}

void RECORDING_DRAW_SINK::DrawTextBlock(const CORE::STRING& text, const SCREEN_AREA& area,
                                        const CORE::STRING& fontName, const TEXT_BLOCK_PARAMS& params) {
    texts.Add(TEXT_BLOCK{text, area, fontName, params});
}

void RECORDING_DRAW_SINK::Reset() {
    quads.Clear();
    texts.Clear();
}

}  // namespace CONSOLE
