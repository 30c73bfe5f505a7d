// The plane model's keyed parts as the draw controller poses them: each
// part's animation (a slide over times 0 to 2) stands at the fraction its
// state gives, runs while its door or leg moves, and goes with a removed
// part; the merged ids move with their group.

#include <gtest/gtest.h>

#include <initializer_list>

#include "planes/drawing/plane_draw_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace {

using PLANES::PLANE_DRAW_CNTRL;
using PLANES::PLANE_DRAW_STATE;
using POSITIONS = OBJECT_ANIMATION::POSITION_CONTROLLER;

class FIXED_SOURCE : public PLANES::PLANE_DRAW_SOURCE {
public:
    void ReadDrawState(PLANE_DRAW_STATE& state) const override { state = value; }
    PLANE_DRAW_STATE value;
};

// A node of the id under the parent carrying a keyed slide along x from 0
// (time 0) to 1 (time 2).
OBJECT* Animated(OBJECT& parent, int id) {
    auto* node = parent.AdoptChild(new OBJECT(MATRIX4::Identity));
    node->id = id;
    OBJECT_ANIMATION animation;
    animation.position = std::make_unique<POSITIONS>();
    GCPTR<POSITIONS::KEYS> keys(new POSITIONS::KEYS);
    keys->keys.Add(POSITIONS::KEY{0.0, VECTOR3{0, 0, 0}});
    keys->keys.Add(POSITIONS::KEY{2.0, VECTOR3{1, 0, 0}});
    animation.position->SetKeys(keys);
    node->controllers.PushBack(animation);
    return node;
}

class PlaneKeyedParts : public ::testing::Test {
protected:
    void Attach() {
        draw_ = std::make_unique<PLANE_DRAW_CNTRL>(&source_);
        draw_->Attach(model_);
    }
    // One frame: the controller, then the parts' animations.
    void Frame() {
        source_.value.time += 0.02f;
        draw_->Process(model_);
        model_.ProcessControllers();
    }
    float At(int id) const { return draw_->AnimationFraction(id); }
    void OnlyLeg0() {
        for (int i = 1; i < PLANE_DRAW_STATE::kLegs; ++i) source_.value.gearExtension[i] = 1.0f;
    }

    OBJECT model_{MATRIX4::Identity};
    FIXED_SOURCE source_;
    std::unique_ptr<PLANE_DRAW_CNTRL> draw_;
};

TEST_F(PlaneKeyedParts, TheGroupsGatherTheirAnimations) {
    for (int id : {1, 2, 6, 7, 25, 26, 90, 95, 98, 99, 100, 104, 240, 250, 284, 286, 296, 297, 299, 301})
        Animated(model_, id);
    OBJECT* flap = Animated(model_, 61);
    Attach();
    struct GROUP {
        int id, animations;
    };
    // The flap sections join 60 without their animations; the bay's open
    // and closed parts keep none.
    const GROUP groups[] = {{1, 2},   {2, 0},   {6, 2},   {25, 2},  {90, 2},  {98, 0}, {99, 0},
                            {100, 2}, {240, 2}, {284, 2}, {296, 0}, {299, 2}, {60, 0}};
    for (const GROUP& g : groups) EXPECT_EQ(draw_->Animations(g.id).Count(), g.animations) << g.id;
    EXPECT_EQ(draw_->Nodes(60).Count(), 1);
    EXPECT_EQ(draw_->Nodes(60)[0], flap);
    EXPECT_TRUE(draw_->Nodes(98)[0]->IsHidden()) << "the bay's open parts start switched off";
    EXPECT_FLOAT_EQ(At(90), 0.0f) << "the bay's doors start shut";
}

// The doors stand at their counters' fractions while they move (from the
// frame after the one that saw them set moving), at their ends when open
// or shut; an undecided canopy shows as the automation would leave it.
TEST_F(PlaneKeyedParts, DoorsStandAtTheirCounters) {
    for (int id : {1, 90, 299}) Animated(model_, id);
    Attach();
    PLANE_DRAW_STATE& s = source_.value;
    struct CASE {
        int canopy, canopyCounter, cargo, cargoCounter, bay, bayCounter;
        bool closedByRules;
        float canopyAt, cargoAt, bayAt;
    };
    const CASE cases[] = {
        {5, 0, 5, 0, 5, 0, true, 0.0f, 0.0f, 0.0f},      // undecided, an engine runs: shut
        {5, 0, 5, 0, 5, 0, false, 1.0f, 1.0f, 0.0f},     // undecided, slow and still: open
        {2, 25, 2, 10, 2, 20, false, 0.5f, 0.5f, 0.5f},  // opening half way
        {3, 40, 3, 4, 3, 36, false, 0.8f, 0.2f, 0.9f},   // closing
        {0, 50, 0, 20, 0, 40, false, 1.0f, 1.0f, 1.0f},  // open
        {1, 0, 1, 0, 1, 0, false, 0.0f, 0.0f, 0.0f},     // shut
    };
    for (const CASE& c : cases) {
        s.canopyState = c.canopy, s.canopyCounter = c.canopyCounter;
        s.cargoDoorState = c.cargo, s.cargoDoorCounter = c.cargoCounter;
        s.bombBayState = c.bay, s.bombBayCounter = c.bayCounter;
        s.doorsResolveClosed = c.closedByRules;
        Frame();
        Frame();
        EXPECT_NEAR(At(1), c.canopyAt, 1e-5f) << c.canopy;
        EXPECT_NEAR(At(299), c.cargoAt, 1e-5f) << c.cargo;
        EXPECT_NEAR(At(90), c.bayAt, 1e-5f) << c.bay;
    }
    // Without the door automation an undecided canopy stays as modelled.
    Attach();
    s.canopyState = 5, s.doorAutomation = false, s.doorsResolveClosed = false;
    Frame();
    EXPECT_NEAR(At(1), 0.0f, 1e-5f);
    // A jammed cargo door takes its parts and their animations with it.
    s.cargoDoorState = 4;
    Frame();
    EXPECT_TRUE(draw_->Nodes(299).IsEmpty());
    EXPECT_TRUE(draw_->Animations(299).IsEmpty());
    EXPECT_FLOAT_EQ(At(299), -1.0f);
}

