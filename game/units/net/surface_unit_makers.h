#pragma once

// The surface units' answer to the game client's creation records
// (`SURFACE_OBJECT_MAKERS`): kind 3 makes a tank copy of the loaded tank
// types, kind 5 a road car copy of the car types (loaded when none are),
// kind 6 a ship copy of the loaded ship types (each read from the archives
// at the first record of its kind), kind 7 a soldier copy of the program's
// soldier types (read when none are loaded), kind 4 a train copy of the van
// types (read at the first train record), each owned by its session
// record; the other kinds make nothing yet. The shell installs it.

#include <memory>
#include "net/hooks/surface_object_makers.h"

#include "units/ships/ship_types.h"
#include "units/tanks/tank_types.h"
#include "units/trains/van_types.h"

namespace AI {

class SURFACE_UNIT_MAKERS final : public SURFACE_OBJECT_MAKERS {
public:
    // types, ships: the tank and ship types to make copies of (null: its
    // own, loaded when first needed).
    explicit SURFACE_UNIT_MAKERS(TANK_TYPES* types = nullptr, SHIP_TYPES* ships = nullptr)
        : types_(types), ships_(ships) {}
    // vans: the van types train copies are made of (null: the archives', read at the first record).
    void SetVanTypes(VAN_TYPES* vans) { vans_ = vans; }

    NETWORK_OBJECT_MAKERS::MADE MakeObject(int kind, int camp, int owner, int number,
                                           const std::uint8_t* record, int length) override;
    void RemoveObject(NET::OBJECT* object) override;

private:
    TANK_TYPES& Types();
    SHIP_TYPES& Ships();
    NETWORK_OBJECT_MAKERS::MADE MakeTrain(int owner, int number, const std::uint8_t* record, int length);
    NETWORK_OBJECT_MAKERS::MADE MakeShip(int kind, int owner, int number, const std::uint8_t* record,
                                         int length);
    TANK_TYPES* types_;
    SHIP_TYPES* ships_;
    std::unique_ptr<SHIP_TYPES> ownShips_;
    VAN_TYPES* vans_ = nullptr;
    std::unique_ptr<VAN_TYPES> ownVans_;
    TANK_TYPES ownTypes_;
    bool ownLoaded_ = false;
};

}  // namespace AI
