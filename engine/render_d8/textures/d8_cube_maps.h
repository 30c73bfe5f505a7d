#pragma once

// The renderer's cube maps as data: the DDS reflection cube's header checks
// and the levels it copies, and the renormalisation cube's texels. Faces are
// in the device's order +X, -X, +Y, -Y, +Z, -Z.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RENDER {

struct DDS_CUBE_INFO {
    int edge = 0;
    int levels = 1;  // a count of 0 in the file reads as 1
    bool dxt1 = false;
    std::uint64_t dataSize = 0;  // all faces and levels, without the header
};

// Checks a DDS cube file of size bytes in the fixed order; a failed check is
// a fatal error naming the file. An edge above maxEdge (when positive) is
// refused too, and every size sum is 64-bit, so no header can make the data
// size wrap.
DDS_CUBE_INFO CheckDdsCube(const std::uint8_t* file, std::size_t size, const char* name, int maxEdge);

// One level of one face: where it lies after the header and its bytes.
struct DDS_LEVEL {
    int face = 0, level = 0;
    std::uint64_t offset = 0, size = 0;
};
// The levels copied into the cube: all of them with mipmapped cube maps,
// else level 0 of each face (the others are skipped in the data).
std::vector<DDS_LEVEL> PlanDdsCubeCopy(const DDS_CUBE_INFO& info, bool mipmappedCubes);

// 0xFF000000 + R << 16 + G << 8 + B, each channel trunc((n * 0.5 + 0.5) * 255).
std::uint32_t EncodeNormalAsColor(float x, float y, float z);
// The renormalisation cube's texel of a 128 x 128 face at row y, column x.
std::uint32_t RenormalizeTexel(int face, int x, int y);

}  // namespace RENDER
