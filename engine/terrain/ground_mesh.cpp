#include "terrain/ground_mesh.h"

#include "render/shaders/standard_material.h"

namespace {

// The flag on for one draw, back to what it was after (also when a draw
// raises).
class TERRAIN_PASS {
public:
    TERRAIN_PASS() : before_(RENDER::GetTerrainPassFlag()) { RENDER::SetTerrainPassFlag(1); }
    ~TERRAIN_PASS() { RENDER::SetTerrainPassFlag(before_); }
    TERRAIN_PASS(const TERRAIN_PASS&) = delete;
    TERRAIN_PASS& operator=(const TERRAIN_PASS&) = delete;

private:
    int before_;
};

}  // namespace

void TERRAIN_GROUND_MESH::PrepareDraw(int* wantsRender) {
    const TERRAIN_PASS pass;
    RMESH::PrepareDraw(wantsRender);
}

void TERRAIN_GROUND_MESH::Render() {
    const TERRAIN_PASS pass;
    RMESH::Render();
}

ROBJECT* CloneGroundObject(const ROBJECT& prototype) {
    if (const auto* mesh = dynamic_cast<const RMESH*>(&prototype))
        return new TERRAIN_GROUND_MESH(*mesh);
    return prototype.Clone();
}
