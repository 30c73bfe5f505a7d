/*
 * Tracks, per placement, what a renderer restart must bring back, and opens, reloads or closes
 * dialogs around it. The saved screen request and the dialog on top are turned into a restart
 * type, with the request taking precedence. The closing flag set here is read by the video page's
 * leave check.
 */
#include "preferences/video_restart.h"

#include <cstring>

#include "base/interfaces.h"
#include "core/base/debug_output.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "preferences/pref_dialog_pages.h"
#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"

namespace UI {
namespace {

bool IsConfirmation(const DIALOG& dialog, PREF_PLACEMENT placement) {
    const char* own =
        placement == PREF_PLACEMENT::LOBBY ? "APPLY_VIDEO_SETTINGS_DIALOG_" : "APPLY_VIDEO_SETTINGS_DIALOG";
    return std::strcmp(dialog.name.c_str(), own) == 0;
}

// A saved request wins even when no dialog is open: request 1 gives 8 whatever top is.
int LobbyType(DIALOG* top, int savedRequest) {
    if (savedRequest == 1)
        return 8;
    if (savedRequest == 2)
        return 7;
    if (top == nullptr)
        return 0;
    LOBBY_SCREENS* screens = GAME::Installed<LOBBY_SCREENS>();
    return screens != nullptr ? screens->VideoRestartTypeOf(*top) : 6;
}

int ArenaType(DIALOG* top, int savedRequest) {
    if (savedRequest == 1)
        return 7;
    if (savedRequest == 2)
        return 6;
    if (top == nullptr)
        return 0;
    HQ_SCREENS* screens = GAME::Installed<HQ_SCREENS>();
    const int type = screens != nullptr ? screens->VideoRestartTypeOf(*top) : -1;
    // A negative type means the dialog is unknown or no HQ_SCREENS is installed; it is traced and
    // treated as 0.
    if (type >= 0)
        return type;
    CORE::DebugTrace("APPLY_VIDEO_SETTINGS_DIALOG:: strange dialog type : %s", top->name.c_str());
    return 0;
}

}  // namespace

VIDEO_RESTART_STATE& VideoRestartState(PREF_PLACEMENT placement) {
    // Static storage lets callers hold the reference while dialogs close around them.
    static VIDEO_RESTART_STATE states[2];
    return states[placement == PREF_PLACEMENT::LOBBY ? 1 : 0];
}

void RememberDialogForVideoRestart(PREF_PLACEMENT placement, DIALOG* top) {
    VIDEO_RESTART_STATE& state = VideoRestartState(placement);
    // With request 0 and the confirmation on top, the earlier type is kept. Requests 1 and 2 go
    // on, as their type does not depend on the dialog.
    if (top != nullptr && state.savedRequest != 1 && state.savedRequest != 2 &&
        IsConfirmation(*top, placement))
        return;
    state.restartType = placement == PREF_PLACEMENT::LOBBY ? LobbyType(top, state.savedRequest)
                                                           : ArenaType(top, state.savedRequest);
}

PREF_DIALOG_PAGES* PreferencesOf(DIALOG* dialog, PREF_PLACEMENT placement) {
    // A null dialog casts to null, so callers need not check first.
    PREF_DIALOG_PAGES* pages = dynamic_cast<PREF_DIALOG_PAGES*>(dialog);
    return pages != nullptr && pages->context.placement == placement ? pages : nullptr;
}

PREF_DIALOG_PAGES* OpenPreferencesDialog(PREF_PLACEMENT placement) {
    DIALOG* made = nullptr;
    if (placement == PREF_PLACEMENT::LOBBY) {
        if (LOBBY_SCREENS* screens = GAME::Installed<LOBBY_SCREENS>())
            made = screens->OpenPreferences();
    } else if (HQ_SCREENS* screens = GAME::Installed<HQ_SCREENS>()) {
        made = screens->OpenPreferences();
    }
    return PreferencesOf(made, placement);
}

void ReloadOpenPreferencesVideo(PREF_PLACEMENT placement) {
    if (PREF_DIALOG_PAGES* pages = PreferencesOf(TopDialog(), placement)) {
        pages->context.pending.LoadFromConfig();
        pages->video.OnShow();
    }
}

void ApplyConfirmedVideoSettings(PREF_PLACEMENT placement, VIDEO_SETTINGS& settings) {
    // settings must not belong to a dialog closed here, as Apply uses it afterwards; the
    // confirmation passes its own copy. Without a restart the dialogs stay open.
    if (settings.NeedsRestart() && TopDialog() != nullptr) {
        VIDEO_RESTART_STATE& state = VideoRestartState(placement);
        state.closing = 1;
        CloseDialogsDownTo(0, nullptr);
        state.closing = 0;
    }
    settings.Apply();
}

}  // namespace UI
