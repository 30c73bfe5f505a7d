/*
 * Fills one list from the lobby's entries and the saved files and keeps rows parallel to it, so
 * the list's selected index is also an index into rows. Opening turns the selected row into a
 * definition that the new wizard page then owns. A lobby row without its definition takes two
 * passes: OpenSelected sends a request, starts the timeout and disables the dialog, then Receive
 * runs OpenSelected again when a definition arrives. OnTimeOut ends a wait that got no answer.
 */
#include "arena_setup/wizard/new_sel_arena.h"

#include <memory>
#include <string>

#include "arena_setup/wizard/main_na_dialog.h"
#include "arena_setup/wizard/new_arena_lobby.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "net/network_client.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

namespace {

constexpr int kOkText = 1500;
constexpr int kScrollerWidth = 20;

void Tell(int text) {
    // The toolkit's stack owns the box from here on.
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(text), GAME::GameText(kOkText), "");
}

}  // namespace

int NEW_SEL_ARENA::ARENAS_LIST_BOX::OnSelChange(int) {
    owner_.UpdateButtons();
    return 1;
}

NEW_SEL_ARENA::NEW_SEL_ARENA(const char* selectRow) : TIMEOUT_DIALOG("NEW_SEL_ARENA") {
    colour = 0xFF000000u;
    auto* scroller = new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
    scroller->colour = 0;
    arenasList.SetScroller(scroller, kScrollerWidth);
    arenasList.useElementAlignment = 1;
    LoadFromFile("New_Sel_Arena_dlg.txt");
    FillList(selectRow);
    // Comes last because it reads the rows and the selection that FillList leaves.
    UpdateButtons();
}

void NEW_SEL_ARENA::FillList(const char* selectRow) {
    std::vector<NEW_ARENA_CHOOSER::LOBBY_ENTRY> entries;
    if (NEW_ARENA_LOBBY* lobby = GAME::Installed<NEW_ARENA_LOBBY>())
        entries = lobby->Entries();
    // Without an installed lobby entries stays empty, and the rows come from the saved files
    // alone.
    rows = NEW_ARENA_CHOOSER::BuildRows(entries, SAVED_ARENAS::List());
    for (const NEW_ARENA_CHOOSER::ROW& row : rows) {
        const bool heading = row.kind == NEW_ARENA_CHOOSER::ROW_KIND::kHeading;
        const int kind = heading                                          ? kHeadingRow
                         : row.kind == NEW_ARENA_CHOOSER::ROW_KIND::kFile ? kFileRow
                                                                          : kLobbyRow;
        arenasList.AddItem(heading ? GAME::GameText(row.textNumber) : row.text.c_str(), arenasList.backColour,
                           arenasList.selectedBackColour, arenasList.textColour,
                           arenasList.selectedTextColour, kind, heading ? 0 : 1,
                           heading ? kAlignCenter : kAlignLeft, 0);
    }
    const int found = selectRow != nullptr ? NEW_ARENA_CHOOSER::FindRow(rows, selectRow) : -1;
    if (found >= 0)
        arenasList.Select(found, 0);
}

// The pointer goes into rows, so erasing or refilling rows invalidates it. With 4 rows, index -1
// and index 4 both give null, as does a heading.
const NEW_ARENA_CHOOSER::ROW* NEW_SEL_ARENA::SelectedRow() const {
    const int index = arenasList.selected;
    if (index < 0 || index >= static_cast<int>(rows.size()) ||
        rows[index].kind == NEW_ARENA_CHOOSER::ROW_KIND::kHeading)
        return nullptr;
    return &rows[index];
}

void NEW_SEL_ARENA::UpdateButtons() {
    const NEW_ARENA_CHOOSER::ROW* row = SelectedRow();
    okButton.Enable(row != nullptr ? 1 : 0);
    deleteButton.Enable(row != nullptr && row->kind == NEW_ARENA_CHOOSER::ROW_KIND::kFile ? 1 : 0);
}

int NEW_SEL_ARENA::OpenSelected() {
    const NEW_ARENA_CHOOSER::ROW* row = SelectedRow();
    if (row == nullptr)
        return 0;
    std::unique_ptr<GAME_DEF> definition;
    std::string fileName;
    if (row->kind == NEW_ARENA_CHOOSER::ROW_KIND::kFile) {
        SAVED_ARENAS::READ_RESULT read = SAVED_ARENAS::Read(row->text);
        // The message and the definition are tested apart: a read that yields both shows the box
        // and still opens the wizard.
        if (read.message != 0)
            Tell(read.message);
        if (read.definition == nullptr)
            return 0;
        definition = std::move(read.definition);
        // Only a saved arena passes a file name on; for a lobby row it stays empty.
        fileName = row->text;
    } else {
        NEW_ARENA_LOBBY* lobby = GAME::Installed<NEW_ARENA_LOBBY>();
        GAME_DEF* source = lobby != nullptr ? lobby->Definition(row->key) : nullptr;
        if (source == nullptr) {
            if (lobby != nullptr && NewArenaOnline()) {
                // The wait starts before the request goes out, since Receive ignores a definition
                // while timeoutActive is 0.
                StartTimeout(kWaitMs);
                Enable(0);
                lobby->RequestDefinition(row->key);
            }
            return 0;
        }
        // The wizard edits a copy, so the custom rules set below do not reach the lobby's own
        // definition.
        definition = GAME_DEF::Copy(*source);
        if (definition == nullptr)
            return 0;
    }
    definition->SetCustomArenaRules();
    // The toolkit's stack owns the page from here on.
    new MAIN_NA_DIALOG(fileName, row->text, std::move(definition), 1, 0);
    return 1;
}

int NEW_SEL_ARENA::Delete() {
    const NEW_ARENA_CHOOSER::ROW* row = SelectedRow();
    if (row == nullptr || row->kind != NEW_ARENA_CHOOSER::ROW_KIND::kFile)
        return 1;
    const int failed = SAVED_ARENAS::Delete(row->text);
    if (failed != 0) {
        Tell(failed);
        return 1;
    }
    // The index is taken before the list changes. The list and rows must lose the same index, or
    // later selections would open the wrong arena; row dangles after the erase.
    const int index = arenasList.selected;
    arenasList.RemoveElem(index);
    rows.erase(rows.begin() + index);
    UpdateButtons();
    return 1;
}

void NEW_SEL_ARENA::Receive(EVENT_LOBBY_NEW_GAME_DEF&) {
    // Only a chooser waiting for a definition tries its row again: any
    // definition arriving while the player looks would open the wizard.
    if (timeoutActive == 0)
        return;
    if (TopDialog() == this && enabled == 0)
        Enable(1);
    // Cleared before the retry, not after: if the definition that came was for another arena,
    // OpenSelected asks again and starts a new wait, which a later clearing would cancel.
    timeoutActive = 0;
    if (OpenSelected() == 1)
        CloseDialogsDownTo(1, this);
}

int NEW_SEL_ARENA::OnTimeOut() {
    Tell(kNewArenaNoAnswerText);
    // Ends the disabling done in OpenSelected, so the player can choose again.
    Enable(1);
    return 1;
}

}  // namespace UI
