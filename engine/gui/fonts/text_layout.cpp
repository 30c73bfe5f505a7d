/*
 * Lays text out into lines of runs and draws them. DrawInRect does both in one call: LayoutText
 * cuts the text at escapes and line breaks, AddRun wraps each piece and stores it with the font
 * settings then in force, and DrawLayout draws the visible lines and empties the buffer. There is
 * one buffer per character type, shared by all calls, so a layout must be drawn and emptied before
 * the next begins. Runs point into the caller's text and are valid only during the call. Line tops
 * are counted downwards from 0, while in the boxes top is greater than bottom.
 */
#include "gui/fonts/text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/output/performance_counters.h"
#include "gui/fonts/font_table.h"
#include "gui/fonts/parse_argb.h"
#include "render/frontend/render_frontend.h"

namespace RENDER_TEXT {

namespace {

constexpr int kMaxLines = 512;
constexpr int kMaxRuns = 64;
constexpr char kCursorChar = 127;

template <class CH>
struct TEXT_RUN {
    const CH* text = nullptr;
    int length = 0;
    float width = 0, height = 0, x = 0;
    FONT_SPEC spec;
};

// Sizes through the FONT_SPEC's font for either character width.
float Width(const char* text, int length, const FONT_SPEC& spec) {
    return GetTextWidth(text, length, spec);
}
float Width(const char16_t* text, int length, const FONT_SPEC& spec) {
    return GetTextWidthW(text, length, spec);
}
void Draw(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
          const TEXT_RECT& clip) {
    style.font->DrawText(text, length, rect, style, clip);
}
void Draw(const char16_t* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
          const TEXT_RECT& clip) {
    style.font->DrawTextW(text, length, rect, style, clip);
}

template <class CH>
const CH* CursorText() {
    static const CH text[2] = {static_cast<CH>(kCursorChar), 0};
    return text;
}

template <class CH>
struct TEXT_LINE {
    TEXT_RUN<CH> runs[kMaxRuns];
    float height = 0, width = 0, top = 0;
    int runCount = 0;

    // A run beyond the line's capacity is dropped.
    void AddItem(const CH* text, int length, float runWidth, const FONT_SPEC& spec) {
        // The width counts even when the run is dropped below; Align adds up the stored runs only.
        width += runWidth;
        if (runCount == kMaxRuns)
            return;
        TEXT_RUN<CH>& run = runs[runCount++];
        run.text = text;
        run.length = length;
        run.width = runWidth;
        run.height = height;
        run.x = 0;
        run.spec = spec;
    }

    // 0 starts at the left, 1 centres, and 3 works backwards from the right edge. Other values
    // leave x at the 0 given by AddItem. With runs 30 and 20 wide in a width of 100, 1 gives x 25
    // and 55, and 3 gives 50 and 80.
    void Align(float toWidth, int horizontal) {
        float sum = 0;
        for (int i = 0; i < runCount; ++i) sum += runs[i].width;
        float x = 0;
        switch (horizontal) {
            case 0:
            case 1:
                x = horizontal == 1 ? (toWidth - sum) * 0.5f : 0.0f;
                for (int i = 0; i < runCount; ++i) {
                    runs[i].x = x;
                    x += runs[i].width;
                }
                break;
            case 3:
                x = toWidth;
                for (int i = runCount - 1; i >= 0; --i) {
                    x -= runs[i].width;
                    runs[i].x = x;
                }
                break;
            default:
                break;
        }
    }

    // Only the runs in use are released, so a run beyond runCount must not hold a font.
    void Empty() {
        for (int i = 0; i < runCount; ++i) runs[i].spec.font.Release();
        height = width = top = 0;
        runCount = 0;
    }
};

template <class CH>
struct TEXT_LAYOUT {
    TEXT_LINE<CH> lines[kMaxLines];
    float totalHeight = 0, boxHeight = 0, width = 0;
    int lineCount = 0;

    bool HasLine() const { return lineCount < kMaxLines; }
    // Valid only while HasLine() holds; with all 512 lines closed the index would be past the
    // array.
    TEXT_LINE<CH>& Current() { return lines[lineCount]; }

    // False when the buffer holds no more lines.
    bool CloseLine() {
        totalHeight += Current().height;
        ++lineCount;
        return HasLine();
    }

