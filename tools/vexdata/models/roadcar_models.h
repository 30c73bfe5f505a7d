#pragma once

// The road vehicles' models drawn in code, object files of the program's
// folder named by their car types' texts: the truck "AIUNITS/TRUCK.O6",
// its trailer "AIUNITS/CARTRAILER.O6", the anti-aircraft half-track
// "AIUNITS/AACAR.O6" and the wreck all three leave "AIUNITS/CARWRECK.O6".
// Each holds its body, its wheels and the exhaust point "Exhaust" at its
// rear; the half-track's gun is the turning mount "AAMount" carrying the
// raised cradle "AAGun" with the two barrels' muzzles "AAMuzzleL" and
// "AAMuzzleR" (the node names its gun description gives).
// Model axes: x right, y forward, z up, metres; the origin on the ground
// under the middle.

#include <string>

namespace VEXDATA {

inline constexpr const char* kRoadCarModels[] = {"AIUNITS/TRUCK.O6", "AIUNITS/CARTRAILER.O6",
                                                 "AIUNITS/AACAR.O6", "AIUNITS/CARWRECK.O6"};

// Writes the four object files into folder; false with a message. Needs
// the engine core started (ENGINE_SESSION).
bool WriteRoadCarModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
