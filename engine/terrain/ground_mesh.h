#pragma once

// The mesh of a terrain square's ground: a mesh that draws with the
// renderer's terrain-pass flag on (standard_material.h), so that the
// ground's materials take the terrain passes (the sun's light per vertex,
// the detail picture on the second coordinates lit with the ground) while
// the other objects of the scene keep their own ways.

#include "scene/meshes/mesh.h"

class TERRAIN_GROUND_MESH : public RMESH {
public:
    explicit TERRAIN_GROUND_MESH(const RMESH& mesh) : RMESH(mesh) {}
    TERRAIN_GROUND_MESH(const TERRAIN_GROUND_MESH& other) = default;

    // Not from the meshes' pool, whose blocks are a plain mesh's size.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) noexcept { ::operator delete(block); }

    void PrepareDraw(int* wantsRender) override;
    void Render() override;
    ROBJECT* Clone() const override { return new TERRAIN_GROUND_MESH(*this); }
};

// A copy of the square's render object for its model: a mesh becomes a
// ground mesh, anything else a plain clone.
ROBJECT* CloneGroundObject(const ROBJECT& prototype);
