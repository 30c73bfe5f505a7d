/*
 * Queues 2D drawing commands as compact byte records and later replays them as pixels into a frame
 * buffer. The drawing calls check their arguments, clip to the current SCREEN_INFO and write
 * records through Append; Flush picks a pixel format and Replay walks the records in the order
 * they were made. Boxes, points and texts carry byte offsets worked out while recording, so width,
 * height, pitch and pixelShift must be filled in before drawing and stay the same until the flush,
 * while the buffer address is read only then. Colours and fonts are recorded as indexes, so a
 * palette or font change made before the flush also affects what is already queued.
 */
#include "screen2d/managers/screen_manager_lock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/runtime/wakeup.h"
#include "files/fatal_report.h"
#include "screen2d/managers/screen_controller.h"

namespace {

class SCREEN_MANAGER_LOCK_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    SCREEN_MANAGER_LOCK_FACTORY() : FACTORY_BASE(SCREEN_MANAGER::kFamily, "ScreenLock") {}
    // The parameters are ignored. The new object has no buffer address, size or fonts until its
    // owner fills GetScreenInfo() and loads fonts, and the caller receives it as a raw pointer to
    // own.
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS*) override {
        return new SCREEN_MANAGER_LOCK;
    }
};

WAKEUP<SCREEN_MANAGER_LOCK_FACTORY, 0> lockFactory;

// Bound for a circle's centre and radius: with both at most 2^28, a sum such as cx + x stays near
// 2^29 and fits an int.
constexpr int kFarCoordinate = 1 << 28;

bool IsColor(int color) {
    return color >= 0 && color < 256;
}

// Circle fields are stored in two bytes and read back by Get16, so a value outside this range
// would come back as a different number.
bool FitsInt16(int v) {
    return v >= -32768 && v <= 32767;
}

void Put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, int v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// The cast restores the sign: bytes FF FF give -1. Circle centres need this because they may lie
// left of or above the screen.
int Get16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | p[1] << 8);
}

// Unsigned counterpart for record sizes and box lengths: a length of 40000 stays 40000 here, while
// Get16 would make it negative.
int GetU16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}

int Get32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetU16(p)) |
                                     static_cast<std::uint32_t>(GetU16(p + 2)) << 16);
}

// Integer division rounded to the nearest, halves away from zero.
int DivideRounded(long long numerator, long long denominator) {
    // The sign is moved to the numerator so that the half added below always pushes away from
    // zero: 7/2 gives 4 and -7/2 gives -4.
    if (denominator < 0)
        numerator = -numerator, denominator = -denominator;
    const long long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : -((-numerator + half) / denominator));
}

// The extension after the last '.', or "".
const char* Extension(const char* fileName) {
    const char* dot = std::strrchr(fileName, '.');
    return dot ? dot + 1 : "";
}

// Setting bit 0x20 folds the case of ASCII letters, so "FNP" matches "fnp". The loop stops at the
// shorter string's end, and the last comparison then fails unless both ended together.
bool SameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

}  // namespace

// The four edges are handled in turn, each working on the ends the previous one left. Example with
// left = 0: for (-10,0)-(10,5) the first end gets y = 5 + DivideRounded(50, -20) = 5 - 3 = 2 and
// becomes (0,2). The arguments are changed even when the result is false.
bool ClipLineToLimits(int& x1, int& y1, int& x2, int& y2, int left, int right, int top, int bottom) {
    // Each edge: `outside(x, y)` tells the side beyond it; the end there
    // moves onto the edge along the line.
    const auto clip = [&](auto outside, auto moveOnto) {
        // Both ends are tested before either moves. Past the early return at most one is outside,
        // so the other serves as the fixed point of the interpolation.
        const bool out1 = outside(x1, y1), out2 = outside(x2, y2);
        if (out1 && out2)
            return false;
        if (out1)
            moveOnto(x1, y1, x2, y2);
        if (out2)
            moveOnto(x2, y2, x1, y1);
        return true;
    };
    // The division cannot be by zero: the moved end is beyond the edge and the fixed end is not,
    // so their x values differ. y has to be computed before x is overwritten, because the formula
    // uses the old x.
    const auto toX = [](int edge) {
        return [edge](int& x, int& y, int xi, int yi) {
            y = yi + DivideRounded(static_cast<long long>(y - yi) * (edge - xi), x - xi);
            x = edge;
        };
    };
    const auto toY = [](int edge) {
        return [edge](int& x, int& y, int xi, int yi) {
            x = xi + DivideRounded(static_cast<long long>(x - xi) * (edge - yi), y - yi);
            y = edge;
        };
    };
    if (!clip([&](int x, int) { return x < left; }, toX(left)) ||
        !clip([&](int x, int) { return x > right; }, toX(right)) ||
        !clip([&](int, int y) { return y < top; }, toY(top)) ||
        !clip([&](int, int y) { return y > bottom; }, toY(bottom)))
        return false;
    const auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
    return inside(x1, y1) && inside(x2, y2);
}

