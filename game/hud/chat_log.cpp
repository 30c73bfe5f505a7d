/*
 * Keeps game events and chat in two or three line rings and draws them as a full-screen page,
 * events on the left half and chat on the right. AddMessage splits a text to the column width and
 * appends the pieces to one ring; a new log replays the rings of the one it replaces. The
 * constructor runs Layout first, because the other methods need the rings and widths it makes.
 * Each ring's scroll value ties the rest together: drawing counts back from it, while new lines
 * and the mouse move it. Mouse hits are tested against the thumb rectangles left by the last Draw.
 */
#include "hud/chat_log.h"

#include <algorithm>
#include <cstring>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "defs/game_definitions.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "mission/core/mission_runtime.h"
#include "net/network_client.h"
#include "platform/system/codepage.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "render/drawing/draw2d.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

constexpr int kTitleColour = 15;
constexpr int kStampColour = 8;
constexpr int kCurrentBarColour = 14;
constexpr int kBarColour = 7;
// The backdrop of the game's full-screen panels (the key-help pages' too):
// nearly opaque grey, the frame's world faintly through it.
constexpr std::uint32_t kBackdrop = 0xF0969696u;
constexpr int kOwnersLineSpacing = 1;

int TextFont() {
    return ScreenLayout().fontA;
}

// With no screen a text measures 0, so the callers need no null check of their own.
int MeasureText(const std::string& text) {
    SCREEN_MANAGER* screen = OverlayScreen();
    return screen != nullptr ? screen->GetTextWidth(TextFont(), text.c_str()) : 0;
}

// The longest prefix of text[0..length) narrower than width (widths grow
// with the prefix, so a binary search gives what cutting byte by byte gives).
int FittingLength(const std::string& text, int length, int width) {
    int low = 0, high = length;
    while (low < high) {
        // Rounding up keeps middle above low, so the loop still ends when high is low + 1.
        const int middle = (low + high + 1) / 2;
        if (MeasureText(text.substr(0, static_cast<std::size_t>(middle))) < width)
            low = middle;
        else
            high = middle - 1;
    }
    // A cut may fall between the two bytes of a Japanese character. If the character found before
    // low + 1 does not start at low, the cut moves back to the start of the character it would
    // split.
    if (StartOptions().japanese != 0 && low > 0 && low < length &&
        platform::JapanesePreviousChar(text.c_str(), low + 1) != low)
        low = platform::JapanesePreviousChar(text.c_str(), low);
    return low;
}

// Control bytes, line breaks among them, become spaces so that one stored line stays one line in
// the dump. Bytes from 128 up are kept, since they can belong to double-byte characters. The text
// must not be null.
std::string Blanked(const char* text) {
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return line;
}

}  // namespace

int ChatLogModeFromPreferences() {
    return GameConfig().showLog != 0 ? 2 : 3;
}

std::unique_ptr<CHAT_LOG> MakeOwnersChatLog(int mode, const CHAT_LOG* previous) {
    return std::make_unique<CHAT_LOG>(kOwnersLineSpacing, mode, previous);
}

// Any mode but 3 becomes 2, so mode_ doubles as the number of rings in loops, clamps and the
// stepping between columns.
CHAT_LOG::CHAT_LOG(int lineSpacing, int mode, const CHAT_LOG* previous)
    : spacing_(lineSpacing), mode_(mode == 3 ? 3 : 2) {
    Layout();
    if (previous != nullptr)
        CarryOver(*previous);
}

CHAT_LOG::~CHAT_LOG() = default;

int CHAT_LOG::LineHeight() const {
    SCREEN_MANAGER* screen = OverlayScreen();
    const int height = (screen != nullptr ? screen->GetFontHeight(TextFont()) : 0) + spacing_;
    // At least 1, because Layout divides by this height and DrawColumn advances by it.
    return std::max(1, height);
}

