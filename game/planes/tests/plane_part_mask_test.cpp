// Two fighters of the built type wing tip to wing: the other's right wing
// tip lies in this one's left wing box. The contact test skips the boxes of
// the parts this plane lost.

#include <gtest/gtest.h>

#include <memory>

#include "planes/tests/plane_fixture.h"

namespace {

using PLANES::PLANE;

MATRIX4 At(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

class PlanePartMask : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    std::unique_ptr<PLANE> MakeAt(float x) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        plane->Model()->SetLocalMatrix(At(x, 0.0f, 500.0f));
        return plane;
    }
};

TEST_F(PlanePartMask, TheContactTestSkipsTheBoxesOfLostParts) {
    const struct {
        const char* what;
        std::uint16_t broken;
        int touches;
    } cases[] = {
        {"intact", 0, 1},
        {"the left wing broken off", 0x1, 0},
        {"the right wing broken off", 0x2, 1},
        {"the rear fuselage broken off", 0x80, 1},
        {"both wings broken off", 0x3, 0},
    };
    std::unique_ptr<PLANE> self = MakeAt(0.0f);
    std::unique_ptr<PLANE> other = MakeAt(-9.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        self->brokenSectionMask = c.broken;
        EXPECT_EQ(self->CollidesWith(*other), c.touches);
        if (c.touches == 1) {
            EXPECT_EQ(COLLISION_OBJECT::Query().hitPart, 1);
            EXPECT_EQ(COLLISION_OBJECT::Query().hitPointId, 5);
        }
    }
    // The other plane's losses change nothing of this one's boxes.
    self->brokenSectionMask = 0;
    other->brokenSectionMask = 0x1;
    EXPECT_EQ(self->CollidesWith(*other), 1);
}

TEST_F(PlanePartMask, TheMaskHasAByteForEveryPartAndMarksTheLostOnes) {
    std::unique_ptr<PLANE> plane = MakeAt(0.0f);
    plane->brokenSectionMask = 0x80;
    const COLLISION_PART_MASK* mask = plane->PartMask();
    ASSERT_NE(mask, nullptr);
    ASSERT_GE(mask->count, 5);
    const bool alive[5] = {true, true, true, false, false};
    for (int part = 0; part < 5; ++part) EXPECT_EQ(mask->Includes(part), alive[part]) << part;
}

}  // namespace
