#pragma once

// The ships' models drawn in code, object files of the program's folder
// named by their hulls' model texts: the cargo ship "AIUNITS/CARGO1.O6",
// the destroyer "AIUNITS/DESTROYER.O6" and the carrier "AIUNITS/CARRIER.O6".
// Each holds its hull (red below the waterline), its superstructure and,
// for every mount of its hull file, the turning mount "<p>NN_turret"
// carrying the raised barrels "<p>NN_barrel" with the muzzle point
// "<p>NN_flash" (p "aa" for the anti-aircraft guns, "gun" for the cannon,
// NN the mount number in two digits, as the hulls' node patterns give).
// Model axes: x right, y forward, z up, metres; the origin on the
// waterline amidships.

#include <string>

namespace VEXDATA {

inline constexpr const char* kShipModels[] = {"AIUNITS/CARGO1.O6", "AIUNITS/DESTROYER.O6",
                                              "AIUNITS/CARRIER.O6"};

// Writes the three object files into folder; false with a message. Needs
// the engine core started (ENGINE_SESSION).
bool WriteShipModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
