#pragma once

// SURFACE_TYPE_MAP: the surface type of a point of a terrain world, laid
// over the loaded "TypeMap.sft" data without copying it. A regular grid of
// cells covers the map in coordinates 0 .. 1; a cell wholly in one surface
// holds its type (below 128), a cell crossed by borders holds 128 + the
// number of its root among the roots of its block of 128 cells, and the
// root's binary tree of split lines answers the type.
//
// Attach checks the whole file against its size and every index against its
// array; a bad file is refused and its lookups answer 0.

#include <cstddef>
#include <cstdint>

class SURFACE_TYPE_MAP {
public:
    static constexpr int kBlockSize = 128;
    static constexpr std::size_t kCellsOffset = 108;
    // A child reference with this bit set is a leaf holding the type.
    static constexpr std::uint32_t kLeafBit = 0x80000000u;

    // Grid origin and extent in map coordinates, shared by every map.
    static float originX, originY;
    static float extentX, extentY;

    // Lays the structure over the data (which must outlive it); false for a
    // file whose counts, sizes or indices do not fit, and then the map is empty.
    bool Attach(const std::uint8_t* data, std::size_t size);
    void Detach();
    bool IsAttached() const { return cells_ != nullptr; }

    // The surface type at map coordinates (x, y), clamped into 0 .. 1; 0 for
    // an empty map or a tree that leads nowhere.
    int Lookup(float x, float y) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct NODE {
        std::int32_t a, b;
        std::uint32_t children[2];
    };
    NODE ReadNode(const std::uint8_t* at) const;
    float VertexX(std::int32_t i) const;
    float VertexY(std::int32_t i) const;
    int WalkTree(NODE node, float x, float y) const;
    bool CheckNode(const std::uint8_t* at) const;

    const std::uint8_t* cells_ = nullptr;
    const std::uint8_t* vertices_ = nullptr;
    const std::uint8_t* nodes_ = nullptr;
    const std::uint8_t* blocks_ = nullptr;
    const std::uint8_t* roots_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::int32_t vertexCount_ = 0;
    std::int32_t nodeCount_ = 0;
    std::int64_t rootCount_ = 0;  // root records present in the data
    std::int64_t cellCount_ = 0;
};
