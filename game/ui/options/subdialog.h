#pragma once

// The pages of tabbed option dialogs. A page (SUBDIALOG) is a group of one
// dialog's controls shown and hidden as a whole; while it is hidden it
// records what each control is to become (enabled, visible) and applies it
// at the next showing. Each option control joins the page under
// construction through its recorder (SUBDIALOGS_RECORDER) as it is
// constructed; the wrappers SUBDIALOGS<T> join a toolkit control class with
// a recorder. A page subclass declares its option controls, then one
// SUBDIALOG_END member named End, whose construction closes the page.
//
// The construction stack (SUBDIALOG::s_building) and the layout cursor are
// process-wide: one dialog is constructed at a time, start to end, on the
// game thread.

#include <utility>
#include <vector>

#include "dialogs/control.h"

namespace UI {

class DIALOG;
class SUBDIALOG;

// The layout cursor: the page's column, the current row and the row step
// (dialog units). It keeps its values from one page constructor to the next.
struct LAYOUT_CURSOR {
    int x = 0;
    int y = 0;
    int step = 0;
};

// Constructed after all option controls of a page: ends its construction.
struct SUBDIALOG_END {
    SUBDIALOG_END();
};

class SUBDIALOG {
public:
    SUBDIALOG();
    SUBDIALOG(const SUBDIALOG&) = delete;
    SUBDIALOG& operator=(const SUBDIALOG&) = delete;
    virtual ~SUBDIALOG();

    virtual void Reserved() {}
    // After the controls were restored / hidden.
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Closes the page under construction: its owner the dialog last added,
    // built, the stack popped. Answers end unchanged.
    static SUBDIALOG_END* EndConstruction(SUBDIALOG_END* end);
    void AddControl(BASE_CNTR* control);

    // The controls' states recorded, each disabled and hidden, OnHide; an
    // already hidden page is left as it is. Fatal on a page without End.
    void Hide();
    // A hidden page: the recorded states applied, then OnShow. Fatal on a
    // page without End.
    void Show();
    // Enables or disables every control (recorded while hidden).
    void EnableAll(int flag);

    DIALOG* owner = nullptr;
    SUBDIALOG* enclosing = nullptr;
    int built = 0;
    int neverHidden = 1;
    int hidden = 0;
    int enabledFlag = 1;
    std::vector<BASE_CNTR*> controls;  // not owned
    std::vector<int> enabledStates;
    std::vector<int> visibleStates;

    static SUBDIALOG* s_building;
    static LAYOUT_CURSOR s_cursor;

private:
    void RequireBuilt() const;
};

// The registration link of one option control.
class SUBDIALOGS_RECORDER {
public:
    explicit SUBDIALOGS_RECORDER(BASE_CNTR* control);
    SUBDIALOGS_RECORDER(const SUBDIALOGS_RECORDER&) = delete;
    SUBDIALOGS_RECORDER& operator=(const SUBDIALOGS_RECORDER&) = delete;
    virtual ~SUBDIALOGS_RECORDER() = default;

    // Fills the control from the current settings.
    virtual void LoadValue() {}

    // True while the page is hidden: the state goes to the record.
    bool Records() const { return page != nullptr && page->hidden != 0; }

    SUBDIALOG* page = nullptr;
    std::vector<int>* enabledStates = nullptr;
    std::vector<int>* visibleStates = nullptr;
    int index = -1;
};

// A toolkit control joined with its recorder; its dialog reaches the
// dialog's other pages and members.
template <class T>
class SUBDIALOGS : public T, public SUBDIALOGS_RECORDER {
public:
    template <class... ARGS>
    explicit SUBDIALOGS(ARGS&&... args)
        : T(std::forward<ARGS>(args)...), SUBDIALOGS_RECORDER(this), dialog(this->GetDialog()) {}

    void SetVisible(int flag) override {
        if (Records())
            (*visibleStates)[static_cast<std::size_t>(index)] = flag;
        else
            T::SetVisible(flag);
    }
    void Enable(int flag) override {
        if (Records())
            (*enabledStates)[static_cast<std::size_t>(index)] = flag;
        else
            T::Enable(flag);
    }

    DIALOG* dialog;
};

// The cursor's coordinates replaced by those not -1; the control moved there.
void MoveToCell(BASE_CNTR& control, int x, int y);
// y -1: the next row (unless that sum is -1); else row y. The control moved there.
void MoveToNextRow(BASE_CNTR& control, int y);
// A value control right of its label on the cursor's row; the cursor stays.
void MoveRightOfLabel(BASE_CNTR& control, int labelWidth);

}  // namespace UI
