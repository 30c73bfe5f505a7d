/*
 * Binds check boxes, sliders and choices to members of one realism set, each named by a pointer to
 * member. No control keeps a reference to the set itself: every read and write asks the dialog
 * state for it again, so after the edited level changes a LoadValue call is enough to point a
 * control at the new set. Changes by the player go straight into the set, a slider's through a
 * setter.
 */
#include "arena_setup/options/arena_options.h"
#include "dialogs/controls/list_box.h"
#include "files/game_texts.h"

namespace UI {

PLN_PHYS_OPTIONS& EditedPhysSet() {
    return ArenaOptionsState().EditedSet();
}

bool EditingRealistic() {
    return ArenaOptionsState().editedRealism == 2;
}

PHYS_CONTROLS::LABEL::LABEL(int textId, int x, int y, int width) {
    SetCaption(GAME::GameText(textId));
    MoveTo(x, y);
    SetSize(width, kLabelHeight);
}

PHYS_CONTROLS::FLAG::FLAG(FLAG_MEMBER m, int x, int y) : member(m) {
    MoveTo(x, y);
    LoadValue();
}

void PHYS_CONTROLS::FLAG::LoadValue() {
    SetChecked(EditedPhysSet().*member != 0 ? 1 : 0, 0);
}

int PHYS_CONTROLS::FLAG::OnCheckChanged(int state) {
    EditedPhysSet().*member = state != 0 ? 1 : 0;
    return 1;
}

PHYS_CONTROLS::SLIDER::SLIDER(FLOAT_MEMBER m, SETTER s, SLIDER_ENDS ends, double off)
    : OPTION_SLIDER(ends), member(m), setter(s), offset(off) {
    LoadValue();
}

void PHYS_CONTROLS::SLIDER::LoadValue() {
    ShowValue(static_cast<double>(EditedPhysSet().*member) + offset);
}

// Takes off the offset LoadValue added: with an offset of 5, a member of 10 is shown as 15 and
// goes back to the setter as 10.
int PHYS_CONTROLS::SLIDER::OnChanged() {
    (EditedPhysSet().*setter)(static_cast<float>(GetValue() - offset));
    return 1;
}

PHYS_CONTROLS::CHOICE::CHOICE(FLAG_MEMBER m, ITEMS items, int x, int y, int width)
    : member(m), refused(items.refusedAtRealistic), toward(items.toward) {
    for (int id : items.textIds)
        if (count < kMaxItems)
            ids[count++] = id;
    MoveTo(x, y);
    SetSize(width, kLabelHeight);
    LoadValue();
}

void PHYS_CONTROLS::CHOICE::LoadValue() {
    list->Clear();
    const int keptEnabled = enabled;
    // -1 matches no item, so nothing is refused at the other levels.
    const int refusedNow = EditingRealistic() ? refused : -1;
    for (int i = 0; i < count; ++i) {
        // An available item takes the enabled look, a refused one the
        // disabled look (light grey, indented).
        MN_COMBO_BOX::Enable(i == refusedNow ? 0 : 1);
        list->AddElem(list->Count(), GAME::GameText(ids[i]), 0, 0, textColour, 15, 0, i == refusedNow ? 0 : 1,
                      0, 0);
        MN_COMBO_BOX::Enable(keptEnabled);
    }
    FitListRows();
    std::int32_t& value = EditedPhysSet().*member;
    // Clamps a stored value to the list: with 3 items, 7 becomes 2 and -1 becomes 0.
    int index = value < 0 ? 0 : value >= count ? count - 1 : value;
    if (index == refusedNow)
        index += toward;
    // Read-only, the clamped item is shown but the set keeps its value.
    if (!ARENA_OPTIONS::Connected())
        value = index;
    shown = index;
    Select(index, 0);
}

int PHYS_CONTROLS::CHOICE::OnSelChange(int index) {
    shown = index;
    EditedPhysSet().*member = index;
    return 1;
}

}  // namespace UI