    // Adds a run, wrapping it at spaces; false when the box is full.
    bool AddRun(const CH* start, int count, const FONT_SPEC& spec, int vertical) {
        // Each pass either stores all that is left or closes one line. On true a line is still
        // open, so a following run with other settings continues on it.
        while (count > 0) {
            TEXT_LINE<CH>& line = Current();
            const float rest = Width(start, count, spec);
            line.height = std::max(line.height, GetTextHeight(spec));
            if (line.width + rest <= width) {
                line.AddItem(start, count, rest, spec);
                return true;
            }
            // In a full box the rest is stored unwrapped on this line, and clipping to the box
            // cuts it when drawn.
            if (BoxFull(line, vertical)) {
                line.AddItem(start, count, rest, spec);
                return false;
            }
            const int split = FindBreak(start, count, line.width, spec);
            if (split > 0)
                line.AddItem(start, split, Width(start, split, spec), spec);
            // The space at the break is swallowed: when "ab cd" splits at 2, used is 3 and "cd"
            // opens the next line. With the split at the end of the text, min keeps used from
            // passing count.
            const int used = std::min(count, split + 1);
            start += used;
            count -= used;
            if (!CloseLine())
                return false;
        }
        return true;
    }

    // Asks whether this line and one more of its height would reach the end of the box. For 0 the
    // closed lines count too: with 60 closed, a height of 20 and a box of 100, 60 + 40 >= 100 is
    // full. For 3 wrapping goes on whatever the height.
    bool BoxFull(const TEXT_LINE<CH>& line, int vertical) const {
        if (vertical == 0)
            return totalHeight + 2 * line.height >= boxHeight;
        if (vertical == 3)
            return false;
        return 2 * line.height >= boxHeight;
    }

    // The last space that still fits; a word longer than the line runs on to
    // the next space (or the end) and is not split.
    int FindBreak(const CH* start, int count, float lineWidth, const FONT_SPEC& spec) const {
        // Leading spaces are no place to break, since the line would then get nothing but blanks.
        int spaces = 0;
        while (spaces < count && start[spaces] == ' ') ++spaces;
        float running = Width(start, std::min(spaces + 1, count), spec);
        int lastSpace = -1;
        int pos = spaces;
        for (; pos < count; ++pos) {
            if (start[pos] == ' ')
                lastSpace = pos;
            running += Width(start + pos, 1, spec);
            if (running + lineWidth >= width)
                break;
        }
        if (lastSpace >= 0)
            return lastSpace;
        while (pos < count && start[pos] != ' ') ++pos;
        return pos;
    }

    // The glyph's width is added to the line here and its run is stored with width 0. The cursor
    // thus counts for wrapping and for the widest line, but text after it starts at the cursor's
    // own x.
    void AddCursor(const FONT_SPEC& spec) {
        TEXT_LINE<CH>& line = Current();
        const float cursorHeight = GetTextHeight(spec);
        line.width += Width(CursorText<CH>(), 1, spec);
        line.height = std::max(line.height, cursorHeight);
        line.AddItem(CursorText<CH>(), 1, 0.0f, spec);
    }

