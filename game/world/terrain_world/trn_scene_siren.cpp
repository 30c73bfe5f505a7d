// The air-raid siren of a terrain scene.

#include "base/interfaces.h"
#include "world/ground_units/scene_sirens.h"
#include "world/terrain_world/trn_scene.h"

namespace TERRAIN_WORLD {

namespace {

// How long the siren sounds on after it started or rose.
constexpr int kSirenHoldMs = 5000;
// The sound comes from above the scene's centre.
constexpr float kSirenRaise = 50.0f;

}  // namespace

void TRN_SCENE::StartSirenSound(int sound) {
    const VECTOR3 point{Centre().x, Centre().y, Centre().z + kSirenRaise};
    sirenSound = GAME::Use<SCENE_SIRENS>().StartSound(*this, sound, point);
    sirenSoundNumber = sirenSound != 0 ? sound : 0;
}

void TRN_SCENE::StartSiren() {
    if (++sirenCount != 1)
        return;
    SCENE_SIRENS& sirens = GAME::Use<SCENE_SIRENS>();
    if (sirenSound != 0) {
        // Still looping or already falling: rise again at the next step.
        if (sirenSoundNumber == kSirenLoop || sirenSoundNumber == kSirenFall) {
            sirenRestart = 1;
            sirenHold = sirens.Now() + kSirenHoldMs;
        }
        return;
    }
    StartSirenSound(kSirenRise);
    sirenHold = sirens.Now() + kSirenHoldMs;
    sirens.RecordSiren(index, true);
}

void TRN_SCENE::UpdateSiren(int gunStopped) {
    SCENE_SIRENS& sirens = GAME::Use<SCENE_SIRENS>();
    if (gunStopped != 0) {
        if (sirens.MissionRuns()) {
            // A stop without a start counts nothing.
            if (sirenCount > 0 && --sirenCount == 0)
                sirens.RecordSiren(index, false);
        } else {
            sirenCount = 0;
        }
    } else if (sirenRestart != 0 && sirenCount > 0 && sirenSound == 0) {
        StartSirenSound(kSirenRise);
        sirenRestart = 0;
        return;
    }
    if (sirenCount != 0) {
        if (sirenSound == 0)
            StartSirenSound(kSirenLoop);
        return;
    }
    if (sirens.Now() - sirenHold >= 0 && sirenSound != 0 && sirenSoundNumber != kSirenRise &&
        sirenSoundNumber != kSirenFall) {
        sirens.DeleteSound(sirenSound);
        sirenSound = 0;
        StartSirenSound(kSirenFall);
    }
}

void TRN_SCENE::SirenSoundFinished() {
    const int finished = sirenSoundNumber;
    sirenSound = 0;
    sirenSoundNumber = 0;
    if (finished != kSirenRise)
        return;
    if (sirenCount > 0) {
        StartSirenSound(kSirenLoop);
        sirenHold = GAME::Use<SCENE_SIRENS>().Now() + kSirenHoldMs;
        sirenRestart = 0;
    } else {
        StartSirenSound(kSirenFall);
    }
}

}  // namespace TERRAIN_WORLD
