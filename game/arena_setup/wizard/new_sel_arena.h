#pragma once

// The saved-arena chooser, UI::NEW_SEL_ARENA ("New_Sel_Arena_dlg.txt"): the
// lobby's arenas under text 1528 and the saved arena files under 1529, each
// group by name. OK or a double click opens the wizard's main tab on a copy
// of the row's definition with the rules of a player-made arena; a lobby
// arena whose definition has not arrived is asked for online (212, the
// chooser disabled for at most 10 s, 1521 after). DELETE removes a saved
// file (1530 when it cannot).

#include <cstdint>
#include <vector>

#include "arena_setup/wizard/chooser_rows.h"
#include "base/events/receivers.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/timeout_dialog.h"
#include "ui/lobby_events.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class NEW_SEL_ARENA : public TIMEOUT_DIALOG, public GAME::RECEIVER<EVENT_LOBBY_NEW_GAME_DEF> {
public:
    static constexpr std::uint32_t kWaitMs = 10000;
    // The list rows' user values.
    static constexpr int kHeadingRow = 0, kFileRow = 1, kLobbyRow = 2;

    // The row whose text is exactly selectRow is selected (none for empty).
    explicit NEW_SEL_ARENA(const char* selectRow);

    void UpdateButtons();
    // 1 when the wizard's main tab was built.
    int OpenSelected();
    int Ok() { return OpenSelected() == 1 ? 0 : 1; }
    int Cancel() { return 0; }
    int Delete();
    using TIMEOUT_DIALOG::Receive;
    void Receive(EVENT_LOBBY_NEW_GAME_DEF& event) override;
    int OnTimeOut() override;

    template <int (NEW_SEL_ARENA::*ACTION)()>
    class BUTTON : public BUTTON_SPEC_100x31 {
    public:
        BUTTON(const char* controlName, NEW_SEL_ARENA& owner)
            : BUTTON_SPEC_100x31(controlName), owner_(owner) {}
        int OnClick() override { return (owner_.*ACTION)(); }

    private:
        NEW_SEL_ARENA& owner_;
    };
    class ARENAS_LIST_BOX : public LIST_BOX {
    public:
        explicit ARENAS_LIST_BOX(NEW_SEL_ARENA& owner) : LIST_BOX("ARENAS_LIST_BOX"), owner_(owner) {}
        int OnSelChange(int) override;
        int OnElemDoubleClick(int) override { return owner_.OpenSelected() == 1 ? 0 : 1; }

    private:
        NEW_SEL_ARENA& owner_;
    };

    BUTTON<&NEW_SEL_ARENA::Cancel> cancelButton{"CANCEL_BUTTON", *this};
    BUTTON<&NEW_SEL_ARENA::Ok> okButton{"OK_BUTTON", *this};
    BUTTON<&NEW_SEL_ARENA::Delete> deleteButton{"DELETE_BUTTON", *this};
    ARENAS_LIST_BOX arenasList{*this};
    // The list's rows in its order.
    std::vector<NEW_ARENA_CHOOSER::ROW> rows;

private:
    void FillList(const char* selectRow);
    const NEW_ARENA_CHOOSER::ROW* SelectedRow() const;
};

}  // namespace UI
