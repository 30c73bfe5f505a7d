#pragma once

// The video restart's bookkeeping, one set per placement: the deferred
// Apply, the confirmation popup's closing, the screen request the last leave
// check saw and which dialog to bring back after the restart. The dialog's
// class is asked of the placement's screens (LOBBY_SCREENS, HQ_SCREENS);
// their restore switches on the type kept here.

#include "preferences/pref_state.h"

namespace UI {

class DIALOG;
class PREF_DIALOG_PAGES;

struct VIDEO_RESTART_STATE {
    int deferredApply = 0;
    int closing = 0;
    int savedRequest = 0;
    int restartType = 0;
};
VIDEO_RESTART_STATE& VideoRestartState(PREF_PLACEMENT placement);

// Lobby types: 0 preferences (or none), 1 news, 2 lobby chat, 3 squadrons,
// 4 arenas, 5 films, 6 another dialog (request 0 after the restart), 7 saved
// request 2, 8 saved request 1. Arena types: 0 preferences (or any other
// dialog), 1 strategic map, 2 chat, 3 options, 4 missions, 5 plane arming,
// 6 saved request 2, 7 saved request 1.
enum : int { kKeepRestartType = -1 };

// The restart type for the dialog now on top (null: none); the confirmation
// popups leave it as it is.
void RememberDialogForVideoRestart(PREF_PLACEMENT placement, DIALOG* top);
// The placement's preferences pages of the dialog (null when it is none).
PREF_DIALOG_PAGES* PreferencesOf(DIALOG* dialog, PREF_PLACEMENT placement);
// A new preferences dialog of the placement built as its frame button
// builds it (null when the placement's screens are not installed).
PREF_DIALOG_PAGES* OpenPreferencesDialog(PREF_PLACEMENT placement);
// A preferences dialog of the placement on top reloads its video page from
// the record; any other top dialog is left alone.
void ReloadOpenPreferencesVideo(PREF_PLACEMENT placement);
// A confirmed copy: the top dialog closed first when the commit restarts
// (its video page lets go without asking again: it may still hold the same
// unapplied changes on a hidden page).
void ApplyConfirmedVideoSettings(PREF_PLACEMENT placement, VIDEO_SETTINGS& settings);

}  // namespace UI
