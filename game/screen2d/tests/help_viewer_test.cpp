/*
 * Checks the in-game help in two halves: finding a page of a known book on disk, and the window
 * that wraps, scrolls and paints it. The page half takes a book name to a folder and matches a
 * topic to a file in it, refusing names that could lead elsewhere. The viewer tests pass the text
 * in directly and need no files. Keys and the wheel move the first line, which stays between 0 and
 * the line count less the visible lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/html_help_pages.h"
#include "screen2d/help/help_viewer.h"
#include "testing/scratch_folder.h"

namespace {

using GAME::HELP_VIEWER;
namespace HELP = GAME::HELP;

TEST(HelpPages, BooksAreTheGamesOwnNamesInAnyCase) {
    EXPECT_EQ(HELP::HelpBookFolder("vex.chm"), "vex");
    EXPECT_EQ(HELP::HelpBookFolder("VEX.chm"), "vex");
    EXPECT_EQ(HELP::HelpBookFolder("VexJ.CHM"), "vexj");
    EXPECT_TRUE(HELP::IsJapaneseHelpBook("vexj.chm"));
    // A name without its extension, another book, a path before or behind the name, an empty text
    // and null all give the empty folder name.
    for (const char* other :
         {"vex", "other.chm", "../vex.chm", "vex.chm/..", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(HELP::HelpBookFolder(other), "") << (other ? other : "null");
}

TEST(HelpPages, OnlyPlainNamesArePages) {
    for (const char* plain : {"The Scores Screen.htm", "Welcome.htm", "a", "x.y.z"})
        EXPECT_TRUE(HELP::IsPlainHelpName(plain)) << plain;
    const std::string tooLong(201, 'a');
    // Two dots are refused anywhere, even without a separator as in "a..htm", and so are both
    // kinds of slash, colons, control characters and a name of 201 characters.
    for (const char* unsafe : {"", "..", "../vex/Welcome.htm", "a..htm", "/etc/passwd", "sub\\page.htm",
                               "c:page.htm", "line\nbreak", tooLong.c_str()})
        EXPECT_FALSE(HELP::IsPlainHelpName(unsafe)) << unsafe;
    EXPECT_FALSE(HELP::IsPlainHelpName(nullptr));
}

TEST(HelpPages, ATopicIsMatchedAgainstTheFolderWithoutCase) {
    TESTING::SCRATCH_FOLDER folder("help-pages");
    folder.Put("vex/The Scores Screen.htm", "Scores\n");
    // Lies one level above the book, so "../secret.txt" below names a real file and has to fail
    // because of its name, not because nothing is there.
    folder.Put("secret.txt", "not a page");
    std::string text;
    EXPECT_TRUE(HELP::ReadHelpPage(folder.Path() + "/vex", "the scores screen.HTM", text));
    EXPECT_EQ(text, "Scores\n");
    EXPECT_FALSE(HELP::ReadHelpPage(folder.Path() + "/vex", "Missing.htm", text));
    EXPECT_FALSE(HELP::ReadHelpPage(folder.Path() + "/vex", "../secret.txt", text));
    // A folder that does not exist answers false like a missing page.
    EXPECT_FALSE(HELP::ReadHelpPage(folder.Path() + "/none", "Welcome.htm", text));
}

std::string LongPage() {
    std::string page =
        "A first paragraph that is long enough to be wrapped over several lines of the page.\n\n";
    for (int i = 0; i < 60; ++i) page += "Line " + std::to_string(i) + "\n";
    return page;
}

TEST(HelpViewer, WrapsTheTextAndScrollsWithinIt) {
    HELP_VIEWER viewer("The Scores Screen.htm", LongPage(), {10, 10, 410, 310});
    EXPECT_EQ(viewer.Caption(), "The Scores Screen.htm");
    EXPECT_EQ(viewer.GetRect(), (ON_SCREEN_RECT{10, 10, 410, 310}));
    const int lines = viewer.LineCount();
    const int visible = viewer.VisibleLines();
    EXPECT_GE(lines, 63);  // wrapped paragraph, the blank line and the 60 lines
    // The scrolling steps below need a page longer than the window, so the test stops here
    // otherwise.
    ASSERT_LT(visible, lines);
    viewer.OnKey(HELP_VIEWER::kUp, true);
    EXPECT_EQ(viewer.FirstLine(), 0);
    viewer.OnKey(HELP_VIEWER::kDown, true);
    viewer.OnKey(HELP_VIEWER::kDown, false);  // releases do nothing
    EXPECT_EQ(viewer.FirstLine(), 1);
    // Negative notches scroll down, kWheelLines for each notch.
    viewer.OnMouseWheel(-1);
    EXPECT_EQ(viewer.FirstLine(), 1 + HELP_VIEWER::kWheelLines);
    viewer.OnKey(HELP_VIEWER::kPageDown, true);
    // A page step moves by all visible lines and keeps none of the old ones in view.
    EXPECT_EQ(viewer.FirstLine(), 1 + HELP_VIEWER::kWheelLines + visible);
    viewer.OnKey(HELP_VIEWER::kEnd, true);
    EXPECT_EQ(viewer.FirstLine(), lines - visible);
    viewer.OnMouseWheel(-5);
    EXPECT_EQ(viewer.FirstLine(), lines - visible);
    viewer.OnMouseWheel(1);
    // The five notches past the end were not stored up, so one notch back moves at once.
    EXPECT_EQ(viewer.FirstLine(), lines - visible - HELP_VIEWER::kWheelLines);
    viewer.OnKey(HELP_VIEWER::kHome, true);
    EXPECT_EQ(viewer.FirstLine(), 0);
    EXPECT_TRUE(viewer.IsAlive());
    viewer.OnKey(HELP_VIEWER::kEscape, true);
    EXPECT_FALSE(viewer.IsAlive());
    EXPECT_FALSE(viewer.IsVisible());
}

TEST(HelpViewer, AShortPageDoesNotScroll) {
    HELP_VIEWER viewer("Welcome.htm", "Short.", {0, 0, 300, 200});
    EXPECT_EQ(viewer.LineCount(), 1);
    // With fewer lines than fit, the last allowed first line is 0 and not a negative number.
    viewer.OnKey(HELP_VIEWER::kPageDown, true);
    viewer.OnMouseWheel(-1);
    EXPECT_EQ(viewer.FirstLine(), 0);
}

TEST(HelpViewer, AWordWiderThanTheWindowIsBrokenNotLost) {
    // Without a space there is no place to wrap, so the word has to be cut between characters.
    const std::string word(200, 'W');
    HELP_VIEWER viewer("t", word, {0, 0, 120, 200});
    EXPECT_GT(viewer.LineCount(), 1);
    // One, two, three and four byte sequences in turn; the last becomes a surrogate pair, and the
    // stray 0xFF turns into the replacement character instead of vanishing.
    EXPECT_EQ(GAME::WidenUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xFF"),
              std::u16string(u"a\u00E9\u3042\U0001F600\uFFFD"));
}

// Caption bar, page background and ink, in every layout the processors use.
TEST(HelpViewer, PaintsCaptionAndPageIntoTheSectionsLayout) {
    // The caption colour 0A246A is cut down to each layout: for R5G6B5 the parts 1, 9 and 13 make
    // 0x092D, for X1R5G5B5 1, 4 and 13 make 0x048D. The 32-bit values include the unused top byte,
    // which is painted as FF.
    struct CASE {
        ITF format;
        std::uint32_t captionPixel;
        std::uint32_t pagePixel;
    } cases[] = {
        {ITF_X8R8G8B8, 0xFF0A246Au, 0xFFFFFFFFu},
        {ITF_R5G6B5, (0x0Au >> 3) << 11 | (0x24u >> 2) << 5 | (0x6Au >> 3), 0xFFFFu},
        {ITF_X1R5G5B5, (0x0Au >> 3) << 10 | (0x24u >> 3) << 5 | (0x6Au >> 3), 0x7FFFu},
    };
    for (const CASE& c : cases) {
        HELP_VIEWER viewer("The Scores Screen.htm", LongPage(), {10, 10, 410, 310});
        // The window is 400 x 300, so a section 300 wide cannot hold it and Paint refuses.
        BITMAP_SECTION small(c.format, {300, 300});
        EXPECT_FALSE(viewer.Paint(small));
        BITMAP_SECTION section(c.format, {512, 512});
        ASSERT_TRUE(viewer.Paint(section));
        const int bytes = c.format == ITF_X8R8G8B8 ? 4 : 2;
        auto pixel = [&](int x, int y) {
            std::uint32_t value = 0;
            // Copies two or four bytes into a zeroed value; on a little-endian machine a 16-bit
            // pixel lands in the low half and compares directly.
            std::memcpy(&value, section.GetPixels() + y * section.GetPitch() + x * bytes, bytes);
            return value;
        };
        // Painting starts at the section's own corner: (2, 2) is already caption, although the
        // window stands at (10, 10) on the screen.
        EXPECT_EQ(pixel(2, 2), c.captionPixel);
        EXPECT_EQ(pixel(200, 290), c.pagePixel);
        // The page's text leaves ink on its first line.
        int ink = 0;
        for (int x = 6; x < 200; ++x)
            for (int y = 30; y < 45; ++y) ink += pixel(x, y) != c.pagePixel ? 1 : 0;
        // A low bar among the 2910 pixels looked at: it proves that text was drawn without
        // depending on the exact glyph shapes.
        EXPECT_GT(ink, 20);
    }
}

TEST(HelpViewer, AClosedViewerPaintsNothing) {
    HELP_VIEWER viewer("t", "text", {0, 0, 100, 100});
    viewer.Close();
    // Large enough for the window, so the refusal comes from Close and not from the size.
    BITMAP_SECTION section(ITF_X8R8G8B8, {128, 128});
    EXPECT_FALSE(viewer.Paint(section));
}

}  // namespace
