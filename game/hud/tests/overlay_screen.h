/*
 * Records what overlay code draws instead of painting it, so a test can compare texts, positions
 * and colours. While an OVERLAY_SCREEN_SCOPE lives, its screen is the installed overlay screen and
 * the global layout has a known size; drawing calls then append to two lists in call order.
 * Nothing here empties the lists, not even Flush or Discard, so a test that draws twice sees both
 * frames unless it clears them.
 */
#pragma once

// A screen manager for the flight overlays' tests and benchmarks: every character is 8
// pixels wide and every font 10 high; texts and lines drawn are noted.

#include <cstring>
#include <string>
#include <vector>

#include "hud/chat_line.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace APP_TEST {

class OVERLAY_SCREEN : public SCREEN_MANAGER {
public:
    struct TEXT {
        int colour, x, y;
        std::string text;
    };
    struct LINE {
        char kind;  // 'h', 'v' or 'r' (filled rectangle)
        // For 'r' the length is the rectangle's height; its width is not kept.
        int x, y, length, colour;
    };
    std::vector<TEXT> texts;
    std::vector<LINE> lines;
    int charWidth = 8;

    std::vector<TEXT> WithText(const std::string& text) const {
        std::vector<TEXT> found;
        for (const TEXT& t : texts)
            if (t.text == text)
                found.push_back(t);
        return found;
    }

    void LoadFont(int, const char*) override {}
    void SetColor(int, int, int, int) override {}
    // Counts bytes, not glyphs, so a double-byte character is two widths: 16 pixels by default.
    int GetTextWidth(int, const char* text) override {
        return charWidth * static_cast<int>(std::string(text).size());
    }
    int GetFontHeight(int) override { return 10; }
    void DrawText(int, int colour, int x, int y, const char* text) override {
        texts.push_back({colour, x, y, text});
    }
    void DrawHLine(int y, int x, int length, int colour) override {
        lines.push_back({'h', x, y, length, colour});
    }
    void DrawVLine(int x, int y, int length, int colour) override {
        lines.push_back({'v', x, y, length, colour});
    }
    void FillRect(int x, int y, int, int height, int colour) override {
        lines.push_back({'r', x, y, height, colour});
    }
    void DrawLine(int, int, int, int, int) override {}
    void DrawLineClipped(const SCREEN_CLIPPED_LINE&) override {}
    void DrawCircle(int, int, int, int) override {}
    void DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE&) override {}
    int PutPixel(int, int, int) override { return 0; }
    void DrawFrame(int, int, int, int, int) override {}
    void DrawDashedCircle(int, int, int, int, int, int) override {}
    bool NeedsLock() override { return false; }
    SCREEN_INFO& GetScreenInfo() override { return info_; }
    void Flush() override {}
    void Discard() override {}

private:
    SCREEN_INFO info_;
};

// The overlay screen and an 800 x 600 layout while the object lives.
class OVERLAY_SCREEN_SCOPE {
public:
    explicit OVERLAY_SCREEN_SCOPE(int width = 800, int height = 600) : saved_(ScreenLayout()) {
        ScreenLayout().width = width;
        ScreenLayout().height = height;
        ScreenLayout().fontA = 2;
        SetOverlayScreen(&screen);
    }
    // The screen is uninstalled while the member still exists. No earlier overlay screen is put
    // back, so scopes must not be nested.
    ~OVERLAY_SCREEN_SCOPE() {
        SetOverlayScreen(nullptr);
        ScreenLayout() = saved_;
    }
    // The installed address is that of a member, and a copy's destructor would uninstall the
    // screen and restore the layout too early.
    OVERLAY_SCREEN_SCOPE(const OVERLAY_SCREEN_SCOPE&) = delete;
    OVERLAY_SCREEN_SCOPE& operator=(const OVERLAY_SCREEN_SCOPE&) = delete;

    OVERLAY_SCREEN screen;

private:
    SCREEN_LAYOUT saved_;
};

}  // namespace APP_TEST
