#pragma once

// The sound listener at the camera the frame was drawn from: the flying
// frame and a played film's frame put it there before the sound module's
// update, so that every positional sound is heard from the view (camera
// sounds stay at the listener wherever it is).

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

namespace SORTIE {

// At the camera's position, listening along its forward row (axis A) with
// its right row as the pan axis (B); a camera's rows are right, down,
// forward and position. It moves at the velocity (the Doppler shifts).
void PlaceSoundListener(const MATRIX4& camera, const VECTOR3& velocity);

// At this frame's view camera, moving with what the view follows
// (COCKPIT::GetViewVelocity).
void PlaceSoundListenerAtView();

}  // namespace SORTIE
