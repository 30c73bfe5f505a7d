/*
 * Runs area queries over small cell tables, then the blast and explosion functions that find their
 * victims in such tables. Put files an object in a table under a category, and a query yields the
 * objects near a point whose category is in its mask. The hit tests keep ground objects and planes
 * in separate tables, as the functions take them; SOURCE supplies position and damage, and
 * RECORDING_TARGETS turns each reported hit into a line of text to compare. Queries draw their
 * cells from a shared pool, whose count must return to its old value when a query ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mission/core/area_query.h"
#include "mission/weapons/mission_hits.h"
#include "scene/objects/scene_object.h"
#include "world/grids/cell_table.h"
#include "world/objects/interface_object.h"

namespace {

// The caller owns the returned object. Its position goes into the fourth matrix row as well as
// into the table, because the table is given x and y alone: height is known from the matrix only.
INTERFACE_OBJECT* Put(CELL_TABLE& table, VECTOR3 at, std::uint32_t category) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
    auto* object = new INTERFACE_OBJECT(new OBJECT(m), "o.o6", nullptr, 0, false);
    object->cellNode.category = category;
    table.Place(object->cellNode, at.x, at.y);
    return object;
}

std::vector<INTERFACE_OBJECT*> Found(const CELL_TABLE& table, std::uint32_t mask, VECTOR3 at, float radius) {
    std::vector<INTERFACE_OBJECT*> found;
    for (AREA_QUERY q(table, mask, at.x, at.y, radius); q.Valid(); q.Advance())
        found.push_back(q.Object<INTERFACE_OBJECT>());
    return found;
}

TEST(AreaQuery, FindsTheMasksClassesInTheCellsOfItsRadius) {
    CELL_TABLE table{13};  // 64 x 64 cells of 128 units
    std::unique_ptr<INTERFACE_OBJECT> tank(Put(table, {100, 0, 0}, AREA_CATEGORY::kTank)),
        wreck(Put(table, {120, 0, 0}, AREA_CATEGORY::kWreck)),
        far(Put(table, {1000, 0, 0}, AREA_CATEGORY::kTank)),
        // 64 cells east: the same bucket as the tank's cell, another cell.
        alias(Put(table, {100 + 64 * 128, 0, 0}, AREA_CATEGORY::kTank));
    // Radius 0 still covers the whole cell of the point, so the tank 100 away is found. The wreck
    // is in the same cell but outside the blast mask; the contact mask below takes both.
    EXPECT_EQ(Found(table, AREA_CATEGORY::kBlastMask, {0, 0, 0}, 0),
              (std::vector<INTERFACE_OBJECT*>{tank.get()}));
    EXPECT_EQ(Found(table, AREA_CATEGORY::kContactMask, {0, 0, 0}, 0).size(), 2u);
    EXPECT_EQ(Found(table, AREA_CATEGORY::kPlaneMask, {0, 0, 0}, 0).size(), 0u);
    // With cells of 128 units, x = 1000 lies in column 7, which a radius of 1000 reaches.
    EXPECT_EQ(Found(table, AREA_CATEGORY::kBlastMask, {0, 0, 0}, 1000).size(), 2u) << "the far tank too";
    EXPECT_EQ(AREA_QUERY::LiveCells(), 0u);
}

// An object 250 away is reached by a blast's query whatever the cell size
// and wherever in its cell the blast is.
TEST(AreaQuery, ABlastsRadiusIsReachedForEveryCellSize) {
    for (int order : {9, 11, 13, 15, 17})
        for (float x : {0.0f, -5.0f, 130.0f, 1000.0f}) {
            CELL_TABLE table{order};
            // The starting points put the blast on a cell border (0), just before it (-5) and,
            // with the 128 unit cells of order 13, 2 units past one (130).
            std::unique_ptr<INTERFACE_OBJECT> ship(Put(table, {x + 250.0f, 0, 0}, AREA_CATEGORY::kShip));
            EXPECT_EQ(Found(table, AREA_CATEGORY::kBlastMask, {x, 0, 0}, MISSION_HITS::kBlastRadius).size(),
                      1u)
                << "order " << order << " at " << x;
        }
}

TEST(AreaQuery, GivesItsCellsBackWhenStoppedEarlyAndSurvivesRemovals) {
    CELL_TABLE table{13};
    std::vector<std::unique_ptr<INTERFACE_OBJECT>> tanks;
    for (int i = 0; i < 3; ++i) tanks.emplace_back(Put(table, {10.0f * i, 0, 0}, AREA_CATEGORY::kTank));
    const std::size_t before = AREA_QUERY::LiveCells();
    {
        AREA_QUERY q(table, AREA_CATEGORY::kTank, 0, 0, 0);
        // Even a query of radius 0 holds nine cells at once. The scope ends it before it has
        // advanced, and its destructor must give back all nine.
        EXPECT_EQ(AREA_QUERY::LiveCells(), before + 9);
        EXPECT_TRUE(q.Valid());
    }
    EXPECT_EQ(AREA_QUERY::LiveCells(), before);
    EXPECT_GE(AREA_QUERY::PoolChunks(), 1u);
    int seen = 0;
    for (AREA_QUERY q(table, AREA_CATEGORY::kTank, 0, 0, 0); q.Valid(); q.Advance()) {
        // Takes out the node the query stands on before Advance is called, so the way to the next
        // object must not depend on that node still being linked. A count of 3 shows that none was
        // skipped.
        table.Remove(*q.Current());  // the blast destroyed it
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(table.NodeCount(), 0);
}

// Records every hit as "<name> <distance> <damage>".
class RECORDING_TARGETS : public AREA_HIT_TARGETS {
public:
    std::map<INTERFACE_OBJECT*, std::string> names;
    std::map<INTERFACE_OBJECT*, int> sides;  // game objects only
    std::vector<std::string> hits;
    // What PlaneBlast returns; the air burst counts a plane as damaged at 1 and as undamaged at 0.
    float planeTakes = 1.0f;
    std::string Line(const char* what, INTERFACE_OBJECT& object, float d, float damage) {
        char text[96];
        // Rounding the distance to whole units and the damage to two places keeps the expected
        // lines exact: 1000 / 251 becomes "3.98".
        std::snprintf(text, sizeof(text), "%s %s %.0f %.2f", what, names[&object].c_str(), d, damage);
        return text;
    }
    void ObjectBlast(INTERFACE_OBJECT& object, BLAST_SOURCE&, float d, float damage) override {
        hits.push_back(Line("blast", object, d, damage));
    }
    float PlaneBlast(INTERFACE_OBJECT& plane, BLAST_SOURCE&, float d, float damage) override {
        hits.push_back(Line("plane", plane, d, damage));
        return planeTakes;
    }
    // False means the object has no side, as with the house and the shed; the side variable is
    // then left as it was.
    bool GameObjectSide(INTERFACE_OBJECT& object, int& side) override {
        const auto it = sides.find(&object);
        if (it == sides.end())
            return false;
        side = it->second;
        return true;
    }
    bool AreSidesHostile(int a, int b) override { return a != b; }
    void ObjectExplosion(INTERFACE_OBJECT& object, float damage, int, const VECTOR3&) override {
        // The hook receives no distance, so the line carries 0 in its place.
        hits.push_back(Line("explosion", object, 0, damage));
    }
    void PlaneExplosion(INTERFACE_OBJECT& plane, float damage, int, const VECTOR3&) override {
        hits.push_back(Line("plane explosion", plane, 0, damage));
    }
};

// Damage 1000 / (1 + d).
class SOURCE : public BLAST_SOURCE {
public:
    VECTOR3 at{0, 0, 0};
    VECTOR3 BlastPosition() const override { return at; }
    float GetBlastDamage(float distance, bool flag) const override {
        // The -1 makes the flag visible in the recorded damage: the air burst asks with true and
        // records -1.00, the explosion blast asks with false and records real values.
        return flag ? -1.0f : 1000.0f / (1.0f + distance);
    }
};

class MissionHits : public testing::Test {
protected:
    INTERFACE_OBJECT* Add(CELL_TABLE& table, const char* name, VECTOR3 at, std::uint32_t category) {
        objects.emplace_back(Put(table, at, category));
        targets.names[objects.back().get()] = name;
        return objects.back().get();
    }
    // Declared before the objects, so both tables still exist while the objects filed in them are
    // destroyed.
    CELL_TABLE ground{13}, planes{13};
    std::vector<std::unique_ptr<INTERFACE_OBJECT>> objects;
    RECORDING_TARGETS targets;
    SOURCE source;
};

TEST_F(MissionHits, BlastSparesTheDirectHitAndGivesPlanesSixTenthsBesideIt) {
    INTERFACE_OBJECT* hit = Add(ground, "hit", {0, 0, 0}, AREA_CATEGORY::kTank);
    Add(ground, "near", {99, 0, 0}, AREA_CATEGORY::kSceneObject);
    Add(ground, "at250", {0, 250, 0}, AREA_CATEGORY::kShip);
    // Shares a cell with the direct hit, as cells ignore height, so the distance of 310 has to
    // exclude it.
    Add(ground, "out", {0, 0, 310}, AREA_CATEGORY::kShip);
    Add(ground, "wreck", {9, 0, 0}, AREA_CATEGORY::kWreck);
    Add(planes, "plane", {0, 0, 99}, AREA_CATEGORY::kPlane);
    // At 99 the source gives 1000 / 100 = 10. The near object takes that in full, while the plane
    // takes 0.6 x 10 = 6 because a direct hit is named.
    MISSION_HITS::ExplosionBlast(ground, planes, targets, source, hit);
    // The order of objects within the cells is not part of the contract, so the lines are sorted
    // before comparing.
    std::sort(targets.hits.begin(), targets.hits.end());
    EXPECT_EQ(targets.hits, (std::vector<std::string>{"blast at250 250 3.98", "blast near 99 10.00",
                                                      "plane plane 99 6.00"}));
    targets.hits.clear();
    MISSION_HITS::ExplosionBlast(ground, planes, targets, source, nullptr);
    EXPECT_EQ(targets.hits.size(), 4u);
    // Without a direct hit the plane takes the full 10, and the former hit is blasted too, making
    // four. The unsorted last line shows that planes come after ground objects.
    EXPECT_EQ(targets.hits.back(), "plane plane 99 10.00");
}

TEST_F(MissionHits, AirBurstTellsWhetherAnyPlaneTookDamage) {
    Add(planes, "near", {0, 60, 0}, AREA_CATEGORY::kParachutist);
    Add(planes, "far", {0, 101, 0}, AREA_CATEGORY::kPlane);
    EXPECT_TRUE(MISSION_HITS::ProjectileAirBurst(planes, targets, source));
    EXPECT_EQ(targets.hits, (std::vector<std::string>{"plane near 60 -1.00"}));
    targets.planeTakes = 0.0f;
    EXPECT_FALSE(MISSION_HITS::ProjectileAirBurst(planes, targets, source));
    // Nothing is near the new position, and an empty search counts as no damage although a plane
    // table was given.
    source.at = {5000, 5000, 0};
    EXPECT_FALSE(MISSION_HITS::ProjectileAirBurst(planes, targets, source));
}

TEST_F(MissionHits, SecondaryExplosionSparesTheDestroyersSideButNoPlane) {
    INTERFACE_OBJECT* house = Add(ground, "house", {0, 0, 0}, AREA_CATEGORY::kSceneObject);
    Add(ground, "shed", {10, 0, 0}, AREA_CATEGORY::kSceneObject);
    targets.sides[Add(ground, "own", {0, 10, 0}, AREA_CATEGORY::kTank)] = 1;
    targets.sides[Add(ground, "enemy", {0, -10, 0}, AREA_CATEGORY::kTank)] = 2;
    Add(ground, "faint", {250, 0, 0}, AREA_CATEGORY::kSceneObject);  // 10 x 10 / 469.75: not above 1
    Add(planes, "plane", {0, 0, 20}, AREA_CATEGORY::kPlane);
    // The expected values fit 10 x strength / (1 + 0.0075 d²). With strength 10 the shed and the
    // enemy, 10 away, take 100 / 1.75 = 57.14, and the plane, 20 away, takes 100 / 4 = 25. The
    // destroyed house is left out, and so is "own", whose side 1 is the side passed in.
    MISSION_HITS::SceneObjectSecondaryExplosion(ground, planes, targets, *house, 10, 1);
    std::sort(targets.hits.begin(), targets.hits.end());
    EXPECT_EQ(targets.hits, (std::vector<std::string>{"explosion enemy 0 57.14", "explosion shed 0 57.14",
                                                      "plane explosion plane 0 25.00"}));
    EXPECT_NEAR(MISSION_HITS::SecondaryDamage(100, 0), 1000.0f, 1e-3f);
}

}  // namespace
