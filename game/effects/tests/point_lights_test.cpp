/*
 * Checks coloured point lights through their objects' controllers: each test builds lights, runs
 * ProcessControllers and reads back the hidden flag, the renderer's light description or the
 * controller's fields. Brightness follows a fake clock, and visibility follows the distance to a
 * fake camera. The registered light origins are shared by all lights, so the order in which lamps
 * are processed decides which of two close ones shines. ResetLightOrigins stands for the start of
 * a new frame and also keeps one test's lamps from hiding another's.
 */
#include "effects/point_lights.h"

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "effects/particle_effects.h"
#include "effects/smoke_sources.h"
#include "effects_test_support.h"
#include "scene/objects/scene_object.h"
#include "scene/view/light.h"
#include "world/testing/fake_world_queries.h"

namespace {

using EFFECTS_TESTING::FakeNow;

// Null entries are skipped, so the count covers only controllers still attached.
int Controllers(const OBJECT& object) {
    int n = 0;
    for (const OBJECT_CONTROLLER* c : object.controllers) n += c != nullptr ? 1 : 0;
    return n;
}

class PointLights : public EFFECTS_TESTING::RENDERED {
protected:
    void SetUp() override {
        RENDERED::SetUp();
        queries_.worldLoaded = [] { return true; };
        // With the camera at the origin, a light's x position is also its distance from the
        // camera.
        queries_.cameraPosition = [] { return VECTOR3{0, 0, 0}; };
        GAME::Install<WORLD_QUERIES>(queries_);
        VEX_LIGHT::ResetLightOrigins();
    }
    void TearDown() override {
        // The lights go while the world queries and the renderer fixture are still up.
        for (OBJECT* o : made_) DeleteSceneObject(o);
        VEX_LIGHT::ResetLightOrigins();
        GAME::Remove<WORLD_QUERIES>();
        RENDERED::TearDown();
    }
    // The fixture owns the returned object and deletes it in TearDown. A duration of 0 makes a
    // light that does not fade.
    OBJECT* Light(int sizeClass, float x, std::int32_t duration = 0, float distance = 100.0f) {
        OBJECT* o = EFFECTS::CreateLightObject(1.25f, sizeClass, distance, duration, FRGB{1.0f, 0.5f, 0.25f});
        made_.push_back(o);
        MATRIX4 m = MATRIX4::Identity;
        m.m[3][0] = x;
        o->SetLocalMatrix(m);
        return o;
    }
    static VECTOR3 Colour(const OBJECT& o) {
        return static_cast<const RLIGHT*>(o.robject)->GetDeviceLight()->desc.color;
    }

    GAME_TESTING::FAKE_WORLD_QUERIES queries_;
    std::vector<OBJECT*> made_;
};

TEST_F(PointLights, TheLightIsARendererVertexLight) {
    OBJECT* o = Light(2, 0.0f);
    // This checked cast confirms the type that Colour() takes for granted with its static_cast.
    const auto* light = dynamic_cast<const RLIGHT*>(o->robject);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetTypeName(), "RLIGHT6");
    const RENDER::LIGHT_DESC& desc = light->GetDeviceLight()->desc;
    EXPECT_EQ(desc.lightClass, "VERTEX");
    EXPECT_FLOAT_EQ(desc.size, 1.25f);
    EXPECT_FLOAT_EQ(desc.coneAngle1, 0.666f);
    EXPECT_FLOAT_EQ(desc.coneAngle2, 0.999f);
}

TEST_F(PointLights, AFlashFadesOutAndThenLosesItsController) {
    // At 10 units with a visible distance of 1000, only the age can hide this light.
    OBJECT* o = Light(3, 10.0f, 1000, 1000.0f);
    o->ProcessControllers();
    EXPECT_FLOAT_EQ(Colour(*o).x, 1.0f);
    EXPECT_FALSE(o->IsHidden());
    FakeNow() += 500;
    o->ProcessControllers();
    EXPECT_FLOAT_EQ(Colour(*o).x, 0.5f);
    // Half of the 1000 ms has passed, so blue is 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(Colour(*o).z, 0.125f);
    FakeNow() += 500;  // at its end, still there
    o->ProcessControllers();
    EXPECT_EQ(Controllers(*o), 1);
    FakeNow() += 1;
    o->ProcessControllers();
    EXPECT_TRUE(o->IsHidden());
    EXPECT_EQ(Controllers(*o), 0);
}

