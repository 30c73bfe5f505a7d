#pragma once

// The tanks' models drawn in code, object files of the program's folder
// named by their tank types' texts: the medium tank "AIUNITS/MEDIUMTANK.O6",
// the anti-aircraft tank "AIUNITS/AATANK.O6" and the wreck both leave
// "AIUNITS/TANKWRECK.O6". Each holds its hull with its tracks and the
// turret "Turret", its node at the turret gun's position (0, 0, 1.8), which
// turns about z with the turret's yaw; on it the gun "Gun" raising about x at
// its trunnions, ending in the muzzle "Muzzle". The medium tank's hull gun
// is "HullGun" at the hull gun's position.
// Model axes: x right, y forward, z up, metres; the origin on the ground
// under the middle.

#include <string>

namespace VEXDATA {

inline constexpr const char* kTankModels[] = {"AIUNITS/MEDIUMTANK.O6", "AIUNITS/AATANK.O6",
                                              "AIUNITS/TANKWRECK.O6"};

// Writes the three object files into folder; false with a message. Needs
// the engine core started (ENGINE_SESSION).
bool WriteTankModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
