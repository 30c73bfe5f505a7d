// The operations the step calls whose workings come with the controls, the
// tail, the moments, the integration, the ground model and coming to rest.
// So far they leave the state as it is, but for the touchdown rules the
// overspeed check already runs near the ground.

#include "flight/plane_physics.h"

void PLN_PHYS::AutoTrimAll() {}
void PLN_PHYS::ComputeStalledForces() {}
void PLN_PHYS::ComputeStalledMoments() {}
// The overspeed damage comes with the airframe limits; near the ground the
// flight state follows the undercarriage's contact rules.
void PLN_PHYS::CheckOverspeed() {
    if (lowAltitude != 0.0f)
        FinishGroundStep();
}
void PLN_PHYS::UpdateNeutralsAndLoads() {}
void PLN_PHYS::HoldOnGroundStep() {}
void PLN_PHYS::DampRestPitch() {}
void PLN_PHYS::KeepAboveGround() {}
void PLN_PHYS::RestartEngines() {
    ContinueEngineStart();
}
bool PLN_PHYS::StepAtRest() {
    return Mounting() != nullptr && flightState <= 3;
}
