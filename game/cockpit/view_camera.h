#pragma once

// The view camera: every frame it is placed from the view state for the
// current mode (pilot's eye, cockpit, chase, external, stationary, orbit,
// recede, free and turret views), kept clear of the ground, given its far
// plane and field of view, and the frame's view transform is published for
// everything that projects onto the screen.

#include "core/maths/matrix.h"

class OBJECT;
class INTERFACE_OBJECT;

namespace COCKPIT {

// 1 / tan(25 degrees) and 1 / tan(32.5 degrees).
constexpr float kNarrowScale = 2.1445069f;
constexpr float kWideScale = 1.5696856f;

struct VIEW_TRANSFORM {
    float position[3] = {};
    MATRIX4 projection = MATRIX4::Identity;
    MATRIX4 view = MATRIX4::Identity;
    MATRIX4 viewProjection = MATRIX4::Identity;
    MATRIX4 cockpitViewProjection = MATRIX4::Identity;
};

// The transform of the running mission and the one of the playing film.
VIEW_TRANSFORM& MissionViewTransform();
VIEW_TRANSFORM& FilmViewTransform();
// The view camera's far plane and matrix of this frame.
float PublishedFarPlane();
const MATRIX4& LastViewMatrix();

// Publishes the camera's pose and projection as the frame's view transform.
void PublishViewTransform(OBJECT& camera);
// The view controller's per-frame operation; it first keeps the viewed
// object's own model out of the picture in the pilot's-eye modes (1, 2, 11
// and 12: the cockpit model stands in for it), not while looking back.
void UpdateViewCamera(OBJECT& camera);
void UpdateInsideView();
// Shows or hides (in the pilot's eye) the object's model; null does nothing.
void ShowOwnModel(const INTERFACE_OBJECT* object, bool shown);
// Moves the camera out of the ground; 1 when it moved it.
int KeepCameraClear(OBJECT& camera);
// f x height + 3000, at least 4000, above that at most the terrain's extent.
float FarPlaneAt(float height);
// Wide when looking straight up (or at the raised preset) in modes 11 and 2,
// else wide for pilot-eye views without the narrow-view preference, else narrow.
float ViewProjectionScale();

// The object's model matrix (rows right, forward, up, position); false without a model.
bool ObjectMatrix(const INTERFACE_OBJECT* object, MATRIX4& out);
// Sets the camera's matrix and answers its position.
void PlaceCamera(OBJECT& camera, const MATRIX4& matrix);
// The camera's far plane and projection scale, for the projected cameras.
void SetCameraProjection(OBJECT& camera, float farPlane, float scale);

}  // namespace COCKPIT
