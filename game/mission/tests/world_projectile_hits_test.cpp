// The program's projectile world hands a strike on an object of the
// mission's plane cells to the installed plane targets: planes and
// parachutists alike; an object of another class that is no ground object
// of the world takes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "mission/core/area_query.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/plane_targets.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/world_projectile_world.h"
#include "scene/objects/scene_object.h"
#include "world/collision/collision_file_writer.h"

namespace {

struct RECORDING_PLANE_TARGETS : MISSION_LOOP::PLANE_TARGETS {
    std::vector<INTERFACE_OBJECT*> struck;
    void ShotHit(INTERFACE_OBJECT& target, PROJTILE&, const VECTOR3&) override { struck.push_back(&target); }
    float BlastHit(INTERFACE_OBJECT&, BLAST_SOURCE&, float, float) override { return 0.0f; }
};

class FLYING_THING : public INTERFACE_OBJECT {
public:
    explicit FLYING_THING(std::uint32_t category) : INTERFACE_OBJECT(new OBJECT, "o.o6", nullptr, 0, false) {
        cellNode.category = category;
    }
};

TEST(WorldProjectileHits, PlanesAndParachutistsTakeTheirStrikesThroughThePlaneTargets) {
    RECORDING_PLANE_TARGETS targets;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLANE_TARGETS> installed(targets);
    FAKE_PROJECTILE_WORLD shots;
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER owner(calls);
    SHOT_RECORD record;
    record.muzzleSpeed = 600.0f;
    record.lifeSeconds = 10.0f;
    record.sizeA = 0.1f;
    record.sizeB = 1.0f;
    PROJECTILE shot(shots, &owner, {0, 0, 500}, {1, 0, 0}, {100, 0, 0}, record);
    struct CASE {
        const char* what;
        std::uint32_t category;
        bool struck;
    };
    for (const CASE c : {CASE{"a plane", AREA_CATEGORY::kPlane, true},
                         CASE{"a parachutist", AREA_CATEGORY::kParachutist, true},
                         CASE{"a projectile", AREA_CATEGORY::kProjectile, false}}) {
        SCOPED_TRACE(c.what);
        targets.struck.clear();
        FLYING_THING thing(c.category);
        WORLD_PROJECTILE_WORLD world;
        PROJECTILE_HIT hit;
        world.DeliverHit(thing, shot, hit);
        EXPECT_EQ(targets.struck,
                  c.struck ? std::vector<INTERFACE_OBJECT*>{&thing} : std::vector<INTERFACE_OBJECT*>{});
    }
}

// A plane of two boxes: its fuselage (part 0) around x 0 and its left
// wing (part 1) from x 2 to 6; the wing's alive flag is the test's.
class WINGED_THING : public INTERFACE_OBJECT {
public:
    WINGED_THING() : INTERFACE_OBJECT(new OBJECT, "w.o6", "winged.col", 0, false) {}
    std::uint8_t alive[2] = {1, 1};
    COLLISION_PART_MASK mask{alive, 2};
    INTERFACE_OBJECT* AsPlane() override { return this; }
    const COLLISION_PART_MASK* PartMask() override { return &mask; }
};

// A shot across a wing the plane lost passes through; one across the
// fuselage still strikes it.
TEST(WorldProjectileHits, AShotPassesTheBoxOfAPartThePlaneLost) {
    const auto saved = COLLISION_OBJECT::SetLoader([](const char*, COLLISION_OBJECT::OBJECT_DEF& def) {
        const std::vector<COLLISION_FILE::BOX> boxes = {{0, {-1, 1, -3, 3, -1, 1}},
                                                        {1, {2, 6, -1, 1, -0.2f, 0.2f}}};
        const std::string bytes = COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, {});
        def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    });
    struct CASE {
        const char* what;
        float x;
        bool wingLost;
        int box;  // -2: no hit
    };
    for (const CASE c :
         {CASE{"across the wing", 4.0f, false, 1}, CASE{"across the lost wing", 4.0f, true, -2},
          CASE{"across the fuselage, the wing lost", 0.0f, true, 0}}) {
        SCOPED_TRACE(c.what);
        WINGED_THING plane;
        plane.alive[1] = c.wingLost ? 0 : 1;
        WORLD_PROJECTILE_WORLD world;
        PROJECTILE_HIT hit;
        hit.box = -2;
        const bool struck = world.TestSegment(plane, {c.x, -10, 0}, {c.x, 10, 0}, hit);
        EXPECT_EQ(struck, c.box != -2);
        EXPECT_EQ(hit.box, c.box);
    }
    COLLISION_OBJECT::SetLoader(saved);
}

}  // namespace