// The leg and its door: down at the start, up at the end, a moving leg
// posed at 1 - extension and run towards where it goes; a jammed leg stays
// where it stood.
TEST_F(PlaneKeyedParts, TheGearLegFollowsItsExtensionAndMotion) {
    Animated(model_, 100);
    Animated(model_, 106);
    Attach();
    PLANE_DRAW_STATE& s = source_.value;
    OnlyLeg0();
    Frame();
    EXPECT_FLOAT_EQ(At(100), 0.0f);
    s.gearExtension[0] = 0.75f, s.gearMotion[0] = -1;
    Frame();
    EXPECT_NEAR(At(100), 0.25f, 1e-5f);
    EXPECT_NEAR(At(106), 0.25f, 1e-5f);
    EXPECT_TRUE(draw_->Animations(100)[0]->IsPlaying()) << "raising runs it";
    s.gearExtension[0] = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(At(100), 1.0f);
    s.gearExtension[0] = 0.005f, s.gearMotion[0] = 1;
    Frame();
    EXPECT_NEAR(At(100), 0.99f, 1e-5f) << "lowering from up: from 0.99 at most";
    EXPECT_NEAR(At(106), 0.989f, 1e-5f) << "its door from 0.989";
    s.gearExtension[0] = 0.4f, s.gearMotion[0] = -1;
    Frame();
    s.stateFlags = 0x4000000u;  // jammed
    s.gearExtension[0] = 0.2f;
    Frame();
    EXPECT_EQ(draw_->GearState(0), 4);
    EXPECT_NEAR(At(100), 0.8f, 1e-5f) << "posed where it jammed";
    s.gearExtension[0] = 1.0f;
    Frame();
    EXPECT_NEAR(At(100), 0.8f, 1e-5f) << "and stays";
}

// Dive brakes, slats, levers, animated flaps and shock absorbers pose at
// their inputs.
TEST_F(PlaneKeyedParts, ExtensionsPoseTheirParts) {
    for (int id : {25, 27, 58, 59, 240, 260, 284, 287, 108}) Animated(model_, id);
    PLANE_DRAW_STATE& s = source_.value;
    s.engineCount = 2;
    Attach();
    s.diveBrake = 0.3f, s.slats = 0.6f, s.flapExtension = 0.5f, s.flapMotion = 1;
    s.gaugePower[0] = 0.5f, s.gaugePower[1] = 0.2f, s.gaugePower[2] = 0.9f;
    s.hasUndercarriage = true, s.strutCompression[0] = 0.5f;
    Frame();
    struct POSE {
        int id;
        float at;
    };
    const POSE poses[] = {{25, 0.3f},  {27, 0.3f},  {58, 0.6f},  {59, 0.6f}, {240, 0.2f},
                          {260, 0.9f}, {284, 0.5f}, {287, 0.5f}, {108, 0.3f}};
    for (const POSE& p : poses) EXPECT_NEAR(At(p.id), p.at, 1e-5f) << p.id;
    EXPECT_TRUE(draw_->Animations(284)[0]->IsPlaying()) << "extending flaps run";
    s.flapMotion = 0;
    Frame();
    EXPECT_FALSE(draw_->Animations(284)[0]->IsPlaying()) << "still flaps stand";
    // In the air the absorbers stand extended.
    s.flightState = 1;
    Frame();
    EXPECT_NEAR(At(108), 0.0f, 1e-5f);
    // One engine's levers both take the whole plane's power.
    s.engineCount = 1;
    Attach();
    Frame();
    EXPECT_NEAR(At(240), 0.5f, 1e-5f);
    EXPECT_NEAR(At(260), 0.5f, 1e-5f);
}

}  // namespace
