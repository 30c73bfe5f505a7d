/*
 * Fills the option choices and runs the entries and speed texts that show a stored metric value in
 * the player's units. The controls keep the value itself in metres or metres per second and derive
 * the text from it, so the text is never the source except when a typed length is read in
 * METERS_EDIT::OnChanged.
 */
#include "arena_setup/options/option_controls.h"

#include "arena_setup/options/option_units.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"

namespace UI {

void ARENA_OPTION_CONTROLS::FillChoice(COMBO_BOX_& box, std::initializer_list<int> textIds, int value) {
    std::vector<std::string> texts;
    for (int id : textIds) texts.emplace_back(GAME::GameText(id));
    FillChoiceTexts(box, texts, value);
}

void ARENA_OPTION_CONTROLS::FillChoiceTexts(COMBO_BOX_& box, const std::vector<std::string>& texts,
                                            int value) {
    FillItems(box, texts);
    const int count = box.list->Count();
    // The range is checked against the filled list, so the items must be added first.
    box.Select(value >= 0 && value < count ? value : 0, 0);
}

void ARENA_OPTION_CONTROLS::FillItems(COMBO_BOX_& box, const std::vector<std::string>& texts) {
    box.list->Clear();
    // The box is enabled just while an item is added and then gets its former state back, so a
    // disabled box can be filled and stays disabled.
    const int keptEnabled = box.enabled;
    for (const std::string& text : texts) {
        box.COMBO_BOX::Enable(1);
        box.AddElem(box.list->Count(), text.c_str(), 0, 0, 0, 15, 0);
        box.COMBO_BOX::Enable(keptEnabled);
    }
    const int count = box.list->Count();
    if (count >= 1) {
        int rows = count;
        const int rowHeight = box.list->rowHeight;
        const int room = kListBottom - box.list->top;
        // With the list top at 400 there is room for 189 units. Twelve rows of 20 need 240, so 9
        // rows are shown with the scroller. The height test also guards the division.
        if (rowHeight > 0 && room < rows * rowHeight) {
            rows = room / rowHeight;
            box.list->SetAlwaysDrawScroller(1);
        }
        box.SetListRows(rows);
    }
}

ARENA_OPTION_CONTROLS::TEXT::TEXT() {
    colour = 0;
    thickness = 0;
}

ARENA_OPTION_CONTROLS::EDIT_BOX::EDIT_BOX() : UI::EDIT_BOX(1) {
    thickness = 0;
}

void ARENA_OPTION_CONTROLS::EDIT_BOX::Draw() {
    colour = enabled != 0 ? 0x77FFFFFFu : 0x777F7F7Fu;
    UI::EDIT_BOX::Draw();
}

void ARENA_OPTION_CONTROLS::METERS_EDIT::SetValue(double value) {
    metres = value;
    SetText(WholeText(ShownLength(value)).c_str());
    MoveCaretToEnd();
}

// The typed number is rounded to a whole shown unit before conversion. In feet, 100.7 becomes 101
// and is kept as 30.7848 m. SetValue runs in either case, so text without a number is replaced by
// the old value.
int ARENA_OPTION_CONTROLS::METERS_EDIT::OnChanged() {
    const std::optional<double> typed = ReadNumber(GetText().c_str());
    noNumber = typed.has_value() ? 0 : 1;
    if (typed.has_value())
        metres = TypedLengthMetres(ShownWhole(*typed));
    SetValue(metres);
    return 1;
}

void ARENA_OPTION_CONTROLS::METERS_EDIT::Draw() {
    EDIT_BOX::Draw();
    const RECT r = ScreenRect();
    const int unit = MetricUnits() ? kMetresText : kFeetText;
    DrawText(DefaultDialogFontNumber(), enabled != 0 ? GetTextColorNumber() : 16, r.right + 10, r.top + 10,
             GAME::GameText(unit));
}

void ARENA_OPTION_CONTROLS::METERS_PER_SECOND::SetValue(double value) {
    speed = value;
    SetText(ClimbSpeedText(value).c_str());
}

// Writes the text again from the stored speed, so the text cannot drift from it.
int ARENA_OPTION_CONTROLS::METERS_PER_SECOND::OnChanged() {
    SetValue(speed);
    return 1;
}

void ARENA_OPTION_CONTROLS::KM_PER_HOUR::SetValue(double value) {
    speed = value;
    SetText(TravelSpeedText(value).c_str());
}

int ARENA_OPTION_CONTROLS::KM_PER_HOUR::OnChanged() {
    SetValue(speed);
    return 1;
}

}  // namespace UI
