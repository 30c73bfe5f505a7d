#include "hud/hosts/flight_hud.h"

#include <string>

#include "core/base/debug_log.h"
#include "hud/chat_line.h"
#include "hud/choice_menus.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace HUD {

namespace {

// The menus' columns start at the left edge and end above the lowest
// quarter of the screen, which the on-screen messages use.
constexpr int kMenuLeft = 8;

struct HUD_COUNTS {
    unsigned chatFrames = 0;
    std::string lastChatLine;
    unsigned menuFrames = 0;
    int lastMenu = -1;
};

HUD_COUNTS& Counts() {
    static HUD_COUNTS counts;
    return counts;
}

}  // namespace

void DrawFlightHud() {
    HUD_COUNTS& counts = Counts();
    CHOICE_MENUS& menus = ChoiceMenus();
    if (menus.OpenList() >= 0) {
        menus.Draw(kMenuLeft, ScreenLayout().height * 3 / 4);
        ++counts.menuFrames;
        counts.lastMenu = menus.OpenList();
    }
    SCREEN_MANAGER* screen = OverlayScreen();
    if (IsChatLineOpen() && screen != nullptr) {
        // Five text lines down, below the information text.
        DrawChatLine((screen->GetFontHeight(ScreenLayout().fontA) + 1) * 5);
        ++counts.chatFrames;
        counts.lastChatLine = ChatLine().prompt + ChatLine().text;
    }
}

void LogFlightHud() {
    const HUD_COUNTS& counts = Counts();
    DebugLogPrintf(nullptr,
                   "Flight HUD at the mission's end: chat line drawn in %u frames, last \"%s\"; choice menu "
                   "drawn in %u frames, last list %d\n",
                   counts.chatFrames, counts.lastChatLine.c_str(), counts.menuFrames, counts.lastMenu);
}

}  // namespace HUD
