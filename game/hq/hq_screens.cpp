#include "hq/hq_screens.h"

namespace HQ {

// The frames and pages open here as they are built; until then each
// request leaves the screens as they are.
void PROGRAM_HQ_SCREENS::OpenArenaMap() {}
void PROGRAM_HQ_SCREENS::OpenPlaneHq() {}
void PROGRAM_HQ_SCREENS::OpenNoPlace() {}
void PROGRAM_HQ_SCREENS::RestoreArenaAfterVideoRestart() {}

}  // namespace HQ
