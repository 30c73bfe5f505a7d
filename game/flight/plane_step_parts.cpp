// The operations the step calls whose workings come with the airframe
// limits and the touchdown. So far they leave the state as it is.

#include "flight/plane_physics.h"

void PLN_PHYS::FinishGroundStep() {}
void PLN_PHYS::HoldOnGroundStep() {}
void PLN_PHYS::RestartEngines() {
    ContinueEngineStart();
}
