#include "hq/hq_screens.h"

#include "hq/arming/plane_hq_dialog.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/notices/noplace_af_dialog.h"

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

// After a video restart the arena's strategic map again (the arming page
// as well once it tells whether it was open).
void PROGRAM_HQ_SCREENS::RestoreArenaAfterVideoRestart() {
    new UI::MAP_MN_DIALOG(0, 0);
}

}  // namespace HQ
