#include <gtest/gtest.h>

#include <algorithm>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "mounting_fixture.h"

namespace {

using namespace FLIGHT_TESTING;

constexpr float kWeight = 26487.0f;

class GroundContact : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = FighterType(11);
        w.Set("rollingFactor", 0.03);
        w.Set("thrustAxial", 1);
        w.Set("thrustLift", 1);
        w.Set("wheelLever", 1.7);
        image_ = Image(w);
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        mounting_ = model_.Mounting();
        model_.SetGearDown();
        model_.weight = kWeight;
        model_.mass = kWeight / 9.81f;
        StandAt(1.475);  // the half-compressed main wheels on the ground
    }

    void StandAt(double height) {
        model_.worldPosition[1] = height;
        mounting_->ResetMounting();
        mounting_->SelectContacts();
    }

    // A contact set-up of our own: level ground, the pitch at the standing
    // pitch, nothing moving.
    void Contacts(std::initializer_list<int> points, std::uint8_t state) {
        PLN_MOUNTING& m = *mounting_;
        m.contactCount = 0;
        for (const int p : points) m.contactList[m.contactCount++] = static_cast<std::uint8_t>(p);
        for (std::uint8_t& s : m.pointState) s = state;
        for (VECTOR3& f : m.pointForce) f = VECTOR3{0.0f, 0.0f, 0.0f};
        m.contactForce = m.contactMoment = VECTOR3{0.0f, 0.0f, 0.0f};
        m.sinGroundPitch = m.sinGroundBank = 0.0f;
        m.cosGroundPitch = m.cosGroundBank = 1.0f;
        m.groundPitch = m.StandPitch();
        m.groundBank = 0.0f;
    }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
    PLN_MOUNTING* mounting_ = nullptr;
};

TEST_F(GroundContact, ThreeStaticContactsShareByDistance) {
    Contacts({1, 3, 5}, 2);
    PLN_MOUNTING& m = *mounting_;
    m.point[1] = VECTOR3{-1.0f, -1.5f, 0.0f};
    m.point[3] = VECTOR3{1.0f, -1.5f, 0.0f};
    m.point[5] = VECTOR3{0.0f, -0.5f, -3.0f};
    // The reference point's foot at (0.5, -1): 1/12, 7/12 and 1/3 of the way.
    m.groundOffset = VECTOR3{0.5f, -1.5f, -1.0f};
    m.ComputeContactReactions(VECTOR3{0.0f, -kWeight, 0.0f});
    // Each share x 1.04 for a loading strut, normalised by (1.04 + 1) / 2,
    // then blended with nothing before (0.85).
    const float norm = 1.04f / 1.02f;
    const float expected[3] = {1.0f / 12.0f, 7.0f / 12.0f, 1.0f / 3.0f};
    const int points[3] = {1, 3, 5};
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.pointForce[points[k]].y, 0.85f * kWeight * expected[k] * norm, 0.01f * kWeight) << k;
        sum += m.pointForce[points[k]].y;
    }
    EXPECT_NEAR(sum / 0.85f, kWeight, 0.03f * kWeight);
    EXPECT_NEAR(m.contactForce.y, 0.85f * sum, 1.0f);  // blended once more with nothing before
}

TEST_F(GroundContact, TwoContactsByTheFootOfTheReferencePoint) {
    struct CASE {
        float footX, points;  // footX: where the foot lies; points: -1 apart at +-1, 0 together
        float secondShare;
    };
    const CASE cases[] = {
        {-2.0f, 1.0f, 0.999f},  // beyond the first point: the second takes 0.999, as built
        {2.0f, 1.0f, 0.001f},   // beyond the second
        {0.0f, 0.0f, 0.5f},     // no separation: half each
        {0.5f, 1.0f, 0.75f},    // between, a quarter of the way from the second: by the distances
    };
    for (const CASE& c : cases) {
        Contacts({1, 3}, 2);
        PLN_MOUNTING& m = *mounting_;
        m.point[1] = VECTOR3{-c.points, -1.5f, 0.0f};
        m.point[3] = VECTOR3{c.points, -1.5f, 0.0f};
        m.groundOffset = VECTOR3{c.footX, -1.5f, 0.0f};
        model_.flightState = 1;  // no wheel forces
        m.ComputeContactReactions(VECTOR3{0.0f, -kWeight, 0.0f});
        const float scale = 0.85f * kWeight * 1.04f;
        EXPECT_NEAR(m.pointForce[3].y, scale * c.secondShare, 0.005f * kWeight) << c.footX;
        EXPECT_NEAR(m.pointForce[1].y, scale * (1.0f - c.secondShare), 0.005f * kWeight) << c.footX;
    }
}

