/*
 * Drives the dialog editor with mouse and key events and checks what it does to a small dialog and
 * its label. The editor opens as a layer over the dialog with a menu on top; a press on the layer
 * picks the dialog or a control, and the windows opened from the menu then change that selection.
 * Mode, selection and open flags are shared state reached through UI::Editor(), and the file
 * window keeps its folder and choice in UI::Browse(). Order matters: a selection has to be made
 * before a colour or text window can act on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/editor/browse.h"
#include "dialogs/editor/dialog_editor.h"
#include "dialogs/editor/value_editors.h"
#include "dialogs/static_text.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "testing/scratch_folder.h"

namespace {

// A 400 x 300 dialog with one label at (10, 10), 50 x 20; the editor's
// switch on as in a test build.
class DialogEditor : public ::testing::Test {
protected:
    // The dialog is made first, which is what places the label in it, and owned = 1 leaves the
    // label's deletion to the dialog. The spaces around Hello matter to the text window test,
    // which expects them trimmed.
    DialogEditor() {
        UI::EditorSwitch() = 1;
        target = new UI::DIALOG(UI::RECT{0, 0, 399, 299});
        label = new UI::STATIC_TEXT(UI::RECT{10, 10, 59, 29}, 1);
        label->owned = 1;
        label->text = "  Hello  ";
    }
    // The switch is global, so it is turned off again to keep it from reaching later tests in the
    // same program.
    ~DialogEditor() override { UI::EditorSwitch() = 0; }

    // The editor opened and its menu closed: the layer on top.
    UI::DIALOG_EDITOR* Layer() {
        EXPECT_EQ(UI::OpenDialogEditor(target, 0, 0), 1);
        // Opening has put the layer and then the menu on the stack, so the top dialog here is the
        // menu. Closing it brings up the layer, which the cast confirms.
        UI::CloseDialogsDownTo(0, UI::TopDialog());
        auto* layer = dynamic_cast<UI::DIALOG_EDITOR*>(UI::TopDialog());
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // One press, one move and one release, so the whole distance arrives in a single step. The
    // handlers are called directly, without the key queue or a frame.
    static void Drag(UI::DIALOG_EDITOR& layer, int x, int y, int dx, int dy) {
        layer.OnLeftButtonDown(x, y);
        layer.OnMouseMove(x + dx, y + dy);
        layer.OnLeftButtonUp(x + dx, y + dy);
    }
    static std::vector<int> Rect(const UI::BASE_CNTR& c) { return {c.left, c.top, c.right, c.bottom}; }

    // As a member it is built before the constructor body runs, so it is in place when the dialogs
    // are made.
    UI_TESTING::RECORDING_HOST host;
    UI::DIALOG* target = nullptr;
    UI::STATIC_TEXT* label = nullptr;
};

TEST_F(DialogEditor, TheTriggerOpensTheEditorOnlyWhileTheSwitchIsOn) {
    UI::EditorSwitch() = 0;
    // With the switch off, the same press and release leave the stack at its one dialog.
    UI::FilterKey(251, 1);
    UI::FilterKey(251, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_EQ(UI::Editor().open, 0);

    UI::EditorSwitch() = 1;
    // The filter opens the editor at once and answers 1; no frame has to run before the stack is
    // counted.
    EXPECT_EQ(UI::FilterKey(251, 1), 1);
    UI::FilterKey(251, 0);
    ASSERT_EQ(UI::DialogStack().Count(), 3);  // the dialog, the layer, the menu
    EXPECT_EQ(UI::Editor().open, 1);
    EXPECT_EQ(UI::Editor().menuOpen, 1);
    // The editor starts in mode 2, which moves the selection. In the tests below mode 1 only
    // selects and mode 3 resizes.
    EXPECT_EQ(UI::Editor().mode, 2);
    // The trigger again closes the menu and keeps the layer; once more it
    // reaches the layer as a right press, which opens a menu.
    UI::FilterKey(251, 1);
    UI::FilterKey(251, 0);
    EXPECT_EQ(UI::DialogStack().Count(), 2);
    EXPECT_EQ(UI::Editor().menuOpen, 0);
    UI::FilterKey(251, 1);
    // This time a frame is needed: the press waits in the queue until ProcessDialogs delivers it
    // to the layer, which then opens the menu.
    UI::ProcessDialogs();
    UI::FilterKey(251, 0);
    ASSERT_EQ(UI::DialogStack().Count(), 3);
    // "Escape editing" closes the menu, and the layer with it.
    auto* menu = dynamic_cast<UI::DIALOG_EDITOR_MENU*>(UI::TopDialog());
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->buttons[UI::DIALOG_EDITOR_MENU::kEscape]->text.c_str(), "Escape editing");
    // This button answers 0, while the colour and text buttons, which open a window, answer 1.
    EXPECT_EQ(menu->buttons[UI::DIALOG_EDITOR_MENU::kEscape]->OnLeftButtonDown(0, 0), 0);
    UI::CloseDialogsDownTo(0, menu);
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_EQ(UI::Editor().open, 0);
    EXPECT_EQ(UI::Editor().selected, nullptr);
}

TEST_F(DialogEditor, TheMenuStaysOnTheScreen) {
    struct CASE {
        int x, y, left, top;
    };
    // The menu covers 402 x 423 pixels, edges included, on the 800 x 600 screen. Asked for x 500
    // it would end at 901, so it is put at 397 and ends at 798; y 400 becomes 176 in the same way
    // and ends at 598.
    for (const CASE c : {CASE{10, 20, 10, 20}, CASE{500, 20, 397, 20}, CASE{10, 400, 10, 176}}) {
        UI::DIALOG_EDITOR_MENU* menu = UI::MakeEditorMenu(c.x, c.y);
        EXPECT_EQ(Rect(*menu), (std::vector<int>{c.left, c.top, c.left + 401, c.top + 422}))
            << c.x << " " << c.y;
        UI::CloseDialogsDownTo(1, menu);
    }
}

TEST_F(DialogEditor, MovesStopAtTheDialogsEdgeAndTheScreensBorder) {
    UI::DIALOG_EDITOR* layer = Layer();
    // Edges are inclusive and the size is kept: the label is 50 wide, so when its right edge stops
    // at 399 its left is 350. Only the blocked direction is cut short; the 5 down are carried out
    // in full, from 10 to 15.
    Drag(*layer, 15, 15, 1000, 5);
    EXPECT_EQ(UI::Editor().selected, label);
    EXPECT_EQ(Rect(*label), (std::vector<int>{350, 15, 399, 34}));
    Drag(*layer, 360, 20, -1000, -1000);
    EXPECT_EQ(Rect(*label), (std::vector<int>{0, 0, 49, 19}));
    // No control under the press: the dialog itself moves, within 800 x 600.
    Drag(*layer, 300, 200, 1000, 1000);
    EXPECT_EQ(UI::Editor().selected, target);
    EXPECT_EQ(Rect(*target), (std::vector<int>{400, 300, 799, 599}));
    // Select-only mode moves nothing.
    UI::Editor().mode = 1;
    // The press lies inside the dialog's new place, so it is the mode and not a miss that keeps it
    // still.
    Drag(*layer, 420, 320, -50, -50);
    EXPECT_EQ(Rect(*target), (std::vector<int>{400, 300, 799, 599}));

    UI::ProcessDialogs();
    bool infoDrawn = false;
    // Searches the whole log for the info text of the selected dialog. The width counts both
    // edges, 799 - 400 + 1 = 400; the number after fps= is not compared.
    for (const std::string& line : host.log)
        infoDrawn = infoDrawn || line.find(" 2 100 550 x=400 y=300 w=400 h=300 fps=") != std::string::npos;
    EXPECT_TRUE(infoDrawn);
}

TEST_F(DialogEditor, ResizesMoveTheGrabbedEdgesAndNeverGoBelowOne) {
    UI::DIALOG_EDITOR* layer = Layer();
    // Set after Layer, because opening the editor leaves the mode at 2.
    UI::Editor().mode = 3;
    struct CASE {
        const char* what;
        UI::RECT start;
        int grabX, grabY, dx, dy;
        std::vector<int> result;
    };
    // The grab point decides which edges move. A label from 100 to 105 grabbed at 103 moves its
    // right edge, 105 + 10 = 115; grabbed at 102 it moves the left one, which stops at 105 and
    // leaves one column. In the wide label a press in the middle takes the bottom-right corner:
    // 139 + 5 = 144 and 119 + 7 = 126. An edge pulled too far stops at the opposite edge, or at
    // the dialog's border, 399.
    const CASE cases[] = {
        {"narrow, grabbed right of its middle", {100, 100, 105, 119}, 103, 110, 10, 0, {100, 100, 115, 119}},
        {"narrow, grabbed left of its middle", {100, 100, 105, 119}, 102, 110, 10, 0, {105, 100, 105, 119}},
        {"wide, grabbed in the middle: the corner",
         {100, 100, 139, 119},
         120,
         110,
         5,
         7,
         {100, 100, 144, 126}},
        {"the right edge pulled past the left",
         {100, 100, 139, 119},
         139,
         110,
         -1000,
         0,
         {100, 100, 100, 119}},
        {"the top-left corner pushed past the other",
         {100, 100, 139, 119},
         100,
         100,
         1000,
         1000,
         {139, 119, 139, 119}},
        {"the right edge pulled past the dialog",
         {100, 100, 139, 119},
         139,
         110,
         1000,
         0,
         {100, 100, 399, 119}},
    };
    for (const CASE& c : cases) {
        // Sets the rectangle anew, since the drag of the case before has changed it.
        label->SetRect(c.start);
        Drag(*layer, c.grabX, c.grabY, c.dx, c.dy);
        EXPECT_EQ(Rect(*label), c.result) << c.what;
    }
}

TEST_F(DialogEditor, ColourTextsGiveArgb) {
    struct CASE {
        const char* text;
        std::uint32_t colour;
    };
    // Numbers are taken as red, green, blue, alpha; a missing colour part is 0 and a missing alpha
    // 255. They follow C notation, so 0x10 is 16 and 010 is 8. Of 256 the low eight bits remain,
    // which is 0. A word that is no number counts as 0, and a fifth number is ignored.
    for (const CASE c : {CASE{"255;0;0", 0xFFFF0000u}, CASE{"0x10,20", 0xFF101400u}, CASE{"", 0xFF000000u},
                         CASE{"1 2\t3,4", 0x04010203u}, CASE{"010,256", 0xFF080000u},
                         CASE{"x,5", 0xFF000500u}, CASE{"1,2,3,4,5", 0x04010203u}})
        EXPECT_EQ(UI::ParseEditorColour(c.text), c.colour) << c.text;
}

TEST_F(DialogEditor, TheColourAndTextWindowsChangeTheSelection) {
    UI::DIALOG_EDITOR* layer = Layer();
    // Selects the label. The windows opened below find it through the shared selection, not
    // through an argument.
    layer->OnLeftButtonDown(15, 15);
    UI::DIALOG_EDITOR_MENU* menu = UI::MakeEditorMenu(0, 0);
    UI::BUTTON* colourButton = menu->buttons[UI::DIALOG_EDITOR_MENU::kColour];
    EXPECT_EQ(colourButton->OnLeftButtonDown(0, 0), 1);
    auto* colours = dynamic_cast<UI::SET_COLOR_EDITOR*>(UI::TopDialog());
    ASSERT_NE(colours, nullptr);
    // The colour window lies exactly over the button that opened it; the text window further down
    // lies over the label.
    EXPECT_EQ(Rect(*colours), Rect(*colourButton));
    EXPECT_STREQ(colours->input->text.c_str(), "255,255,255,255");
    EXPECT_TRUE(colours->input->hasFocus);
    colours->input->text = "0x10,20";
    // Enter commits: the colour is applied and the window closes.
    UI::ProcessDialogs();
    // The character is only queued here; the frame after it delivers Enter to the input.
    UI::FilterChar(13);
    UI::ProcessDialogs();
    EXPECT_EQ(label->colour, 0xFF101400u);
    EXPECT_EQ(UI::TopDialog(), menu);

    EXPECT_EQ(menu->buttons[UI::DIALOG_EDITOR_MENU::kText]->OnLeftButtonDown(0, 0), 1);
    auto* texts = dynamic_cast<UI::SET_TEXT_EDITOR*>(UI::TopDialog());
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(Rect(*texts), Rect(*label));
    // The text is offered without its surrounding spaces, and Enter writes back what the input
    // holds, so the label ends as "Hello!" with the spaces gone.
    EXPECT_STREQ(texts->input->text.c_str(), "Hello");
    texts->input->OnKeyDown('!', 0);
    EXPECT_EQ(texts->input->OnKeyDown(13, 0), 0);
    EXPECT_STREQ(label->text.c_str(), "Hello!");
}

TEST_F(DialogEditor, TheRectangleEditorWritesTheFrameBackOnEnter) {
    UI::DIALOG_EDITOR* layer = Layer();
    layer->OnLeftButtonDown(15, 15);
    // The texture rectangle is given in fractions and shown on the whole 800 x 600 screen: 0.5
    // makes 400 columns and 300 rows, hence a frame that ends at 399,299.
    label->background = UI::TEXTURE_DESC("pic.tga", "", 0.0f, 0.0f, 0.5f, 0.5f, 0);
    auto* editor = new UI::SET_TEXTURE_RECTANGLE(&label->background);
    EXPECT_EQ(Rect(editor->frame), (std::vector<int>{0, 0, 399, 299}));
    // Making the window has switched the shared mode to resizing, without which the drag below
    // would not stretch the frame.
    EXPECT_EQ(UI::Editor().mode, 3);
    // Grabbed at its bottom-right corner and pulled to the screen's.
    Drag(*editor, 399, 299, 400, 300);
    EXPECT_EQ(Rect(editor->frame), (std::vector<int>{0, 0, 799, 599}));
    // Enter turns the frame back into fractions: (799 + 1) / 800 and (599 + 1) / 600 are both 1.
    EXPECT_EQ(editor->OnKeyDownPre(28, 1), 0);
    EXPECT_FLOAT_EQ(label->background.rightU, 1.0f);
    EXPECT_FLOAT_EQ(label->background.bottomV, 1.0f);
    EXPECT_EQ(editor->OnRightButtonDown(0, 0), 0);
}

TEST_F(DialogEditor, TheFileWindowListsTheParentThenFoldersThenFiles) {
    TESTING::SCRATCH_FOLDER scratch{"dialog-editor-browse"};
    // Put in before A.TGA, so a list in order of creation would not pass.
    scratch.Put("b.txt", "x");
    scratch.Put("A.TGA", "y");
    ASSERT_EQ(mkdir((scratch.Path() + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((scratch.Path() + "/sub/inner").c_str(), 0700), 0);
    auto entries = [](UI::BROWSE& window) {
        // The list is filled by BeforeDraw, so it has to run before the entries are read.
        window.BeforeDraw(0);
        std::vector<std::string> out;
        for (const UI::LIST_BOX_ELEM& e : window.list->elements) out.emplace_back(e.texts[0].c_str());
        return out;
    };
    // The folder gets a closing slash, and of the path just the last part is kept as the selected
    // name. The last argument, 1 here, brings in the parent and folder entries, which the
    // files-only window below leaves out.
    auto* window = new UI::BROWSE_WIN(scratch.Path().c_str(), "some/where/pic.tga", 1);
    EXPECT_STREQ(UI::Browse().folder.c_str(), (scratch.Path() + "/").c_str());
    EXPECT_STREQ(UI::Browse().selectedName.c_str(), "pic.tga");
    EXPECT_EQ(entries(*window), (std::vector<std::string>{"-> ..", "+> sub", "A.TGA", "b.txt"}));
    // EnterEntry takes an entry as it is listed, mark included: +> goes down into a folder and ->
    // up to the parent.
    window->EnterEntry("+> sub");
    window->EnterEntry("+> inner");
    EXPECT_EQ(entries(*window), (std::vector<std::string>{"-> .."}));
    // Up from two levels deep leaves the first level with its slash.
    window->EnterEntry("-> ..");
    EXPECT_STREQ(UI::Browse().folder.c_str(), (scratch.Path() + "/sub/").c_str());
    EXPECT_EQ(entries(*window), (std::vector<std::string>{"-> ..", "+> inner"}));
    EXPECT_EQ(window->OnKeyDownPre(1, 1), 0);
    EXPECT_EQ(UI::Browse().accepted, 0);
    UI::CloseDialogsDownTo(1, window);

    auto* filesOnly = new UI::BROWSE_WIN(scratch.Path().c_str(), nullptr, 0);
    EXPECT_EQ(entries(*filesOnly), (std::vector<std::string>{"A.TGA", "b.txt"}));
    UI::CloseDialogsDownTo(1, filesOnly);

    // An accepted choice becomes the background's file, loaded anew.
    UI::TEXTURE_DESC picture("old.tga", "", 0.0f, 0.0f, 1.0f, 1.0f, 0);
    auto* files = new UI::SET_TEXTURE_FILE(&picture, 0);
    EXPECT_STREQ(UI::Browse().folder.c_str(), "");
    // The window started with an empty folder, although the shared state held the scratch folder
    // before. The folder is therefore set by hand, and refill makes the next BeforeDraw list it.
    UI::Browse().folder = (scratch.Path() + "/").c_str();
    files->refill = 1;
    EXPECT_EQ(entries(*files), (std::vector<std::string>{"-> ..", "+> sub", "A.TGA", "b.txt"}));
    // Index 2 is A.TGA, after the parent and sub. Both the list's index and the element's own mark
    // are set before Enter.
    files->list->selected = 2;
    files->list->elements[2].selected = 1;
    EXPECT_EQ(files->OnKeyDownPre(28, 1), 0);
    UI::CloseDialogsDownTo(1, files);
    EXPECT_STREQ(picture.file.c_str(), (scratch.Path() + "/A.TGA").c_str());
    EXPECT_EQ(host.Count("load " + scratch.Path() + "/A.TGA|"), 1);
}

}  // namespace