SCREEN_MANAGER_LOCK::SCREEN_MANAGER_LOCK() {
    // One slot for each value of the font byte in a text record.
    fonts_.Resize(256);
    buffer_.Resize(kInitialBuffer);
}

SCREEN_MANAGER_LOCK::~SCREEN_MANAGER_LOCK() = default;

void SCREEN_MANAGER_LOCK::LoadFont(int font, const char* fileName) {
    if (font < 0 || font >= fonts_.Count() || !fileName)
        return;
    // The old font goes first, so the slot does not keep it if no new one can be made; measuring
    // with an empty slot gives 0 and drawing with it does nothing.
    fonts_[font].reset();
    const char* extension = Extension(fileName);
    const char* className = nullptr;
    if (SameNoCase(extension, "o6"))
        className = "ScreenFontWindows";
    else if (SameNoCase(extension, "fnp"))
        className = "ScreenFontSimple";
    else {
        GAME::SetErrorPlace("Screen\\ScreenManagerLock", 41, __DATE__);
        GAME::ReportError(-2, "Unknown font file extension %s", fileName);
    }
    const W3::FACTORY::OBJECT::TPARAMS<const char*> params(fileName);
    fonts_[font].reset(W3::FACTORY::CreateAs<SCREEN_FONT>(SCREEN_FONT::kFamily, className, &params));
}

// The slot takes ownership and destroys the font it held; a null pointer empties it. With an index
// out of range the passed font is destroyed on return.
void SCREEN_MANAGER_LOCK::AdoptFont(int font, std::unique_ptr<SCREEN_FONT> made) {
    if (font >= 0 && font < fonts_.Count())
        fonts_[font] = std::move(made);
}

