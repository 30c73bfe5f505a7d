/*
 * Lays out and draws the key help in two forms: a paged list and a two-column overview.
 * LayOutKeyHelpPages comes first, since it measures the line heights both forms use and records
 * the table index at which each page starts. Drawing then walks the same table in several passes,
 * names before keys, because the key columns are placed by the widest text of the passes before.
 * Line heights, page starts and arrow pictures live in one shared state, and the drawing hooks can
 * replace the screen, texts and quads.
 */
#include "controls/key_help_pages.h"

#include <algorithm>
#include <memory>

#include "files/game_texts.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/game_picture.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace GAME {

namespace {

// Both bits are required: a command with 0x40 but without 0x08 stays off the pages.
constexpr std::int32_t kListedOnPages = 0x40 | 0x08;
constexpr std::int32_t kListedInOverview = 0x80 | 0x08;
constexpr std::uint32_t kBackdrop = 0xF0969696u;
constexpr int kTitleColour = 14;
constexpr int kTextColour = 15;
constexpr int kListSpacing = 3;

struct KEY_HELP_STATE {
    // A start of -1 means there is no such page; the line heights stay 0 until the first layout.
    KEY_HELP_PAGE_TABLE table{
        {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 0, 0, 0};
    std::unique_ptr<TEXTURE_ANIMATION> up;
    std::unique_ptr<TEXTURE_ANIMATION> down;
};

KEY_HELP_STATE& State() {
    static KEY_HELP_STATE state;
    return state;
}

// The hook's screen goes before the program's own. The result can be null, so callers test it
// before they draw.
SCREEN_MANAGER* Screen() {
    if (KeyHelpDrawing().screen != nullptr)
        return KeyHelpDrawing().screen;
    VEX_SCREEN_MANAGER* vex = GetVexScreenManager();
    return vex != nullptr ? vex->Processor() : nullptr;
}

CORE::STRING Text(int number) {
    return KeyHelpDrawing().text ? KeyHelpDrawing().text(number) : CORE::STRING(GameText(number));
}

CORE::STRING KeyText(std::uint32_t keys) {
    return KeyHelpDrawing().keyText ? KeyHelpDrawing().keyText(keys) : KeyComboToText(keys);
}

void Quad(float x0, float y0, float x1, float y1, TEXTURE_ANIMATION* texture, std::uint32_t colour) {
    if (KeyHelpDrawing().drawQuad) {
        KeyHelpDrawing().drawQuad(x0, y0, x1, y1, texture, colour);
        return;
    }
    // One texture corner per quad corner, so the whole picture fills the quad.
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(x0, y0, x1, y1, texture, colour, kUv[0], kUv[1], kUv[2], kUv[3], 1, 0.0f, 0, 0, 5, 6,
                       5);
}

// The group of the entries a pass walks.
struct GROUP_RUN {
    bool inGroup = false;
    std::int32_t group = 0;
    // True when the entry's group starts here; a group after another first
    // adds the half line to y.
    bool Starts(std::int32_t entryGroup, int& y, int half) {
        if (inGroup && entryGroup == group)
            return false;
        // The first group of a run gets no half line, so a page or column starts flush at its top.
        if (inGroup)
            y += half;
        inGroup = true;
        group = entryGroup;
        return true;
    }
};

// A table that is not attached has null commands, so none of its entries is listed. Every bit of
// flags must be set, not just one of them.
bool Listed(const KEY_DEF& def, std::int32_t flags) {
    return def.command != nullptr && (def.command->flags & flags) == flags;
}

// The title of group g: the text of the list's pair at position g - 1.
CORE::STRING GroupTitle(KEY_GROUP_LIST groups, int group) {
    if (groups == nullptr || group < 1)
        return "";
    // The position decides, not the pair's own group number: group 3 of kMissionKeyGroups takes
    // index 2, text 615. A group past the end of the list gets an empty title.
    for (int i = 0; groups[i].group != -1 || groups[i].text != -1; ++i)
        if (i == group - 1)
            return Text(groups[i].text);
    return "";
}

// The text of the entry's first or second chord; empty when it is not drawn
// (no such chord, empty, "???" or "None").
CORE::STRING ChordText(const KEY_DEF& def, int which) {
    if (def.chords.Count() <= which)
        return "";
    CORE::STRING text = KeyText(def.chords[which].keys);
    if (text.IsEmpty() || text == "???" || text.CompareNoCase("None") == 0)
        return "";
    return text;
}

// The grey panel, the title centred on top and the line under it.
void DrawPanel(SCREEN_MANAGER& screen, int title) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    // Corners at 1.1 lie beyond the screen's -1 to 1 range, so the panel covers it to the edges.
    Quad(-1.1f, 1.1f, 1.1f, -1.1f, nullptr, kBackdrop);
    const CORE::STRING text = Text(title);
    screen.DrawText(layout.loadingFont, kTextColour,
                    (layout.width - screen.GetTextWidth(layout.loadingFont, text)) >> 1, 0, text);
    screen.DrawHLine(screen.GetFontHeight(layout.loadingFont) + 4, 0, layout.width, kTextColour);
}

// Four pixels below the line that DrawPanel puts under the title.
int ListTop(SCREEN_MANAGER& screen) {
    return screen.GetFontHeight(ScreenLayout().loadingFont) + 8;
}

// One pass of the paged list: 0 lays the pages out, 1 draws names, 2 first
// keys, 3 second keys, each from the entry `start`.
struct PAGED_PASS {
    SCREEN_MANAGER& screen;
    const KEY_DEF* table;
    KEY_GROUP_LIST groups;
    // Pass 1 measures the names and pass 2 the first keys. Passes 2 and 3 place their text by
    // these widths, so one object must run 1, 2 and 3 in that order.
    int widestName = 0;
    int widestKey = 0;

