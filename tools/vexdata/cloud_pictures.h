#pragma once

// The particle clouds' textures drawn in code: for each of the three layers
// of a cloud (big, medium, small) four alpha masks of soft lumpy blobs and
// a colour picture, "objects\effects\clouds\<Layer>0<n>Alf.bmp" and
// "<Layer>Dif.bmp", as loose files of the program's folder.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (path with '\' separators, BMP bytes) of every cloud picture.
std::vector<std::pair<std::string, std::string>> MakeCloudPictures();

}  // namespace VEXDATA
