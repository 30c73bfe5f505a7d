#pragma once

// The terrain scenes' air-raid sirens in the program: each siren sound is a
// static source of the game's sound at the point the scene gives, owned by
// a sound owner standing for the scene; the game clock is the film-or-live
// one (the played film's while a film plays); a mission runs while the
// mission runtime has one; the sirens' start and end go into the film being
// recorded (records 182 and 183). Once a frame (the flying frame, the film's
// played frame) StepSceneSirens tells the scenes whose sound ended by itself
// and steps every scene whose siren sounds, so that the siren falls once its
// hold time has passed.

#include <memory>
#include <vector>

#include "world/ground_units/scene_sirens.h"

namespace SORTIE {

class PROGRAM_SCENE_SIRENS : public SCENE_SIRENS {
public:
    PROGRAM_SCENE_SIRENS();
    ~PROGRAM_SCENE_SIRENS() override;
    PROGRAM_SCENE_SIRENS(const PROGRAM_SCENE_SIRENS&) = delete;
    PROGRAM_SCENE_SIRENS& operator=(const PROGRAM_SCENE_SIRENS&) = delete;

    // The sirens that live (the last made), or null.
    static PROGRAM_SCENE_SIRENS* Current();

    int Now() override;
    bool MissionRuns() override;
    int StartSound(TERRAIN_WORLD::TRN_SCENE& owner, int sound, const VECTOR3& point) override;
    void DeleteSound(int source) override;
    void RecordSiren(int scene, bool started) override;

    // The frame's step: scenes told of their ended sounds, then each scene
    // with a siren sound (or just told), and each loaded scene whose guns
    // fire, updated.
    void Step();
    // Sounds started and not yet deleted or ended.
    int Sounding() const;

private:
    struct VOICE;
    VOICE* Find(int source);
    std::vector<std::unique_ptr<VOICE>> voices_;
    int nextSource_ = 1;
    PROGRAM_SCENE_SIRENS* previous_;
};

// The current sirens' frame step; nothing without them.
void StepSceneSirens();

}  // namespace SORTIE
