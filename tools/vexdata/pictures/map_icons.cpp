#include "map_icons.h"

#include <algorithm>
#include <cstdlib>

namespace VEXDATA {

namespace {

// The shape of icon (column, row) at pixel (x, y) of its 16 x 16 cell,
// centred on (7.5, 7.5): four outlines by column, filled for odd rows.
bool InShape(int column, int row, int x, int y) {
    const int dx = 2 * x - 15, dy = 2 * y - 15;  // doubled offsets from the centre
    const int ring = dx * dx + dy * dy;
    const bool filled = row % 2 == 1;
    switch (column) {
        case 0:  // circle
            return filled ? ring <= 13 * 13 : ring <= 13 * 13 && ring >= 9 * 9;
        case 1: {  // square
            const int edge = std::max(std::abs(dx), std::abs(dy));
            return filled ? edge <= 11 : edge <= 11 && edge >= 8;
        }
        case 2: {  // diamond
            const int edge = std::abs(dx) + std::abs(dy);
            return filled ? edge <= 14 : edge <= 14 && edge >= 10;
        }
        default:  // triangle pointing up
            return dy >= -13 && dy <= 11 && std::abs(dx) * 2 <= dy + 13 &&
                   (filled || dy >= 8 || std::abs(dx) * 2 >= dy + 7);
    }
}

}  // namespace

std::uint8_t MapIconCoverage(int x, int y) {
    if (x < 0 || y < 0 || x >= kMapAtlasSide || y >= kMapAtlasSide)
        return 0;
    return InShape(x / kMapIconSide, y / kMapIconSide, x % kMapIconSide, y % kMapIconSide) ? 255 : 0;
}

std::vector<std::pair<std::string, std::string>> MakeMapIcons(PICTURE_ENCODER encode) {
    std::vector<std::uint32_t> colour(kMapAtlasSide * kMapAtlasSide, 0xFFFFFFFFu), alpha(colour.size());
    for (int y = 0; y < kMapAtlasSide; ++y)
        for (int x = 0; x < kMapAtlasSide; ++x) {
            const std::uint32_t a = MapIconCoverage(x, y);
            alpha[static_cast<std::size_t>(y * kMapAtlasSide + x)] = 0xFF000000u | a << 16 | a << 8 | a;
        }
    return {{"JPG\\MapIcons.bmp", encode(colour, kMapAtlasSide, kMapAtlasSide)},
            {"JPG\\MapIconsAlpha.bmp", encode(alpha, kMapAtlasSide, kMapAtlasSide)}};
}

}  // namespace VEXDATA
