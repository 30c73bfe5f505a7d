// The program's projectile world hands a strike on an object of the
// mission's plane cells to the installed plane targets: planes and
// parachutists alike; an object of another class that is no ground object
// of the world takes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "mission/area_query.h"
#include "mission/plane_targets.h"
#include "mission/projectile.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/world_projectile_world.h"
#include "scene/objects/scene_object.h"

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

}  // namespace
