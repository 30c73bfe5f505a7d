/*
 * Checks how the key help is split into pages, where its texts, lines and quads land, and how the
 * two-column overview spaces its entries. Each test builds a key table, has it laid out, draws one
 * page or the overview, and reads back what the recording screen and the quad hook collected.
 * Layout comes before drawing, and it is repeated when the screen size changes. The drawing hooks
 * and the screen layout are shared globals, which the fixture sets and puts back. A last test
 * looks at the arrow picture files themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "controls/key_help_pages.h"
#include "hud/tests/overlay_screen.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/tests/run_folder_mount.h"

namespace {

using namespace GAME;

using FIXED_SCREEN = APP_TEST::OVERLAY_SCREEN;

// Chords 1.. name keys: 1 "A", 2 "None", 3 "???", 4 "PgUp", 5 "PageDown", 6 "Ctrl B", 7 "none".
const char* KeyName(std::uint32_t keys) {
    // The array index is the chord value. Besides ordinary names it holds three spellings that
    // count as no key (2, 3 and 7); index 0 and values from 8 up give an empty name.
    static const char* const names[] = {"", "A", "None", "???", "PgUp", "PageDown", "Ctrl B", "none"};
    return keys < 8 ? names[keys] : "";
}

// The two values share bit 0x08 and differ in 0x40 and 0x80, so kOverview | kPages is 0xC8 and
// puts an entry in both views. An entry with flags 0 appears on no page.
constexpr std::int32_t kPages = 0x48;
constexpr std::int32_t kOverview = 0x88;

// A key table of entries {group, command flags, chords}, ended as the pages read it.
class TABLE {
public:
    // One row of a test table; chords are values that KeyName understands, in the order in which
    // the entry's keys are drawn.
    struct ENTRY {
        int group;
        std::int32_t flags;
        std::vector<std::uint32_t> chords;
    };
    // Entry i gets command id 100 + i and text number 1000 + i, so entry 41 is drawn as "T1041".
    // The definitions live in raw memory with room for one more than the entries, because each is
    // constructed in place with its own arguments.
    explicit TABLE(const std::vector<ENTRY>& entries)
        : count_(static_cast<int>(entries.size())),
          commands_(entries.size()),
          defs_(static_cast<KEY_DEF*>(::operator new(sizeof(KEY_DEF) * (entries.size() + 1)))) {
        // commands_ already has its full size here, so the addresses stored in def->command stay
        // valid; growing the vector later would leave them dangling.
        for (int i = 0; i < count_; ++i) {
            KEY_DEF* def = new (&defs_[i]) KEY_DEF(100 + i, 1000 + i, entries[i].group);
            commands_[i].id = 100 + i;
            commands_[i].flags = entries[i].flags;
            def->command = &commands_[i];
            for (std::uint32_t keys : entries[i].chords) def->chords.Add(KEY_CHORD{keys, 100 + i});
        }
        // The end marker is a real KEY_DEF at index count_; with an empty list of entries it is
        // the only element.
        new (&defs_[count_]) KEY_DEF(kKeyDefEnd, -1, -1);
    }
    // Placement new needs explicit destructor calls. The loop runs to count_ inclusive so that the
    // end marker is destroyed too, and the memory then goes back through the operator that
    // supplied it.
    ~TABLE() {
        for (int i = 0; i <= count_; ++i) defs_[i].~KEY_DEF();
        ::operator delete(defs_);
    }
    // A copy would share defs_, which both destructors would free, and its definitions would point
    // at the other table's commands.
    TABLE(const TABLE&) = delete;
    TABLE& operator=(const TABLE&) = delete;
    const KEY_DEF* Defs() const { return defs_; }

    // n entries of one group listed on the pages.
    static std::vector<ENTRY> Run(int n, int group = 1, std::int32_t flags = kPages) {
        // Every entry is bound to chord 1, so each listed one draws an "A"; counting the "A" texts
        // counts the drawn entries.
        return std::vector<ENTRY>(static_cast<std::size_t>(n), ENTRY{group, flags, {1}});
    }

private:
    int count_;
    std::vector<KEY_COMMAND> commands_;
    KEY_DEF* defs_;
};

// Pairs of group number and title text: group 1 is headed "T611", group 2 "T620". The pair of -1
// closes the list.
const KEY_GROUP kGroups[] = {{1, 611}, {2, 620}, {3, 615}, {-1, -1}};

// Redirects the help's drawing into recorders for the length of one test. Text n comes out as "T"
// followed by n, which lets a test find a drawn text by its number, and characters count 8 pixels
// wide.
class KeyHelpPages : public testing::Test {
protected:
    struct QUAD {
        float x0, y0, x1, y1;
        std::uint32_t colour;
    };
    // The old screen layout is saved before SetScreen overwrites it. The quad hook captures this,
    // so it must not outlive the fixture.
    void SetUp() override {
        saved_ = ScreenLayout();
        SetScreen(800, 600);
        KeyHelpDrawing().screen = &screen;
        KeyHelpDrawing().text = [](int n) { return CORE::STRING(("T" + std::to_string(n)).c_str()); };
        KeyHelpDrawing().keyText = [](std::uint32_t keys) { return CORE::STRING(KeyName(keys)); };
        KeyHelpDrawing().drawQuad = [this](float x0, float y0, float x1, float y1, TEXTURE_ANIMATION*,
                                           std::uint32_t colour) {
            quads.push_back({x0, y0, x1, y1, colour});
        };
    }
    // Gives back the laid-out pages, removes the hooks that refer to this fixture and restores the
    // screen layout, so the next test starts without leftovers.
    void TearDown() override {
        ReleaseKeyHelp();
        KeyHelpDrawing() = KEY_HELP_DRAWING();
        ScreenLayout() = saved_;
    }
    // centreX is derived from the width and has to change with it, for instance 800 gives 400.
    static void SetScreen(int width, int height) {
        ScreenLayout().width = width;
        ScreenLayout().height = height;
        ScreenLayout().centreX = width / 2;
    }
    // Recordings pile up from one draw to the next; a test that draws twice calls this between, or
    // its counts and indices would include the first draw.
    void Clear() {
        screen.texts.clear();
        screen.lines.clear();
        quads.clear();
    }

    FIXED_SCREEN screen;
    std::vector<QUAD> quads;

private:
    SCREEN_LAYOUT saved_;
};

// With 10-pixel fonts on 600 lines a page holds a group title and 42 entries.
TEST_F(KeyHelpPages, ATableOnOnePageShowsNoHints) {
    // The 42nd entry lands at 31 + 41 * 13 = 564 and the page is not yet used up, so no second
    // page is opened.
    TABLE table(TABLE::Run(42));
    LayOutKeyHelpPages(table.Defs(), kGroups);
    EXPECT_TRUE(KeyHelpPageExists(0));
    EXPECT_FALSE(KeyHelpPageExists(1));
    EXPECT_EQ(KeyHelpPageTable().listLine, 10);
    EXPECT_EQ(KeyHelpPageTable().listHalf, 5);
    // The numbers after the groups are the title text (1, "T1"), the page, and the chords whose
    // names serve as the up and down hints: 4 is "PgUp" and 5 is "PageDown".
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 0, 4, 5);
    // The panel: backdrop quad, title centred at the top, the line under it.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0xF0969696u);
    // Quads use screen coordinates from -1 to 1, so -1.1 starts the backdrop beyond the left edge.
    EXPECT_FLOAT_EQ(quads[0].x0, -1.1f);
    ASSERT_FALSE(screen.WithText("T1").empty());
    // "T1" is two characters, 16 pixels wide, which centres it at x = 392.
    EXPECT_EQ(screen.WithText("T1")[0].x, (800 - 16) / 2);
    EXPECT_EQ(screen.WithText("T1")[0].y, 0);
    EXPECT_EQ(std::vector<int>({screen.lines[0].kind, screen.lines[0].y, screen.lines[0].x,
                                screen.lines[0].length, screen.lines[0].colour}),
              (std::vector<int>{'h', 14, 0, 800, 15}));
    // The group title, then the names from y = 31 every 13 pixels, keys after the widest name.
    const auto title = screen.WithText("T611");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].colour, 14);
    EXPECT_EQ(title[0].y, 18);
    EXPECT_EQ(screen.WithText("T1000")[0].y, 31);
    EXPECT_EQ(screen.WithText("T1041")[0].y, 31 + 41 * 13);
    const auto keys = screen.WithText("A");
    ASSERT_EQ(keys.size(), 42u);
    // The widest name is five characters, 40 pixels, and a gap of 15 puts the first keys at x =
    // 55.
    EXPECT_EQ(keys[0].x, 5 * 8 + 15);
    // With neither a page before nor one after, no hint is drawn.
    EXPECT_TRUE(screen.WithText("PgUp").empty());
    EXPECT_TRUE(screen.WithText("PageDown").empty());
}

// One entry more than in the test before fills page 0 to its end. The layout then opens a further
// page although no entry is left for it, and that page still has to be drawable.
TEST_F(KeyHelpPages, AnExactlyFilledPageAddsAnEmptyPageWithTheUpHint) {
    TABLE table(TABLE::Run(43));
    LayOutKeyHelpPages(table.Defs(), kGroups);
    ASSERT_TRUE(KeyHelpPageExists(1));
    EXPECT_EQ(KeyHelpPageTable().starts[1], 43);  // the table's end
    EXPECT_FALSE(KeyHelpPageExists(2));

    DrawKeyHelpPage(table.Defs(), kGroups, 1, 0, 4, 5);
    // 64 pixels for "PageDown" and a margin of 10 make 74. Both hints use this width, so they
    // share the left edge x = 726 whichever of them is drawn.
    const int w = 8 * 8 + 10;  // "PageDown" is the wider hint
    const auto down = screen.WithText("PageDown");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 800 - w);
    EXPECT_EQ(down[0].y, 600 - 10 - 24);
    ASSERT_EQ(quads.size(), 2u);
    // The arrow stands left of the hint: 1 - 148 / 800 - 0.03 = 0.785. Pixels are doubled and
    // divided by the screen width because the range from -1 to 1 is two units wide.
    const float left = 1.0f - 2.0f * w / 800.0f - 0.03f;
    EXPECT_FLOAT_EQ(quads[1].x0, left);
    EXPECT_FLOAT_EQ(quads[1].x1, left + 0.022f);
    // 20 / 600 - 1 + 0.1 is about -0.867, near the bottom, since y grows upwards for quads while
    // it grows downwards for texts.
    EXPECT_FLOAT_EQ(quads[1].y0, 2.0f * 10 / 600 - 1.0f + 0.1f);
    EXPECT_FLOAT_EQ(quads[1].y1, quads[1].y0 - 0.067f);
    EXPECT_TRUE(screen.WithText("PgUp").empty());

    Clear();
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 1, 4, 5);
    // Only the panel, the title and the up hint.
    ASSERT_EQ(screen.texts.size(), 2u);
    // texts[0] is the panel's title, which is drawn before the hint.
    EXPECT_EQ(screen.texts[1].text, "PgUp");
    EXPECT_EQ(screen.texts[1].x, 800 - w);
    EXPECT_EQ(screen.texts[1].y, 18);
    ASSERT_EQ(quads.size(), 2u);
    // The arrow's top is level with the hint's text at y = 18: 1 - 36 / 600 = 0.94.
    EXPECT_FLOAT_EQ(quads[1].y0, 1.0f - 2.0f * 18 / 600);
}

TEST_F(KeyHelpPages, TwentyPagesAtMost) {
    // 1075 entries would need 25 pages at 43 each. The page table stops at 20, the last one
    // starting at entry 43 * 19 = 817, and the remaining entries are on no page.
    TABLE table(TABLE::Run(43 * 25));
    LayOutKeyHelpPages(table.Defs(), kGroups);
    for (int page = 0; page < kKeyHelpPages; ++page) {
        EXPECT_TRUE(KeyHelpPageExists(page)) << page;
        EXPECT_EQ(KeyHelpPageTable().starts[page], 43 * page) << page;
    }
    EXPECT_FALSE(KeyHelpPageExists(20));
    EXPECT_FALSE(KeyHelpPageExists(-1));
    // A page that doesn't exist draws no text at all, not even the panel's title.
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 20, 4, 5);
    EXPECT_TRUE(screen.texts.empty());
    ReleaseKeyHelp();
    EXPECT_FALSE(KeyHelpPageExists(0));
}

TEST_F(KeyHelpPages, AGroupTitleThatWouldNotFitStartsTheNextPage) {
    // Group 1 ends with its 41st entry at y = 551, so the next line would be at 564. The title of
    // group 2 is not placed there alone or with its first entry but opens page 1, where the y
    // positions start again at 18.
    std::vector<TABLE::ENTRY> entries = TABLE::Run(41);
    entries.push_back({2, kPages, {1}});
    entries.push_back({2, kPages, {1}});
    // Flags 0 keep this entry out of the layout: it adds no title, no line and no third page.
    entries.push_back({3, 0, {1}});  // not listed
    TABLE table(entries);
    LayOutKeyHelpPages(table.Defs(), kGroups);
    EXPECT_EQ(KeyHelpPageTable().starts[1], 41);
    EXPECT_FALSE(KeyHelpPageExists(2));
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 0, 4, 5);
    EXPECT_TRUE(screen.WithText("T620").empty());
    Clear();
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 1, 4, 5);
    ASSERT_EQ(screen.WithText("T620").size(), 1u);
    EXPECT_EQ(screen.WithText("T620")[0].y, 18);
    EXPECT_EQ(screen.WithText("T1041")[0].y, 31);
    EXPECT_EQ(screen.WithText("T1042")[0].y, 44);
    EXPECT_TRUE(screen.WithText("T1043").empty());
}

TEST_F(KeyHelpPages, KeysNamedNoneOrUnknownAreNotDrawn) {
    // The rows cover a hidden first key, an entry whose single key is hidden, a hidden second key,
    // no keys at all, and two visible keys.
    TABLE table({{1, kPages, {2, 1}},  // "None", then "A"
                 {1, kPages, {3}},     // "???"
                 {1, kPages, {1, 7}},  // "A", "none"
                 {1, kPages, {}},
                 {1, kPages, {1, 6}}});  // "A", "Ctrl B"
    LayOutKeyHelpPages(table.Defs(), kGroups);
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 0, 4, 5);
    for (const char* hidden : {"None", "???", "none"}) EXPECT_TRUE(screen.WithText(hidden).empty()) << hidden;
    const auto a = screen.WithText("A");
    ASSERT_EQ(a.size(), 3u);  // the second key of the first entry, the first keys of the others
    const int widestName = 5 * 8;
    // 40 + 15 = 55. The recorder keeps drawing order, so the first keys of two entries come before
    // the second key in a[2].
    EXPECT_EQ(a[0].x, widestName + 15);      // first keys (pass 2)
    // The 8 is the width of "A", the widest first key that is drawn. The hidden "None" would have
    // been 32 pixels and doesn't widen the column, so second keys start at 40 + 8 + 25 = 73. A
    // hidden first key doesn't make the second one move up into its place.
    EXPECT_EQ(a[2].x, widestName + 8 + 25);  // the first entry's second key (pass 3)
    EXPECT_EQ(screen.WithText("Ctrl B")[0].x, widestName + 8 + 25);
    EXPECT_EQ(screen.WithText("T1003").size(), 1u);  // a name without keys
}

TEST_F(KeyHelpPages, ASecondKeyReachingTheEdgeIsPulledIn) {
    SetScreen(100, 600);
    TABLE table({{1, kPages, {1, 6}}});
    LayOutKeyHelpPages(table.Defs(), kGroups);
    DrawKeyHelpPage(table.Defs(), kGroups, 1, 0, 4, 5);
    // At its usual x = 73 the 48 pixels of "Ctrl B" would end at 121 on a screen 100 wide. It is
    // moved left to end 5 pixels before the edge, at x = 47.
    EXPECT_EQ(screen.WithText("Ctrl B")[0].x, 100 - 48 - 5);
}

// The overview's spacing: 60 entries in two groups need spacing 8 on 600
// lines; 1280 pixels wide or wider takes one less.
TEST_F(KeyHelpPages, TheOverviewNarrowsItsSpacingAndUsesOneLessOnWideScreens) {
    // The first group carries the overview's flags alone, the second those of both views; the
    // overview has to take in both.
    std::vector<TABLE::ENTRY> entries = TABLE::Run(30, 1, kOverview);
    const auto second = TABLE::Run(30, 2, kOverview | kPages);
    entries.insert(entries.end(), second.begin(), second.end());
    TABLE table(entries);
    for (int width : {1024, 1280}) {
        // The spacing depends on the screen, so the table is laid out again for each width, and
        // the recordings are cleared to keep index 1 on this round's divider.
        SetScreen(width, 600);
        LayOutKeyHelpPages(table.Defs(), kGroups);
        Clear();
        DrawKeyHelpColumns(table.Defs(), kGroups, 0);
        // The divider between the columns runs from the title's line at y = 14 down to the bottom,
        // 586 pixels. Comparing all fields as one vector shows the whole line when a check fails.
        EXPECT_EQ(std::vector<int>({screen.lines[1].kind, screen.lines[1].x, screen.lines[1].y,
                                    screen.lines[1].length, screen.lines[1].colour}),
                  (std::vector<int>{'v', width / 2, 14, 600 - 14, 15}));
        // A step is the 10-pixel font plus the spacing: 18 at width 1024 with spacing 8, and 17 at
        // width 1280 with spacing 7.
        const int step = screen.WithText("T1001")[0].y - screen.WithText("T1000")[0].y;
        EXPECT_EQ(step, width >= 1280 ? 17 : 18) << width;
        EXPECT_EQ(screen.WithText("T611")[0].y, 24);
        EXPECT_EQ(screen.WithText("T1000")[0].x, 5);
        // The first keys follow the column's widest name.
        EXPECT_EQ(screen.WithText("A")[0].x, 5 + 5 * 8 + 10);
    }
}

TEST_F(KeyHelpPages, TheOverviewMovesToTheRightColumnAndStopsAtItsEnd) {
    // More entries than two columns can hold, so both the change of column and the stop at the end
    // are reached.
    TABLE table(TABLE::Run(200, 1, kOverview));
    LayOutKeyHelpPages(table.Defs(), kGroups);
    DrawKeyHelpColumns(table.Defs(), kGroups, 0);
    int left = 0, right = 0;
    // Five characters starting with "T1" pick out the entry names T1000 to T1199 and pass over the
    // group title "T611" and the keys. The middle of the 800-pixel screen, 400, tells the columns
    // apart.
    for (const auto& d : screen.texts)
        if (d.text.rfind("T1", 0) == 0 && d.text.size() == 5)
            (d.x < 400 ? left : right)++;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_LT(left + right, 200);
    for (const auto& d : screen.texts) EXPECT_LT(d.y + 10, 600) << d.text;
}

}  // namespace

namespace {

// The program's folder holds the four arrow pictures as 16 x 32 24-bit BMPs.
TEST(KeyHelpArrows, TheProgramsFolderHoldsTheArrowPictures) {
    // 54 bytes are the two BMP headers. A row is 16 pixels of 3 bytes, 48, already a multiple of
    // four, so the rows have no padding and a file has 1590 bytes.
    for (const char* name : {"JPG/ar_up.bmp", "JPG/ar_upA.bmp", "JPG/ar_down.bmp", "JPG/ar_downA.bmp"}) {
        const std::string file = APP_TEST::RunFolderFile(name);
        ASSERT_EQ(file.size(), 54u + 48 * 32) << name;
        // Read as unsigned, because a byte of 255 would compare as -1 where char is signed.
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(bytes[18], 16);  // width
        EXPECT_EQ(bytes[22], 32);  // height
        EXPECT_EQ(bytes[28], 24);  // bits per pixel
        // The tip is on the arrow at the top (up) or the bottom (down) in the middle.
        const bool up = std::string(name).find("up") != std::string::npos;
        const int row = up ? 31 : 0;  // rows are stored bottom-up
        // The first colour byte of pixel 7 must be full in the tip's row, while that of the row's
        // leftmost pixel is 0. For an up arrow the tip's byte is at 54 + 31 * 48 + 21 = 1563.
        EXPECT_EQ(bytes[54 + row * 48 + 7 * 3], 255) << name;
        EXPECT_EQ(bytes[54 + row * 48 + 0], 0) << name;
    }
}

}  // namespace
