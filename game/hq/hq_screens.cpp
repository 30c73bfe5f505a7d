/*
 * Opens the headquarters' dialogs on request and maps an open dialog to a number and back, so that
 * the same page can return after a video restart. VideoRestartTypeOf gives the number, and
 * RestoreArenaAfterVideoRestart reads one from the arena's restart state. Dialogs are created with
 * new, and apart from OpenPreferences, which returns its dialog, no pointer is kept or handed on.
 */
#include "hq/hq_screens.h"

#include "hq/arming/plane_hq_dialog.h"
#include "hq/chat/mn_chat_dialog.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/notices/noplace_af_dialog.h"
#include "hq/pages/mn_miss_dialog.h"
#include "hq/pages/options_mn_dialog.h"
#include "hq/pages/pref_mn_dialog.h"
#include "preferences/video_restart.h"
#include "ui/screen_session.h"

#include <typeinfo>

namespace HQ {

// The steps enter a joined arena on its strategic map.
void PROGRAM_HQ_SCREENS::OpenArenaMap() {
    new UI::MAP_MN_DIALOG(1, 1);
}

// After a flight: the headquarters again, entered.
void PROGRAM_HQ_SCREENS::OpenPlaneHq() {
    new UI::PLANE_HQ_DIALOG(1);
}

void PROGRAM_HQ_SCREENS::OpenNoPlace() {
    new UI::NOPLACE_AF_DIALOG();
}

UI::DIALOG* PROGRAM_HQ_SCREENS::OpenPreferences() {
    return new UI::PREF_MN_DIALOG();
}

// Compares exact types, so a class derived from one of these gets -1. The numbers must stay in
// step with the cases of RestoreArenaAfterVideoRestart.
int PROGRAM_HQ_SCREENS::VideoRestartTypeOf(const UI::DIALOG& dialog) {
    const std::type_info& type = typeid(dialog);
    if (type == typeid(UI::PREF_MN_DIALOG))
        return 0;
    if (type == typeid(UI::MAP_MN_DIALOG))
        return 1;
    if (type == typeid(UI::MN_CHAT_DIALOG))
        return 2;
    if (type == typeid(UI::OPTIONS_MN_DIALOG))
        return 3;
    if (type == typeid(UI::MN_MISS_DIALOG))
        return 4;
    if (type == typeid(UI::PLANE_HQ_DIALOG))
        return 5;
    return -1;
}

// After a video restart the dialog that was open, by the arena's restart type.
void PROGRAM_HQ_SCREENS::RestoreArenaAfterVideoRestart() {
    switch (UI::VideoRestartState(UI::PREF_PLACEMENT::ARENA).restartType) {
        case 1:
            new UI::MAP_MN_DIALOG(0, 0);
            return;
        case 2:
            new UI::MN_CHAT_DIALOG();
            return;
        case 3:
            new UI::OPTIONS_MN_DIALOG();
            return;
        case 4:
            new UI::MN_MISS_DIALOG();
            return;
        case 5:
            new UI::PLANE_HQ_DIALOG(1);
            return;
        // VideoRestartTypeOf never answers 6 or 7; these two open no dialog and only set the
        // screen's exit code.
        case 6:
            UI::ScreenSession().screenExitCode = 2;
            return;
        case 7:
            UI::ScreenSession().screenExitCode = 1;
            return;
        // Takes in 0, the preferences' own number, and -1.
        default:
            new UI::PREF_MN_DIALOG();
            return;
    }
}

}  // namespace HQ
