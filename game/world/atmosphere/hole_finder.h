#pragma once

// The hole finder: a ground-coloured model that the sky scene stack keeps
// 150 units below the camera, scaled to the camera's far distance, so that
// holes in the ground show ground rather than sky. Its controller hides it
// while the camera is above 5000.

#include <cstdint>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "scene/view/scene.h"

class VEX_HOLE_FINDER_CONTROLLER : public OBJECTCONTROLLERQ<VEX_HOLE_FINDER_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_HOLE_FINDER_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_HF";
    static constexpr float kHighestCamera = 5000.0f;
    static constexpr float kBelowCamera = 150.0f;
    // The render object the controller finds in the model.
    static constexpr const char kMeshName[] = "HoleMesh";

    // scene: the scene whose camera the model follows (not owned).
    explicit VEX_HOLE_FINDER_CONTROLLER(const SCENE* scene = nullptr) : scene_(scene) {}

    // False (hidden) with the camera above the highest; otherwise the local
    // matrix: a uniform scale by the far distance at the camera, lowered.
    static bool Placement(const VECTOR3& camera, float farDistance, MATRIX4& local);
    // Finds the model's mesh part.
    void Attach(OBJECT& model) override;
    // Shows and places the model under the scene's camera, or hides it; 1.
    int Process(OBJECT& model) override;

    OBJECT* Mesh() const { return mesh_; }

private:
    const SCENE* scene_;
    OBJECT* mesh_ = nullptr;
};

// The sky stack's scene of the hole finder: the model with its controller
// among the scene's camera-dependent objects. A model file that does not
// load leaves the scene empty (no controller, no entry).
class VEX_HOLE_FINDER_SCENE : public SCENE {
public:
    static constexpr const char kModelFile[] = "objects\\effects\\hole_finder.o6";

    explicit VEX_HOLE_FINDER_SCENE(const char* modelFile = kModelFile);
    ~VEX_HOLE_FINDER_SCENE();
    VEX_HOLE_FINDER_SCENE(const VEX_HOLE_FINDER_SCENE&) = delete;
    VEX_HOLE_FINDER_SCENE& operator=(const VEX_HOLE_FINDER_SCENE&) = delete;

    // Null when the file did not load.
    OBJECT* Model() const { return model_; }

private:
    OBJECT* model_ = nullptr;
    OBJECT_LIST::NODE* node_ = nullptr;
};
