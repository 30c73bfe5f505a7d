#pragma once

// The particle effects' data drawn in code: the shock-wave ring
// "OBJECTS\effects\particle\ShockWave.txt" (a flat ring of 16 segments, two
// triangles each, outer radius 1, as prepared lines for the archive) and the
// effects' textures with their alpha pictures (soft spot, puff, flame,
// spark, spray, ring) as loose files of the program's folder.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

constexpr int kShockWaveSegments = 16;

// The ring's text lines: "ShockWave <triangles>", then per vertex "x y z" and "u v".
std::vector<std::string> ShockWaveLines();
// (archive name, stored bytes) of the ring.
std::pair<std::string, std::string> ShockWaveFile();
// (path with '\' separators, BMP bytes) of every effect picture.
std::vector<std::pair<std::string, std::string>> MakeEffectPictures();

}  // namespace VEXDATA
