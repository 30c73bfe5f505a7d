// The stencil shadows of the terrain module drawn by the renderer on the
// OpenGL back-end: a cube over a ground (the depth buffer cleared to the
// ground's depth under an orthographic camera looking down) darkens the
// ground under it and leaves the rest as it was, seen from above the cube
// and from inside its shadow.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/fatal_error.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer_resources.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "worldfx/stencil_shadow_object.h"
#include "worldfx/stencil_shadows.h"
#include "worldfx/tests/shadow_test_support.h"

namespace {

// The unit cube with 8 shared corners and outward triangles.
RMESH* UnitCube() {
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->vertexCount = 8;
    geometry->vertices.Resize(8 * 12);
    auto* p = reinterpret_cast<VECTOR3*>(geometry->vertices.data());
    for (int i = 0; i < 8; ++i)
        p[i] = {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    const std::uint32_t triangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                            {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& t : triangles) {
        RENDER::MESH_TRIANGLE triangle;
        triangle.v[0] = t[0], triangle.v[1] = t[1], triangle.v[2] = t[2];
        geometry->triangles.Add(triangle);
    }
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.shader = GCPTR<RENDER::SHADER>(new RENDER_TESTING::FAKE_STANDARD_SHADER());
    container->groups.Add(group);
    auto* mesh = new RMESH("cube");
    mesh->SetGroups(container.Get());
    return mesh;
}

TEST(StencilShadowGlTest, CubeDarkensTheGroundUnderIt) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    // A renderer set up in a display mode silences fatal reports for good
    // (no message box over a full screen); later tests need them back.
    struct MESSAGE_BOX_FLAG_KEPT {
        int saved = *CORE::GetNoMessageBoxFlag();
        ~MESSAGE_BOX_FLAG_KEPT() { *CORE::GetNoMessageBoxFlag() = saved; }
    } keptFlag;
    RENDER::D8_INTERFACE* d8 = D8_TESTING::SetUpRenderer();
    ASSERT_NE(d8, nullptr);
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT sun;
    sun.direction = {0, 0, -1};
    RENDER::SetSunLight(sun);
    MATRIX4 orthographic = MATRIX4::Identity;  // 8 x 8 units across, depth 0..4000
    orthographic.m[0][0] = orthographic.m[1][1] = 0.25f;
    orthographic.m[2][2] = 1.0f / 4000.0f;
    RENDER::SetProjectionMatrix(orthographic);
    // Looking down from high over the cube, and from inside its shadow
    // between the cube and the ground, where the volume's near cap lies
    // behind the camera: the ground under the cube is darkened either way.
    for (float cameraHeight : {500.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "camera at " << cameraHeight);
        // Looking down, the world's x to the right and y up the screen (the
        // right-handed world seen unmirrored).
        SHADOW_TEST::TEST_WORLD world;
        world.camera.m[2][2] = -1;
        world.camera.m[3][2] = cameraHeight;
        world.AddController(STENCIL_SHADOWS());
        auto* pass = static_cast<STENCIL_SHADOWS*>(world.controllers.First()->value);
        ASSERT_EQ(pass->Process(world), 1);
        MATRIX4 place = MATRIX4::Identity;
        place.m[3][2] = 1.5f;  // the cube spans heights 1 to 2 over the ground at 0
        OBJECT owner(place);
        OBJECT_HOLDER model(new OBJECT());
        model->SetRenderObject(UnitCube());
        owner.controllers.AddAttached(STENCIL_SHADOW_OBJECT(std::move(model), 1.0f), false, owner);

        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = clear.clearStencil = 1;
        clear.color = 0xFF808080u;
        clear.depth = cameraHeight / 4000.0f;  // the ground
        clear.stencil = 0;
        RENDER::Clear(&clear);
        pass->ProcessEx(world, WORLD_AFTER_RENDER);
        RENDER::EndScene();

        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        ASSERT_EQ(pixels.Count(), 800 * 600);
        // The cube covers x, y in -0.5..0.5: pixels 350..450 across, 263..337 down;
        // the shadow keeps 1 - 0.33 of the grey 128.
        const std::uint32_t shadowed = pixels[300 * 800 + 400] & 0xFFu;
        EXPECT_NEAR(static_cast<int>(shadowed), 86, 1) << std::hex << pixels[300 * 800 + 400];
        EXPECT_NEAR(static_cast<int>(pixels[280 * 800 + 440] & 0xFFu), 86, 1);
        for (int at : {10 * 800 + 10, 300 * 800 + 345, 300 * 800 + 455, 255 * 800 + 400, 345 * 800 + 400})
            EXPECT_EQ(pixels[at] & 0xFFFFFFu, 0x808080u) << at;
        owner.RemoveControllers("*");
        world.RemoveController(world.controllers.First());
    }
    RENDER::Shutdown();
}

}  // namespace
