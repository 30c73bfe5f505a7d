#pragma once

// Terrain 1 of the game data: the description "Trn01\TrnDescr.dat" (an
// 8192-unit world), the five tables (an airbase of camp 0 with one runway
// airfield and its spots, a town of camp 1, a few placed objects), the
// surface type map and the ground "Trn.o6\TerrainWorld", as archive paths
// and bytes. Starts and stops the engine core for the ground: called while
// nothing else of the tool has it started.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

std::vector<std::pair<std::string, std::string>> TerrainOneFiles();

// Terrain 2 ("Trn02\", "Steppe"): terrain 1's layout and ground (the bytes
// of terrain 1's "Trn.o6" given), its airbase and depot of camp 0, its town
// of camp 3, so that its scenes hold camps 0 and 3 only.
std::vector<std::pair<std::string, std::string>> TerrainTwoFiles(const std::string& terrainWorld);

// The airbase's runway model, an object file of the program's folder: a
// strip of the runway's width and length (metres), whose bounds give the
// runway airfield its area. Written on the started engine core.
constexpr const char* kRunwayModel = "Runway.o6";
constexpr float kRunwayWidth = 40.0f;
constexpr float kRunwayLength = 1200.0f;
bool WriteTerrainOneModels(const std::string& folder, std::string* message);

// The ground's picture (terrain_one_picture.h) as its file's bytes; starts
// and stops the engine core likewise.
std::string TerrainOneGroundPicture();
// The map screens' picture of the terrain ("Trn01\bigmap.bmp", 512 x 512).
std::string TerrainOneMapPicture();

}  // namespace VEXDATA
