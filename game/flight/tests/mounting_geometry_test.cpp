#include <gtest/gtest.h>

#include <cmath>

#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"
#include "mounting_fixture.h"

namespace {

using namespace FLIGHT_TESTING;

constexpr float kDegree = 0.017453292f;

class MountingGeometry : public ::testing::Test {
protected:
    void SetUpKind(std::int32_t mountingType) {
        image_ = Image(FighterType(mountingType));
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        mounting_ = model_.Mounting();
        ASSERT_NE(mounting_, nullptr);
        // Standing level with the gear down, the reference point 2 m up.
        model_.SetGearDown();
        model_.worldPosition[1] = 2.0;
        mounting_->ResetMounting();
    }
    void SetUp() override { SetUpKind(11); }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
    PLN_MOUNTING* mounting_ = nullptr;
};

TEST_F(MountingGeometry, LevelOnFlatGround) {
    const PLN_MOUNTING& m = *mounting_;
    EXPECT_FLOAT_EQ(m.groundNormal.y, 1.0f);
    EXPECT_EQ(m.groundNormal.x, 0.0f);
    EXPECT_EQ(m.groundNormal.z, 0.0f);
    EXPECT_EQ(m.groundPitch, 0.0f);
    EXPECT_EQ(m.groundBank, 0.0f);
    // Rigid points: their own height plus the reference point's.
    for (const int i : {0, 2, 4}) EXPECT_FLOAT_EQ(m.clearance[i], m.point[i].y + 2.0f) << i;
    // Half-compressed struts put the wheels half their travel above full extension.
    EXPECT_FLOAT_EQ(m.point[1].y, 0.5f * 0.25f - 1.6f);
    EXPECT_FLOAT_EQ(m.point[3].y, m.point[1].y);
    EXPECT_FLOAT_EQ(m.point[1].x, -1.7f);
    EXPECT_FLOAT_EQ(m.point[3].z, 0.4f);
    // High above the ground the struts extend: 5 % a step toward none.
    EXPECT_FLOAT_EQ(m.strutCompression[0], 0.475f);
    EXPECT_EQ(m.pointState[1], 0);
    EXPECT_FLOAT_EQ(m.frictionLimit, 24000.0f);
    EXPECT_FLOAT_EQ(m.mainCompliance, 1.0f / (14.715f * 1800.0f));
    // Wing tips at the span's ends, raised by the dihedral (a table tangent).
    EXPECT_FLOAT_EQ(m.point[4].x, 5.0f);
    EXPECT_NEAR(m.point[4].y, -0.5f + 5.0f * std::tan(0.1f), 5e-3f);
    EXPECT_FLOAT_EQ(m.point[2].y, m.point[4].y);
}

TEST_F(MountingGeometry, LostMainLegLeavesTheBelly) {
    struct CASE {
        int leg;        // 0 left, 1 right
        float wingEnd;  // that side's wing end
        float expectedX;
    };
    const CASE cases[] = {
        {0, -5.1f, -1.7f},  // the track is nearer the centre
        {0, -1.0f, -1.0f},  // a wing broken inboard of the track
        {1, 5.1f, 1.7f},
        {1, 1.2f, 1.2f},
    };
    for (const CASE& c : cases) {
        model_.stateFlags = PLN_STATE::kGearLeg1Lost << c.leg;
        model_.pendingSectionValues[0] = c.leg == 0 ? c.wingEnd : -5.1f;
        model_.pendingSectionValues[1] = c.leg == 1 ? c.wingEnd : 5.1f;
        mounting_->UpdateContactPoints();
        const VECTOR3& p = mounting_->point[c.leg == 0 ? 1 : 3];
        EXPECT_FLOAT_EQ(p.x, c.expectedX) << c.leg << " " << c.wingEnd;
        EXPECT_FLOAT_EQ(p.y, -0.9f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(mounting_->strutCompression[c.leg], -1.0f);
        EXPECT_EQ(mounting_->pointState[c.leg == 0 ? 1 : 3], 0);  // rigid, above the ground
    }
    // The leg back: its strut starts from extended again.
    model_.stateFlags = 0;
    mounting_->UpdateContactPoints();
    EXPECT_EQ(mounting_->strutCompression[0], 0.0f);
    // A leg not fully out counts as missing.
    model_.gearLegExtension[1] = static_cast<std::int16_t>(model_.gearTimes[1] / 2);
    mounting_->UpdateContactPoints();
    EXPECT_EQ(mounting_->strutCompression[1], -1.0f);
}

TEST_F(MountingGeometry, BrokenTailMovesTheTailPointToTheCut) {
    const float z5 = mounting_->point[5].z;
    EXPECT_FLOAT_EQ(z5, -4.74f);  // min(3 - 0.86 x 9, -2.7)
    struct CASE {
        float tailEnd, expectedZ;
    };
    for (const CASE& c : {CASE{-6.0f, -4.74f}, CASE{-2.0f, -2.0f}, CASE{0.5f, -0.1f}}) {
        model_.pendingSectionMask = 0x80;
        model_.pendingSectionValues[7] = c.tailEnd;
        mounting_->ResetMounting();
        mounting_->UpdateContactPoints();
        EXPECT_FLOAT_EQ(mounting_->point[5].z, c.expectedZ) << c.tailEnd;
        EXPECT_FLOAT_EQ(mounting_->point[5].y, c.expectedZ * mounting_->tailSlope - 0.9f);
        EXPECT_EQ(mounting_->strutCompression[2], -1.0f);
    }
}

TEST_F(MountingGeometry, ContactChoice) {
    // Equal main-wheel clearances: the lower index is the lowest.
    model_.worldPosition[1] = 1.475;
    mounting_->UpdateGroundFrame();
    mounting_->SelectContacts();
    EXPECT_EQ(mounting_->lowestPoint, 1);
    EXPECT_FLOAT_EQ(mounting_->clearance[1], mounting_->clearance[3]);
    // Three found, the free ones leave the list: the two main wheels stay.
    EXPECT_EQ(mounting_->contactCount, 2);
    EXPECT_EQ(mounting_->contactList[0], 1);
    EXPECT_EQ(mounting_->contactList[1], 3);
    EXPECT_EQ(mounting_->contactList[2], 0);
    const PLN_MOUNTING& m = *mounting_;
    EXPECT_FLOAT_EQ(m.restDepth, m.point[1].y - 0.005f);

    // Far up every clearance is 20,000 or more: only the lowest is listed,
    // unfiltered, and the rest depth stays.
    model_.worldPosition[1] = 30000.0;
    mounting_->UpdateGroundFrame();
    mounting_->restDepth = 7.0f;
    mounting_->SelectContacts();
    EXPECT_EQ(mounting_->contactCount, 1);
    EXPECT_EQ(mounting_->contactList[0], mounting_->lowestPoint);
    EXPECT_EQ(mounting_->restDepth, 7.0f);
}

TEST_F(MountingGeometry, StrutsFollowTheGround) {
    // Extended wheels sunk 5 cm below the ground: the struts compress, 5 % a step.
    model_.worldPosition[1] = 1.6 - 0.05;
    mounting_->strutCompression[0] = mounting_->strutCompression[1] = 0.0f;
    mounting_->UpdateGroundFrame();
    float previous = 0.0f;
    for (int i = 0; i < 20; ++i) {
        mounting_->UpdateContactPoints();
        EXPECT_GT(mounting_->strutCompression[0], previous);
        EXPECT_EQ(mounting_->pointState[1], 2);  // loading
        previous = mounting_->strutCompression[0];
    }
    // Fully compressed struts snap to exactly 1 while on the ground.
    model_.worldPosition[1] = 0.5;
    mounting_->UpdateGroundFrame();
    mounting_->strutCompression[0] = 0.9999995f;
    mounting_->UpdateContactPoints();
    EXPECT_EQ(mounting_->pointState[1], 3);
    EXPECT_FLOAT_EQ(mounting_->strutCompression[0], 1.0f);
}

TEST_F(MountingGeometry, GroundNormalAndJolt) {
    // Handed over z-up, kept y-up; nothing usable keeps the last one.
    model_.SetGroundNormal(VECTOR3{0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(model_.groundNormal.y, 1.0f, 1e-3f);
    model_.SetGroundNormal(VECTOR3{0.0f, 0.6f, 0.8f});
    EXPECT_NEAR(model_.groundNormal.z, 0.6f, 1e-3f);
    EXPECT_NEAR(model_.groundNormal.y, 0.8f, 1e-3f);
    for (const VECTOR3& bad :
         {VECTOR3{0.0f, 0.0f, 0.0f}, VECTOR3{std::nanf(""), 1.0f, 0.0f}, VECTOR3{0.0f, INFINITY, 1.0f}}) {
        model_.SetGroundNormal(bad);
        EXPECT_NEAR(model_.groundNormal.z, 0.6f, 1e-3f);
        EXPECT_TRUE(std::isfinite(model_.groundNormal.x));
    }

    struct CASE {
        float degrees;
        bool jolt;
    };
    for (const CASE& c : {CASE{7.0f, false}, CASE{9.0f, true}}) {
        model_.stepCount = 60;
        model_.flightState = 0;
        model_.SetGroundNormal(VECTOR3{0.0f, 0.0f, 1.0f});
        mounting_->joltFlag = 0;
        mounting_->UpdateGroundFrame();
        mounting_->UpdateGroundFrame();
        const float a = c.degrees * kDegree;
        model_.SetGroundNormal(VECTOR3{0.0f, std::sin(a), std::cos(a)});
        mounting_->UpdateGroundFrame();
        EXPECT_NEAR(mounting_->groundPitch, a, 5e-3f);  // table maths
        EXPECT_EQ(mounting_->joltFlag != 0, c.jolt) << c.degrees;
    }
    // The flag falls on the 101st update that sees it.
    int updates = 1;
    while (mounting_->joltFlag != 0 && updates < 500) {
        mounting_->UpdateGroundFrame();
        ++updates;
    }
    EXPECT_EQ(updates, 101);
    // In flight, or early after the reset, there is no jolt.
    for (const auto& [state, step] : {std::pair{1, 60u}, std::pair{0, 50u}}) {
        model_.flightState = state;
        model_.stepCount = step;
        model_.SetGroundNormal(VECTOR3{0.0f, 0.0f, 1.0f});
        mounting_->UpdateGroundFrame();
        model_.SetGroundNormal(VECTOR3{0.0f, std::sin(0.5f), std::cos(0.5f)});
        mounting_->UpdateGroundFrame();
        EXPECT_EQ(mounting_->joltFlag, 0) << state;
    }
}

TEST_F(MountingGeometry, SettlesOntoItsWheels) {
    model_.worldPosition[1] = 5.0;
    model_.flightState = 0;
    mounting_->SettleOnGround();
    // Turned near the standing pitch (the sine is added to the forward axis
    // before it is normalised), then lowered onto its lowest point even
    // though nothing touched before.
    EXPECT_NEAR(model_.attitude.forward.y,
                std::sin(0.19f) / std::sqrt(1.0f + std::sin(0.19f) * std::sin(0.19f)), 2e-3f);
    EXPECT_NEAR(model_.attitude.forward.x, 0.0f, 1e-6f);
    mounting_->UpdateGroundFrame();
    mounting_->UpdateContactPoints();
    // Within what the extending struts move in the step (about 0.45 x travel).
    EXPECT_NEAR(mounting_->lowestClearance, 0.0f, 0.15f);
    EXPECT_LT(model_.worldPosition[1], 2.0);
    // A copy of the model carries the mounting's state.
    PLN_PHYS copy(model_, nullptr, nullptr);
    EXPECT_EQ(copy.Mounting()->restDepth, mounting_->restDepth);
    EXPECT_EQ(copy.Mounting()->point[5].z, mounting_->point[5].z);
}

class ThreePointMounting : public MountingGeometry {
protected:
    void SetUp() override { SetUpKind(12); }
};

TEST_F(ThreePointMounting, NoseWheelAndTailBumper) {
    const PLN_MOUNTING& m = *mounting_;
    const float tanStand = m.tanStandPitch;
    EXPECT_FLOAT_EQ(m.point[0].z, 2.5f);
    EXPECT_FLOAT_EQ(m.point[0].y, 0.5f * 0.15f - 1.6f - (2.5f - 0.4f) * tanStand);
    EXPECT_FLOAT_EQ(m.point[5].z, 3.0f - 8.1f);
    EXPECT_EQ(m.contactList[2], 0);
    EXPECT_FLOAT_EQ(m.thirdCompliance, 1.5f * m.mainCompliance);
    // Without the nose leg the nose itself is the point.
    model_.stateFlags = PLN_STATE::kGearLeg1Lost << 2;
    mounting_->UpdateContactPoints();
    EXPECT_FLOAT_EQ(m.point[0].z, 2.6f);
    EXPECT_FLOAT_EQ(m.point[0].y, -0.9f - 2.6f * m.noseSlope);
    EXPECT_EQ(m.strutCompression[2], -1.0f);
}

}  // namespace
