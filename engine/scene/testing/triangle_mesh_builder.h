#pragma once

// In-memory meshes of plain triangles for the collision tests and benchmarks:
// one material group whose shader answers the given two-sided value,
// intersection flag and texture name.

#include <vector>

#include "core/maths/vector.h"
#include "scene/meshes/mesh.h"

namespace SCENE_TESTING {

class PLAIN_SHADER : public RENDER::SHADER {
public:
    void GetSurfaceInfo(RENDER::SURFACE_INFO& info) const override { info.twoSided = twoSided; }
    void GetTextureName(CORE::STRING& name) const override { name = texture; }
    bool IsTransparent() const override { return false; }
    RENDER::SHADER* Clone() const override { return new PLAIN_SHADER(*this); }

    int twoSided = 0;
    CORE::STRING texture;
};

struct TRIANGLE_MESH_OPTIONS {
    int twoSided = 0;
    int intersectionFlag = 1;
    const char* texture = "";
};

// A mesh of the triangles, three corners each, indices in corner order.
RMESH* MakeTriangleMesh(const std::vector<VECTOR3>& corners, const TRIANGLE_MESH_OPTIONS& options = {});

}  // namespace SCENE_TESTING
