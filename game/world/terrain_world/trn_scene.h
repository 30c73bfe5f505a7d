#pragma once

// A terrain scene: one place of the terrain (a town, an airbase, a port)
// listed in "table.gsi", with its camp, centre and radius and the static
// airfields made from its runways. The loader makes one per record, in
// index order, and deletes them at unload; the queries below walk them.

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

    int index;
    int camp = 0;
    int initialCamp = 0;
    int serverState = 0;
    const SCENE_INSTANCE* record;
    const SCENE_TYPE* type;
    std::vector<STATIC_AF*> airfields;  // not owned
};

// Queries over the loaded scenes; null or 0 when none qualifies.
int CountScenes(int campMask, int kindMask);
TRN_SCENE* FindSceneContaining(const VECTOR3& p);
TRN_SCENE* FindNearestScene(const VECTOR3& p, int camp);
TRN_SCENE* FindNearestSceneOfKind(const VECTOR3& p, int kind, int camp);

}  // namespace TERRAIN_WORLD
