// 2D drawing through the shared buffer: the quad's vertices, the draw state,
// long vertex lists in successive buffers, line kinds, no allocation.

#include <gtest/gtest.h>

#include <cmath>

#include "core/memory/allocator.h"
#include "material_test_support.h"
#include "render/drawing/draw2d.h"

using RENDER::VERTEX2D;
using SCENE_TESTING::DRAW;

namespace {

// Checks RENDER's 2D calls by what the renderer records: each entry in Renderer().draws holds the
// vertices, primitive kind, blend, addressing, filter and fog of one draw. The renderer takes
// ITF_A8B8G8R8 colours, so the expected vertex colours have red and blue exchanged. Entries pile
// up during a test, which therefore indexes into the list or clears it between parts. Quad and
// Vertices supply fixed input, and the base fixture provides the picture folder and shuts the
// renderer down.
class Draw2DTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
        config.vertexColorFormat = ITF_A8B8G8R8;  // the device wants red and blue exchanged
        renderer_ = &StartRenderer(config);
    }
    SCENE_TESTING::MATERIAL_RENDERER& Renderer() { return *renderer_; }

    // The corners are left -1, top 1, right 0.5 and bottom -0.5, with kUv given in the order top
    // left, top right, bottom left, bottom right. Only wrap and depthTest vary, because the
    // expectations below rely on the other values.
    static void Quad(TEXTURE_ANIMATION* animation, int wrap, int depthTest) {
        RENDER::DrawQuad2D(-1, 1, 0.5f, -0.5f, animation, 0x80112233u, kUv[0], kUv[1], kUv[2], kUv[3], wrap,
                           0.25f, depthTest, 1, 5, 6, 0);
    }
    static CORE::ARRAY<VERTEX2D> Vertices(int count) {
        CORE::ARRAY<VERTEX2D> vertices(count);
        // x carries the vertex's index, so a test can tell which vertex opens a buffer.
        for (int i = 0; i < count; ++i) vertices[i] = {static_cast<float>(i), 0, 0, 0xFF0000FFu, 0, 0};
        return vertices;
    }
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

private:
    SCENE_TESTING::MATERIAL_RENDERER* renderer_ = nullptr;
};

TEST_F(Draw2DTest, AQuadIsTwoTrianglesInTheSwappedColourWithThe2DState) {
    RENDER::EnableFog(1);
    Quad(nullptr, 0, 1);
    ASSERT_EQ(Renderer().draws.size(), 1u);
    const DRAW& draw = Renderer().draws[0];
    ASSERT_EQ(draw.vertices.size(), 6u);
    // The triangles share the diagonal from top right to bottom left, and both run clockwise with
    // y pointing up.
    const float expected[6][4] = {{-1, 1, 0, 0},   {0.5f, 1, 1, 0},     {-1, -0.5f, 0, 1},
                                  {0.5f, 1, 1, 0}, {0.5f, -0.5f, 1, 1}, {-1, -0.5f, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        const VERTEX2D& v = draw.vertices[i];
        EXPECT_EQ((std::vector<float>{v.x, v.y, v.u, v.v}),
                  (std::vector<float>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}))
            << i;
        EXPECT_FLOAT_EQ(v.z, 0.25f);
        // 0x80112233 keeps its alpha 0x80 and green 0x22, while 0x11 and 0x33 change places.
        EXPECT_EQ(v.color, 0x80332211u);
    }
    EXPECT_EQ(draw.kind, RENDER::PRIMITIVE_TRIANGLE_LIST);
    // A depthTest of 1 is recorded as compare value 4; the second quad below passes 0 and gets 8.
    EXPECT_EQ(draw.options.depthCompare, 4);
    EXPECT_EQ(draw.options.depthWrite, 1);
    EXPECT_EQ(draw.options.cull, 0);
    EXPECT_EQ(draw.options.lighting, 0);
    EXPECT_EQ(draw.options.stencilEnable, 0);
    EXPECT_EQ(draw.sourceBlend, 5);
    EXPECT_EQ(draw.destinationBlend, 6);
    EXPECT_EQ(draw.addressU, 1);  // wrap 0 clamps
    EXPECT_EQ(draw.addressV, 1);
    EXPECT_EQ(draw.filter, 0);
    EXPECT_FALSE(draw.textured);
    EXPECT_EQ(draw.fog, 0);  // fog off for the draw
    // Fog was on before the quad, so the draw has to switch it off and put it back both in the
    // front-end's copy and in the renderer.
    EXPECT_EQ(RENDER::IsFogEnabled(), 1);
    EXPECT_EQ(Renderer().fog, 1);

    // The first draw is still in the list, so this quad is entry 1.
    Quad(nullptr, 1, 0);
    EXPECT_EQ(Renderer().draws[1].options.depthCompare, 8);
    EXPECT_EQ(Renderer().draws[1].addressU, 0);
}