TEST_F(GroundContact, DownwardBodyForceIsDropped) {
    // An upward push on a banked ground frame turns into a downward body
    // force at the wing tip: its y goes, the rest keeps a tenth.
    Contacts({2}, 3);
    PLN_MOUNTING& m = *mounting_;
    m.sinGroundBank = 0.6f;
    m.cosGroundBank = 0.8f;
    model_.flightState = 1;
    m.ComputeContactReactions(VECTOR3{0.0f, 1000.0f, 0.0f});
    const float share = 0.65f * ((3.0f - 1.6f) * 0.08f + 1.0f);
    EXPECT_EQ(m.pointForce[2].y, 0.0f);
    EXPECT_NEAR(m.pointForce[2].x, 0.85f * 0.1f * (-0.99f * 600.0f * 0.8f) * share, 0.05f);
}

TEST_F(GroundContact, FadingForces) {
    Contacts({1}, 2);
    PLN_MOUNTING& m = *mounting_;
    model_.flightState = 1;
    // A point force that drops below 0.01 is blended twice.
    m.pointForce[4] = VECTOR3{0.0f, 100.0f, 0.0f};
    m.pointForce[0] = VECTOR3{0.0f, 0.005f, 0.0f};
    m.ComputeContactReactions(VECTOR3{0.0f, -kWeight, 0.0f});
    EXPECT_FLOAT_EQ(m.pointForce[4].y, 0.85f * 15.0f + 15.0f);
    EXPECT_FLOAT_EQ(m.pointForce[0].y, 0.15f * 0.005f);  // small before: once
    // No contacts: the force halves, the moment falls to 0.3.
    m.contactCount = 0;
    m.contactForce = VECTOR3{10.0f, 200.0f, -40.0f};
    m.contactMoment = VECTOR3{100.0f, -50.0f, 20.0f};
    m.ComputeContactReactions(VECTOR3{0.0f, -kWeight, 0.0f});
    EXPECT_FLOAT_EQ(m.contactForce.y, 100.0f);
    EXPECT_FLOAT_EQ(m.contactForce.z, -20.0f);
    EXPECT_FLOAT_EQ(m.contactMoment.x, 30.0f);
    EXPECT_FLOAT_EQ(m.contactMoment.y, -15.0f);
}

