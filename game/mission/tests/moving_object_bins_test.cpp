/*
 * Checks how moving objects are put back into the cells of a lookup table after they change
 * position. Tests place objects of chosen kinds in a registry, move them by hand and call
 * RebinMovingObjects with a tick time, then compare the cell each object is linked in with the
 * cell its position maps to. Planes are handled on every call, while parachutists and ground units
 * wait for a shared period that starts with the first call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "mission/core/mission_registry.h"
#include "mission/core/moving_object_bins.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

using MISSION_LOOP::MOVING_OBJECT_BINS;

// An object of a kind at a place on the ground plane (x, y).
class KIND_OBJECT : public INTERFACE_OBJECT {
public:
    KIND_OBJECT(int kind, float x, float y)
        : INTERFACE_OBJECT(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false), kind_(kind) {
        MoveTo(x, y);
    }
    int GetObjectType() const override { return kind_; }
    // Writes only the translation row of the model's matrix. The cell link stays as it was, so a
    // later change of cell comes from the rebin and not from the move.
    void MoveTo(float x, float y) {
        Model()->localMatrix.m[3][0] = x;
        Model()->localMatrix.m[3][1] = y;
    }

private:
    int kind_;
};

class MovingObjectBins : public testing::Test {
protected:
    // The cell a node is linked in, -1 while in none of the table.
    static int CellOf(const CELL_TABLE& table, const INTERFACE_OBJECT& object) {
        // An index means nothing without its table, so a node linked in a different table also
        // gives -1.
        return object.cellNode.table == &table ? object.cellNode.index : -1;
    }
    int CellAt(const CELL_TABLE& table, float x, float y) const { return table.CellIndex(x, y); }

    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, objectCells{17}, groundCells{17};
    // The registry is built from the services and tables above, so it must be declared after them;
    // members are constructed in order of declaration and destroyed in reverse.
    MISSION_REGISTRY registry{services, planeCells, objectCells};
    MOVING_OBJECT_BINS bins;
};

TEST_F(MovingObjectBins, PlanesMoveEveryFrameGroundUnitsAtMostEveryFiveSeconds) {
    KIND_OBJECT plane(1, 100, 100), parachutist(6, 100, 100);
    KIND_OBJECT tank(MOVING_OBJECT_BINS::kTankKind, 100, 100), ship(MOVING_OBJECT_BINS::kShipKind, 100, 100),
        soldier(MOVING_OBJECT_BINS::kSoldierKind, 100, 100), other(4, 100, 100);
    registry.AddPlane(plane, 0, false);
    registry.AddParachutist(parachutist);
    for (KIND_OBJECT* unit : {&tank, &ship, &soldier, &other}) registry.units.Add(unit);

    // The first frame moves every kind at once, wherever the units were.
    bins.RebinMovingObjects(registry, planeCells, groundCells, 20);
    const int start = CellAt(groundCells, 100, 100);
    for (const KIND_OBJECT* unit : {&tank, &ship, &soldier}) EXPECT_EQ(CellOf(groundCells, *unit), start);
    EXPECT_EQ(CellOf(groundCells, other), -1) << "not a ground unit";
    EXPECT_EQ(CellOf(planeCells, parachutist), start);

    // Each frame the objects stand at the other of two places far apart;
    // the ground units and parachutists follow only when due.
    const float places[2][2] = {{30000, 30000}, {100, 100}};
    ASSERT_NE(CellAt(planeCells, 30000, 30000), start);
    int groundCell = start;
    const struct {
        std::int32_t tickTime;
        bool groundMoves;
    } frames[] = {{40, false}, {5000, false}, {5019, false}, {5020, true}, {5040, false}, {10020, true}};
    int place = 0;
    for (const auto& f : frames) {
        const float x = places[place][0], y = places[place][1];
        place ^= 1;
        for (KIND_OBJECT* object : {&plane, &parachutist, &tank, &ship, &soldier}) object->MoveTo(x, y);
        bins.RebinMovingObjects(registry, planeCells, groundCells, f.tickTime);
        EXPECT_EQ(CellOf(planeCells, plane), CellAt(planeCells, x, y))
            << "planes every frame, at " << f.tickTime;
        if (f.groundMoves)
            groundCell = CellAt(groundCells, x, y);
        // Parachutists are linked in the plane table but keep the ground units' period. Comparing
        // with a ground cell works because both tables are built with the same size and give the
        // same index for the same place.
        EXPECT_EQ(CellOf(planeCells, parachutist), groundCell) << f.tickTime;
        for (const KIND_OBJECT* unit : {&tank, &ship, &soldier})
            EXPECT_EQ(CellOf(groundCells, *unit), groundCell)
                << unit->GetObjectType() << " at " << f.tickTime;
    }
    // The list was given pointers to locals of this test, which are destroyed before the fixture's
    // registry.
    registry.units.Clear();
}

TEST_F(MovingObjectBins, APlaneWithoutACellIsLeftOutOfTheTable) {
    KIND_OBJECT plane(1, 100, 100);
    registry.AddPlane(plane, 0, false);
    // The plane stays registered, so the rebin still meets it but must not link it again.
    planeCells.Remove(plane.cellNode);
    bins.RebinMovingObjects(registry, planeCells, groundCells, 20);
    EXPECT_EQ(CellOf(planeCells, plane), -1);
    registry.ClearPlanes();
}

TEST_F(MovingObjectBins, TheGroundPeriodHoldsAcrossAWrapOfTheTickTime) {
    // Elapsed time has to be taken modulo 2^32, since a signed comparison would break at the wrap.
    // From INT32_MAX - 1000 to INT32_MIN + 3000 is 1000 + 1 + 3000 = 4001 ticks, too few;
    // INT32_MIN + 3999 makes exactly 5000, which is due.
    const struct {
        std::int32_t tickTime;
        bool due;
    } ticks[] = {
        {INT32_MAX - 1000, true}, {INT32_MAX, false}, {INT32_MIN + 3000, false}, {INT32_MIN + 3999, true}};
    for (const auto& t : ticks) EXPECT_EQ(bins.GroundUnitsDue(t.tickTime), t.due) << t.tickTime;
}

}  // namespace
