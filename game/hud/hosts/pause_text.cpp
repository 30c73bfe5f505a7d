/*
 * Draws the blinking pause text and counts what became of each request, for a log line at the
 * mission's end. The blink depends on the system clock alone, so no state is kept between frames
 * for it. Writing the log line also clears the counts.
 */
#include "hud/hosts/pause_text.h"

#include <string>

#include "base/events/game_clock.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace HUD {

namespace {

constexpr int kPauseText = 149;
constexpr int kPauseColour = 15;
constexpr std::uint32_t kBlinkMs = 200;

struct PAUSE_COUNTS {
    unsigned asked = 0;
    unsigned drawn = 0;
    unsigned blinkedOff = 0;
    std::string lastText;
};

PAUSE_COUNTS& Counts() {
    static PAUSE_COUNTS counts;
    return counts;
}

// The text centred on the whole screen in the large font.
void DrawCentred(SCREEN_MANAGER& screen, const char* text) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.loadingFont;
    const int x = (layout.width - screen.GetTextWidth(font, text)) / 2;
    const int y = (layout.height - screen.GetFontHeight(font)) / 2;
    screen.DrawText(font, kPauseColour, x, y, text);
}

}  // namespace

bool PauseTextShown(std::uint32_t systemMs) {
    // Even 200 ms steps show the text and odd ones hide it: 0 to 199 shows, 200 to 399 hides, 400
    // shows again.
    return (systemMs / kBlinkMs) % 2 == 0;
}

void DrawPauseText() {
    PAUSE_COUNTS& counts = Counts();
    // Counted ahead of both early returns, so asked minus drawn and blinkedOff gives the frames
    // that had no overlay screen.
    ++counts.asked;
    if (!PauseTextShown(GAME::GAME_TIME::SystemNow())) {
        ++counts.blinkedOff;
        return;
    }
    SCREEN_MANAGER* screen = OverlayScreen();
    if (screen == nullptr)
        return;
    const char* text = GAME::GameText(kPauseText);
    DrawCentred(*screen, text);
    ++counts.drawn;
    counts.lastText = text;
}

void LogPauseText() {
    PAUSE_COUNTS& counts = Counts();
    DebugLogPrintf(nullptr,
                   "Pause text at the mission's end: asked in %u frames, drawn in %u, blinked off in %u; "
                   "last \"%s\"\n",
                   counts.asked, counts.drawn, counts.blinkedOff, counts.lastText.c_str());
    // The next mission of the run counts afresh.
    counts = PAUSE_COUNTS();
}

}  // namespace HUD
