/*
 * Splits the announcement into header lines, then paints a table of camp results beneath them on
 * every draw. The constructor settles the headers, the focus and the source of camp names; the
 * draw step walks a constant row table, turning each row into a label and, for value rows, one
 * cell per camp. Cells are read straight from the arena tables, so no result is cached between
 * draws. Table text goes through one clipping helper.
 */
#include "inflight/notices/game_reset_dialog.h"

#include <cstdio>
#include <string>

#include "defs/camp_alliances.h"
#include "dialogs/drawing.h"
#include "dialogs/units.h"
#include "files/game_texts.h"
#include "prefs/game_config.h"
#include "world/arena/arena_tables.h"

namespace UI {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr int kHeadingColour = 14;
constexpr int kTextColour = 15;

enum class FIELD { kNone, kInt, kDouble };
struct ROW {
    int label;  // game text; -1: the naval and ground heading
    FIELD field;
    int offset;
};

// Rows appear on screen in this order. An offset goes unchanged to CampInt or CampDouble, so the
// field kind must match what the record holds there; kNone rows are headings and their offset is
// unused.
constexpr ROW kRows[] = {
    {707, FIELD::kNone, 0},    {711, FIELD::kInt, 0},     {713, FIELD::kInt, 12}, {712, FIELD::kInt, 4},
    {750, FIELD::kInt, 16},    {714, FIELD::kInt, 8},     {751, FIELD::kInt, 20}, {748, FIELD::kDouble, 24},
    {749, FIELD::kDouble, 32}, {-1, FIELD::kNone, 0},     {718, FIELD::kInt, 40}, {719, FIELD::kInt, 44},
    {752, FIELD::kInt, 60},    {722, FIELD::kInt, 48},    {746, FIELD::kInt, 64}, {720, FIELD::kInt, 68},
    {721, FIELD::kInt, 72},    {735, FIELD::kDouble, 80}, {724, FIELD::kNone, 0}, {140, FIELD::kInt, 88},
};

std::string RowLabel(const ROW& row) {
    if (row.label >= 0)
        return GAME::GameText(row.label);
    return std::string(GAME::GameText(708)) + " and " + GAME::GameText(706);
}

std::string CellText(const ROW& row, int camp) {
    const ARENA_TABLES& tables = ArenaTables();
    if (!tables.CampPresent(camp))
        return "-";
    // The cast drops a double's fraction toward zero, so 12.9 shows as 12.
    const long long value = row.field == FIELD::kDouble
                                ? static_cast<long long>(tables.CampDouble(camp, row.offset))
                                : tables.CampInt(camp, row.offset);
    char text[32];
    std::snprintf(text, sizeof text, "%lli", value);
    return text;
}

// Draws only a text that ends above the OK button and left of the limit.
struct CLIPPED_TEXT {
    int font;
    int bottomLimit;
    int rightLimit;
    void Draw(int colour, int x, int y, const std::string& text, int width) const {
        // A text that would reach a limit is dropped whole, not cut; both comparisons are strict.
        if (y + GetFontHeightPixels(font) < bottomLimit && x + width < rightLimit)
            DrawTextPixels(font, colour, x, y, text.c_str());
    }
    void Draw(int colour, int x, int y, const std::string& text) const {
        Draw(colour, x, y, text, GetTextWidthPixels(font, text.c_str()));
    }
};

}  // namespace

int ResetColumnX(int camp, int width) {
    const int rest = GAME_RESET_DIALOG::kColumnWidth - width;
    // Integer division truncates toward zero, so a negative rest is rounded by hand: width 95
    // gives rest -5 and half -3, not -2. Width 41 for camp 2 gives 165 + 180 + 24 = 369.
    const int half = rest >= 0 ? rest / 2 : -((-rest + 1) / 2);
    return GAME_RESET_DIALOG::kFirstColumnX + GAME_RESET_DIALOG::kColumnWidth * camp + half;
}

GAME_RESET_DIALOG::GAME_RESET_DIALOG(const char* announcement) : names_(std::make_unique<CAMP_ALLIANCES>()) {
    name = "GAME_RESET_DIALOG";
    colour = kBlack;
    header1.colour = kBlack;
    header2.colour = kBlack;
    LoadFromFile("Game_Reset_Dlg.txt");
    SetFocus(&okButton);
    MoveCursorToControl(&okButton);
    // A null announcement becomes an empty text and takes the one-line branch.
    const std::string text = announcement != nullptr ? announcement : "";
    const std::size_t feed = text.find('\n');
    if (feed == std::string::npos) {
        header1.SetText(text.c_str());
        header2.SetText("");
        header2.SetVisible(0);
    } else {
        header1.SetText(text.substr(0, feed).c_str());
        // Later line feeds stay inside the second header.
        header2.SetText(text.substr(feed + 1).c_str());
    }
}

// Defined here because the header only forward-declares CAMP_ALLIANCES, and unique_ptr needs the
// complete type to delete it.
GAME_RESET_DIALOG::~GAME_RESET_DIALOG() = default;

void GAME_RESET_DIALOG::AfterControlsDrawn(int) {
    const int font = DefaultDialogFontNumber();
    const int fontHeight = GetFontHeightPixels(font);
    const int margin = UnitsToPixelsX(kMarginUnits);
    // Tests the text, not visibility: an announcement ending in its only line feed leaves header2
    // empty, and the table then starts below header1.
    const STATIC_TEXT& above = header2.text.IsEmpty() ? header1 : header2;
    const int y0 = UnitsToPixelsY(above.ScreenRect().bottom) + 3;
    DrawLinePixels(margin, y0, ScreenWidth() - margin, y0, kTextColour);
    const CLIPPED_TEXT clip{font, UnitsToPixelsY(okButton.ScreenRect().top),
                            UnitsToPixelsX(kRightLimitUnits)};

    int y = y0 + 3;
    for (int camp = 0; camp < kCamps; ++camp) {
        const char* name = names_->CampName(camp, true);
        const std::string text = name != nullptr ? name : "";
        const int width = GetTextWidthPixels(font, text.c_str());
        clip.Draw(ActiveSideColours()[camp], ResetColumnX(camp, width), y, text, width);
    }
    for (const ROW& row : kRows) {
        // Each row moves y down before drawing, which keeps the first one off the camp names. With
        // a font height of 12, a heading advances 15 pixels and a value row 13.
        if (row.field == FIELD::kNone) {
            y += fontHeight + 3;
            clip.Draw(kHeadingColour, margin, y, RowLabel(row));
        } else {
            y += fontHeight + 1;
            clip.Draw(kTextColour, margin, y, RowLabel(row));
            for (int camp = 0; camp < kCamps; ++camp) {
                const std::string cell = CellText(row, camp);
                const int width = GetTextWidthPixels(font, cell.c_str());
                clip.Draw(kTextColour, ResetColumnX(camp, width), y, cell, width);
            }
        }
    }
    FlushSpriteBatch();
    RequestRedraw(1);
}

}  // namespace UI