TEST_F(PointLights, CloseLampsOfAClassMergeIntoTheFirst) {
    struct CASE {
        float apart;
        int sizeClass;
        bool secondShines;
    };
    for (const CASE& c : {CASE{0.4f, 2, false}, CASE{0.45f, 2, true}, CASE{0.4f, 1, true},
                          CASE{0.0f, 4, true}}) {  // a class beyond the four shines unmerged
        // Without this, the lamps of the previous case, also placed at x = 5, could suppress the
        // new ones.
        VEX_LIGHT::ResetLightOrigins();
        OBJECT* a = Light(c.sizeClass, 5.0f);
        OBJECT* b = Light(c.sizeClass, 5.0f + c.apart);
        a->ProcessControllers();
        b->ProcessControllers();
        EXPECT_FALSE(a->IsHidden()) << c.apart << " " << c.sizeClass;
        EXPECT_EQ(!b->IsHidden(), c.secondShines) << c.apart << " " << c.sizeClass;
    }
    // The next frame the suppressed lamp shines once it is processed first.
    VEX_LIGHT::ResetLightOrigins();
    OBJECT* a = Light(2, 5.0f);
    OBJECT* b = Light(2, 5.4f);
    a->ProcessControllers();
    b->ProcessControllers();
    // b was hidden in the first pass, so the checks below also show that hiding is decided afresh
    // and does not stick.
    VEX_LIGHT::ResetLightOrigins();
    b->ProcessControllers();
    a->ProcessControllers();
    EXPECT_FALSE(b->IsHidden());
    EXPECT_TRUE(a->IsHidden());
}

TEST_F(PointLights, ALightIsHiddenOnlyBeyondItsVisibleDistance) {
    OBJECT* at = Light(0, 100.0f);
    // A different class from the first light, so that lying 0.01 apart cannot merge them and only
    // distance counts.
    OBJECT* beyond = Light(1, 100.01f);
    at->ProcessControllers();
    beyond->ProcessControllers();
    EXPECT_FALSE(at->IsHidden());
    EXPECT_TRUE(beyond->IsHidden());
}

TEST(LightOrigins, ClassesOutsideTheFourAreRefused) {
    // This test runs without the fixture, so it has to clear the shared origins itself.
    VEX_LIGHT::ResetLightOrigins();
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0, 0, 0}, 4), 0);
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0, 0, 0}, -1), 0);
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0, 0, 0}, 3), 1);
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0.69f, 0, 0}, 3), 0);
    // Had the refused origin at 0.69 been stored, this one, 0.02 away from it, would be refused
    // too.
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0.71f, 0, 0}, 3), 1);
    // Many lamps: the array grows past its first capacity.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0, 2.0f * i + 10, 0}, 0), 1);
    VEX_LIGHT::ResetLightOrigins();
    EXPECT_EQ(VEX_LIGHT::RegisterLightOrigin(VECTOR3{0, 0, 0}, 3), 1);
}

// The effect makers' lamp (the muzzle flashes' light) is a permanent light
// of its range and class, hidden beyond its distance.
TEST_F(PointLights, TheMakersLampIsAPermanentLightOfItsClassAndDistance) {
    EFFECTS::GAME_SMOKE_SOURCES smoke;
    EFFECTS::PARTICLE_EFFECTS effects{smoke};
    OBJECT* lamp = effects.MakeLamp(2.0f, 3, 100.0f, 50.0f);
    ASSERT_NE(lamp, nullptr);
    // Handed to TearDown for deletion, which runs after the local effects and smoke objects are
    // gone.
    made_.push_back(lamp);
    const RENDER::LIGHT_DESC& desc = static_cast<const RLIGHT*>(lamp->robject)->GetDeviceLight()->desc;
    EXPECT_FLOAT_EQ(desc.size, 2.0f);
    EXPECT_FLOAT_EQ(desc.color.x, 50.0f);
    const auto* controller =
        dynamic_cast<const VEX_LIGHT::VEX_LIGHT_CONTROLLER*>(lamp->controllers.First()->value);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->sizeClass, 3);
    EXPECT_EQ(controller->duration, 0);
    EXPECT_FLOAT_EQ(controller->visibleDistance, 100.0f);
}

}  // namespace