void CHAT_LOG::Layout() {
    const int W = ScreenLayout().width, H = ScreenLayout().height;
    const int L = LineHeight(), B = H - 3;
    top_ = TextFont() == 2 ? 30 : 35;
    const int T = top_;
    // With a height of 600, a top of 35 and a line height of 16, B is 597 and n is 562 / 16 = 35
    // rows. The area is then the smaller of 560 and 559.
    const int n = std::max(0, (B - T) / L);
    if (rings_[0] == nullptr)
        rings_[0] =
            std::make_unique<GAME::LINE_RING>(kRingLog2, static_cast<int>(sizeof(CHAT_LOG_LINE_HEADER)));
    rings_[0]->visible = n;
    areaHeight_[0] = std::min(L * n, B - T - 3);
    columnTop_[0] = T + 3;
    columnLeft_[0] = 5;
    const int chatRings = mode_ == 3 ? 2 : 1;
    for (int i = 1; i <= chatRings; ++i) {
        if (rings_[i] == nullptr)
            rings_[i] =
                std::make_unique<GAME::LINE_RING>(kRingLog2, static_cast<int>(sizeof(CHAT_LOG_LINE_HEADER)));
        columnLeft_[i] = W / 2 + 5;
        if (mode_ == 3) {
            // Two chat columns share the right half, one above the other. With the numbers above
            // each gets 276 / 16 = 17 rows and an area of min(272, 262) = 262, and their tops are
            // 38 and 319.
            rings_[i]->visible = std::max(0, ((B - T - 9) / 2) / L);
            areaHeight_[i] = std::min(L * rings_[i]->visible, H / 2 - T - 3);
            columnTop_[i] = i == 1 ? T + 3 : T + 3 + (B - T) / 2;
        } else {
            rings_[i]->visible = n;
            areaHeight_[i] = std::min(L * n, B - T - 3);
            columnTop_[i] = T + 3;
        }
    }
    for (int& height : areaHeight_)
        if (height > B / 2)
            height -= 4;
    MeasureStamp();
}

void CHAT_LOG::MeasureStamp() {
    // The two half-day forms can differ in width, so the wider one sets the stamp column and texts
    // line up after either.
    if (GameConfig().metric != 0)
        stampWidth_ = MeasureText("00:00 ");
    else
        stampWidth_ = std::max(MeasureText("00:00pm "), MeasureText("00:00am "));
    // At a screen width of 800 and a stamp width of 60 this leaves 320 for text. The 20 taken off
    // ends the text 5 pixels before the scroll bar's line, which DrawScrollBar puts at the
    // column's left + W / 2 - 15.
    textWidth_ = ScreenLayout().width / 2 - stampWidth_ - 20;
}

CHAT_LOG_LINE_HEADER CHAT_LOG::Header(int ring, int age) const {
    CHAT_LOG_LINE_HEADER header;
    // When Prefix returns null the default header stands, with stamp -1 and colour 15.
    if (const unsigned char* prefix = rings_[ring]->Prefix(age))
        std::memcpy(&header, prefix, sizeof header);
    return header;
}

void CHAT_LOG::CarryOver(const CHAT_LOG& previous) {
    const GAME::LINE_RING& events = previous.Ring(0);
    // Ages run from the oldest down to 0, so the lines arrive in their old order. They are copied
    // as already split and not measured again, which is why DrawColumn still trims to the width.
    for (int age = events.Count() - 1; age >= 0; --age) AddLine(0, events.Line(age), previous.Header(0, age));
    // Both chat columns merge by game time (the first column's line first on
    // equal times); the new log keeps each line in the column of its kind.
    const GAME::LINE_RING& first = previous.Ring(1);
    const GAME::LINE_RING* second = previous.mode_ == 3 ? &previous.Ring(2) : nullptr;
    int a = first.Count() - 1, b = second != nullptr ? second->Count() - 1 : -1;
    while (a >= 0 || b >= 0) {
        bool takeFirst = b < 0;
        if (a >= 0 && b >= 0) {
            const auto timeA = previous.Header(1, a).gameTime, timeB = previous.Header(2, b).gameTime;
            // The difference is taken unsigned and read as signed, so the order survives a wrap of
            // the clock: 0xFFFFFFF0 in the first column and 0x10 in the second give 32, and the
            // first column's line goes first.
            takeFirst = static_cast<std::int32_t>(static_cast<std::uint32_t>(timeB) -
                                                  static_cast<std::uint32_t>(timeA)) >= 0;
        }
        const int ring = takeFirst ? 1 : 2;
        const int age = takeFirst ? a-- : b--;
        const CHAT_LOG_LINE_HEADER header = previous.Header(ring, age);
        const char* text = takeFirst ? first.Line(age) : second->Line(age);
        // The header's kind outlives a change of mode: a kind 2 line that a two-ring log kept in
        // ring 1 returns to ring 2 when the new log has three rings.
        AddLine(mode_ == 3 && header.kind == 2 ? 2 : 1, text, header);
    }
}

