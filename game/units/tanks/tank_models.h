#pragma once

// The tanks drawn in the world: each tank placed gets its type's model (the
// model text's object file), shown in the world's scene and set to the
// tank's matrix every step, its node "Turret" turned about z by the
// turret's yaw; a dead tank shows its type's wreck instead. A type without
// a model text, or whose file does not load, goes undrawn. The parts each
// gun record names turn and tilt with its gun and carry its muzzle fire
// while it fires. The model carries the tank's dust and engine sound.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ai/framework/unit_views.h"

class INTERFACE_OBJECT;
class OBJECT;

namespace AI {

class TANK;
class TANK_EFFECTS;
class TANK_TYPE_RECORD;

// The object file a tank type's text names (its model, collision or wreck
// text); "" for none or one outside the data tree (logged).
std::string TankModelFile(std::int32_t text);

// The type's model as a world object, shown in the world's scene, its
// turret at rest and no gun parts hooked up (a played film's tanks); an
// object without a model when the type has none or it does not load.
std::unique_ptr<INTERFACE_OBJECT> MakeTankModel(const TANK_TYPE_RECORD& type);

// A model's box in its own frame, seen from above: its centre and half
// extents in x (across) and y (along).
struct TANK_MODEL_BOX {
    float centreX = 0, centreY = 0;
    float halfX = 0, halfY = 0;
};
// The model's box; false when the model has no bounds or they have no
// extent on the ground.
bool ModelFootprint(OBJECT& model, TANK_MODEL_BOX& box);
// The box of the type's model, loaded for it (not shown); false when the
// type has no model or it does not load.
bool TankModelBox(const TANK_TYPE_RECORD& type, TANK_MODEL_BOX& box);

class TANK_MODELS {
public:
    static constexpr int kObjectType = 4;

    TANK_MODELS();
    ~TANK_MODELS();
    TANK_MODELS(const TANK_MODELS&) = delete;
    TANK_MODELS& operator=(const TANK_MODELS&) = delete;

    // Shows the tank's model (made at its first call) where the tank is.
    void Place(const TANK& tank);
    // The tank's model leaves the world (the tank is not touched).
    void Remove(const TANK& tank);
    // Every model leaves the world.
    void Clear();
    // The tank's model in the world; null when it has none.
    INTERFACE_OBJECT* Object(const TANK& tank) const;
    // The dust and engine sound of the tank's model; null before it is placed.
    const TANK_EFFECTS* Effects(const TANK& tank) const;
    // The tank as the flight displays see it, with its model.
    UNIT_VIEW View(const TANK& tank) const;

    struct MODEL;  // one tank's world object

private:
    std::map<const TANK*, std::unique_ptr<MODEL>> models_;
};

}  // namespace AI
