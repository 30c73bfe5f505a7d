#pragma once

// The national markings of the game's five camps, neutral roundels and
// stripes in each camp's pair of colours, and the pictures a plane type's
// paint is made of: one frame a camp, listed in order by the image list
// "<type>_SKIN.ifl" its material names (the plane shows its camp's frame).
// Frame 0 is "<type>_SKIN.bmp", the others "<type>_SKIN<camp>.jpg".

#include <cstdint>
#include <string>
#include <vector>

#include "model_parts.h"

namespace VEXDATA {

inline constexpr int kCamps = 5;

// A camp's roundel: the pale centre and rim, the dark ring between.
struct CAMP_COLORS {
    COLOR pale, dark;
};
CAMP_COLORS CampColors(int camp);

// A neutral roundel of the radius about its centre (da, db off it) in the
// camp's colours; false outside it.
bool CampRoundel(int camp, float da, float db, float radius, COLOR* out);

// The paint's image list as its material names it, and its frame of the
// camp (both as the maps' search folders find them).
std::string PaintListName(const std::string& type);
std::string PaintFrameName(const std::string& type, int camp);
// The image list's text: the frames' names, a line each.
std::string PaintList(const std::string& type);
// A camp's frame of the paint from its pixels (0xAARRGGBB, rows top down):
// a BMP for camp 0, a JPEG for the others. Needs the engine core started.
std::string PaintFrameFile(int camp, int side, std::vector<std::uint32_t> pixels);
// Writes the file under its name in lower case into the folder (copies
// beside the models for what loads them without the start-up data).
void WriteLowerCase(const std::string& folder, const std::string& name, const std::string& bytes);

}  // namespace VEXDATA
