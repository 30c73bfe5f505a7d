#pragma once

// The sun and lens-flare pictures, drawn procedurally: the sun disc, its
// glow, three flare colours and three flare shapes (disc, ring, soft blob)
// whose brightness is their alpha.

#include <string>
#include <utility>
#include <vector>

#include "picture.h"

namespace STARTUP_DATA {

// (file name under "MAPS\SUN\", picture), in a fixed order.
std::vector<std::pair<std::string, PICTURE>> SunPictures();

}  // namespace STARTUP_DATA
