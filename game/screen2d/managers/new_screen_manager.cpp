/*
 * Queues 2D shapes and bitmap text in batches and hands them to the renderer. Pixel positions and
 * palette indexes become coloured vertices in -1 to 1 screen space, and consecutive shapes of one
 * kind share a render call while they fit. Queueing one kind first flushes the others, which keeps
 * the drawing order. Frames and circles are reduced to line segments and go through DrawPolyline.
 * Flush sends what is still waiting, while Discard drops it.
 */
#include "screen2d/managers/new_screen_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/events/receivers.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/wakeup.h"
#include "files/file_data.h"
#include "render/device/backlog_geometric.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/screen_controller.h"

namespace {

class SCREEN_MANAGER_RENDER_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    SCREEN_MANAGER_RENDER_FACTORY() : FACTORY_BASE(SCREEN_MANAGER::kFamily, "ScreenRender") {}
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS*) override {
        return new NEW_SCREEN_MANAGER;
    }
};

WAKEUP<SCREEN_MANAGER_RENDER_FACTORY, 0> renderFactory;

constexpr float kDepth = 0.001f;
constexpr int kSineSteps = 8192;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Holds one full turn of sines, built on first use and never freed, so it stays readable during
// static destruction.
const float* SineTable() {
    static const auto* table = [] {
        auto* t = new float[kSineSteps];
        for (int i = 0; i < kSineSteps; ++i) t[i] = static_cast<float>(std::sin(kTurn * i / kSineSteps));
        return t;
    }();
    return table;
}

// (sin a, cos a) from the table, the index rounded half to even.
NEW_SCREEN_MANAGER::POINT SineCosine(double angle) {
    long index = std::lrint(angle / kTurn * kSineSteps) % kSineSteps;
    // The remainder keeps the sign of a negative angle, so index -1 is moved to 8191.
    if (index < 0)
        index += kSineSteps;
    const float* table = SineTable();
    // The cosine is the sine a quarter turn, 2048 entries, further on; the modulo wraps it, so
    // index 7000 reads entry 856.
    return {table[index], table[(index + kSineSteps / 4) % kSineSteps]};
}

struct TEMPLATE_STEP {
    int fromRadius;
    int points;
};
// Must stay sorted by rising radius, because CircleTemplate keeps the last step whose fromRadius
// is not above the radius: radius 10 takes {5, 8} and is drawn with eight corners.
constexpr TEMPLATE_STEP kTemplateSteps[] = {{0, 4},   {2, 6},   {5, 8},   {12, 10},
                                            {21, 12}, {30, 16}, {60, 20}, {150, 24}};

}  // namespace

// The console variable is bound to this static's address, and FlushText reads it for each font it
// draws, so a change shows from the next text flush.
int& VexBilinear() {
    static int on = 0;
    return on;
}