void CHAT_LOG::AddLine(int ring, const char* text, const CHAT_LOG_LINE_HEADER& header) {
    GAME::LINE_RING& lines = *rings_[ring];
    lines.Add(text, &header);
    // scroll equals visible when the newest line is on the bottom row, and then the view follows
    // new lines. For a reader who has scrolled up it grows with each line added, which keeps the
    // same texts in view until scroll reaches Count.
    if (lines.scroll != lines.visible && lines.scroll < lines.Count())
        ++lines.scroll;
}

std::vector<std::string> CHAT_LOG::SplitMessage(const char* message) const {
    std::vector<std::string> lines;
    // What does not fit in the working copy or the line slots is cut.
    std::string text(message, strnlen(message, kWorkingCopy - 1));
    const int maxLine = kLineSlotSize - 1;
    auto put = [&](std::string line) {
        if (static_cast<int>(lines.size()) < kLineSlots)
            lines.push_back(line.substr(0, static_cast<std::size_t>(maxLine)));
    };
    const bool japanese = StartOptions().japanese != 0;
    while (!text.empty() && static_cast<int>(lines.size()) < kLineSlots) {
        const int length = static_cast<int>(text.size());
        // The toolkit's Japanese line breaker; a toolkit that answers the
        // whole text leaves the cut to the log's own split below.
        const int cut =
            japanese ? GAME::Use<DIALOG_TOOLKIT>().JapaneseLineLength(text.c_str(), textWidth_, TextFont())
                     : length;
        if (cut < length) {
            const int take = std::clamp(cut, 0, std::min(length, maxLine));
            // A cut of 0 would remove nothing from the text and the loop would never end.
            if (take == 0)
                break;
            put(text.substr(0, static_cast<std::size_t>(take)));
            text.erase(0, static_cast<std::size_t>(take));
            continue;
        }
        if (length <= maxLine && MeasureText(text) < textWidth_) {
            put(text);
            break;
        }
        // The space after the longest run of words that fits.
        int candidate = -1;
        // Each round tries one more word and remembers the last space whose prefix still fits. If
        // "hello big" fits and "hello big world" does not, candidate is 9: nine bytes are stored,
        // ten are removed, and the next line starts at "world".
        for (int at = 0;;) {
            const std::size_t space = text.find(' ', static_cast<std::size_t>(at));
            const int end = space == std::string::npos ? length : static_cast<int>(space);
            if (end > maxLine || MeasureText(text.substr(0, static_cast<std::size_t>(end))) >= textWidth_)
                break;
            if (space == std::string::npos)
                break;
            candidate = end;
            at = end + 1;
        }
        if (candidate >= 0) {
            put(text.substr(0, static_cast<std::size_t>(candidate)));
            text.erase(0, static_cast<std::size_t>(candidate) + 1);
            continue;
        }
        const std::size_t space = text.find(' ');
        // Reached when even the first word is too wide or too long. The word itself is cut, and
        // its remainder goes round the loop again.
        const int part = std::min(space == std::string::npos ? length : static_cast<int>(space), maxLine);
        const int fit = FittingLength(text, part, textWidth_);
        if (fit == 0)
            break;
        put(text.substr(0, static_cast<std::size_t>(fit)));
        text.erase(0, static_cast<std::size_t>(fit));
    }
    return lines;
}

void CHAT_LOG::AddMessage(int stamp, int kind, int colour, const char* text) {
    if (text == nullptr)
        return;
    // A two-ring log folds kind 2 into ring 1, but the header below keeps the kind as given so
    // that CarryOver can part the columns again.
    int ring = kind == 2 && mode_ == 2 ? 1 : kind;
    ring = std::clamp(ring, 0, mode_ - 1);
    const bool inMission = GAME::Use<MISSION_RUNTIME>().Exists();
    std::uint32_t gameTime = 0;
    if (inMission)
        gameTime = GAME::GAME_TIME::Now();
    else
        gameTime = GAME::Use<NETWORK_CLIENT>().SessionGameTime();
    CHAT_LOG_LINE_HEADER header{colour == 0 ? 15 : colour, stamp, kind, static_cast<std::int32_t>(gameTime)};
    for (const std::string& line : SplitMessage(text)) {
        // A leading space before an overlong word gives an empty first piece. Skipping it before
        // the stamp is cleared lets the first line really stored carry the time.
        if (line.empty())
            continue;
        AddLine(ring, line.c_str(), header);
        header.stamp = -1;
    }
}

