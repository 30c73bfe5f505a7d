// Seeds of the collision files: a single box, a plane-like shape of boxes in
// all three groups with contact points, and a root alone.

#include "seeds.h"
#include "world/collision/collision_file_writer.h"

namespace SEEDS {

void WriteCollisionFileSeeds() {
    using COLLISION_FILE::BOX;
    using COLLISION_FILE::POINT;
    const BOX house{0, {-6, 6, -5, 5, 0, 7}};
    Save("collision_file", "house.fab", COLLISION_FILE::Write(house, {house}, {POINT{{-6, -5, 0}, 1}}));
    const std::vector<BOX> plane = {BOX{1, {-6, -1, -1, 1, 0, 0.3f}}, BOX{2, {-1, 1, -4, 4, -1, 1}},
                                    BOX{3, {1, 6, -1, 1, 0, 0.3f}}, BOX{4, {-0.5f, 0.5f, -5, -4, 0, 2}}};
    Save("collision_file", "plane.fab",
         COLLISION_FILE::Write(COLLISION_FILE::RootAround(plane), plane,
                               {POINT{{-6, 0, 0}, 10}, POINT{{6, 0, 0}, 11}, POINT{{0, 4, 0}, 12}}));
    Save("collision_file", "root.fab", COLLISION_FILE::Write(BOX{0, {-1, 1, -1, 1, 0, 2}}, {}, {}));
}

}  // namespace SEEDS
