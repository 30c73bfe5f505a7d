/*
 * Holds back the loss of unsaved bindings until the player has chosen to save or discard them. Two
 * marks in the placement state link the check and the warning over several calls: warningOpen
 * stands from the opening of the warning to its OnClose, and answered lets the next check pass
 * after the question was put during a screen change. A failed reload is remembered in loadFailed
 * and reported from OnClose.
 */
#include "preferences/keys_leave_check.h"

#include <memory>
#include <typeindex>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "defs/game_def.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "preferences/keys_page.h"
#include "preferences/keys_state.h"
#include "preferences/scheme_popups.h"
#include "ui/screen_session.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;
namespace {

constexpr int kTabKey = 15, kEnterKey = 28, kPadEnterKey = 202;

// Slot 1 belongs to the lobby and slot 0 to the other placement. A slot is null until its maker is
// set, and KeysLeaveCheck then builds no dialog.
PREF_DIALOG_MAKER gMakers[2] = {nullptr, nullptr};

int Index(PREF_PLACEMENT placement) {
    return placement == PREF_PLACEMENT::LOBBY ? 1 : 0;
}

bool ScreenChangePending() {
    const int request = ScreenSession().screenExitCode;
    return request == 1 || request == 2;
}

}  // namespace

void SetPrefDialogMaker(PREF_PLACEMENT placement, PREF_DIALOG_MAKER maker) {
    gMakers[Index(placement)] = maker;
}

int KeysLeaveCheck(PREF_PLACEMENT placement) {
    KEYS_PLACEMENT_STATE& state = KeysPlacementState(placement);
    // answered is good for one pass: it is cleared here, so leaving later with unsaved bindings
    // asks again.
    if (state.answered != 0 || KL::IsClean()) {
        state.answered = 0;
        return 1;
    }
    if (CurrentGameDef() == nullptr)
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
    // Read once before any dialog is made, so that both tests below agree.
    const bool pending = ScreenChangePending();
    if (!pending) {
        // The page must be remembered before the maker runs, or the fresh dialog would not open on
        // the keys page.
        PrefRememberedPage(placement) = std::type_index(typeid(PREF_KEYS));
        if (PREF_DIALOG_MAKER maker = gMakers[Index(placement)])
            maker();
    }
    // While this is set, the scheme combo's OnIdle holds back a chosen scheme.
    state.warningOpen = 1;
    new SAVE_KEYBOARD_WARNING_DIALOG();
    if (pending) {
        // The leave is refused this time; the mark lets the repeated request through.
        state.answered = 1;
        return 0;
    }
    return 1;
}

SAVE_KEYBOARD_WARNING_DIALOG::SAVE_KEYBOARD_WARNING_DIALOG() : KEY_POPUP_DIALOG(230, 245, 340, 110) {
    name = "SAVE_KEYBOARD_WARNING_DIALOG";
    PlacePopupText(PromptTYPE, GAME::GameText(kSaveWarningText), 10, 0, 339, 40, kAlignCenter);
    PlacePopupButton(DoTYPE, GAME::GameText(kSaveText), 20, 60, 130, 38);
    PlacePopupButton(EscTYPE, GAME::GameText(kDiscardText), 190, 60, 130, 38);
    SetFocus(&DoTYPE);
}

void SAVE_KEYBOARD_WARNING_DIALOG::Save() {
    KL::SaveScheme();
}

void SAVE_KEYBOARD_WARNING_DIALOG::Discard() {
    const std::string name = KL::SchemeName(KL::CurrentContext());
    // The undo button sees this flag in its OnIdle and refills the key list.
    KeysPopupFlags().discard = 1;
    if (name == KL::DefaultSchemeName()) {
        KL::ResetToDefaults();
        return;
    }
    // Unreadable files leave the bindings as they are and still unsaved:
    // the player is told and the next check asks again.
    if (KL::LoadScheme(name.c_str()) == 0) {
        KL::MarkDirty();
        loadFailed = 1;
    }
}

int SAVE_KEYBOARD_WARNING_DIALOG::DO_TYPE::OnClick() {
    Save();
    return 0;
}

int SAVE_KEYBOARD_WARNING_DIALOG::ESC_TYPE::OnClick() {
    dialog_.Discard();
    return 0;
}

int SAVE_KEYBOARD_WARNING_DIALOG::OnKeyDown(int code, int isKey) {
    if (isKey == 0)
        return 1;
    if (code == kTabKey) {
        // choice is 1 for save and 0 for discard. It starts at 1 with the save button focused and
        // flips together with the focus, so Enter acts on the focused button.
        choice = choice != 0 ? 0 : 1;
        SetFocus(choice != 0 ? static_cast<CONTROL*>(&DoTYPE) : &EscTYPE);
        return 1;
    }
    if (code == kEnterKey || code == kPadEnterKey) {
        if (choice != 0)
            Save();
        else
            Discard();
        return 0;
    }
    return 1;
}

void SAVE_KEYBOARD_WARNING_DIALOG::OnClose() {
    // Both marks are cleared because the warning does not store which placement opened it.
    KeysPlacementState(PREF_PLACEMENT::ARENA).warningOpen = 0;
    KeysPlacementState(PREF_PLACEMENT::LOBBY).warningOpen = 0;
    if (TopDialog() != nullptr)
        CloseDialogsDownTo(0, TopDialog());
    if (ScreenSession().screenExitCode == 2 && CurrentGameDef() != nullptr)
        TakeCurrentGameDef().reset();
    // Created after the closing above, so that the error popup is not caught by it.
    if (loadFailed != 0)
        new LOAD_KEYBOARD_ERROR_DIALOG(CORE::STRING(KL::SchemeName(KL::CurrentContext()).c_str()));
}

}  // namespace UI
