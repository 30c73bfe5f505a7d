// Static shadows over the recording renderer and a world without ground.

#include "worldfx/static_shadow.h"

#include <gtest/gtest.h>

#include <memory>

#include "render/frontend/render_frontend.h"
#include "scene/controllers/farsh_factory.h"
#include "shadow_test_support.h"

namespace {

// Gives each test a fresh renderer, a sun shining straight down and an empty world as the current
// one. Tests drive the controller by hand: one Process call stands for one frame.
class StaticShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again before each test, so a test that turns the sun need not restore it.
        RENDER::SUN_LIGHT sun;
        sun.direction = {0.0f, 0.0f, -1.0f};
        RENDER::SetSunLight(sun);
        WORLD::SetCurrent(&world_);
    }
    void TearDown() override {
        // The world pointer is cleared while world_ still exists, and the shared settings go back
        // to their defaults so that a changed weight does not reach the next test.
        WORLD::SetCurrent(nullptr);
        GetStaticShadowVariables() = STATIC_SHADOW_VARIABLES();
    }

    // A cube owner at the place under the parent (or none), carrying a clone
    // of the prototype; answers the attached controller.
    STATIC_SHADOW* Place(OBJECT& owner, const STATIC_SHADOW& prototype) {
        // The render object and the bounds come before the controller, because the shadow is
        // placed from the owner's bounding sphere. The values UpdateBounds hands back are not
        // needed here.
        owner.SetRenderObject(SHADOW_TEST::MakeCube());
        VECTOR3 corners[8], centre;
        float radius = 0;
        owner.UpdateBounds(corners, radius, centre);
        return static_cast<STATIC_SHADOW*>(owner.controllers.AddAttached(prototype, false, owner)->value);
    }
    // Counts the switches to a texture target logged since the last Clear. A copy that reuses a
    // picture adds none, so the number shows how many were really drawn.
    static int Pictures() {
        return static_cast<int>(RENDER_TESTING::CallLog().StartingWith("SetRenderTarget(texture").size());
    }
    static MATRIX4 At(float x, float y, float turn = 0) {
        MATRIX4 m = MATRIX4::Identity;
        if (turn != 0)
            m.SetRotationZ(turn);
        // Row 3 holds the translation; it is written last so that the place holds with or without
        // a turn.
        m.m[3][0] = x, m.m[3][1] = y;
        return m;
    }

    SHADOW_TEST::RENDERER_HOLDER renderer_;
    SHADOW_TEST::TEST_WORLD world_;
};

