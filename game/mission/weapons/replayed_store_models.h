#pragma once

// The models of a played film's rockets, bombs, drop tanks and torpedoes:
// each store the film names with a model of its table's place (a running
// torpedo its run model) gets that model shown in the world's scene, placed
// where its replayed path puts it with its nose along its velocity (a store
// held still keeps the heading it had). A store whose model the game lacks
// plays on unseen.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/maths/vector.h"
#include "mission/weapons/weapon_film.h"

class INTERFACE_OBJECT;
class REPLAYED_STORE;

// The model file of the weapon the film sample names; null for a bullet or
// a table place the game has not.
const char* ReplayedStoreModelName(const WEAPON_FILM_SAMPLE& weapon);

class REPLAYED_STORE_MODELS {
public:
    REPLAYED_STORE_MODELS();
    ~REPLAYED_STORE_MODELS();
    REPLAYED_STORE_MODELS(const REPLAYED_STORE_MODELS&) = delete;
    REPLAYED_STORE_MODELS& operator=(const REPLAYED_STORE_MODELS&) = delete;

    // The store's model from the file, replacing one it had; false (and
    // none shown) when the file gives no model.
    bool Show(WEAPON_FILM_KIND kind, int number, const char* modelName);
    void Remove(WEAPON_FILM_KIND kind, int number);
    void Clear();
    // Every store's model placed where the store is.
    void Place(const std::vector<REPLAYED_STORE>& stores);
    int Shown() const { return static_cast<int>(models_.size()); }
    // The model's world position; false for a store without one.
    bool ModelPosition(WEAPON_FILM_KIND kind, int number, VECTOR3& position) const;

private:
    struct MODEL;
    std::map<std::pair<WEAPON_FILM_KIND, int>, std::unique_ptr<MODEL>> models_;
};
