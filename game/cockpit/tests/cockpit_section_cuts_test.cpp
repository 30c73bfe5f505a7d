// Broken sections cut off the cockpit model: the plane's break mapped onto
// the cockpit's range, the cut refused without matching tables, and the
// draw controller's lost nodes.

#include "cockpit/cockpit_section_cuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "planes/damage/plane_break_levels.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/triangle_mesh_builder.h"

namespace {

using COCKPIT::CBN_DRAW_CNTRL;
using COCKPIT::COCKPIT_CUT_PLANE;

std::vector<VECTOR3> BoxCorners(const VECTOR3& lo, const VECTOR3& hi) {
    const auto P = [&](int i) {
        return VECTOR3{(i & 4) ? hi.x : lo.x, (i & 1) ? hi.y : lo.y, (i & 2) ? hi.z : lo.z};
    };
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                     {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    std::vector<VECTOR3> out;
    for (const auto& f : kFaces)
        for (const int t : {0, 1, 2, 0, 2, 3}) out.push_back(P(f[t]));
    return out;
}

float MinX(OBJECT& model) {
    VECTOR3 corners[8], centre;
    float radius = 0;
    EXPECT_NE(model.UpdateBounds(corners, radius, centre), 0);
    return corners[0].x;
}

// The plane's wing level 5.2 .. 1.0 out; the cockpit's 2.6 .. 0.5 inside a
// chord band -1 .. 1.
PLANES::PLN_BREAK_TABLE Table(int cockpitWingLevels) {
    PLANES::PLN_BREAK_TABLE t;
    t.model.counts[PLANES::kWingGroup] = 1;
    t.cockpit.counts[PLANES::kWingGroup] = static_cast<std::uint8_t>(cockpitWingLevels);
    t.model.wing[0] = {5.2f, 1.0f, 0, 0, 1.2f, -0.8f};
    t.cockpit.wing[0] = {2.6f, 0.5f, 0, 0, 1.0f, -1.0f};
    return t;
}

struct SOURCE : COCKPIT::CBN_DRAW_SOURCE {
    COCKPIT::COCKPIT_DESCR header;
    COCKPIT::CBN_DRAW_STATE state;
    std::vector<COCKPIT::CBN_FIXED_GUN> guns;
    OBJECT fire{MATRIX4::Identity};
    const COCKPIT::COCKPIT_DESCR& Header() const override { return header; }
    void ReadCockpitState(COCKPIT::CBN_DRAW_STATE& s) const override { s = state; }
    int FixedGuns(COCKPIT::CBN_FIXED_GUN* out, int max) const override {
        int n = 0;
        for (; n < max && n < static_cast<int>(guns.size()); ++n) out[n] = guns[static_cast<std::size_t>(n)];
        return n;
    }
    const OBJECT* FireModel(int) const override { return &fire; }
};

class CockpitCuts : public ::testing::Test {
protected:
    CockpitCuts() {
        auto* box = new OBJECT;
        box->SetRenderObject(
            SCENE_TESTING::MakeTriangleMesh(BoxCorners({-5, -0.8f, -0.2f}, {5, 0.8f, 0.2f})));
        model.AdoptChild(box);
    }
    OBJECT* Node(int id) {
        auto* node = new OBJECT(MATRIX4::Identity);
        node->id = id;
        return model.AdoptChild(node);
    }
    OBJECT model{MATRIX4::Identity};
    SOURCE source;
};

TEST_F(CockpitCuts, TheBreakIsMappedOntoTheCockpitsRange) {
    COCKPIT_CUT_PLANE plane;
    plane.position = -3.1f;  // 2.1 of the plane's 4.2 in: 1.05 of the cockpit's 2.1
    ASSERT_TRUE(COCKPIT::CutCockpitSection(model, Table(1), 0, 0, plane));
    EXPECT_NEAR(MinX(model), -1.55f, 1e-4f);
}

TEST_F(CockpitCuts, WithoutMatchingTablesTheModelStaysWhole) {
    COCKPIT_CUT_PLANE plane;
    plane.position = -3.1f;
    EXPECT_FALSE(COCKPIT::CutCockpitSection(model, Table(0), 0, 0, plane));
    PLANES::PLN_BREAK_TABLE empty = Table(1);
    empty.cockpit.wing[0].outer = empty.cockpit.wing[0].inner;
    EXPECT_FALSE(COCKPIT::CutCockpitSection(model, empty, 0, 0, plane));
    EXPECT_FLOAT_EQ(MinX(model), -5.0f);
}

TEST_F(CockpitCuts, ALeftWingLostInsideTheEngineTakesOnlyTheLeftEngine) {
    for (const int id : {10, 20, 11, 21, 50, 51}) Node(id);
    source.state.engineCount = 2;
    source.state.propellerDiscs = true;
    CBN_DRAW_CNTRL draw(&source);
    draw.Attach(model);
    for (const int id : {10, 20, 11, 21, 50, 51}) ASSERT_FALSE(draw.Nodes(id).empty()) << id;
    COCKPIT_CUT_PLANE plane;
    plane.position = -1.5f;
    plane.engineCount = 2;
    plane.enginePosition = 2.0f;
    COCKPIT::CutCockpitNodes(draw, 0, plane);
    EXPECT_FALSE(!draw.Nodes(10).empty());
    EXPECT_FALSE(!draw.Nodes(20).empty());
    EXPECT_FALSE(!draw.Nodes(50).empty()) << "the left aileron";
    EXPECT_TRUE(!draw.Nodes(11).empty());
    EXPECT_TRUE(!draw.Nodes(21).empty());
    EXPECT_TRUE(!draw.Nodes(51).empty());
    int left = 0;
    for (auto* node = model.children.First(); node != nullptr; node = node->Next())
        left += node->value->id == 10 || node->value->id == 20;
    EXPECT_EQ(left, 0) << "removed from the model";
    draw.OnDetach(model);
}

// A removed node takes its subtree: a flap part (71, merged into 70) that
// hangs under the lost aileron leaves the flap's list, and the frames that
// turn the flaps run on.
TEST_F(CockpitCuts, ARemovedNodeTakesTheMergedNodesBelowItFromTheirLists) {
    Node(70);
    auto* part = new OBJECT(MATRIX4::Identity);
    part->id = 71;
    Node(50)->AdoptChild(part);
    CBN_DRAW_CNTRL draw(&source);
    draw.Attach(model);
    ASSERT_EQ(draw.Nodes(70).size(), 2u);
    COCKPIT_CUT_PLANE plane;
    plane.position = -1.5f;
    COCKPIT::CutCockpitNodes(draw, 0, plane);
    ASSERT_TRUE(draw.Nodes(50).empty());
    EXPECT_EQ(draw.Nodes(70).size(), 1u);
    for (int frame = 1; frame <= 3; ++frame) {
        source.state.time = 0.02f * static_cast<float>(frame);
        source.state.flapAngle = 0.1f * static_cast<float>(frame);
        source.state.flapExtension = 0.3f * static_cast<float>(frame);
        draw.Process(model);
    }
    draw.OnDetach(model);
}

TEST_F(CockpitCuts, TheRearCutRunsBothStabiliserAndAllFinHandlers) {
    for (const int id : {8, 9, 30, 31, 32, 40, 41, 42}) Node(id);
    CBN_DRAW_CNTRL draw(&source);
    draw.Attach(model);
    for (const int id : {8, 30, 31, 32, 40, 41, 42}) ASSERT_FALSE(draw.Nodes(id).empty()) << id;
    COCKPIT_CUT_PLANE plane;
    plane.flags = 0x840000u | 0x1000000u | 0x2000000u;
    COCKPIT::CutCockpitNodes(draw, 7, plane);
    for (const int id : {8, 9, 30, 31, 32, 40, 41, 42}) EXPECT_FALSE(!draw.Nodes(id).empty()) << id;
    draw.OnDetach(model);
}

// A wing's rack stores go with it when they reach out to the break: the
// rockets by their count, the torpedo and the drop tank by their places
// (the stores' place where theirs is 0).
TEST_F(CockpitCuts, AWingCutTakesTheRackStoresReachingTheBreak) {
    struct CASE {
        float position;
        bool rockets, torpedo, tank;
    };
    // Rockets from 1.0 (four: 2.0 out), torpedo at the stores' 1.5, tank at 1.2.
    const CASE cases[] = {
        {-1.2f, true, true, true}, {-1.6f, true, true, false}, {-2.2f, false, false, false}};
    for (const CASE& c : cases) {
        OBJECT wing{MATRIX4::Identity};
        for (const int id : {172, 174, 176, 187, 188}) {
            auto* node = new OBJECT(MATRIX4::Identity);
            node->id = id;
            wing.AdoptChild(node);
        }
        CBN_DRAW_CNTRL draw(&source);
        draw.Attach(wing);
        COCKPIT_CUT_PLANE plane;
        plane.position = c.position;
        plane.storesPosition = 1.5f;
        plane.rocketPosition = 1.0f;
        plane.dropTankPosition = 1.2f;
        plane.racks[0] = {true, 4, true, true};
        COCKPIT::CutCockpitNodes(draw, 0, plane);
        EXPECT_EQ(draw.Nodes(176).empty(), c.rockets) << c.position;
        EXPECT_EQ(draw.Nodes(187).empty(), c.rockets) << c.position;
        EXPECT_EQ(draw.Nodes(172).empty(), c.torpedo) << c.position;
        EXPECT_EQ(draw.Nodes(174).empty(), c.tank) << c.position;
        EXPECT_FALSE(draw.Nodes(188).empty()) << "the right rack's rockets stay";
        draw.OnDetach(wing);
    }
}

// A fin's rudder goes with the fin once the second flag word marks it lost.
TEST_F(CockpitCuts, AFinMarkedLostInTheSecondWordTakesItsRudder) {
    for (const int id : {40, 41, 42}) Node(id);
    CBN_DRAW_CNTRL draw(&source);
    draw.Attach(model);
    COCKPIT_CUT_PLANE plane;
    plane.secondFlags = 0x1000u;  // the left fin
    COCKPIT::CutCockpitNodes(draw, 5, plane);
    COCKPIT::CutCockpitNodes(draw, 6, plane);
    EXPECT_TRUE(draw.Nodes(41).empty());
    EXPECT_FALSE(draw.Nodes(42).empty());
    plane.secondFlags = 0x2000u;
    COCKPIT::CutCockpitNodes(draw, 4, plane);
    EXPECT_TRUE(draw.Nodes(40).empty());
    draw.OnDetach(model);
}

// The muzzle fire of the guns a lost wing or nose carried leaves the model:
// the wings' by the break (b = |p| - 0.05 at or inside the gun), the nose's
// within 0.8 of the centre line.
TEST_F(CockpitCuts, ALostSectionTakesTheMuzzleFireOfItsGuns) {
    struct CASE {
        int section;
        float position;
        bool lost[4];
    };
    // Guns 1 .. 4 at -3.0, -1.0, 0.3 and 2.5 across the span.
    const CASE cases[] = {
        {0, -2.1f, {true, false, false, false}}, {0, -0.9f, {true, true, false, false}},
        {1, 2.6f, {false, false, false, false}}, {1, 2.1f, {false, false, false, true}},
        {8, 0.0f, {false, false, true, false}},
    };
    source.guns = {{1, 0.0127f, -3.0f}, {2, 0.0127f, -1.0f}, {3, 0.02f, 0.3f}, {4, 0.0127f, 2.5f}};
    source.fire.id = 900;
    for (const CASE& c : cases) {
        OBJECT plane{MATRIX4::Identity};
        OBJECT* muzzles[4];
        for (int g = 0; g < 4; ++g) {
            auto* node = new OBJECT(MATRIX4::Identity);
            node->id = 130 + g;
            muzzles[g] = plane.AdoptChild(node);
        }
        CBN_DRAW_CNTRL draw(&source);
        draw.Attach(plane);
        ASSERT_EQ(draw.GunFireLists(), 4);
        COCKPIT_CUT_PLANE cut;
        cut.position = c.position;
        COCKPIT::CutCockpitNodes(draw, c.section, cut);
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(draw.GunFire(g).empty(), c.lost[g])
                << c.section << " " << c.position << " gun " << g + 1;
            EXPECT_EQ(muzzles[g]->GetChildCount(), c.lost[g] ? 0 : 1)
                << "the fire model deleted with its list";
        }
        draw.OnDetach(plane);
    }
}

}  // namespace
