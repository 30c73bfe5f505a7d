// What the plane model's draw controller drops when a section breaks off:
// the ids on the lost side (found by place), a lost gear leg, the aerial,
// the muzzle fire beyond the cut and the bomb bay's driven doors. On a
// model built in code with the ids at their places.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/testing/fake_plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace {

using GAME_TESTING::FAKE_PLANE_KEPT_MODELS;

class FIXED_SOURCE : public PLANES::PLANE_DRAW_SOURCE {
public:
    void ReadDrawState(PLANES::PLANE_DRAW_STATE& state) const override { state = value; }
    void ReadDrawSetup(PLANES::PLANE_DRAW_SETUP& out) const override { out = setup; }
    PLANES::PLANE_DRAW_STATE value;
    PLANES::PLANE_DRAW_SETUP setup;
};

struct PART {
    int id;
    float x, y;      // across, along
    int parent = 0;  // the id of the part it hangs under; 0: the root
};

class SectionCuts : public testing::Test {
protected:
    // Every part under a scaled-free root (or its parent, listed before
    // it), at its place.
    void Attach(std::initializer_list<PART> parts) {
        model_.reset(NewSceneObject(OBJECT()));
        for (const PART& part : parts) {
            OBJECT node;
            node.id = part.id;
            MATRIX4 m = MATRIX4::Identity;
            m.m[3][0] = part.x, m.m[3][1] = part.y;
            node.SetLocalMatrix(m);
            OBJECT::OBJECTS parent;
            if (part.parent != 0)
                model_->CollectById(part.parent, parent);
            (parent.IsEmpty() ? *model_ : *parent[0]).AddChild(node);
        }
        source_.value.payload = &payload_;
        auto* node = model_->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source_), false, *model_);
        ASSERT_NE(node, nullptr);
        draw_ = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
    }
    int InModel(int id) const {
        OBJECT::OBJECTS found;
        model_->CollectById(id, found);
        return found.Count();
    }
    void Frame() {
        source_.value.time += 0.02f;
        draw_->Process(*model_);
    }

    FAKE_PLANE_KEPT_MODELS kept_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_KEPT_MODELS> keptInstalled_{kept_};
    FIXED_SOURCE source_;
    PLANES::PLANE_PAYLOAD payload_;
    OBJECT_HOLDER model_;
    PLANES::PLANE_DRAW_CNTRL* draw_ = nullptr;
};

// A wing cut at 3 takes the engine, the stations and the gun fire outboard
// of it, on its own side only; the engine's hidden disc goes too, so it
// cannot show later where the wing was.
TEST_F(SectionCuts, AWingCutTakesWhatLiesOutboardOnItsSide) {
    struct CASE {
        bool left;
        std::vector<int> gone, kept;
    };
    const CASE cases[] = {
        {true, {11, 16, 21, 181}, {10, 15, 20, 12, 17, 22, 180, 191}},
        {false, {12, 17, 22, 191}, {10, 15, 20, 11, 16, 21, 190, 181}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.left);
        source_.value.engineCount = 3;
        source_.setup.fixedGuns = 2;
        source_.setup.guns[0] = {1, 0.0127f};
        source_.setup.guns[1] = {2, 0.0127f};
        Attach({{10, 0, 2},
                {15, 0, 2},
                {20, 0, 2},
                {11, -4, 0},
                {16, -4, 0},
                {21, -4, 0},
                {12, 4, 0},
                {17, 4, 0},
                {22, 4, 0},
                {180, -2, 0},
                {181, -5, 0},
                {190, 2, 0},
                {191, 5, 0},
                {130, -4.5f, 0},
                {131, 4.5f, 0}});
        ASSERT_EQ(draw_->GunFire(1).Count(), 1);
        if (c.left)
            draw_->CutLeftWing(-3.0f, false);
        else
            draw_->CutRightWing(3.0f, false);
        for (int id : c.gone) EXPECT_EQ(InModel(id), 0) << id;
        for (int id : c.kept) EXPECT_EQ(InModel(id), 1) << id;
        EXPECT_EQ(draw_->GunFire(c.left ? 1 : 2).Count(), 0) << "the outboard gun's fire went";
        EXPECT_EQ(draw_->GunFire(c.left ? 2 : 1).Count(), 1);
        EXPECT_EQ(InModel(FAKE_PLANE_KEPT_MODELS::kFireId + 1), 1) << "one fire model left in the model";
    }
}