    void Run(int pass, int start) {
        KEY_HELP_PAGE_TABLE& pages = State().table;
        const SCREEN_LAYOUT& layout = ScreenLayout();
        const int font = layout.fontD, line = pages.listLine, half = pages.listHalf;
        const int top = ListTop(screen), bottom = layout.height - 5;
        // Counts the page starts written so far; page 0 is the first of them.
        int recorded = 1;
        if (pass == 0)
            pages.starts[0] = 0;
        // Records a page starting at the entry; false once the last page is recorded.
        auto newPage = [&](int entry) {
            pages.starts[recorded++] = entry;
            return recorded < kKeyHelpPages;
        };
        int y = top;
        GROUP_RUN run;
        for (int i = start; !EndsKeyHelpTable(table[i]); ++i) {
            const KEY_DEF& def = table[i];
            if (!Listed(def, kListedOnPages))
                continue;
            if (run.Starts(def.group, y, half)) {
                // A title needs room for itself and one entry, or it would stand alone at the
                // bottom. With a line of 16 and a spacing of 3, that is 38 pixels. A drawing pass
                // stops here, at the same entry where the layout pass began the next page.
                if (y + 2 * (line + kListSpacing) >= bottom) {
                    if (pass != 0 || !newPage(i))
                        return;
                    // Also drops the half line just added, as the new page's own drawing starts
                    // without one.
                    y = top;
                } else if (pass == 1) {
                    screen.DrawText(font, kTitleColour, 5, y, GroupTitle(groups, def.group));
                }
                y += line + kListSpacing;
            }
            // Pass 0 draws nothing here; it only needs the heights added around this call.
            DrawEntry(pass, def, y);
            y += line + kListSpacing;
            if (y + line >= bottom) {
                if (pass != 0)
                    return;
                int next = i + 1;
                while (!EndsKeyHelpTable(table[next]) && !Listed(table[next], kListedOnPages)) ++next;
                if (!newPage(next))
                    return;
                y = top;
                // A group cut by the page's end gets its title again on the next page. Drawing
                // starts each page with a fresh run, so the layout must count that title too.
                run = GROUP_RUN();
            }
        }
    }

    void DrawEntry(int pass, const KEY_DEF& def, int y) {
        const int font = ScreenLayout().fontD, width = ScreenLayout().width;
        if (pass == 1) {
            const CORE::STRING name = Text(def.text);
            screen.DrawText(font, kTextColour, 5, y, name);
            widestName = std::max(widestName, screen.GetTextWidth(font, name));
        } else if (pass == 2) {
            const CORE::STRING key = ChordText(def, 0);
            if (key.IsEmpty())
                return;
            // Names start at 5, which leaves 10 pixels after the widest one: a name 200 wide ends
            // at 205 and the keys start at 215.
            screen.DrawText(font, kTextColour, widestName + 15, y, key);
            widestKey = std::max(widestKey, screen.GetTextWidth(font, key));
        } else if (pass == 3) {
            const CORE::STRING key = ChordText(def, 1);
            if (key.IsEmpty())
                return;
            const int keyWidth = screen.GetTextWidth(font, key);
            int x = widestName + widestKey + 25;
            // A key that would cross the right margin is moved left. With a width of 800, a key
            // 100 wide at 720 would end at 820, so it goes to 695.
            if (x + keyWidth >= width - 5)
                x = width - keyWidth - 5;
            screen.DrawText(font, kTextColour, x, y, key);
        }
    }
};

// One pass of the overview: 0 names, 1 first keys, 2 second keys.
struct COLUMNS_PASS {
    SCREEN_MANAGER& screen;
    const KEY_DEF* table;
    KEY_GROUP_LIST groups;
    int spacing;
    // Index 0 is the left column and 1 the right. Each has its own widths, so long names on one
    // side don't push the keys on the other.
    int widestName[2] = {0, 0};
    int widestKey[2] = {0, 0};

