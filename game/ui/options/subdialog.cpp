/*
 * Gathers controls into the page on top of a construction stack, then hides and shows that page by
 * exchanging the controls' live states with recorded ones. The stack has no container: each page
 * links to the one below through enclosing, and EndConstruction or an early destructor pops it.
 * The three vectors run in parallel, and a control's recorder index addresses its slot in each.
 * Hide and Show refuse a page whose construction was not closed.
 */
#include "ui/options/subdialog.h"

#include "dialogs/dialog_stack.h"
#include "files/fatal_report.h"

namespace UI {

SUBDIALOG* SUBDIALOG::s_building = nullptr;
LAYOUT_CURSOR SUBDIALOG::s_cursor;

SUBDIALOG_END::SUBDIALOG_END() {
    SUBDIALOG::EndConstruction(this);
}

SUBDIALOG::SUBDIALOG() : enclosing(s_building) {
    s_building = this;
}

SUBDIALOG::~SUBDIALOG() {
    // A page destroyed before its End (a throwing member) leaves the stack.
    if (s_building == this)
        s_building = enclosing;
}

SUBDIALOG_END* SUBDIALOG::EndConstruction(SUBDIALOG_END* end) {
    SUBDIALOG* page = s_building;
    if (page == nullptr)
        return end;
    page->owner = DialogBeingBuilt();
    page->built = 1;
    s_building = page->enclosing;
    return end;
}

void SUBDIALOG::AddControl(BASE_CNTR* control) {
    // The control's toolkit base is already constructed here, because SUBDIALOGS lists it before
    // the recorder; enabled and visible can therefore be read.
    controls.push_back(control);
    enabledStates.push_back(control->enabled);
    visibleStates.push_back(control->visible);
}

void SUBDIALOG::RequireBuilt() const {
    if (built == 0)
        GAME::FatalError(
            "SUBDIALOG : construction not completed\n  (write 'SUBDIALOG_END End;' after all members of "
            "subdialog!)\n");
}

void SUBDIALOG::Hide() {
    RequireBuilt();
    if (hidden != 0)
        return;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        enabledStates[i] = controls[i]->enabled;
        visibleStates[i] = controls[i]->visible;
        controls[i]->Enable(0);
        controls[i]->SetVisible(0);
    }
    // Set only after the loop. With it set earlier, Enable(0) and SetVisible(0) would go to the
    // records, overwriting the saved states and leaving the controls on screen.
    hidden = 1;
    OnHide();
    // Cleared after OnHide, so an override can still recognise the page's first hiding.
    neverHidden = 0;
}

void SUBDIALOG::Show() {
    RequireBuilt();
    if (hidden == 0)
        return;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Not hidden for the two calls, so they reach the control itself.
        hidden = 0;
        controls[i]->Enable(enabledStates[i]);
        controls[i]->SetVisible(visibleStates[i]);
        hidden = 1;
    }
    hidden = 0;
    OnShow();
}

void SUBDIALOG::EnableAll(int flag) {
    enabledFlag = flag;
    for (BASE_CNTR* control : controls) control->Enable(flag);
}

SUBDIALOGS_RECORDER::SUBDIALOGS_RECORDER(BASE_CNTR* control) : page(SUBDIALOG::s_building) {
    if (page == nullptr)
        return;  // a control outside any page behaves as a plain one
    page->AddControl(control);
    // Pointers to the vectors, not to elements, stay valid while later controls make the vectors
    // grow.
    enabledStates = &page->enabledStates;
    visibleStates = &page->visibleStates;
    // The slot AddControl has just appended: the third control of a page gets index 2.
    index = static_cast<int>(page->controls.size()) - 1;
}

void MoveToCell(BASE_CNTR& control, int x, int y) {
    LAYOUT_CURSOR& cursor = SUBDIALOG::s_cursor;
    if (x != -1)
        cursor.x = x;
    if (y != -1)
        cursor.y = y;
    control.MoveTo(cursor.x, cursor.y);
}

void MoveToNextRow(BASE_CNTR& control, int y) {
    LAYOUT_CURSOR& cursor = SUBDIALOG::s_cursor;
    if (y == -1) {
        // Row 40 with step 14 gives 54. A sum of -1 leaves the row alone, since -1 stands for "no
        // coordinate".
        const int next = cursor.y + cursor.step;
        if (next != -1)
            cursor.y = next;
    } else {
        cursor.y = y;
    }
    control.MoveTo(cursor.x, cursor.y);
}

void MoveRightOfLabel(BASE_CNTR& control, int labelWidth) {
    control.MoveTo(SUBDIALOG::s_cursor.x + labelWidth, SUBDIALOG::s_cursor.y);
}

}  // namespace UI
