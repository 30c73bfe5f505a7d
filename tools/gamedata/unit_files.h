#pragma once

// Writers of the computer units' data files. A road or railway line
// "Trn%02i\ROADS\<name>.rdd": an 8-byte header (reserved A, kind: 0 railway,
// other road; closed; reserved B; the little-endian 32-bit point count), then
// per point a zero-ended label, the forward lane x, y, the backward lane x,
// y, the height (little-endian floats) and a 32-bit flags word (bit 0: a
// bridge from this point to the next).

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct ROAD_FILE_POINT {
    std::string label;
    float forwardX = 0, forwardY = 0;
    float backwardX = 0, backwardY = 0;
    float height = 0;
    std::uint32_t flags = 0;
};

struct ROAD_FILE {
    std::int8_t reservedA = 0;
    std::int8_t kind = 1;  // a road
    std::uint8_t closed = 0;
    std::int8_t reservedB = 0;
    std::vector<ROAD_FILE_POINT> points;
};

// The file's bytes; the point count written is that of the points given.
std::string WriteRoadFile(const ROAD_FILE& road);

// A point whose two lanes lie halfWidth either side of (x, y) across the
// direction (dx, dy) of travel (forward lane on the right).
ROAD_FILE_POINT RoadPointAt(float x, float y, float dx, float dy, float halfWidth, float height,
                            std::uint32_t flags = 0);

}  // namespace GAMEDATA
