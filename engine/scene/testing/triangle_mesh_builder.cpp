/*
 * Builds a complete mesh in memory from a list of corners: the geometry, one material group
 * holding it with its shader, then the bounds and the triangle count.
 */
#include "scene/testing/triangle_mesh_builder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace SCENE_TESTING {

RMESH* MakeTriangleMesh(const std::vector<VECTOR3>& corners, const TRIANGLE_MESH_OPTIONS& options) {
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->vertexCount = static_cast<int>(corners.size());
    // The vertex buffer is sized in bytes, not in vertices.
    geometry->vertices.Resize(static_cast<int>(corners.size() * sizeof(VECTOR3)));
    if (!corners.empty())
        std::memcpy(geometry->vertices.data(), corners.data(), corners.size() * sizeof(VECTOR3));
    // Starts inside out, so the first corner replaces both ends.
    VECTOR3 low{FLT_MAX, FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const VECTOR3& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Leftover corners make no triangle: seven corners give triangles at 0 and 3, while the
    // seventh still counts for the box.
    for (std::uint32_t i = 0; i + 2 < corners.size(); i += 3) {
        RENDER::MESH_TRIANGLE triangle;
        triangle.v[0] = i, triangle.v[1] = i + 1, triangle.v[2] = i + 2;
        geometry->triangles.Add(triangle);
    }
    auto* shader = new PLAIN_SHADER();
    shader->twoSided = options.twoSided;
    shader->intersectionFlag = options.intersectionFlag;
    shader->texture = options.texture;
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.shader = GCPTR<RENDER::SHADER>(shader);
    container->groups.Add(group);
    auto* mesh = new RMESH("mesh");
    mesh->SetGroups(container.Get());
    // With no corners the inside-out box must not reach the mesh.
    if (!corners.empty()) {
        mesh->boxMin = low;
        mesh->boxMax = high;
        const VECTOR3 d{high.x - low.x, high.y - low.y, high.z - low.z};
        // Half the box diagonal: a box of 2 by 2 by 1 gives 1.5.
        mesh->radius = 0.5f * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    mesh->triangleCount = geometry->triangles.Count();
    return mesh;
}

}  // namespace SCENE_TESTING
