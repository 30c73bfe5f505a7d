/*
 * Places single lines of text on the overlay screen, centred across its width. The status, prompt
 * and exit lines share one small-font path that counts font heights from the middle, while the
 * result text uses the large font near the bottom and may take two lines. Both paths end in the
 * same centring step, which cuts a line that is too wide. Without an overlay screen, or with empty
 * text, nothing is drawn.
 */
#include "hud/hosts/centred_lines.h"

#include "hud/chat_line.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace HUD {

namespace {

constexpr int kPromptColour = 14;
constexpr int kResultColour = 14;

// The line centred across the screen with its top at y.
void DrawCentred(SCREEN_MANAGER& screen, int font, int colour, int y, const std::string& text) {
    // The text is cut before it is measured again, so x comes from the shortened line and isn't
    // negative.
    const int width = ScreenLayout().width;
    const std::string line = FitToWidth(screen, font, text, width);
    const int x = (width - screen.GetTextWidth(font, line.c_str())) / 2;
    screen.DrawText(font, colour, x, y, line.c_str());
}

// A line in the small font, lines font heights from the middle of the screen.
void DrawNearMiddle(const std::string& text, int colour, int lines) {
    SCREEN_MANAGER* screen = OverlayScreen();
    if (screen == nullptr || text.empty())
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.fontA;
    // With a height of 600 and a font height of 16, lines = -3 gives y = 300 - 48 = 252, and lines
    // = 2 gives 332.
    DrawCentred(*screen, font, colour, layout.height / 2 + lines * screen->GetFontHeight(font), text);
}

}  // namespace

std::string FitToWidth(SCREEN_MANAGER& screen, int font, const std::string& text, int width) {
    if (screen.GetTextWidth(font, text.c_str()) <= width)
        return text;
    std::string::size_type length = text.size();
    // Tries ever shorter heads, one blank at a time from the end: "AB CD EF" is tried as "AB CD",
    // then "AB". A blank at position 0 ends the search, since the head before it would be empty.
    for (std::string::size_type blank = text.rfind(' '); blank != std::string::npos && blank > 0;
         blank = text.rfind(' ', blank - 1)) {
        if (screen.GetTextWidth(font, text.substr(0, blank).c_str()) <= width)
            return text.substr(0, blank);
        // Remembers the shortest head that was still too wide, so the character loop below starts
        // from there and not from the whole text.
        length = blank;
    }
    // One word wider than the screen: as many characters as fit.
    while (length > 0 && screen.GetTextWidth(font, text.substr(0, length).c_str()) > width) --length;
    return text.substr(0, length);
}

void SplitAtMiddle(const std::string& text, std::string& first, std::string& second) {
    // The search starts at the middle and runs right: "Mission complete now" has 20 characters, so
    // it starts at 10, finds the blank at 16 and yields "Mission complete" and "now".
    const std::string::size_type blank = text.find(' ', text.size() / 2);
    if (blank == std::string::npos) {
        first = text;
        second.clear();
        return;
    }
    first = text.substr(0, blank);
    second = text.substr(blank + 1);
}

void DrawStatusLine(const std::string& text, int colour) {
    DrawNearMiddle(text, colour, -3);
}

void DrawPromptLine(const std::string& text) {
    DrawNearMiddle(text, kPromptColour, 2);
}

void DrawExitLine(const std::string& text) {
    DrawNearMiddle(text, kPromptColour, 0);
}

void DrawResultText(const std::string& text) {
    SCREEN_MANAGER* screen = OverlayScreen();
    if (screen == nullptr || text.empty())
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.loadingFont;
    const int lineHeight = screen->GetFontHeight(font);
    const int bottom = layout.height - lineHeight * 3 / 2;
    if (screen->GetTextWidth(font, text.c_str()) <= layout.width) {
        DrawCentred(*screen, font, kResultColour, bottom, text);
        return;
    }
    std::string first, second;
    SplitAtMiddle(text, first, second);
    // The second half is also empty when the only blank found ends the text; the first half then
    // takes the bottom line alone.
    if (second.empty()) {
        DrawCentred(*screen, font, kResultColour, bottom, first);
        return;
    }
    DrawCentred(*screen, font, kResultColour, layout.height - lineHeight * 3, first);
    DrawCentred(*screen, font, kResultColour, bottom, second);
}

}  // namespace HUD
