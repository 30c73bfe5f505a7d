// The rigid-body physics controller and its keyword file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/engine_clock.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/physics.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "scene/view/world.h"

namespace {

// Process takes its elapsed time from the global engine clock, so the fixture saves that clock,
// starts each test at 50 and puts the old time back afterwards. Tests get a controller from Read,
// attach it to an object and drive it with Run.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : saved_(g_EngineClock.time) { g_EngineClock.time = 50.0; }
    ~PhysicsTest() override {
        // Only some tests install a world. It is destroyed here so that the next test does not
        // collide with its ground.
        if (WORLD::GetCurrent())
            WORLD::DestroyCurrent();
        g_EngineClock.time = saved_;
    }

    // Parses the text as a controller file through the record registry, the way a record is
    // created by group and class name. The caller owns the result, which is null, with a failure
    // recorded, if the registry returns another type.
    static std::unique_ptr<STD_PHYSICS> Read(const std::string& text) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(text, {}));
        OBJECT_CONTROLLER* read =
            REGISTRY::CreateRecord<OBJECT_CONTROLLER>("CONTROLLER", "C_STD_PHYSICS", stream);
        auto* physics = dynamic_cast<STD_PHYSICS*>(read);
        EXPECT_NE(physics, nullptr);
        return std::unique_ptr<STD_PHYSICS>(physics);
    }

    // Attaches and runs frames of the given length.
    static void Run(PHYSICS& physics, OBJECT& object, double frame, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock must move before Process is called, since the controller sees only the
            // time that has passed on it.
            g_EngineClock.time += frame;
            physics.Process(object);
        }
    }

private:
    double saved_;
};

// Flat ground at z = 0.
class FLAT_WORLD : public WORLD {
public:
    float GetGroundHeight(const VECTOR3&) override { return 0; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) override {
        normal = VECTOR3{0, 0, 1};
        surface = 0;
        return 0;
    }
    bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                          int& surface) override {
        // Only a downward crossing counts: the start may lie on the ground, but the end must be
        // strictly below it. From z = 0.1 to -0.1 is a hit, from 0 to 0 is not.
        if (!(start.z >= 0 && end.z < 0))
            return false;
        // The reported point is the start of the segment, not the place where it crosses the
        // plane.
        point = start;
        normal = VECTOR3{0, 0, 1};
        surface = 0;
        return true;
    }
    void RenderFrame() override {}
};

}  // namespace

TEST_F(PhysicsTest, EarthGravityAloneReachesNinePointEightDownwardsAfterOneSecond) {
    std::unique_ptr<STD_PHYSICS> physics = Read("EarthGravity\r\n");
    OBJECT object;
    physics->Attach(object);
    // Twenty frames of 0.05 s make one second, giving a speed of 9.8 and a fall of 9.8 / 2 = 4.9.
    // The height has the wider tolerance because the motion is summed in finite steps.
    Run(*physics, object, 0.05, 20);
    EXPECT_NEAR(physics->velocity.x, 0.0f, 1e-4);
    EXPECT_NEAR(physics->velocity.y, 0.0f, 1e-4);
    EXPECT_NEAR(physics->velocity.z, -9.8f, 0.01f);
    EXPECT_NEAR(object.localMatrix.m[3][2], -4.9f, 0.2f);
}

TEST_F(PhysicsTest, MaxVelocitySetsTheFrictionAndTheNextFileDoesNotInheritIt) {
    std::unique_ptr<STD_PHYSICS> first =
        Read("CoefAirFriction 3 3 3\r\nMaxAcceleration 10 0 0\r\nMaxVelocity 20 0 0\r\n");
    // The friction is derived as acceleration over maximum velocity, 10 / 20 = 0.5, and replaces
    // the 3 read from the file.
    EXPECT_EQ(first->parameters.CoefAirFriction.x, 0.5f);
    EXPECT_EQ(first->parameters.CoefAirFriction.y, 3.0f);  // a zero component keeps the file's value
    EXPECT_EQ(first->parameters.CoefAirFriction.z, 3.0f);
    std::unique_ptr<STD_PHYSICS> second = Read("CoefAirFriction 1 2 3\r\nMaxAcceleration 10 0 0\r\n");
    // This file has no MaxVelocity line. Had the 20 from the previous read survived, the result
    // would be 0.5 instead of 1.
    EXPECT_EQ(second->parameters.CoefAirFriction.x, 1.0f);
    std::unique_ptr<STD_PHYSICS> turning = Read("MaxRAcceleration 0 0 1\r\nMaxRVelocity 0 0 2\r\n");
    // The rotational quotient is 1 / 2 = 0.5 and is then converted from radians to degrees, about
    // 28.65.
    EXPECT_NEAR(turning->parameters.CoefRotationAirFriction.z, 0.5f * 57.29578f, 1e-3);
}

