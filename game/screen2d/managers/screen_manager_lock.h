#pragma once

// "ScreenLock": records the drawing commands of a frame in a byte buffer
// (each record: uint16 size, uint8 operation, fields little-endian) and at
// Flush writes them straight into the locked frame buffer its owner
// describes in SCREEN_INFO, in 565, 555 or 32-bit pixels. Everything is
// clipped to the screen when recorded, so the replay never writes outside
// the described buffer.

#include <memory>

#include "core/containers/array.h"
#include "screen2d/managers/screen_manager.h"

class SCREEN_MANAGER_LOCK : public SCREEN_MANAGER {
public:
    enum OP : std::uint8_t {
        kText = 0,
        kHLine = 1,
        kVLine = 2,
        kFillRect = 3,
        kLine = 4,
        kCircle = 5,
        kCircleClipped = 6,
        kPoint = 7,
        kFrame = 8,
        kDashedCircle = 9,
    };
    static constexpr int kInitialBuffer = 4096;
    static constexpr int kBufferStep = 2048;

    struct COLOR {
        std::uint8_t red = 0, green = 0, blue = 0;
        std::uint16_t pixel565 = 0, pixel555 = 0;
        std::uint32_t pixel32 = 0;
    };

    SCREEN_MANAGER_LOCK();
    ~SCREEN_MANAGER_LOCK() override;

    void LoadFont(int font, const char* fileName) override;
    // Puts a font made elsewhere into a slot (0..255).
    void AdoptFont(int font, std::unique_ptr<SCREEN_FONT> made);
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
    bool NeedsLock() override { return true; }
    SCREEN_INFO& GetScreenInfo() override { return info_; }
    void Flush() override;
    void Discard() override;

    const COLOR& Color(int index) const { return colors_[index & 255]; }
    // The recorded commands of this frame and the buffer's size.
    const std::uint8_t* Commands() const { return buffer_.data(); }
    int CommandBytes() const { return used_; }
    int BufferSize() const { return buffer_.Count(); }

private:
    struct LIMITS {
        int left, right, top, bottom;
    };
    std::uint8_t* Append(int size, OP op);
    int Offset(int x, int y) const;
    LIMITS Screen() const { return {0, info_.width - 1, 0, info_.height - 1}; }
    void RecordBox(OP op, int x, int y, int width, int height, int color);
    void RecordLine(int x1, int y1, int x2, int y2, int color, const LIMITS& limits);
    template <class PIXEL>
    void Replay(PIXEL (*pick)(const COLOR&));

    CORE::ARRAY<std::unique_ptr<SCREEN_FONT>> fonts_;
    COLOR colors_[256];
    CORE::ARRAY<std::uint8_t> buffer_;
    int used_ = 0;
    SCREEN_INFO info_;
};

// Clips the segment to the limits (inclusive): an end beyond an edge moves
// along the line onto it (integer crossing, rounded). False when the segment
// lies wholly beyond one edge or a moved end is still outside.
bool ClipLineToLimits(int& x1, int& y1, int& x2, int& y2, int left, int right, int top, int bottom);
