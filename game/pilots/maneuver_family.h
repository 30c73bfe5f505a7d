#pragma once

// The family of spins, spirals, ground runs and aerobatic figures: twelve
// factories with their checks (the flight mode, 3; in play, 7; then each
// one's own tests) and help texts. The spirals, the ground runs, the stall
// spin and the boot and hammerhead figures fly.

#include <span>

namespace PILOTS {

class MNVRFACTORY;
struct MNVR_PARAMS;

std::span<const MNVRFACTORY* const> ManeuverFamilyFactories();
// The spin's revolutions: the record's third count, 0 taken as 1, above 5 as 5.
int SpinRevolutions(const MNVR_PARAMS& params);

}  // namespace PILOTS
