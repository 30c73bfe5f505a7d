#pragma once

// Writes "TypeMap.sft" data in the layout SURFACE_TYPE_MAP reads: for the
// tests, the fuzz seeds and the terrain data tool. Little-endian throughout.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace SURFACE_TYPE_FILE {

struct SPLIT {
    std::int32_t a = 0, b = 0;
    std::uint32_t children[2] = {};
};

// A leaf child reference holding a surface type.
constexpr std::uint32_t Leaf(int type) {
    return 0x80000000u | static_cast<std::uint32_t>(type);
}

struct MAP {
    int width = 0;
    int height = 0;
    float world[4] = {0, 0, 1, 1};
    std::vector<std::uint8_t> cells;  // width x height
    std::vector<float> vertices;      // x, y pairs
    std::vector<SPLIT> nodes;
    std::vector<std::int32_t> blockRoots;  // cells / 128 + 1 entries
    std::vector<SPLIT> roots;
};

inline void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutFloat(std::string& out, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}
inline void PutSplit(std::string& out, const SPLIT& s) {
    Put32(out, static_cast<std::uint32_t>(s.a));
    Put32(out, static_cast<std::uint32_t>(s.b));
    Put32(out, s.children[0]);
    Put32(out, s.children[1]);
}

inline std::string Write(const MAP& map) {
    std::string out;
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(map.vertices.size() / 2));
    Put32(out, static_cast<std::uint32_t>(map.nodes.size()));
    Put32(out, static_cast<std::uint32_t>(map.width));
    Put32(out, static_cast<std::uint32_t>(map.height));
    for (float f : map.world) PutFloat(out, f);
    out.append(72, '\0');
    out.append(map.cells.begin(), map.cells.end());
    for (float f : map.vertices) PutFloat(out, f);
    for (const SPLIT& s : map.nodes) PutSplit(out, s);
    Put32(out, static_cast<std::uint32_t>(map.roots.size()));
    for (std::int32_t r : map.blockRoots) Put32(out, static_cast<std::uint32_t>(r));
    for (const SPLIT& s : map.roots) PutSplit(out, s);
    return out;
}

// A 4 x 2 map: cell 0 holds type 5, cell 1 type 127; cell 2 (code 128) is
// split by the upward line x = 0.625: points left of it 11, right of it or on
// it 10. The last cell (code 129) is split by the upward line x = 0.875: left
// of it 22, right of it the node 0, whose line (the same) gives 20 there.
// The other cells hold 1.
inline MAP SmallMap() {
    MAP map;
    map.width = 4;
    map.height = 2;
    map.cells = {5, 127, 128, 1, 1, 1, 1, 129};
    map.vertices = {0.625f, 0.0f, 0.625f, 1.0f, 0.875f, 0.0f, 0.875f, 1.0f};
    map.nodes = {SPLIT{2, 3, {Leaf(20), Leaf(21)}}};
    map.blockRoots = {0};
    map.roots = {SPLIT{0, 1, {Leaf(10), Leaf(11)}}, SPLIT{2, 3, {0, Leaf(22)}}};
    return map;
}

}  // namespace SURFACE_TYPE_FILE