    void EmptyAll() {
        // The line at lineCount may hold runs without being closed yet, for instance after an
        // exception, so one line more is emptied, within the array.
        for (int i = 0; i < std::min(lineCount + 1, kMaxLines); ++i) lines[i].Empty();
        lineCount = 0;
        totalHeight = 0;
    }
};

template <class CH>
TEXT_LAYOUT<CH>& Buffer() {
    static auto buffer = std::make_unique<TEXT_LAYOUT<CH>>();
    return *buffer;
}

// Position of the ';' that ends an escape argument, or null at the end of the
// text.
template <class CH>
const CH* FindSemicolon(const CH* p) {
    while (*p && *p != ';') ++p;
    return *p ? p : nullptr;
}

template <class CH>
CORE::STRING Narrow(const CH* begin, const CH* end) {
    CORE::STRING text;
    // Keeps the low byte of a wide character, which is enough for numbers and ASCII font names.
    for (const CH* p = begin; p != end; ++p) text += static_cast<char>(*p);
    return text;
}

// A plain font name: no folder separator, parent folder, drive or "!" device.
bool IsPlainFontName(const CORE::STRING& name) {
    const char* text = name.c_str();
    return name.Length() > 0 && text[0] != '!' && !std::strpbrk(text, "\\/:") && !std::strstr(text, "..");
}

// Applies the escape whose letter is at p; answers where the text goes on,
// or null when the escape runs past the end of the text.
template <class CH>
const CH* ApplyEscape(const CH* p, FONT_SPEC& spec, TEXT_LAYOUT<CH>& layout) {
    switch (*p) {
        case 0:
            return nullptr;
        case 's':
        case 'a': {
            const CH* end = FindSemicolon(p + 1);
            if (!end)
                return nullptr;
            // An argument that is no number reads as 0 and is applied like any other value.
            const float value = std::strtof(Narrow(p + 1, end).c_str(), nullptr);
            (*p == 's' ? spec.size : spec.aspect) = value;
            return end + 1;
        }
        case 'd': {
            // All 11 characters are checked before the copy, so a text cut short is not read past
            // its end. Ten of them are the colour and the eleventh, normally ';', is skipped
            // whatever it is. "0xFF00FF00" gives alpha 1, red 0, green 1 and blue 0.
            for (int i = 1; i <= 11; ++i) {
                if (p[i] == 0)
                    return nullptr;
            }
            CH digits[11];
            std::copy(p + 1, p + 11, digits);
            digits[10] = 0;
            std::uint32_t argb;
            if constexpr (sizeof(CH) == 1) {
                argb = GUI::ParseArgb(digits);
            } else {
                argb = GUI::ParseArgbWide(digits);
            }
            spec.alpha = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
            spec.red = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
            spec.green = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
            spec.blue = static_cast<float>(argb & 0xFF) / 255.0f;
            return p + 12;
        }
        case 'f': {
            const CH* end = FindSemicolon(p + 1);
            if (!end)
                return nullptr;
            const CORE::STRING name = Narrow(p + 1, end);
            // A refused name, like one that cannot be loaded, keeps the current font; the escape
            // is still consumed and not shown as text.
            if (IsPlainFontName(name)) {
                const int index = FindOrLoadFont(name, false);
                if (index >= 0)
                    spec.font = FontAt(index);
            }
            return end + 1;
        }
        case 'c':
            if (p[1] == 0)
                return nullptr;
            layout.AddCursor(spec);
            return p + 2;
        default:
            return p;  // the caret is dropped, the character is text
    }
}

template <class CH>
void LayoutText(const CH* text, TEXT_LAYOUT<CH>& layout, const TEXT_RECT& box, const TEXT_STYLE& style,
                TEXT_MODE mode) {
    // Escapes change this copy, so they act on the text after them and leave the caller's style
    // alone.
    FONT_SPEC spec = style;
    layout.totalHeight = 0;
    layout.lineCount = 0;
    layout.boxHeight = box.top - box.bottom;
    layout.width = box.right - box.left;
    const CH* start = text;
    int pending = 0;
    bool open = true;
    for (const CH* p = text; open && *p;) {
        if (*p == '\n') {
            // Without pending characters no line is closed, so two line breaks in a row add no
            // blank line.
            if (pending > 0) {
                open = layout.AddRun(start, pending, spec, style.vertical) && layout.CloseLine();
                pending = 0;
            }
            start = ++p;
        } else if (*p == '^' && mode == TEXT_MODE::ESCAPES) {
            // Text before the escape has to be stored first, while spec still holds the settings
            // it was written under.
            if (pending > 0) {
                open = layout.AddRun(start, pending, spec, style.vertical);
                pending = 0;
                if (!open)
                    break;
            }
            p = ApplyEscape(p + 1, spec, layout);
            if (!p)
                break;
            start = p;
        } else {
            ++pending;
            ++p;
        }
    }
    if (!layout.HasLine())
        return;
    if (open && pending > 0)
        layout.AddRun(start, pending, spec, style.vertical);
    // Closing the last line adds its height to totalHeight. An empty text therefore gives one line
    // of height 0.
    if (layout.HasLine())
        layout.CloseLine();

    float top = 0;
    float widest = 0;
    for (int i = 0; i < layout.lineCount; ++i) {
        layout.lines[i].top = top;
        top += layout.lines[i].height;
        widest = std::max(widest, layout.lines[i].width);
    }
    // From here width is that of the widest line and no longer the wrapping limit; DrawInRect
    // takes it as the content width for AlignOffset.
    layout.width = widest;
    for (int i = 0; i < layout.lineCount; ++i) layout.lines[i].Align(layout.width, style.horizontal);
}

template <class CH>
VECTOR3 DrawLayout(TEXT_LAYOUT<CH>& layout, const TEXT_RECT& box, const TEXT_STYLE& style, float x, float y,
                   float offsetX, float offsetY) {
    const int last = layout.lineCount - 1;
    int first = 0;
    for (int i = 0; i < last; ++i) {
        if (layout.lines[i].top + layout.lines[i].height > offsetY) {
            first = i;
            break;
        }
    }
    int end = last;
    for (int i = first; i < last; ++i) {
        if (layout.lines[i].top > layout.boxHeight + offsetY) {
            end = i - 1;
            break;
        }
    }
    float right = -1, bottom = 1;
    for (int i = first; i <= end; ++i) {
        TEXT_LINE<CH>& line = layout.lines[i];
        for (int r = 0; r < line.runCount; ++r) {
            const TEXT_RUN<CH>& run = line.runs[r];
            // Blending, depth and clip settings come from the caller's style; font, size, aspect
            // and colour come from the run, as the escapes left them.
            TEXT_STYLE runStyle = style;
            static_cast<FONT_SPEC&>(runStyle) = run.spec;
            TEXT_RECT rect;
            rect.left = x - offsetX + run.x;
            rect.top = y + offsetY - line.top;
            rect.right = rect.left + run.width;
            rect.bottom = rect.top - line.height;
            rect.depth = box.depth;
            // A run without a font was measured with the default style's font; it takes up room
            // but is not drawn.
            if (runStyle.font)
                Draw(run.text, run.length, rect, runStyle, box);
            right = std::max(right, run.x + run.width);
        }
        bottom = std::min(bottom, line.top - line.height);
    }
    layout.EmptyAll();
    return VECTOR3{right + x - offsetX, bottom + y - offsetY, 0.0f};
}

// How far the content sticks out of the box, negative when it is smaller. DrawLayout subtracts it
// from x: in a box 200 wide with a widest line of 100, centring gives -50. A line of 60 has x 20
// from Align and so starts at 70, the middle place for it.
float AlignOffset(int alignment, float content, float box) {
    if (alignment == 1)
        return (content - box) * 0.5f;
    if (alignment == 3)
        return content - box;
    return 0.0f;
}

template <class CH>
VECTOR3 DrawInRect(const CH* text, const TEXT_RECT& rect, const TEXT_STYLE& style, TEXT_MODE mode) {
    CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_TEXT));
    VECTOR3 corner{rect.left, rect.top, rect.depth};
    if (!NoOffsetSwitch())
        RENDER::ScreenToPixel(corner, VECTOR3{rect.left, rect.top, rect.depth});
    // Width and height come from the rectangle as passed in; only the corner is moved by
    // ScreenToPixel.
    const float width = rect.right - rect.left;
    const float height = rect.top - rect.bottom;
    // Written as negations so that a NaN size is turned away too.
    if (!(width > 0) || !(height > 0) || !text)
        return VECTOR3{rect.right, rect.bottom, rect.depth};
    const TEXT_RECT box{corner.x, corner.y, corner.x + width, corner.y - height, corner.z};
    TEXT_LAYOUT<CH>& layout = Buffer<CH>();
    bool& snapped = CornerSnappedSwitch();
    const bool wasSnapped = snapped;
    VECTOR3 end;
    try {
        LayoutText(text, layout, box, style, mode);
        const float offsetX = AlignOffset(style.horizontal, layout.width, width);
        const float offsetY = AlignOffset(style.vertical, layout.totalHeight, layout.boxHeight);
        // The switch is shared state, set only while drawing and put back on both ways out.
        snapped = true;
        end = DrawLayout(layout, box, style, box.left, box.top, offsetX, offsetY);
    } catch (...) {
        snapped = wasSnapped;
        // Measuring or drawing may raise halfway; the buffer must not keep fonts and runs of the
        // broken layout for the next call.
        layout.EmptyAll();
        throw;
    }
    snapped = wasSnapped;
    return end;
}

}  // namespace

VECTOR3 DrawTextInRect(const char* text, const TEXT_RECT& rect, const TEXT_STYLE& style, TEXT_MODE mode) {
    return DrawInRect(text, rect, style, mode);
}

VECTOR3 DrawTextInRectW(const char16_t* text, const TEXT_RECT& rect, const TEXT_STYLE& style,
                        TEXT_MODE mode) {
    return DrawInRect(text, rect, style, mode);
}

void ReleaseLayoutFonts() {
    // Goes through all lines and not just lineCount of them, so nothing depends on how the last
    // layout ended. A buffer not used before is created here.
    for (auto& line : Buffer<char>().lines) line.Empty();
    for (auto& line : Buffer<char16_t>().lines) line.Empty();
}

}  // namespace RENDER_TEXT
