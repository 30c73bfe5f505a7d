/*
 * Shows a help page as a scrolling window painted in software. The first call that needs the lines
 * runs Layout, which opens the font and wraps the text into lines_; keys and wheel go through
 * ScrollTo, which moves firstLine_ and marks the picture dirty. Paint calls Render when the
 * picture is stale, Render fills picture_ and has DrawText blend glyph coverage into it, and Paint
 * then converts the rows to the section's format. Layout does its work once, so the wrapping stays
 * fixed for the viewer's life.
 */
#include "screen2d/help/help_viewer.h"

#include <algorithm>
#include <cstring>

#include "platform/display/truetype_text.h"

namespace GAME {

namespace {

constexpr std::uint32_t kBorder = 0xFF404040u;
constexpr std::uint32_t kCaptionBack = 0xFF0A246Au;
constexpr std::uint32_t kCaptionInk = 0xFFFFFFFFu;
constexpr std::uint32_t kPageBack = 0xFFFFFFFFu;
constexpr std::uint32_t kPageInk = 0xFF000000u;
constexpr std::uint32_t kTrack = 0xFFD4D0C8u;
constexpr std::uint32_t kThumb = 0xFF808080u;
constexpr int kMargin = 6;
constexpr int kScrollBar = 10;
constexpr int kTextHeight = -13;

// Blends the three colour channels separately and makes the result opaque: coverage 0 gives back,
// 255 gives ink. The channels are signed ints because i - b may be negative; back 255, ink 0 and
// coverage 128 give 255 - 128 = 127.
std::uint32_t Mix(std::uint32_t back, std::uint32_t ink, int coverage) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int b = static_cast<int>((back >> shift) & 0xFF);
        const int i = static_cast<int>((ink >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(b + (i - b) * coverage / 255) << shift;
    }
    return out;
}

bool IsBreak(char16_t c) {
    return c == u' ';
}

}  // namespace

std::u16string WidenUtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i++]);
        // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation
        // byte, which becomes U+FFFD. For the bytes C3 A9, more is 1 and the mask 0x1F leaves 3,
        // then 3 << 6 | 0x29 gives U+00E9.
        int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t value = more == 0 ? lead : more > 0 ? lead & (0x3F >> more) : 0xFFFD;
        for (; more > 0; --more) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                // The byte that breaks the sequence is not consumed, so it is read as the next
                // lead: C3 41 gives U+FFFD and then "A".
                value = 0xFFFD;
                break;
            }
            value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
        }
        // Surrogate values and values above U+10FFFF are not characters, and the pair arithmetic
        // below holds only up to that limit.
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        if (value >= 0x10000) {
            // U+1F600 becomes 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            value -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (value >> 10));
            out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            out += static_cast<char16_t>(value);
        }
    }
    return out;
}

HELP_VIEWER::HELP_VIEWER(std::string caption, std::string text, const ON_SCREEN_RECT& rect, bool japanese)
    : caption_(std::move(caption)), text_(std::move(text)), rect_(rect), japanese_(japanese) {}

HELP_VIEWER::~HELP_VIEWER() = default;

int HELP_VIEWER::LineCount() {
    Layout();
    return static_cast<int>(lines_.size());
}

int HELP_VIEWER::VisibleLines() {
    Layout();
    // Takes off the border (2), the caption band and the margins above and below the text. A
    // height of 300 with 16-pixel lines leaves 300 - 2 - 22 - 12 = 264, which holds 16 whole
    // lines. The minimum of 1 keeps the page keys moving in a tiny window.
    const int body = rect_.Height() - 2 - (lineHeight_ + kMargin) - 2 * kMargin;
    return std::max(1, body / lineHeight_);
}

