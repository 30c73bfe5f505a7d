// The status lines after the flight data: frame rate, the player's scores
// and chat channels online, the mission clock, the time of the film being
// recorded and the time-acceleration factor; the AI host's traffic.

#include <algorithm>
#include <string>

#include "base/text_format.h"
#include "cockpit/displays/flight_info_text.h"
#include "cockpit/displays/info_text_internal.h"
#include "files/game_texts.h"
#include "prefs/game_config.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace COCKPIT {
namespace {

using INFO_TEXT::kStatusColour;
using INFO_TEXT::Text;
constexpr int kOffColour = INFO_TEXT::kStaleColour;
constexpr int kAlertColour = 12;
constexpr int kRightFont = 1;
constexpr int kChannels = 5;

// A null record or an index outside 0 .. 45 reads as 0, so the score lines show zeros when there
// are no statistics.
int Word(const std::int32_t* words, int n) {
    return words != nullptr && n >= 0 && n < FLIGHT_INFO_SETTINGS::kStatisticsWords ? words[n] : 0;
}

// The first character of a text (its letter), or nothing.
std::string Letter(int n) {
    const std::string text = Text(n);
    return text.empty() ? std::string() : text.substr(0, 1);
}

// The AI host's traffic beside the connection quality.
std::string TrafficText(const FLIGHT_INFO_SETTINGS& s) {
    return "Snd(" + std::to_string(s.sentMessages) + "/" + std::to_string(s.sentBytes) + "), Rcv(" +
           std::to_string(s.receivedMessages) + "/" + std::to_string(s.receivedBytes) + ")";
}

}  // namespace

// The left edge is worked back from the right: on a width of 640, with right 5 and a text 100
// wide, x is 535. A text that would start left of the screen, or whose row would reach the bottom
// edge, is left out whole. rowY_ and rowEnd_ stay untouched, so the row keeping of DrawInfoText
// does not see these texts.
bool FLIGHT_INFO_TEXT::DrawRight(SCREEN_MANAGER& screen, int font, int right, int y, int colour,
                                 const std::string& text) {
    const int x = width_ - right - screen.GetTextWidth(font, text.c_str());
    if (x < 0 || y < 0 || y + screen.GetFontHeight(font) >= height_)
        return false;
    screen.DrawText(font, colour, x, y, text.c_str());
    ++texts_;
    return true;
}

void FLIGHT_INFO_TEXT::DrawScores(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& s) {
    const std::int32_t* w = s.statistics;
    // The points are a signed sum of record words: with word 24 at 500, word 44 at 50, word 23 at
    // 30 and the rest 0 they come to 480.
    const int points = Word(w, 24) - Word(w, 44) - Word(w, 43) - Word(w, 35) - Word(w, 34) + Word(w, 23) +
                       Word(w, 15) + Word(w, 14);
    // A word 20 below 1 picks the text without a count; otherwise the count and text 1370 are
    // filled in after the points.
    const std::string first =
        Word(w, 20) < 1 ? Text(1369, {points}) : Text(1368, {points, Word(w, 20), GAME::GameText(1370)});
    const int h = screen.GetFontHeight(font_) + 1;
    DrawRight(screen, font_, 5, 0, s.textColour, first);
    // The result of DrawRight is ignored for both rows, so one that does not fit is dropped
    // without affecting the other.
    DrawRight(screen, font_, 5, h, s.textColour,
              Text(1371, {Word(w, 25) - Word(w, 45) - Word(w, 36) + Word(w, 16), Word(w, 13) - Word(w, 33)}));
}

// The chat channels: the one selected, then the letters of the channels
// listened to, each lit while its bit is set.
void FLIGHT_INFO_TEXT::DrawChannels(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& s) {
    const bool selection = s.channelStyle == 0 || s.extraChannels;
    // The width is taken from whole texts, although the channel names are drawn as single letters,
    // and from a fixed set of names. The start therefore does not move when another channel is
    // selected. The gaps between the pieces are not part of this sum.
    const std::string measured = (selection ? Text(155) + Text(1374) : std::string()) + Text(156) +
                                 Text(1372) + Text(1373) + Text(1374);
    const int y = 3 * (screen.GetFontHeight(font_) + 1);
    const int right = s.channelStyle == 0 ? 13 : 0;
    int x = width_ - right - screen.GetTextWidth(kRightFont, measured.c_str());
    if (x < 0 || y + screen.GetFontHeight(kRightFont) >= height_)
        return;
    // WarningColour gives 14 when the text colour is already 12, so a lost connection changes the
    // labels in that scheme too.
    const int label = s.connectionLost ? WarningColour(s.textColour) : s.textColour;
    // Each call draws at the shared x and then moves it on by the text's width and the gap, so the
    // order of the calls is the order on the row.
    const auto draw = [&](int colour, const std::string& text, int gap) {
        screen.DrawText(kRightFont, colour, x, y, text.c_str());
        ++texts_;
        x += screen.GetTextWidth(kRightFont, text.c_str()) + gap;
    };
    if (selection) {
        draw(label, Text(155), 11);
        // A channel out of range falls back to the first, which keeps the text number within 1372
        // .. 1376.
        const int channel = s.channel >= 0 && s.channel < kChannels ? s.channel : 0;
        draw(kStatusColour, Letter(1372 + channel), 0);
    }
    draw(label, Text(156), 0);
    // A mask of 5 lights the first and third letters and leaves the second in kOffColour; higher
    // bits have no letter here.
    for (int i = 0; i < 3; ++i)
        draw((s.channelMask & (1 << i)) != 0 ? kStatusColour : kOffColour, Letter(1372 + i), 3);
}

