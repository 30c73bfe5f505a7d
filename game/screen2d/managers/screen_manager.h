#pragma once

// Simple 2D drawing over the finished 3D frame: numbered fonts and palette
// colours (0..255), texts, lines, rectangles, points and circles in screen
// pixels (x right, y down), queued during the frame and drawn by Flush.
// Implementations are made by class name in the "SCREEN_MANAGER" family of
// the factory registry: "ScreenLock" writes into locked frame-buffer memory,
// "ScreenRender" draws through render batches.

#include <cstdint>

#include "screen2d/managers/factory_registry.h"

// The frame buffer the manager draws on, filled by its owner.
struct SCREEN_INFO {
    std::uint8_t* address = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;       // bytes per row
    int pixelShift = 1;  // 1: 16-bit pixels, 2: 32-bit
    std::uint32_t redMask = 0xF800;
    std::uint32_t greenMask = 0x07E0;  // 0x3E0 tells 555 from 565
    std::uint32_t blueMask = 0x001F;
};

// A line clipped to a rectangle (left <= x <= right, top <= y <= bottom).
struct SCREEN_CLIPPED_LINE {
    int x1, y1, x2, y2;
    int color;
    int left, right, top, bottom;
};

struct SCREEN_CLIPPED_CIRCLE {
    int x, y, radius;
    int color;
    int left, right, top, bottom;
};

class SCREEN_MANAGER : public W3::FACTORY::OBJECT {
public:
    static constexpr const char* kFamily = "SCREEN_MANAGER";

    virtual void LoadFont(int font, const char* fileName) = 0;
    virtual void SetColor(int color, int red, int green, int blue) = 0;
    virtual int GetTextWidth(int font, const char* text) = 0;
    virtual int GetFontHeight(int font) = 0;
    virtual void DrawText(int font, int color, int x, int y, const char* text) = 0;
    // The first argument is y: the line from (x, y) to (x + length, y).
    virtual void DrawHLine(int y, int x, int length, int color) = 0;
    virtual void DrawVLine(int x, int y, int length, int color) = 0;
    virtual void FillRect(int x, int y, int width, int height, int color) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int color) = 0;
    virtual void DrawLineClipped(const SCREEN_CLIPPED_LINE& line) = 0;
    virtual void DrawCircle(int x, int y, int radius, int color) = 0;
    virtual void DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& circle) = 0;
    virtual int PutPixel(int x, int y, int color) = 0;
    virtual void DrawFrame(int x, int y, int width, int height, int color) = 0;
    virtual void DrawDashedCircle(int x, int y, int radius, int dash, int gap, int color) = 0;
    virtual bool NeedsLock() = 0;
    virtual SCREEN_INFO& GetScreenInfo() = 0;
    virtual void Flush() = 0;
    virtual void Discard() = 0;
};

// A font of the lock manager, made by class name in the "SCREEN_FONT"
// family with its file name (TPARAMS<const char*>).
class SCREEN_FONT : public W3::FACTORY::OBJECT {
public:
    static constexpr const char* kFamily = "SCREEN_FONT";

    virtual int GetHeight() = 0;
    virtual int GetTextWidth(const char* text) = 0;
    // The columns and rows left from the next text's first pixel to the
    // frame's edges; a font whose ink may pass its measured width clips to them.
    virtual void SetDrawLimits(int columns, int rows) {
        (void)columns;
        (void)rows;
    }
    virtual void Draw32(std::uint8_t* address, int pitch, const char* text, std::uint32_t pixel) = 0;
    virtual void Draw16(std::uint8_t* address, int pitch, const char* text, std::uint16_t pixel) = 0;
};
