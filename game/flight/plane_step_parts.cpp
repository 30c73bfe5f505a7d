// The operations the step calls whose workings come with the controls, the
// tail, the moments, the integration, the ground model and coming to rest.
// So far they leave the state as it is.

#include "flight/plane_physics.h"

void PLN_PHYS::AutoTrimAll() {}
void PLN_PHYS::ComputeStalledForces() {}
void PLN_PHYS::ComputeStalledMoments() {}
void PLN_PHYS::FinishGroundStep() {}
void PLN_PHYS::HoldOnGroundStep() {}
void PLN_PHYS::DampRestPitch() {}
void PLN_PHYS::KeepAboveGround() {}
void PLN_PHYS::RestartEngines() {
    ContinueEngineStart();
}
bool PLN_PHYS::StepAtRest() {
    return Mounting() != nullptr && flightState <= 3;
}
