// The plane as the airfield services reach it: what they read of its
// fuel, ammunition, stores and cargo, and the refills they ask for mapped
// onto the plane's own refill operations.

#include <algorithm>

#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"
#include "planes/core/plane_service.h"
#include "planes/core/plane_type_list.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"

namespace PLANES {

namespace {

// The key handed to physData.Float to look up the capacity, not an amount of fuel.
constexpr int kFuelCapacity = 532;
constexpr int kTransport = 5;
constexpr int kDeck = 4;

// Adds up bombs, rockets and torpedoes over the plane's racks. Empty rack slots are null and must
// be skipped; a plane with no racks gives 0.
float StoresMass(const PLANE& plane) {
    float mass = 0.0f;
    for (const PLN_BAY_OR_RACK* rack : plane.racks)
        if (rack != nullptr)
            mass += static_cast<float>(rack->bombMass) + rack->rocketMass + rack->torpedoMass;
    return mass;
}

}  // namespace

float PLANE_SERVICE::CurrentFuel() {
    return plane_.fuel;
}

float PLANE_SERVICE::FuelCapacity() {
    return plane_.TypeInfo().physData.Float(kFuelCapacity);
}

float PLANE_SERVICE::OrderedFuel() {
    return plane_.fuelLoad;
}

float PLANE_SERVICE::FullAmmunition() {
    return plane_.guns.fullAmmoMass;
}

// Summed afresh from the racks on each call, so it follows their present masses, while
// OrderedPayload uses the initial rack loads. With full guns of 100 and initial loads of 500, 0
// and 200, the ordered payload is 800 whatever still hangs on the racks.
float PLANE_SERVICE::CurrentPayload() {
    return plane_.guns.ammoMass + StoresMass(plane_);
}

float PLANE_SERVICE::OrderedPayload() {
    return plane_.guns.fullAmmoMass + plane_.initialRackLoadMass[0] + plane_.initialRackLoadMass[1] +
           plane_.initialRackLoadMass[2];
}

int PLANE_SERVICE::Cost() {
    return plane_.GetCost();
}

// The airframe's strength as a share of its full 100.
int PLANE_SERVICE::HealthPercent() {
    // The cast drops any fraction before the clamp: 99.7 gives 99, 0.4 gives 0 and 130 gives 100.
    return std::clamp(static_cast<int>(plane_.GetStrength()), 0, 100);
}

int PLANE_SERVICE::Camp() {
    return plane_.Side();
}

VECTOR3 PLANE_SERVICE::Position() {
    return plane_.GetPosition();
}

// A plane still flying asks for no service away from an airfield.
bool PLANE_SERVICE::Excluded() {
    return plane_.flightState == 1 || plane_.flightState == 2;
}

// Gives -1 when the plane has no airfield, when the field is a deck, or when it has no scene, so
// callers must test for that before using the result as an index. The null test on the field has
// to come first, as the later tests read through it.
int PLANE_SERVICE::AirfieldScene() {
    const TERRAIN_WORLD::AIRFIELD* field = plane_.Airfield();
    if (field == nullptr || field->kind == kDeck || field->scene == nullptr)
        return -1;
    return field->scene->index;
}

void PLANE_SERVICE::StopEngines() {
    plane_.StopEngines();
}

void PLANE_SERVICE::Repair(bool refit) {
    plane_.Repair(refit ? 1 : 0);
}

void PLANE_SERVICE::SendStateMessage() {
    plane_.SendSupplies();
}

void PLANE_SERVICE::RefitKeepFuelDamage() {
    plane_.RefitDropTanks();
}

void PLANE_SERVICE::SetFuel(float fuel) {
    plane_.SetFuel(fuel);
}

void PLANE_SERVICE::SetFuelAboveBase(float fuel) {
    plane_.AddFuel(fuel);
}

// The fuel damage calls of this interface act on drop tanks: this one reports whether they are
// requested, and RepairFuelDamage removes them.
bool PLANE_SERVICE::FuelDamaged() {
    return plane_.DropTanksRequested();
}

void PLANE_SERVICE::RepairFuelDamage() {
    plane_.RemoveDropTanks();
}

void PLANE_SERVICE::RefitKeepArmamentDamage() {
    plane_.RearmOrdnance();
}

void PLANE_SERVICE::SetAmmunition(float ammunition) {
    plane_.SetAmmunition(ammunition, 0);
}

void PLANE_SERVICE::AddAmmunition(float ammunition) {
    plane_.AddAmmunition(ammunition, 0);
}

// Ordnance is handled the same way, with a request for it standing as the damage answer.
bool PLANE_SERVICE::ArmamentDamaged() {
    return plane_.OrdnanceRequested();
}

void PLANE_SERVICE::RepairArmamentDamage() {
    plane_.RemoveOrdnance();
}

void PLANE_SERVICE::MarkRearmed() {
    plane_.noAutoReload = 1;
}

int PLANE_SERVICE::Role() {
    return plane_.planeClass;
}

bool PLANE_SERVICE::TypeCarriesCargo() {
    return plane_.planeClass == kTransport;
}

float PLANE_SERVICE::Speed() {
    return plane_.groundSpeed;
}

bool PLANE_SERVICE::LoadCargo() {
    return plane_.LoadCargo();
}

int PLANE_SERVICE::CargoType() {
    return plane_.cargoKind;
}

// The count holds only for cargo kind 1; with another kind aboard the answer is 0, whatever
// paratrooperCount contains.
int PLANE_SERVICE::Paratroopers() {
    return plane_.cargoKind == 1 ? plane_.paratrooperCount : 0;
}

// Writes all three entries in every case, with zeros for cargo kinds below 2, so the caller need
// not clear the array.
void PLANE_SERVICE::Goods(float amounts[3]) {
    for (int kind = 0; kind < 3; ++kind)
        amounts[kind] = plane_.cargoKind >= 2 ? plane_.cargoMass[kind] : 0.0f;
}

void PLANE_SERVICE::UnloadCargo() {
    plane_.UnloadCargo();
}

// Replaces the cargo instead of adding to it. Goods runs last, so taken reports what the plane
// holds after loading, which callers should use in place of the amounts they asked for.
void PLANE_SERVICE::SetGoods(const float amounts[3], float taken[3]) {
    plane_.UnloadCargo();
    plane_.LoadCargoAmounts(amounts[0], amounts[1], amounts[2]);
    Goods(taken);
}

// The weight goes in as the second of the three amounts, and the result is a head count read back
// from the plane, not a weight.
int PLANE_SERVICE::SetParatrooperWeight(float weight) {
    plane_.UnloadCargo();
    plane_.LoadCargoAmounts(0.0f, weight, 0.0f);
    return Paratroopers();
}

}  // namespace PLANES
