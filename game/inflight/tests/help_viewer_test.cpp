// The help viewer: the help file's header and paragraphs, the missing-file
// message, and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_buffer.h"
#include "inflight/help/help_dialog.h"
#include "inflight/help/help_text.h"
#include "inflight/tests/inflight_fixture.h"

namespace {

using HelpViewer = INFLIGHT_TESTING::INFLIGHT_FIXTURE;

// Parses a help text from memory. The length is passed explicitly because the data contains zero
// bytes as line ends, and the reader is used up before the bytes can go out of scope.
UI::HELP_TEXT Read(const std::string& bytes) {
    GAME::TEXT_READER reader;
    reader.SetPlain(bytes.data(), static_cast<int>(bytes.size()));
    UI::HELP_TEXT text;
    UI::ReadHelpText(reader, text);
    return text;
}

TEST_F(HelpViewer, HeaderLinesSetTheHeaderAndEveryOtherLineIsAParagraph) {
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside a literal; a plain C string would end at the first one.
    // The header word matches in either letter case and needs no space after it: ".HEADERS: Title"
    // leaves "S: Title". Spaces before the title are dropped, a later header replaces an earlier
    // one, and an empty line remains as an empty paragraph.
    const struct {
        std::string bytes;
        std::string header;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {".header   Title\0"s, "Title", {}},
        {".Header One\0.HEADER Two\0"s, "Two", {}},
        {".HEADERS: Title\0"s, "S: Title", {}},
        {"First\0\0Second\0"s, "", {"First", "", "Second"}},
        // The last line without its zero ends at the end of the data.
        {".Header H\0last"s, "H", {"last"}},
        {"."s, "", {"."}},
    };
    for (const auto& c : cases) {
        const UI::HELP_TEXT text = Read(c.bytes);
        EXPECT_EQ(text.header, c.header) << c.bytes;
        EXPECT_EQ(text.paragraphs, c.paragraphs) << c.bytes;
    }
}

TEST_F(HelpViewer, TheViewerShowsTheScreensHelpFileAndCloses) {
    UI::OpenHelpViewer("Dlg_Helps\\Exit_Game.doc", "");
    ASSERT_EQ(TopName(), "HELP_DIALOG");
    auto& viewer = *static_cast<UI::HELP_DIALOG*>(UI::TopDialog());
    EXPECT_STREQ(viewer.header.text.c_str(), "Leaving the game");
    EXPECT_GT(viewer.list.Count(), 1);
    EXPECT_EQ(viewer.list.visible, 1);
    // The rectangle is taken while the dialog is open, and halved with the same integer arithmetic
    // as Click.
    const UI::RECT close = viewer.closeButton.ScreenRect();
    EXPECT_EQ(host.mouseX, (close.left + close.right) / 2) << "the cursor on CLOSE";
    Click(viewer.closeButton);
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(HelpViewer, AMissingFileNamesItselfWithTheListHidden) {
    UI::OpenHelpViewer("Dlg_Helps\\Missing.doc", "HELP_DIALOG");
    auto& viewer = *static_cast<UI::HELP_DIALOG*>(UI::TopDialog());
    // With numbered texts the message reads as text 1596, the file's path and text 1597, joined by
    // spaces.
    EXPECT_STREQ(viewer.header.text.c_str(), "T1596 Dlg_Helps\\Missing.doc T1597");
    EXPECT_EQ(viewer.list.visible, 0);
    EXPECT_EQ(viewer.list.enabled, 0);
    EXPECT_EQ(viewer.list.Count(), 0);
    // 27 is the Escape character; the dialog pass after it lets the close take effect before the
    // check.
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen()) << "Escape closes it";
}

}  // namespace
