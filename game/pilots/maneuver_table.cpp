// The table of the forty-nine manoeuvre factories, in the order the
// registry lists them.

#include "pilots/maneuver_table.h"

#include <array>

#include "pilots/carrier/carrier_landing.h"
#include "pilots/carrier/carrier_takeoff.h"
#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/dive.h"
#include "pilots/dive_attack.h"
#include "pilots/fly_turn.h"
#include "pilots/hard_turn.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/landing/landing.h"
#include "pilots/landing/taxi_to_stop.h"
#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_family.h"
#include "pilots/near_aiming.h"
#include "pilots/recover_level.h"
#include "pilots/rolls.h"
#include "pilots/ship_attack.h"
#include "pilots/turn_to_point.h"
#include "pilots/vertical_aerobatics.h"
#include "pilots/working_maneuvers.h"

namespace PILOTS {

namespace {
// The aerobatic figures, the rolls, the working manoeuvres, the turns
// toward a point and the ship attacks.
// clang-format off
const MNVRFACTORY& (*const kFigureFactories[])() = {
    &LoopFactory,
    &ImmelmanFactory,
    &TurnoverFactory,
    &ClimboverFactory,
    &HalfCubanFactory,
    &HalfCubanDownFactory,
    &FullRollFactory,
    &RollFactory,
    &SnapRollFactory,
    &DownRollFactory,
    &SideslipFactory,
    &ClimbFactory,
    &GlideFactory,
    &BattleTurnFactory,
    &FlyTurn2Org3Factory,
    &FlyTurn2Factory,
    &BombShipFactory,
    &TorpedoShipFactory,
};
// clang-format on
constexpr std::size_t kFigureCount = sizeof(kFigureFactories) / sizeof(kFigureFactories[0]);
// The spins, spirals, ground runs and aerobatic figures of the family.
constexpr std::size_t kFamilyCount = 12;

std::array<const MNVRFACTORY*, 19 + kFigureCount + kFamilyCount> MakeTable() {
    std::array<const MNVRFACTORY*, 19 + kFigureCount + kFamilyCount> table{};
    std::size_t n = 0;
    table[n++] = &LevelFlightFactory();
    table[n++] = &RecoverLevelFactory();
    table[n++] = &AvoidGroundFactory();
    table[n++] = &HardTurnFactory();
    table[n++] = &FlyTurnFactory();
    table[n++] = &DiveFactory();
    table[n++] = &Dive2Factory();
    table[n++] = &FlyTurnFullFactory();
    table[n++] = &HardTurn90Factory();
    table[n++] = &HardTurn180Factory();
    table[n++] = &NearAimingFactory();
    table[n++] = &Dive2OrgFactory();
    table[n++] = &Dive2TgtFactory();
    for (const auto factory : kFigureFactories) table[n++] = &factory();
    // The landing pattern, landing, taxiing and the carrier's take-off, pattern and landing.
    table[n++] = &Fly2LandingFactory();
    table[n++] = &LandingFactory();
    table[n++] = &Taxi2StopFactory();
    table[n++] = &CarrierTakeoffFactory();
    table[n++] = &CarrierFly2Factory();
    table[n++] = &CarrierLandingFactory();
    for (const MNVRFACTORY* family : ManeuverFamilyFactories()) table[n++] = family;
    return table;
}
}  // namespace

std::span<const MNVRFACTORY* const> ManeuverFactoryTable() {
    static const auto table = MakeTable();
    return table;
}

}  // namespace PILOTS
