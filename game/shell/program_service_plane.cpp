/*
 * Adapts the player's plane to the airfield services: queries read the plane's live fields, and
 * changes are written straight back, so nothing is cached here and each answer reflects the plane
 * at the time of the call. Masses of guns and racks are summed on demand. Writes are limited
 * before they are stored, and the cargo setters let the plane decide what it takes, then read the
 * result back for the caller. Several hooks of the interface are deliberately constant or empty,
 * because the plane has no separate state behind them.
 */
#include "shell/program_service_plane.h"

#include <algorithm>

#include "planes/plane_type_record.h"
#include "planes/player_plane.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"

namespace SHELL {

namespace {

constexpr int kDeck = 4;

float Sum3(const float values[3]) {
    return values[0] + values[1] + values[2];
}

}  // namespace

float PROGRAM_SERVICE_PLANE::CurrentFuel() {
    return plane_.fuel;
}

float PROGRAM_SERVICE_PLANE::FuelCapacity() {
    float capacity = 0.0f;
    for (const float group : plane_.fuelGroupCapacity) capacity += group;
    return capacity;
}

float PROGRAM_SERVICE_PLANE::OrderedFuel() {
    return plane_.fuelLoad;
}

// Counts the guns filled up plus the full payload, while OrderedPayload uses the racks' initial
// load. The two differ whenever the plane was ordered with less than its full payload.
float PROGRAM_SERVICE_PLANE::FullAmmunition() {
    return plane_.guns.fullAmmoMass + plane_.fullPayloadMass;
}

// With 40 of 100 left in the guns and racks of 50, 50 and 0 this gives 140; OrderedPayload would
// count the guns as 100 whatever has been fired.
float PROGRAM_SERVICE_PLANE::CurrentPayload() {
    return plane_.guns.ammoMass + Sum3(plane_.rackLoadMass);
}

float PROGRAM_SERVICE_PLANE::OrderedPayload() {
    return plane_.guns.fullAmmoMass + Sum3(plane_.initialRackLoadMass);
}

int PROGRAM_SERVICE_PLANE::Cost() {
    return plane_.TypeRecord().cost;
}

int PROGRAM_SERVICE_PLANE::HealthPercent() {
    // The cast drops the fraction before the clamp, so a condition of 99.9 shows as 99 and one of
    // 0.7 as 0.
    return std::clamp(static_cast<int>(plane_.condition), 0, 100);
}

int PROGRAM_SERVICE_PLANE::Camp() {
    return plane_.Side();
}

VECTOR3 PROGRAM_SERVICE_PLANE::Position() {
    return plane_.GetPosition();
}

bool PROGRAM_SERVICE_PLANE::Excluded() {
    return !plane_.InWorld();
}

int PROGRAM_SERVICE_PLANE::AirfieldScene() {
    const TERRAIN_WORLD::AIRFIELD* airfield = plane_.Airfield();
    // Index -1 stands for no scene: the plane is at no airfield, the airfield is of the deck kind,
    // or it has no scene attached.
    if (airfield == nullptr || airfield->kind == kDeck || airfield->scene == nullptr)
        return -1;
    return airfield->scene->index;
}

void PROGRAM_SERVICE_PLANE::StopEngines() {
    plane_.StopEngines();
}

void PROGRAM_SERVICE_PLANE::Repair(bool refit) {
    plane_.Repair(refit ? 1 : 0);
}

// The plane's state goes with its next regular state record.
void PROGRAM_SERVICE_PLANE::SendStateMessage() {}

void PROGRAM_SERVICE_PLANE::RefitKeepFuelDamage() {
    plane_.Repair(0);
}

void PROGRAM_SERVICE_PLANE::SetFuel(float fuel) {
    plane_.fuel = std::max(fuel, 0.0f);
    // Has to follow the write, since the update works from the plane's stored fuel.
    plane_.UpdateMassAndFuel();
}

void PROGRAM_SERVICE_PLANE::SetFuelAboveBase(float fuel) {
    // The amount is added to the fuel now in the tank; a negative amount drains it, and SetFuel
    // stops at zero.
    SetFuel(plane_.fuel + fuel);
}

// The flight model keeps no separate fuel or armament damage: a repair
// mends both with the rest.
bool PROGRAM_SERVICE_PLANE::FuelDamaged() {
    return false;
}

void PROGRAM_SERVICE_PLANE::RepairFuelDamage() {}

void PROGRAM_SERVICE_PLANE::RefitKeepArmamentDamage() {
    plane_.Repair(0);
}

void PROGRAM_SERVICE_PLANE::SetAmmunition(float ammunition) {
    // Only the guns' mass changes here, never the racks. With a full mass of 100, a request for
    // 130 stores 100 and one for -5 stores 0.
    plane_.guns.ammoMass = std::clamp(ammunition, 0.0f, plane_.guns.fullAmmoMass);
}

void PROGRAM_SERVICE_PLANE::AddAmmunition(float ammunition) {
    SetAmmunition(plane_.guns.ammoMass + ammunition);
}

bool PROGRAM_SERVICE_PLANE::ArmamentDamaged() {
    return false;
}

void PROGRAM_SERVICE_PLANE::RepairArmamentDamage() {}

void PROGRAM_SERVICE_PLANE::MarkRearmed() {}

int PROGRAM_SERVICE_PLANE::Role() {
    return plane_.planeClass;
}

bool PROGRAM_SERVICE_PLANE::TypeCarriesCargo() {
    return plane_.cargoKind != 0;
}

float PROGRAM_SERVICE_PLANE::Speed() {
    return plane_.trueAirspeed;
}

bool PROGRAM_SERVICE_PLANE::LoadCargo() {
    return plane_.LoadCargo();
}

int PROGRAM_SERVICE_PLANE::CargoType() {
    return plane_.cargoKind;
}

int PROGRAM_SERVICE_PLANE::Paratroopers() {
    // The count has meaning only for cargo kind 1; for other kinds it is reported as 0.
    return plane_.cargoKind == 1 ? plane_.paratrooperCount : 0;
}

// The caller's array must have room for every element of the plane's cargo masses.
void PROGRAM_SERVICE_PLANE::Goods(float amounts[3]) {
    std::copy(std::begin(plane_.cargoMass), std::end(plane_.cargoMass), amounts);
}

void PROGRAM_SERVICE_PLANE::UnloadCargo() {
    plane_.UnloadCargo();
}

void PROGRAM_SERVICE_PLANE::SetGoods(const float amounts[3], float taken[3]) {
    plane_.LoadCargoAmounts(amounts[0], amounts[1], amounts[2]);
    // Reads the masses back instead of echoing the request, so the caller learns what the plane
    // holds after loading.
    Goods(taken);
}

int PROGRAM_SERVICE_PLANE::SetParatrooperWeight(float weight) {
    // The weight goes in as the second of the three cargo amounts, with the other two at zero. The
    // returned head count comes from the plane, not from a division here.
    plane_.LoadCargoAmounts(0.0f, weight, 0.0f);
    return Paratroopers();
}

}  // namespace SHELL
