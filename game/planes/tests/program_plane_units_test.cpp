// The program's filings of planes for the computer units: ground targets
// and obstacles reach the units' ground registries with the unit's side,
// air targets stay with the registry, and unit events reach their receivers.

#include <gtest/gtest.h>

#include <vector>

#include "ai/ground_registry.h"
#include "ai/unit.h"
#include "base/testing/scoped_interface.h"
#include "planes/hosts/program_plane_units.h"

namespace {

using KIND = PLANES::PLANE_REGISTRATION;

// Side 2 is what the queries below look for, as the bit 1 << 2 of their side mask.
struct SIDED_UNIT : AI::UNITI {
    const char* GetName() const override { return "unit"; }
    int GetSide() const override { return 2; }
    VECTOR3 GetPosition() const override { return VECTOR3{0, 0, 0}; }
    VECTOR3 GetDirection() const override { return VECTOR3{3, 4, 1}; }
};

// Keeps a copy of each event in order of arrival. It has to exist before the posting, since it
// sees only what is sent during its life.
struct EVENTS : GAME::RECEIVER<PLANES::PLANE_UNIT_EVENT> {
    std::vector<PLANES::PLANE_UNIT_EVENT> got;
    void Receive(PLANES::PLANE_UNIT_EVENT& event) override { got.push_back(event); }
};

TEST(ProgramPlaneUnitsTest, GroundFilingsReachTheUnitsRegistriesAndLeaveWithTheRegistry) {
    AI::GROUND_REGISTRY trees;
    GAME_TESTING::SCOPED_INTERFACE<GROUND_REGISTRIES> installed{trees};
    SIDED_UNIT unit;
    {
        // The inner block ends the registry's life while the trees and the unit still live, so the
        // count after it shows what the destructor took out.
        PLANES::PROGRAM_PLANE_UNIT_REGISTRY units;
        units.Place(KIND::GROUND_TARGET, unit.Handle(), VECTOR3{100, 200, 5});
        units.Place(KIND::OBSTACLE, unit.Handle(), VECTOR3{100, 200, 5});
        // One handle is filed under three kinds at once; each kind is a filing of its own, moved
        // or removed without touching the others.
        units.Place(KIND::AIR_TARGET, unit.Handle(), VECTOR3{0, 0, 900});
        EXPECT_EQ(trees.TargetCount(), 1);
        EXPECT_EQ(trees.ObstacleCount(), 1);
        EXPECT_EQ(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, 1u << 2).size(), 1u) << "its side's bit";
        EXPECT_TRUE(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, 1u << 1).empty());
        // The query has no radius and lies 3 units from the filed point, so it finds the obstacle
        // only because the obstacle itself covers some ground.
        const auto at = trees.obstacles.FindAt(VECTOR3{103, 200, 0}, 0.0f);
        EXPECT_EQ(at.size(), 1u);
        // Filing again moves it.
        units.Place(KIND::GROUND_TARGET, unit.Handle(), VECTOR3{5000, 200, 5});
        // The mask takes in all sides, so an empty result means the old place is really vacated
        // and not just filtered out. The count staying at 1 rules out a second entry.
        EXPECT_TRUE(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, ~0u).empty());
        EXPECT_EQ(trees.TargetCount(), 1);
        // The pointer is null when nothing is filed, so this check must stop the test before the
        // next line reads through it.
        ASSERT_NE(units.FiledAt(KIND::AIR_TARGET, unit.Handle()), nullptr);
        EXPECT_FLOAT_EQ(units.FiledAt(KIND::AIR_TARGET, unit.Handle())->z, 900.0f);
        units.Remove(KIND::GROUND_TARGET, unit.Handle());
        units.Remove(KIND::GROUND_TARGET, unit.Handle());  // nothing when not filed
        EXPECT_EQ(trees.TargetCount(), 0);
        // The obstacle under the same handle outlasts both removals of the ground target.
        EXPECT_EQ(trees.ObstacleCount(), 1);
    }
    EXPECT_EQ(trees.ObstacleCount(), 0) << "the registry takes its filings out when it goes";
}

TEST(ProgramPlaneUnitsTest, AUnitEventCarriesItsNumberedTypeValueFourAndBothHandles) {
    PLANES::PROGRAM_PLANE_UNIT_REGISTRY units;
    EVENTS events;
    units.PostUnitEvent(7, 9);
    // Sender and receiver are the same here, which helps to tell counting by sender from counting
    // by receiver.
    units.PostUnitEvent(7, 7);
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_GE(events.got[0].event.type, 666);
    EXPECT_EQ(events.got[0].event.type, events.got[1].event.type) << "numbered once";
    // The data pointer carries the number 4 itself and is never followed, so it is cast back to an
    // integer.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(events.got[0].event.data), 4);
    EXPECT_EQ(events.got[0].from, 7u);
    EXPECT_EQ(events.got[0].to, 9u);
    // Posts count for their sender: 7 sent both, while 9 only received one and stays at 0.
    EXPECT_EQ(units.EventsPosted(7), 2);
    EXPECT_EQ(units.EventsPosted(9), 0);
}

}  // namespace
