#pragma once

// The trains' models drawn in code, object files of the program's folder
// named by the van types' game texts: the locomotive "AIUNITS/LOC.O6" and
// its wreck "AIUNITS/LOCWRECK.O6", the flat wagon "AIUNITS/PLATFORM.O6",
// the covered wagon "AIUNITS/BOXCAR.O6", the anti-aircraft wagon
// "AIUNITS/FLAKWAGON.O6" and the wagons' wreck "AIUNITS/WAGONWRECK.O6".
// Model axes: x right, y forward (the locomotive's chimney end), z up,
// metres; the origin on the rails at the car's middle, the cars' lengths
// those of their van types' sources.

#include <string>

namespace VEXDATA {

// Writes the object files into folder; false with a message. Needs the
// engine core started (ENGINE_SESSION).
bool WriteTrainModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
