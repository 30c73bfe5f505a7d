/*
 * Builds the pages under their placement's combo look, then returns to the arena look.
 */
#include "preferences/pref_dialog_pages.h"

namespace UI {

namespace {

// Returns an int so that lookSet_, declared before the pages, can run it ahead of their
// constructors.
int SetLookFor(PREF_PLACEMENT where) {
    SetOptionLook(where == PREF_PLACEMENT::LOBBY ? OPTION_LOOK::LOBBY : OPTION_LOOK::ARENA);
    return 1;
}

}  // namespace

PREF_DIALOG_PAGES::PREF_DIALOG_PAGES(PREF_PLACEMENT where)
    : lookSet_(SetLookFor(where)), context(where), tabs(audio, video, controls, keys, miscellaneous, where) {
    SetOptionLook(OPTION_LOOK::ARENA);
}

}  // namespace UI