    void Run(int pass) {
        const SCREEN_LAYOUT& layout = ScreenLayout();
        const int font = layout.fontA, line = State().table.overviewLine, half = State().table.overviewHalf;
        const int centre = layout.centreX, bottom = layout.height - 5;
        const int top = screenTop();
        int x = 5, y = top;
        GROUP_RUN run;
        // The right column, or false from there.
        auto nextColumn = [&]() {
            // x is 5 on the left and centre + 5 on the right, so a second call finds no column
            // left and ends the pass.
            if (x > centre)
                return false;
            y = top;
            x += centre;
            return true;
        };
        for (int i = 0; !EndsKeyHelpTable(table[i]); ++i) {
            const KEY_DEF& def = table[i];
            if (!Listed(def, kListedInOverview))
                continue;
            // The run goes on across the column change, so a group that continues on the right
            // does not get its title again, unlike in the paged list.
            if (run.Starts(def.group, y, half)) {
                if (y + 2 * (line + spacing) >= bottom && !nextColumn())
                    return;
                if (pass == 0)
                    screen.DrawText(font, kTitleColour, x, y, GroupTitle(groups, def.group));
                y += line + spacing;
            }
            const int column = x < centre ? 0 : 1;
            const int limit = column == 0 ? centre : layout.width;
            if (pass == 0) {
                const CORE::STRING name = Text(def.text);
                screen.DrawText(font, kTextColour, x, y, name);
                widestName[column] = std::max(widestName[column], screen.GetTextWidth(font, name));
            } else if (const CORE::STRING key = ChordText(def, pass - 1); !key.IsEmpty()) {
                const int keyWidth = screen.GetTextWidth(font, key);
                if (pass == 1) {
                    screen.DrawText(font, kTextColour, x + widestName[column] + 10, y, key);
                    widestKey[column] = std::max(widestKey[column], keyWidth);
                } else {
                    int at = x + widestName[column] + widestKey[column] + 20;
                    // The second key stays within its own column: with a limit of 400, a key 60
                    // wide at 350 would end at 410, so it moves to 335.
                    if (at + keyWidth >= limit)
                        at = limit - keyWidth - 5;
                    screen.DrawText(font, kTextColour, at, y, key);
                }
            }
            // Every pass advances y alike, even for an entry without a key, which keeps the keys
            // on the lines of their names.
            y += line + spacing;
            if (y + line >= bottom && !nextColumn())
                return;
        }
    }

    // Must equal the top that DrawKeyHelpColumns uses to work out the spacing, or the entries
    // won't fit the room it counted.
    int screenTop() const { return screen.GetFontHeight(ScreenLayout().loadingFont) + 14; }
};

}  // namespace

const KEY_HELP_PAGE_TABLE& KeyHelpPageTable() {
    return State().table;
}

KEY_HELP_DRAWING& KeyHelpDrawing() {
    static KEY_HELP_DRAWING drawing;
    return drawing;
}

// The state owns the picture. The pointer is null before the first layout and dangles once
// ReleaseKeyHelp has run.
TEXTURE_ANIMATION* KeyHelpUpArrow() {
    return State().up.get();
}

TEXTURE_ANIMATION* KeyHelpDownArrow() {
    return State().down.get();
}

void LayOutKeyHelpPages(const KEY_DEF* table, KEY_GROUP_LIST groups) {
    KEY_HELP_STATE& state = State();
    // The pictures are loaded once and kept over later layouts until ReleaseKeyHelp drops them.
    if (!state.up) {
        state.up.reset(LoadGamePicture("JPG\\ar_up.bmp", "JPG\\ar_upA.bmp"));
        state.down.reset(LoadGamePicture("JPG\\ar_down.bmp", "JPG\\ar_downA.bmp"));
    }
    // Cleared before the early return, so without a screen or table no page exists and
    // DrawKeyHelpPage draws nothing.
    std::fill(std::begin(state.table.starts), std::end(state.table.starts), -1);
    SCREEN_MANAGER* screen = Screen();
    if (screen == nullptr || table == nullptr)
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    // Run reads these heights, so they must be set before it. A change of font or screen height
    // calls for a new layout, as the page starts depend on both.
    state.table.listLine = screen->GetFontHeight(layout.fontD);
    state.table.listHalf = state.table.listLine / 2;
    state.table.overviewLine = screen->GetFontHeight(layout.fontA);
    state.table.overviewHalf = state.table.overviewLine / 2;
    PAGED_PASS{*screen, table, groups}.Run(0, 0);
}

