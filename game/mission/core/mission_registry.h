#pragma once

// The mission's object registry: every object of a flight announces itself
// when it comes and goes. The registry keeps the typed lists the mission
// runtime walks, links planes and offline projectiles into the cell tables
// and asks for the film's birth and death records. The film, the session's
// game-object registration and the target selection sit above this module
// and act through REGISTRY_SERVICES.

#include <algorithm>
#include <list>
#include <unordered_map>

#include "mission/player/target_selection.h"
#include "world/grids/cell_table.h"

class INTERFACE_OBJECT;

class REGISTRY_SERVICES {
public:
    virtual ~REGISTRY_SERVICES() = default;
    virtual void FilmBirth(INTERFACE_OBJECT& object) = 0;
    virtual void FilmDeath(INTERFACE_OBJECT& object) = 0;
    virtual void RegisterGameObject(INTERFACE_OBJECT& object, bool add) = 0;
    virtual bool Online() = 0;
    virtual bool PlayingFilm() = 0;
    // The player's side (planes of it go to the player's side list).
    virtual int PlayerSide() = 0;
    virtual void RefreshTargets() = 0;
    // The removed object was the current target of a list: choose the next.
    virtual void MoveTargetOn(INTERFACE_OBJECT& removed) = 0;
    virtual void ReleaseNetworkObject(INTERFACE_OBJECT& plane) = 0;
};

// Services that record nothing and answer "offline, no film, side 0": the
// registry of a mission whose upper parts installed none.
class NO_REGISTRY_SERVICES : public REGISTRY_SERVICES {
public:
    void FilmBirth(INTERFACE_OBJECT&) override {}
    void FilmDeath(INTERFACE_OBJECT&) override {}
    void RegisterGameObject(INTERFACE_OBJECT&, bool) override {}
    bool Online() override { return false; }
    bool PlayingFilm() override { return false; }
    int PlayerSide() override { return 0; }
    void RefreshTargets() override {}
    void MoveTargetOn(INTERFACE_OBJECT&) override {}
    void ReleaseNetworkObject(INTERFACE_OBJECT&) override {}
};

// A list of the registry: order of arrival, each object once. An index by
// object keeps adding, finding and removing constant in time (thousands of
// projectiles come and go every second).
class REGISTRY_LIST {
public:
    void Add(INTERFACE_OBJECT* object) {
        if (!Contains(object))
            index_.emplace(object, objects_.insert(objects_.end(), object));
    }
    bool Remove(INTERFACE_OBJECT* object) {
        const auto it = index_.find(object);
        if (it == index_.end())
            return false;
        objects_.erase(it->second);
        index_.erase(it);
        return true;
    }
    bool Contains(INTERFACE_OBJECT* object) const { return index_.count(object) != 0; }
    int Count() const { return static_cast<int>(objects_.size()); }
    void Clear() {
        objects_.clear();
        index_.clear();
    }
    const std::list<INTERFACE_OBJECT*>& Objects() const { return objects_; }

private:
    std::list<INTERFACE_OBJECT*> objects_;
    std::unordered_map<INTERFACE_OBJECT*, std::list<INTERFACE_OBJECT*>::iterator> index_;
};

class MISSION_REGISTRY {
public:
    MISSION_REGISTRY(REGISTRY_SERVICES& services, CELL_TABLE& planeCells, CELL_TABLE& objectCells);

    void AddPlane(INTERFACE_OBJECT& plane, int side, bool isPlayer);
    void RemovePlane(INTERFACE_OBJECT& plane);
    void AddParachutist(INTERFACE_OBJECT& parachutist);
    void RemoveParachutist(INTERFACE_OBJECT& parachutist);
    // state 2: only the moving bodies (and the kind lists). A bullet or
    // shell (kind 5) joins the film's list with a birth record only when
    // filmed (rounds without a tracer are not); its death is filmed when
    // its birth was.
    void AddProjectile(INTERFACE_OBJECT& projectile, int kind, int state, bool filmed = true);
    void RemoveProjectile(INTERFACE_OBJECT& projectile, int kind);
    void AddBomb(INTERFACE_OBJECT& bomb, bool add);
    void AddTorpedo(INTERFACE_OBJECT& torpedo, bool add);
    void AddCartridge(INTERFACE_OBJECT& cartridge, bool add);
    void AddShip(INTERFACE_OBJECT& ship, bool add);
    void AddTank(INTERFACE_OBJECT& tank, bool add);
    void AddPlanePart(INTERFACE_OBJECT& part, bool add);
    void AddGroundObject(INTERFACE_OBJECT& object, bool add);
    // Moves an object of a cell table to its current position.
    static void UpdateCell(CELL_TABLE& table, INTERFACE_OBJECT& object);

    // The mission's take-down empties the lists in its order: the planes
    // (gun owners, side lists, planes seen), the units (with parachutists),
    // then the moving bodies and every projectile, bomb, torpedo and part list.
    void ClearPlanes();
    void ClearUnits();
    void ClearBodies();

    REGISTRY_LIST movingBodies, units, parachutists, gunOwners, playerSidePlanes, otherSidePlanes, bombs,
        torpedoes, projectiles5, projectiles8, projectiles8Online, projectiles, planeParts, filmPlaneParts,
        groundObjects;
    // Planes the mission runtime has seen; a removed plane leaves it.
    REGISTRY_LIST planesSeen;
    // The player's hostile and friendly plane lists and targets, by the
    // sides' hostility (GAME_LOG::AreSidesHostile) to the player's camp.
    MISSION_LOOP::TARGET_LISTS targets;

private:
    // Moving bodies with a list of their own and film records.
    void AddFilmedBody(REGISTRY_LIST& list, INTERFACE_OBJECT& body, bool add);
    REGISTRY_SERVICES& services_;
    CELL_TABLE& planeCells_;
    CELL_TABLE& objectCells_;
};
