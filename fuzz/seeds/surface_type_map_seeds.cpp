// Seeds of the surface-type maps: the small map of the tests and one of two
// blocks.

#include "seeds.h"
#include "world/grids/surface_type_map_writer.h"

namespace SEEDS {

void WriteSurfaceTypeMapSeeds() {
    using SURFACE_TYPE_FILE::Leaf;
    Save("surface_type_map", "small.sft", SURFACE_TYPE_FILE::Write(SURFACE_TYPE_FILE::SmallMap()));
    SURFACE_TYPE_FILE::MAP map;
    map.width = 16;
    map.height = 16;
    map.cells.assign(256, 3);
    map.cells[200] = 128;
    map.vertices = {0, 0, 1, 1, 0.5f, 0};
    map.nodes = {SURFACE_TYPE_FILE::SPLIT{1, 2, {Leaf(7), Leaf(8)}}};
    map.blockRoots = {0, 0, 1};
    map.roots = {SURFACE_TYPE_FILE::SPLIT{0, 1, {0, Leaf(9)}}};
    Save("surface_type_map", "blocks.sft", SURFACE_TYPE_FILE::Write(map));
}

}  // namespace SEEDS
