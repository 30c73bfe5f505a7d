#pragma once

// The first plane type's models drawn in code: "FIGHTER1" (the model tree of
// lofted and smooth-shaded parts, camouflaged above and light below, with the guns' muzzles and the ordnance
// stations, carrying the node ids the plane's draw
// controller moves), its far level of detail "FIGHTER1_LO", its shadow
// "FIGHTER1_SH" (object files of the program's folder, which the file
// system's root mounts at run time) and its collision file "FIGHTER1.fab"
// (in the game archive). Model axes: x right, y forward, z up, metres.

#include <string>

namespace VEXDATA {

// The fuselage's colour (red, green, blue), also the spinner's.
inline constexpr unsigned char kFighterFuselageColor[3] = {84, 104, 56};
// The under-sides' light colour.
inline constexpr unsigned char kFighterUnderColor[3] = {158, 170, 176};

// The keyed motions' spans (seconds) and the canopy's travel back when open
// (metres).
inline constexpr float kCanopyTravel = 1.0f, kGearTravel = 3.0f, kCanopySlide = 0.7f;

// Writes the three object files into folder; false with a message. Needs
// the engine core started (ENGINE_SESSION).
bool WriteFighterModels(const std::string& folder, std::string* message);

// The paint's frame of the camp (camp_markings.h), a file of the start-up
// data's "MAPS" (the maps' search folders find it there) listed by
// "FIGHTER1_SKIN.ifl". Needs the engine core started.
std::string FighterPaintFile(int camp = 0);

// The collision file: fuselage, wings, tailplane and fin boxes with the
// three wheels' contact points and those of the nose, the wing tips, the
// fuselage and the tail, which other objects' boxes meet in a collision.
std::string FighterCollisionFile();

}  // namespace VEXDATA
