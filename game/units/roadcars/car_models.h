#pragma once

// The road vehicles drawn in the world: every active car and each trailer
// it tows gets its type's model (the model text's object file), shown in
// the world's scene and placed by the vehicle's matrix each tick; a dead
// vehicle shows its type's wreck instead. Vehicles gone leave the scene. A
// type without a model text, or whose file does not load, goes undrawn.
// The parts of the model its gun description names follow each of its
// guns: the turn nodes turn with the gun, the raise nodes tilt with it, and
// the fire nodes get a copy of the flash model, shown while the gun fires.
// The part controllers go as the vehicle leaves the game (they read its
// guns).

#include <map>
#include <memory>

#include "units/unit_life.h"

class INTERFACE_OBJECT;

namespace AI {

class TRAILER;
class CAR_TYPE_RECORD;

// The type's model (with its collision file) as a world object, shown in
// the world's scene; an object without a model when the type has none or
// it does not load. The road cars here and a played film's are made by it.
std::unique_ptr<INTERFACE_OBJECT> MakeCarModel(const CAR_TYPE_RECORD& type);

class CAR_MODELS final : UNIT_LIFE_WATCHER {
public:
    CAR_MODELS();
    ~CAR_MODELS();
    CAR_MODELS(const CAR_MODELS&) = delete;
    CAR_MODELS& operator=(const CAR_MODELS&) = delete;

    // Follows the active road cars and their trailers.
    void Update();
    void Clear();
    // The vehicle's model in the world; null when it has none.
    INTERFACE_OBJECT* Object(const TRAILER& vehicle) const;

    struct MODEL;  // one vehicle's world object

private:
    void UnitEntered(GAME_UNIT&) override {}
    void UnitLeft(GAME_UNIT& unit, int reason) override;
    void Place(const TRAILER& vehicle);
    std::map<const TRAILER*, std::unique_ptr<MODEL>> models_;
};

}  // namespace AI