// The AI host's time online, right-aligned on the widest it has been.
void FLIGHT_INFO_TEXT::DrawOnlineTime(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& s) {
    const int t = s.onlineHundredths;
    // Minutes are not wrapped into hours: 754321 hundredths give 125 minutes, 43 seconds and 21
    // hundredths.
    const std::string text = Text(1367, {t / 6000, t / 100 % 60, t % 100});
    // The maximum is kept from frame to frame, so changing digits leave the start where it is; it
    // moves left once a wider text turns up.
    widestOnline_ = std::max(widestOnline_, screen.GetTextWidth(kRightFont, text.c_str()));
    const int x = width_ - 10 - widestOnline_;
    const int y = 2 * (screen.GetFontHeight(font_) + 1);
    if (x < 0 || y + screen.GetFontHeight(kRightFont) >= height_)
        return;
    screen.DrawText(kRightFont, s.connectionLost ? kAlertColour : kStatusColour, x, y, text.c_str());
    ++texts_;
}

void FLIGHT_INFO_TEXT::DrawTankLines(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings,
                                     const FLIGHT_INFO_TANK& tank) {
    const std::string first =
        std::to_string(tank.number) + " " + tank.side + " " + tank.name + " (" + tank.grid + ")";
    DrawInfoText(screen, 2, 0, settings.textColour, first.c_str());
    if (tank.state == 0)
        return;
    // State 2 picks text 671; a state outside 1 .. 4 fills in an empty text instead of reaching
    // for an unrelated number.
    std::string second =
        Text(674, {tank.state >= 1 && tank.state <= 4 ? GAME::GameText(669 + tank.state) : ""});
    if (tank.nearScene)
        second += " " + tank.sceneSide + " " + tank.sceneName + " " + Text(676) + " " + tank.sceneGrid;
    DrawInfoText(screen, 2, screen.GetFontHeight(font_) + 1, settings.textColour, second.c_str());
}

void FLIGHT_INFO_TEXT::DrawStatusLines(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings,
                                       int fpsTenths) {
    const int h = screen.GetFontHeight(font_) + 1;
    // The AI host gets this row even with the flight data switched off in displayMode.
    if (settings.drawFps && (settings.aiHost || (settings.displayMode & 1) != 0)) {
        // The rate comes in tenths: 598 is passed as 59 and 8.
        const std::string fps = Text(1366, {fpsTenths / 10, fpsTenths % 10});
        DrawInfoText(screen, 2, 4 * h, settings.textColour, fps.c_str());
        if (settings.online) {
            const int fpsWidth = screen.GetTextWidth(font_, fps.c_str());
            const std::string quality =
                Text(1432, {settings.roundTrip / 100, settings.roundTrip % 100, settings.link});
            // The frame-rate text starts at 2 and ends at fpsWidth + 2, so the 12 leaves ten
            // pixels between them; the 22 below leaves the same gap after the quality text.
            DrawInfoText(screen, fpsWidth + 12, 4 * h, settings.textColour, quality.c_str());
            if (settings.aiHost)
                DrawInfoText(screen, fpsWidth + screen.GetTextWidth(font_, quality.c_str()) + 22, 4 * h,
                             settings.textColour, TrafficText(settings).c_str());
        }
    }
    if (settings.aiHost && settings.online && !settings.described && settings.onlineHundredths >= 0)
        DrawOnlineTime(screen, settings);
    const bool statusBit = (settings.displayMode & 2) != 0;
    // Scores need the player's own object to be the one described, while the channels below appear
    // for whichever object is described.
    if (settings.online && statusBit && settings.playerDescribed)
        DrawScores(screen, settings);
    if (settings.online && statusBit && settings.described)
        DrawChannels(screen, settings);
    // A temporary behind c_str() lives to the end of this statement, which covers both the filling
    // and the drawing.
    if (statusBit && settings.minuteOfDay >= 0)
        DrawRight(screen, font_, 5, 2 * h, settings.textColour,
                  Text(1427, {FormatClock(settings.minuteOfDay).c_str()}));
    // Half a second off, half a second on: 1200 ms gives 2 and hides the film time, 1700 ms gives
    // 3 and shows it.
    const bool blinkOn = (settings.frameTime / 500) % 2 == 1;
    if (settings.recordingSeconds >= 0 && blinkOn) {
        const int t = settings.recordingSeconds;
        // Hours appear from 3600 seconds on: 125 gives 2 and 5, 3725 gives 1, 2 and 5.
        const std::string time =
            t < 3600 ? Text(1426, {t / 60 % 60, t % 60}) : Text(1425, {t / 3600, t / 60 % 60, t % 60});
        DrawRight(screen, kRightFont, 5, 4 * h + 2, kAlertColour, time);
    }
    // Level 0 is factor 1 and draws nothing; level 3 draws "x4". The shown factor is cleared first
    // and set after drawing, so a text that did not fit leaves it at 0.
    const int factor = settings.timeAcceleration + 1;
    factorShown_ = 0;
    if (factor != 1) {
        const std::string text = "x" + std::to_string(factor);
        const int x = (width_ - screen.GetTextWidth(settings.messageFont, text.c_str())) / 2;
        // The text's lower edge rests on the layout's centreY.
        const int y = ScreenLayout().centreY - screen.GetFontHeight(settings.messageFont);
        if (x >= 0 && y >= 0) {
            screen.DrawText(settings.messageFont, kAlertColour, x, y, text.c_str());
            ++texts_;
            factorShown_ = factor;
        }
    }
}

}  // namespace COCKPIT
