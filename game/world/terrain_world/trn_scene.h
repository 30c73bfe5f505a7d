#pragma once

// A terrain scene: one place of the terrain (a town, an airbase, a port)
// listed in "table.gsi", with its camp, centre and radius and the static
// airfields made from its runways. The loader makes one per record, in
// index order, and deletes them at unload; the queries below walk them.
// While its anti-aircraft guns fire, a scene sounds an air-raid siren
// (through SCENE_SIRENS): rising, looping while any gun fires, falling once
// the last has stopped and a 5-second hold has passed.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace TERRAIN_WORLD {

class STATIC_AF;
class AIRFIELD;
struct SCENE_INSTANCE;
struct SCENE_TYPE;

class TRN_SCENE {
public:
    // type is null when the record names no scene type of the table.
    TRN_SCENE(int sceneIndex, const SCENE_INSTANCE& sceneRecord, const SCENE_TYPE* sceneType);
    TRN_SCENE(const TRN_SCENE&) = delete;
    TRN_SCENE& operator=(const TRN_SCENE&) = delete;
    // Deletes the siren's sound and the scene's unit.
    ~TRN_SCENE();

    // Changes the camp of the scene and of its airfields; the territory
    // grid is dropped.
    void SetCamp(int newCamp);
    void AddAirfield(STATIC_AF* airfield) { airfields.push_back(airfield); }
    void RemoveAirfield(STATIC_AF* airfield);
    // The n-th airfield, null past the end.
    STATIC_AF* GetAirfield(int n) const;
    bool HasAirfield(const AIRFIELD* airfield) const;
    float Radius() const;
    int Kind() const;
    const VECTOR3& Centre() const;

    // A resource kind stored in the scene's production; answers what could
    // not be stored (all of it without production).
    std::int32_t DeliverResources(int kind, std::int32_t amount);
    // A visiting train or ship: the scene takes the cargo kinds it wants and
    // hands over those it offers, per its production's balance; balance per
    // kind is lowered by what it took and raised by what it gave. Nothing
    // without production.
    void ExchangeGoods(const std::int32_t cargo[3], const std::int32_t freeCapacity[3],
                       std::int32_t balance[3]);

    // Whether the scene's production has storages.
    bool HasResourceStorage() const;
    // How many of count items (a unit column) the scene's unit producers
    // can give, each of unitsPerItem units and the n needs (resource columns
    // 1 to n); taken, with a 20-minute reservation, with commit. 0 without
    // production or with n outside 0..31.
    std::int32_t RequestForUnit(int item, std::int32_t count, std::int32_t unitsPerItem, bool commit,
                                const std::int32_t* needs, int n);
    // An order for count items of the n needs each: their resources become
    // the scene's shortfall, which its exchanges then fill. Nothing without
    // production.
    void OrderUnits(std::int32_t count, const std::int32_t* needs, int n);

    // The siren's sounds: rising, falling and the loop between.
    enum SIREN_SOUND { kSirenRise = 4, kSirenFall = 5, kSirenLoop = 6 };
    // A gun of the scene starts firing.
    void StartSiren();
    // A gun stopped (gunStopped not 0), or the regular step while the siren
    // may sound.
    void UpdateSiren(int gunStopped);
    // The sound module: the siren's sound ended by itself.
    void SirenSoundFinished();

    int index;
    int camp = 0;
    int initialCamp = 0;
    int serverState = 0;
    const SCENE_INSTANCE* record;
    const SCENE_TYPE* type;
    std::vector<STATIC_AF*> airfields;  // not owned
    int sirenCount = 0;                 // guns firing now
    int sirenHold = 0;                  // game time the siren sounds on until
    int sirenRestart = 0;               // rise again at the next step
    int sirenSound = 0;                 // the playing source, 0 silent
    int sirenSoundNumber = 0;           // SIREN_SOUND of that source
    std::uint32_t unitHandle = 0;       // the scene's unit, 0 none

private:
    void StartSirenSound(int sound);
};

// Queries over the loaded scenes; null or 0 when none qualifies.
int CountScenes(int campMask, int kindMask);
TRN_SCENE* FindSceneContaining(const VECTOR3& p);
TRN_SCENE* FindNearestScene(const VECTOR3& p, int camp);
TRN_SCENE* FindNearestSceneOfKind(const VECTOR3& p, int kind, int camp);
// By the scene record's type (its index into the scene types), not its kind.
TRN_SCENE* FindNearestSceneOfType(const VECTOR3& p, int type, int camp);
// Cargo or paratroopers dropped at p: amounts per resource kind (0 to 2)
// go to the scenes with production whose radius plus the parachute resource
// radius reaches p, nearest first, each kind while some is left (kind 2
// first); amounts keep what no scene took. True when some scene was handed
// a part.
bool DeliverToScenes(const VECTOR3& p, std::int32_t amounts[3]);
// Of the scenes with production, the one nearest to any of the points
// (count x, y, z triples) among those whose radius plus the parachute
// resource radius reaches it; null when none does.
TRN_SCENE* NearestProducingScene(const float* points, int count);

}  // namespace TERRAIN_WORLD
