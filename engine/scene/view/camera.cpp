/*
 * Computes projection matrices and gives the scene its camera for the frame. RCAMERA::Attach and
 * Detach share two function statics, the chosen parameter block and the count of bound cameras.
 * Both apply the same test to the chosen block, so it must not change between a camera's Attach
 * and Detach, or the count no longer returns to its old value.
 */
#include "scene/view/camera.h"

#include <cmath>

#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_reading.h"
#include "scene/records/record_factory.h"
#include "scene/view/scene.h"
#include "vfs/streams/stream_records.h"

MATRIX4& CAM_PARAMS::GetProjection(MATRIX4& out) {
    out = MATRIX4::Identity;
    return out;
}

MATRIX4& CAM_PARAMS_PROJECTED::GetProjection(MATRIX4& out) {
    const CAMERA_SETTINGS& settings = GetCameraSettings();
    // The global settings are written into the members, so they replace near, far and scale for
    // later readers too.
    if (settings.globalSwitch && !ownSettings) {
        nearDistance = settings.minDistance;
        farDistance = settings.maxDistance;
        // The setting is in degrees: 1/360 times pi gives half the angle in radians. For 90
        // degrees that is 0.785, whose tangent is 1, so scale is 1.
        scale = 1.0f / std::tan(settings.fieldOfView * 0.0027777778f * 3.14159265f);
    }
    if (autoAspect == 1) {
        const RENDER::SCREEN_RECT& rect = RENDER::GetScreenRect();
        // A rectangle without height keeps the last aspect.
        if (rect.bottom != rect.top)
            aspect = static_cast<float>(rect.right - rect.left) / static_cast<float>(rect.bottom - rect.top);
    }
    out = MATRIX4::Zero;
    const float depth = farDistance - nearDistance;
    out.m[0][0] = scale;
    out.m[1][1] = scale * aspect;
    // Maps near to depth 0 and far to 1 after the division by w, which is z here. With near 1 and
    // far 101 the terms are 1.01 and -1.01, so z = 101 gives 101 / 101 = 1. Near and far must
    // differ.
    out.m[2][2] = farDistance / depth;
    out.m[2][3] = 1.0f;
    out.m[3][2] = -nearDistance * farDistance / depth;
    return out;
}

MATRIX4& CAM_PARAMS_ORTHOGONAL::GetProjection(MATRIX4& out) {
    out = MATRIX4::Zero;
    const float depth = farDistance - nearDistance;
    out.m[0][0] = horizontalScale;
    out.m[1][1] = verticalScale;
    out.m[2][2] = 1.0f / depth;
    out.m[3][2] = -nearDistance / depth;
    out.m[3][3] = 1.0f;
    return out;
}

CAM_PARAMS*& CurrentProjectedCamera() {
    static CAM_PARAMS* current = nullptr;
    return current;
}

int& BoundCameraCount() {
    static int count = 0;
    return count;
}

MATRIX4 CameraAxesFlip() {
    MATRIX4 flip = MATRIX4::Identity;
    flip.m[1][1] = -1.0f;
    flip.m[2][2] = -1.0f;
    return flip;
}

RCAMERA::RCAMERA(const CORE::STRING& objectName, CAM_PARAMS* cameraParameters)
    : ROBJECT(objectName), parameters(cameraParameters) {}

const CORE::STRING& RCAMERA::GetTypeName() const {
    static const CORE::STRING name("RCAMERA6");
    return name;
}

void RCAMERA::Attach(SCENE* newScene, OBJECT* newOwner) {
    ROBJECT::Attach(newScene, newOwner);
    CAM_PARAMS* current = CurrentProjectedCamera();
    if (current != nullptr && current != parameters.Get())
        return;
    // A camera that comes second is counted although it has no effect, because its Detach will
    // count it down again.
    if (BoundCameraCount()++ != 0)
        return;
    MATRIX4 camera = worldMatrix;
    for (float& value : camera.m[2]) value = -value;
    newScene->SetCamera(camera, parameters.Get());
}

void RCAMERA::Detach() {
    CAM_PARAMS* current = CurrentProjectedCamera();
    if (current == nullptr || current == parameters.Get())
        --BoundCameraCount();
    ROBJECT::Detach();
}

namespace REGISTRY {

class CAMERA_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RCAMERA6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        unsigned char record[12];
        stream->ReadExactly(record, sizeof(record));
        auto* parameters = new CAM_PARAMS_PROJECTED();
        parameters->nearDistance = SCENE_RECORDS::LoadLEFloat(record + 4);
        parameters->farDistance = SCENE_RECORDS::LoadLEFloat(record + 8);
        // Unlike the global setting, the record's angle is in radians. ownSettings stays 0, so the
        // global settings can still override these values.
        parameters->scale = 1.0f / std::tan(SCENE_RECORDS::LoadLEFloat(record) / 2.0f);
        parameters->autoAspect = 1;
        return new RCAMERA(VFS::GetEntryName(*stream), parameters);
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::CAMERA_FACTORY6, 0> cameraFactory6;
}  // namespace
