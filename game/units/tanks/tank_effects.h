#pragma once

// What a tank's model carries as it drives: the dust it raises from 5 km/h
// (smoke kind 6 at the rear of the model's box, hidden while the model is)
// and its engine sound (sound 55), started above 6 km/h and stopped below
// 4, left as it is between. A wreck raises no dust and is silent.

#include <memory>

#include "core/maths/vector.h"

class OBJECT;
class SMOKE_INTERFACE;

namespace AI {

class TANK_EFFECTS {
public:
    static constexpr int kDustKind = 6;
    static constexpr int kEngineSound = 55;

    TANK_EFFECTS();
    ~TANK_EFFECTS();
    TANK_EFFECTS(const TANK_EFFECTS&) = delete;
    TANK_EFFECTS& operator=(const TANK_EFFECTS&) = delete;

    // One step for the model at the tank's speed (metres a step), place
    // and velocity; a tank without hit points counts as standing.
    void Update(OBJECT& model, float speed, const VECTOR3& position, const VECTOR3& velocity, bool alive);
    // The dust released and the engine silenced (the model leaves the world).
    void Stop();

    SMOKE_INTERFACE* Dust() const { return dust_; }
    bool EngineSounding() const;

    struct ENGINE_SOUND;

private:
    SMOKE_INTERFACE* dust_ = nullptr;
    std::unique_ptr<ENGINE_SOUND> engine_;
};

}  // namespace AI
