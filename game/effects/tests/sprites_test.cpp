// Effect sprites on a fake clock: the phase and death controller's timing
// by kind, removal of a child from its parent, the quad facing the camera
// and the view it refuses, and the data-tree check of the picture lists.

#include "effects/sprites.h"

#include "effects/ground_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects_test_support.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"

namespace {

using EFFECTS_TESTING::FakeNow;

// Kind 1 gets ten frames and kind 3 six, so the times the tests expect follow from known counts.
// The sprites are freed before the base TearDown runs.
class Sprites : public EFFECTS_TESTING::RENDERED {
protected:
    void SetUp() override {
        RENDERED::SetUp();
        EFFECTS::SetSpriteFrameCountForTest(1, 10);
        EFFECTS::SetSpriteFrameCountForTest(3, 6);
    }
    void TearDown() override {
        EFFECTS::FreeSprites();
        RENDERED::TearDown();
    }
};

// Runs only the first controller and passes on its answer: 1 while the sprite lives, 0 once it has
// ended. The object must have a controller, as First() is used unchecked.
int ProcessSprite(OBJECT& object) {
    return object.controllers.First()->value->Process(object);
}

// The cast is unchecked, so the object must carry an RSPRITE.
int Phase(const OBJECT& object) {
    return static_cast<const EFFECTS::RSPRITE*>(object.robject)->phase;
}

TEST_F(Sprites, ASpriteRunsThroughItsFramesOnceThenGoesFromItsParent) {
    struct ROW {
        int kind;
        int ms;
        int phase;  // -1: removed
    };
    // Kind 5 takes kind 3's six frames (840 ms); a clock gone back ends it.
    const ROW rows[] = {{1, 0, 0},   {1, 450, 3},  {1, 1400, 9}, {1, 1401, -1},
                        {5, 840, 5}, {5, 841, -1}, {3, 139, 0},  {1, -1, -1}};
    // The rows fit 140 ms a frame: 450 / 140 gives phase 3. At 1400 ms the division gives 10, yet
    // the last phase, 9, is still held, and the sprite ends one millisecond later.
    for (const ROW& row : rows) {
        OBJECT_HOLDER parent(NewSceneObject(OBJECT()));
        OBJECT* sprite = EFFECTS::RSPRITE::Create(row.kind);
        ASSERT_STREQ(sprite->robject->GetTypeName().c_str(), "VEX_SPRITE");
        ASSERT_STREQ(sprite->controllers.First()->value->GetTypeName().c_str(), "C_VEX_SPRITE");
        OBJECT* child = parent->AdoptChild(sprite);
        const std::uint32_t start = FakeNow();
        // For the row with -1 the cast gives 0xFFFFFFFF and the unsigned sum wraps to start - 1, a
        // clock earlier than the sprite's creation.
        FakeNow() = start + static_cast<std::uint32_t>(row.ms);
        const int kept = ProcessSprite(*child);
        // The child count is read after this flush, once pending removals are applied. From here
        // on child may be gone, so only the branch that expects it alive touches it.
        SCENE::FlushPendingChanges(*std::make_unique<SCENE>());
        if (row.phase < 0) {
            EXPECT_EQ(kept, 0) << row.kind << " at " << row.ms;
            EXPECT_EQ(parent->GetChildCount(), 0) << row.kind << " at " << row.ms;
        } else {
            EXPECT_EQ(kept, 1) << row.kind << " at " << row.ms;
            EXPECT_EQ(Phase(*child), row.phase) << row.kind << " at " << row.ms;
        }
        // The clock is shared, so it goes back to keep one row's offset out of the next.
        FakeNow() = start;
    }
}

TEST_F(Sprites, ARootSpriteIsQueuedForDeletionAtItsEnd) {
    OBJECT* sprite = EFFECTS::RSPRITE::Create(1);
    FakeNow() += 1401;
    EXPECT_EQ(ProcessSprite(*sprite), 0);
    SCENE::FlushPendingChanges(*std::make_unique<SCENE>());  // deletes it
}

// The quad's corners are in the sprite's own space; taking them through the world matrix lets the
// test compare them with plain world positions.
VECTOR3 WorldPoint(const EFFECTS::SPRITE_VERTEX& v, const MATRIX4& world) {
    VECTOR3 out;
    TransformPoint(out, VECTOR3{v.x, v.y, v.z}, world);
    return out;
}

TEST(SpriteQuad, TheQuadStandsUprightFourByFourFacingTheCamera) {
    // The sprite at (5, 0, 0) turned a quarter about z; the camera 10 south
    // of it, looking north and a little down.
    MATRIX4 world;
    world.SetRotationZ(1.5707964f);
    world.m[3][0] = 5.0f;
    MATRIX4 inverse;
    MatrixInverse(inverse, world);
    MATRIX4 camera = MATRIX4::Identity;
    // 0.64 + 0.36 = 1, so the up and forward rows below are unit vectors, and they are
    // perpendicular: 0.48 - 0.48 = 0.
    const float c = 0.8f, s = 0.6f;
    camera.m[1][0] = 0, camera.m[1][1] = s, camera.m[1][2] = c;   // up
    camera.m[2][0] = 0, camera.m[2][1] = c, camera.m[2][2] = -s;  // forward
    camera.m[3][0] = 5.0f, camera.m[3][1] = -10.0f, camera.m[3][2] = 6.0f;
    MATRIX4 view;
    MatrixInverse(view, camera);
    std::array<EFFECTS::SPRITE_VERTEX, 6> quad{};
    ASSERT_TRUE(EFFECTS::BuildSpriteQuad(inverse, view, quad));
    // Each row is x, y, z, u, v. The two triangles share the corners (7, 0, 4) and (3, 0, 0); x
    // spans 5 - 2 to 5 + 2, and y stays 0 although the camera looks down.
    const float expected[6][5] = {{7, 0, 4, 1, 0}, {3, 0, 4, 0, 0}, {3, 0, 0, 0, 1},
                                  {7, 0, 4, 1, 0}, {3, 0, 0, 0, 1}, {7, 0, 0, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        const VECTOR3 p = WorldPoint(quad[static_cast<std::size_t>(i)], world);
        EXPECT_NEAR(p.x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(p.y, expected[i][1], 1e-4f) << i;
        EXPECT_NEAR(p.z, expected[i][2], 1e-4f) << i;
        EXPECT_EQ(quad[static_cast<std::size_t>(i)].u, expected[i][3]) << i;
        EXPECT_EQ(quad[static_cast<std::size_t>(i)].v, expected[i][4]) << i;
    }
    // A level view ([2][2] is 0 there) draws; one whose up axis leaves the
    // vertical by less than 0.01 (looking straight down) draws nothing.
    view.m[2][2] = 0.0f;
    EXPECT_TRUE(EFFECTS::BuildSpriteQuad(inverse, view, quad));
    // This element is the height part of the camera's up axis, 0.8 in the view above. 0.005 is
    // under the limit, while -0.011 passes because only the magnitude counts.
    view.m[2][1] = 0.005f;
    EXPECT_FALSE(EFFECTS::BuildSpriteQuad(inverse, view, quad));
    view.m[2][1] = -0.011f;
    EXPECT_TRUE(EFFECTS::BuildSpriteQuad(inverse, view, quad));
}

TEST(SpriteLists, FramesOutsideTheDataTreeRefuseTheList) {
    EXPECT_TRUE(EFFECTS::SpriteListInDataTree("sprite_00.bmp\r\nsprite_01.bmp\r\n\r\n"));
    EXPECT_TRUE(EFFECTS::SpriteListInDataTree("objects\\effects\\sprite\\a.bmp"));
    // One bad name refuses the whole list, even after a good first line.
    for (const char* text : {"a.bmp\r\n..\\..\\secret.bmp\r\n", "/etc/x.bmp", "C:\\x.bmp\n", "!UNC\\x\n"})
        EXPECT_FALSE(EFFECTS::SpriteListInDataTree(text)) << text;
}

TEST(GroundLightPlacing, FlatGroundKeepsTheAxesAndASlopeTiltsTheVerticalOntoItsNormal) {
    const MATRIX4 flat = EFFECTS::GroundLightMatrix(30.0f, VECTOR3{0, 0, 1});
    // The vertical scale is 0.3 of the radius: 30 gives 9 here, and 10 gives the factor 3 used for
    // the slopes.
    const float diagonal[3] = {30.0f, 30.0f, 9.0f};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(flat.m[r][c], r == c ? (r < 3 ? diagonal[r] : 1.0f) : 0.0f) << r << c;
    const float h = std::sqrt(0.5f);
    for (const VECTOR3& n : {VECTOR3{0, -h, h}, VECTOR3{h, 0, h}}) {
        const MATRIX4 m = EFFECTS::GroundLightMatrix(10.0f, n);
        EXPECT_NEAR(m.m[2][0], 3.0f * n.x, 1e-5f);
        EXPECT_NEAR(m.m[2][1], 3.0f * n.y, 1e-5f);
        EXPECT_NEAR(m.m[2][2], 3.0f * n.z, 1e-5f);
        // A zero dot product means the first axis lies in the slope's plane.
        EXPECT_NEAR(m.m[0][0] * n.x + m.m[0][1] * n.y + m.m[0][2] * n.z, 0.0f, 1e-5f);
        EXPECT_EQ(m.m[3][0] + m.m[3][1] + m.m[3][2], 0.0f);
    }
}

TEST(GroundLightPlacing, TheFactorKeepsItsColourWhileTheAlphaSteps) {
    // The alpha is 220 * left / 2000 cut to a whole number: 1000 gives 110 (0x6E), and 9 gives
    // 0.99, so 0.
    const struct {
        int left;
        std::uint32_t factor;
    } rows[] = {{2000, 0xDCFFFFC8u}, {1000, 0x6EFFFFC8u}, {9, 0x00FFFFC8u}, {0, 0x00FFFFC8u}};
    for (const auto& row : rows)
        EXPECT_EQ(EFFECTS::GroundLightFactor(row.left, 2000), row.factor) << row.left;
}

}  // namespace
