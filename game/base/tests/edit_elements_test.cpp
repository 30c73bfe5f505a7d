// The editing elements and their control models, on the fake control set:
// the spinner's limits, steps and reset, the drop-down list of a value-name
// table, remembered values, row heights, the roll-up layout and the stored
// window positions.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/types/edit_elements.h"
#include "base/types/logical_font.h"
#include "base/types/structure_types.h"
#include "fake_controls.h"
#include "platform/storage/settings_store.h"

namespace {

using OTI::TESTING::FAKE_CONTROLS;
using OTI::TESTING::FAKE_WINDOW;

// The row window every test puts its controls in.
struct PANEL {
    // Declared before window, so it is built first and destroyed last.
    FAKE_CONTROLS controls;
    FAKE_WINDOW window{OTI::CONTROL_KIND::EDITOR, nullptr, OTI::WIN_RECT{0, 0, 300, 400}, ""};
    OTI::WINDOW_HANDLE Handle() { return &window; }
};

// No PANEL here: without a fake control set every Create has to answer null instead of a row
// without controls.
TEST(EditElementsTest, WithoutAControlFactoryNoElementIsMade) {
    int value = 3;
    CORE::STRING text("a");
    EXPECT_EQ(OTI::INT_WIN_ELEMENT().Create("n", nullptr, &value, 60, 0, 0, 200, 0), nullptr);
    EXPECT_EQ(OTI::STRING_WIN_ELEMENT().Create("s", nullptr, &text, 60, 0, 0, 200, 0), nullptr);
    EXPECT_EQ(OTI::ROLLUP_WIN_ELEMENT::Create("r", nullptr, 0, 0, 200), nullptr);
}

TEST(EditElementsTest, SpinnerStepsStayInsideTheLimits) {
    PANEL panel;
    int value = 65530;
    int notices = 0;
    // The temporary element serves only as a prototype and is gone after this statement; the row
    // that Create answers is a separate object, kept alive by the GCPTR.
    GCPTR<OTI::BASE_WIN_ELEMENT> row =
        OTI::INT_WIN_ELEMENT().Create("n", panel.Handle(), &value, 60, 0, 0, 200, 0);
    ASSERT_NE(row, nullptr);
    auto& spinner = static_cast<OTI::INT_WIN_ELEMENT&>(*row).Control();
    spinner.SetChangeListener([&](OTI::BASE_WIN&) { ++notices; });
    OTI::SpinButton& button = spinner.Button();
    // Starting at 65530, the sixth press reaches the upper limit and the seventh leaves the value
    // there.
    const int expected[] = {65531, 65532, 65533, 65534, 65535, 65536, 65536};
    for (const int shown : expected) {
        button.OnLeftButtonDown(3);  // the upper part steps up
        EXPECT_EQ(button.TimerPeriod(), OTI::SpinButton::kFirstDelay);
        button.OnLeftButtonUp();
        EXPECT_EQ(value, shown);
        EXPECT_EQ(spinner.EditLine().GetText(), CORE::STRING().Format("%d", shown));
    }
    // The seventh press counts too: the listener is told even when the limit kept the value
    // unchanged.
    EXPECT_EQ(notices, 7);
    EXPECT_EQ(row->IsModified(), 1);

    // Held down: the first tick starts the repeat, each later tick steps.
    button.OnLeftButtonDown(12);
    button.OnTimer();
    EXPECT_EQ(button.TimerPeriod(), OTI::SpinButton::kRepeat);
    EXPECT_EQ(value, 65536);
    // Position 12 lies in the lower part of the button, so these two ticks step down, from 65536
    // to 65534.
    button.OnTimer();
    button.OnTimer();
    button.OnLeftButtonUp();  // no extra step after repeating
    EXPECT_EQ(value, 65534);
    EXPECT_EQ(button.TimerPeriod(), 0);

    // Dragging changes by the pointer's distance, up increases.
    button.OnLeftButtonDown(10);
    // From 10 up to 4 is a distance of 6; 65534 + 6 would be 65540, so the upper limit cuts it to
    // 65536.
    button.OnMouseMove(4, true);
    EXPECT_EQ(button.GetState(), OTI::SpinButton::DRAG);
    EXPECT_EQ(value, 65536);
    button.OnMouseMove(30, true);
    // Each move counts from the previous pointer position and the limited value: 65536 - (30 - 4)
    // = 65510. Measured from the press at 10 it would be 65514.
    EXPECT_EQ(value, 65510);
    // Letting go after a drag must not add the step that a plain click makes.
    button.OnLeftButtonUp();
    EXPECT_EQ(value, 65510);

    // A right click stores 0 even outside the limits.
    spinner.Bind(&value);
    OTI::WinSpinerInt narrow;
    int other = 7;
    // The last two arguments are the upper and the lower limit, here 10 and 5, so the initial 7 is
    // inside them.
    ASSERT_TRUE(narrow.Create("m", &panel.window, 60, 0, 20, 200, &other, 10, 5));
    EXPECT_EQ(narrow.EditLine().GetText(), CORE::STRING("7"));
    narrow.Button().OnRightButtonUp();
    EXPECT_EQ(other, 0);
    // The bound value and the shown text differ here: 0 is stored, while the line shows the lower
    // limit.
    EXPECT_EQ(narrow.EditLine().GetText(), CORE::STRING("5"));
}

TEST(EditElementsTest, TypedNumbersAreCommittedLimited) {
    PANEL panel;
    int value = 0;
    OTI::WinSpinerInt spinner;
    ASSERT_TRUE(
        spinner.Create("n", &panel.window, 60, 0, 0, 200, &value, OTI::kSpinnerUpper, OTI::kSpinnerLower));
    spinner.Edit([](OTI::WinEditLine& line) { return line.OnSetFocus(); });
    // Each character arrives as a key press followed by its character message, and the focus comes
    // before both. The value is checked after the focus is lost, when 70000 has been cut to the
    // upper limit.
    for (const char c : std::string("70000"))
        spinner.Edit([c](OTI::WinEditLine& line) { return line.OnKeyDown(c), line.OnChar(c); });
    spinner.Edit([](OTI::WinEditLine& line) { return line.OnKillFocus(); });
    EXPECT_EQ(value, 65536);
    EXPECT_EQ(spinner.EditLine().GetText(), CORE::STRING("65536"));
    spinner.Edit([](OTI::WinEditLine& line) { return line.OnSetFocus(); });
    // Typing after a new focus replaces the old text; appended to 65536 the digits would end at
    // the upper limit. The 42 is in the value while the line still has the focus.
    for (const char c : std::string("42"))
        spinner.Edit([c](OTI::WinEditLine& line) { return line.OnKeyDown(c), line.OnChar(c); });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(spinner.EditLine().GetText(), CORE::STRING("42"));
    // SetText bypasses the typing path, so Commit is called by hand. The number does not fit in 64
    // bits and still has to end at the lower limit instead of wrapping.
    spinner.EditLine().SetText("-99999999999999999999");
    spinner.Commit();
    EXPECT_EQ(value, OTI::kSpinnerLower);
}

TEST(EditElementsTest, TheDropDownShowsTheLastNameOfTheValueAndApplies) {
    PANEL panel;
    OLOGFONT::WEIGHT weight = OLOGFONT::WEIGHT::NORMAL;
    // This prototype carries the table of names, which the row made from it uses to fill its list.
    OTI::ENUM_WIN_ELEMENT<OLOGFONT::WEIGHT> prototype(OTI::kWeightNames);
    GCPTR<OTI::BASE_WIN_ELEMENT> row = prototype.Create("Weight", panel.Handle(), &weight, 60, 0, 0, 200, 0);
    ASSERT_NE(row, nullptr);
    auto& element = static_cast<OTI::ENUM_WIN_ELEMENT<OLOGFONT::WEIGHT>&>(*row);
    auto* list = static_cast<FAKE_WINDOW*>(element.Control().List());
    // The test stops here without a selection, because -1 cast to size_t would index far outside
    // the rows below.
    ASSERT_GT(list->selected, 0);
    EXPECT_EQ(list->rows[static_cast<std::size_t>(list->selected)], "REGULAR");
    EXPECT_EQ(list->rows.front(), OTI::kWeightNames[0].name);

    int notices = 0;
    element.Control().SetChangeListener([&](OTI::BASE_WIN&) { ++notices; });
    list->selected = 0;  // the user picks row 0
    element.Control().OnSelectionChange();
    // Row 0 of the name table stands for the value 0, and the handler has written it through the
    // bound pointer.
    EXPECT_EQ(static_cast<int>(weight), 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(row->IsModified(), 1);
    row->RememberValue();
    EXPECT_EQ(row->IsModified(), 0);

    // Bind fills the list again for the other value; the remembered value stays.
    OLOGFONT::WEIGHT bold = OLOGFONT::WEIGHT::BOLD;
    element.Bind(&bold);
    // The selected row leads back to the bound value through the same table, so rows and table
    // entries must keep the same order.
    EXPECT_EQ(OTI::kWeightNames[list->selected].value, 700);
    // The remembered value is still the 0 from row 0, and the element now looks at 700.
    EXPECT_EQ(row->IsModified(), 1);
}

TEST(EditElementsTest, BindKeepsTheRememberedValue) {
    PANEL panel;
    int first = 5;
    int second = 9;
    GCPTR<OTI::BASE_WIN_ELEMENT> row =
        OTI::INT_WIN_ELEMENT().Create("n", panel.Handle(), &first, 60, 0, 0, 200, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->IsModified(), 0);
    // Only the pointer changes: the remembered 5 is now compared with 9, so the row counts as
    // modified though nobody edited anything.
    static_cast<OTI::INT_WIN_ELEMENT&>(*row).Bind(&second);
    EXPECT_EQ(row->IsModified(), 1);
    EXPECT_EQ(static_cast<OTI::INT_WIN_ELEMENT&>(*row).Control().EditLine().GetText(), CORE::STRING("9"));
    row->RememberValue();
    EXPECT_EQ(row->IsModified(), 0);

    int flag = 0;
    GCPTR<OTI::BASE_WIN_ELEMENT> check =
        OTI::BOOL_WIN_ELEMENT().Create("b", panel.Handle(), &flag, 60, 0, 20, 200, 0);
    ASSERT_NE(check, nullptr);
    OTI::WinBool& box = static_cast<OTI::BOOL_WIN_ELEMENT&>(*check).Control();
    // Setting the mark and reporting the command are separate calls; flag is expected to be 1 once
    // both have been made.
    box.CheckBox()->SetCheck(true);
    box.OnCommand();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(check->IsModified(), 1);
}

TEST(EditElementsTest, AStringGrownByOneCharacterIsModified) {
    PANEL panel;
    CORE::STRING text("abc");
    GCPTR<OTI::BASE_WIN_ELEMENT> row =
        OTI::STRING_WIN_ELEMENT().Create("s", panel.Handle(), &text, 60, 0, 0, 200, 0);
    ASSERT_NE(row, nullptr);
    auto& edit = static_cast<OTI::STRING_WIN_ELEMENT&>(*row).Control();
    edit.Edit([](OTI::WinEditLine& line) { return line.OnSetFocus(); });
    // The End key puts the caret behind "abc", so that the next character is appended and the text
    // becomes "abcd".
    edit.Edit([](OTI::WinEditLine& line) { return line.OnKeyDown(OTI::VK::kEnd); });
    edit.Edit([](OTI::WinEditLine& line) { return line.OnChar('d'); });
    EXPECT_EQ(text, CORE::STRING("abcd"));  // stored at once
    EXPECT_EQ(row->IsModified(), 1);
    row->RememberValue();
    EXPECT_EQ(row->IsModified(), 0);
    // The string is changed behind the editor's back. It has the same length as the remembered
    // "abcd", so a comparison of lengths alone would miss the difference.
    text = "abce";
    EXPECT_EQ(row->IsModified(), 1);

    CORE::STRING path("maps/a.bmp");
    GCPTR<OTI::BASE_WIN_ELEMENT> pathRow =
        OTI::PATH_WIN_ELEMENT().Create("p", panel.Handle(), &path, 60, 0, 20, 200, 0);
    ASSERT_NE(pathRow, nullptr);
    OTI::WinPathEdit& pathEdit = static_cast<OTI::PATH_WIN_ELEMENT&>(*pathRow).Control();
    // In a row 200 wide the button takes the last 55, from 145, and the edit line fills the 85
    // between the label's end at 60 and the button.
    EXPECT_EQ(pathEdit.Window()->GetRect(), (OTI::WIN_RECT{145, 20, 55, 18}));
    EXPECT_EQ(pathEdit.Edit().Window()->GetRect(), (OTI::WIN_RECT{60, 20, 85, 18}));
    // The extra 50 go to the edit line, 85 to 135, while the button keeps its width and moves from
    // 145 to 195.
    pathRow->SetWidth(250);
    EXPECT_EQ(pathEdit.Window()->GetRect().x, 195);
    EXPECT_EQ(pathEdit.Edit().Window()->GetRect().width, 135);
    EXPECT_EQ(OTI::GetBrowseFolder(), CORE::STRING("./"));
}

TEST(EditElementsTest, StructureHeightsAddTheRowsDownToTheDepth) {
    PANEL panel;
    int a = 0;
    OLOGFONT::WEIGHT weight = OLOGFONT::WEIGHT::NORMAL;
    GCPTR<OTI::STRUCTURE_WIN_ELEMENT> nested(new OTI::STRUCTURE_WIN_ELEMENT);
    // The second argument of AddChild is the member's index. This inner row and the row "a" below
    // are bound to the same int.
    nested->AddChild(OTI::INT_WIN_ELEMENT().Create("inner", panel.Handle(), &a, 60, 0, 0, 200, 0), 0);
    GCPTR<OTI::STRUCTURE_WIN_ELEMENT> top(new OTI::STRUCTURE_WIN_ELEMENT);
    top->AddChild(OTI::INT_WIN_ELEMENT().Create("a", panel.Handle(), &a, 60, 0, 0, 200, 0), 0);
    top->AddChild(OTI::ENUM_WIN_ELEMENT<OLOGFONT::WEIGHT>(OTI::kWeightNames)
                      .Create("w", panel.Handle(), &weight, 60, 0, 20, 200, 0),
                  1);
    top->AddChild(nested, 2);
    // The roll-up header stands for no member of its own, hence the index -1.
    top->AddChild(OTI::ROLLUP_WIN_ELEMENT::Create("nested", panel.Handle(), 0, 42, 200), -1);
    // Depth 1 counts the number row (20), the drop-down row (22) and the roll-up header (23). The
    // nested structure adds its 20 only from depth 2 on, and -1 sets no limit.
    EXPECT_EQ(top->GetHeight(1), 20 + 22 + 23);
    EXPECT_EQ(top->GetHeight(0), 0);
    EXPECT_EQ(top->GetHeight(2), 20 + 22 + 23 + 20);
    EXPECT_EQ(top->GetHeight(-1), 20 + 22 + 23 + 20);
    EXPECT_EQ(top->IsModified(), 0);
    a = 4;
    EXPECT_EQ(top->IsModified(), 1);
    // The call has to reach the nested rows as well: the inner row watches the same int and would
    // otherwise keep the whole structure modified.
    top->RememberValue();
    EXPECT_EQ(top->IsModified(), 0);
}

TEST(EditElementsTest, ExpandingARollUpMovesLaterRowsByItsContent) {
    PANEL panel;
    // One sibling lies above the roll-up and one below it, to show that only rows further down are
    // moved.
    FAKE_WINDOW above(OTI::CONTROL_KIND::EDITOR, &panel.window, OTI::WIN_RECT{0, 0, 200, 18}, "");
    OTI::WinRollUp rollUp;
    ASSERT_TRUE(rollUp.Create("Font", &panel.window, 0, 20, 200));
    FAKE_WINDOW below(OTI::CONTROL_KIND::EDITOR, &panel.window, OTI::WIN_RECT{0, 45, 200, 18}, "");
    EXPECT_EQ(rollUp.Window()->GetRect().height, 18);
    FAKE_WINDOW content(OTI::CONTROL_KIND::EDITOR, nullptr, OTI::WIN_RECT{0, 0, 100, 100}, "");
    rollUp.AttachHolder(&content);
    EXPECT_EQ(content.GetParent(), rollUp.Holder());
    // The holder is 2 narrower than the roll-up on both sides, 196 in all, and the content 100
    // wide is centred in it at x = 48.
    EXPECT_EQ(content.GetRect().x, (200 - 4 - 100) / 2);
    const int panelHeight = panel.window.GetRect().height;

    rollUp.Toggle();
    EXPECT_TRUE(rollUp.IsExpanded());
    EXPECT_EQ(below.GetRect().y, 45 + 103);
    EXPECT_EQ(above.GetRect().y, 0);
    // The holder begins at 19 and is 100 high, and 2 more follow below it: 121, which is 103 more
    // than the collapsed 18. Later rows and the panel shift by that same 103.
    EXPECT_EQ(rollUp.Window()->GetRect().height, 121);
    EXPECT_EQ(rollUp.Holder()->GetRect(), (OTI::WIN_RECT{2, 19, 196, 100}));
    EXPECT_EQ(panel.window.GetRect().height, panelHeight + 103);

    // The content grows by 10: later rows move by the difference only.
    content.SetRect(OTI::WIN_RECT{48, 0, 100, 110});
    // Resizing the content is followed by an explicit CheckHeight, which brings the shift from 103
    // to 113.
    rollUp.CheckHeight();
    EXPECT_EQ(below.GetRect().y, 45 + 113);

    rollUp.Toggle();
    // Collapsing takes back the current 113, not the 103 of the first expansion; otherwise the row
    // would end at 55.
    EXPECT_EQ(below.GetRect().y, 45);
    EXPECT_EQ(panel.window.GetRect().height, panelHeight);
    EXPECT_EQ(rollUp.Holder()->GetRect().height, 0);
}

TEST(EditElementsTest, NamedWindowsReopenWhereTheyWereClosed) {
    FAKE_CONTROLS controls;
    {
        // The inner scope ends this window's life before a second one with the same name is
        // created.
        OTI::BASE_WIN window;
        ASSERT_TRUE(window.Create(OTI::CONTROL_KIND::EDITOR, nullptr, 1, 2, 3, 4, "Props"));
        EXPECT_EQ(window.Window()->GetRect(), (OTI::WIN_RECT{1, 2, 3, 4}));  // nothing stored yet
        window.Window()->SetRect(OTI::WIN_RECT{10, 20, 300, 200});
        // The rectangle was set directly on the control, so the handler for moves is called by
        // hand before the stored values are read.
        window.OnMovedOrSized();
    }
    const std::string key = OTI::WindowPositionKey().c_str();
    EXPECT_EQ(platform::ReadSettingsValue(key, "CX_Props").value_or(""), "300");
    OTI::BASE_WIN again;
    ASSERT_TRUE(again.Create(OTI::CONTROL_KIND::EDITOR, nullptr, 1, 2, 3, 4, "Props"));
    // The stored rectangle wins over the 1, 2, 3, 4 passed to Create, which serve only as
    // defaults.
    EXPECT_EQ(again.Window()->GetRect(), (OTI::WIN_RECT{10, 20, 300, 200}));

    // Unreadable values give the defaults.
    platform::WriteSettingsValue(key, "X_Other", "12abc");
    platform::WriteSettingsValue(key, "CY_Other", "99999999999");
    EXPECT_EQ(OTI::LoadWindowPosition("Other", OTI::WIN_RECT{5, 6, 7, 8}), (OTI::WIN_RECT{5, 6, 7, 8}));
    EXPECT_EQ(OTI::LoadWindowPosition("Missing", OTI::WIN_RECT{5, 6, 7, 8}), (OTI::WIN_RECT{5, 6, 7, 8}));
}

}  // namespace

namespace {

struct FONT_ROW {
    OLOGFONT Font;
    std::int32_t Size = 0;
    std::int32_t Shown = 0;
};

// Describes FONT_ROW to the editor by name, offset and member type. The order of the AddMember
// calls gives the member indices the test relies on: Font 0, Size 1, Shown 2. CheckLayout follows
// once all members are known.
class FONT_ROW_TYPE : public OTI::STRUCTURE_TYPEINFO {
public:
    FONT_ROW_TYPE() : STRUCTURE_TYPEINFO(0, "FONT_ROW", "", sizeof(FONT_ROW), "FONT_ROW", "TEST") {
        AddMember("Font", "", offsetof(FONT_ROW, Font), OTI::FindType(kOlogfontTypeId));
        AddMember("Size", "", offsetof(FONT_ROW, Size), OTI::NewIntMemberType());
        AddMember("Shown", "", offsetof(FONT_ROW, Shown), OTI::NewFlagMemberType());
        CheckLayout();
    }
    void* New() const override { return new FONT_ROW(); }
    void DeleteValue(void* value) const override { delete static_cast<FONT_ROW*>(value); }
    // These operations do nothing, so the type suits only values that the test builds itself and
    // edits in place; it cannot be used to copy a FONT_ROW.
    void Construct(void*) const override {}
    void CopyConstruct(void*, const void*) const override {}
    void Assign(void*, const void*) const override {}
    void Destruct(void*) const override {}
};

TEST(EditElementsTest, AStructureEditorHasARowPerMemberAndRebinds) {
    PANEL panel;
    const FONT_ROW_TYPE type;
    FONT_ROW first;
    first.Size = 12;
    first.Font.FaceName = "Arial";
    GCPTR<OTI::BASE_WIN_ELEMENT> editor =
        type.CreateWinElement(panel.Handle(), &first, 60, 0, 10, 240, 0, "Row");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->children.Count(), 4);  // nested editor, its roll-up, size, shown
    EXPECT_EQ(editor->children[0].member, 0);
    EXPECT_EQ(editor->children[1].member, -1);
    EXPECT_EQ(editor->children[2].member, 1);
    // Fifteen rows, the seven of height 22 matching the drop-down row measured above and the
    // others plain rows of 20: 20 + 80 + 154 + 60 = 314.
    const int fontRows = 20 + 4 * 20 + 7 * 22 + 3 * 20;
    EXPECT_EQ(editor->children[0].element->GetHeight(1), fontRows);
    // Depth 1 gives 63, the roll-up header and the two number rows; the font's own rows join at
    // depth 2 and make it 377.
    EXPECT_EQ(editor->GetHeight(1), 23 + 20 + 20);
    EXPECT_EQ(editor->GetHeight(2), 23 + 20 + 20 + fontRows);
    auto& size = static_cast<OTI::INT_WIN_ELEMENT&>(*editor->children[2].element).Control();
    // The editor starts at y = 10 and the header takes 23, so Size sits at 33. The nested font
    // editor takes no room here because its window is inside the roll-up's holder.
    EXPECT_EQ(size.Window()->GetRect().y, 10 + 23);
    auto& rollUp = static_cast<OTI::ROLLUP_WIN_ELEMENT&>(*editor->children[1].element).Control();
    EXPECT_EQ(rollUp.Holder()->ChildCount(), 1);
    EXPECT_EQ(rollUp.Holder()->GetChild(0)->GetRect().height, fontRows);

    FONT_ROW second;
    second.Size = 30;
    second.Font.FaceName = "Courier";
    type.BindWinElement(editor, &second);
    // size was obtained before the rebinding and is still valid: BindWinElement keeps the rows and
    // points them at the second value, down into the nested font editor.
    EXPECT_EQ(size.EditLine().GetText(), CORE::STRING("30"));
    auto& face = static_cast<OTI::STRING_WIN_ELEMENT&>(*editor->children[0].element->children[0].element);
    EXPECT_EQ(face.Control().EditLine().GetText(), CORE::STRING("Courier"));
    EXPECT_EQ(editor->IsModified(), 1);  // the remembered values are the first value's
    editor->RememberValue();
    EXPECT_EQ(editor->IsModified(), 0);
}

}  // namespace
