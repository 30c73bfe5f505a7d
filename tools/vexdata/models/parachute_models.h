#pragma once

// The parachutists' models drawn in code, object files of the program's
// folder: the person "PLANES/PARA/ParaTrooperlod0.O6", the cargo container
// "PLANES/PARA/ParaCargoLod0.O6" and the person's shadow
// "PLANES/PARA/ParaTrooperShadow.O6". Each holds the figure (always shown),
// the open canopy with its lines as the object "Up" and the canopy lying
// collapsed beside the figure as "Down"; the parachute's draw controller
// shows one or the other by the parachutist's state. The collision file
// "PLANES/PARA/PARATR.FAB" (in the game archive) is the figure's box, with
// contact points down its middle.
// Model axes: x right, y forward, z up, metres; the origin at the figure's
// middle.

#include <string>

namespace VEXDATA {

inline constexpr char kParatrooperModel[] = "PLANES/PARA/ParaTrooperlod0.O6";
inline constexpr char kParaCargoModel[] = "PLANES/PARA/ParaCargoLod0.O6";
inline constexpr char kParaShadowModel[] = "PLANES/PARA/ParaTrooperShadow.O6";
inline constexpr char kParaCollisionFile[] = "PLANES/PARA/PARATR.FAB";
// The canopy's colour (red, green, blue), and the height of its underside
// above the origin.
inline constexpr unsigned char kCanopyColor[3] = {236, 232, 214};
inline constexpr float kCanopyLow = 4.6f;

// Writes the three object files into folder; false with a message. Needs
// the engine core started (ENGINE_SESSION).
bool WriteParachuteModels(const std::string& folder, std::string* message);

// The collision file: one box around the figure.
std::string ParachuteCollisionFile();

}  // namespace VEXDATA
