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
    // Program texts of each version, every instruction and modifier of the
    // subset among them.
    Save("shader_assembly", "vs_lit",
         "vs.1.1\nm4x4 oPos, v0, c0\ndp3 r1.w,v3,v3\nrsq r1.w,r1.w\nmul r1.xyz,v3,r1.w\n"
         "dp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul oD0,c17.xyz,r2.www\nmov oD0.w,v5.w\n"
         "mad oD1.w,r3.z,c13.w,c13.z\nadd r4,-r4,c18\nmov oT4.xyz,r4.xzy\nmov oT0,v7\nmov oFog,r3.z\n");
    Save("shader_assembly", "ps11_water",
         "ps.1.1\ntex t0\ntexm3x3pad   t1,t0_bx2\ntexm3x3pad   t2,t0_bx2\ntexm3x3vspec t3,t0_bx2\n"
         "mul r0,t3,c0.w\nmov r0.w,v0.w\n");
    Save("shader_assembly", "ps11_lit",
         "ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\n"
         "lrp r0,c0.w,t1,r1\nmul_x2 r0,r0,1-v1.w\nmad r0,t1,1-t0.w,r0\nmov r0.w,c1.w\n");
    Save("shader_assembly", "ps14_phases",
         "ps.1.4\ntexld r0,t0\ntexld   r1,t4\ntexcrd  r4.rgb, t1\ndp3     r5.r, r4, r0_bx2\n"
         "dp3_x2  r3.rgb, r5, r1_bx2\nmad     r2.rgb, -r1_bx2, r5, r3\nphase\ntexld r2,r2\n"
         "mul  r0.rgb,r2,c0.a\n+mov r0.a,v0.a\n");
}

}  // namespace SEEDS
