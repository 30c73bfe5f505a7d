#pragma once

// The game's pictures drawn in code (loading pictures, cursors, key-help
// arrows, map icons, the sky's textures and environment maps) and where they live: loose files under the
// program's folder, which the file system's root mounts as the current directory at run time, so that the
// engine's texture loader finds them by their paths
// ("JPG\ar_up.bmp" is "<run folder>/JPG/ar_up.bmp").

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (path with '\' separators, file bytes) of every game picture.
std::vector<std::pair<std::string, std::string>> MakeGamePictures();

// Writes every game picture under folder, each written aside and renamed;
// false with a message naming the first file that could not be written.
bool WriteGamePictures(const std::string& folder, std::string* message);

}  // namespace VEXDATA
