/*
 * Checks how a game button takes its second picture from a dialog description and when it draws
 * it. Describe turns the description text into a stored file inside a mounted archive, and the
 * BUTTON_BOX constructor then loads it by name, so Describe has to run before the box is created.
 * The tests read the parsed fields of the button, or run the dialogs and count the picture loads
 * in the host's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"
#include "ui/widgets/vex_button_style.h"

namespace {

// A dialog of one game button per case, read from its description.
class BUTTON_BOX : public UI::DIALOG {
public:
    // The button member is already constructed when this body runs, so the description's
    // GAME_BUTTON block has a control of that name to fill.
    BUTTON_BOX() : DIALOG("BOX") { LoadFromFile("Button_dlg.txt"); }
    UI::BUTTON_SPEC_100x31 button{"GAME_BUTTON"};
};

class VexButtonSpec : public SERVICES_TESTING::ARCHIVES {
protected:
    // The keys are pasted in just before EndControl, so each must be a full line ending in a line
    // break.
    void Describe(const std::string& keys) {
        std::string storedName, stored, error;
        ASSERT_TRUE(GAMEDATA::PrepareSourceFile("Dlgs\\Button_dlg.txt",
                                                "Dialog BOX\n  Position 0 0 799 599\n"
                                                "  Control GAME_BUTTON\n    Position 100 100 199 130\n"
                                                "    TextString Go\n" +
                                                    keys + "  EndControl\nEndDialog\n",
                                                &storedName, &stored, &error))
            << error;
        GAMEDATA::ARCHIVE_WRITER archive;
        archive.AddFile(storedName, stored);
        ASSERT_EQ(Mount("Data00.all", archive), 1);
    }
};

TEST_F(VexButtonSpec, ReadsItsSecondPictureAndKeepsTheDefaultStyleOtherwise) {
    // In the first case 1/4 reads as 0.25, and 128 becomes the alpha 0x80 over white. The second
    // shows that keys match in any letter case, that ^ in a file name stands for a space, and that
    // without coordinates the whole picture is used, opaque.
    struct CASE {
        const char* keys;
        const char* file;
        float left, top, right, bottom;
        std::uint32_t colour;
        int width, height;
    } cases[] = {
        // A fraction and a decimal; no size: 5 x 5.
        {"    AdvancedTexture x.jpg xa.jpg 0 1/4 1 0.5 128\n", "x.jpg", 0.0f, 0.25f, 1.0f, 0.5f, 0x80FFFFFFu,
         5, 5},
        {"    advancedtexture a^b.jpg\n    ADVANCEDTEXTURESIZE 12 7\n", "a b.jpg", 0.0f, 0.0f, 1.0f, 1.0f,
         0xFFFFFFFFu, 12, 7},
    };
    UI_TESTING::RECORDING_HOST host;
    for (const CASE& c : cases) {
        Describe(c.keys);
        auto* box = new BUTTON_BOX();
        const UI::VEX_BUTTON_SPEC& b = box->button;
        EXPECT_STREQ(b.advanced.file.c_str(), c.file) << c.keys;
        EXPECT_FLOAT_EQ(b.advanced.leftU, c.left) << c.keys;
        EXPECT_FLOAT_EQ(b.advanced.topV, c.top) << c.keys;
        EXPECT_FLOAT_EQ(b.advanced.rightU, c.right) << c.keys;
        EXPECT_FLOAT_EQ(b.advanced.bottomV, c.bottom) << c.keys;
        EXPECT_EQ(b.advanced.colour, c.colour) << c.keys;
        EXPECT_EQ(b.advancedWidth, c.width) << c.keys;
        EXPECT_EQ(b.advancedHeight, c.height) << c.keys;
        // The default style and the skin's plates.
        EXPECT_EQ(b.fontNumber, 7);
        EXPECT_EQ(b.textColour, 15);
        EXPECT_EQ(b.pressedTextColour, 14);
        EXPECT_EQ(b.notActiveTextColour, 7);
        EXPECT_EQ(b.thickness, 0);
        EXPECT_STREQ(b.background.file.c_str(), "GUI_/key1_1.jpg");
        EXPECT_STREQ(b.notActiveTexture.file.c_str(), "GUI_/key1_0.jpg");
        // The box goes before the archive it was read from, and unmounting lets the next case
        // mount its own Data00.all.
        UI::CloseAllDialogs();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
}

TEST_F(VexButtonSpec, ADisabledButtonDrawsWithoutItsSecondPicture) {
    Describe("    AdvancedTexture star.jpg\n");
    UI_TESTING::RECORDING_HOST host;
    auto* box = new BUTTON_BOX();
    UI::ProcessDialogs();
    EXPECT_EQ(host.Count("load star.jpg"), 1);
    box->button.Enable(0);
    // From here the log covers only the disabled button's frame. The load of its not-active plate
    // proves that the button was drawn, so the zero for the star is not just a skipped drawing.
    host.log.clear();
    UI::ProcessDialogs();
    EXPECT_EQ(host.Count("load star.jpg"), 0);
    EXPECT_EQ(host.Count("load GUI_/key1_0.jpg"), 1);  // the not-active plate
}

}  // namespace
