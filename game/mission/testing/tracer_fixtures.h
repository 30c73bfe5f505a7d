#pragma once

// Test support for the tracers: a tracer file whose root's first child
// holds a mesh, and a camera at the origin looking along +y with z up.

#include "mission/weapons/tracer_draw.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace MISSION_TESTING {

inline OBJECT* TracerFile(const char*) {
    auto* root = new OBJECT;
    OBJECT tracer;
    tracer.SetRenderObject(new RMESH("Tracer"));
    root->AddChild(tracer);
    return root;
}

// A left-handed perspective (scale 1, near 1, far 10000) that puts depth 0
// to 1 in view.
inline TRACER_CAMERA LookingAlongY() {
    TRACER_CAMERA camera;
    camera.view = MATRIX4::Identity;
    camera.view.m[1][1] = 0.0f, camera.view.m[1][2] = 1.0f;
    camera.view.m[2][2] = 0.0f, camera.view.m[2][1] = 1.0f;
    constexpr float n = 1.0f, f = 10000.0f;
    camera.projection = MATRIX4::Identity;
    camera.projection.m[2][2] = f / (f - n);
    camera.projection.m[2][3] = 1.0f;
    camera.projection.m[3][2] = -n * f / (f - n);
    camera.projection.m[3][3] = 0.0f;
    return camera;
}

}  // namespace MISSION_TESTING
