#pragma once

// The effects' and guns' way into the film being recorded: the effect
// requests' records and the guns' fire and stop records go to the one
// recorder while it records and has not failed. The effects are made
// elsewhere (EFFECT_MAKERS); these defaults play no sound and answer no
// views (the program's services do). A
// hit on an object the film holds is recorded by the object's kind and film
// number, which HitTarget finds (none here: the program's own finds them).

#include "film/samples/film_hit_sample.h"
#include "world/engine_effects.h"

namespace FILM {

class FILM_EFFECT_SERVICES : public EFFECT_SERVICES {
public:
    bool Recording() override;
    // A record of the wrong length for its opcode is not written.
    void RecordFilm(const std::vector<std::uint8_t>& record) override;
    void PlayStaticSound(int, const VECTOR3&) override {}
    void PlayOwnerSound(INTERFACE_OBJECT&, int, const VECTOR3&, int) override {}
    bool HasSoundOwner(INTERFACE_OBJECT&) override { return false; }
    int RandomValue() override { return 0; }
    bool IsPlayerPlane(INTERFACE_OBJECT&) override { return false; }
    bool OutsideView() override { return true; }
    bool CockpitView() override { return false; }
    OBJECT* CockpitModel() override { return nullptr; }
    void RecordHit(INTERFACE_OBJECT& object, int kind, int sound, const VECTOR3& point) override;

protected:
    // The object's kind and film number; false for one the film does not hold.
    virtual bool HitTarget(INTERFACE_OBJECT&, HIT_SAMPLE&) { return false; }
};

}  // namespace FILM
