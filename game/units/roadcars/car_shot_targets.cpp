/*
 * Offers the road cars and their trailers to the mission's hit tests as boxes and turns hits into
 * vehicle damage. Bodies lists a box for each active vehicle with hit points left. Shot and
 * Blasted are handed such a body, recover the vehicle from its unit pointer and pass it the damage
 * with the attacker's side.
 */
#include "units/roadcars/car_shot_targets.h"

#include "mission/weapons/projectile.h"
#include "units/mission/shot_view.h"
#include "units/roadcars/road_car.h"

namespace AI {

namespace {

constexpr float kHalfWidth = 1.25f;
constexpr float kHeight = 3.0f;

void AddBody(TRAILER& vehicle, std::vector<SHOT_BODY>& out) {
    if (!vehicle.IsActive() || vehicle.hitPoints <= 0)
        return;
    const CAR_TYPE_RECORD& record = vehicle.Record();
    SHOT_BODY body;
    body.object = &vehicle;
    body.unit = &vehicle;
    // The box is in the vehicle's own axes with y forward: rear length 4 and front length 3 give y
    // from -4 to 3.
    body.box = UNIT_BOX{VECTOR3{-kHalfWidth, -record.RearLength(), 0.0f},
                        VECTOR3{kHalfWidth, record.FrontLength(), kHeight}};
    body.side = vehicle.Side();
    body.name = vehicle.GetName();
    out.push_back(body);
}

// The downcast holds only for bodies made by AddBody, which stores a TRAILER in unit.
TRAILER& VehicleOf(const SHOT_BODY& body) {
    return static_cast<TRAILER&>(*body.unit);
}

}  // namespace

void ROADCAR_SHOT_TARGETS::Bodies(std::vector<SHOT_BODY>& out) {
    for (ROADCAR* car : ActiveRoadCars()) {
        AddBody(*car, out);
        for (int i = 0; i < car->TrailerCount(); ++i) AddBody(*car->TrailerAt(i), out);
    }
}

bool ROADCAR_SHOT_TARGETS::Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) {
    TRAILER& vehicle = VehicleOf(body);
    // A shot without an owner keeps its side but does not count as the player's.
    const CAR_ATTACKER attacker =
        ShotAttacker(shot.OwnerSide(), shot.Owner() != nullptr && shot.Owner()->IsPlayer());
    SHOT_VIEW view(shot);
    if (!vehicle.ApplyDamage(shot.GetHitEnergy(vehicle.GetVelocity()), 0, &attacker, &view))
        return false;
    vehicle.OnHit(shot.GetKind(), shot.IsLiveCharge() ? 1 : 0, -1, local);
    return true;
}

bool ROADCAR_SHOT_TARGETS::Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) {
    const CAR_ATTACKER attacker = ShotAttacker(BlastSide(source), BlastFromPlayer(source));
    return VehicleOf(body).ApplyDamage(damage, 0, &attacker);
}

int ROADCAR_SHOT_TARGETS::HitPoints(const SHOT_BODY& body) const {
    return VehicleOf(body).hitPoints;
}

}  // namespace AI
