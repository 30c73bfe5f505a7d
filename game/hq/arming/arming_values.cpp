/*
 * Works out, from a plane type's figures and the present masses, the fuel slider's range and
 * limit, the fuel carried and the load bar. The functions share no state, so their results depend
 * on the arguments alone. Slider values are whole numbers while masses stay floats, so the code
 * has to pick between rounding and truncating at each conversion.
 */
#include "hq/arming/arming_values.h"

#include <algorithm>
#include <cmath>

#include "hq/arming/loadout_plane.h"

namespace HQ {
namespace {

constexpr float kTrooperMass = 90.0f;
constexpr float kTakeoffMargin = 1.01f;
constexpr float kFixedShare = 0.75f;

float Sum3(const float (&v)[3]) {
    return v[0] + v[1] + v[2];
}

}  // namespace

float ARMING_LOAD::CargoMass() const {
    if (cargoKind == 1)
        return kTrooperMass * static_cast<float>(paratroopers);
    return cargoKind != 0 ? cargoMass : 0.0f;
}

FUEL_RANGE FuelRange(const PLANES::PLANE_TYPE_LOADOUT& type) {
    return {static_cast<int>(std::lround(0.1f * type.maxFuel)), static_cast<int>(std::lround(type.maxFuel))};
}

// For a take-off mass of 4000, an empty mass of 3000, stores of 500 and ammunition of 100, the
// limit is 4040 - 3000 - 500 - 100 = 440. The result is not clamped and drops below zero when the
// load alone is too heavy.
float FuelLimit(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses,
                const ARMING_LOAD& load) {
    return kTakeoffMargin * type.maxTakeoffMass - type.emptyMass - Sum3(masses.stores) -
           Sum3(masses.tankFuel) - load.AmmoMass() - load.CargoMass();
}

int SnapFuel(int value, float limit) {
    // Truncating keeps the snapped value from exceeding a positive limit: 500 against 440.7 gives
    // 440, where rounding would give 441.
    return static_cast<float>(value) > limit ? static_cast<int>(limit) : value;
}

float CarriedFuel(const PLANES::PLANE_TYPE_LOADOUT& type, int value, bool limitedFuel, bool realism2) {
    if (limitedFuel)
        return std::clamp(static_cast<float>(value), 0.1f * type.maxFuel, type.maxFuel);
    return kFixedShare * (realism2 ? type.maxFuel : type.defaultFuel);
}

std::int16_t ArmingConvergence(std::int16_t value, std::int16_t typeDefault) {
    if (value == 0 || typeDefault == 0)
        return typeDefault;
    return value;
}

LOAD_INDICATOR ComputeLoadIndicator(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses,
                                    const ARMING_LOAD& load, float requestedFuel, LOAD_SWITCHES switches) {
    // The 1.0 in the list keeps the divisor below above zero for a type whose figures are all
    // zero.
    const float capacity =
        std::max({type.maxTakeoffMass - type.emptyMass, type.maxFuel, type.maxStoresMass, 1.0f});
    LOAD_INDICATOR out;
    out.load = load.AmmoMass();
    const float allFuel = masses.fuel + Sum3(masses.tankFuel);
    if (switches.fuelConsumption)
        out.load += switches.storesWeight ? allFuel : requestedFuel;
    else if (switches.storesWeight)
        out.load += kFixedShare * allFuel;
    if (switches.storesWeight) {
        out.load += Sum3(masses.stores) + load.cargoMass;
        if (load.cargoKind == 1)
            out.load += kTrooperMass * static_cast<float>(load.paratroopers);
    }
    // A load of 500 on a capacity of 2000 gives 250. An overload stops the bar at 1000, while
    // out.load keeps the full sum.
    out.position = std::clamp(static_cast<int>(std::lround(out.load / capacity * 1000.0f)), 0, 1000);
    return out;
}

}  // namespace HQ
