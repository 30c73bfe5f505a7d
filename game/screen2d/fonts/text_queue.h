#pragma once

// Texts queued on a bitmap font during the frame and drawn at its end in
// runs of textured quads. Items and their character buffers are kept and
// reused from frame to frame; only characters the font has glyphs for are
// queued, so drawing never looks outside the glyph table.

#include <memory>

#include "core/containers/array.h"
#include "screen2d/fonts/bitmap_font.h"

struct TEXT_QUEUE_ITEM {
    CORE::ARRAY<char> text;
    int length = 0;
    float x = 0, y = 0, z = 0;
    std::uint32_t color = 0;  // ARGB
};

class TEXT_QUEUE {
public:
    // Queues the characters of text that have glyphs (with belowHalf, only
    // codes below 128); false when none is left.
    bool Add(const BITMAP_FONT& font, const char* text, bool belowHalf, float x, float y, float z,
             std::uint32_t color);
    int Count() const { return count_; }
    const TEXT_QUEUE_ITEM& Item(int i) const { return *items_[i]; }
    // Items ever made (kept for reuse).
    int Allocated() const { return items_.Count(); }
    void Empty() { count_ = 0; }

private:
    CORE::ARRAY<std::unique_ptr<TEXT_QUEUE_ITEM>> items_;
    int count_ = 0;
};

// Builds the quads of the queued texts in runs of at most maxCharacters
// characters (a longer text goes on in the next run) and calls
// draw(vertices) after each run with the run's vertices first in `run`. The
// array keeps room for a whole run between calls: sized to each run, it
// built and destroyed thousands of vertices a flush.
template <class DRAW>
void DrawTextRuns(const BITMAP_FONT& font, const TEXT_QUEUE& queue, int maxCharacters, const float scale[2],
                  const float offset[2], CORE::ARRAY<RENDER::VERTEX2D>& run, DRAW draw) {
    if (run.Count() < maxCharacters * 6)
        run.Resize(maxCharacters * 6);
    int used = 0;
    const auto emit = [&] {
        draw(used * 6);
        used = 0;
    };
    for (int i = 0; i < queue.Count(); ++i) {
        const TEXT_QUEUE_ITEM& item = queue.Item(i);
        float pen = item.x;
        for (int c = 0; c < item.length; ++c) {
            if (used == maxCharacters)
                emit();
            const int g = font.GlyphOf(static_cast<unsigned char>(item.text[c]));
            font.PutQuad(run.data() + used * 6, g, pen, item.y, item.z, item.color, scale, offset);
            pen += static_cast<float>(font.widths[g]);
            ++used;
        }
    }
    if (used > 0)
        emit();
}
