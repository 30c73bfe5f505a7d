/*
 * Copies three rows of a camera matrix and a velocity into the sound module's shared listener; the
 * view variant fetches both from the cockpit and hands them on to the general one.
 */
#include "sortie/flight/sound_listener.h"

#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "sound/sound_sources.h"

namespace SORTIE {

namespace {

// Takes the row's first three columns and drops the fourth.
VECTOR3 RowOf(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

}  // namespace

void PlaceSoundListener(const MATRIX4& camera, const VECTOR3& velocity) {
    GAME::SOUND::LISTENER& listener = GAME::SOUND::Listener();
    listener.position = RowOf(camera, 3);
    listener.axisA = RowOf(camera, 2);
    listener.axisB = RowOf(camera, 0);
    listener.velocity = velocity;
}

void PlaceSoundListenerAtView() {
    float velocity[3];
    COCKPIT::GetViewVelocity(velocity);
    PlaceSoundListener(COCKPIT::LastViewMatrix(), VECTOR3{velocity[0], velocity[1], velocity[2]});
}

}  // namespace SORTIE
