#pragma once

// The recording renderer for the mesh and scene tests: the fake renderer
// whose shaders read a two-byte test record from mesh records (a
// transparency byte and a tag letter) and whose geometrics keep the
// description and the in-memory geometry they are given. Draws are logged
// as "Draw(<tag>)".
//
//     SCENE_TESTING::MESH_TEST_RENDERER_FACTORY factory;
//     RENDER::EnumerateInterfaces();
//     RENDER::Setup("Mesh test renderer", -1, nullptr, RENDER::SETTINGS());

#include "render/testing/fake_renderer.h"
#include "render/testing/fake_renderer_resources.h"

namespace SCENE_TESTING {

class MESH_TEST_SHADER : public RENDER_TESTING::FAKE_SHADER {
public:
    MESH_TEST_SHADER(const CORE::STRING& className, bool fromStream, bool isTransparent, char shaderTag)
        : FAKE_SHADER(className, fromStream), transparent(isTransparent), tag(shaderTag) {}
    bool IsTransparent() const override { return transparent; }
    RENDER::SHADER* Clone() const override { return new MESH_TEST_SHADER(*this); }

    bool transparent;
    char tag;
};

class MESH_TEST_GEOMETRIC : public RENDER_TESTING::FAKE_GEOMETRIC {
public:
    void SetDescription(const RENDER::GEOMETRIC_DESCRIPTION& value) override { description = value; }
    void LoadDeprecatedGeometry(const RENDER::DEPRECATED_GEOMETRY& data, int flag) override;

    // Of the last LoadDeprecatedGeometry: faces, coordinate pairs, flag.
    int deprecatedFaces = -1;
    int deprecatedCoordinates = -1;
    int deprecatedFlag = -1;
};

class MESH_TEST_RENDERER : public RENDER_TESTING::FAKE_RENDERER {
public:
    static RENDER_TESTING::FAKE_RENDERER_CONFIG DefaultConfig();
    // Registers kludge_nopc and kludge_norm over the scene's switches while
    // a mesh test renderer exists, as the device renderer does.
    explicit MESH_TEST_RENDERER(bool quiet = false,
                                const RENDER_TESTING::FAKE_RENDERER_CONFIG& config = DefaultConfig());
    ~MESH_TEST_RENDERER() override;

    // From a stream: reads the transparency byte and the tag.
    RENDER::SHADER* CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) override;
    RENDER::BGEOMETRIC* CreateGeometric() override;
    int RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) override;
    // Quiet (for the benchmarks): draws and matrices are counted, not logged.
    void SetProjectionMatrix(const MATRIX4* matrix) override;
    void SetViewMatrix(const MATRIX4* matrix) override;
    void SetWorldMatrix(const MATRIX4* matrix) override;

    int draws = 0;

private:
    bool quiet_;
};

// Answers the interface enumeration with one MESH_TEST_RENDERER.
class MESH_TEST_RENDERER_FACTORY : public subscriber2<RENDER::ENUMERATE_INTERFACES> {
public:
    explicit MESH_TEST_RENDERER_FACTORY(bool quiet = false) : quiet_(quiet) {}
    void OnEvent(RENDER::ENUMERATE_INTERFACES*) override { new MESH_TEST_RENDERER(quiet_); }

private:
    bool quiet_;
};

// Offers and sets up the mesh test renderer.
void SetUpMeshTestRenderer(MESH_TEST_RENDERER_FACTORY& factory);

}  // namespace SCENE_TESTING
