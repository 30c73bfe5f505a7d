#pragma once

// The surface units' answer to the game client's creation records
// (`SURFACE_OBJECT_MAKERS`): kind 3 makes a tank copy of the loaded tank
// types (read from the archives at the first record), owned by its session
// record; kind 5 a road car copy of the car types (loaded when none are);
// the other kinds make nothing yet. The shell installs it.

#include "net/hooks/surface_object_makers.h"
#include "units/tanks/tank_types.h"

namespace AI {

class SURFACE_UNIT_MAKERS final : public SURFACE_OBJECT_MAKERS {
public:
    // types: the tank types to make copies of (null: its own, loaded when first needed).
    explicit SURFACE_UNIT_MAKERS(TANK_TYPES* types = nullptr) : types_(types) {}

    NETWORK_OBJECT_MAKERS::MADE MakeObject(int kind, int camp, int owner, int number,
                                           const std::uint8_t* record, int length) override;
    void RemoveObject(NET::OBJECT* object) override;

private:
    TANK_TYPES& Types();
    TANK_TYPES* types_;
    TANK_TYPES ownTypes_;
    bool ownLoaded_ = false;
};

}  // namespace AI