TEST_F(PhysicsTest, ActionsAndValuesAreRead) {
    std::unique_ptr<STD_PHYSICS> physics =
        Read("Bounce 0.25\r\nAirfriction\r\nLift LiftCoef 2 MaxHeight 100 Attack 0.5\r\nCollision\r\n");
    EXPECT_EQ(physics->parameters.Bounce, 0.25f);
    // The text has three action lines after the Bounce value, yet the list holds four entries with
    // Lift at index 2. An index is therefore not the position of a keyword among the action lines.
    ASSERT_EQ(physics->actions.Count(), 4);
    auto* lift = dynamic_cast<LIFT*>(physics->actions[2].get());
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->LiftCoef, 2.0f);
    EXPECT_EQ(lift->MaxHeight, 100.0f);
    EXPECT_EQ(lift->Attack, 0.5f);
    EXPECT_NE(dynamic_cast<VT_PHYS_ACTION*>(physics->actions[3].get()), nullptr);
    EXPECT_EQ(physics->GetTypeName(), "C_STD_PHYSICS");
}

using PhysicsDeathTest = PhysicsTest;

TEST_F(PhysicsDeathTest, AMalformedLiftLineIsFatalNamingTheLine) {
    // Lift expects its keywords in a fixed order, so Attack in the place of MaxHeight stops the
    // read. Lines are counted from 1, and the process exits with code 3, which EXPECT_EXIT
    // observes in a child process.
    EXPECT_EXIT(Read("Bounce 1\r\nLift LiftCoef 2 Attack 1\r\n"), ::testing::ExitedWithCode(3),
                "Cant read MaxHeight, file: .* string #2");
    // A MaxHeight of zero is refused with the same message as a missing one.
    EXPECT_EXIT(Read("Lift LiftCoef 2 MaxHeight 0 Attack 1\r\n"), ::testing::ExitedWithCode(3),
                "Cant read MaxHeight, file: .* string #1");
    EXPECT_EXIT(Read("Lift MaxHeight 2\r\n"), ::testing::ExitedWithCode(3), "Cant read LiftCoef");
}

TEST_F(PhysicsTest, ASevenSecondFrameRunsFortyThreeSteps) {
    STD_PHYSICS physics;
    OBJECT object;
    physics.Attach(object);
    Run(physics, object, 7.0);
    EXPECT_EQ(physics.stepCount, 43);
    Run(physics, object, 1.0);
    // One second adds 40 steps, or 0.025 s each. At that length seven seconds would take 280
    // steps, so the 43 above show that a very long frame is not run at the usual step. A frame of
    // zero length adds none.
    EXPECT_EQ(physics.stepCount, 43 + 40);
    Run(physics, object, 0.0);
    EXPECT_EQ(physics.stepCount, 83);
}

TEST_F(PhysicsTest, ABounceOnFlatGroundReflectsHalvesStopsTheSpinAndRestoresThePosition) {
    WORLD::SetCurrent(new FLAT_WORLD());
    std::unique_ptr<STD_PHYSICS> physics = Read("Bounce 0.5\r\nCollision\r\n");
    OBJECT object;
    object.boundsValid = 1;
    object.radius = 0.2f;
    // The three low bits of i choose the signs of x, y and z, which yields all eight corners of
    // the box. For example, i = 5 gives (0.1, -0.1, 0.1).
    for (int i = 0; i < 8; ++i)
        object.corners[i] = VECTOR3{(i & 1) ? 0.1f : -0.1f, (i & 2) ? 0.1f : -0.1f, (i & 4) ? 0.1f : -0.1f};
    object.localMatrix.m[3][2] = 1.0f;
    physics->velocity = VECTOR3{0, 0, -10};
    physics->angularVelocity = VECTOR3{0, 0, 0.001f};
    physics->Attach(object);
    Run(*physics, object, 0.1);  // four steps: the fourth takes the bottom below the ground
    // Each step moves the object 10 * 0.025 = 0.25, so z goes 0.75, 0.5, 0.25, 0. At 0 the lower
    // corners are at -0.1, so the position returns to 0.25 and the speed becomes 10 * 0.5 = 5
    // upwards.
    EXPECT_NEAR(physics->velocity.z, 5.0f, 1e-3);
    EXPECT_EQ(physics->angularVelocity.z, 0.0f);
    EXPECT_NEAR(object.localMatrix.m[3][2], 0.25f, 1e-3);
}

TEST_F(PhysicsTest, AnObjectWithoutBoundsIsNeverTested) {
    WORLD::SetCurrent(new FLAT_WORLD());
    std::unique_ptr<STD_PHYSICS> physics = Read("Collision\r\n");
    // The bounds are left unset, so the collision action has nothing to test. The object falls 10
    // * 0.2 = 2 from z = 1 straight through the ground, and its speed stays at -10 because the
    // file asks for no gravity.
    OBJECT object;
    object.localMatrix.m[3][2] = 1.0f;
    physics->velocity = VECTOR3{0, 0, -10};
    physics->Attach(object);
    Run(*physics, object, 0.2);
    EXPECT_NEAR(physics->velocity.z, -10.0f, 1e-3);
    EXPECT_LT(object.localMatrix.m[3][2], 0.0f);
}
