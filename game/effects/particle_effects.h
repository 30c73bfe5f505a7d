#pragma once

// The effects module's face to the program: PARTICLE_EFFECTS makes the
// engine effects' particle systems and hit effects (EFFECT_MAKERS) over the
// smoke sources of game objects it is given (SMOKE_SOURCES), loads the
// effect table with the terrain world and drops it at unload, with the
// sources' smoke objects. The shell installs both and starts and stops the
// effects in its start order; starting registers the console command
// "start_effect" ("<id> [<distance>]": the effect that far ahead of the
// view camera, 100 by default; asked before a world shows effects, it
// starts with the world's first frame).

#include "effects/particle_system.h"
#include "effects/smoke_sources.h"
#include "world/effect_makers.h"

namespace EFFECTS {

class PARTICLE_EFFECTS : public EFFECT_MAKERS {
public:
    explicit PARTICLE_EFFECTS(GAME_SMOKE_SOURCES& smoke) : smoke_(smoke) {}

    bool Showing() override;
    OBJECT* MakeParticleSystem(int type, int parameter) override;
    // A one-shot effect of the kind at the hit point in the model's axes,
    // made with size 30 (its smoke streams generate for 30 seconds).
    void PutHitEffect(OBJECT& model, int kind, const VECTOR3& point) override;
    int RunningHitEffects(const OBJECT& model) override;
    // A timed white flash light as the effect's child.
    void AddPointLight(OBJECT& effect) override;
    // A permanent point light of the effects (CreateLightObject).
    OBJECT* MakeLamp(float range, int sizeClass, float visibleDistance, float brightness) override;
    // The sprite of kind 1 to 3; null before the world's sprites exist.
    OBJECT* MakeSprite(int type) override;
    // The glow laid along the ground's normal under the point, as the
    // effect's child.
    void AddGroundLight(OBJECT& effect, const VECTOR3& point, float size, int time) override;
    TEXTURE_ANIMATION* CachedTexture(const char* colour, const char* alpha) override;
    void WorldLoaded() override;
    void WorldUnloading() override;
    void SceneChangesApplied() override;

    GAME_SMOKE_SOURCES& SmokeSources() { return smoke_; }

private:
    GAME_SMOKE_SOURCES& smoke_;
};

// Sets the game clock of the effects (the film's while one plays) and
// registers the console command; Stop takes them back and frees the effects
// still made. The command asks the installed EFFECT_MAKERS.
void StartEffects(EFFECT_CLOCK clock);
void StopEffects();

// The console command's text: "<id> [<distance>]"; false for a bad text.
bool ParseStartEffect(const char* text, int& id, float& distance);

}  // namespace EFFECTS
