// The arming page's numbers: the fuel the take-off mass leaves and the
// slider's snap to its whole kilograms, the fuel carried with and without
// limited fuel, the convergence an entry gives and the load bar.

#include <gtest/gtest.h>

#include "hq/arming/arming_values.h"
#include "hq/arming/loadout_plane.h"

namespace {

// Round figures the cases below are worked from: 900 kg between empty and take-off mass, and three
// quarters of the fuel figures being 225 and 180.
PLANES::PLANE_TYPE_LOADOUT Fighter() {
    PLANES::PLANE_TYPE_LOADOUT type;
    type.emptyMass = 2700.0f;
    type.maxTakeoffMass = 3600.0f;
    type.maxStoresMass = 500.0f;
    type.maxFuel = 300.0f;
    type.defaultFuel = 240.0f;
    return type;
}

TEST(ArmingValues, FuelAboveWhatTheTakeoffMassLeavesSnapsToItsWholeKilograms) {
    HQ::LOADOUT_MASSES masses;
    masses.stores[0] = masses.stores[2] = 250.0f;
    masses.tankFuel[1] = 150.0f;
    HQ::ARMING_LOAD load;
    load.fullAmmoMass = 80.0f;
    // 1.01 x 3600 - 2700 - 500 - 150 - 80 = 206.
    const struct {
        // Each limit follows from the 206 above: unlimited ammunition counts 60 instead of 80 and
        // leaves 226, two paratroopers take 180 and leave 26, and a bulk cargo of 100.5 leaves
        // 105.5.
        bool limitedAmmo;
        int cargoKind, paratroopers;
        float cargo;
        float limit;
    } cases[] = {
        {true, 0, 0, 0.0f, 206.0f},   {false, 0, 0, 0.0f, 226.0f},  // 0.75 of the ammunition
        {true, 1, 2, 999.0f, 26.0f},   // 90 kg a paratrooper, not the cargo masses
        {true, 3, 0, 100.5f, 105.5f},  // the bulk cargo
        {true, 0, 0, 100.0f, 206.0f},  // no cargo kind, no cargo
    };
    for (const auto& c : cases) {
        load.limitedAmmo = c.limitedAmmo;
        load.cargoKind = c.cargoKind;
        load.paratroopers = c.paratroopers;
        load.cargoMass = c.cargo;
        const float limit = HQ::FuelLimit(Fighter(), masses, load);
        EXPECT_NEAR(limit, c.limit, 0.01f) << c.cargoKind;
    }
    // A value over the limit drops to the limit's whole part, 105 from 105.5, and snapping 105
    // again leaves it there.
    EXPECT_EQ(HQ::SnapFuel(250, 105.5f), 105);
    EXPECT_EQ(HQ::SnapFuel(105, 105.5f), 105);
    EXPECT_EQ(HQ::SnapFuel(100, 206.0f), 100) << "below the limit it stays";
    EXPECT_EQ(HQ::FuelRange(Fighter()).minimum, 30);
    EXPECT_EQ(HQ::FuelRange(Fighter()).maximum, 300);
}

TEST(ArmingValues, LimitedFuelTakesTheSliderWithinRangeElseThreeQuartersOfMaximumOrDefault) {
    // Limited fuel clamps the slider to 30 to 300, so 10 becomes 30 and 900 becomes 300. Otherwise
    // the 150 is ignored: realism2 takes 0.75 x 300 = 225, without it 0.75 x 240 = 180.
    const struct {
        int value;
        bool limited, realism2;
        float carried;
    } cases[] = {
        {150, true, false, 150.0f}, {10, true, false, 30.0f},    {900, true, true, 300.0f},
        {150, false, true, 225.0f}, {150, false, false, 180.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HQ::CarriedFuel(Fighter(), c.value, c.limited, c.realism2), c.carried) << c.value;
}

TEST(ArmingValues, AnEntrysConvergenceFallsBackToTheTypesAndAGroupWithoutOneHasNone) {
    EXPECT_EQ(HQ::ArmingConvergence(0, 250), 250);
    EXPECT_EQ(HQ::ArmingConvergence(400, 250), 400);
    // A type value of 0 wins even over an entry's own 400.
    EXPECT_EQ(HQ::ArmingConvergence(400, 0), 0);
    EXPECT_EQ(HQ::ArmingConvergence(0, 0), 0);
}

TEST(ArmingValues, TheLoadBarCountsFuelStoresAndParatroopersAgainstTheCapacity) {
    HQ::LOADOUT_MASSES masses;
    masses.fuel = 200.0f;
    masses.tankFuel[1] = 100.0f;
    masses.stores[1] = 200.0f;
    HQ::ARMING_LOAD load;
    load.fullAmmoMass = 100.0f;
    load.cargoKind = 1;
    load.paratroopers = 1;
    // Capacity 900 (take-off over empty).
    HQ::LOAD_INDICATOR shown = HQ::ComputeLoadIndicator(Fighter(), masses, load, 150.0f, {});
    EXPECT_FLOAT_EQ(shown.load, 100.0f + 300.0f + 200.0f + 90.0f);
    // 690 of 900 is 0.7667, shown in thousandths as 767.
    EXPECT_EQ(shown.position, 767);
    shown = HQ::ComputeLoadIndicator(Fighter(), masses, load, 150.0f, {true, false});
    EXPECT_FLOAT_EQ(shown.load, 250.0f) << "the requested fuel alone without stores weight";
    // Far more than the capacity, so the bar stops at its full 1000.
    masses.stores[1] = 5000.0f;
    EXPECT_EQ(HQ::ComputeLoadIndicator(Fighter(), masses, load, 150.0f, {}).position, 1000);
}

}  // namespace
