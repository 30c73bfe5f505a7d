#pragma once

// The particle clouds' textures drawn in code: for each of the three layers
// of a cloud (big, medium, small) four alpha masks of soft lumpy blobs and
// a colour picture, "objects\effects\clouds\<Layer>0<n>Alf.bmp" and
// "<Layer>Dif.bmp", the layered deck's tiling surface "CloudsLayer.bmp", as
// loose files of the program's folder; and the star's.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (path with '\' separators, BMP bytes) of every cloud picture.
std::vector<std::pair<std::string, std::string>> MakeCloudPictures();
// The star's picture and its alpha, a soft round spot with a bright core:
// "OBJECTS\Sky\Star\star_op.bmp" and "star_alpha.bmp".
std::vector<std::pair<std::string, std::string>> MakeStarPictures();

}  // namespace VEXDATA