// Quiet (the whole plane coming apart) leaves the wing's stations.
TEST_F(SectionCuts, AQuietWingCutKeepsTheStations) {
    source_.value.engineCount = 2;
    Attach({{181, -5, 0}, {11, -4, 0}});
    draw_->CutLeftWing(-3.0f, true);
    EXPECT_EQ(InModel(181), 1);
    EXPECT_EQ(InModel(11), 0);
}

// A wing that took its gear leg leaves none of the leg's parts, lowered or
// retracted; the other legs stay.
TEST_F(SectionCuts, AWingCutWithItsGearLegLostTakesTheLeg) {
    for (const float extension : {1.0f, 0.0f}) {
        SCOPED_TRACE(extension);
        source_.value.stateFlags = 0;
        source_.value.gearExtension[0] = extension;
        Attach({{100, -1, 0},
                {101, -1, 0},
                {105, -1, 0},
                {106, -1, 0},
                {107, -1, 0},
                {110, 1, 0},
                {58, -2, 0},
                {25, -2, 0}});
        Frame();
        source_.value.stateFlags = 0x20000000u;
        draw_->CutLeftWing(-0.5f, false);
        for (int id : {100, 101, 106, 107}) EXPECT_EQ(InModel(id), 0) << id;
        EXPECT_EQ(InModel(105), 1) << "its bay parts stay, no longer driven";
        EXPECT_TRUE(draw_->Nodes(105).IsEmpty());
        EXPECT_EQ(InModel(110), 1);
        EXPECT_TRUE(draw_->Nodes(58).IsEmpty()) << "the slat is no longer driven";
        EXPECT_TRUE(draw_->Nodes(25).IsEmpty()) << "nor the dive brake";
    }
}

// After the tail went the bomb bay keeps its doors as they are: open parts
// shown, closed parts gone; the aerial goes with the tail; the quiet
// break-up keeps the aerial.
TEST_F(SectionCuts, AfterTheTailCutTheBombBayStaysAsItIs) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        source_.value.bombBayState = 1;
        Attach({{90, 0, 0}, {98, 0, 0}, {296, 0, 0}, {6, 0, 1}, {7, 0, -1}, {120, 0, -6}, {121, 0, -6}});
        Frame();
        ASSERT_TRUE(draw_->Nodes(98)[0]->IsHidden());
        OBJECT* open = draw_->Nodes(98)[0];
        source_.value.stateFlags = 0x80000000u;
        draw_->CutTail(-4.0f, quiet);
        EXPECT_FALSE(open->IsHidden());
        EXPECT_EQ(InModel(296), 0);
        EXPECT_EQ(InModel(6), quiet ? 1 : 0);
        EXPECT_EQ(InModel(120), 0) << "the tail wheel went";
        for (const int state : {2, 0, 3, 1}) {
            source_.value.bombBayState = state;
            Frame();
            EXPECT_FALSE(open->IsHidden()) << state;
        }
    }
}

// The nose takes a centre engine ahead of the cut (an odd count), a nose
// leg once it is lost and the fire of the guns ahead; wing engines stay.
TEST_F(SectionCuts, ANoseCutTakesTheCentreEngineAndTheFireAhead) {
    struct CASE {
        int engines;
        bool centreGone;
    };
    for (const CASE c : {CASE{1, true}, CASE{3, true}, CASE{2, false}}) {
        SCOPED_TRACE(c.engines);
        source_.value.engineCount = c.engines;
        source_.value.stateFlags = 0x80000000u;
        source_.setup.fixedGuns = 2;
        source_.setup.guns[0] = {1, 0.0127f};
        source_.setup.guns[1] = {2, 0.0127f};
        Attach({{10, 0, 3},
                {15, 0, 3},
                {20, 0, 3},
                {11, -3, 1},
                {120, 0, 2},
                {126, 0, 2},
                {130, 0.3f, 2.5f},
                {131, 2, 0}});
        draw_->CutNose(1.5f, false);
        for (int id : {10, 15, 20}) EXPECT_EQ(InModel(id), c.centreGone ? 0 : 1) << id;
        EXPECT_EQ(InModel(11), 1);
        EXPECT_EQ(InModel(120), 0);
        EXPECT_EQ(InModel(126), 0);
        EXPECT_TRUE(draw_->GunFire(1).IsEmpty());
        EXPECT_EQ(draw_->GunFire(2).Count(), 1);
    }
}