// Cuts the line at the four edges in turn, each working on the ends the previous one left. False
// means nothing remains to draw; the ends may already have been changed by then.
bool ClipLine(int& x1, int& y1, int& x2, int& y2, int left, int top, int right, int bottom) {
    // One edge: `beyond(v)` tells a coordinate on the outer side, `along`
    // picks the coordinate the edge limits.
    const auto edge = [&](bool vertical, int limit, bool lowSide) {
        int& a1 = vertical ? x1 : y1;
        int& b1 = vertical ? y1 : x1;
        int& a2 = vertical ? x2 : y2;
        int& b2 = vertical ? y2 : x2;
        const auto onOrBeyond = [&](int v) { return lowSide ? v <= limit : v >= limit; };
        const auto beyond = [&](int v) { return lowSide ? v < limit : v > limit; };
        // A line lying exactly along the edge is rejected as well, not only one beyond it.
        if (onOrBeyond(a1) && onOrBeyond(a2))
            return false;
        const bool out1 = beyond(a1), out2 = beyond(a2);
        // Both ends outside was ruled out above, so equal flags mean both are inside. An end on
        // the limit needs no cut either. What remains has one end on each side, so the divisor
        // below cannot be zero.
        if (out1 == out2 || a1 == limit || a2 == limit)
            return true;
        // Strictly crossing: the crossing point becomes the first end.
        const int aIn = out1 ? a2 : a1, bIn = out1 ? b2 : b1;
        const int aOut = out1 ? a1 : a2, bOut = out1 ? b1 : b2;
        // Interpolates from the inner end, in 64 bits so that the product does not overflow. With
        // right limit 100, the line (80, 10) to (120, 30) gives 10 + 20 * 20 / 40 = 20, so it is
        // cut at (100, 20).
        const int b =
            bIn + static_cast<int>(static_cast<long long>(bOut - bIn) * (limit - aIn) / (aOut - aIn));
        // The inner end becomes the second one, so a cut can reverse the line's direction.
        a1 = limit, b1 = b, a2 = aIn, b2 = bIn;
        return true;
    };
    return edge(false, top, true) && edge(false, bottom, false) && edge(true, left, true) &&
           edge(true, right, false);
}

// ---- batches ---------------------------------------------------------------

struct NEW_SCREEN_MANAGER::BATCH {
    int capacity = 0;
    GCPTR<RENDER::GEOMETRIC> geometric;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    // Holds the reference that keeps the shader alive; the plain pointer below is the same object
    // under its concrete type, or null if the cast fails.
    GCPTR<RENDER::SHADER> shaderHolder;
    RENDER::SHADER_UNIVERSAL* shader = nullptr;
    GCPTR<RENDER::PASS> pass;
    CORE::ARRAY<RENDER::VERTEX2D> vertices;  // ARGB; copied to the buffer when rendered
    // Vertices reserved so far. The text batch leaves this at 0, its waiting strings being counted
    // in textCount_.
    int count = 0;

    BATCH(int kind, int primitive, int vertexCapacity, bool blended) : capacity(vertexCapacity) {
        // Sized before the renderer check: without a renderer shapes can still be queued, and
        // Render sends its event but draws nothing.
        vertices.Resize(capacity);
        RENDER::INTERFACE* renderer = RENDER::GetInterface();
        if (!renderer)
            return;
        geometric = new RENDER::GEOMETRIC(nullptr, 1);
        buffer = geometric->CreateVertexBuffer(primitive, RENDER::MakeVertex2DFormat(), capacity, 1, 0);
        shaderHolder = renderer->CreateShader("UNIVERSAL", nullptr);
        shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(shaderHolder.Get());
        pass = new RENDER::PASS;
        pass->stages.Resize(1);
        // Only text is textured; FlushText points this animation at each font's texture before
        // drawing.
        if (kind == kText)
            pass->stages[0].texture = new TEXTURE_ANIMATION;
        pass->sourceBlend = blended ? 5 : RENDER::PASS::kBlendOne;
        pass->destinationBlend = blended ? 6 : RENDER::PASS::kBlendZero;
        pass->stages[0].filter = 0;
        if (!shader)
            return;
        shader->colorBlock = RENDER::UNIVERSAL_COLOR_BLOCK();
        shader->OnColorBlockChanged(shader->colorBlock, 0);
        RENDER::SHADER_OPTIONS& o = shader->options;
        o = RENDER::SHADER_OPTIONS();
        o.depthWrite = 0, o.depthCompare = 8, o.stencilCompare = 8, o.cull = 0, o.lighting = 0;
        shader->OnOptionsChanged(o, 0);
        shader->passes.Clear();
        shader->passes.Add(pass);
        shader->OnPassesChanged(shader->passes, 0);
        if (buffer)
            buffer->SetPrimitiveKind(primitive);
    }

