/*
 * Sorts arriving and leaving mission objects into lists and passes the news on to the film, the
 * session and the target selection through REGISTRY_SERVICES. Each Add call should be matched by
 * its Remove call, or by the same method with add false. Planes and parachutists share one cell
 * table, offline projectiles use the other. The Clear methods empty lists only: they call no
 * service and unlink no cell node.
 */
#include "mission/core/mission_registry.h"

#include "mission/core/area_query.h"
#include "mission/records/game_log.h"
#include "world/objects/interface_object.h"

// The target lists are a public member declared before services_, so they are built first; that is
// why the parameter is used for PlayerSide here and not the member.
MISSION_REGISTRY::MISSION_REGISTRY(REGISTRY_SERVICES& services, CELL_TABLE& planeCells,
                                   CELL_TABLE& objectCells)
    : targets([](int planeSide, int camp) { return GAME_LOG::AreSidesHostile(planeSide, camp) != 0; },
              services.PlayerSide()),
      services_(services),
      planeCells_(planeCells),
      objectCells_(objectCells) {}

// Serves both the first link and later moves. Only x and y choose the cell; height plays no part.
void MISSION_REGISTRY::UpdateCell(CELL_TABLE& table, INTERFACE_OBJECT& object) {
    const VECTOR3 p = object.ModelPosition();
    table.Place(object.cellNode, p.x, p.y);
}

void MISSION_REGISTRY::AddPlane(INTERFACE_OBJECT& plane, int side, bool isPlayer) {
    services_.FilmBirth(plane);
    services_.RegisterGameObject(plane, true);
    gunOwners.Add(&plane);
    units.Add(&plane);
    plane.cellNode.category = AREA_CATEGORY::kPlane;
    UpdateCell(planeCells_, plane);
    targets.Enter(&plane, side, isPlayer);
    // The player's own plane is a unit, a gun owner and known to the target lists, but joins
    // neither side list.
    if (isPlayer)
        return;
    if (side == services_.PlayerSide()) {
        playerSidePlanes.Add(&plane);
        services_.RefreshTargets();
    } else {
        otherSidePlanes.Add(&plane);
    }
}

// Undoes AddPlane without being told the side or whether it was the player's plane, so it tries
// each list.
void MISSION_REGISTRY::RemovePlane(INTERFACE_OBJECT& plane) {
    services_.FilmDeath(plane);
    services_.RegisterGameObject(plane, false);
    gunOwners.Remove(&plane);
    units.Remove(&plane);
    planeCells_.Remove(plane.cellNode);
    targets.Leave(&plane);
    // A plane that was in a side list may have been its current target.
    if (playerSidePlanes.Remove(&plane) || otherSidePlanes.Remove(&plane))
        services_.MoveTargetOn(plane);
    if (services_.Online())
        services_.ReleaseNetworkObject(plane);
    planesSeen.Remove(&plane);
}

void MISSION_REGISTRY::AddParachutist(INTERFACE_OBJECT& parachutist) {
    services_.FilmBirth(parachutist);
    services_.RegisterGameObject(parachutist, true);
    parachutists.Add(&parachutist);
    parachutist.cellNode.category = AREA_CATEGORY::kParachutist;
    UpdateCell(planeCells_, parachutist);
    units.Add(&parachutist);
}

void MISSION_REGISTRY::RemoveParachutist(INTERFACE_OBJECT& parachutist) {
    services_.FilmDeath(parachutist);
    services_.RegisterGameObject(parachutist, false);
    parachutists.Remove(&parachutist);
    planeCells_.Remove(parachutist.cellNode);
    units.Remove(&parachutist);
}

// Examples: kind 5, state 0, unfilmed and offline joins movingBodies and projectiles and gets a
// cell. Kind 8, state 0, online joins movingBodies, projectiles8Online and projectiles8 with a
// birth record, but gets no cell.
void MISSION_REGISTRY::AddProjectile(INTERFACE_OBJECT& projectile, int kind, int state, bool filmed) {
    movingBodies.Add(&projectile);
    if (kind == 5 && filmed) {
        projectiles5.Add(&projectile);
        services_.FilmBirth(projectile);
    }
    if (state != 2) {
        const bool online = services_.Online();
        if (online && kind == 8)
            projectiles8Online.Add(&projectile);
        else
            projectiles.Add(&projectile);
        if (!online) {
            projectile.cellNode.category = AREA_CATEGORY::kProjectile;
            UpdateCell(objectCells_, projectile);
        }
    }
    if (kind == 8) {
        projectiles8.Add(&projectile);
        services_.FilmBirth(projectile);
    }
}