void ReleaseKeyHelp() {
    KEY_HELP_STATE& state = State();
    std::fill(std::begin(state.table.starts), std::end(state.table.starts), -1);
    state.up.reset();
    state.down.reset();
}

bool KeyHelpPageExists(int page) {
    // The range is tested before the array is read, so callers may ask for page + 1 on the last
    // page.
    return page >= 0 && page < kKeyHelpPages && State().table.starts[page] >= 0;
}

void DrawKeyHelpPage(const KEY_DEF* table, KEY_GROUP_LIST groups, int title, int page,
                     std::uint32_t previousKeys, std::uint32_t nextKeys) {
    SCREEN_MANAGER* screen = Screen();
    if (!KeyHelpPageExists(page) || screen == nullptr || table == nullptr)
        return;
    DrawPanel(*screen, title);
    PAGED_PASS pass{*screen, table, groups};
    // Page starts are indices into the table that was laid out, so the same table must be passed
    // here.
    for (int p = 1; p <= 3; ++p) pass.Run(p, State().table.starts[page]);
    // A single page needs no arrows or paging keys.
    if (page == 0 && !KeyHelpPageExists(1))
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.fontD, top = ListTop(*screen), line = State().table.listLine;
    const CORE::STRING previous = KeyText(previousKeys), next = KeyText(nextKeys);
    const int w = std::max(screen->GetTextWidth(font, previous), screen->GetTextWidth(font, next)) + 10;
    // Turns pixels into screen units, where the full width is 2: 80 pixels of 800 give 0.2. The
    // arrow's left edge is then 0.77, just left of the text, which starts at 0.8.
    const float q = 2.0f * static_cast<float>(w) / static_cast<float>(layout.width);
    const float left = 1.0f - q - 0.03f;
    if (page > 0) {
        screen->DrawText(font, kTextColour, layout.width - w, top, previous);
        const float y = 1.0f - 2.0f * static_cast<float>(top) / static_cast<float>(layout.height);
        Quad(left, y, left + 0.022f, y - 0.067f, State().up.get(), 0xFFFFFFFFu);
    }
    if (KeyHelpPageExists(page + 1)) {
        screen->DrawText(font, kTextColour, layout.width - w, layout.height - line - 24, next);
        const float y = 2.0f * static_cast<float>(line) / static_cast<float>(layout.height) - 1.0f + 0.1f;
        Quad(left, y, left + 0.022f, y - 0.067f, State().down.get(), 0xFFFFFFFFu);
    }
}

void DrawKeyHelpColumns(const KEY_DEF* table, KEY_GROUP_LIST groups, int title) {
    SCREEN_MANAGER* screen = Screen();
    if (screen == nullptr || table == nullptr)
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    DrawPanel(*screen, title);
    const int h = screen->GetFontHeight(layout.loadingFont);
    screen->DrawVLine(layout.centreX, h + 4, layout.height - (h + 4), kTextColour);
    const int top = h + 14, line = State().table.overviewLine, half = State().table.overviewHalf;
    int entries = 0, groupChanges = 0, unused = 0;
    GROUP_RUN run;
    for (int i = 0; !EndsKeyHelpTable(table[i]); ++i) {
        if (!Listed(table[i], kListedInOverview))
            continue;
        ++entries;
        if (run.Starts(table[i].group, unused, 0))
            ++groupChanges;
    }
    const int laterChanges = std::max(0, groupChanges - 1);
    // The height of both columns less their bottom margins, and one line held back. With a height
    // of 600, a top of 34 and a line of 14, it is 1132 - 10 - 14 = 1108.
    const int room = 2 * (layout.height - top) - 10 - line;
    int need = (entries + groupChanges) * (line + 10) + half * laterChanges;
    int spacing = 10;
    // Each step takes one pixel from every entry and title. With that room, 40 entries and 8
    // groups need 48 * 24 + 7 * 7 = 1201; two steps bring this to 1105, and the spacing ends at 8.
    // At 0 the loop gives up, and Run leaves out what doesn't fit.
    while (need >= room && spacing > 0) {
        --spacing;
        need -= entries + groupChanges;
    }
    if (need < room && spacing > 0 && layout.width >= 1280)
        --spacing;
    COLUMNS_PASS pass{*screen, table, groups, spacing};
    // One object runs all three passes, because the key passes need the widths it gathered before.
    for (int p = 0; p < 3; ++p) pass.Run(p);
}

}  // namespace GAME
