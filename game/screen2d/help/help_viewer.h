#pragma once

// The help viewer: a help page shown as the on-screen window. It draws its
// caption (the topic) and the page's text, wrapped at spaces, with the
// TrueType text into the bitmap section the screen processor hands it, in
// that section's pixel layout. The wheel and the arrow, page and Home/End
// keys scroll by lines; Escape closes it.

#include <memory>
#include <string>
#include <vector>

#include "screen2d/managers/on_screen_window.h"

namespace platform {
class TRUETYPE_TEXT;
}

namespace GAME {

class HELP_VIEWER : public ON_SCREEN_WINDOW {
public:
    // Key codes of the keyboard queue the viewer answers.
    static constexpr int kEscape = 1;
    static constexpr int kHome = 191;
    static constexpr int kUp = 192;
    static constexpr int kPageUp = 193;
    static constexpr int kEnd = 196;
    static constexpr int kDown = 197;
    static constexpr int kPageDown = 198;
    // The keypad's arrows and page keys without Num Lock.
    static constexpr int kPadUp = 72;
    static constexpr int kPadDown = 80;
    static constexpr int kPadPageUp = 73;
    static constexpr int kPadPageDown = 81;
    // Lines a wheel notch scrolls.
    static constexpr int kWheelLines = 3;

    // caption and text are UTF-8; japanese takes the Japanese face.
    HELP_VIEWER(std::string caption, std::string text, const ON_SCREEN_RECT& rect, bool japanese = false);
    ~HELP_VIEWER() override;

    bool IsAlive() const override { return alive_; }
    bool IsVisible() const override { return alive_; }
    ON_SCREEN_RECT GetRect() const override { return rect_; }
    // Needs a section of at least the window's size in X8R8G8B8, A8R8G8B8,
    // R5G6B5 or X1R5G5B5.
    bool Paint(BITMAP_SECTION& section) override;
    void Close() override { alive_ = false; }
    void OnMouseWheel(int notches) override;
    void OnKey(int code, bool down) override;

    const std::string& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }
    // The wrapped lines (UTF-16) and the first one shown.
    int LineCount();
    int FirstLine() const { return firstLine_; }
    int VisibleLines();
    // The window's picture as 0xAARRGGBB pixels, row by row (after a paint).
    const std::vector<std::uint32_t>& Picture() const { return picture_; }

private:
    void Layout();
    void ScrollTo(int line);
    void Render();
    void DrawText(const std::u16string& text, int x, int y, const ON_SCREEN_RECT& clip, std::uint32_t colour);

    std::string caption_;
    std::string text_;
    ON_SCREEN_RECT rect_;
    bool japanese_;
    bool alive_ = true;
    bool laidOut_ = false;
    bool dirty_ = true;
    int firstLine_ = 0;
    int lineHeight_ = 16;
    std::unique_ptr<platform::TRUETYPE_TEXT> font_;
    std::vector<std::u16string> lines_;
    std::vector<std::uint32_t> picture_;
    std::vector<std::uint8_t> coverage_;
};

// UTF-8 to UTF-16; a broken sequence gives U+FFFD.
std::u16string WidenUtf8(const std::string& text);

}  // namespace GAME
