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
#include "world/objects/game_object.h"
#include "world/terrain_world/ground_object.h"

namespace {

struct RECORDING_PLANE_TARGETS : MISSION_LOOP::PLANE_TARGETS {
    std::vector<INTERFACE_OBJECT*> struck;
    void ShotHit(INTERFACE_OBJECT& target, PROJTILE&, const VECTOR3&) override { struck.push_back(&target); }
    std::vector<INTERFACE_OBJECT*> wrecks;
    void WreckHit(INTERFACE_OBJECT& wreck, PROJTILE&, int, const VECTOR3&) override {
        wrecks.push_back(&wreck);
    }
    float BlastHit(INTERFACE_OBJECT&, BLAST_SOURCE&, float, float) override { return 0.0f; }
    struct EXPLOSION {
        INTERFACE_OBJECT* plane;
        float strength;
        GAME_OBJECT* destroyer;
        int camp;
        // The destroyer as the plane saw it.
        int destroyerSide = -1, destroyerNumber = -1;
        VECTOR3 destroyerAt{};
    };
    std::vector<EXPLOSION> explosions;
    void ExplosionHit(INTERFACE_OBJECT& plane, float strength, GAME_OBJECT* destroyer, int camp,
                      const VECTOR3&) override {
        explosions.push_back(EXPLOSION{&plane, strength, destroyer, camp});
        if (destroyer != nullptr) {
            explosions.back().destroyerSide = destroyer->Side();
            explosions.back().destroyerNumber = destroyer->Number();
            explosions.back().destroyerAt = destroyer->ModelPosition();
        }
    }
};

class FLYING_THING : public INTERFACE_OBJECT {
public:
    explicit FLYING_THING(std::uint32_t category) : INTERFACE_OBJECT(new OBJECT, "o.o6", nullptr, 0, false) {
        cellNode.category = category;
    }
};

// Planes and parachutists take a strike as a plane's hit, wrecks as a
// wreck's; a projectile's class takes none of them.
TEST(WorldProjectileHits, PlanesParachutistsAndWrecksTakeTheirStrikesThroughThePlaneTargets) {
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
        bool wreck;
    };
    for (const CASE c : {CASE{"a plane", AREA_CATEGORY::kPlane, true, false},
                         CASE{"a parachutist", AREA_CATEGORY::kParachutist, true, false},
                         CASE{"a wreck", AREA_CATEGORY::kWreck, false, true},
                         CASE{"a projectile", AREA_CATEGORY::kProjectile, false, false}}) {
        SCOPED_TRACE(c.what);
        targets.struck.clear();
        targets.wrecks.clear();
        FLYING_THING thing(c.category);
        WORLD_PROJECTILE_WORLD world;
        PROJECTILE_HIT hit;
        world.DeliverHit(thing, shot, hit);
        const std::vector<INTERFACE_OBJECT*> it{&thing}, none;
        EXPECT_EQ(targets.struck, c.struck ? it : none);
        EXPECT_EQ(targets.wrecks, c.wreck ? it : none);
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

// An exploding house at (0, y) with a plane near it and one beyond its
// reach, on the line y, in the cells of a mission's grids.
struct HOUSE_AND_PLANES {
    HOUSE_AND_PLANES(float nearX, float farX, float y)
        : house(new OBJECT(At(0, y)), "h.o6", nullptr, 0, false),
          near(new OBJECT(At(nearX, y)), "n.o6", nullptr, 0, false),
          far(new OBJECT(At(farX, y)), "f.o6", nullptr, 0, false) {
        near.cellNode.category = far.cellNode.category = AREA_CATEGORY::kPlane;
        planes.Place(near.cellNode, nearX, y);
        planes.Place(far.cellNode, farX, y);
    }
    ~HOUSE_AND_PLANES() {
        planes.Remove(near.cellNode);
        planes.Remove(far.cellNode);
    }
    static MATRIX4 At(float x, float y) {
        MATRIX4 m = MATRIX4::Identity;
        m.m[3][0] = x;
        m.m[3][1] = y;
        return m;
    }
    CELL_TABLE ground{13}, planes{13};
    INTERFACE_OBJECT house, near, far;
};

// A destroyed object's secondary explosion reaches the planes of the cells
// through the plane targets, credited to its destroyer: a plane 250 m away
// takes s x 10 / (1 + 0.0075 d^2), one beyond 300 m nothing.
TEST(WorldProjectileHits, ASecondaryExplosionReachesThePlanesWithinItsReach) {
    RECORDING_PLANE_TARGETS planeTargets;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLANE_TARGETS> installed(planeTargets);
    GAME_OBJECT destroyer(new OBJECT, "d.o6", nullptr, 0, 2);
    struct DESTROYED_BY final : WORLD_HIT_TARGETS {
        GAME_OBJECT* by = nullptr;
        GAME_OBJECT* Destroyer() override { return by; }
    } targets;
    targets.by = &destroyer;
    HOUSE_AND_PLANES place(250, 310, 0);
    MISSION_HITS::SceneObjectSecondaryExplosion(place.ground, place.planes, targets, place.house, 100, 2);
    ASSERT_EQ(planeTargets.explosions.size(), 1u);
    const auto& hit = planeTargets.explosions[0];
    EXPECT_EQ(hit.plane, &place.near);
    EXPECT_NEAR(hit.strength, 1000.0f / (1.0f + 0.0075f * 250 * 250), 1e-3f);
    EXPECT_EQ(hit.destroyer, &destroyer) << "credited to the destroyer";
    EXPECT_EQ(hit.camp, 2) << "the destroyer's own side is not spared";
}

struct ATTACKER final : TERRAIN_WORLD::GROUND_ATTACKER {
    int NetworkId() const override { return 17; }
    bool IsPlayers() const override { return false; }
};

// A burnt-out object's blast reaches a plane within 300 m as the secondary
// explosion's formula says, from a game object of the attacker's camp at
// the object's place, numbered as the attacker (none: -1); a plane beyond
// takes nothing.
TEST(WorldProjectileHits, ABurntOutObjectsBlastReachesThePlanesFromTheObjectForItsAttacker) {
    RECORDING_PLANE_TARGETS planeTargets;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLANE_TARGETS> installed(planeTargets);
    HOUSE_AND_PLANES place(120, 305, 40);
    ATTACKER attacker;
    const struct {
        TERRAIN_WORLD::GROUND_ATTACKER* attacker;
        int number;
    } cases[] = {{&attacker, 17}, {nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        planeTargets.explosions.clear();
        MISSION_HITS::BurntObjectBlast(place.ground, place.planes, place.house, 100, c.attacker, 3);
        ASSERT_EQ(planeTargets.explosions.size(), 1u);
        const auto& hit = planeTargets.explosions[0];
        EXPECT_EQ(hit.plane, &place.near);
        EXPECT_NEAR(hit.strength, 1000.0f / (1.0f + 0.0075f * 120 * 120), 1e-3f);
        EXPECT_NE(hit.destroyer, nullptr);
        EXPECT_EQ(hit.camp, 3);
        EXPECT_EQ(hit.destroyerSide, 3);
        EXPECT_EQ(hit.destroyerNumber, c.number);
        EXPECT_FLOAT_EQ(hit.destroyerAt.x, 0.0f);
        EXPECT_FLOAT_EQ(hit.destroyerAt.y, 40.0f);
    }
}

}  // namespace
