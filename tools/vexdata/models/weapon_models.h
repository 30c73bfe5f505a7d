#pragma once

// The weapons' small models drawn in code, object files of the program's
// folder: the four muzzle flames "PLANES/WPN/FIRE/FIRE1.O6".."FIRE4.O6"
// (a particle system "Fire" spitting yellow spots along +y, larger with the
// number, which what hangs it under a muzzle stops between shots) and the
// five cartridge
// cases "PLANES/WPN/CART/g1.O6".."g5.O6" (a brass box, longer with the
// number), the shots' tracer "PLANES/WPN/PROJ/Trasser.O6" (a thin yellow
// streak ending at the shot), and one plain body for every bomb, rocket, torpedo and drop-tank
// model the store tables of the game data name (at the folder's top, as
// "BOMB50_0.O3D").

#include <string>

namespace VEXDATA {

// Writes the object files; false with a message. Needs the engine core
// started (ENGINE_SESSION).
bool WriteWeaponModels(const std::string& folder, std::string* message);

// The names under the program's folder, '/'-separated.
std::string FireModelPath(int index);       // index 0..3
std::string CartridgeModelPath(int index);  // index 0..4
std::string TracerModelPath();

}  // namespace VEXDATA
