#pragma once

// The soldier's model drawn in code, an object file of the program's
// folder: "AIUNITS/SOLDIER.O6", a rifleman standing on the origin (model
// axes x right, y forward, z up, metres) with his rifle held forward, a
// "Muzzle" node at its mouth carrying the flash, and keyed tracks on his
// legs and arms: a walk cycle from time 0 to 1, the standing pose at 1.3
// and the first step out of it at 1.5, which the soldier's walk plays.

#include <string>

namespace VEXDATA {

inline constexpr char kSoldierModel[] = "AIUNITS/SOLDIER.O6";

// Writes the model into folder; false with a message. Needs the engine
// core started (ENGINE_SESSION).
bool WriteSoldierModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