    // Copies n queued vertices (from `from`) to the device buffer in device
    // colour order and renders them; a lost buffer drops them.
    void Render(int kind, const RENDER::VERTEX2D* from, int n) {
        // Sent ahead of the device checks, so receivers see the vertices even when nothing can be
        // drawn, and see their colours before red and blue are swapped.
        NEW_SCREEN_MANAGER_RENDER_EVENT event{kind, from, n};
        GAME::RECEIVER<NEW_SCREEN_MANAGER_RENDER_EVENT>::Send(event);
        if (!buffer || !shader || !geometric)
            return;
        auto* out = static_cast<RENDER::VERTEX2D*>(buffer->Lock(1));
        if (!out)
            return;
        for (int i = 0; i < n; ++i) {
            out[i] = from[i];
            out[i].color = RENDER::SwapRedBlue(from[i].color);
        }
        buffer->SetCount(n);
        buffer->Unlock();
        geometric->Render(shader);
    }
};

// One font number, used in one of two ways: an engine font is drawn at once through params, while
// a bitmap font collects strings in queue until FlushText. The height stays 0 for engine fonts.
struct NEW_SCREEN_MANAGER::FONT_SLOT {
    bool engineFont = false;
    BITMAP_FONT bitmap;
    TEXT_QUEUE queue;
    RENDER_TEXT::PARAMS params;
    CORE::STRING name;
    int height = 0;
};

// Dashed circles already worked out for one dash and gap pair, indexed by radius; a null entry has
// not been built yet. Holding them by pointer keeps a returned template in place when the table
// grows.
struct NEW_SCREEN_MANAGER::CDD_INFO {
    int dash = 0;
    int gap = 0;
    CORE::ARRAY<std::unique_ptr<TEMPLATE>> byRadius;
};

NEW_SCREEN_MANAGER::NEW_SCREEN_MANAGER() {
    batches_[kRectangles] =
        std::make_unique<BATCH>(kRectangles, RENDER::PRIMITIVE_TRIANGLE_LIST, kTriangleCapacity, false);
    batches_[kLines] = std::make_unique<BATCH>(kLines, RENDER::PRIMITIVE_LINE_LIST, kListCapacity, false);
    batches_[kPoints] = std::make_unique<BATCH>(kPoints, RENDER::PRIMITIVE_POINT_LIST, kListCapacity, false);
    batches_[kText] =
        std::make_unique<BATCH>(kText, RENDER::PRIMITIVE_TRIANGLE_LIST, kTriangleCapacity, true);
    // Builds the shared circle templates, and with them the sine table, now rather than at the
    // first circle.
    CircleTemplate(0);
    CONSOLE::RegisterVariable("vex_bilinear", "", CONSOLE::BOOL_WRAPPER(&VexBilinear()), 1, 0);
}

NEW_SCREEN_MANAGER::~NEW_SCREEN_MANAGER() {
    // Waiting drawing is dropped, not rendered. This must precede the resets, because Discard
    // writes through the batch pointers.
    Discard();
    for (auto& batch : batches_) batch.reset();
    CONSOLE::UnregisterVariables("vex_bilinear");
}

int NEW_SCREEN_MANAGER::Queued(int batch) const {
    // The unit differs: text counts strings, the other batches count vertices.
    return batch == kText ? textCount_ : batches_[batch]->count;
}

// ---- palette, vertices, flushing --------------------------------------------

void NEW_SCREEN_MANAGER::SetColor(int color, int red, int green, int blue) {
    if (color < 0 || color > 255)
        return;
    PALETTE_ENTRY& e = palette_[color];
    // Channels are clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
    const auto byte = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    // Alpha is left at zero here and (255, 128, 0) packs to 0xFF8000; Vertex adds full alpha
    // itself.
    e.packed = byte(red) << 16 | byte(green) << 8 | byte(blue);
    e.rgba[0] = static_cast<float>(byte(red)) / 255.0f;
    e.rgba[1] = static_cast<float>(byte(green)) / 255.0f;
    e.rgba[2] = static_cast<float>(byte(blue)) / 255.0f;
    e.rgba[3] = 1.0f;
    e.set = true;
}

