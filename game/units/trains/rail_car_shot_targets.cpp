/*
 * Offers the active rail cars to the shot code as boxes and turns hits and blasts on them into car
 * damage. Bodies fills the list, and the other calls get one of its entries back and reach the car
 * through the entry's unit pointer.
 */
#include "units/trains/rail_car_shot_targets.h"

#include "mission/weapons/projectile.h"
#include "units/mission/shot_view.h"
#include "units/trains/rail_car.h"

namespace AI {

namespace {

constexpr float kHalfWidth = 1.5f;
constexpr float kHeight = 4.0f;

// The cast holds because Bodies puts nothing but a RAILCAR in unit.
RAILCAR& CarOf(const SHOT_BODY& body) {
    return static_cast<RAILCAR&>(*body.unit);
}

}  // namespace

void RAILCAR_SHOT_TARGETS::Bodies(std::vector<SHOT_BODY>& out) {
    for (RAILCAR* car : ActiveRailCars()) {
        if (car->worldObject == nullptr || !car->IsAlive())
            continue;
        SHOT_BODY body;
        body.object = car->worldObject;
        body.unit = car;
        // The box is in the car's own axes, y running forward: with a rear length of 6 and a front
        // length of 5, y goes from -6 to 5.
        body.box = UNIT_BOX{VECTOR3{-kHalfWidth, -car->Record().RearLength(), 0.0f},
                            VECTOR3{kHalfWidth, car->Record().FrontLength(), kHeight}};
        body.side = car->side;
        body.name = car->Name();
        out.push_back(body);
    }
}

bool RAILCAR_SHOT_TARGETS::Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& /*local*/) {
    const UNIT_ATTACKER attacker =
        ShotAttacker(shot.OwnerSide(), shot.Owner() != nullptr && shot.Owner()->IsPlayer());
    SHOT_VIEW view(shot);
    return CarOf(body).ApplyDamage(shot.GetHitEnergy(VECTOR3{0.0f, 0.0f, 0.0f}), 0, &attacker, &view);
}

bool RAILCAR_SHOT_TARGETS::Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) {
    const UNIT_ATTACKER attacker = ShotAttacker(BlastSide(source), BlastFromPlayer(source));
    return CarOf(body).ApplyDamage(damage, 0, &attacker);
}

int RAILCAR_SHOT_TARGETS::HitPoints(const SHOT_BODY& body) const {
    return CarOf(body).hitPoints;
}

}  // namespace AI
