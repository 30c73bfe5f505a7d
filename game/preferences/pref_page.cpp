/*
 * Carries out the shared work of the pages: remembering a placement's last page, passing help
 * files to the dialog frame, and placing and filling controls. The combo helpers work through the
 * box's list pointer and accept a box without one, so a page can call them unguarded.
 */
#include "preferences/pref_page.h"

#include <algorithm>
#include <cstring>

#include "dialogs/controls/combo_box.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "ui/screens/art_hlp_dialog.h"

namespace UI {

REMEMBERED_PAGE& PrefRememberedPage(PREF_PLACEMENT placement) {
    static REMEMBERED_PAGE pages[2];
    return pages[placement == PREF_PLACEMENT::ARENA ? 0 : 1];
}

// The cast yields null for a null owner or another kind of dialog, and the help is then left
// unset.
void SetPageHelp(DIALOG* owner, const char* textFile, const char* htmlFile) {
    if (auto* frame = dynamic_cast<ART_HLP_DIALOG*>(owner)) {
        frame->SetHelpTextFile(textFile);
        frame->SetHelpHTMLFileName(htmlFile);
    }
}

// Run it after the items are added, since the fit depends on the rows present.
void SizeComboList(COMBO_BOX& combo) {
    if (combo.list == nullptr)
        return;
    combo.list->autoFit = 0;
    combo.FitListRows();
}

void Place(BASE_CNTR& control, int x, int y, int w, int h) {
    control.MoveTo(x, y);
    control.SetSize(w, h);
}

void PlaceLabel(PREF_OPTION_CONTROLS::TEXT& label, int textId, int x, int y, int w, int h, bool right) {
    label.SetText(GAME::GameText(textId));
    label.colour = 0;  // the page shows through
    label.textColour = 15;
    if (right)
        label.SetAlignment(kAlignRight);
    Place(label, x, y, w, h);
}

void PlaceButton(PREF_OPTION_CONTROLS::BUTTON_& button, int textId, int x, int y, int w, int h) {
    button.SetText(GAME::GameText(textId));
    Place(button, x, y, w, h);
}

void ClearItems(COMBO_BOX& combo) {
    if (combo.list != nullptr)
        combo.list->Clear();
    // The box's own text is emptied even when it has no list.
    combo.SetText("");
}

void AddItem(COMBO_BOX& combo, const char* text, std::intptr_t value) {
    if (combo.list != nullptr)
        combo.list->AddString(text, value);
}

// An element in range but without any text column also gives "".
CORE::STRING ItemText(const COMBO_BOX& combo, int index) {
    if (combo.list == nullptr || index < 0 || index >= combo.list->Count())
        return "";
    const LIST_BOX_ELEM& e = combo.list->elements[index];
    return e.texts.Count() > 0 ? e.texts[0] : CORE::STRING("");
}

// Gives -1 when the box has no list, an index ItemText answers with "".
int SelectedItem(const COMBO_BOX& combo) {
    return combo.list != nullptr ? combo.list->selected : -1;
}

// The size must be at least 1, as size - 1 would wrap at 0. Zeroing first supplies the terminator
// strncpy omits on a cut: "abcdef" into 4 bytes leaves "abc" and a zero.
void CopyToField(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text != nullptr ? text : "", size - 1);
}

}  // namespace UI