TEST_F(Draw2DTest, ATexturedQuadDrawsTheAnimationsCurrentFrame) {
    SCENE_TESTING::WriteSolidPicture(In("t.tga"), 1, 1, 0xFFFFFFFFu);
    // The bare name is enough because the base fixture made the folder behind In() the picture
    // search folder.
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = "t.tga";
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(desc));
    const int references = animation->container->GetRefCount();
    Quad(animation.get(), 0, 0);
    ASSERT_EQ(Renderer().draws.size(), 1u);
    EXPECT_TRUE(Renderer().draws[0].textured);
    EXPECT_EQ(Renderer().draws[0].texture, animation->container->textures[0].Get());
    EXPECT_EQ(animation->container->GetRefCount(), references);  // the pass let it go
}

TEST_F(Draw2DTest, EndSceneDrawsTheLogoInTheCornerBlendedByItsSettings) {
    // Frames stay paired: other suites compare the begin and end counts.
    RENDER::BeginScene();
    RENDER::EndScene();
    EXPECT_TRUE(Renderer().draws.empty());  // no logo

    SCENE_TESTING::WriteSolidPicture(In("logo.tga"), 1, 1, 0xFFFFFFFFu);
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = "logo.tga";
    RENDER::GetLogoAnimation() = TEXTURE_ANIMATION::Create(desc);
    RENDER::LOGO_SETTINGS& settings = RENDER::GetLogoSettings();
    // The settings are a reference to shared state. They are copied here and put back before the
    // first ASSERT, which would leave the test early on a failure.
    const RENDER::LOGO_SETTINGS saved = settings;
    // Read after the first scene pair, so the final check counts only the second EndScene.
    const int ends = RENDER::GetEndCount();
    // Alpha 0.5 truncates to 127; red beyond 1 and NaN blue clamp.
    settings.alpha = 0.5f;
    settings.rgb = {2.0f, 0.2f, std::nanf("")};
    RENDER::BeginScene();
    RENDER::EndScene();
    settings = saved;

    ASSERT_EQ(Renderer().draws.size(), 1u);
    const DRAW& draw = Renderer().draws[0];
    ASSERT_EQ(draw.vertices.size(), 6u);
    // The logo covers x from 0.75 to 1 and y from -1 to -0.7, with its vertices in the same order
    // as a quad's.
    const float corners[6][4] = {{0.75f, -0.7f, 0, 0}, {1, -0.7f, 1, 0}, {0.75f, -1, 0, 1},
                                 {1, -0.7f, 1, 0},     {1, -1, 1, 1},    {0.75f, -1, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        const VERTEX2D& v = draw.vertices[i];
        EXPECT_EQ((std::vector<float>{v.x, v.y, v.u, v.v}),
                  (std::vector<float>{corners[i][0], corners[i][1], corners[i][2], corners[i][3]}))
            << i;
        // Green 0.2 * 255 gives 51, which is 0x33, and the NaN ends as 0.
        EXPECT_EQ(v.color, 0x7F0033FFu);  // ARGB 0x7FFF3300 with red and blue exchanged
    }
    EXPECT_TRUE(draw.textured);
    EXPECT_EQ(draw.texture, RENDER::GetLogoAnimation()->container->textures[0].Get());
    EXPECT_EQ(draw.options.depthCompare, 8);
    EXPECT_EQ(draw.options.depthWrite, 0);
    EXPECT_EQ(draw.sourceBlend, 5);
    EXPECT_EQ(draw.destinationBlend, 6);
    EXPECT_EQ(draw.addressU, 0);  // wrap
    EXPECT_EQ(draw.filter, 5);
    EXPECT_EQ(RENDER::GetEndCount(), ends + 1);
}

TEST_F(Draw2DTest, LongVertexListsAreDrawnWholeInSuccessiveBuffers) {
    // 3072 vertices fill one buffer and are exactly 1024 triangles, so the split cuts none. The
    // one vertex left over is still sent, although it makes no triangle.
    RENDER::DrawVertices2D(nullptr, Vertices(3073), 0, 0, 0, 2, 1, 5);
    ASSERT_EQ(Renderer().draws.size(), 2u);
    EXPECT_EQ(Renderer().draws[0].vertices.size(), 3072u);
    ASSERT_EQ(Renderer().draws[1].vertices.size(), 1u);
    EXPECT_FLOAT_EQ(Renderer().draws[1].vertices[0].x, 3072.0f);

    Renderer().draws.clear();
    RENDER::DrawVertices2D(nullptr, Vertices(7000), 0, 0, 0, 2, 1, 5);
    int total = 0;
    for (const DRAW& draw : Renderer().draws) {
        // The last buffer is exempt because 7000 is 2333 * 3 + 1. With 3072 to a buffer the parts
        // are 3072, 3072 and 856.
        EXPECT_EQ(draw.vertices.size() % 3 == 0 || &draw == &Renderer().draws.back(), true);
        total += static_cast<int>(draw.vertices.size());
    }
    EXPECT_EQ(total, 7000);

    Renderer().draws.clear();
    // An empty list must not produce even an empty draw.
    RENDER::DrawVertices2D(nullptr, CORE::ARRAY<VERTEX2D>(), 0, 0, 0, 2, 1, 5);
    EXPECT_TRUE(Renderer().draws.empty());
}

TEST_F(Draw2DTest, LinesUseTheirKindsKeepFogAndRestoreTriangleLists) {
    RENDER::EnableFog(1);
    // Kind 1 gives a line strip and kind 0, further down, a line list. Unlike a quad, both leave
    // the fog state alone.
    RENDER::DrawVertices2DEx(1, nullptr, Vertices(4000), 0, 0, 0, 5, 6, 5);
    ASSERT_EQ(Renderer().draws.size(), 2u);
    EXPECT_EQ(Renderer().draws[0].kind, RENDER::PRIMITIVE_LINE_STRIP);
    EXPECT_EQ(Renderer().draws[0].fog, 1);
    EXPECT_EQ(Renderer().draws[0].vertices.size(), 3072u);
    // The strip's joint vertex starts the next buffer.
    EXPECT_FLOAT_EQ(Renderer().draws[1].vertices[0].x, 3071.0f);
    // Vertex 3071 is sent twice to keep the strip unbroken, so the buffers hold 3072 + 929 = 4001
    // vertices for a list of 4000.
    EXPECT_EQ(Renderer().draws[1].vertices.size(), 4000u - 3071u);

    Renderer().draws.clear();
    // A line list needs no repeated vertex: 3072 is even, so no pair is split and the last pair
    // goes into the second buffer.
    RENDER::DrawVertices2DEx(0, nullptr, Vertices(3074), 0, 0, 0, 5, 6, 5);
    ASSERT_EQ(Renderer().draws.size(), 2u);
    EXPECT_EQ(Renderer().draws[0].kind, RENDER::PRIMITIVE_LINE_LIST);
    EXPECT_EQ(Renderer().draws[0].vertices.size(), 3072u);
    EXPECT_EQ(Renderer().draws[1].vertices.size(), 2u);

    // A quad drawn after the lines shows that their kind does not stay set.
    Quad(nullptr, 0, 0);
    EXPECT_EQ(Renderer().draws.back().kind, RENDER::PRIMITIVE_TRIANGLE_LIST);
}

TEST_F(Draw2DTest, DrawingAllocatesNothing) {
    SCENE_TESTING::WriteSolidPicture(In("t.tga"), 1, 1, 0xFFFFFFFFu);
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = "t.tga";
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(desc));
    // Built before the counting starts, so the list's own memory stays out of the comparison.
    const CORE::ARRAY<VERTEX2D> vertices = Vertices(5000);
    // With recording off the draws list does not grow, which would itself allocate, while
    // drawCount still counts.
    Renderer().recording = false;
    Quad(animation.get(), 0, 1);  // every first use done
    const auto allocations = [] {
        const CORE::ALLOCATOR_STATS stats = CORE::GetAllocatorStats();
        return stats.smallAllocs + stats.mediumAllocs + stats.largeAllocs;
    };
    const auto before = allocations();
    for (int i = 0; i < 100; ++i) {
        // i & 2 gives 0 or 2, so the depth test is also asked for with a nonzero value other than
        // 1.
        Quad(animation.get(), i & 1, i & 2);
        Quad(nullptr, 0, 0);
        RENDER::DrawVertices2D(animation.get(), vertices, 0, 0, 0, 5, 6, 5);
        RENDER::DrawVertices2DEx(i & 1, nullptr, vertices, 0, 0, 0, 5, 6, 5);
    }
    EXPECT_EQ(allocations(), before);
    // The 1 is the quad drawn before counting. Each round adds two quads, two buffers for the
    // triangles (3072 + 1928) and two for the lines, where a strip's second buffer has 1929
    // vertices: 601 in all.
    EXPECT_EQ(Renderer().drawCount, 1 + 100 * (2 + 2 + 2));
}

}  // namespace