const VECTOR3& NEW_SCREEN_MANAGER::PixelCentre() {
    // The offset is asked for once and kept until Flush or Discard clears the flag, so the
    // vertices queued in between share one value.
    if (!centreKnown_) {
        RENDER::GetPixelCenterOffset(centre_);
        centreKnown_ = true;
    }
    return centre_;
}

RENDER::VERTEX2D NEW_SCREEN_MANAGER::Vertex(float x, float y, int color) {
    const VECTOR3& centre = PixelCentre();
    // Maps pixels to -1..1 with y turned upwards: on a 640 by 480 screen with no offset, (320,
    // 120) becomes (0, 0.5). It divides by the screen size, so callers check that width and height
    // are positive first.
    return {(x + centre.x) * 2.0f / static_cast<float>(info_.width) - 1.0f,
            1.0f - (y + centre.y) * 2.0f / static_cast<float>(info_.height),
            kDepth,
            palette_[color].packed | 0xFF000000u,
            0.0f,
            0.0f};
}

void NEW_SCREEN_MANAGER::FlushBatch(int batch) {
    if (batch == kText) {
        FlushText();
        return;
    }
    BATCH& b = *batches_[batch];
    if (b.count == 0)
        return;
    b.Render(batch, b.vertices.data(), b.count);
    b.count = 0;
}

// Called before anything is queued, so afterwards only the `keep` batch can hold something. That
// is why the fixed batch order in Flush does not reorder the drawing.
void NEW_SCREEN_MANAGER::FlushOthers(int keep) {
    for (int batch = 0; batch < kBatchCount; ++batch)
        if (batch != keep)
            FlushBatch(batch);
}

// Makes room for n vertices and counts them at once, so the caller must fill all of them before
// the next Reserve or flush. Asking for a whole primitive in one call keeps it from being split
// between two renders. n must not exceed the batch's capacity.
RENDER::VERTEX2D* NEW_SCREEN_MANAGER::Reserve(int batch, int n) {
    BATCH& b = *batches_[batch];
    if (b.count + n > b.capacity)
        FlushBatch(batch);
    RENDER::VERTEX2D* out = b.vertices.data() + b.count;
    b.count += n;
    return out;
}

void NEW_SCREEN_MANAGER::Discard() {
    for (int batch = 0; batch < kText; ++batch) batches_[batch]->count = 0;
    // Bitmap strings wait in the fonts' own queues, so these have to be emptied along with the
    // count.
    if (textCount_ > 0)
        for (auto& font : fonts_)
            if (font)
                font->queue.Empty();
    textCount_ = 0;
    centreKnown_ = false;
}

void NEW_SCREEN_MANAGER::Flush() {
    for (int batch = 0; batch < kBatchCount; ++batch) FlushBatch(batch);
    // Comes after the batches, so text waiting in the font table is drawn later than the shapes
    // queued here; the screen controller has its turn last.
    GetFontTable().DrawQueuedText(info_.width, info_.height);
    SCREEN_CONTROLLER::ProcessNoLock();
    centreKnown_ = false;
}

// ---- rectangles, lines, points ----------------------------------------------

void NEW_SCREEN_MANAGER::FillRect(int x, int y, int width, int height, int color) {
    if (!HasColor(color) || info_.width <= 0 || info_.height <= 0)
        return;
    FlushOthers(kRectangles);
    // The far edges are x + width and y + height: a rectangle at 5 with width 10 spans 5 to 15.
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(width), b = t + static_cast<float>(height);
    const RENDER::VERTEX2D tl = Vertex(l, t, color), tr = Vertex(r, t, color), bl = Vertex(l, b, color),
                           br = Vertex(r, b, color);
    RENDER::VERTEX2D* out = Reserve(kRectangles, 6);
    // Two triangles that share the diagonal from bottom left to top right.
    out[0] = tl, out[1] = tr, out[2] = bl, out[3] = bl, out[4] = tr, out[5] = br;
}

