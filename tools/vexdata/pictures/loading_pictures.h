#pragma once

// The loading pictures of the game data, drawn in code and stored as JPEG
// files through the engine's codec.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (archive path, JPEG bytes) of every loading picture.
std::vector<std::pair<std::string, std::string>> MakeLoadingPictures();

}  // namespace VEXDATA