TEST_F(GroundContact, WheelsHoldAndBrake) {
    // Rolling resistance 0.03 x 40,000 x 3 = 3,600 N a side at a load of 1 g.
    constexpr float rr = 3600.0f;
    model_.ComputeGroundForces();
    EXPECT_FLOAT_EQ(mounting_->groundDragForce, 0.0f);
    EXPECT_FLOAT_EQ(mounting_->groundSideForce, 0.0f);
    EXPECT_FLOAT_EQ(model_.wheelDragTotal, 2.0f * rr);
    struct CASE {
        float thrust, drag;
    };
    for (const CASE& c : {CASE{3000.0f, -3000.0f}, CASE{10000.0f, -7200.0f}}) {
        model_.thrust = c.thrust;
        // The thrust also lifts (thrustLift 1 in this type): the load is less.
        const float load = (kWeight - c.thrust) / kWeight;
        model_.ComputeGroundForces();
        const float limit = 2.0f * rr * load;
        EXPECT_NEAR(mounting_->groundDragForce, c.thrust < limit ? c.drag : -limit, 1.0f) << c.thrust;
    }
    // Full right pedal with full brake: the left brake off, the right at 0.45 x scale.
    model_.thrust = 0.0f;
    model_.yawInput = 1.0f;
    model_.wheelBrake = 1.0f;
    model_.ComputeGroundForces();
    EXPECT_NEAR(model_.wheelDragLeft, rr, 0.5f);
    EXPECT_NEAR(model_.wheelDragRight, 0.45f * 40000.0f + rr, 0.5f);
    // Turning against that difference lowers the hold to 0.85 of the total.
    model_.angularVelocity.y = 0.1f;
    model_.thrust = 20000.0f;
    model_.ComputeGroundForces();
    EXPECT_NEAR(mounting_->groundDragForce, -0.85f * model_.wheelDragTotal, 1.0f);
    // Gear up: each side slides with 0.75 x scale plus rolling, whatever the load.
    model_.angularVelocity.y = 0.0f;
    model_.gearPosition = 0;
    for (const float thrust : {0.0f, 20000.0f}) {
        model_.thrust = thrust;
        model_.ComputeGroundForces();
        EXPECT_FLOAT_EQ(model_.wheelDragLeft, 0.75f * 40000.0f + rr) << thrust;
        EXPECT_FLOAT_EQ(model_.wheelDragRight, 0.75f * 40000.0f + rr) << thrust;
    }
}

TEST_F(GroundContact, DeckDevices) {
    model_.onShipDeck = 1;
    model_.groundFlags = 0x8 | 0x20 | 0x80;  // on the deck, on the catapult, allowed
    model_.surfaceSpeed = 1.0f;
    model_.surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 1.0f};
    struct CASE {
        float thrustShare;
        bool pushes;
    };
    for (const CASE& c : {CASE{0.4f, false}, CASE{0.6f, true}}) {
        model_.thrust = c.thrustShare * 40000.0f;
        model_.ComputeGroundForces();
        const float pushed = model_.force.z - model_.thrust;
        if (c.pushes)
            EXPECT_GT(pushed, 1000.0f) << c.thrustShare;
        else
            EXPECT_NEAR(pushed, 0.0f, 1.0f) << c.thrustShare;
    }
    // The arrester at 30 m/s holds with 4 k against the motion and 0.5 k down.
    model_.groundFlags = 0x8 | 0x10;
    model_.thrust = 0.0f;
    model_.surfaceSpeed = 30.0f;
    model_.surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 30.0f};
    model_.ComputeGroundForces();
    const float k = 30.1f * kWeight / 110.0f;
    EXPECT_NEAR(model_.force.z, -4.0f * k, 1.0f);
}

TEST_F(GroundContact, ForcesFadeWithHeight) {
    model_.thrust = 3000.0f;
    model_.ComputeGroundForces();
    const float onGround = mounting_->wheelForce.z;
    ASSERT_LT(onGround, -1000.0f);
    struct CASE {
        float height, factor;
    };
    for (const CASE& c : {CASE{0.3f, 0.5f}, CASE{0.45f, 0.0f}}) {
        StandAt(1.475 + static_cast<double>(c.height));
        // The struts extend a little as the contacts are chosen.
        const float h = mounting_->lowestClearance;
        EXPECT_NEAR(h, c.height, 0.01f);
        model_.ComputeGroundForces();
        const float factor = h > 0.4f ? 0.0f : (0.4f - h) / 0.2f;
        EXPECT_NEAR(factor, c.factor, 0.05f);
        EXPECT_NEAR(mounting_->wheelForce.z, factor * onGround, 2.0f) << c.height;
    }
}

}  // namespace

namespace {

using FLIGHT_TESTING::TEST_PLANE;

// FIGHTER1 from the built archive: a tail-wheel fighter.
class Fighter1OnTheGround : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
        ASSERT_TRUE(plane_.Setup(file_.Data())) << plane_.GetErrorText();
        plane_.surroundings.groundHeight = 10.0f;
        const double position[3] = {0.0, 10.0, 0.0};
        ASSERT_EQ(plane_.PlaceOnGround(position, nullptr), 1);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    PLN_PHYS_DATA_FILE file_;
    TEST_PLANE plane_;
};

