/*
 * Lays out text rows from fixed tables and hands every row to DrawScreenText, which drops what
 * would not fit. The score sheet, side statistics and pilot list start with DrawScreenTitle and
 * step down from the y it returns; the connection box instead measures up from the bottom edge.
 * The drawing functions keep nothing between frames. PILOT_LIST is the exception: Rebuild sorts
 * the pilots into display lines, and Draw shows them from the current first line and stores the
 * page size for later scrolling.
 */
#include "hud/message_screens.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "net/session/connection_status.h"
#include "screen2d/managers/screen_manager.h"

namespace HUD {

namespace {

constexpr int kNormal = 15;
constexpr int kHighlight = 14;
constexpr int kValidOnline = 37;
constexpr int kValidTotals = 38;

std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A tenth of the font height is added as spacing, in whole pixels: a 16 pixel font gives 176 / 10
// = 17.
int RowHeight(const MESSAGE_SCREEN& screen) {
    return screen.screen.GetFontHeight(screen.font) * 11 / 10;
}

// The word holds the bits of a float, so it is reinterpreted and not converted. Halves round away
// from zero.
int Rounded(std::int32_t word) {
    return static_cast<int>(std::lround(std::bit_cast<float>(word)));
}

// A score sheet row: its text and statistics word; float words are scores,
// career-only rows show just the current value.
struct SCORE_ROW {
    // A game text number, looked up through screen.text when the row is drawn.
    int text;
    int word;
    bool isFloat;
    bool careerOnly;
};

constexpr SCORE_ROW kFirstBlock[] = {{711, 2, false, false}, {713, 3, false, false}, {712, 4, false, false},
                                     {750, 5, false, false}, {714, 6, false, false}, {751, 7, false, false},
                                     {715, 1, false, true},  {716, 9, false, true},  {748, 10, true, false},
                                     {749, 11, true, false}};
constexpr SCORE_ROW kSecondBlock[] = {
    {718, 12, false, false}, {719, 13, false, false}, {752, 14, false, false}, {746, 15, false, false},
    {720, 16, false, false}, {721, 17, false, false}, {722, 18, false, false}};
constexpr int kFirstReportText = 49;
// Added to a row's word number to reach its copy in a snapshot: word 12 has its flight start value
// at 32 and its session start value at 52.
constexpr int kFlightSnapshot = 20;
constexpr int kSessionSnapshot = 40;

// Turns one table row into the three numbers of DrawScoreRow: the gain since the flight began, the
// gain since the session began and the current value. The caller must have checked that
// sheet.statistics is not null.
void DrawSheetRow(const MESSAGE_SCREEN& screen, int y, const SCORE_ROW& row, const SCORE_SHEET& sheet) {
    const std::int32_t* s = sheet.statistics;
    const std::int32_t now = s[row.word];
    if (row.careerOnly) {
        // kNoValue as b blanks both gain columns, so the 0 passed as a is not shown. With the
        // career column off, such a row is just its label.
        DrawScoreRow(screen, y, row.text, 0, kNoValue, now, sheet.career);
        return;
    }
    if (row.isFloat) {
        const float value = std::bit_cast<float>(now);
        // The subtraction is done on the floats and rounded afterwards. From 10.4 to 10.6 this
        // gives 0, while subtracting the rounded values 11 and 10 would show a gain of 1.
        const auto since = [&](int snapshot) {
            return static_cast<std::int32_t>(
                std::lround(value - std::bit_cast<float>(s[snapshot + row.word])));
        };
        DrawScoreRow(screen, y, row.text, since(kFlightSnapshot), since(kSessionSnapshot), Rounded(now),
                     sheet.career);
        return;
    }
    DrawScoreRow(screen, y, row.text, now - s[kFlightSnapshot + row.word],
                 now - s[kSessionSnapshot + row.word], now, sheet.career);
}

// A side statistics row: its text and record word; which validity flag
// tells that the word has arrived.
struct SIDE_ROW {
    int text;
    int word;
    bool isFloat;
};

// Words are indexes into a side's 40-word record, which is numbered differently from the player's
// statistics: text 711 is word 0 here and word 2 on the score sheet.
constexpr SIDE_ROW kSideFirst[] = {{711, 0, false}, {713, 1, false}, {712, 2, false}, {750, 3, false},
                                   {714, 4, false}, {751, 5, false}, {748, 6, true},  {749, 7, true}};
constexpr SIDE_ROW kSideSecond[] = {{718, 8, false},  {719, 9, false},  {752, 10, false}, {722, 11, false},
                                    {746, 12, false}, {720, 13, false}, {721, 14, false}, {735, 15, true}};
constexpr int kSideColumn = 165;
constexpr int kSideWidth = 90;

// Centres the text in its side's column. The columns start at 165, 255, 345, 435 and 525, so the
// fifth ends at 615 and fits a screen 640 wide.
int SideColumnX(const MESSAGE_SCREEN& screen, int side, const std::string& text) {
    return kSideColumn + side * kSideWidth +
           (kSideWidth - screen.screen.GetTextWidth(screen.font, text.c_str())) / 2;
}

// A flag of 0 or more is the index of the record word that must be nonzero for the value to count.
// A negative flag accepts either validity word, for values that both kinds of record carry.
void DrawSideRow(const MESSAGE_SCREEN& screen, int y, const SIDE_STATISTICS& sides, const SIDE_ROW& row,
                 int flag) {
    DrawScreenText(screen, kNormal, 5, y, screen.text(row.text));
    for (int side = 0; side < 5; ++side) {
        const std::int32_t* record = sides.records[side];
        const bool valid =
            flag < 0 ? record[kValidOnline] != 0 || record[kValidTotals] != 0 : record[flag] != 0;
        // A side without valid data shows a dash, which keeps it apart from a real zero.
        const std::string value =
            !valid ? "-" : Format("%i", row.isFloat ? Rounded(record[row.word]) : record[row.word]);
        DrawScreenText(screen, sides.colours[side], SideColumnX(screen, side, value), y, value);
    }
}

std::string Lower(std::string text) {
    // The cast to unsigned char is required, because tolower is undefined for negative values
    // other than EOF, and char may be signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Colours above 8 drop by 8, so 12 becomes 4, while 8 and lower stay as they are. A side's head
// thus differs from its pilots' lines when their colour is above 8.
int HeadColour(int colour) {
    return colour > 8 ? colour - 8 : colour;
}

std::string Head(const std::string& name, int count) {
    char text[160];
    // The name is cut at 100 bytes, so the stars, the brackets and the largest count still fit in
    // the buffer.
    std::snprintf(text, sizeof text, "*** %.100s ***  (%i)", name.c_str(), count);
    return text;
}

}  // namespace

void DrawScreenText(const MESSAGE_SCREEN& screen, int colour, int x, int y, const std::string& text) {
    const int width = screen.screen.GetTextWidth(screen.font, text.c_str());
    const int height = screen.screen.GetFontHeight(screen.font);
    // Text that would touch or cross an edge is left out whole, not clipped. Callers advance y
    // regardless, so a skipped text leaves a gap and the rows below keep their places.
    if (x + width >= screen.width || y + height >= screen.height)
        return;
    screen.screen.DrawText(screen.font, colour, x, y, text.c_str());
}

int DrawScreenTitle(const MESSAGE_SCREEN& screen, const std::string& title) {
    const int width = screen.screen.GetTextWidth(screen.titleFont, title.c_str());
    const int height = screen.screen.GetFontHeight(screen.titleFont);
    screen.screen.DrawText(screen.titleFont, kNormal, (screen.width - width) / 2, 0, title.c_str());
    screen.screen.DrawHLine(height + 3, 0, screen.width, kNormal);
    // Leaves half a row under the line. With a 30 pixel title font and a 16 pixel row font the
    // line is at 33 and the first row at 33 + 17 / 2 = 41.
    return height + 3 + RowHeight(screen) / 2;
}

void DrawScoreRow(const MESSAGE_SCREEN& screen, int y, int textId, std::int32_t a, std::int32_t b,
                  std::int32_t c, bool career) {
    DrawScreenText(screen, kNormal, 5, y, screen.text(textId));
    // b decides for both columns; a is not tested itself.
    if (b != kNoValue) {
        DrawScreenText(screen, kNormal, 230, y, Format("%i", a));
        DrawScreenText(screen, kNormal, 350, y, Format("%i", b));
    }
    if (career)
        DrawScreenText(screen, kNormal, 470, y, Format("%i", c));
}

void DrawScoreSheet(const MESSAGE_SCREEN& screen, const SCORE_SHEET& sheet) {
    int y = DrawScreenTitle(screen, sheet.title);
    // Without statistics the page is just its title, and nothing below may read the words.
    if (sheet.statistics == nullptr)
        return;
    const int row = RowHeight(screen);
    DrawScreenText(screen, kHighlight, 5, y, screen.text(707));
    DrawScreenText(screen, kHighlight, 200, y, screen.text(738));
    DrawScreenText(screen, kHighlight, 320, y, screen.text(736));
    if (sheet.career)
        DrawScreenText(screen, kHighlight, 440, y, screen.text(737));
    // y is advanced inside the call, so the row is drawn at the new y, one row below the heading
    // or the row before it.
    for (const SCORE_ROW& r : kFirstBlock) DrawSheetRow(screen, y += row, r, sheet);
    y += row * 3 / 2;
    DrawScreenText(screen, kHighlight, 5, y, screen.text(708));
    for (const SCORE_ROW& r : kSecondBlock) DrawSheetRow(screen, y += row, r, sheet);
    y += row / 2;
    // Label i uses text 49 + i, so the order of sheet.reports must match the order of those four
    // texts.
    for (int i = 0; i < SCORE_SHEET::kReports; ++i) {
        DrawScreenText(screen, kNormal, 5, y += row, screen.text(kFirstReportText + i));
        if (!sheet.reports[i].empty())
            DrawScreenText(screen, kNormal, 230, y, sheet.reports[i]);
    }
}

void DrawSideStatistics(const MESSAGE_SCREEN& screen, const SIDE_STATISTICS& sides) {
    int y = DrawScreenTitle(screen, screen.text(47));
    const int row = RowHeight(screen);
    // The names are drawn before the test for records, so they appear even while no data is there.
    for (int side = 0; side < 5; ++side)
        DrawScreenText(screen, sides.colours[side], SideColumnX(screen, side, sides.names[side]), y,
                       sides.names[side]);
    if (sides.records == nullptr)
        return;
    // Offline, the detailed blocks and the last row are left out, and one heading with a single
    // row remains.
    if (sides.network) {
        DrawScreenText(screen, kHighlight, 5, y += row, screen.text(707));
        for (const SIDE_ROW& r : kSideFirst) DrawSideRow(screen, y += row, sides, r, kValidOnline);
        DrawScreenText(screen, kHighlight, 5, y += row, screen.text(708) + " and " + screen.text(706));
        for (const SIDE_ROW& r : kSideSecond) DrawSideRow(screen, y += row, sides, r, kValidOnline);
    }
    DrawScreenText(screen, kHighlight, 5, y += row, screen.text(724));
    DrawSideRow(screen, y += row, sides, SIDE_ROW{140, 22, false}, -1);
    if (sides.network)
        DrawSideRow(screen, y += row, sides, SIDE_ROW{142, 23, false}, -1);
}

void DrawConnectionStatus(const MESSAGE_SCREEN& screen, const NET::CONNECTION_VALUES& values) {
    const int line = screen.screen.GetFontHeight(screen.font);
    // Room for the heading and five rows at one and a half font heights each. With a 16 pixel font
    // the box is 177 high, so on a screen 480 high it starts at 303 and its last row is at 423.
    const int height = 6 * line + 81;
    const int top = screen.height - height;
    const int labels[5] = {193, 194, 195, 196, 197};
    int widest = 0;
    // The widest label sets the x of the values, so they line up whatever the length of the texts.
    for (int text : labels)
        widest = std::max(widest, screen.screen.GetTextWidth(screen.font, screen.text(text).c_str()));
    char value[5][32];
    // Hours and minutes, with the seconds dropped: 3725 seconds show as 1:02.
    std::snprintf(value[0], sizeof value[0], "%i:%02i", values.connectedSeconds / 3600,
                  values.connectedSeconds / 60 % 60);
    // The value is shown in hundredths with two decimals: 1234 gives 12.34, and the padding makes
    // 5 read 0.05.
    std::snprintf(value[1], sizeof value[1], "%i.%02i", values.roundTrip / 100, values.roundTrip % 100);
    std::snprintf(value[2], sizeof value[2], "%i%%", values.link);
    std::snprintf(value[3], sizeof value[3], "%i", values.sent);
    std::snprintf(value[4], sizeof value[4], "%i", values.received);
    int y = top;
    DrawScreenText(screen, kHighlight, 10, y, screen.text(2));
    y += line * 3 / 2;
    for (int i = 0; i < 5; ++i, y += line * 3 / 2) {
        DrawScreenText(screen, kNormal, 10, y, screen.text(labels[i]));
        DrawScreenText(screen, kNormal, 10 + widest + 30, y, value[i]);
    }
}

// The order for std::sort. Side comes first because Rebuild starts a new head whenever the side
// changes, and side -1 sorts before the real sides. Names that differ just in case compare equal
// and may come out in either order.
bool ComparePilotLines(const PILOT_LINE& a, const PILOT_LINE& b) {
    if (a.side != b.side)
        return a.side < b.side;
    if (a.colour != b.colour)
        return a.colour < b.colour;
    return Lower(a.text) < Lower(b.text);
}

// Builds the lines anew from the given pilots. Example: A on side 0 in flight, B on side 0 and C
// without a side give the flight head, A, C, the side head with count 2, A and B. That is six
// lines, with listed_ 3 and underSides_ 2.
void PILOT_LIST::Rebuild(const std::vector<PILOT>& pilots, const std::string (&sideNames)[5],
                         const std::string& inFlight) {
    std::vector<PILOT_LINE> all, flying;
    int perSide[5] = {};
    for (const PILOT& pilot : pilots) {
        // A pilot without a side gets the normal colour, whatever colour was reported.
        const PILOT_LINE line{pilot.name, pilot.side < 0 ? kNormal : pilot.colour, pilot.side};
        all.push_back(line);
        if (pilot.state == 2)
            flying.push_back(line);
        if (pilot.side >= 0 && pilot.side < 5)
            ++perSide[pilot.side];
    }
    std::sort(all.begin(), all.end(), ComparePilotLines);
    std::sort(flying.begin(), flying.end(), ComparePilotLines);
    lines_.clear();
    listed_ = static_cast<int>(all.size());
    underSides_ = 0;
    if (!flying.empty()) {
        lines_.push_back({Head(inFlight, static_cast<int>(flying.size())), kHighlight, -1});
        lines_.insert(lines_.end(), flying.begin(), flying.end());
    }
    // -2 matches no side, so the first pilot of a side always brings up its head.
    int lastSide = -2;
    for (const PILOT_LINE& pilot : all) {
        if (pilot.side >= 0 && pilot.side < 5 && pilot.side != lastSide) {
            // The head takes its colour from the side's first pilot, who has the lowest colour
            // number after sorting.
            lines_.push_back(
                {Head(sideNames[pilot.side], perSide[pilot.side]), HeadColour(pilot.colour), pilot.side});
            lastSide = pilot.side;
        }
        if (pilot.side >= 0) {
            lines_.push_back({"   " + pilot.text, pilot.colour, pilot.side});
            ++underSides_;
        } else {
            lines_.push_back(pilot);
        }
    }
    // Keeps the scroll position across rebuilds but pulls it back to the last line when the list
    // has shrunk, or to 0 when it is empty.
    first_ = std::min(first_, std::max(0, static_cast<int>(lines_.size()) - 1));
}

void PILOT_LIST::Draw(const MESSAGE_SCREEN& screen, const std::string& title) {
    const int top = DrawScreenTitle(screen, title);
    const std::string counts = std::to_string(listed_) + " / " + std::to_string(underSides_);
    DrawScreenText(screen, kNormal,
                   screen.width - 5 - screen.screen.GetTextWidth(screen.font, counts.c_str()) - 1, top,
                   counts);
    const int line = screen.screen.GetFontHeight(screen.font);
    const int bottom = screen.height - 5;
    int x = 5, y = top + line, column = 0;
    for (std::size_t i = static_cast<std::size_t>(first_); i < lines_.size(); ++i) {
        // A full left column continues at the middle of the screen from the same top; a full right
        // column ends the page.
        if (y + line >= bottom) {
            if (column == 1)
                break;
            column = 1;
            x = screen.width / 2;
            y = top + line;
        }
        DrawScreenText(screen, lines_[i].colour, x, y, lines_[i].text);
        y += line;
    }
    // Taken from the space and not from the lines drawn, so a short list gives the same page size.
    // With top 41, bottom 475 and a line of 16 it is 418 / 16 = 26 per column, 52 per page. Both
    // max calls guard the division and keep the result at 2 or more.
    const int perColumn = std::max(1, (bottom - top - line) / std::max(1, line));
    linesPerPage_ = 2 * perColumn;
}

}  // namespace HUD
