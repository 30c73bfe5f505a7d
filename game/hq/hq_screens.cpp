#include "hq/hq_screens.h"

#include "hq/arming/plane_hq_dialog.h"
#include "hq/pages/map_mn_dialog.h"

namespace HQ {

// The steps enter a joined arena on its strategic map.
void PROGRAM_HQ_SCREENS::OpenArenaMap() {
    new UI::MAP_MN_DIALOG(1, 1);
}

// After a flight: the headquarters again, entered.
void PROGRAM_HQ_SCREENS::OpenPlaneHq() {
    new UI::PLANE_HQ_DIALOG(1);
}

// The no-free-place notice and the restore after a video restart come with
// their screens.
void PROGRAM_HQ_SCREENS::OpenNoPlace() {}
void PROGRAM_HQ_SCREENS::RestoreArenaAfterVideoRestart() {}

}  // namespace HQ
