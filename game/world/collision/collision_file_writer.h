#pragma once

// Writes collision files in the layout COLLISION_OBJECT::OBJECT_DEF::Read
// takes: for the tests, the fuzz seeds and the data tool. The boxes are put
// into their groups by their integer x bounds. Little-endian throughout.

#include <cstdint>
#include <string>
#include <vector>

#include "world/grids/surface_type_map_writer.h"

namespace COLLISION_FILE {

struct BOX {
    std::int32_t part = 0;
    float bounds[6] = {};  // x min, x max, y min, y max, z min, z max
};

struct POINT {
    float position[3] = {};
    std::int32_t id = 0;
};

// The little-endian words of the surface-type map's writer.
using SURFACE_TYPE_FILE::Put32;
using SURFACE_TYPE_FILE::PutFloat;

inline void PutBox(std::string& out, const BOX& box) {
    Put32(out, static_cast<std::uint32_t>(box.part));
    for (const float f : box.bounds) PutFloat(out, f);
    for (const float f : box.bounds)
        Put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(f * 100.0f)));
}

// 0: wholly at negative x, 1: straddling x = 0, 2: wholly at positive x.
inline int GroupOf(const BOX& box) {
    if (static_cast<std::int32_t>(box.bounds[1] * 100.0f) < 0)
        return 0;
    return static_cast<std::int32_t>(box.bounds[0] * 100.0f) <= 0 ? 1 : 2;
}

inline std::string Write(const BOX& root, const std::vector<BOX>& boxes, const std::vector<POINT>& points) {
    std::vector<BOX> grouped[3];
    for (const BOX& box : boxes) grouped[GroupOf(box)].push_back(box);
    std::string out;
    for (const auto& group : grouped) Put32(out, static_cast<std::uint32_t>(group.size()));
    Put32(out, static_cast<std::uint32_t>(points.size()));
    PutBox(out, root);
    for (const auto& group : grouped)
        for (const BOX& box : group) PutBox(out, box);
    for (const POINT& p : points) {
        for (const float f : p.position) PutFloat(out, f);
        Put32(out, static_cast<std::uint32_t>(p.id));
    }
    return out;
}

// A box around the others, part 0.
inline BOX RootAround(const std::vector<BOX>& boxes) {
    BOX root;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (int k = 0; k < 6; ++k) {
            const float v = boxes[i].bounds[k];
            if (i == 0 || (k % 2 == 0 ? v < root.bounds[k] : v > root.bounds[k]))
                root.bounds[k] = v;
        }
    return root;
}

}  // namespace COLLISION_FILE
