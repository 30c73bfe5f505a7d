/*
 * Answers which surface lies at a map point by reading the file's bytes in place. Attach works out
 * where each part of the data starts and checks the cell, root and node references once; Lookup
 * and WalkTree then index without checks, so the bytes must stay unchanged while attached. A
 * lookup clamps the point, picks its cell, and returns the cell's code itself or walks the split
 * tree of the cell's root. The grid origin and extent are static, so a change to them alters the
 * lookups of every map.
 */
#include "world/grids/surface_type_map.h"

#include <algorithm>
#include <cstring>

// These defaults spread the grid over the whole 0 to 1 range of the map coordinates.
float SURFACE_TYPE_MAP::originX = 0.0f;
float SURFACE_TYPE_MAP::originY = 0.0f;
float SURFACE_TYPE_MAP::extentX = 1.0f;
float SURFACE_TYPE_MAP::extentY = 1.0f;

namespace {

constexpr std::size_t kVertexSize = 8;
constexpr std::size_t kNodeSize = 16;

// Built byte by byte because the cells before the other parts take one byte each: with 5 cells the
// vertices start at offset 113, which is not aligned for an int.
std::int32_t ReadInt(const std::uint8_t* at) {
    const std::uint32_t v = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                            static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    return static_cast<std::int32_t>(v);
}

float ReadFloat(const std::uint8_t* at) {
    const std::uint32_t v = static_cast<std::uint32_t>(ReadInt(at));
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

float Clamp01(float v) {
    if (!(v >= 0.0f))  // NaN too
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// The grid index of a coordinate, kept inside 0 .. count - 1.
int CellIndex(float v, float origin, float extent, int count) {
    // With 4 cells over an extent of 1, a coordinate of 0.3 gives index 1.2 and cell 1; 1.0 gives
    // index 4 and is held to cell 3.
    const float cell = extent / static_cast<float>(count);
    const float index = (v - origin) / cell;
    if (!(index >= 0.0f))
        return 0;
    if (index >= static_cast<float>(count - 1))
        return count - 1;
    return static_cast<int>(index);
}

}  // namespace

SURFACE_TYPE_MAP::NODE SURFACE_TYPE_MAP::ReadNode(const std::uint8_t* at) const {
    NODE node;
    node.a = ReadInt(at);
    node.b = ReadInt(at + 4);
    node.children[0] = static_cast<std::uint32_t>(ReadInt(at + 8));
    node.children[1] = static_cast<std::uint32_t>(ReadInt(at + 12));
    return node;
}

float SURFACE_TYPE_MAP::VertexX(std::int32_t i) const {
    return ReadFloat(vertices_ + i * kVertexSize);
}
float SURFACE_TYPE_MAP::VertexY(std::int32_t i) const {
    return ReadFloat(vertices_ + i * kVertexSize + 4);
}

// A leaf child needs no bound, as its low bits are the answer and index nothing. Any other child
// indexes the nodes array, for a root record as well as for a node.
bool SURFACE_TYPE_MAP::CheckNode(const std::uint8_t* at) const {
    const NODE node = ReadNode(at);
    if (node.a < 0 || node.a >= vertexCount_ || node.b < 0 || node.b >= vertexCount_)
        return false;
    for (std::uint32_t child : node.children)
        if ((child & kLeafBit) == 0 && child >= static_cast<std::uint32_t>(nodeCount_))
            return false;
    return true;
}

// Resets the pointers and counts together; the data itself belongs to the caller and is not freed.
void SURFACE_TYPE_MAP::Detach() {
    *this = SURFACE_TYPE_MAP();
}

bool SURFACE_TYPE_MAP::Attach(const std::uint8_t* data, std::size_t size) {
    // Emptied first, so each refusal below leaves the map unattached.
    Detach();
    if (data == nullptr || size < kCellsOffset)
        return false;
    const std::int64_t vertices = ReadInt(data + 4);
    const std::int64_t nodes = ReadInt(data + 8);
    const std::int64_t width = ReadInt(data + 12);
    const std::int64_t height = ReadInt(data + 16);
    if (vertices < 0 || nodes < 0 || width <= 0 || height <= 0)
        return false;
    // Each part is checked against what is left, so no sum can overflow.
    std::uint64_t left = size - kCellsOffset;
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t blocks = cells / kBlockSize;
    if (cells > left)
        return false;
    left -= cells;
    if (static_cast<std::uint64_t>(vertices) > left / kVertexSize)
        return false;
    left -= static_cast<std::uint64_t>(vertices) * kVertexSize;
    if (static_cast<std::uint64_t>(nodes) > left / kNodeSize)
        return false;
    left -= static_cast<std::uint64_t>(nodes) * kNodeSize;
    // The test against 4 comes first because left - 4 would wrap on less. The block table has one
    // entry more than there are full blocks, which serves a partial last one: 200 cells need 2.
    if (left < 4 || blocks + 1 > (left - 4) / 4)
        return false;
    const std::uint8_t* at = data + kCellsOffset;
    // Filled aside and copied over this map only once every check has passed.
    SURFACE_TYPE_MAP map;
    map.cells_ = at;
    map.vertices_ = at += cells;
    map.nodes_ = at += static_cast<std::size_t>(vertices) * kVertexSize;
    at += static_cast<std::size_t>(nodes) * kNodeSize;
    const std::int64_t roots = ReadInt(at);
    map.blocks_ = at += 4;
    map.roots_ = at += (blocks + 1) * 4;
    left -= 4 + (blocks + 1) * 4;
    if (roots < 0 || static_cast<std::uint64_t>(roots) > left / kNodeSize)
        return false;
    map.width_ = static_cast<int>(width);
    map.height_ = static_cast<int>(height);
    map.vertexCount_ = static_cast<std::int32_t>(vertices);
    map.nodeCount_ = static_cast<std::int32_t>(nodes);
    map.rootCount_ = roots;
    map.cellCount_ = static_cast<std::int64_t>(cells);
    for (std::int64_t i = 0; i < nodes; ++i)
        if (!map.CheckNode(map.nodes_ + i * kNodeSize))
            return false;
    for (std::int64_t i = 0; i < roots; ++i)
        if (!map.CheckNode(map.roots_ + i * kNodeSize))
            return false;
    // Codes from 128 up are resolved just as Lookup does it, so no cell can name a root outside
    // the array. The sum is 64-bit, as the block value from the file may lie near the int limit.
    for (std::int64_t c = 0; c < map.cellCount_; ++c) {
        const int code = map.cells_[c];
        if (code < 128)
            continue;
        const std::int64_t root =
            static_cast<std::int64_t>(ReadInt(map.blocks_ + (c / kBlockSize) * 4)) + code - 128;
        if (root < 0 || root >= roots)
            return false;
    }
    *this = map;
    return true;
}

// The sign of s tells the side of the line from a to b: for (0.625, 0) to (0.625, 1), a point at x
// = 0.5 gives 0.125 and takes child 1, while a point on the line gives 0 and takes child 0. A path
// without repeats meets the root and each node at most once, hence the limit of nodeCount_ + 1
// steps.
int SURFACE_TYPE_MAP::WalkTree(NODE node, float x, float y) const {
    // Each step goes one level down; a tree deeper than its nodes loops.
    for (std::int64_t step = 0; step <= nodeCount_; ++step) {
        const float ax = VertexX(node.a), ay = VertexY(node.a);
        const float bx = VertexX(node.b), by = VertexY(node.b);
        const float s = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
        const std::uint32_t child = node.children[s > 0.0f ? 1 : 0];
        if (child & kLeafBit)
            return static_cast<int>(child & ~kLeafBit);
        node = ReadNode(nodes_ + static_cast<std::size_t>(child) * kNodeSize);
    }
    // Reached only when the child references form a cycle.
    return 0;
}

// In a 4 x 2 grid over 0 to 1, the point (0.9, 0.75) falls in column 3 and row 1, so cell 7. With
// code 129 there and a block value of 0, the root is 0 + 129 - 128 = 1, and its tree gives the
// type.
int SURFACE_TYPE_MAP::Lookup(float x, float y) const {
    if (!IsAttached())
        return 0;
    x = Clamp01(x);
    y = Clamp01(y);
    const int column = CellIndex(x, originX, extentX, width_);
    const int row = CellIndex(y, originY, extentY, height_);
    const std::int64_t c = static_cast<std::int64_t>(row) * width_ + column;
    const int code = cells_[c];
    if (code < 128)
        return code;
    const std::int64_t root = static_cast<std::int64_t>(ReadInt(blocks_ + (c / kBlockSize) * 4)) + code - 128;
    return WalkTree(ReadNode(roots_ + root * kNodeSize), x, y);
}
