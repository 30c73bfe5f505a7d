/*
 * Turns the console's draw requests into front-end calls: the panel becomes a blended 2D quad, the
 * text a styled layout for the installed text drawer. Both paths return early while there is no
 * current renderer. The sink has no data of its own, so one shared instance serves every caller.
 */
#include "render/frontend/console_draw_sink.h"

#include "render/drawing/draw2d.h"
#include "render/drawing/render_text.h"
#include "render/frontend/render_frontend.h"

namespace RENDER {

namespace {

// The shift binds tighter than the mask: 0x80FF0000 with shift 24 gives 0x80, which is 128 / 255,
// about 0.5.
float Channel(unsigned argb, int shift) {
    return static_cast<float>(argb >> shift & 0xFFu) / 255.0f;
}

class FRONTEND_CONSOLE_SINK : public CONSOLE::DRAW_SINK {
public:
    void DrawQuad2D(const CONSOLE::SCREEN_AREA& area, unsigned colour) override {
        if (GetInterface() == nullptr)
            return;
        // With a null animation the quad is untextured, so one coordinate pair can stand for all
        // four corners.
        static constexpr float kUv[2] = {0, 0};
        constexpr int kClamp = 0, kNoDepthTest = 0, kNoDepthWrite = 0, kSourceAlpha = 5,
                      kInverseSourceAlpha = 6, kPointFilter = 0;
        RENDER::DrawQuad2D(area.left, area.top, area.right, area.bottom, nullptr, colour, kUv, kUv, kUv, kUv,
                           kClamp, 0.0f, kNoDepthTest, kNoDepthWrite, kSourceAlpha, kInverseSourceAlpha,
                           kPointFilter);
    }

    // The console's mode word is the vertical alignment of the text: 3 (open)
    // keeps the prompt at the bottom of the panel, 0 (closed) shows the
    // notices from the top.
    void DrawTextBlock(const CORE::STRING& text, const CONSOLE::SCREEN_AREA& area,
                       const CORE::STRING& fontName, const CONSOLE::TEXT_BLOCK_PARAMS& params) override {
        if (GetInterface() == nullptr || text.IsEmpty())
            return;
        RENDER_TEXT::PARAMS style;
        style.font = RENDER_TEXT::GetFont(fontName);
        style.red = Channel(params.colour, 16);
        style.green = Channel(params.colour, 8);
        style.blue = Channel(params.colour, 0);
        style.alpha = Channel(params.colour, 24);
        style.size1 = params.scale;
        style.size2 = 1.0f;
        // Only the vertical alignment in layout[2] varies, taken from the console's mode; the
        // other codes are fixed.
        const std::int32_t layout[10] = {0, 0, params.mode, 0, 0, 5, 6, 2, 1, 1};
        for (int i = 0; i < 10; ++i) style.layout[i] = layout[i];
        RENDER_TEXT::DrawLayout(text, RENDER_TEXT::RECT{area.left, area.top, area.right, area.bottom, 0.0f},
                                style);
    }

    CONSOLE::SCREEN_RECT GetScreenRect() override { return RENDER::GetScreenRect(); }
};

}  // namespace

CONSOLE::DRAW_SINK& ConsoleDrawSink() {
    // Static, so the address given to CONSOLE::SetDrawSink stays valid after this call returns.
    static FRONTEND_CONSOLE_SINK sink;
    return sink;
}

}  // namespace RENDER