// Wraps the page's paragraphs at spaces to the text width; a word wider
// than the width is broken between characters.
void HELP_VIEWER::Layout() {
    // LineCount, VisibleLines and Render all call this first, since it also sets lineHeight_, on
    // which their geometry depends.
    if (laidOut_)
        return;
    laidOut_ = true;
    platform::TEXT_STYLE style;
    style.faceName = japanese_ ? "MS Gothic" : "Arial";
    style.height = kTextHeight;
    style.charset = japanese_ ? 128 : 0;
    // Without a font the page is still wrapped: lineHeight_ keeps its initial 16 and measure
    // assumes 7 pixels per UTF-16 unit, but DrawText then draws nothing.
    font_ = platform::TRUETYPE_TEXT::Open(style);
    if (font_)
        lineHeight_ = std::max(1, font_->LineHeight());
    // Room for the scroll bar is taken off even when none is drawn, so wrapping does not depend on
    // the line count it produces. A width of 400 leaves 400 - 2 - 12 - 10 = 376.
    const int width = std::max(1, rect_.Width() - 2 - 2 * kMargin - kScrollBar);
    auto measure = [this](const std::u16string& s) {
        return font_ ? font_->Measure(s.data(), static_cast<int>(s.size())) : static_cast<int>(s.size()) * 7;
    };
    const std::u16string all = WidenUtf8(text_);
    std::size_t start = 0;
    // The <= lets the text after a final newline count as a paragraph: "a\n" gives the line "a"
    // and a blank one, and an empty text gives one blank line.
    while (start <= all.size()) {
        std::size_t end = all.find(u'\n', start);
        if (end == std::u16string::npos)
            end = all.size();
        std::u16string paragraph = all.substr(start, end - start);
        std::erase(paragraph, u'\r');
        std::replace(paragraph.begin(), paragraph.end(), u'\t', u' ');
        std::u16string line;
        std::size_t i = 0;
        if (paragraph.empty())
            lines_.emplace_back();
        while (i < paragraph.size()) {
            std::size_t wordEnd = i;
            while (wordEnd < paragraph.size() && !IsBreak(paragraph[wordEnd])) ++wordEnd;
            // Only a paragraph that starts with a space finds an empty word here; the minimum of 1
            // makes that word a single space.
            const std::u16string word = paragraph.substr(i, std::max<std::size_t>(wordEnd - i, 1));
            // Words are rejoined with one space, so inner runs of spaces collapse. With room for
            // 10 characters of equal width, "hello world" does not fit: "hello" is stored and
            // "world" starts the next line.
            const std::u16string joined = line.empty() ? word : line + u' ' + word;
            if (measure(joined) <= width) {
                line = joined;
            } else if (!line.empty() && measure(word) <= width) {
                lines_.push_back(line);
                line = word;
            } else {
                // Too wide on its own: as many characters as fit, at least one.
                if (!line.empty())
                    lines_.push_back(line);
                line.clear();
                for (char16_t c : word) {
                    if (!line.empty() && measure(line + c) > width) {
                        lines_.push_back(line);
                        line.clear();
                    }
                    // The tail of a broken word stays in line, so the following word can still
                    // join it.
                    line += c;
                }
            }
            i = wordEnd;
            while (i < paragraph.size() && IsBreak(paragraph[i])) ++i;
        }
        if (!line.empty())
            lines_.push_back(line);
        if (end == all.size())
            break;
        start = end + 1;
    }
}

void HELP_VIEWER::ScrollTo(int line) {
    // The last start line leaves a full window: 40 lines with 16 visible give 24. A page that fits
    // gives 0 and cannot scroll.
    const int last = std::max(0, LineCount() - VisibleLines());
    const int first = std::clamp(line, 0, last);
    // An unchanged position leaves the picture clean, so scrolling against either end causes no
    // redraw.
    if (first != firstLine_) {
        firstLine_ = first;
        dirty_ = true;
    }
}

void HELP_VIEWER::OnMouseWheel(int notches) {
    // Only the sign of notches counts: any positive value moves three lines towards the top.
    if (notches != 0)
        ScrollTo(firstLine_ - (notches > 0 ? kWheelLines : -kWheelLines));
}

void HELP_VIEWER::OnKey(int code, bool down) {
    if (!down)
        return;
    switch (code) {
        case kEscape:
            Close();
            return;
        case kUp:
        case kPadUp:
            ScrollTo(firstLine_ - 1);
            return;
        case kDown:
        case kPadDown:
            ScrollTo(firstLine_ + 1);
            return;
        case kPageUp:
        case kPadPageUp:
            ScrollTo(firstLine_ - VisibleLines());
            return;
        case kPageDown:
        case kPadPageDown:
            ScrollTo(firstLine_ + VisibleLines());
            return;
        case kHome:
            ScrollTo(0);
            return;
        case kEnd:
            // Deliberately past the end; ScrollTo clamps it to the last full window.
            ScrollTo(LineCount());
            return;
        default:
            return;
    }
}

