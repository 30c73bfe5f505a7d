// Seeds of the renderer's file readers: DDS reflection cubes, header written
// field by field (little-endian) as the cube loader reads it.

#include <cstdint>
#include <string>

#include "seeds.h"

namespace SEEDS {

namespace {

// A 32-bit cube of the given edge and level count, every level of every face
// present (4 bytes a texel).
std::string DdsCube(std::uint32_t edge, std::uint32_t levels) {
    std::string file(128, '\0');
    const auto put = [&file](int offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[static_cast<std::size_t>(offset + i)] = static_cast<char>(value >> (8 * i));
    };
    put(0, 0x20534444);  // "DDS "
    put(4, 124);
    put(12, edge);
    put(16, edge);
    put(28, levels);
    put(76, 32);
    put(80, 0x40);
    put(88, 32);
    put(108, 0x1000);
    put(112, 0xFE00);  // all six faces
    std::size_t data = 0;
    for (int face = 0; face < 6; ++face)
        for (std::uint32_t level = 0, side = edge;
             level<(levels ? levels : 1); ++level, side = side> 1 ? side / 2 : 1)
            data += static_cast<std::size_t>(side) * side * 4;
    for (std::size_t i = 0; i < data; ++i) file.push_back(static_cast<char>(i * 13));
    return file;
}

}  // namespace

void WriteRendererSeeds() {
    Save("dds_cube", "edge4_levels3", DdsCube(4, 3));
    Save("dds_cube", "edge2_levels0", DdsCube(2, 0));
}

}  // namespace SEEDS
