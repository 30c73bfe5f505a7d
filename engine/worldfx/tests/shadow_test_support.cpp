/*
 * Builds test meshes straight in memory and sets up the fake renderer the tests draw through.
 * MakeCube takes its corners from CubeData and hands them to MakeIndexedMesh, which gives the mesh
 * an empty group container and lets AddGroup fill it through MakeGroup. Tests can call AddGroup
 * again for more groups, but the container must already be in place. Triangle indices are copied
 * unchecked, so a test can pass a broken mesh on purpose.
 */
#include "shadow_test_support.h"

#include <cstring>

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer_resources.h"

namespace SHADOW_TEST {

namespace {

RMESH::MATERIAL_GEOM MakeGroup(const std::vector<VECTOR3>& positions, const std::vector<TRI>& triangles,
                               int twoSided) {
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->vertexCount = static_cast<int>(positions.size());
    geometry->vertices.Resize(static_cast<int>(positions.size() * sizeof(VECTOR3)));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!positions.empty())
        std::memcpy(geometry->vertices.data(), positions.data(), positions.size() * sizeof(VECTOR3));
    for (const TRI& t : triangles) {
        RENDER::MESH_TRIANGLE triangle;
        triangle.v[0] = t.a, triangle.v[1] = t.b, triangle.v[2] = t.c;
        geometry->triangles.Add(triangle);
    }
    auto* shader = new RENDER_TESTING::FAKE_STANDARD_SHADER();
    shader->material.twoSided = twoSided;
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.shader = GCPTR<RENDER::SHADER>(shader);
    return group;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

RMESH* MakeIndexedMesh(const std::vector<VECTOR3>& positions, const std::vector<TRI>& triangles, int twoSided,
                       const char* name) {
    auto* mesh = new RMESH(name);
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    mesh->SetGroups(container.Get());
    AddGroup(*mesh, positions, triangles, twoSided);
    return mesh;
}

void AddGroup(RMESH& mesh, const std::vector<VECTOR3>& positions, const std::vector<TRI>& triangles,
              int twoSided) {
    mesh.groups->groups.Add(MakeGroup(positions, triangles, twoSided));
    // The mesh keeps totals of its own beside the container, so both have to follow each added
    // group.
    mesh.groupCount = mesh.groups->groups.Count();
    mesh.triangleCount += static_cast<int>(triangles.size());
}

void CubeData(float lo, float hi, std::vector<VECTOR3>& positions, std::vector<TRI>& triangles) {
    positions.clear();
    triangles.clear();
    // The bits of i pick lo or hi: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5 is (hi, lo,
    // hi).
    for (int i = 0; i < 8; ++i)
        positions.push_back({(i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo});
    // Each face: the corners in a cycle; wound so that the normal leaves the cube.
    const std::uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const float mid = 0.5f * (lo + hi);
    for (const auto& f : faces) {
        std::uint32_t q[4] = {f[0], f[1], f[2], f[3]};
        const VECTOR3& a = positions[q[0]];
        const VECTOR3& b = positions[q[1]];
        const VECTOR3& c = positions[q[2]];
        const VECTOR3 n = Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
        const VECTOR3 out{a.x - mid, a.y - mid, a.z - mid};
        // For the first face of [-1, 1] the normal is (4, 0, 0) and out is (-1, -1, -1); the dot
        // product is -4, so the cycle becomes 0, 4, 6, 2. Swapping the second and fourth corners
        // reverses the winding but keeps the 0-6 diagonal.
        if (n.x * out.x + n.y * out.y + n.z * out.z < 0)
            std::swap(q[1], q[3]);
        triangles.push_back({q[0], q[1], q[2]});
        triangles.push_back({q[0], q[2], q[3]});
    }
}

RMESH* MakeCube(float lo, float hi) {
    std::vector<VECTOR3> positions;
    std::vector<TRI> triangles;
    CubeData(lo, hi, positions, triangles);
    RMESH* mesh = MakeIndexedMesh(positions, triangles);
    mesh->boxMin = {lo, lo, lo};
    mesh->boxMax = {hi, hi, hi};
    // Half the space diagonal, sqrt(3)/2 times the side: about 1.732 for the default cube.
    mesh->radius = 0.8660254f * (hi - lo);
    return mesh;
}

OBJECT* MakeObject(ROBJECT* robject, const MATRIX4& local) {
    auto* object = new OBJECT(local);
    object->SetRenderObject(robject);
    return object;
}

// factory_ is a member, so it exists before EnumerateInterfaces runs and is destroyed only after
// Shutdown has returned.
RENDERER_HOLDER::RENDERER_HOLDER(RENDER_TESTING::FAKE_RENDERER_CONFIG config) : factory_({config}) {
    RENDER::EnumerateInterfaces();
    RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 64, 64});
}

RENDERER_HOLDER::~RENDERER_HOLDER() {
    RENDER::Shutdown();
}

RENDER_TESTING::FAKE_RENDERER& RENDERER_HOLDER::Renderer() const {
    return *static_cast<RENDER_TESTING::FAKE_RENDERER*>(RENDER::GetInterface());
}

}  // namespace SHADOW_TEST