void NEW_SCREEN_MANAGER::DrawLine(int x1, int y1, int x2, int y2, int color) {
    const int xy[4] = {x1, y1, x2, y2};
    DrawPolyline(xy, 2, false, color);
}

void NEW_SCREEN_MANAGER::DrawHLine(int y, int x, int length, int color) {
    DrawLine(x, y, x + length, y, color);
}

void NEW_SCREEN_MANAGER::DrawVLine(int x, int y, int length, int color) {
    DrawLine(x, y, x, y + length, color);
}

void NEW_SCREEN_MANAGER::DrawLineClipped(const SCREEN_CLIPPED_LINE& line) {
    int x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
    if (ClipLine(x1, y1, x2, y2, line.left, line.top, line.right, line.bottom))
        DrawLine(x1, y1, x2, y2, line.color);
}

void NEW_SCREEN_MANAGER::DrawFrame(int x, int y, int width, int height, int color) {
    // The first corner is repeated as the fifth point, because DrawPolyline adds no closing
    // segment of its own.
    const int xy[10] = {x, y, x, y + height, x + width, y + height, x + width, y, x, y};
    DrawPolyline(xy, 5, true, color);
}

void NEW_SCREEN_MANAGER::DrawPolyline(const int* xy, int count, bool closed, int color) {
    if (!HasColor(color) || info_.width <= 0 || info_.height <= 0 || count < 2)
        return;
    FlushOthers(kLines);
    const auto vertex = [&](int i) {
        return Vertex(static_cast<float>(xy[2 * i]), static_cast<float>(xy[2 * i + 1]), color);
    };
    // `closed` selects how the points are read, and the caller must repeat the first point to
    // close a shape. Five points give four joined segments here; in the loop further down, four
    // points give two separate segments and an odd last point is ignored.
    if (closed) {
        // A strip as segments: each inner point ends one and starts the next.
        for (int i = 0; i + 1 < count; ++i) {
            RENDER::VERTEX2D* out = Reserve(kLines, 2);
            out[0] = vertex(i), out[1] = vertex(i + 1);
        }
        return;
    }
    for (int i = 0; i + 1 < count; i += 2) {
        RENDER::VERTEX2D* out = Reserve(kLines, 2);
        out[0] = vertex(i), out[1] = vertex(i + 1);
    }
}

int NEW_SCREEN_MANAGER::PutPixel(int x, int y, int color) {
    if (!HasColor(color) || info_.width <= 0 || info_.height <= 0)
        return batches_[kPoints]->count;
    FlushOthers(kPoints);
    *Reserve(kPoints, 1) = Vertex(static_cast<float>(x), static_cast<float>(y), color);
    // Returns the points now waiting, which starts again from 1 when a full batch was flushed to
    // make room.
    return batches_[kPoints]->count;
}

// ---- circles ---------------------------------------------------------------

const NEW_SCREEN_MANAGER::TEMPLATE& NEW_SCREEN_MANAGER::CircleTemplate(int radius) {
    static const auto* templates = [] {
        auto* t = new TEMPLATE[std::size(kTemplateSteps)];
        for (std::size_t k = 0; k < std::size(kTemplateSteps); ++k) {
            const int n = kTemplateSteps[k].points;
            // Corners of a unit circle at even angles. x is the sine and y the cosine, so the
            // first corner is (0, 1), straight below the centre on screen.
            for (int j = 0; j < n; ++j) t[k].Add(SineCosine(j * kTurn / n));
        }
        return t;
    }();
    std::size_t pick = 0;
    for (std::size_t k = 0; k < std::size(kTemplateSteps); ++k)
        if (kTemplateSteps[k].fromRadius <= radius)
            pick = k;
    return templates[pick];
}

