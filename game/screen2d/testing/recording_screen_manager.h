#pragma once

// A screen manager for tests and benchmarks that notes what is drawn (with
// its coordinates and colour) and what the end of frame did with the queue.
// Every character is 8 pixels wide and every font 10 high.

#include <cstring>
#include <string>
#include <vector>

#include "screen2d/managers/screen_manager.h"

namespace SCREEN2D_TESTING {

class RECORDING_SCREEN_MANAGER : public SCREEN_MANAGER {
public:
    struct TEXT {
        int font, colour, x, y;
        std::string text;
    };
    // kind: 'h' horizontal line, 'v' vertical line, 'l' line, 'b' filled box,
    // 'f' frame, 'c' circle, 'p' pixel; (x, y) and (x2, y2) or the size.
    struct SHAPE {
        char kind;
        int x, y, x2, y2, colour;
    };
    std::vector<TEXT> texts;
    std::vector<SHAPE> shapes;
    // "Flush" and "Discard" in call order.
    std::vector<std::string> ends;
    bool needsLock = false;
    int charWidth = 8;
    int fontHeight = 10;
    // The record as it stood when Flush or Discard was called.
    SCREEN_INFO infoAtEnd;

    const TEXT* FindText(const std::string& text) const {
        for (const TEXT& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    const TEXT* FindTextStarting(const std::string& start) const {
        for (const TEXT& t : texts)
            if (t.text.rfind(start, 0) == 0)
                return &t;
        return nullptr;
    }
    int CountShapes(char kind) const {
        int n = 0;
        for (const SHAPE& s : shapes) n += s.kind == kind ? 1 : 0;
        return n;
    }
    void Clear() {
        texts.clear();
        shapes.clear();
        ends.clear();
    }

    void LoadFont(int, const char*) override {}
    void SetColor(int, int, int, int) override {}
    int GetTextWidth(int, const char* text) override {
        return charWidth * static_cast<int>(std::strlen(text));
    }
    int GetFontHeight(int) override { return fontHeight; }
    void DrawText(int font, int colour, int x, int y, const char* text) override {
        texts.push_back({font, colour, x, y, text});
    }
    void DrawHLine(int y, int x, int length, int colour) override {
        shapes.push_back({'h', x, y, length, 0, colour});
    }
    void DrawVLine(int x, int y, int length, int colour) override {
        shapes.push_back({'v', x, y, 0, length, colour});
    }
    void FillRect(int x, int y, int width, int height, int colour) override {
        shapes.push_back({'b', x, y, width, height, colour});
    }
    void DrawLine(int x1, int y1, int x2, int y2, int colour) override {
        shapes.push_back({'l', x1, y1, x2, y2, colour});
    }
    void DrawLineClipped(const SCREEN_CLIPPED_LINE& l) override {
        shapes.push_back({'l', l.x1, l.y1, l.x2, l.y2, l.color});
    }
    void DrawCircle(int x, int y, int radius, int colour) override {
        shapes.push_back({'c', x, y, radius, 0, colour});
    }
    void DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& c) override {
        shapes.push_back({'c', c.x, c.y, c.radius, 0, c.color});
    }
    int PutPixel(int x, int y, int colour) override {
        shapes.push_back({'p', x, y, 0, 0, colour});
        return 1;
    }
    void DrawFrame(int x, int y, int width, int height, int colour) override {
        shapes.push_back({'f', x, y, width, height, colour});
    }
    void DrawDashedCircle(int x, int y, int radius, int, int, int colour) override {
        shapes.push_back({'c', x, y, radius, 0, colour});
    }
    bool NeedsLock() override { return needsLock; }
    SCREEN_INFO& GetScreenInfo() override { return info; }
    void Flush() override {
        infoAtEnd = info;
        ends.emplace_back("Flush");
    }
    void Discard() override {
        infoAtEnd = info;
        ends.emplace_back("Discard");
    }

    SCREEN_INFO info;
};

}  // namespace SCREEN2D_TESTING