// Rows may start only above this y, which leaves a full line of room before the edge. The upper
// chat column ends at the divider that Draw places by the same formula: height 600, top 35 and
// line height 16 give 316 - 16 = 300.
int CHAT_LOG::ColumnLimit(int ring) const {
    const int H = ScreenLayout().height;
    if (ring == 1 && mode_ == 3)
        return top_ + (H - top_ - 3) / 2 - LineHeight();
    return H - LineHeight();
}

void CHAT_LOG::Draw() {
    SCREEN_MANAGER* screen = OverlayScreen();
    // DrawColumn and DrawScrollBar use the screen without a test of their own and rely on this
    // return.
    if (screen == nullptr)
        return;
    const int W = ScreenLayout().width, H = ScreenLayout().height, T = top_;
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.1f, 1.1f, 1.1f, -1.1f, nullptr, kBackdrop, uv[0], uv[1], uv[2], uv[3], 1, 0.0f, 0,
                       0, 5, 6, 5);
    screen->DrawHLine(T - 2, 0, W, kTitleColour);
    screen->DrawVLine(W / 2, T - 2, H - (T - 2), kTitleColour);
    if (mode_ == 3)
        screen->DrawHLine(T + (H - T - 3) / 2, W / 2, W / 2, kTitleColour);
    const int minute = LocalTimeMinutes();
    const CORE::STRING title = GAME::FillGameText(5, {FormatClock(minute), FormatDateTime(nullptr)});
    screen->DrawText(TextFont(), kTitleColour, 4, 3, title.c_str());
    for (int ring = 0; ring < mode_; ++ring) {
        DrawColumn(ring);
        DrawScrollBar(ring);
    }
}

void CHAT_LOG::DrawColumn(int ring) {
    SCREEN_MANAGER* screen = OverlayScreen();
    const GAME::LINE_RING& lines = *rings_[ring];
    const int L = LineHeight(), limit = ColumnLimit(ring), left = columnLeft_[ring];
    int y = columnTop_[ring];
    for (int k = 0; y < limit && k < lines.visible; ++k, y += L) {
        // The top row has age scroll - 1 and the rows below are newer: with scroll 35 and 35 rows,
        // the ages run from 34 down to 0. A row without a stored line stays blank but keeps its
        // height.
        const int age = lines.scroll - 1 - k;
        const char* text = lines.Line(age);
        if (text == nullptr)
            continue;
        const CHAT_LOG_LINE_HEADER header = Header(ring, age);
        if (header.stamp >= 0)
            screen->DrawText(TextFont(), kStampColour, left, y, FormatClock(header.stamp).c_str());
        std::string shown = text;
        while (!shown.empty() && MeasureText(shown) >= textWidth_) shown.pop_back();
        screen->DrawText(TextFont(), header.colour, left + stampWidth_, y, shown.c_str());
    }
}

void CHAT_LOG::DrawScrollBar(int ring) {
    SCREEN_MANAGER* screen = OverlayScreen();
    const GAME::LINE_RING& lines = *rings_[ring];
    const int colour = ring == current_ ? kCurrentBarColour : kBarColour;
    const int barX = columnLeft_[ring] + ScreenLayout().width / 2 - 15;
    const int length = areaHeight_[ring] + 1;
    int start = 0, thumb = 0;
    // Emptied first, so that a column without a thumb leaves a height of 0, which OnMouse treats
    // as nothing to grab.
    thumbs_[ring] = RECT();
    if (lines.GetThumb(length, &start, &thumb) != 0) {
        screen->FillRect(barX - 2, columnTop_[ring] + start, 5, thumb, colour);
        thumbs_[ring] = RECT{barX - 2, columnTop_[ring] + start, 5, thumb};
    }
    screen->DrawVLine(barX, columnTop_[ring], areaHeight_[ring] - 2, colour);
}