// The state and the online flag of the arrival are not passed in, so the projectile is taken out
// of both general lists and the cell table, whichever it had joined. The kind must be the one
// given to AddProjectile, or its kind list keeps the pointer.
void MISSION_REGISTRY::RemoveProjectile(INTERFACE_OBJECT& projectile, int kind) {
    movingBodies.Remove(&projectile);
    // Remove tells whether the birth was filmed, so an unfilmed round gets no death record.
    if (kind == 5 && projectiles5.Remove(&projectile))
        services_.FilmDeath(projectile);
    projectiles8Online.Remove(&projectile);
    projectiles.Remove(&projectile);
    objectCells_.Remove(projectile.cellNode);
    if (kind == 8 && projectiles8.Remove(&projectile))
        services_.FilmDeath(projectile);
}

namespace {

void Both(REGISTRY_LIST& a, REGISTRY_LIST& b, INTERFACE_OBJECT* object, bool add) {
    if (add) {
        a.Add(object);
        b.Add(object);
    } else {
        a.Remove(object);
        b.Remove(object);
    }
}

}  // namespace

// The lists ignore a repeated add, but the film record is asked for on each call, so call this
// once per arrival and once per departure.
void MISSION_REGISTRY::AddFilmedBody(REGISTRY_LIST& list, INTERFACE_OBJECT& body, bool add) {
    Both(movingBodies, list, &body, add);
    if (add)
        services_.FilmBirth(body);
    else
        services_.FilmDeath(body);
}

void MISSION_REGISTRY::AddBomb(INTERFACE_OBJECT& bomb, bool add) {
    AddFilmedBody(bombs, bomb, add);
}

void MISSION_REGISTRY::AddTorpedo(INTERFACE_OBJECT& torpedo, bool add) {
    AddFilmedBody(torpedoes, torpedo, add);
}

void MISSION_REGISTRY::AddCartridge(INTERFACE_OBJECT& cartridge, bool add) {
    if (add)
        movingBodies.Add(&cartridge);
    else
        movingBodies.Remove(&cartridge);
}

void MISSION_REGISTRY::AddShip(INTERFACE_OBJECT& ship, bool add) {
    if (add)
        units.Add(&ship);
    else
        units.Remove(&ship);
}

void MISSION_REGISTRY::AddTank(INTERFACE_OBJECT& tank, bool add) {
    if (add) {
        units.Add(&tank);
        services_.RefreshTargets();
    } else {
        units.Remove(&tank);
        // As with planes, the tank leaves the list before the next target is chosen.
        services_.MoveTargetOn(tank);
    }
}

void MISSION_REGISTRY::AddPlanePart(INTERFACE_OBJECT& part, bool add) {
    // While a film plays, a part goes only to filmPlaneParts and stays out of the moving bodies.
    if (add && services_.PlayingFilm()) {
        filmPlaneParts.Add(&part);
        return;
    }
    // Reached by a removal or by an add outside a film. Taking the part from all three lists means
    // a removal works even if the film has started or stopped since the part was added.
    filmPlaneParts.Remove(&part);
    Both(movingBodies, planeParts, &part, add);
}

void MISSION_REGISTRY::AddGroundObject(INTERFACE_OBJECT& object, bool add) {
    if (add)
        groundObjects.Add(&object);
    else
        groundObjects.Remove(&object);
}

// The planes stay in units until ClearUnits.
void MISSION_REGISTRY::ClearPlanes() {
    for (REGISTRY_LIST* list : {&gunOwners, &playerSidePlanes, &otherSidePlanes, &planesSeen}) list->Clear();
    targets.Clear();
}

void MISSION_REGISTRY::ClearUnits() {
    units.Clear();
    parachutists.Clear();
}

void MISSION_REGISTRY::ClearBodies() {
    for (REGISTRY_LIST* list : {&movingBodies, &bombs, &torpedoes, &projectiles5, &projectiles8,
                                &projectiles8Online, &projectiles, &planeParts, &filmPlaneParts})
        list->Clear();
}