// Without a model the cuts do nothing.
TEST_F(SectionCuts, ADetachedControllerCutsNothing) {
    PLANES::PLANE_DRAW_CNTRL draw(&source_);
    draw.CutLeftWing(-1.0f, false);
    draw.CutTail(-1.0f, false);
    draw.CutNose(1.0f, false);
    draw.CutRudder1(false);
    EXPECT_TRUE(draw.Nodes(6).IsEmpty());
}

// A removal takes the removed node's whole subtree, and with it nodes that
// the merges (flap parts 61-88 under 60, canopy parts 2-5 under 1) or a turret keep
// for other ids: they leave those lists, and frames that move them run on.
TEST_F(SectionCuts, ARemovedPartTakesTheMergedNodesBelowItFromEveryList) {
    struct CASE {
        const char* what;
        int cut;    // removed alone; 0: a left wing cut at -3
        int child;  // hangs under the removed part
        int list;   // the list that held it
        int kept;   // another of the list's nodes that stays
    };
    const CASE cases[] = {
        {"the middle flap alone", 70, 71, 60, 61},
        {"a wing station", 0, 72, 60, 61},
        {"a station alone", 181, 3, 1, 1},
        {"a turret's mount", 6, 160, -1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        source_.value = PLANES::PLANE_DRAW_STATE();
        source_.value.engineCount = 2;
        source_.setup = PLANES::PLANE_DRAW_SETUP();
        source_.setup.turretCount = 1;
        source_.setup.turrets[0] = {5, 160, 150, 1, 0.0127f};
        const int parent = c.cut != 0 ? c.cut : 181;
        Attach({{60, -1, 0},
                {61, -1, 0, 60},
                {1, 0, 1},
                {70, -2, 0},
                {181, -5, 0},
                {6, 0, -3},
                {240, 0, 1},
                {c.child, -5, 0, parent},
                {150, 0, -3, 160}});
        const int listed = c.list > 0 ? draw_->Nodes(c.list).Count() : 0;
        if (c.list > 0) {
            ASSERT_EQ(listed, c.list == 1 ? 2 : 3);
        } else {
            ASSERT_EQ(draw_->FindTurret(5)->elevating.Count(), 1);
        }
        if (c.cut != 0)
            draw_->RemoveNodes(c.cut, 1);
        else
            draw_->CutLeftWing(-3.0f, false);
        EXPECT_EQ(InModel(c.child), 0);
        if (c.list > 0) {
            EXPECT_EQ(draw_->Nodes(c.list).Count(), listed - 1);
            EXPECT_EQ(InModel(c.kept), 1);
        } else {
            EXPECT_EQ(draw_->FindTurret(5)->elevating.Count(), 0);
            EXPECT_EQ(draw_->TurretFire(0).Count(), 0);
        }
        // The flaps, the canopy and the turret's aim all move in these frames.
        for (int frame = 0; frame < 4; ++frame) {
            source_.value.flapAngle = 0.1f * static_cast<float>(frame);
            source_.value.flapExtension = 0.2f * static_cast<float>(frame);
            source_.value.canopyState = frame % 2 == 0 ? 2 : 3;
            source_.value.canopyCounter = 10 * frame;
            source_.value.turretAim[0][0] = 0.1f * static_cast<float>(frame);
            source_.value.turretAim[0][1] = 1.0f;
            source_.value.turretsFiring = frame % 2;
            Frame();
        }
    }
}

}  // namespace