void NEW_SCREEN_MANAGER::DrawTemplate(const TEMPLATE& shape, int x, int y, int radius, bool closed,
                                      int color) {
    const int n = shape.Count();
    CORE::ARRAY<int>& xy = points_;
    xy.Resize(2 * (n + (closed ? 1 : 0)));
    for (int j = 0; j < n; ++j) {
        // The cast truncates towards zero, so opposite corners stay symmetric about the centre:
        // radius 10 with 0.7071 gives 7, and with -0.7071 gives -7.
        xy[2 * j] = x + static_cast<int>(static_cast<float>(radius) * shape[j].x);
        xy[2 * j + 1] = y + static_cast<int>(static_cast<float>(radius) * shape[j].y);
    }
    if (closed)
        xy[2 * n] = xy[0], xy[2 * n + 1] = xy[1];
    DrawPolyline(xy.data(), xy.Count() / 2, closed, color);
}

void NEW_SCREEN_MANAGER::DrawCircle(int x, int y, int radius, int color) {
    if (radius < 0)
        return;
    if (radius == 0) {
        PutPixel(x, y, color);
        return;
    }
    DrawTemplate(CircleTemplate(radius), x, y, radius, true, color);
}

void NEW_SCREEN_MANAGER::DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& c) {
    const auto inside = [&](int px, int py) {
        return c.left <= px && px <= c.right && c.top <= py && py <= c.bottom;
    };
    if (c.radius < 0)
        return;
    if (c.radius == 0) {
        if (inside(c.x, c.y))
            PutPixel(c.x, c.y, c.color);
        return;
    }
    const TEMPLATE& shape = CircleTemplate(c.radius);
    const int n = shape.Count();
    const auto point = [&](int j, int& px, int& py) {
        // The index wraps, so the last segment runs back to the first corner.
        px = c.x + static_cast<int>(static_cast<float>(c.radius) * shape[j % n].x);
        py = c.y + static_cast<int>(static_cast<float>(c.radius) * shape[j % n].y);
    };
    points_.Resize(4 * n);
    int used = 0;
    for (int j = 0; j < n; ++j) {
        int x1, y1, x2, y2;
        point(j, x1, y1);
        point(j + 1, x2, y2);
        // Segments wholly inside skip ClipLine, which would drop one lying exactly on the border.
        if (!(inside(x1, y1) && inside(x2, y2)) &&
            !ClipLine(x1, y1, x2, y2, c.left, c.top, c.right, c.bottom))
            continue;
        int* out = points_.data() + used;
        out[0] = x1, out[1] = y1, out[2] = x2, out[3] = y2;
        used += 4;
    }
    // Passed as separate pairs, not as a strip, since clipping can leave gaps between neighbouring
    // segments.
    if (used >= 4)
        DrawPolyline(points_.data(), used / 2, false, c.color);
}

const NEW_SCREEN_MANAGER::TEMPLATE& NEW_SCREEN_MANAGER::GetDashedCircle(int radius, int dash, int gap) {
    CDD_INFO* info = nullptr;
    for (auto& d : dashed_)
        if (d->dash == dash && d->gap == gap)
            info = d.get();
    if (!info) {
        dashed_.Add(std::make_unique<CDD_INFO>());
        info = dashed_[dashed_.Count() - 1].get();
        info->dash = dash, info->gap = gap;
    }
    if (radius >= info->byRadius.Count()) {
        // Grows to the next power of two above the radius, so radius 10 gives 16 entries and
        // radius 16 gives 32.
        int size = 1;
        while (size <= radius) size *= 2;
        info->byRadius.Resize(size);
    }
    std::unique_ptr<TEMPLATE>& slot = info->byRadius[radius];
    if (slot)
        return *slot;
    slot = std::make_unique<TEMPLATE>();
    const double period = static_cast<double>(dash + gap);
    // The number of dash and gap periods that fit the circumference, rounded up to a multiple of
    // four. Radius 20 with dash 4 and gap 4 gives 125.7 / 8, so k is 15 and n is 16.
    const int k = static_cast<int>(kTurn / (period / radius));
    const int n = (k + 3) / 4 * 4;
    if (n > 0) {
        // One period's angle is split in the ratio of dash to gap, so the n periods close the
        // circle exactly although n was rounded. In the example above, each is 22.5 degrees, half
        // of it drawn.
        const double o = kTurn / n, t = o * dash / period, s = o * gap / period;
        for (int j = 0; j < n; ++j) {
            const double a = j * (t + s);
            // Each dash adds its start and its end, which DrawTemplate must draw as separate pairs
            // for the gaps to stay open.
            slot->Add(SineCosine(a));
            slot->Add(SineCosine(a + t));
        }
    }
    return *slot;
}

