#pragma once

// The arrows of the key help pages, drawn in code: "JPG\ar_up.bmp" and
// "JPG\ar_down.bmp" (a white arrow, 16 x 32 pixels, 24-bit) with their alpha
// pictures "JPG\ar_upA.bmp" and "JPG\ar_downA.bmp" (opaque on the arrow).

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (archive path, BMP bytes) of the four pictures.
std::vector<std::pair<std::string, std::string>> MakeArrowPictures();

// Whether pixel (x, y) (y down) of the up arrow is on the arrow.
bool IsOnUpArrow(int x, int y);

}  // namespace VEXDATA
