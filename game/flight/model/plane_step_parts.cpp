// The operations the step calls whose workings are still to come. So far
// they leave the state as it is.

#include "flight/model/plane_physics.h"

void PLN_PHYS::HoldOnGroundStep() {}
void PLN_PHYS::RestartEngines() {
    ContinueEngineStart();
}
