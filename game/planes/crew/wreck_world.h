#pragma once

// What the wrecks ask of the world: the world data's model lists (wrecks by
// size, craters, bodies), models loaded by name, the effects a wreck starts,
// the hit marks on it and the world's object grid it lies in. The shell
// installs it; without it a wreck has no model of its own, no crater, starts
// no effect and lies in no grid.

#include "core/maths/vector.h"

class CELL_TABLE;
class INTERFACE_OBJECT;
class OBJECT;

namespace PLANES {

struct WRECK_WORLD {
    static constexpr const char* kInterfaceName = "WRECK_WORLD";
    static constexpr int kInterfaceVersion = 2;
    enum LIST { kWreckModels = 0, kCraterModels = 1, kBodyModels = 2 };
    virtual ~WRECK_WORLD();
    // A new model of the list's entry (the caller owns it); null when the
    // list has no such entry.
    virtual OBJECT* LoadListedModel(int list, int entry) = 0;
    // A new model from its file; null when it cannot be loaded.
    virtual OBJECT* LoadNamedModel(const char* name) = 0;
    // An object effect (tied to an object's spot) of the effect number with
    // its size, and a point effect of the effect number lasting the seconds.
    virtual void ObjectEffect(int effect, int size, const VECTOR3& at) = 0;
    virtual void PointEffect(int seconds, int effect, const VECTOR3& at) = 0;
    // The mark of a hit of the kind (5, 8 or 9) on the wreck's box at a
    // point of its model's frame.
    virtual void HitEffect(INTERFACE_OBJECT& wreck, int kind, int box, const VECTOR3& at) = 0;
    // The world's object grid, in which shots and contacts find the wrecks;
    // null while there is none (no mission runs).
    virtual CELL_TABLE* ObjectGrid() { return nullptr; }
    // True when a crashed plane at the point leaves the world's wreck model
    // rather than its own broken one: with the effects detail off, or for a
    // plane not the player's more than 500 from the camera outside every
    // terrain scene. By default never.
    virtual bool FarWreckModelWanted(const VECTOR3& at, bool player);
};

// The installed wreck world, null without one.
WRECK_WORLD* InstalledWreckWorld();

}  // namespace PLANES