TEST_F(Fighter1OnTheGround, StandsOnItsThreeWheels) {
    const PLN_MOUNTING& m = *plane_.Mounting();
    for (int leg = 0; leg < 3; ++leg) EXPECT_EQ(plane_.GetGearLegExtension(leg), 1.0f) << leg;
    EXPECT_EQ(m.type, kElemTwoPointMounting);
    EXPECT_NEAR(m.lowestClearance, 0.0f, 0.1f);
    EXPECT_NEAR(plane_.attitude.forward.y, 0.19f, 0.02f);  // near its standing pitch
    for (const float c : m.strutCompression) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 1.0f);
    }
    // A few ground steps: the wheels carry the weight, the forces stay finite.
    ASSERT_EQ(plane_.Run(20), 20);
    EXPECT_EQ(plane_.FirstNonFinite(), nullptr);
    EXPECT_GE(m.contactCount, 2);
    EXPECT_EQ(m.contactList[0] == 1 || m.contactList[0] == 3 || m.contactList[0] == 5, true);
    EXPECT_GT(m.contactForce.y, 0.0f);
    // The brake set and held.
    EXPECT_EQ(plane_.SetWheelBrake(1.0f), 1.0f);
    ASSERT_EQ(plane_.Run(5), 5);
    EXPECT_GT(plane_.wheelDragTotal, 0.0f);
}

TEST_F(Fighter1OnTheGround, GearRetractsAndExtendsInItsTimes) {
    ASSERT_EQ(plane_.Run(60), 60);
    plane_.flightState = 1;  // in the air: nothing holds the legs
    ASSERT_TRUE(plane_.RaiseGear());
    int up[3] = {0, 0, 0};
    for (int step = 1; step <= 600; ++step) {
        ++plane_.stepCount;
        plane_.UpdateControlSurfaces();
        for (int leg = 0; leg < 3; ++leg)
            if (up[leg] == 0 && plane_.gearLegExtension[leg] == 0)
                up[leg] = step;
    }
    for (int leg = 0; leg < 3; ++leg) {
        // One count on every other step: twice the leg's drawn time.
        EXPECT_NEAR(up[leg], 2 * plane_.gearTimes[leg], 1) << leg;
        // Drawn around the type's 150: the main legs either side, the third up to 63 quicker.
        EXPECT_GE(plane_.gearTimes[leg], 87) << leg;
        EXPECT_LE(plane_.gearTimes[leg], 182) << leg;
    }
    EXPECT_EQ(plane_.GetGearPosition(), 0.0f);
    ASSERT_TRUE(plane_.LowerGear());
    int down = 0;
    while (plane_.GetGearPosition() < 1.0f && down < 600) {
        ++plane_.stepCount;
        plane_.UpdateControlSurfaces();
        ++down;
    }
    const int slowest = 2 * *std::max_element(plane_.gearTimes, plane_.gearTimes + 3);
    EXPECT_NEAR(down, slowest, 2);
}

}  // namespace