// Components keep their low 8 bits, so 256 becomes 0. All three formats are prepared here because
// the buffer's format is not consulted until Flush. For (255, 128, 8): 565 gives F800 | 0400 |
// 0001 = FC01, 555 gives 7C00 | 0200 | 0001 = 7E01, and 32-bit gives FF8008.
void SCREEN_MANAGER_LOCK::SetColor(int color, int red, int green, int blue) {
    if (!IsColor(color))
        return;
    COLOR& c = colors_[color];
    c.red = static_cast<std::uint8_t>(red), c.green = static_cast<std::uint8_t>(green);
    c.blue = static_cast<std::uint8_t>(blue);
    c.pixel565 = static_cast<std::uint16_t>((c.red & 0xF8) << 8 | (c.green & 0xFC) << 3 | c.blue >> 3);
    c.pixel555 = static_cast<std::uint16_t>((c.red & 0xF8) << 7 | (c.green & 0xF8) << 2 | c.blue >> 3);
    c.pixel32 = static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

int SCREEN_MANAGER_LOCK::GetTextWidth(int font, const char* text) {
    if (font < 0 || font >= fonts_.Count() || !fonts_[font] || !text)
        return 0;
    return fonts_[font]->GetTextWidth(text);
}

int SCREEN_MANAGER_LOCK::GetFontHeight(int font) {
    if (font < 0 || font >= fonts_.Count() || !fonts_[font])
        return 0;
    return fonts_[font]->GetHeight();
}

// Reserves size bytes and writes the common head: the total size in bytes 0-1 and the operation in
// byte 2. The caller must fill in the rest. Growing may move the buffer, so the returned pointer
// holds only until the next Append. With 4090 of 4096 bytes used, a 12-byte record grows the
// buffer to 6144.
std::uint8_t* SCREEN_MANAGER_LOCK::Append(int size, OP op) {
    while (used_ + size > buffer_.Count()) buffer_.Resize(buffer_.Count() + std::max(kBufferStep, size));
    std::uint8_t* record = buffer_.data() + used_;
    used_ += size;
    Put16(record, size);
    record[2] = op;
    return record;
}

// Byte offset from the buffer's start, not an address, so the owner may supply a different address
// at flush time. pixelShift turns pixels into bytes: x = 20, y = 2 with 16-bit pixels and a pitch
// of 1280 gives 40 + 2560 = 2600.
int SCREEN_MANAGER_LOCK::Offset(int x, int y) const {
    return (x << info_.pixelShift) + y * info_.pitch;
}

void SCREEN_MANAGER_LOCK::DrawText(int font, int color, int x, int y, const char* text) {
    if (font < 0 || font >= fonts_.Count() || !fonts_[font] || !IsColor(color) || !text)
        return;
    SCREEN_FONT& f = *fonts_[font];
    // A text that starts left of or above the screen, or whose height passes the bottom, is
    // dropped whole; only the right side is cut.
    if (x < 0 || y < 0 || y + f.GetHeight() > info_.height)
        return;
    // Only the characters that end inside the screen's width.
    CORE::STRING kept;
    // Each character is measured as a one-character string. At x = 620 on a 640-pixel screen with
    // 8-pixel characters the right edge goes 628, 636, 644, so two characters are kept.
    char one[2] = {0, 0};
    int right = x;
    for (const char* p = text; *p; ++p) {
        one[0] = *p;
        right += f.GetTextWidth(one);
        if (right > info_.width)
            break;
        kept += one;
    }
    if (kept.IsEmpty())
        return;
    const int length = static_cast<int>(kept.Length());
    // Nine bytes of fields, the characters and their terminating zero. The font takes byte 3 and
    // the colour byte 4, while the other records keep their colour in byte 3.
    std::uint8_t* r = Append(10 + length, kText);
    r[3] = static_cast<std::uint8_t>(font);
    r[4] = static_cast<std::uint8_t>(color);
    Put32(r + 5, Offset(x, y));
    std::memcpy(r + 9, kept.c_str(), static_cast<std::size_t>(length) + 1);
}

// Common path of lines along the axes, rectangles and whole frames. The box is cut to the screen
// and dropped if nothing remains: x = -5 with width 20 becomes left = 0 and length 15. The far
// edges are summed in 64 bits so that a huge width cannot overflow.
void SCREEN_MANAGER_LOCK::RecordBox(OP op, int x, int y, int width, int height, int color) {
    if (!IsColor(color) || width <= 0 || height <= 0)
        return;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(static_cast<long long>(x) + width, static_cast<long long>(info_.width));
    const int bottom = std::min(static_cast<long long>(y) + height, static_cast<long long>(info_.height));
    if (left >= right || top >= bottom)
        return;
    // Rectangles and frames store width and height; the line operations store just their one
    // length, which for a vertical line is the clipped height.
    const bool hasHeight = op == kFillRect || op == kFrame;
    std::uint8_t* r = Append(hasHeight ? 12 : 10, op);
    r[3] = static_cast<std::uint8_t>(color);
    Put32(r + 4, Offset(left, top));
    Put16(r + 8, op == kVLine ? bottom - top : right - left);
    if (hasHeight)
        Put16(r + 10, bottom - top);
}

void SCREEN_MANAGER_LOCK::DrawHLine(int y, int x, int length, int color) {
    RecordBox(kHLine, x, y, length, 1, color);
}

void SCREEN_MANAGER_LOCK::DrawVLine(int x, int y, int length, int color) {
    RecordBox(kVLine, x, y, 1, length, color);
}

void SCREEN_MANAGER_LOCK::FillRect(int x, int y, int width, int height, int color) {
    RecordBox(kFillRect, x, y, width, height, color);
}

void SCREEN_MANAGER_LOCK::DrawFrame(int x, int y, int width, int height, int color) {
    if (width <= 0 || height <= 0)
        return;
    // Only a frame that lies wholly on the screen gets a single record. Clipping it as a box would
    // pull its hidden sides onto the screen's edge and show them there.
    if (x >= 0 && y >= 0 && static_cast<long long>(x) + width <= info_.width &&
        static_cast<long long>(y) + height <= info_.height) {
        RecordBox(kFrame, x, y, width, height, color);
        return;
    }
    // Partly outside: the visible parts of its four sides.
    RecordBox(kHLine, x, y, width, 1, color);
    if (height > 1)
        RecordBox(kHLine, x, y + height - 1, width, 1, color);
    // The vertical sides leave out the corner rows, which the horizontal sides already cover: a
    // frame 5 high gets columns of 3. The height and width tests keep one-pixel frames from
    // recording the same side twice.
    if (height > 2) {
        RecordBox(kVLine, x, y + 1, 1, height - 2, color);
        if (width > 1)
            RecordBox(kVLine, x + width - 1, y + 1, 1, height - 2, color);
    }
}

// The caller's limits are first intersected with the screen, so limits reaching past it cannot let
// a pixel through. The stored ends are already clipped, and the replay draws between them without
// further tests.
void SCREEN_MANAGER_LOCK::RecordLine(int x1, int y1, int x2, int y2, int color, const LIMITS& limits) {
    if (!IsColor(color))
        return;
    const LIMITS s = Screen();
    const LIMITS l{std::max(limits.left, s.left), std::min(limits.right, s.right),
                   std::max(limits.top, s.top), std::min(limits.bottom, s.bottom)};
    if (!ClipLineToLimits(x1, y1, x2, y2, l.left, l.right, l.top, l.bottom))
        return;
    std::uint8_t* r = Append(12, kLine);
    r[3] = static_cast<std::uint8_t>(color);
    Put16(r + 4, x1), Put16(r + 6, y1), Put16(r + 8, x2), Put16(r + 10, y2);
}

void SCREEN_MANAGER_LOCK::DrawLine(int x1, int y1, int x2, int y2, int color) {
    RecordLine(x1, y1, x2, y2, color, Screen());
}

void SCREEN_MANAGER_LOCK::DrawLineClipped(const SCREEN_CLIPPED_LINE& line) {
    RecordLine(line.x1, line.y1, line.x2, line.y2, line.color,
               {line.left, line.right, line.top, line.bottom});
}

// Returns 1 when the point was recorded and 0 when it was refused for its colour or position.
int SCREEN_MANAGER_LOCK::PutPixel(int x, int y, int color) {
    if (!IsColor(color) || x < 0 || y < 0 || x >= info_.width || y >= info_.height)
        return 0;
    std::uint8_t* r = Append(8, kPoint);
    r[3] = static_cast<std::uint8_t>(color);
    Put32(r + 4, Offset(x, y));
    return 1;
}

namespace {

// Tests the circle's bounding square against the limits. A circle that passes may still have no
// visible pixel, for instance when it surrounds the screen; its centre and radius are stored
// unclipped and the replay tests its points one by one. The 16-bit check comes first, which also
// keeps the sums below from overflowing.
bool CircleRecordable(int x, int y, int radius, int left, int right, int top, int bottom) {
    if (radius < 0 || !FitsInt16(x) || !FitsInt16(y) || !FitsInt16(radius))
        return false;
    return x + radius >= left && x - radius <= right && y + radius >= top && y - radius <= bottom;
}

}  // namespace

void SCREEN_MANAGER_LOCK::DrawCircle(int x, int y, int radius, int color) {
    const LIMITS s = Screen();
    if (!IsColor(color) || !CircleRecordable(x, y, radius, s.left, s.right, s.top, s.bottom))
        return;
    std::uint8_t* r = Append(10, kCircle);
    r[3] = static_cast<std::uint8_t>(color);
    Put16(r + 4, x), Put16(r + 6, y), Put16(r + 8, radius);
}

void SCREEN_MANAGER_LOCK::DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& c) {
    const LIMITS s = Screen();
    const LIMITS l{std::max(c.left, s.left), std::min(c.right, s.right), std::max(c.top, s.top),
                   std::min(c.bottom, s.bottom)};
    // An empty intersection must be caught here, because a large circle can pass all four of the
    // bounding tests even when left is greater than right.
    if (!IsColor(c.color) || l.left > l.right || l.top > l.bottom ||
        !CircleRecordable(c.x, c.y, c.radius, l.left, l.right, l.top, l.bottom))
        return;
    std::uint8_t* r = Append(18, kCircleClipped);
    r[3] = static_cast<std::uint8_t>(c.color);
    Put16(r + 4, c.x), Put16(r + 6, c.y), Put16(r + 8, c.radius);
    // These limits already include the screen's, so the replay needs no others for this record.
    Put16(r + 10, l.left), Put16(r + 12, l.right), Put16(r + 14, l.top), Put16(r + 16, l.bottom);
}

