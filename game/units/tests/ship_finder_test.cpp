// The ships as the pilots find them: the nearest findable ship of the
// sides, neither the excluded unit nor of its group, afloat and in the game.

#include <gtest/gtest.h>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "units/ships/ship_finder.h"
#include "units/ships/ship_mission_kind.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

class ShipFinderTest : public ::testing::Test {
protected:
    // All ships lie on the y axis, so distances from the origin are easy to read: a lone ship of
    // side 0 at 1000, a lone one of side 2 at 3000, and a pair of side 2 whose first ship is at
    // -500, 500 away.
    ShipFinderTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(9);
        EXPECT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
        Order("cargo1", 1000, 1);
        Order("cargo1-su", 3000, 1);
        Order("cargo1-su", -500, 2);
    }
    ~ShipFinderTest() override { GAME::TIME_EVENTS::Reset(); }
    void Order(const char* type, float y, int count) {
        AI::MISSION_UNIT_ORDER order;
        order.type = type, order.x = 0, order.y = y, order.count = count;
        EXPECT_TRUE(kind.Take(order));
    }
    // The index counts lone ships in the order they were taken; the pair is in Groups() and takes
    // no number here. The kind keeps ownership of the member.
    AI::SHIP_MEMBER* Single(int i) { return kind.Units()[static_cast<std::size_t>(i)].member.get(); }
    AI::SHIPGROUP& Group() { return *kind.Groups()[0]; }

    // The order of these three matters: the kind points at the fixture's types and the finder
    // refers to the kind, so each is built after, and destroyed before, what it uses.
    FIXTURE fixture;
    AI::SHIP_MISSION_KIND kind{&fixture.types};
    AI::MISSION_SHIP_FINDER finder{kind};
};

TEST_F(ShipFinderTest, TheNearestShipOfTheSidesButTheExcludedAndItsGroup) {
    ASSERT_EQ(kind.Units().size(), 2u);
    ASSERT_EQ(Group().GetUnitCount(), 2);
    const VECTOR3 origin{0, 0, 0};
    // One bit per side: side 2 is 1 shifted by 2, which is 4. Both are joined with | in the lone
    // ship case.
    constexpr std::uint32_t kSide0 = 1u, kSide2 = 4u;
    // Excluding the group's first ship must also drop the second one. Otherwise that ship would be
    // found, as it is nearer than the lone ship at 3000.
    const struct {
        const char* what;
        std::uint32_t sides;
        const AI::UNITI* exclude;
        const AI::UNITI* found;
    } cases[] = {
        {"side 0: the single ship", kSide0, nullptr, Single(0)},
        {"side 2: the group's nearer first ship", kSide2, nullptr, Group().First()},
        {"the first excluded: its group with it", kSide2, Group().First(), Single(1)},
        {"the group excluded: its members", kSide2, &Group(), Single(1)},
        {"a lone ship excluded: only itself", kSide0 | kSide2, Single(0), Group().First()},
        {"no side", 0u, nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder.FindNearestShipUnit(origin, c.sides, c.exclude), c.found) << c.what;
    // Across the ground only: height does not count.
    EXPECT_EQ(finder.FindNearestShipUnit(VECTOR3{0, 2900, -5000}, kSide2, nullptr), Single(1));
}

TEST_F(ShipFinderTest, ADoomedOrDeactivatedShipIsNotFoundAndTheShipNamesItsUnit) {
    AI::SHIP_MEMBER& lone = *Single(0);
    EXPECT_EQ(lone.Ship().AsUnit(), &lone);
    EXPECT_EQ(lone.GetGunTarget()->AsUnit(), &lone);
    // Side 0 has this one ship, so losing it must give null and not the next nearest. Finding it
    // again after Activate shows that the later null comes from the dead flag alone.
    lone.Deactivate();
    EXPECT_EQ(finder.FindNearestShipUnit(VECTOR3{0, 0, 0}, 1u, nullptr), nullptr);
    lone.Activate();
    EXPECT_EQ(finder.FindNearestShipUnit(VECTOR3{0, 0, 0}, 1u, nullptr), &lone);
    lone.Ship().dead = true;
    EXPECT_EQ(finder.FindNearestShipUnit(VECTOR3{0, 0, 0}, 1u, nullptr), nullptr);
}

}  // namespace