namespace {

// Braked and idle on a flat runway, the plane stays where it was put for a minute.
TEST_F(Fighter1OnTheGround, HoldsItsPlaceOnItsBrakesForAMinute) {
    ASSERT_EQ(plane_.SetWheelBrake(1.0f), 1.0f);
    ASSERT_EQ(plane_.Run(100), 100);  // settled onto the wheels
    const double start[3] = {plane_.worldPosition[0], plane_.worldPosition[1], plane_.worldPosition[2]};
    ASSERT_EQ(plane_.Run(3000), 3000);
    EXPECT_EQ(plane_.FirstNonFinite(), nullptr);
    EXPECT_EQ(plane_.flightState, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(plane_.worldPosition[i], start[i], 0.05) << i;
    EXPECT_LT(plane_.surfaceSpeed, 0.05f);
}

}  // namespace

namespace {

// Slow rolling on level ground: a crawl loses 2 % a step, a creep or a reversal stops.
TEST_F(GroundContact, SlowRollingDiesAwayToAStandstill) {
    struct CASE {
        float before, now, expected;
    };
    for (const CASE c : {CASE{0.03f, 0.03f, 0.03f * 0.98f}, CASE{0.005f, 0.005f, 0.0f},
                         CASE{0.05f, -0.06f, 0.0f}, CASE{1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.before);
        model_.groundVelocity = VECTOR3{0.0f, 0.0f, c.before};
        model_.bodyVelocity = VECTOR3{0.0f, 0.0f, c.now};
        model_.IntegrateGroundPosition();
        EXPECT_FLOAT_EQ(model_.groundVelocity.z, c.expected);
    }
}

// The rest snap gives way only to a plane on its wheels whose thrust passes
// the wheels' hold as it gathers speed from a stand: a rolling plane's small
// sideways drift, a slowing plane, a weaker thrust, a plane on its belly or
// settling all keep it.
TEST_F(GroundContact, TheRestSnapGivesWayOnlyToThrustBreakingAwayFromAStand) {
    struct CASE {
        const char* name;
        int flightState;
        std::uint16_t groundFlags;
        float thrust;
        VECTOR3 before, now, expected;
    };
    const float drag = 6000.0f;
    for (const CASE& c : {
             CASE{"breaking away", 0, 0, 7000.0f, {0, 0, 0}, {0, 0, 0.004f}, {0, 0, 0.004f * 0.98f}},
             CASE{"creeping on", 0, 0, 7000.0f, {0, 0, 0.004f}, {0, 0, 0.008f}, {0, 0, 0.008f * 0.98f}},
             CASE{"held by its wheels", 0, 0, 5000.0f, {0, 0, 0}, {0, 0, 0.004f}, {0, 0, 0}},
             CASE{"slowing", 0, 0, 7000.0f, {0, 0, 0.005f}, {0, 0, 0.004f}, {0, 0, 0}},
             CASE{"on its belly", 0, GROUND_FLAG::kOnBelly, 7000.0f, {0, 0, 0}, {0, 0, 0.004f}, {0, 0, 0}},
             CASE{"settling", 3, 0, 7000.0f, {0, 0, 0}, {0, 0, 0.004f}, {0, 0, 0}},
             CASE{"rolling, its drift", 0, 0, 7000.0f, {0.002f, 0, 1.0f}, {0.003f, 0, 1.0f}, {0, 0, 1.0f}},
         }) {
        SCOPED_TRACE(c.name);
        model_.flightState = c.flightState;
        model_.groundFlags = c.groundFlags;
        model_.thrust = c.thrust;
        model_.wheelDragTotal = drag;
        model_.groundVelocity = c.before;
        model_.bodyVelocity = FLIGHT::WorldToBody(model_.attitude, c.now);
        model_.IntegrateGroundPosition();
        EXPECT_NEAR(model_.groundVelocity.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(model_.groundVelocity.z, c.expected.z, 1e-6f);
    }
}

}  // namespace

namespace {

// The attitude springs of the tail-wheel kind, standing at its standing
// pitch on level ground with springs 50,000 / 8,000 and lever shares 0.5.
class GroundSprings : public GroundContact {
protected:
    void SetUp() override {
        GroundContact::SetUp();
        PLN_MOUNTING& m = *mounting_;
        m.recordValues[0] = 50000.0f;
        m.recordValues[1] = 8000.0f;
        m.recordValues[4] = m.recordValues[5] = 0.5f;
        Contacts({1, 3, 5}, 2);
        model_.force = VECTOR3{0.0f, -kWeight, 0.0f};
        model_.groundVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
        model_.angularVelocity = VECTOR3{0.1f, 0.0f, 0.0f};
        m.wheelForce = VECTOR3{0.0f, 0.0f, 0.0f};
        Above(0.0f);
    }
    // The reference point h above where the lowest point touches.
    void Above(float h) { model_.worldPosition[1] = -static_cast<double>(mounting_->restDepth) + h; }
};

TEST_F(GroundSprings, StandingStillIsHeldByTheStuckRule) {
    mounting_->ComputeAttitudeSprings(VECTOR3{0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(mounting_->attitudeMoment.x, -0.1f * 8000.0f);  // -q x dp
    EXPECT_FLOAT_EQ(mounting_->wheelForce.y, kWeight - 10.0f);      // R = -(N + 10)
    EXPECT_FLOAT_EQ(mounting_->attitudeMoment.z, 0.0f);
}

TEST_F(GroundSprings, NormalForceFadesAboveTheContact) {
    const float tol = mounting_->ContactTolerance();
    struct CASE {
        float height, share;
    };
    for (const CASE c : {CASE{0.25f * tol, 1.0f}, CASE{0.75f * tol, 0.5f}, CASE{1.2f * tol, 0.05f},
                         CASE{3.0f * tol, 0.05f}}) {
        mounting_->wheelForce = VECTOR3{0.0f, 0.0f, 0.0f};
        Above(c.height);
        mounting_->ComputeAttitudeSprings(VECTOR3{0.0f, 0.0f, 0.0f});
        EXPECT_NEAR(mounting_->wheelForce.y, c.share * (kWeight - 10.0f), 0.05f) << c.height;
        EXPECT_NEAR(mounting_->attitudeMoment.x, c.share * -800.0f, 0.01f);
    }
}

TEST_F(GroundSprings, OnePointClearOfTheGroundCarriesLess) {
    struct CASE {
        float lowest;
        float factor;
    };
    for (const CASE c : {CASE{0.1f, 0.39f}, CASE{0.3f, 0.39f}, CASE{0.05f, 0.69f}, CASE{-0.01f, 1.0f}}) {
        mounting_->contactCount = 1;
        for (float& clearance : mounting_->clearance) clearance = 0.5f;
        mounting_->clearance[2] = c.lowest;
        mounting_->wheelForce = VECTOR3{0.0f, 0.0f, 0.0f};
        mounting_->ComputeAttitudeSprings(VECTOR3{0.0f, 0.0f, 0.0f});
        EXPECT_NEAR(mounting_->wheelForce.y, c.factor * (kWeight - 10.0f), 0.05f) << c.lowest;
    }
}

// The yaw of the undercarriage: steering and the wheels' differential spin
// act only while rolling (state 0).
TEST_F(GroundSprings, NoSteeringOrWheelYawAtRest) {
    const auto yawWith = [&](std::int32_t state, float pedal, float spin) {
        const SCRIPTED_DRAWS draws({64, 64, 64});
        model_.flightState = state;
        model_.yawInput = pedal;
        model_.wheelSpin[0] = spin;
        model_.wheelSpin[1] = -spin;
        model_.wheelDragLeft = model_.wheelDragRight = 500.0f;
        model_.surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 5.0f};
        model_.surfaceSpeed = 5.0f;
        model_.angularVelocity = VECTOR3{0.0f, 0.05f, 0.0f};
        model_.force = VECTOR3{0.0f, -kWeight, 0.0f};
        mounting_->wheelForce = mounting_->contactForce = mounting_->contactMoment =
            VECTOR3{0.0f, 0.0f, 0.0f};
        model_.ApplyGroundReactions();
        return mounting_->attitudeMoment.y;
    };
    EXPECT_FLOAT_EQ(yawWith(3, 1.0f, 1.0f), yawWith(3, 0.0f, 0.0f));
    EXPECT_NE(yawWith(0, 1.0f, 0.0f), yawWith(0, 0.0f, 0.0f));
    EXPECT_NE(yawWith(0, 0.0f, 1.0f), yawWith(0, 0.0f, 0.0f));
}

TEST_F(GroundSprings, StandingCasterHoldsTheYaw) {
    const SCRIPTED_DRAWS draws({64});
    model_.flightState = 0;
    model_.surfaceSpeed = 0.0f;
    model_.angularVelocity = VECTOR3{0.0f, 0.00008f, 0.0f};
    model_.ApplyGroundReactions();
    // The yaw rate halved (and the quiet plane's rates damped by 0.9).
    EXPECT_NEAR(model_.angularVelocity.y, 0.00008f * 0.5f * 0.9f, 1e-9f);
    EXPECT_EQ(model_.moment.y, 0.0f);
}

TEST_F(GroundSprings, SideForceLimit) {
    for (const float side : {3.0f, 6.0f}) {
        const SCRIPTED_DRAWS draws({64});
        model_.force = VECTOR3{side * kWeight, -kWeight, 0.0f};
        mounting_->wheelForce = mounting_->contactForce = VECTOR3{0.0f, 0.0f, 0.0f};
        model_.ApplyGroundReactions();
        EXPECT_FLOAT_EQ(model_.force.x, std::min(side, 5.0f) * model_.weight) << side;
    }
}

// Ground motion.
TEST_F(GroundContact, SmallYawReversalsDieAtAStandstill) {
    struct CASE {
        float before, after, expected;
    };
    for (const CASE c :
         {CASE{0.001f, -0.004f, -0.0004f}, CASE{0.002f, 0.002f, 0.0f}, CASE{0.01f, 0.01f, 0.01f}}) {
        model_.surfaceSpeed = 0.0f;
        model_.attitude = FLIGHT::ATTITUDE{};
        FLIGHT::UpdateAttitudeAngles(model_.attitude);
        model_.angularVelocity = VECTOR3{0.0f, c.before, 0.0f};
        const float h = model_.stepLength * (model_.realisticModel != 0 ? 1.0f : 1.5f);
        model_.moment = VECTOR3{0.0f, (c.after - c.before) / (model_.inverseYawInertia * h), 0.0f};
        model_.IntegrateGroundRotation();
        EXPECT_NEAR(model_.angularVelocity.y, c.expected, 1e-6f) << c.before << " " << c.after;
    }
}

TEST_F(GroundContact, VerticalSpeedOnTheGroundIsHeld) {
    for (const float vy : {-10.0f, 10.0f}) {
        StandAt(20.0);  // well clear of the ground
        model_.groundVelocity = VECTOR3{0.0f, vy, 0.0f};
        model_.bodyVelocity = FLIGHT::WorldToBody(model_.attitude, model_.groundVelocity);
        model_.IntegrateGroundPosition();
        EXPECT_FLOAT_EQ(model_.groundVelocity.y, vy > 0.0f ? 4.0f : -4.0f);
    }
}

TEST_F(GroundContact, AtRestOnADeckItMovesWithTheDeck) {
    const VECTOR3 deck{5.0f, 0.0f, 3.0f};
    model_.onShipDeck = 1;
    model_.groundFlags = 0x8;
    model_.flightState = 0;
    model_.platformVelocity = deck;
    model_.surfaceSpeed = 0.0f;
    model_.groundVelocity = deck;
    model_.bodyVelocity = FLIGHT::WorldToBody(model_.attitude, VECTOR3{5.00005f, 0.0f, 2.99995f});
    model_.IntegrateGroundPosition();
    EXPECT_EQ(model_.groundVelocity.x, 5.0f);
    EXPECT_EQ(model_.groundVelocity.z, 3.0f);
}

TEST_F(GroundContact, SunkIntoTheGroundItIsRaisedUnlessJolted) {
    const float tol = mounting_->ContactTolerance();
    for (const bool jolt : {false, true}) {
        model_.worldPosition[1] = -static_cast<double>(mounting_->restDepth) - 0.5 * tol;
        mounting_->joltFlag = jolt ? 1 : 0;
        mounting_->CheckGroundClearance();
        const float h = static_cast<float>(model_.worldPosition[1]) + mounting_->restDepth;
        EXPECT_NEAR(h, jolt ? -0.5f * tol : -0.4f * tol, 1e-6f) << jolt;
    }
}

}  // namespace
