#pragma once

// The models of terrain 1's ground objects drawn in code, object files at
// the top of the program's folder named as the terrain's object types name
// them: the house "House.o6" and its ruin "HouseRuin.o6" (also the
// airbase's workshop), the hangar "Hangar.o6" and "HangarRuin.o6", the wind
// sock "WindSock.o6", and the light anti-aircraft site "LightAA.o6" with its
// ruin "LightAARuin.o6". Each stands on its origin within the box of its
// collision file (terrain_one.cpp). The hangar hums: a looping positional
// sound (RSOUND6) on its wave "SOUNDS/Hangar.wav", written beside them.
//
// The site's gun parts are named as the sites' gunners drive them: "kurs",
// the mount turning about z at the middle of the gun pit; on it "tangag",
// the cradle with the twin barrels along +y raising about x at its
// trunnions; at the barrels' ends "fire", where the muzzle fire hangs.
// Model axes: x right, y forward, z up, metres.

#include <string>

namespace VEXDATA {

inline constexpr const char* kGroundObjectModels[] = {
    "House.o6", "HouseRuin.o6", "Hangar.o6", "HangarRuin.o6", "WindSock.o6", "LightAA.o6", "LightAARuin.o6"};

// The site's gun parts' places in its model: the mount's pivot and the
// cradle's trunnions.
inline constexpr float kSiteMountHeight = 0.9f;
inline constexpr float kSiteTrunnionHeight = 1.35f;
inline constexpr float kSiteBarrelLength = 2.2f;

// Writes the object files into folder; false with a message. Needs the
// engine core started (ENGINE_SESSION).
bool WriteGroundObjectModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
