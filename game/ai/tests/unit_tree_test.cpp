/*
 * Tests that a handle finds its unit exactly as long as the unit lives. A handle holds a slot in
 * its low 16 bits and a generation above them; reusing a slot changes the generation, which makes
 * older handles dead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/framework/unit_tree.h"

namespace {

struct PLAIN_UNIT : AI::UNITI {
    const char* GetName() const override { return "plain"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
};

TEST(UnitTree, AUnitIsFoundByItsHandleUntilItIsDestroyed) {
    // The tree is shared, so counts are compared with the starting value, not with zero.
    const int before = AI::UNIT_TREE::Count();
    auto unit = std::make_unique<PLAIN_UNIT>();
    const std::uint32_t handle = unit->Handle();
    ASSERT_NE(handle, 0u);
    EXPECT_LT(handle, 0x01000000u) << "below the script's target-point tag";
    EXPECT_EQ(AI::UNIT_TREE::Find(handle), unit.get());
    EXPECT_EQ(AI::UNIT_TREE::Count(), before + 1);
    unit.reset();
    EXPECT_EQ(AI::UNIT_TREE::Find(handle), nullptr);
    EXPECT_EQ(AI::UNIT_TREE::Count(), before);
    // The slot's next unit has a new handle; the old one still finds nothing.
    PLAIN_UNIT next;
    EXPECT_NE(next.Handle(), handle);
    EXPECT_EQ(AI::UNIT_TREE::Find(handle), nullptr);
    EXPECT_EQ(AI::UNIT_TREE::Find(next.Handle()), &next);
    AI::UNIT_TREE::Leave(handle);  // stale: changes nothing
    EXPECT_EQ(AI::UNIT_TREE::Find(next.Handle()), &next);
}

TEST(UnitTree, NoValueThatIsNoLiveHandleFindsAUnit) {
    PLAIN_UNIT unit;
    const std::uint32_t h = unit.Handle();
    // In order: no handle, the slot with generation 0, a filled top byte, the slot's next
    // generation, and two values with the highest slot.
    for (const std::uint32_t value : {0u, h & 0xFFFFu, h | 0xFF000000u, h + 0x10000u, 0xFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(AI::UNIT_TREE::Find(value), nullptr) << value;
    EXPECT_EQ(AI::UNIT_TREE::Enter(nullptr), 0u);
}

TEST(UnitTree, GenerationsWrapWithoutReachingZero) {
    std::uint32_t first = 0;
    {
        PLAIN_UNIT unit;
        first = unit.Handle();
    }
    // Reusing the same slot 300 times keeps every handle distinct from the
    // live one and never makes generation 0.
    for (int i = 0; i < 300; ++i) {
        // Handles stay below 0x01000000, which leaves eight bits for the generation, so 300 reuses
        // of one slot must pass the wrap.
        PLAIN_UNIT unit;
        EXPECT_NE(unit.Handle() >> 16, 0u);
        EXPECT_EQ(AI::UNIT_TREE::Find(unit.Handle()), &unit);
    }
    EXPECT_NE(first, 0u);
}

}  // namespace
