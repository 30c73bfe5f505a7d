#pragma once

// The ground objects' services of the program: with a game client the
// server decides the damage and the objects only report their hits through
// the game client's damage batch; without one the program decides (the
// world's local play). A burning object sounds its looping burning sound
// (sound 7) from where it stands. An object destroyed, restored, set
// burning or put out while a film records is filmed (records 43 and 44).
// A smoke effect (a burning object's fire, a destroyed one's smoke) starts
// the engine's effect of that kind at the point, its parameter the seconds
// it lasts, as the wrecks' point effects do; the other effects keep the
// world's own.

#include <map>
#include <memory>

#include "sound/sound_sources.h"
#include "world/terrain_world/ground_object.h"

namespace SORTIE {

class PROGRAM_GROUND_SERVICES : public TERRAIN_WORLD::GROUND_OBJECT_SERVICES {
public:
    bool NetworkGame() override;
    void QueueDamage(int attacker, int objectNumber, int damage) override;
    void SmokeEffect(const VECTOR3& point, int seconds, int kind) override;
    void BurningSound(TERRAIN_WORLD::TRN_OBJECT& object, bool on) override;
    void FilmDestroyed(int number, int on) override;
    void FilmBurning(int number, int on) override;

    static constexpr int kBurningSound = 7;

private:
    // The sound owner of each burning object, at the object's position.
    std::map<const TERRAIN_WORLD::TRN_OBJECT*, std::unique_ptr<GAME::SOUND::OBJECT_OWN_ORG>> burning_;
};

}  // namespace SORTIE
