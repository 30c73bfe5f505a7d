#pragma once

// The ships drawn in the world: every ship of the mission gets its hull's
// model (the hull's model text, an object file inside the data tree), shown
// in the world's scene and placed by the ship's pose each tick, so that it
// heels and settles with its flooding. A ship gone under leaves the scene.
// A hull without a model text, naming a place outside the data, or whose
// file does not load, goes undrawn with a log line.

#include <map>
#include <memory>
#include <string>

class INTERFACE_OBJECT;

namespace AI {

class SHIP;
class SHIP_HULL_RECORD;

// The hull's model as a world object of the ships' object type, shown in
// the world's scene; an object without a model (logged, naming the owner)
// when the hull has none, names a place outside the data or does not load.
// The ships here and a played film's ships are made by it.
std::unique_ptr<INTERFACE_OBJECT> MakeShipModel(const SHIP_HULL_RECORD& hull, const std::string& owner);

class SHIP_MODELS {
public:
    SHIP_MODELS();
    ~SHIP_MODELS();
    SHIP_MODELS(const SHIP_MODELS&) = delete;
    SHIP_MODELS& operator=(const SHIP_MODELS&) = delete;

    // Shows or moves the ship's model at its pose.
    void Place(const SHIP& ship);
    // Takes the ship's model out of the scene.
    void Remove(const SHIP& ship);
    void Clear();
    // The ship's model in the world; null when it has none.
    INTERFACE_OBJECT* Object(const SHIP& ship) const;
    // The ship's object once placed, with or without a model (null: not placed).
    INTERFACE_OBJECT* Entry(const SHIP& ship) const;

private:
    std::map<const SHIP*, std::unique_ptr<INTERFACE_OBJECT>> models_;
};

}  // namespace AI