void CHAT_LOG::ClampScroll(int ring) {
    GAME::LINE_RING& lines = *rings_[ring];
    // The limits are the newest page and the oldest line on the top row: 100 lines in 35 rows
    // allow 35 to 100, while 10 lines hold scroll at 10.
    lines.scroll = std::max(std::min(lines.scroll, lines.Count()), std::min(lines.visible, lines.Count()));
}

void CHAT_LOG::OnMouse(int x, int y, int buttonDown, int buttonEvent) {
    if (buttonEvent != 0 && buttonDown == 0) {
        dragOffset_ = -1;
        return;
    }
    const int W = ScreenLayout().width;
    if (buttonEvent != 0 && y >= top_) {
        // The press makes the column under the pointer current, and a drag stays with that column
        // even if the pointer leaves it.
        current_ = x < W / 2 ? 0 : (mode_ == 2 || y < columnTop_[2] ? 1 : 2);
        const RECT& thumb = thumbs_[current_];
        GAME::LINE_RING& lines = *rings_[current_];
        const int barX = columnLeft_[current_] + W / 2 - 15;
        if (thumb.height > 0 && x >= thumb.left && x < thumb.left + thumb.width && y >= thumb.top &&
            y < thumb.top + thumb.height) {
            dragOffset_ = y - thumb.top;
        } else if (thumb.height > 0 && x >= barX - 2 && x < barX + 3) {
            // A press beside the thumb moves a page less one line, so one line stays in view from
            // page to page. Larger scroll values show older lines.
            if (y < thumb.top)
                lines.scroll += lines.visible - 1;
            else
                lines.scroll -= lines.visible - 1;
            ClampScroll(current_);
        }
        return;
    }
    if (buttonEvent == 0 && buttonDown != 0 && dragOffset_ >= 0) {
        GAME::LINE_RING& lines = *rings_[current_];
        const int area = std::max(1, areaHeight_[current_]);
        const int p = std::clamp(y - (columnTop_[current_] + dragOffset_), 0,
                                 std::max(0, area - thumbs_[current_].height));
        // p is the thumb's distance from the top of the area. At 0 scroll becomes Count, the
        // oldest end; with 200 lines and an area of 500, p = 250 gives 100.
        lines.scroll = lines.Count() * (area - p) / area;
        ClampScroll(current_);
    }
}

void CHAT_LOG::NextColumn() {
    // The column is fixed during a drag, because OnMouse scrolls whichever one is current.
    if (dragOffset_ < 0)
        current_ = (current_ + 1) % mode_;
}

// Adding mode_ - 1 keeps the remainder from going negative: column 0 of three steps back to 2.
void CHAT_LOG::PrevColumn() {
    if (dragOffset_ < 0)
        current_ = (current_ + mode_ - 1) % mode_;
}

void CHAT_LOG::Dump(std::string& out, int filter) const {
    if (filter == -1)
        filter = GameConfig().writeLogs;
    std::string arena;
    GAME_DEFINITIONS* definitions = GAME::Installed<GAME_DEFINITIONS>();
    if (definitions != nullptr && definitions->GameName(arena) && !arena.empty())
        out += "      Current Arena: \"" + Blanked(arena.c_str()) + "\"\n";
    // As long as the tag, clock and spaces of a stamped line, so that continuation text lines up:
    // 5 + 1 + 5 + 1 = 12 characters, or 14 when the clock ends in am or pm.
    const std::string continuation = std::string(11, ' ') + (GameConfig().metric != 0 ? "" : "  ") + " ";
    for (int ring = 0; ring < mode_; ++ring) {
        const bool wanted = ring == 0 ? (filter == 2 || filter == 3) : (filter == 1 || filter == 3);
        if (!wanted)
            continue;
        const GAME::LINE_RING& lines = *rings_[ring];
        // Lines go out oldest first within a ring; the rings follow one another and are not merged
        // by time.
        for (int age = lines.Count() - 1; age >= 0; --age) {
            const CHAT_LOG_LINE_HEADER header = Header(ring, age);
            std::string line;
            if (header.stamp < 0)
                line = continuation;
            else
                line = std::string(ring == 0 ? "EVENT" : "CHAT ") + " " + FormatClock(header.stamp).c_str() +
                       " ";
            line += Blanked(lines.Line(age));
            line += '\n';
            out += line;
        }
    }
}
