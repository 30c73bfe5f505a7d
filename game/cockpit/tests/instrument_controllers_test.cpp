/*
 * Attaches gauge controllers to small object trees, feeds them fixed flight values and reads the
 * needle angles back from the matrices. A controller is bound to a gauge's root, finds its needles
 * by id and asks the shared source for values whenever the root processes its controllers. Values
 * must therefore be set before Step, and angles read after it.
 */
#include "cockpit/displays/instrument_controllers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/objects/scene_object.h"

namespace {

using FS_PRIBORS::PRIBOR_VALUES;

// Fills in the values even when it returns false. The result alone tells a controller whether a
// plane is shown.
struct FIXED_SOURCE : FS_PRIBORS::PRIBOR_SOURCE {
    PRIBOR_VALUES values;
    bool shown = true;
    bool ReadPriborValues(PRIBOR_VALUES& out) const override {
        out = values;
        return shown;
    }
};

// A gauge root with one child per needle id.
struct GAUGE {
    OBJECT root;
    explicit GAUGE(std::initializer_list<int> ids) {
        for (int id : ids) {
            OBJECT needle;
            needle.id = id;
            // The local needle is gone after each round, so the tests look needles up again
            // through the root.
            root.AddChild(needle);
        }
    }
    // The id must exist under the root, as found[0] is read without a check. The test with the
    // missing needle never calls this.
    OBJECT& Needle(int id) {
        OBJECT::OBJECTS found;
        root.CollectById(id, found);
        return *found[0];
    }
    // The angle comes back between minus and plus half a turn, so expected values must stay in
    // that range. An untouched needle reads 0.
    float Turn(int id) {
        const MATRIX4& m = Needle(id).localMatrix;
        return std::atan2(m.m[2][0], m.m[0][0]);
    }
    void Step() { root.ProcessControllers(); }
    int Controllers() const { return root.controllers.Count(); }
};

class InstrumentControllers : public ::testing::Test {
protected:
    // The source is a member of the fixture, so TearDown must unset it before the fixture goes, or
    // the pointer would dangle.
    void SetUp() override { FS_PRIBORS::SetPriborSource(&source); }
    void TearDown() override { FS_PRIBORS::SetPriborSource(nullptr); }
    FIXED_SOURCE source;
};

TEST_F(InstrumentControllers, TheAltimeterTurnsBackwardsBelowZeroAndHidesItsThirdHandInMetres) {
    GAUGE gauge{203, 204, 205};
    FS_PRIBORS::AttachGaugeController(gauge.root, 0, true);
    EXPECT_TRUE(gauge.Needle(205).IsHidden()) << "no hundred-thousands hand in metres";
    source.values.altitude = -250;
    gauge.Step();
    // A thousand units make one full turn, so -250 is a quarter turn back. The second hand moves
    // at a tenth of that.
    EXPECT_NEAR(gauge.Turn(203), -250 * 0.006283185f, 1e-5f);
    EXPECT_NEAR(gauge.Turn(204), -25 * 0.006283185f, 1e-5f);
    gauge.root.DetachAllControllers();
    EXPECT_FALSE(gauge.Needle(205).IsHidden()) << "the hand is shown again when the controller goes";
}

TEST_F(InstrumentControllers, WithoutAPlaneShownTheNeedlesStayAndTheControllerKeepsWorking) {
    GAUGE gauge{200};
    FS_PRIBORS::AttachGaugeController(gauge.root, 2, true);
    source.shown = false;
    gauge.Step();
    EXPECT_EQ(gauge.Controllers(), 1);
    EXPECT_FLOAT_EQ(gauge.Turn(200), 0.0f);
    source.shown = true;
    // Half of -20 m/s is -10, or -36 km/h, which turns the needle by about -0.283.
    source.values.forwardAirVelocity = -20.0f;  // backwards: half
    source.values.airspeedType = 1;
    gauge.Step();
    EXPECT_NEAR(gauge.Turn(200), -10.0f * 3.6f * 0.007853982f, 1e-5f);
}

TEST_F(InstrumentControllers, AGaugeWithoutItsNeedleLosesItsController) {
    GAUGE gauge{999};
    FS_PRIBORS::AttachGaugeController(gauge.root, 1, false);
    // The missing needle is noticed in the first step, and the controller then takes itself off
    // the root.
    gauge.Step();
    EXPECT_EQ(gauge.Controllers(), 0);
}

TEST_F(InstrumentControllers, TheVariometerJumpsAfterALongGapAndTheCompassTurnsAgainstTheHeading) {
    GAUGE vario{206};
    FS_PRIBORS::AttachGaugeController(vario.root, 1, true);
    source.values.verticalSpeed = 10.0f;
    // A large step count makes the needle go straight to its target instead of easing. 10 *
    // 0.1570796 less a quarter turn is about 0.
    source.values.steps = 100;
    vario.Step();
    EXPECT_NEAR(vario.Turn(206), 10.0f * 0.1570796f - 1.5707964f, 1e-5f);
    GAUGE compass{207};
    FS_PRIBORS::AttachGaugeController(compass.root, 3, true);
    source.values.heading = 0.5f;
    compass.Step();
    EXPECT_NEAR(compass.Turn(207), -0.5f, 1e-5f);
}

TEST_F(InstrumentControllers, TheHorizonsDrumTurnsAboutTheHorizontalAxisAndItsSlipIsSmoothed) {
    GAUGE horizon{209, 210, 211};
    FS_PRIBORS::AttachGaugeController(horizon.root, 4, true);
    source.values.bank = 0.3f;
    source.values.pitch = 0.2f;
    source.values.sideslip = 0.1f;
    source.values.motionState = 1;
    source.values.indicatedSpeed = 50.0f;
    horizon.Step();
    EXPECT_NEAR(horizon.Turn(209), 0.3f, 1e-5f);
    const MATRIX4& drum = horizon.Needle(210).localMatrix;
    EXPECT_NEAR(std::atan2(drum.m[1][2], drum.m[1][1]), 0.2f, 1e-5f);
    // The target is twice the sideslip with the sign turned, -0.2, and one step covers a quarter
    // of the way from 0.
    EXPECT_NEAR(horizon.Turn(211), 0.25f * -0.2f, 1e-5f);
    // Beyond 17 degrees the pointer's target stops; below 10 m/s it shrinks with the speed.
    PRIBOR_VALUES slow;
    slow.sideslip = 0.2f;
    slow.horizontalSpeed = 5.0f;
    // 2 * 0.2 * 5 / 10 = 0.2. The speed factor comes before the limit: limiting 0.4 to 0.2967
    // first would give 0.148.
    EXPECT_NEAR(FS_PRIBORS::SmoothedSlip(0.0f, slow), 0.25f * -0.2f, 1e-5f);
    slow.sideslip = 0.5f;
    slow.horizontalSpeed = 20.0f;
    EXPECT_NEAR(FS_PRIBORS::SmoothedSlip(0.0f, slow), 0.25f * -0.296706f, 1e-5f);
}

}  // namespace