void NEW_SCREEN_MANAGER::DrawDashedCircle(int x, int y, int radius, int dash, int gap, int color) {
    if (radius < 0 || dash < 0 || gap < 0 || dash + gap <= 0)
        return;
    // Also keeps the radius that indexes the cache within bounds; a radius of 0 still ends up as a
    // single pixel through DrawCircle.
    if (radius < 4 || radius > kLargestDashedRadius) {
        DrawCircle(x, y, radius, color);
        return;
    }
    const TEMPLATE& shape = GetDashedCircle(radius, dash, gap);
    // n is 0 or at least 4 with two points for each dash, so fewer than 8 means no dash at all:
    // radius 4 with dash 20 and gap 10 has a period longer than its circumference. A plain circle
    // is drawn then.
    if (shape.Count() < 8)
        DrawCircle(x, y, radius, color);
    else
        DrawTemplate(shape, x, y, radius, false, color);
}

// ---- fonts and text ---------------------------------------------------------

NEW_SCREEN_MANAGER::FONT_SLOT* NEW_SCREEN_MANAGER::Font(int font) const {
    return font >= 0 && font < fonts_.Count() ? fonts_[font].get() : nullptr;
}

NEW_SCREEN_MANAGER::FONT_SLOT& NEW_SCREEN_MANAGER::NewFont(int font) {
    if (font >= fonts_.Count()) {
        // The table has at least 64 entries and otherwise a power of two above the number: font 70
        // gives 128.
        int size = 1;
        while (size <= font) size *= 2;
        fonts_.Resize(std::max(size, 64));
    }
    // Strings still queued in the replaced font vanish with its slot, so they must leave the total
    // too.
    if (fonts_[font])
        textCount_ -= fonts_[font]->queue.Count();
    fonts_[font] = std::make_unique<FONT_SLOT>();
    FONT_SLOT& slot = *fonts_[font];
    slot.params.font = RENDER_TEXT::GetFont("test");
    slot.params.size2 = 0.8f;
    const std::int32_t layout[10] = {0, 0, 0, 0, 0, 5, 6, 2, 1, 1};
    std::copy(std::begin(layout), std::end(layout), slot.params.layout);
    return slot;
}

void NEW_SCREEN_MANAGER::LoadFont(int font, const char* fileName) {
    if (font < 0 || font > 255 || !fileName)
        return;
    if (!IsEngineFontName(fileName)) {
        FILE_DATA file;
        file.Load(fileName);
        LoadFontData(font, file.data, file.size);
        return;
    }
    FONT_SLOT& slot = NewFont(font);
    slot.engineFont = true;
    const char* start = fileName;
    for (const char* p = fileName; *p; ++p)
        if (*p == '\\' || *p == '/')
            start = p + 1;
    // The dot is looked for after the last slash, so one in a folder name is not taken for the
    // extension: "a.b/title.ext" gives "title".
    const char* dot = std::strrchr(start, '.');
    slot.name = std::string(start, dot ? static_cast<std::size_t>(dot - start) : std::strlen(start)).c_str();
    slot.params.font = RENDER_TEXT::GetFont(slot.name);
    // Writes red and the three floats after it; DrawText replaces them with the colour of each
    // call.
    std::copy(palette_[0].rgba, palette_[0].rgba + 4, &slot.params.red);
    slot.params.size1 = slot.params.size2 = 1.0f;
    slot.params.layout[9] = 0;
}