void SCREEN_MANAGER_LOCK::DrawDashedCircle(int x, int y, int radius, int dash, int gap, int color) {
    const LIMITS s = Screen();
    // dash and gap are stored in one byte each, hence the limit of 255. A gap of 0 is accepted and
    // draws a solid circle.
    if (!IsColor(color) || dash <= 0 || gap < 0 || dash > 255 || gap > 255 ||
        !CircleRecordable(x, y, radius, s.left, s.right, s.top, s.bottom))
        return;
    std::uint8_t* r = Append(12, kDashedCircle);
    r[3] = static_cast<std::uint8_t>(color);
    Put16(r + 4, x), Put16(r + 6, y), Put16(r + 8, radius);
    r[10] = static_cast<std::uint8_t>(dash), r[11] = static_cast<std::uint8_t>(gap);
}

// Only the fill mark is reset; the buffer keeps the size it has grown to for the next frame.
void SCREEN_MANAGER_LOCK::Discard() {
    used_ = 0;
}

namespace {

// The pixel writers of one format over the described buffer.
template <class PIXEL>
struct CANVAS {
    std::uint8_t* base;
    int pitch;
    int shift;

    PIXEL* At(int offset) const { return reinterpret_cast<PIXEL*>(base + offset); }
    PIXEL* At(int x, int y) const { return reinterpret_cast<PIXEL*>(base + (x << shift) + y * pitch); }
    void Row(int offset, int length, PIXEL pixel) const { std::fill_n(At(offset), length, pixel); }
    void Column(int offset, int length, PIXEL pixel) const {
        for (int i = 0; i < length; ++i) *At(offset + i * pitch) = pixel;
    }
    void Rect(int offset, int width, int height, PIXEL pixel) const {
        for (int i = 0; i < height; ++i) Row(offset + i * pitch, width, pixel);
    }
    void Frame(int offset, int width, int height, PIXEL pixel) const {
        Row(offset, width, pixel);
        if (height > 1)
            Row(offset + (height - 1) * pitch, width, pixel);
        if (height > 2) {
            Column(offset + pitch, height - 2, pixel);
            if (width > 1)
                Column(offset + pitch + ((width - 1) << shift), height - 2, pixel);
        }
    }
    // Walks the longer axis one pixel at a time, both ends included, and adds the slope as a
    // 32-bit fraction whose overflow moves the shorter axis. From (0,0) to (4,2) the step is
    // 80000000 hex, giving (0,0), (1,0), (2,1), (3,1), (4,2).
    void Line(int x1, int y1, int x2, int y2, PIXEL pixel) const {
        const int dx = x2 - x1, dy = y2 - y1;
        const bool alongX = std::abs(dx) >= std::abs(dy);
        int major = alongX ? dx : dy, minor = alongX ? dy : dx;
        int x = x1, y = y1;
        if (major < 0) {  // start from the end with the smaller major coordinate
            x = x2, y = y2, major = -major, minor = -minor;
        }
        const int minorStep = minor < 0 ? -1 : 1;
        const std::uint32_t absMinor = static_cast<std::uint32_t>(std::abs(minor));
        // A zero major means both ends are the same point. At exactly 45 degrees the fraction
        // would be 2^32, which does not fit, so the largest value stands in; it still carries on
        // each step of the walk.
        const std::uint32_t step =
            major == 0 ? 0
            : absMinor == static_cast<std::uint32_t>(major)
                ? 0xFFFFFFFFu
                : static_cast<std::uint32_t>((static_cast<std::uint64_t>(absMinor) << 32) /
                                             static_cast<std::uint32_t>(major));
        // Starting just under one half rounds the minor coordinate to the nearest pixel instead of
        // truncating it.
        std::uint32_t accumulator = 0x7FFFFFFFu;
        for (int i = 0; i <= major; ++i) {
            *At(x, y) = pixel;
            const std::uint32_t before = accumulator;
            accumulator += step;
            // Unsigned addition wraps, and a result smaller than before is the sign that it did.
            const bool carry = accumulator < before;
            (alongX ? x : y) += 1;
            if (carry)
                (alongX ? y : x) += minorStep;
        }
    }
};

struct CIRCLE_LIMITS {
    int left, right, top, bottom;
    bool Inside(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The circle walk: calls visit(dx, dy) with one point of each step's eight;
// `draw(step)` tells whether that step is drawn.
template <class PIXEL, class DRAW>
void WalkCircle(const CANVAS<PIXEL>& canvas, int cx, int cy, int radius, const CIRCLE_LIMITS& limits,
                PIXEL pixel, DRAW draw) {
    const auto put = [&](int x, int y) {
        if (limits.Inside(x, y))
            *canvas.At(x, y) = pixel;
    };
    if (radius <= 0) {
        put(cx, cy);
        return;
    }
    if (std::abs(cx) > kFarCoordinate || std::abs(cy) > kFarCoordinate || radius > kFarCoordinate)
        return;
    // t holds x*x + y*y for the current point. x grows each step, and y drops when keeping it
    // would bring the sum to r2 + radius, about (radius + 0.5) squared. Radius 3 visits (0,3),
    // (1,3) and (2,2), each mirrored into eight points.
    const long long r2 = static_cast<long long>(radius) * radius;
    long long t = r2;
    int x = 0, y = radius;
    while (y >= x) {
        // Asked once per step even if the points fall outside the limits, so clipping does not
        // shift the dash pattern.
        if (draw()) {
            put(cx + x, cy + y), put(cx - x, cy + y), put(cx + x, cy - y), put(cx - x, cy - y);
            put(cx + y, cy + x), put(cx - y, cy + x), put(cx + y, cy - x), put(cx - y, cy - x);
        }
        if (t + 2 * x + 1 < r2 + radius)
            t += 2 * x + 1;
        else {
            t += 2 * x + 2 - 2 * y;
            --y;
        }
        ++x;
    }
}

// The dash and gap phases of a dashed circle, one call per step.
class DASHES {
public:
    // The first run is shorter, dash / 2 + 1 steps, because the walk starts on the axes and
    // mirroring extends that dash to their other side.
    DASHES(int dash, int gap) : dash_(dash), gap_(gap), counter_(dash / 2 + 2) {}
    bool operator()() {
        // The old value is tested after counting down. With dash 4 and gap 3 the first run draws 3
        // steps, then 3 are skipped and 4 drawn in turn; the step that switches phase already
        // belongs to the new one.
        const int tested = counter_--;
        if (gap_ == 0)
            return true;
        if (inDash_) {
            if (tested >= 2)
                return true;
            inDash_ = false;
            counter_ = gap_;
            return false;
        }
        if (tested >= 2)
            return false;
        inDash_ = true;
        counter_ = dash_;
        return true;
    }

private:
    int dash_, gap_, counter_;
    bool inDash_ = true;
};

}  // namespace

// PIXEL and pick must belong together: pick selects the palette entry's value in the format that
// PIXEL has.
template <class PIXEL>
void SCREEN_MANAGER_LOCK::Replay(PIXEL (*pick)(const COLOR&)) {
    const CANVAS<PIXEL> canvas{info_.address, info_.pitch, info_.pixelShift};
    const CIRCLE_LIMITS screen{0, info_.width - 1, 0, info_.height - 1};
    const auto always = [] { return true; };
    for (int at = 0; at < used_;) {
        const std::uint8_t* r = buffer_.data() + at;
        // Moving on before the record is handled lets the text branch use continue, and an unknown
        // operation is skipped by its size. A stored size of 0 would keep the loop from ending.
        at += GetU16(r);
        if (r[2] == kText) {
            // Texts are handled before the common colour lookup because their byte 3 is the font.
            // The slot is checked again since it may have been emptied after recording.
            SCREEN_FONT* font = fonts_[r[3]].get();
            if (!font)
                continue;
            const int offset = Get32(r + 5);
            // Recovers the text's position from its offset: 2600 with a pitch of 1280 is row 2,
            // and the remaining 40 bytes are column 20 at two bytes per pixel, so 640 x 480 leaves
            // 620 columns and 478 rows. The limits are set anew before each text.
            const int y = info_.pitch > 0 ? offset / info_.pitch : 0;
            font->SetDrawLimits(info_.width - ((offset - y * info_.pitch) >> info_.pixelShift),
                                info_.height - y);
            auto* address = info_.address + offset;
            const char* text = reinterpret_cast<const char*>(r + 9);
            if constexpr (sizeof(PIXEL) == 4)
                font->Draw32(address, info_.pitch, text, pick(colors_[r[4]]));
            else
                font->Draw16(address, info_.pitch, text, pick(colors_[r[4]]));
            continue;
        }
        const PIXEL pixel = pick(colors_[r[3]]);
        switch (r[2]) {
            case kHLine:
                canvas.Row(Get32(r + 4), GetU16(r + 8), pixel);
                break;
            case kVLine:
                canvas.Column(Get32(r + 4), GetU16(r + 8), pixel);
                break;
            case kFillRect:
                canvas.Rect(Get32(r + 4), GetU16(r + 8), GetU16(r + 10), pixel);
                break;
            case kFrame:
                canvas.Frame(Get32(r + 4), GetU16(r + 8), GetU16(r + 10), pixel);
                break;
            case kLine:
                canvas.Line(Get16(r + 4), Get16(r + 6), Get16(r + 8), Get16(r + 10), pixel);
                break;
            case kPoint:
                *canvas.At(Get32(r + 4)) = pixel;
                break;
            case kCircle:
                WalkCircle(canvas, Get16(r + 4), Get16(r + 6), Get16(r + 8), screen, pixel, always);
                break;
            case kCircleClipped: {
                const CIRCLE_LIMITS limits{Get16(r + 10), Get16(r + 12), Get16(r + 14), Get16(r + 16)};
                WalkCircle(canvas, Get16(r + 4), Get16(r + 6), Get16(r + 8), limits, pixel, always);
                break;
            }
            case kDashedCircle:
                WalkCircle(canvas, Get16(r + 4), Get16(r + 6), Get16(r + 8), screen, pixel,
                           DASHES(r[10], r[11]));
                break;
            default:
                break;
        }
    }
}

// Without a buffer address nothing is drawn, yet the queue is still emptied. Otherwise
// ProcessLockedScreen runs after the replay, even for an empty queue, and so gets the buffer with
// the 2D drawing in it.
void SCREEN_MANAGER_LOCK::Flush() {
    if (info_.address) {
        if (info_.pixelShift == 2)
            Replay<std::uint32_t>([](const COLOR& c) { return c.pixel32; });
        else if (info_.greenMask == 0x3E0)
            Replay<std::uint16_t>([](const COLOR& c) { return c.pixel555; });
        else
            Replay<std::uint16_t>([](const COLOR& c) { return c.pixel565; });
        SCREEN_CONTROLLER::ProcessLockedScreen(info_);
    }
    used_ = 0;
}
