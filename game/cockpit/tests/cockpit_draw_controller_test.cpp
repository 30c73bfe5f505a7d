/*
 * Drives a cockpit draw controller over a small model built node by node, and reads the result
 * from the nodes' matrices, hide sets, animation tracks and children. A test adds nodes by id,
 * calls Attach() so the controller collects them, then changes source.state and calls Frame() for
 * one pass over the model. Nodes added later need another Attach() before they move. Many rules
 * depend on the previous frame, such as smoothing, lamps that keep their state and values applied
 * on change, so the order of frames within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/cockpit_section_cuts.h"
#include "core/runtime/period_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace {

using COCKPIT::CBN_DRAW_CNTRL;
using COCKPIT::CBN_DRAW_STATE;
using COCKPIT::COCKPIT_GAUGE_DESCR;

OBJECT* Node(OBJECT& parent, int id) {
    auto* node = new OBJECT(MATRIX4::Identity);
    node->id = id;
    return parent.AdoptChild(node);
}

// The angle of a node turned about x, y or z from its local matrix.
float AngleX(const OBJECT& node) {
    // Matrices act on row vectors, so the sine of a turn about x stands in row 1, column 2. The
    // result lies between -pi and pi, which is why checks of larger turns take off a full turn.
    return std::atan2(node.localMatrix.m[1][2], node.localMatrix.m[1][1]);
}
float AngleY(const OBJECT& node) {
    return std::atan2(-node.localMatrix.m[0][2], node.localMatrix.m[0][0]);
}
float AngleZ(const OBJECT& node) {
    return std::atan2(node.localMatrix.m[0][1], node.localMatrix.m[0][0]);
}

// A gauge that turns about z by the value itself (one radian a unit).
COCKPIT_GAUGE_DESCR Plain() {
    COCKPIT_GAUGE_DESCR g;
    // Equal ranges for value and angle give a slope of one, and their width keeps ordinary test
    // values away from the ends.
    g.low = -1000.0f, g.high = 1000.0f, g.angleA = -1000.0f, g.angleB = 1000.0f;
    g.axis = 2, g.present = 1, g.direction = 1;
    return g;
}

// The clock of a keyed animation's track: an object animation (as a
// "C_PRS6" record reads) that slides its node over times 0 to 2.
using TRACK = PERIOD_CONTROLLER;

// The keys span 0 to 2, so an extension given as a fraction shows up doubled in the track's
// offset: 0.25 becomes 0.5.
TRACK* Track(OBJECT& node) {
    OBJECT_ANIMATION animation;
    animation.position = std::make_unique<OBJECT_ANIMATION::POSITION_CONTROLLER>();
    GCPTR<OBJECT_ANIMATION::POSITION_CONTROLLER::KEYS> keys(new OBJECT_ANIMATION::POSITION_CONTROLLER::KEYS);
    using KEY = OBJECT_ANIMATION::POSITION_CONTROLLER::KEY;
    keys->keys.Add(KEY{0.0, VECTOR3{0, 0, 0}});
    keys->keys.Add(KEY{2.0, VECTOR3{1, 0, 0}});
    animation.position->SetKeys(keys);
    // The node's list holds its own copy, so the track has to be taken from the added animation;
    // the local one ends with this function.
    auto* added = dynamic_cast<OBJECT_ANIMATION*>(node.controllers.PushBack(animation)->value);
    return added->position.get();
}

// A fixture model told apart by its id.
OBJECT Model(int id) {
    OBJECT model(MATRIX4::Identity);
    model.id = id;
    return model;
}

// Feeds the controller from plain fields. The ids tell where a model in the scene came from: 1000
// plus the size for muzzle fire, 2000 to 2002 for stores, from 3001 for loaded files and 4000 for
// lights.
struct SOURCE : COCKPIT::CBN_DRAW_SOURCE {
    COCKPIT::COCKPIT_DESCR header;
    CBN_DRAW_STATE state;
    std::vector<COCKPIT::CBN_FIXED_GUN> guns;
    std::vector<COCKPIT::CBN_TURRET> turrets;
    OBJECT fire[4] = {Model(1000), Model(1001), Model(1002), Model(1003)};
    OBJECT rocket = Model(2000), dropTank = Model(2001), torpedo = Model(2002);
    // Mutable because the source's methods are const, yet the tests need to see which files and
    // lights were asked for.
    mutable std::vector<std::string> loaded;
    mutable std::vector<float> lights;
    const COCKPIT::COCKPIT_DESCR& Header() const override { return header; }
    void ReadCockpitState(CBN_DRAW_STATE& s) const override { s = state; }
    // Fills no more than max entries and returns how many it wrote, so a caller must not read past
    // that count.
    int FixedGuns(COCKPIT::CBN_FIXED_GUN* out, int max) const override {
        int n = 0;
        for (; n < max && n < static_cast<int>(guns.size()); ++n) out[n] = guns[static_cast<std::size_t>(n)];
        return n;
    }
    int Turrets(COCKPIT::CBN_TURRET* out, int max) const override {
        int n = 0;
        for (; n < max && n < static_cast<int>(turrets.size()); ++n)
            out[n] = turrets[static_cast<std::size_t>(n)];
        return n;
    }
    // The size indexes the four models directly and must be 0 to 3.
    const OBJECT* FireModel(int size) const override { return &fire[size]; }
    const OBJECT* StoreModel(PLANES::PLOAD::KIND kind, int, int) const override {
        return kind == PLANES::PLOAD::kRocket ? &rocket
                                              : (kind == PLANES::PLOAD::kDropTank ? &dropTank : &torpedo);
    }
    OBJECT* LoadModel(const char* fileName) const override {
        loaded.emplace_back(fileName);
        auto* flash = new OBJECT(MATRIX4::Identity);
        // Counted after the name is logged, so the first file gets 3001.
        flash->id = 3000 + static_cast<int>(loaded.size());
        return flash;
    }
    OBJECT* CreateLight(float size, int kind) const override {
        // Each light adds two entries, its size and then its kind.
        lights.push_back(size), lights.push_back(static_cast<float>(kind));
        auto* light = new OBJECT(MATRIX4::Identity);
        light->id = 4000;
        return light;
    }
};

class CockpitDraw : public ::testing::Test {
protected:
    // Gauges turn by the plain value and the view is the cockpit one, without which a frame would
    // do nothing.
    CockpitDraw() {
        for (COCKPIT_GAUGE_DESCR& g : source.header.gauges) g = Plain();
        source.state.viewMode = CBN_DRAW_CNTRL::kViewCockpit;
    }
    OBJECT* Add(int id) { return Node(model, id); }
    CBN_DRAW_CNTRL& Attach() {
        // A new controller each time, so smoothing, frame count and node lists start afresh and
        // nothing carries over from an earlier attach.
        controller = CBN_DRAW_CNTRL(&source);
        controller.Attach(model);
        return controller;
    }
    void Frame() { controller.Process(model); }

    // Members are destroyed in reverse order, so the controller goes before the source and the
    // model it points into.
    OBJECT model{MATRIX4::Identity};
    SOURCE source;
    CBN_DRAW_CNTRL controller;
};

// Covers the limits in turn on one gauge record. The fields changed for one check stay for the
// next unless set again.
TEST(CockpitGauge, LimitsWrapsOnceAndClamps) {
    COCKPIT_GAUGE_DESCR g = Plain();
    g.clamp = 1, g.low = 0.0f, g.high = 100.0f, g.angleA = 0.0f, g.angleB = 100.0f;
    // Both values lie far enough above the maximum of 100 to be limited to the same angle.
    EXPECT_FLOAT_EQ(CBN_DRAW_CNTRL::GaugeAngle(g, 200.0f), CBN_DRAW_CNTRL::GaugeAngle(g, 130.0f));
    g.clamp = 0;
    g.angleB = 1.0f, g.high = 1.0f, g.low = 0.0f;  // one radian a unit
    // 7 is more than a full turn, so 2 pi comes off once. 13 less one turn is about 6.72, still
    // above a turn, and is left so.
    EXPECT_NEAR(CBN_DRAW_CNTRL::GaugeAngle(g, 7.0f), 0.7168147f, 1e-5f);
    EXPECT_NEAR(CBN_DRAW_CNTRL::GaugeAngle(g, 13.0f), 13.0f - 6.28318530718f, 1e-5f) << "reduced once only";
    // The value 0 is raised to 0.95 * 2 = 1.9. At a slope of one this is also the angle, which
    // shows that the minimum is not subtracted.
    g.low = 2.0f, g.high = 3.0f, g.angleB = 1.0f;  // positive minimum: at least 0.95 x minimum
    EXPECT_NEAR(CBN_DRAW_CNTRL::GaugeAngle(g, 0.0f), 1.9f, 1e-5f);
    g.clamp = 1, g.low = 0.0f, g.high = 1.0f, g.angleA = 0.5f, g.angleB = 0.2f, g.direction = -1;
    EXPECT_FLOAT_EQ(CBN_DRAW_CNTRL::GaugeAngle(g, 0.0f), 0.2f) << "negative direction: at least B";

    OBJECT a(MATRIX4::Identity), b(MATRIX4::Identity);
    // A gauge overwrites the whole local matrix, so a node's offset is lost, unlike the control
    // surfaces, which keep their pivot. The cached world matrix must be dropped too, or the node
    // would be drawn at its old angle.
    a.localMatrix.m[3][0] = 5.0f;
    a.worldCached = b.worldCached = 1;
    g = Plain(), g.axis = 1;
    CBN_DRAW_CNTRL::SetGauge({&a, &b}, g, 0.5f);
    EXPECT_NEAR(AngleY(a), 0.5f, 1e-5f);
    EXPECT_NEAR(AngleY(b), 0.5f, 1e-5f);
    EXPECT_EQ(a.localMatrix.m[3][0], 0.0f) << "zero translation";
    EXPECT_EQ(a.worldCached, 0);
}

TEST_F(CockpitDraw, NothingMovesOutsideTheCockpitViewOrWhileTheCockpitIsHidden) {
    OBJECT* needle = Add(206);
    // The climb rate is shown times 100, so 0.005 turns the needle by 0.5.
    source.state.verticalSpeed = 0.005f;
    Attach();
    source.state.viewMode = 1;
    Frame();
    EXPECT_EQ(controller.Frames(), 0);
    source.state.viewMode = CBN_DRAW_CNTRL::kViewCockpit;
    // Hiding is kept per holder: the same key has to be passed again to show the model.
    model.SetHiddenBy(true, &source);
    Frame();
    EXPECT_EQ(controller.Frames(), 0);
    EXPECT_FLOAT_EQ(AngleZ(*needle), 0.0f);
    model.SetHiddenBy(false, &source);
    Frame();
    EXPECT_NEAR(AngleZ(*needle), 0.5f, 1e-5f) << "the first frame shows the true climb rate";
    Frame();
    EXPECT_NEAR(AngleZ(*needle), 0.5f, 1e-5f);
    // Each frame goes a tenth of the way to the new value: 0.9 * 0.5 + 0.1 * 0 = 0.45.
    source.state.verticalSpeed = 0.0f;
    Frame();
    EXPECT_NEAR(AngleZ(*needle), 0.45f, 1e-5f) << "then smoothed";
}

TEST_F(CockpitDraw, AltimeterNeedsBothNeedlesAndKeepsTheSign) {
    OBJECT* first = Add(203);
    COCKPIT_GAUGE_DESCR& g = source.header.gauges[2];
    // The small slope keeps hundreds of units well below a full turn, so wrapping cannot blur the
    // modulo checks.
    g.low = -10000.0f, g.high = 10000.0f, g.angleA = -1.0f, g.angleB = 1.0f;  // 10000 a radian
    source.state.altitude = -250;
    Attach();
    Frame();
    EXPECT_FLOAT_EQ(AngleZ(*first), 0.0f) << "203 without 204 moves nothing";
    // The second hand shows a tenth of the altitude: -250 becomes -25, or -0.0025 rad.
    OBJECT* second = Add(204);
    OBJECT* third = Add(205);
    Attach();
    Frame();
    EXPECT_NEAR(AngleZ(*first), -0.025f, 1e-6f) << "-250 stays -250 on 203";
    EXPECT_NEAR(AngleZ(*second), -0.0025f, 1e-6f);
    // 12345 leaves 345 for the first hand. The second takes 1234.5, rounded to 1235, and shows
    // 235.
    source.state.altitude = 12345;
    Frame();
    EXPECT_NEAR(AngleZ(*first), 0.0345f, 1e-6f) << "modulo 1000";
    EXPECT_NEAR(AngleZ(*second), 0.0235f, 1e-6f) << "1235 modulo 1000";
    EXPECT_FALSE(third->hideSet.IsEmpty()) << "metric units: 205 is hidden";
    EXPECT_FLOAT_EQ(AngleZ(*third), 0.0f) << "and not turned";
}

TEST_F(CockpitDraw, ClockHands) {
    OBJECT* minutes = Add(255);
    OBJECT* hours = Add(256);
    Attach();
    // 23:30 is 11.5 hours at 30 degrees each, about 6.02 rad, which reads back as -0.26. Thirty
    // minutes is half a turn, at the very edge of the readable range, and is expected on the
    // negative side.
    source.state.hour = 23, source.state.minute = 30;
    Frame();
    EXPECT_NEAR(AngleY(*hours), 11.5f * 0.5235987755982988f - 6.28318530718f, 1e-5f);
    EXPECT_NEAR(AngleY(*minutes), 30.0f * 0.10471975511965977f - 6.28318530718f, 1e-5f);
    EXPECT_FLOAT_EQ(CBN_DRAW_CNTRL::HourHandHours(23, 30), 11.5f);
    EXPECT_FLOAT_EQ(CBN_DRAW_CNTRL::HourHandHours(12, 0), 12.0f) << "only above 12 is 12 taken off";
}

// With four engines and two gauges, engines 0 and 2 share the left one and 1 and 3 the right one:
// (0.2 + 0.6) / 2 = 0.4 and (0.4 + 0.8) / 2 = 0.6. Both are already set by Attach(), before any
// frame.
TEST_F(CockpitDraw, ThrottleLeversAndFourEnginesOnTwoGauges) {
    OBJECT* lever = Add(251);
    OBJECT* left = Add(220);
    OBJECT* right = Add(221);
    source.header.leverFactor = 1.0f, source.header.leverZero = 0.25f;
    CBN_DRAW_STATE& s = source.state;
    s.engineCount = 4;
    for (int k = 0; k < 4; ++k) s.engineRunning[k] = true;
    s.smoothedThrottle[0] = 0.2f, s.smoothedThrottle[1] = 0.4f, s.smoothedThrottle[2] = 0.6f,
    s.smoothedThrottle[3] = 0.8f;
    s.meanThrottle = 1.1f, s.engineThrottle[0] = 1.1f;
    Attach();
    EXPECT_NEAR(AngleZ(*left), 0.4f, 1e-5f) << "the means of engines 0 and 2 at attach";
    EXPECT_NEAR(AngleZ(*right), 0.6f, 1e-5f) << "and of 1 and 3";
    Frame();
    EXPECT_NEAR(AngleX(*lever), -1.2f, 1e-5f) << "1.1 moves the lever as 1.2";
}

// Everything here is decided by Attach() alone, from a state left at its defaults. A node is shown
// when its hide set is empty.
TEST_F(CockpitDraw, DialFacesPerEngineGaugesAndStations) {
    OBJECT* metricFace = Add(201);
    OBJECT* britishFace = Add(202);
    OBJECT* secondPower = Add(217);
    OBJECT* rockets = Add(176);
    Attach();
    EXPECT_TRUE(metricFace->hideSet.IsEmpty());
    EXPECT_FALSE(britishFace->hideSet.IsEmpty());
    EXPECT_FALSE(secondPower->hideSet.IsEmpty()) << "one engine";
    EXPECT_FALSE(rockets->hideSet.IsEmpty());
}

TEST_F(CockpitDraw, PropellerDiscOn20AndNoneWithThePropellerSettingOff) {
    OBJECT* blades = Add(10);
    OBJECT* disc = Add(20);
    OBJECT* stopped = Add(15);
    source.state.enginePower[0] = 1.0f;
    source.state.time = 1.0f;
    Attach();
    EXPECT_FALSE(stopped->hideSet.IsEmpty()) << "the stopped propeller is hidden at attach";
    // The step from 1.0 to 1.02 gives the frame some elapsed time at full power, and the propeller
    // changes to its disc.
    source.state.time = 1.02f;
    Frame();
    EXPECT_EQ(controller.PropState(0), 1);
    EXPECT_TRUE(disc->hideSet.IsEmpty());
    EXPECT_FALSE(blades->hideSet.IsEmpty());

    // The setting takes effect through a new Attach(), which leaves the disc out of the node
    // lists. The blades are still hidden at high power, so neither is seen.
    source.state.propellerDiscs = false;
    Attach();
    Frame();
    EXPECT_FALSE(disc->hideSet.IsEmpty()) << "at high power nothing shows";
    EXPECT_FALSE(blades->hideSet.IsEmpty());
    EXPECT_TRUE(controller.Nodes(20).empty());
}

// Index 0 is the left leg and 2 the tail. Separate limits for switching down and up stop the lamps
// flickering when the extension hovers near its end.
TEST_F(CockpitDraw, UndercarriageLamps) {
    OBJECT* tailUp = Add(242);
    OBJECT* tailDown = Add(243);
    OBJECT* leftDown = Add(241);
    OBJECT* leftLeg = Add(100);
    Attach();
    CBN_DRAW_STATE& s = source.state;
    s.gearExtension[2] = 0.9999f;
    Frame();
    EXPECT_TRUE(tailDown->hideSet.IsEmpty());
    EXPECT_FALSE(tailUp->hideSet.IsEmpty());
    s.gearExtension[2] = 0.995f;
    Frame();
    EXPECT_TRUE(tailDown->hideSet.IsEmpty()) << "between 0.99 and 0.9999 the lamps keep their state";
    s.gearExtension[2] = 0.989f;
    Frame();
    EXPECT_FALSE(tailDown->hideSet.IsEmpty());
    EXPECT_TRUE(tailUp->hideSet.IsEmpty());

    EXPECT_TRUE(leftDown->hideSet.IsEmpty()) << "the left leg is down";
    s.stateFlags = 0x20000000u;  // the left wing and its leg lost
    // This extension would normally put out the down lamp; the lost leg is hidden instead and its
    // lamps are passed over.
    s.gearExtension[0] = 0.0f;
    Frame();
    EXPECT_FALSE(leftLeg->hideSet.IsEmpty());
    EXPECT_TRUE(leftDown->hideSet.IsEmpty()) << "the lamps keep their state";
}

// Full rudder is 24 degrees, full aileron and elevator 25. The ailerons turn in opposite
// directions, so 0.5 gives +0.218 on the left and -0.218 on the right.
TEST_F(CockpitDraw, SurfacesAndStickFollowTheControls) {
    OBJECT* rudder = Add(40);
    OBJECT* leftAileron = Add(50);
    OBJECT* rightAileron = Add(51);
    OBJECT* elevator = Add(31);
    OBJECT* stick = Add(247);
    rudder->localMatrix.m[3][0] = 2.0f;  // surfaces turn about their own pivot
    source.header.stickRoll = 1.0f, source.header.stickPitch = 1.0f;
    CBN_DRAW_STATE& s = source.state;
    s.rudder = 1.0f, s.aileron = 0.5f, s.elevator = 0.25f;
    Attach();
    Frame();
    EXPECT_NEAR(AngleZ(*rudder), 0.41887902f, 1e-5f);
    EXPECT_EQ(rudder->localMatrix.m[3][0], 2.0f);
    EXPECT_NEAR(AngleX(*leftAileron), 0.5f * 0.43633232f, 1e-5f);
    EXPECT_NEAR(AngleX(*rightAileron), -0.5f * 0.43633232f, 1e-5f);
    EXPECT_NEAR(AngleX(*elevator), -0.25f * 0.43633232f, 1e-5f);
    // Moving only the aileron rewrites the stick in one piece with the current elevator.
    s.aileron = -0.5f;
    Frame();
    // Pitch about x comes first, then roll about y; the other order gives a different matrix.
    // Rewriting the stick from one control alone would lose the other's part.
    MATRIX4 x, y, expected;
    x.SetRotationX(0.25f);
    y.SetRotationY(-0.5f);
    MatrixMultiply(expected, x, y);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(stick->localMatrix.m[r][c], expected.m[r][c], 1e-6f);
    // Losing the section removes the node from both the controller's list and the model: five were
    // added, four are left.
    s.stateFlags = 0x1000000u;  // the elevator's section is lost
    Frame();
    EXPECT_TRUE(controller.Nodes(31).empty());
    EXPECT_EQ(model.children.Count(), 4) << "the elevator node left the model";
}

// A slat's track is held still and placed each frame, while a moving gear leg's track is placed
// and left running. Gear states seen here are 0 for down, 1 for up and 3 for raising.
TEST_F(CockpitDraw, SlatsEveryFrameAndTheGearLegRunsFromItsFraction) {
    TRACK* slat = Track(*Add(55));
    TRACK* leg = Track(*Add(100));
    Attach();
    CBN_DRAW_STATE& s = source.state;
    s.slatExtension = 0.25f;
    Frame();
    EXPECT_DOUBLE_EQ(slat->offset, 0.5);
    EXPECT_EQ(slat->speed, 0.0f);
    slat->offset = 0.0;
    Frame();
    EXPECT_DOUBLE_EQ(slat->offset, 0.5) << "rewritten though the extension stayed";
    EXPECT_EQ(controller.GearState(0), 0) << "down";
    EXPECT_DOUBLE_EQ(leg->offset, 0.0);
    OBJECT* wheel = Add(109);
    Attach();
    // The wheel turns by -0.5 * 0.2 * pi, about -0.31 rad, for the half unit of time since the
    // start.
    s.time = 0.5f, s.wheelSpeed[0] = 0.2f;
    Frame();
    EXPECT_NEAR(AngleX(*wheel), -0.5f * 0.2f * 3.14159265f + 6.28318530718f - 6.28318530718f, 1e-5f)
        << "the wheel turns while its leg is down";
    // The leg's track starts at down, so a leg with 0.75 still extended stands at (1 - 0.75) * 2 =
    // 0.5, and a raised one at 2.
    s.gearExtension[0] = 0.75f, s.gearMotion[0] = -1;  // raising
    Frame();
    EXPECT_EQ(controller.GearState(0), 3);
    EXPECT_DOUBLE_EQ(leg->offset, 0.5);
    const float turned = AngleX(*wheel);
    s.time = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(AngleX(*wheel), turned) << "not while the leg moves";
    EXPECT_EQ(leg->speed, 1.0f) << "run forward";
    s.gearExtension[0] = 0.0f;
    Frame();
    EXPECT_EQ(controller.GearState(0), 1);
    EXPECT_DOUBLE_EQ(leg->offset, 2.0) << "at its end";
}

// The two animations run in opposite senses: the canopy's starts closed, with the frame node 8
// following it, while the open door stands at the end of its track.
TEST_F(CockpitDraw, CanopyAndCargoDoorFollowTheirStates) {
    OBJECT* canopyNode = Add(1);
    TRACK* canopy = Track(*canopyNode);
    TRACK* frame = Track(*Add(8));
    OBJECT* doorNode = Add(296);
    TRACK* door = Track(*doorNode);
    Attach();
    CBN_DRAW_STATE& s = source.state;
    // Counter 25 gives offset 1.0 of 2.0, so a full opening takes 50 steps.
    s.canopy = 2, s.canopyCounter = 25;  // opening, half way
    s.cargoDoor = 0;
    Frame();
    EXPECT_DOUBLE_EQ(canopy->offset, 1.0);
    EXPECT_DOUBLE_EQ(frame->offset, 1.0);
    EXPECT_EQ(canopy->speed, 1.0f);
    EXPECT_DOUBLE_EQ(door->offset, 2.0) << "open: at the end";
    s.canopy = 4, s.canopyLosable = true;
    s.cargoDoor = 4;
    Frame();
    EXPECT_FALSE(canopyNode->hideSet.IsEmpty()) << "a lost canopy is hidden";
    EXPECT_FALSE(doorNode->hideSet.IsEmpty());
    // Leaving the lost state shows the node again, so the hiding has to be undone and not just set
    // once.
    s.canopy = 1;
    Frame();
    EXPECT_TRUE(canopyNode->hideSet.IsEmpty());
    EXPECT_DOUBLE_EQ(canopy->offset, 0.0) << "closed: at the start";
}

// Gauge animations pair four engines as the needles do: powers 0.2 and 0.6 give 0.4, offset 0.8;
// powers 0.4 and 0.8 give 0.6, offset 1.2.
TEST_F(CockpitDraw, DiveBrakesAndGaugePowerAnimations) {
    TRACK* brake = Track(*Add(25));
    TRACK* secondBrake = Track(*Add(27));
    TRACK* leftPower = Track(*Add(260));
    TRACK* rightPower = Track(*Add(280));
    CBN_DRAW_STATE& s = source.state;
    s.engineCount = 4;
    s.enginePower[0] = 0.2f, s.enginePower[1] = 0.4f, s.enginePower[2] = 0.6f, s.enginePower[3] = 0.8f;
    s.meanEnginePower = 0.5f;
    Attach();
    s.diveBrake = 0.5f;
    Frame();
    EXPECT_DOUBLE_EQ(brake->offset, 1.0);
    EXPECT_DOUBLE_EQ(secondBrake->offset, 1.0);
    EXPECT_NEAR(leftPower->offset, 0.8, 1e-6) << "engines 0 and 2";
    EXPECT_NEAR(rightPower->offset, 1.2, 1e-6) << "engines 1 and 3";
    // Clearing the offset by hand shows whether a frame writes it. Dive brakes are applied on
    // change, unlike slats, which are rewritten each frame.
    brake->offset = 0.0;
    Frame();
    EXPECT_DOUBLE_EQ(brake->offset, 0.0) << "an unchanged extension is not applied again";
    // Without animations on 280 both levers show the mean.
    model.DeleteChildren();
    // The old nodes are gone, so the earlier track pointers must not be used and the controller
    // has to collect the model anew before the next frame. The expected offset is the mean power
    // 0.5 doubled.
    leftPower = Track(*Add(260));
    Attach();
    Frame();
    EXPECT_NEAR(leftPower->offset, 1.0, 1e-6);
}

// Index 0 asks for the mean, higher ones for an engine counted from one and limited to the engine
// count: index 7 of three engines reads the third, 0.5. With four engines, index 1 gives (0.1 +
// 0.5) / 2 = 0.3 and index 2 gives (0.3 + 0.7) / 2 = 0.5, while 3 and 4 read their own engine.
TEST(CockpitGaugePower, ClampsToTheEnginesAndPairsFour) {
    CBN_DRAW_STATE s;
    s.meanEnginePower = 0.9f;
    s.enginePower[0] = 0.1f, s.enginePower[1] = 0.3f, s.enginePower[2] = 0.5f, s.enginePower[3] = 0.7f;
    const struct {
        int engines, index;
        float power;
    } cases[] = {{1, 0, 0.9f}, {1, 2, 0.1f}, {2, 1, 0.1f}, {2, 2, 0.3f}, {3, 3, 0.5f},
                 {3, 7, 0.5f}, {4, 1, 0.3f}, {4, 2, 0.5f}, {4, 3, 0.5f}, {4, 4, 0.7f}};
    for (const auto& c : cases) {
        s.engineCount = c.engines;
        EXPECT_FLOAT_EQ(s.GaugePower(c.index), c.power) << c.engines << " engines, index " << c.index;
    }
}

// The left leg has an absorber node, 108, and the right one has just its leg, 110, so the two ways
// of showing the same compression can be compared.
TEST_F(CockpitDraw, SuspensionFollowsTheStrutsOnTheGroundOnly) {
    TRACK* absorber = Track(*Add(108));
    TRACK* rightLeg = Track(*Add(110));
    CBN_DRAW_STATE& s = source.state;
    s.hasUndercarriage = true;
    s.strutCompression[0] = 0.5f, s.strutCompression[1] = 0.5f;
    s.suspensionScale = 0.5f;
    Attach();
    Frame();
    // This comes to -0.1: the absorber's offset is -0.2, and the right leg's, scaled by a half,
    // -0.1.
    EXPECT_NEAR(controller.Suspension(0), 0.4f * -1.0f + 0.6f * 0.5f, 1e-6f) << "smoothed from -1";
    EXPECT_NEAR(absorber->offset, 2.0 * controller.Suspension(0), 1e-6);
    EXPECT_NEAR(rightLeg->offset, 2.0 * controller.Suspension(1) * 0.5, 1e-6)
        << "no absorber animations: the leg's, scaled";
    s.flightState = 1;  // airborne: the absorbers return to 0
    Frame();
    EXPECT_EQ(controller.Suspension(0), 0.0f);
    EXPECT_DOUBLE_EQ(absorber->offset, 0.0);
    s.flightState = 0, s.hasUndercarriage = false;
    // A value no rule would produce here, so a stray write would show.
    absorber->offset = 1.0;
    Frame();
    EXPECT_DOUBLE_EQ(absorber->offset, 1.0) << "no undercarriage element: the target stays 0, nothing moves";
}

// Fire models are hung on the muzzle nodes by Attach() and then just shown or hidden. The lists
// follow the order of source.guns, while the muzzle id and the mask bit follow the gun's number:
// gun 2 uses node 131 and bit 0x2.
TEST_F(CockpitDraw, MuzzleFireBySizeShownWhileItsGunFires) {
    OBJECT* first = Add(130);                               // gun 1
    OBJECT* second = Add(131);                              // gun 2
    // The skipped gun still takes up a list, which stays empty, so later indexes do not shift.
    source.guns = {{1, 0.0127f}, {2, 0.02f}, {11, 0.03f}};  // a number beyond the lists is skipped
    Attach();
    ASSERT_EQ(controller.GunFireLists(), 3);
    ASSERT_EQ(controller.GunFire(0).size(), 1u);
    const OBJECT* fire1 = controller.GunFire(0)[0];
    const OBJECT* fire2 = controller.GunFire(1)[0];
    EXPECT_EQ(fire1->id, 1001) << "12.7 mm: size 1";
    EXPECT_EQ(fire2->id, 1002) << "20 mm: size 2";
    EXPECT_EQ(fire1->parent, first);
    EXPECT_EQ(fire2->parent, second);
    EXPECT_TRUE(controller.Nodes(130).empty()) << "the muzzle ids are not animated otherwise";
    EXPECT_TRUE(controller.GunFire(2).empty());
    EXPECT_TRUE(fire1->IsHidden());
    source.state.firedGunMask = 0x2;
    Frame();
    EXPECT_TRUE(fire1->IsHidden());
    EXPECT_FALSE(fire2->IsHidden());
    source.state.stateFlags = 0x01;  // the pilot is dead
    Frame();
    EXPECT_TRUE(fire2->IsHidden());
}

// A lost wing takes the fire of the guns out beyond its break, the nose
// the fire of those within 0.8 of the centre line; the rest stays.
TEST_F(CockpitDraw, WingAndNoseCutsTakeTheFireOfTheirGuns) {
    // Sideways places from the centre line, negative to the left, chosen on both sides of each
    // limit.
    const float places[] = {-2.0f, -1.0f, 0.3f, 0.9f, 2.0f};
    OBJECT* muzzles[5];
    for (int g = 0; g < 5; ++g) {
        muzzles[g] = Add(130 + g);
        source.guns.push_back({g + 1, 0.0127f, places[g]});
    }
    Attach();
    ASSERT_EQ(controller.GunFireLists(), 5);
    // Tells which guns still have fire, and checks that the controller's list and the muzzle's
    // child agree, so a model dropped from just one of them is caught.
    const auto firing = [&] {
        std::vector<bool> out;
        for (int g = 0; g < 5; ++g) {
            const bool listed = !controller.GunFire(g).empty();
            EXPECT_EQ(muzzles[g]->children.First() != nullptr, listed) << "gun " << g + 1;
            out.push_back(listed);
        }
        return out;
    };
    COCKPIT::COCKPIT_CUT_PLANE plane;
    plane.position = -1.5f;  // out from 1.45
    COCKPIT::CutCockpitNodes(controller, 0, plane);
    EXPECT_EQ(firing(), (std::vector<bool>{false, true, true, true, true}));
    // The right wing takes gun 5 at 2.0; gun 4 at 0.9 is inside the break and stays.
    plane.position = 1.5f;
    COCKPIT::CutCockpitNodes(controller, 1, plane);
    EXPECT_EQ(firing(), (std::vector<bool>{false, true, true, true, false}));
    // The nose takes gun 3 at 0.3, while those at -1.0 and 0.9 lie outside its 0.8. Cuts add up,
    // so guns 1 and 5 stay gone.
    COCKPIT::CutCockpitNodes(controller, 8, plane);
    EXPECT_EQ(firing(), (std::vector<bool>{false, true, false, true, false}));
    COCKPIT::CutCockpitNodes(controller, 7, plane);
    EXPECT_EQ(firing(), (std::vector<bool>{false, true, false, true, false})) << "the tail takes no guns";
    // The mask still names all five guns, so the frame must also pass over the emptied lists.
    source.state.firedGunMask = 0x1f;
    Frame();
    EXPECT_FALSE(controller.GunFire(1)[0]->IsHidden()) << "the guns left still fire";
}

TEST_F(CockpitDraw, Type69ShowsHalfShotFlashesWithTheirLights) {
    Add(130), Add(131), Add(132);
    source.guns = {{1, 0.0127f}, {2, 0.0127f}, {3, 0.0127f}};
    // The type has to be set before Attach(), where the flashes are loaded. Each gun gets its own
    // copy and light; the first has the left flash, the other two the right one.
    source.state.typeNumber = 69;
    Attach();
    ASSERT_EQ(source.loaded.size(), 3u);
    EXPECT_EQ(source.loaded[0], "PLANES\\WPN\\FIRE\\LeftHalfShot.O6");
    EXPECT_EQ(source.loaded[1], "PLANES\\WPN\\FIRE\\RightHalfShot.O6");
    EXPECT_EQ(source.loaded[2], "PLANES\\WPN\\FIRE\\RightHalfShot.O6");
    EXPECT_EQ(source.lights, (std::vector<float>{1.25f, 2.0f, 1.25f, 2.0f, 1.25f, 2.0f}));
    const OBJECT* flash = controller.GunFire(0)[0];
    EXPECT_EQ(flash->id, 3001);
    ASSERT_EQ(flash->children.Count(), 1);
    const OBJECT* light = *flash->children.begin();
    EXPECT_EQ(light->id, 4000);
    EXPECT_FLOAT_EQ(light->localMatrix.m[3][0], 0.0f);
    EXPECT_FLOAT_EQ(light->localMatrix.m[3][1], 0.1f);
    EXPECT_FLOAT_EQ(light->localMatrix.m[3][2], 0.0f);
}

// Group 0 is the left wing, 1 the fuselage and 2 the right wing. A station's node is shown and
// given a model when its slot fills, and loses the model when the slot empties.
TEST_F(CockpitDraw, WingStoresAppearAndGoFuselageStoresNever) {
    OBJECT* leftRocket = Add(176);
    OBJECT* rightTank = Add(175);
    OBJECT* torpedoStation = Add(172);
    Attach();
    EXPECT_FALSE(leftRocket->hideSet.IsEmpty()) << "stations start switched off";
    CBN_DRAW_STATE& s = source.state;
    s.payload.groups[0].rockets[0] = PLANES::PLOAD::Set(PLANES::PLOAD::kRocket, 1, 2);
    s.payload.groups[2].dropTank = PLANES::PLOAD::Set(PLANES::PLOAD::kDropTank, 1, 3);
    s.payload.groups[1].torpedo = PLANES::PLOAD::Set(PLANES::PLOAD::kTorpedo, 1, 0);  // fuselage
    Frame();
    EXPECT_TRUE(leftRocket->hideSet.IsEmpty());
    ASSERT_EQ(leftRocket->children.Count(), 1);
    EXPECT_EQ((*leftRocket->children.begin())->id, 2000);
    ASSERT_EQ(rightTank->children.Count(), 1);
    EXPECT_EQ((*rightTank->children.begin())->id, 2001);
    EXPECT_EQ(torpedoStation->children.Count(), 0) << "the fuselage group is never shown";
    EXPECT_FALSE(torpedoStation->hideSet.IsEmpty());
    // The controller compares the slots with the loads it last showed; without that each frame
    // would hang on another model.
    Frame();
    EXPECT_EQ(leftRocket->children.Count(), 1) << "an unchanged slot keeps its model";
    s.payload.groups[0].rockets[0] = PLANES::PLOAD::kEmpty;  // fired
    Frame();
    EXPECT_EQ(leftRocket->children.Count(), 0);
    EXPECT_EQ(controller.ShownLoads(0).rockets[0], PLANES::PLOAD::kEmpty);
}

TEST_F(CockpitDraw, TurretsAimFromTheirRestAndFlashWhileFiring) {
    OBJECT* gun = Add(150);
    OBJECT* ring = Add(151);
    OBJECT* muzzles[2] = {Add(152), Add(153)};
    OBJECT* single = Add(154);
    Add(155);
    // Its address alone marks the gun as present; the value plays no part in the checks.
    const int turretGun = 0;
    COCKPIT::CBN_TURRET twoParts;
    twoParts.gunNumber = 3, twoParts.elevatingId = 150, twoParts.traversingId = 151, twoParts.muzzleId = 152;
    twoParts.gun = &turretGun, twoParts.barrels = 2, twoParts.calibre = 0.0127f;
    COCKPIT::CBN_TURRET onePart = twoParts;
    // No traversing node means one part does both turns, so the elevation is read about an x axis
    // that has itself been turned.
    onePart.gunNumber = 4, onePart.elevatingId = 154, onePart.traversingId = 0, onePart.muzzleId = 155;
    onePart.barrels = 1;
    COCKPIT::CBN_TURRET missing = twoParts;
    // The missing gun keeps its entry, with a null turret, so that entry 2 still matches
    // state.turrets[2].
    missing.gun = nullptr;  // the plane lacks the gun
    source.turrets = {twoParts, missing, onePart};
    Attach();
    ASSERT_EQ(controller.Turrets().size(), 3u);
    const COCKPIT::CBN_3D_TURRET_DESCR& turret = controller.Turrets()[0];
    EXPECT_TRUE(turret.twoParts);
    ASSERT_EQ(turret.fire.size(), 2u) << "one fire model per barrel";
    EXPECT_EQ(turret.fire[0]->parent, muzzles[0]);
    EXPECT_EQ(turret.fire[1]->parent, muzzles[1]);
    EXPECT_EQ(turret.fire[0]->id, 1001);
    EXPECT_TRUE(turret.fire[0]->IsHidden());
    EXPECT_EQ(controller.Turrets()[1].turret, nullptr);

    CBN_DRAW_STATE& s = source.state;
    s.turrets[0].fires = true;
    // Straight ahead is +y, so an aim along +x is a quarter turn to the right, -pi/2 about z, with
    // no elevation.
    s.turrets[0].aim[0] = 1.0f, s.turrets[0].aim[1] = 0.0f, s.turrets[0].aim[2] = 0.0f;  // to the right
    s.turrets[2].aim[0] = 0.0f, s.turrets[2].aim[1] = 0.6f, s.turrets[2].aim[2] = 0.8f;  // up
    Frame();
    EXPECT_FALSE(turret.fire[0]->IsHidden());
    EXPECT_NEAR(AngleZ(*ring), -1.5707963f, 1e-5f);
    EXPECT_NEAR(AngleX(*gun), 0.0f, 1e-5f);
    EXPECT_NEAR(AngleX(*single), std::asin(0.8f), 1e-5f) << "one part: the elevation about the turned x axis";
    // A NaN written into the matrix would spoil the node and whatever hangs on it.
    s.turrets[0].aim[2] = std::nanf("");
    Frame();
    EXPECT_FLOAT_EQ(AngleX(*gun), 0.0f) << "a non-finite angle stays 0";
    EXPECT_TRUE(std::isfinite(gun->localMatrix.m[1][1]));
    s.flightState = 3;
    Frame();
    EXPECT_TRUE(turret.fire[0]->IsHidden()) << "a crashed plane's guns show no fire";
    // The reference turret points into the list emptied here and must not be read after this call.
    COCKPIT::CutCockpitNodes(controller, 7, COCKPIT::COCKPIT_CUT_PLANE{});
    EXPECT_TRUE(controller.Turrets().empty()) << "the rear fuselage takes the turrets";
}

}  // namespace