void NEW_SCREEN_MANAGER::LoadFontData(int font, const std::uint8_t* data, std::size_t size) {
    if (font < 0 || font > 255)
        return;
    FONT_SLOT& slot = NewFont(font);
    slot.bitmap.Load(data, size);
    slot.height = slot.bitmap.height;
}

int NEW_SCREEN_MANAGER::GetTextWidth(int font, const char* text) {
    const FONT_SLOT* slot = Font(font);
    // Engine fonts are not measured here and report 0.
    if (!slot || !text || slot->engineFont)
        return 0;
    return slot->bitmap.TextWidth(text);
}

int NEW_SCREEN_MANAGER::GetFontHeight(int font) {
    const FONT_SLOT* slot = Font(font);
    return slot ? slot->height : 0;
}

void NEW_SCREEN_MANAGER::DrawText(int font, int color, int x, int y, const char* text) {
    FONT_SLOT* slot = Font(font);
    if (!slot || !text || !*text || !HasColor(color) || info_.width <= 0 || info_.height <= 0)
        return;
    if (slot->engineFont) {
        std::copy(palette_[color].rgba, palette_[color].rgba + 4, &slot->params.red);
        const float w = static_cast<float>(info_.width), h = static_cast<float>(info_.height);
        // The same mapping as in Vertex but without the pixel centre offset: (320, 120) on a 640
        // by 480 screen becomes (0, 0.5).
        const RENDER_TEXT::RECT at{(2.0f * static_cast<float>(x) - w) / w,
                                   (h - 2.0f * static_cast<float>(y)) / h, 1.0f, -1.0f, 0.0f};
        RENDER_TEXT::DrawLayout(text, at, slot->params);
        return;
    }
    if (!slot->bitmap.IsLoaded())
        return;
    FlushOthers(kText);
    // The total rises only when the queue accepts the string, which keeps it in step with the
    // queues that FlushText empties.
    if (slot->queue.Add(slot->bitmap, text, true, static_cast<float>(x), static_cast<float>(y), kDepth,
                        palette_[color].packed))
        ++textCount_;
}

void NEW_SCREEN_MANAGER::FlushText() {
    if (textCount_ == 0)
        return;
    BATCH& batch = *batches_[kText];
    const VECTOR3& centre = PixelCentre();
    const float offset[2] = {centre.x, centre.y};
    const float scale[2] = {2.0f / static_cast<float>(info_.width), 2.0f / static_cast<float>(info_.height)};
    // Strings come out grouped by font number, not in the order of the DrawText calls.
    for (auto& slot : fonts_) {
        if (!slot || slot->queue.Count() == 0)
            continue;
        // One pass serves all bitmap fonts, so its texture is switched before each font's runs.
        // The pass is null when the batch was made without a renderer.
        if (batch.pass) {
            RENDER::PASS::STAGE& stage = batch.pass->stages[0];
            stage.texture->container = slot->bitmap.texture->container;
            stage.texture->frameCount = slot->bitmap.texture->frameCount;
            stage.filter = VexBilinear() ? 1 : 0;
            batch.pass->sourceBlend = 5, batch.pass->destinationBlend = 6;
        }
        // The batch's vertex array serves as working space: the callback renders the given number
        // of vertices from its start.
        DrawTextRuns(slot->bitmap, slot->queue, kRunCharacters, scale, offset, batch.vertices,
                     [&](int vertices) { batch.Render(kText, batch.vertices.data(), vertices); });
        textCount_ -= slot->queue.Count();
        slot->queue.Empty();
    }
    textCount_ = 0;
}
