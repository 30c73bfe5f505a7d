/*
 * Offers living soldiers to the shot code as boxes and passes hits and blasts back to them. Bodies
 * builds the list, and the other methods take one of its entries and recover the soldier from the
 * unit pointer.
 */
#include "units/soldiers/soldier_shot_targets.h"

#include "mission/weapons/projectile.h"
#include "units/mission/shot_view.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_unit.h"

namespace AI {

namespace {

constexpr float kHalfWidth = 0.4f;
constexpr float kHeight = 1.8f;

// The cast is unchecked, so the body must be one that Bodies filled with a soldier.
SOLDIER& SoldierOf(const SHOT_BODY& body) {
    return static_cast<SOLDIER&>(*body.unit);
}

}  // namespace

void SOLDIER_SHOT_TARGETS::Bodies(std::vector<SHOT_BODY>& out) {
    for (SOLDIER* soldier : ActiveSoldiers()) {
        if (soldier->HitPoints() <= 0)
            continue;
        SHOT_BODY body;
        body.object = soldier;
        body.unit = soldier;
        // The box is relative to the soldier, centred on its origin in x and y, with its bottom at
        // height 0.
        body.box =
            UNIT_BOX{VECTOR3{-kHalfWidth, -kHalfWidth, 0.0f}, VECTOR3{kHalfWidth, kHalfWidth, kHeight}};
        body.side = soldier->Side();
        body.name = soldier->GetName();
        out.push_back(body);
    }
}

bool SOLDIER_SHOT_TARGETS::Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) {
    SOLDIER& soldier = SoldierOf(body);
    SHOT_VIEW view(shot);
    const UNIT_ATTACKER attacker = ShotAttacker(shot.OwnerSide(), view.FromPlayerPlane());
    // A refused hit returns before OnHit, so it has no hit effect and is reported as false.
    if (!soldier.TakeHit(shot.GetHitEnergy(soldier.GetVelocity()), &view, &attacker))
        return false;
    soldier.OnHit(shot.GetKind(), shot.IsLiveCharge() ? 1 : 0, -1, local);
    return true;
}

bool SOLDIER_SHOT_TARGETS::Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) {
    const UNIT_ATTACKER attacker = ShotAttacker(BlastSide(source), BlastFromPlayer(source));
    // A blast has no projectile, hence the null view; the damage arrives already worked out.
    return SoldierOf(body).TakeHit(damage, nullptr, &attacker);
}

int SOLDIER_SHOT_TARGETS::HitPoints(const SHOT_BODY& body) const {
    return SoldierOf(body).HitPoints();
}

}  // namespace AI
