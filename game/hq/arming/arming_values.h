#pragma once

// The plane-arming screen's numbers besides the loadout lists: the fuel
// slider's range, its take-off limit and the fuel the plane carries, the
// gun convergences an entry gives, and the load bar.

#include <cstdint>

#include "planes/core/plane_type_loadout.h"

namespace HQ {

struct LOADOUT_MASSES;

// What the plane carries besides its stores and fuel.
struct ARMING_LOAD {
    float fullAmmoMass = 0.0f;
    bool limitedAmmo = true;  // the whole ammunition, else 0.75 of it
    int cargoKind = 0;        // 1: paratroopers
    int paratroopers = 0;     // aboard
    float cargoMass = 0.0f;   // the three cargo masses
    float AmmoMass() const { return limitedAmmo ? fullAmmoMass : 0.75f * fullAmmoMass; }
    // 90 kg a paratrooper, or the bulk cargo of any other kind.
    float CargoMass() const;
};

struct FUEL_RANGE {
    int minimum = 0, maximum = 0;
};
FUEL_RANGE FuelRange(const PLANES::PLANE_TYPE_LOADOUT& type);
// The most fuel the take-off mass leaves (101 %) beside the stores, the
// drop tanks' fuel, the ammunition and the cargo.
float FuelLimit(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses,
                const ARMING_LOAD& load);
// A slider value above the limit becomes the limit's whole kilograms.
int SnapFuel(int value, float limit);
// The fuel the plane takes for a slider value: with limited fuel the value
// within the range, else 0.75 of the maximum fuel at realism 2, else of the
// default fuel.
float CarriedFuel(const PLANES::PLANE_TYPE_LOADOUT& type, int value, bool limitedFuel, bool realism2);

// A gun group's convergence from the entry's (or the plane's) value: 0 takes
// the type's default, and a group the type has no default for gets 0.
std::int16_t ArmingConvergence(std::int16_t value, std::int16_t typeDefault);

// The load bar: 0..1000 of the capacity (the largest of the take-off mass
// over the empty mass, the fuel, the stores and 1).
struct LOAD_INDICATOR {
    float load = 0.0f;
    int position = 0;
};
struct LOAD_SWITCHES {
    bool fuelConsumption = true;
    bool storesWeight = true;
};
LOAD_INDICATOR ComputeLoadIndicator(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses,
                                    const ARMING_LOAD& load, float requestedFuel, LOAD_SWITCHES switches);

}  // namespace HQ
