#pragma once

// EFFECT_MAKERS: the making half of the engine effects, which the effects
// module implements and the shell installs: whether effects are shown now,
// a particle system's carrier object for an effect id (placed and put into
// the world by the caller), a hit effect on a model, the sprites, the
// flashes' and the ground's lights, the permanent lamps, and copies of the
// effects' cached textures for other blended drawings (the sky's clouds).
// The terrain world tells it when it has loaded,
// when it goes and when its scene's pending changes have been applied.

class OBJECT;
class TEXTURE_ANIMATION;
struct VECTOR3;

struct EFFECT_MAKERS {
    static constexpr const char* kInterfaceName = "EFFECT_MAKERS";
    static constexpr int kInterfaceVersion = 5;
    virtual ~EFFECT_MAKERS();

    // Effects are drawn and heard now (a world is loaded, the application shows).
    virtual bool Showing() = 0;
    // A free-standing particle system of the effect id; null when none.
    virtual OBJECT* MakeParticleSystem(int type, int parameter) = 0;
    // The hit effect of a kind on a model at the hit's point in the model's
    // axes.
    virtual void PutHitEffect(OBJECT& model, int kind, const VECTOR3& point) = 0;
    // The hit effects still running on a model (its effect children; the
    // model's own parts are not counted).
    virtual int RunningHitEffects(const OBJECT& /*model*/) { return 0; }
    virtual OBJECT* MakeSprite(int /*type*/) { return nullptr; }
    // The effect's point light (size 100, range 1000, white) as its child.
    virtual void AddPointLight(OBJECT& /*effect*/) {}
    virtual void AddGroundLight(OBJECT& /*effect*/, const VECTOR3& /*point*/, float /*size*/, int /*time*/) {}
    // A copy of the cached texture of the colour and alpha pictures (loaded
    // on first use, the caller owns the copy); null when it cannot be loaded.
    virtual TEXTURE_ANIMATION* CachedTexture(const char* /*colour*/, const char* /*alpha*/) {
        return nullptr;
    }

    // A permanent lamp (a muzzle glow, a lamp of a model) of the range and
    // size class, hidden beyond the distance and merged with its class's
    // close neighbours, of a grey brightness: a new root object owned by the
    // caller; null when none can be made.
    virtual OBJECT* MakeLamp(float /*range*/, int /*sizeClass*/, float /*visibleDistance*/,
                             float /*brightness*/) {
        return nullptr;
    }

    virtual void WorldLoaded() {}
    virtual void WorldUnloading() {}
    virtual void SceneChangesApplied() {}
};

// The installed makers, or null.
EFFECT_MAKERS* CurrentEffectMakers();
