#pragma once

// Cameras: an OBJECT whose render object is an RCAMERA. The object's world
// matrix places the eye; the camera's counted projection parameters give the
// field of view, near and far distances and aspect. Every frame the scene
// takes its view and projection from one bound camera (scene.h). Cameras are
// read from "RCAMERA6" records: three little-endian floats, the full
// horizontal field of view in radians, near and far.

#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"
#include "render/frontend/camera_settings.h"
#include "scene/objects/render_object.h"

class CAM_PARAMS : public REFERENCEABLE {
public:
    float nearDistance = 0.00001f;
    float farDistance = 1.0f;

    // The projection matrix (row vectors); the identity here. Answers out.
    virtual MATRIX4& GetProjection(MATRIX4& out);
};

// A perspective projection.
class CAM_PARAMS_PROJECTED : public CAM_PARAMS {
public:
    float scale = 1.0f;  // cot(half the horizontal field of view)
    float aspect = 1.0f;
    int autoAspect = 0;   // 1: the aspect follows the screen rectangle
    int ownSettings = 0;  // 1: the global camera settings do not apply

    // Brings the parameters up to date (global settings, aspect), then the
    // left-handed perspective matrix.
    MATRIX4& GetProjection(MATRIX4& out) override;
};

// A parallel projection for flat views.
class CAM_PARAMS_ORTHOGONAL : public CAM_PARAMS {
public:
    float horizontalScale = 1.0f;
    float verticalScale = 1.0f;

    MATRIX4& GetProjection(MATRIX4& out) override;
};

// The parameters the scene chose for the frame (null: the first camera
// bound in the frame wins).
CAM_PARAMS*& CurrentProjectedCamera();
// Cameras bound in the current frame that took or could take effect.
int& BoundCameraCount();

// The local matrix a game camera's render object carries: the scale
// (1, -1, -1). Camera objects are placed with rows right, down, forward; the
// flip turns them into right, up, back, so the camera matrix (its Z row
// negated) looks along the object's forward row with up above.
MATRIX4 CameraAxesFlip();

class RCAMERA : public ROBJECT {
public:
    // Perspective or parallel parameters (null allowed).
    RCAMERA(const CORE::STRING& objectName, CAM_PARAMS* parameters);

    // Copies share the parameter block.
    ROBJECT* Clone() const override { return new RCAMERA(*this); }
    const CORE::STRING& GetTypeName() const override;
    // The first qualifying camera of the frame gives the scene its camera
    // matrix (world matrix with the Z row negated) and parameters.
    void Attach(SCENE* newScene, OBJECT* newOwner) override;
    void Detach() override;

    // The perspective parameters, or null for parallel ones.
    CAM_PARAMS_PROJECTED* Projected() const { return dynamic_cast<CAM_PARAMS_PROJECTED*>(parameters.Get()); }

    GCPTR<CAM_PARAMS> parameters;

protected:
    RCAMERA(const RCAMERA&) = default;
};