// Draws the text's coverage and mixes it, inside clip, over the picture.
void HELP_VIEWER::DrawText(const std::u16string& text, int x, int y, const ON_SCREEN_RECT& clip,
                           std::uint32_t colour) {
    // Render must have sized picture_ and coverage_ before this runs, as both are indexed by the
    // window's width and height.
    if (!font_ || text.empty())
        return;
    const int w = rect_.Width(), h = rect_.Height();
    const int top = std::max(0, clip.top), bottom = std::min(h, clip.bottom);
    const int left = std::max(0, clip.left), right = std::min(w, clip.right);
    // coverage_ is shared by successive calls, so the clip area is cleared first; otherwise glyphs
    // left there by an earlier line would be mixed in again.
    for (int row = top; row < bottom; ++row)
        std::memset(coverage_.data() + static_cast<std::size_t>(row) * w + left, 0,
                    static_cast<std::size_t>(std::max(0, right - left)));
    // The font may draw across the whole window; the loop below confines the result by reading
    // coverage inside the clip only.
    font_->Draw(text.data(), static_cast<int>(text.size()), coverage_.data(), w, w, h, x, y);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * w + column;
            if (coverage_[at] != 0)
                picture_[at] = Mix(picture_[at], colour, coverage_[at]);
        }
}

void HELP_VIEWER::Render() {
    Layout();
    const int w = rect_.Width(), h = rect_.Height();
    // The whole picture starts in the border colour; caption and body stop one pixel short of each
    // edge, which leaves the frame.
    picture_.assign(static_cast<std::size_t>(w) * h, kBorder);
    coverage_.assign(picture_.size(), 0);
    auto fill = [&](const ON_SCREEN_RECT& r, std::uint32_t colour) {
        for (int y = std::max(0, r.top); y < std::min(h, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(w, r.right); ++x)
                picture_[static_cast<std::size_t>(y) * w + x] = colour;
    };
    const int captionBottom = 1 + lineHeight_ + kMargin;
    const ON_SCREEN_RECT caption{1, 1, w - 1, captionBottom};
    const ON_SCREEN_RECT body{1, captionBottom, w - 1, h - 1};
    fill(caption, kCaptionBack);
    fill(body, kPageBack);
    DrawText(WidenUtf8(caption_), 1 + kMargin, 1 + kMargin / 2, caption, kCaptionInk);
    const int count = LineCount(), visible = VisibleLines();
    const ON_SCREEN_RECT textArea{body.left + kMargin, body.top, body.right - kScrollBar, body.bottom};
    for (int i = 0; i < visible && firstLine_ + i < count; ++i) {
        // Each line mixes only its own band of the page.
        const int y = body.top + kMargin + i * lineHeight_;
        const ON_SCREEN_RECT band{textArea.left, y, textArea.right,
                                  std::min(textArea.bottom, y + lineHeight_)};
        DrawText(lines_[static_cast<std::size_t>(firstLine_ + i)], textArea.left, y, band, kPageInk);
    }
    if (count > visible) {
        const ON_SCREEN_RECT track{body.right - kScrollBar, body.top, body.right, body.bottom};
        fill(track, kTrack);
        const int span = track.Height();
        // Position and size are shares of the whole page: with span 200, count 40, visible 16 and
        // firstLine_ 10 the thumb starts 50 pixels down and is 80 high. The minimum of 4 keeps it
        // visible on very long pages.
        const int thumbTop = track.top + span * firstLine_ / count;
        const int thumbHeight = std::max(4, span * visible / count);
        fill({track.left + 1, thumbTop, track.right - 1, std::min(track.bottom, thumbTop + thumbHeight)},
             kThumb);
    }
    dirty_ = false;
}

bool HELP_VIEWER::Paint(BITMAP_SECTION& section) {
    const int w = rect_.Width(), h = rect_.Height();
    const BITMAP_SECTION::SIZE size = section.GetSize();
    // A larger section is accepted, and only its top left w by h pixels are written.
    if (!alive_ || w <= 0 || h <= 0 || !section.IsValid() || size.cx < w || size.cy < h)
        return false;
    const ITF format = section.GetFormat();
    const bool wide = format == ITF_X8R8G8B8 || format == ITF_A8R8G8B8;
    if (!wide && format != ITF_R5G6B5 && format != ITF_X1R5G5B5)
        return false;
    if (dirty_ || picture_.size() != static_cast<std::size_t>(w) * h)
        Render();
    const int pitch = section.GetPitch();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the section's own pitch, which may be wider than the pixels of a
        // row.
        std::uint8_t* row = section.GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint32_t* source = picture_.data() + static_cast<std::size_t>(y) * w;
        if (wide) {
            std::memcpy(row, source, static_cast<std::size_t>(w) * 4);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = source[x];
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Low bits are dropped to fit 16: the grey 0x808080 becomes 0x8410 in R5G6B5 and
            // 0x4210 in X1R5G5B5, whose top bit stays 0.
            const std::uint16_t packed =
                format == ITF_R5G6B5
                    ? static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                    : static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 2, &packed, 2);
        }
    }
    return true;
}

}  // namespace GAME
