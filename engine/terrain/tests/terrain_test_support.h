#pragma once

// What the terrain tests share: square meshes put into the shared
// render-object cache, object files of placed models, terrains filled in
// memory, a camera, and a fresh folder name for each use.

#include <memory>
#include <string>
#include <vector>

#include "scene/view/camera.h"
#include "terrain/terrain.h"

namespace TERRAIN_TEST {

// "!MEM\terrain_test<n>\" with a new n on every call.
std::string FreshFolder();

// Puts a mesh of flat squares (centre x, y, half side, height) into the
// shared render-object cache under path; one-sided faces front up unless twoSided.
struct FLAT {
    float x, y, half, z;
};
void PutFlatMesh(const std::string& path, const std::vector<FLAT>& flats, int twoSided = 0);

// Writes an object file whose root is a dummy named "box" and answers its path.
std::string PutDummyModel(const std::string& folder, const std::string& name);

// A terrain over [0, w * side] x [0, h * side] x [0, 255] with w x h squares
// (their matrices at their centres, base height 0), hx x hy height samples
// of value 0 and as many shadow squares and samples, read from folder.
std::unique_ptr<OTERRAIN> MakeTerrain(int w, int h, float side, int hx, int hy, const std::string& folder);

// A camera at the position looking along view (up: world z, or y when
// looking straight down or up), 90 degrees both ways.
MATRIX4 CameraMatrix(const VECTOR3& position, const VECTOR3& view);
GCPTR<CAM_PARAMS_PROJECTED> CameraParameters(float nearDistance, float farDistance);

}  // namespace TERRAIN_TEST