TEST_F(StaticShadowTest, OneCellGridHasFourPointsAndTwoTriangles) {
    CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles;
    STATIC_SHADOW::GridTriangles(1, 1, triangles);
    ASSERT_EQ(triangles.Count(), 2);
    // Both triangles share the diagonal between points 0 and 3 and run along it in opposite
    // directions, so they are wound alike.
    const std::uint32_t expected[2][3] = {{0, 3, 2}, {1, 3, 0}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(triangles[t].v[k], expected[t][k]);
    OBJECT owner(At(0, 0));
    STATIC_SHADOW* shadow = Place(owner, STATIC_SHADOW(1, 1, 16, 16));
    shadow->Process(owner);
    ASSERT_NE(shadow->shadowObject, nullptr);
    auto* grid = static_cast<RMESH*>(shadow->shadowObject->robject);
    EXPECT_STREQ(grid->name.c_str(), "666-STATIC_SHADOW-666");
    // A grid of n by m cells has (n + 1) * (m + 1) points, so one cell gives 4.
    EXPECT_EQ(grid->Group(0).geometry->vertexCount, 4);
    EXPECT_EQ(grid->Group(0).geometry->triangles.Count(), 2);
}

TEST_F(StaticShadowTest, CopiesShareOnePicturePerOrientation) {
    STATIC_SHADOW prototype(2, 2, 16, 16);
    // Two owners differ only in place, the third by a quarter turn. Place does not matter to the
    // picture, but the turn needs one of its own.
    OBJECT a(At(0, 0)), b(At(50, 0)), turned(At(100, 0, 1.5707964f));
    STATIC_SHADOW* shadows[3] = {Place(a, prototype), Place(b, prototype), Place(turned, prototype)};
    RENDER_TESTING::CallLog().Clear();
    shadows[0]->Process(a);
    shadows[1]->Process(b);
    EXPECT_EQ(Pictures(), 1);
    shadows[2]->Process(turned);
    EXPECT_EQ(Pictures(), 2);
    // The clones share the prototype's cache, so their entries can be counted here.
    EXPECT_EQ(prototype.cache->entries.Count(), 2);
}

TEST_F(StaticShadowTest, ChildCopyFindsItsPictureAgainAfterARebuild) {
    STATIC_SHADOW prototype(1, 1, 16, 16);
    // The children are unturned themselves and take the quarter turn from the parent, so both have
    // the same world orientation and one picture serves them.
    OBJECT parent(At(10, 10, 1.5707964f));
    OBJECT* first = parent.AdoptChild(new OBJECT(At(0, 0)));
    OBJECT* second = parent.AdoptChild(new OBJECT(At(20, 0)));
    STATIC_SHADOW* shadows[2] = {Place(*first, prototype), Place(*second, prototype)};
    RENDER_TESTING::CallLog().Clear();
    shadows[0]->Process(*first);
    shadows[1]->Process(*second);
    EXPECT_EQ(Pictures(), 1);
    GetStaticShadowVariables().weight = 0.6f;
    // The frame that notices the new weight only removes the grids. Once both copies have let go,
    // the cache entry is gone too.
    shadows[0]->Process(*first);
    shadows[1]->Process(*second);
    EXPECT_EQ(first->GetChildCount(), 0);
    EXPECT_EQ(prototype.cache->entries.Count(), 0);
    shadows[0]->Process(*first);
    shadows[1]->Process(*second);
    // The count runs on from the first picture: the first child draws one new picture and the
    // second finds it in the cache.
    EXPECT_EQ(Pictures(), 2);
    EXPECT_EQ(prototype.cache->entries.Count(), 1);
    EXPECT_EQ(first->GetChildCount(), 1);
}

TEST_F(StaticShadowTest, DistanceStatesAtTheirExactLimits) {
    OBJECT owner(At(0, 0));
    STATIC_SHADOW* shadow = Place(owner, STATIC_SHADOW(1, 1, 16, 16));
    // Far beyond the last limit, the grid is still built but hidden, so centre can be read below.
    world_.camera = At(5000, 0);
    shadow->Process(owner);
    EXPECT_EQ(shadow->distanceState, 0);
    EXPECT_FALSE(shadow->shadowObject->hideSet.IsEmpty());
    const VECTOR3 c = shadow->centre;
    struct CASE {
        float distance;
        int state;
        int depthCompare;
    } cases[] = {{332, 2, 8}, {333, 1, 4}, {999, 1, 4}, {1000, 0, -1}};
    for (const CASE& k : cases) {
        // Distances are measured from the shadow's centre, not the owner's origin, so the camera
        // moves along x from there.
        world_.camera.m[3][0] = c.x + k.distance;
        world_.camera.m[3][1] = c.y;
        world_.camera.m[3][2] = c.z;
        shadow->Process(owner);
        EXPECT_EQ(shadow->distanceState, k.state) << k.distance;
        EXPECT_EQ(shadow->shadowObject->hideSet.IsEmpty(), k.state != 0);
        if (k.depthCompare > 0) {
            auto* grid = static_cast<RMESH*>(shadow->shadowObject->robject);
            EXPECT_EQ(
                static_cast<RENDER::SHADER_UNIVERSAL*>(grid->Group(0).shader.Get())->options.depthCompare,
                k.depthCompare);
        }
    }
}

TEST_F(StaticShadowTest, ChangedSettingRemovesTheGridAndTheNextFrameRebuilds) {
    OBJECT owner(At(0, 0));
    STATIC_SHADOW* shadow = Place(owner, STATIC_SHADOW(1, 1, 16, 16));
    shadow->Process(owner);
    ASSERT_EQ(owner.GetChildCount(), 1);
    GetStaticShadowVariables().weight = 0.8f;
    // A change takes two frames: this call removes the grid and leaves shadowObject null, and the
    // next one builds it with the new weight.
    shadow->Process(owner);
    EXPECT_EQ(owner.GetChildCount(), 0);
    EXPECT_EQ(shadow->shadowObject, nullptr);
    shadow->Process(owner);
    EXPECT_EQ(owner.GetChildCount(), 1);
    EXPECT_FLOAT_EQ(shadow->weight, 0.8f);
    // A turned sun does the same.
    RENDER::SUN_LIGHT sun;
    sun.direction = {0.3f, 0.0f, -1.0f};
    RENDER::SetSunLight(sun);
    shadow->Process(owner);
    EXPECT_EQ(owner.GetChildCount(), 0);
}

// No segment hits in this world, so each ray runs its full length and the grid ends up 666 - 0.6 =
// 665.4 units below the light plane.
TEST_F(StaticShadowTest, OverEmptySpaceTheGridHangsBelowTheLightPlane) {
    OBJECT owner(At(0, 0));
    STATIC_SHADOW* shadow = Place(owner, STATIC_SHADOW(2, 2, 16, 16));
    shadow->Process(owner);
    VECTOR3 centre;
    float radius = 0;
    ASSERT_NE(owner.GetWorldBoundingSphere(centre, radius), 0);
    const float lightPlane = centre.z + radius * GetStaticShadowVariables().rscale;
    // The ray direction comes from the table square root: 666 units to within 0.05.
    EXPECT_NEAR(shadow->centre.z, lightPlane - 666.0f + 0.6f, 0.05f);
    // The sun shines straight down, so the shadow does not shift sideways.
    EXPECT_NEAR(shadow->centre.x, 0.0f, 1e-3f);
    auto* grid = static_cast<RMESH*>(shadow->shadowObject->robject);
    EXPECT_EQ(grid->Group(0).geometry->vertexCount, 9);
}

TEST_F(StaticShadowTest, FactoryAndTessellationLimits) {
    REGISTRY::FARSH_CONTROLLER_FACTORY* factory = REGISTRY::FARSH_CONTROLLER_FACTORY::Find("C_STATIC_SHADOW");
    // Stops the test here, since the next line goes through the pointer.
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetParameters().Count(), 4);
    // Out-of-range values are clamped: 100000 comes down to the maximum and -5 goes up to 1, so a
    // grid has at least one cell each way.
    STATIC_SHADOW huge(100000, -5, 16, 16);
    EXPECT_EQ(huge.nTessX, STATIC_SHADOW::kMaxTessellation);
    EXPECT_EQ(huge.nTessY, 1);
}

}  // namespace
