/*
 * Turns a store let go by a plane into a projectile of the running mission. Each Make method first
 * asks the mission for its projectile list and stores world, then copies the kept model, builds
 * the projectile with the owner from OwnerOf, shows it if it has a model and adds it to the list.
 * The same methods raise the counts in entered_, which NoteStores logs and clears.
 */
#include "planes/hosts/program_plane_stores.h"

#include <memory>

#include "core/base/debug_log.h"
#include "flight/bodies/cylindrical_body_adapter.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/preloaded_models.h"
#include "mission/weapons/rocket.h"
#include "mission/weapons/torpedo.h"
#include "planes/core/plane.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

// A copy of the mission's kept model of the store, for the store in flight
// to own; null when the mission keeps none.
OBJECT* StoreModelCopy(const OBJECT* kept) {
    // Each store gets its own copy, so the kept model stays available for the next release.
    return kept != nullptr ? new OBJECT(*kept) : nullptr;
}

// The store in flight shows the model it was given in the world's scene.
template <typename STORE>
std::unique_ptr<STORE> Shown(std::unique_ptr<STORE> store, const OBJECT* given) {
    // The pointer serves only as a test for a model here; a store without one is still returned,
    // but never shown.
    if (given != nullptr)
        store->Show();
    return store;
}

}  // namespace

PROJTILE_OWNER& PROGRAM_PLANE_STORES::OwnerOf(PLANES::PLANE& plane) {
    // Remote is tested first, so a remote plane is kind 2 even when IsFree is nonzero. A local
    // plane is kind 1 when IsFree is nonzero and kind 0 otherwise.
    const int kind = plane.IsRemote() ? 2 : (plane.IsFree() != 0 ? 1 : 0);
    return owners_.Of(plane, kind);
}

void PROGRAM_PLANE_STORES::MakeRocket(PLANES::PLANE& plane, const PHYS_ROUND_BODY& body, int storeClass,
                                      int country) {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    // Without a list or a world the release has no effect and isn't counted. Returning before the
    // model is copied leaves nothing to free.
    if (live == nullptr || world == nullptr)
        return;
    const PRELOADED_MODELS& kept = PRELOADED_MODELS::Program();
    OBJECT* model = StoreModelCopy(kept.GetPreloadedRocketFlightModel(storeClass, country));
    // The raw pointer goes both to the rocket and to Shown, which needs it to know whether there
    // is a model to show.
    live->Add(
        Shown(std::make_unique<ROCKET>(*world, body, &OwnerOf(plane), model, storeClass, country), model));
    ++entered_[0];
}

void PROGRAM_PLANE_STORES::MakeBomb(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass,
                                    int country, bool dropTank) {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    if (live == nullptr || world == nullptr)
        return;
    const CYLINDRICAL_BODY_ADAPTER launched(body);
    const PRELOADED_MODELS& kept = PRELOADED_MODELS::Program();
    // Drop tanks are BOMB objects too; the flag picks their model here, is passed on to the BOMB
    // and selects their counter below.
    OBJECT* model = StoreModelCopy(dropTank ? kept.GetPreloadedDropTankModel(storeClass, country)
                                            : kept.GetPreloadedBombModel(storeClass, country));
    // The ground height and surface type are those under the plane at the moment of release.
    live->Add(Shown(std::make_unique<BOMB>(*world, launched, &OwnerOf(plane), model, storeClass, country,
                                           dropTank, plane.GroundZ(), plane.SurfaceTypeUnder()),
                    model));
    // Slot 2 counts drop tanks and slot 1 bombs, the order in which NoteStores prints them.
    ++entered_[dropTank ? 2 : 1];
}

void PROGRAM_PLANE_STORES::MakeTorpedo(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body,
                                       int storeClass, int country) {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    if (live == nullptr || world == nullptr)
        return;
    const CYLINDRICAL_BODY_ADAPTER launched(body);
    OBJECT* model = StoreModelCopy(PRELOADED_MODELS::Program().GetPreloadedTorpedoModel(storeClass, country));
    // Like a bomb, a torpedo starts with the ground height and surface found under its plane.
    live->Add(Shown(std::make_unique<TORPEDO>(*world, launched, &OwnerOf(plane), model, storeClass, country,
                                              plane.GroundZ(), plane.SurfaceTypeUnder()),
                    model));
    ++entered_[3];
}

void PROGRAM_PLANE_STORES::NoteStores() {
    // A mission in which no store entered leaves no line in the log.
    if (entered_[0] + entered_[1] + entered_[2] + entered_[3] == 0)
        return;
    DebugLogPrintf(nullptr,
                   "Plane stores in the mission: %d rockets, %d bombs, %d drop tanks, %d torpedoes entered\n",
                   entered_[0], entered_[1], entered_[2], entered_[3]);
    // Cleared after printing, so the next call reports only stores that entered since this one.
    for (int& n : entered_) n = 0;
}

}  // namespace PLANES
