#pragma once

// The tracers of the shots in flight: the tracer model (the mesh of the
// first child of "PLANES\WPN\PROJ\Trasser.O6" with that child's matrix
// relative to the root), loaded once at start and freed at shut-down, and
// the 3D pass that draws it for every bullet or shell whose tracer class is
// 1 or 2 within 400 units of the camera, scaled by the class and placed its
// tracer length ahead along its path. The pass saves the renderer's fog,
// wireframe, depth-buffer and sun-light switches and its world, view and
// projection matrices, and restores them after.

#include <functional>

#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"

class LIVE_PROJECTILES;
class PROJECTILE;
class RMESH;

class TRACER_MODEL {
public:
    static constexpr const char* kFileName = "PLANES\\WPN\\PROJ\\Trasser.O6";
    static constexpr float kDrawDistance = 400.0f;
    // Loads one model by file name (caller owns it; null when missing).
    using LOADER = std::function<OBJECT*(const char* fileName)>;

    // Does nothing while a model is held; without a loader the world's
    // object models load it. False when the file or its mesh is missing.
    bool Load(const LOADER& loader = nullptr);
    void Free();
    RMESH* Mesh() const { return mesh_; }
    const MATRIX4& Matrix() const { return matrix_; }

    // The program's tracer model.
    static TRACER_MODEL& Program();

private:
    OBJECT_HOLDER held_;
    RMESH* mesh_ = nullptr;
    MATRIX4 matrix_ = MATRIX4::Identity;
};

// Where a shot's tracer model is drawn: its flight direction as the second
// row, a level side as the first, scaled by 1.5 + 0.4 x its tracer class,
// placed its tracer length ahead of it.
MATRIX4 TracerMatrix(const PROJECTILE& shot);
// The 3D tracers of the live shots seen from the camera point; answers how
// many were drawn.
int DrawTracers(const LIVE_PROJECTILES& live, const TRACER_MODEL& model, const VECTOR3& camera);
