#pragma once

// What the shadow and mesh-cutting tests share: indexed meshes built in
// code, a unit cube with outward winding, and a recording renderer made
// current for the test's life.

#include <memory>
#include <vector>

#include "core/maths/vector.h"
#include "render/testing/fake_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/view/world.h"

namespace SHADOW_TEST {

struct TRI {
    std::uint32_t a, b, c;
};

// A mesh with one standard-shader group of the positions and triangles.
RMESH* MakeIndexedMesh(const std::vector<VECTOR3>& positions, const std::vector<TRI>& triangles,
                       int twoSided = 0, const char* name = "mesh");
// Adds another group to the mesh.
void AddGroup(RMESH& mesh, const std::vector<VECTOR3>& positions, const std::vector<TRI>& triangles,
              int twoSided = 0);

// The cube [lo, hi]^3: 8 shared corners, 12 triangles facing out.
void CubeData(float lo, float hi, std::vector<VECTOR3>& positions, std::vector<TRI>& triangles);
RMESH* MakeCube(float lo = -1.0f, float hi = 1.0f);

// An object holding the render object (ownership taken).
OBJECT* MakeObject(ROBJECT* robject, const MATRIX4& local = MATRIX4::Identity);

// A world without ground (no segment hits) and with a settable camera.
class TEST_WORLD : public WORLD {
public:
    float GetGroundHeight(const VECTOR3&) override { return 0; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) override {
        normal = {0, 0, 1};
        surface = 0;
        return 0;
    }
    bool IntersectSegment(const VECTOR3&, const VECTOR3&, VECTOR3&, VECTOR3&, int&) override { return false; }
    void RenderFrame() override {}
    bool GetCameraMatrix(MATRIX4& out) const override {
        out = camera;
        return true;
    }
    MATRIX4 camera = MATRIX4::Identity;
};

// The fake renderer, current while the holder lives.
class RENDERER_HOLDER {
public:
    RENDERER_HOLDER() : RENDERER_HOLDER(RENDER_TESTING::FAKE_RENDERER_CONFIG()) {}
    explicit RENDERER_HOLDER(RENDER_TESTING::FAKE_RENDERER_CONFIG config);
    ~RENDERER_HOLDER();
    RENDER_TESTING::FAKE_RENDERER& Renderer() const;

private:
    RENDER_TESTING::FAKE_RENDERER_FACTORY factory_;
};

}  // namespace SHADOW_TEST
