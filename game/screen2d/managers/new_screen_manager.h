#pragma once

// "ScreenRender": the screen manager that draws through the renderer. Every
// call becomes vertices of one of four batches (filled rectangles, lines,
// points, bitmap-font text), each with its own vertex buffer, UNIVERSAL
// shader and one-stage pass; a batch is rendered when another kind is
// queued (so the drawing order holds), when its buffer is full and at
// Flush. Circles come from unit templates, dashed circles from templates
// cached per (dash, gap, radius); text items are kept for reuse.

#include <memory>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "render/drawing/render_text.h"
#include "screen2d/fonts/bitmap_font.h"
#include "screen2d/fonts/text_queue.h"
#include "screen2d/managers/screen_manager.h"

namespace RENDER {
class GEOMETRIC;
class PASS;
class SHADER;
class SHADER_UNIVERSAL;
class VERTEX_BUFFER4;
}  // namespace RENDER

// Sent before a batch is rendered, with what it holds (ARGB colours);
// receivers may draw their own pending pictures first.
struct NEW_SCREEN_MANAGER_RENDER_EVENT {
    int batch = 0;
    const RENDER::VERTEX2D* vertices = nullptr;
    int count = 0;
};

class NEW_SCREEN_MANAGER : public SCREEN_MANAGER {
public:
    enum BATCH_KIND { kRectangles = 0, kLines = 1, kPoints = 2, kText = 3, kBatchCount = 4 };
    static constexpr int kTriangleCapacity = 32766;
    static constexpr int kListCapacity = 32768;
    static constexpr int kRunCharacters = kTriangleCapacity / 6;  // 5461
    // Radii beyond this draw their dashed circles solid (no cached template).
    static constexpr int kLargestDashedRadius = 4096;

    struct POINT {
        float x, y;
    };
    using TEMPLATE = CORE::ARRAY<POINT>;

    NEW_SCREEN_MANAGER();
    ~NEW_SCREEN_MANAGER() override;

    void LoadFont(int font, const char* fileName) override;
    // A bitmap font from glyph file bytes.
    void LoadFontData(int font, const std::uint8_t* data, std::size_t size);
    void SetColor(int color, int red, int green, int blue) override;
    int GetTextWidth(int font, const char* text) override;
    int GetFontHeight(int font) override;
    void DrawText(int font, int color, int x, int y, const char* text) override;
    void DrawHLine(int y, int x, int length, int color) override;
    void DrawVLine(int x, int y, int length, int color) override;
    void FillRect(int x, int y, int width, int height, int color) override;
    void DrawLine(int x1, int y1, int x2, int y2, int color) override;
    void DrawLineClipped(const SCREEN_CLIPPED_LINE& line) override;
    void DrawCircle(int x, int y, int radius, int color) override;
    void DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& circle) override;
    int PutPixel(int x, int y, int color) override;
    void DrawFrame(int x, int y, int width, int height, int color) override;
    void DrawDashedCircle(int x, int y, int radius, int dash, int gap, int color) override;
    bool NeedsLock() override { return false; }
    SCREEN_INFO& GetScreenInfo() override { return info_; }
    void Flush() override;
    void Discard() override;

    // Points given as pixel pairs: closed, a strip through all of them;
    // else segments of points 1-2, 3-4, ...
    void DrawPolyline(const int* xy, int count, bool closed, int color);

    // Queued vertices of a batch; for text, the queued items.
    int Queued(int batch) const;
    static const TEMPLATE& CircleTemplate(int radius);
    const TEMPLATE& GetDashedCircle(int radius, int dash, int gap);

private:
    struct BATCH;
    struct FONT_SLOT;
    struct CDD_INFO;
    struct PALETTE_ENTRY {
        std::uint32_t packed = 0;
        float rgba[4] = {0, 0, 0, 1};
        bool set = false;
    };

    bool HasColor(int color) const { return color >= 0 && color < 256 && palette_[color].set; }
    // Renders the other batches that hold something, in batch order.
    void FlushOthers(int keep);
    void FlushBatch(int batch);
    void FlushText();
    // Room for n more vertices in the batch (rendering it first when full).
    RENDER::VERTEX2D* Reserve(int batch, int n);
    // The renderer's pixel centre, read once per frame.
    const VECTOR3& PixelCentre();
    RENDER::VERTEX2D Vertex(float x, float y, int color);
    void DrawTemplate(const TEMPLATE& shape, int x, int y, int radius, bool closed, int color);
    FONT_SLOT* Font(int font) const;
    FONT_SLOT& NewFont(int font);

    std::unique_ptr<BATCH> batches_[kBatchCount];
    CORE::ARRAY<std::unique_ptr<FONT_SLOT>> fonts_;
    CORE::ARRAY<std::unique_ptr<CDD_INFO>> dashed_;
    PALETTE_ENTRY palette_[256];
    int textCount_ = 0;
    SCREEN_INFO info_;
    CORE::ARRAY<int> points_;  // pixel pairs of the circle being drawn, reused
    VECTOR3 centre_;
    bool centreKnown_ = false;
};

// Clips the segment to the rectangle (edges top, bottom, left, right in that
// order): false when it lies on or beyond one edge; an end strictly beyond
// is moved onto the edge (truncating division); ends on an edge line stay.
bool ClipLine(int& x1, int& y1, int& x2, int& y2, int left, int top, int right, int bottom);

// The program-wide switch of bilinear filtering for text ("vex_bilinear").
int& VexBilinear();
