#pragma once

// The terms every loadout list is built from: the game definition's store
// switches and ordnance dates, the store tables' masses and names, and what
// the type and the plane's present load derive (heavy, the stores budget,
// the mounts' conflicts).

#include <cstdint>

#include "planes/core/plane_type_loadout.h"

struct GAME_DEF_RULES;

namespace HQ {

struct LOADOUT_MASSES;
struct LOADOUT_CHOICE;

// The game's rules; no definition is an offline game, which allows every
// store and lets the player choose the rocket fuse.
struct LOADOUT_RULES {
    const GAME_DEF_RULES* definition = nullptr;
    std::uint32_t now = 0;  // calendar seconds

    bool RocketsAllowed(int planeClass) const;
    bool BombsAllowed(int planeClass) const;
    bool TorpedoesAllowed() const;
    // 0 from the rocket table, 1 the player's choice, 2 off.
    int RocketFuseType() const;
    // Offline, or cargo allowed for every plane class ("Type" 1).
    bool CargoForEveryClass() const;
};

enum class STORE_KIND { kBomb, kRocket, kTorpedo };

// A kind the dates never let the type carry, one outside its dates now,
// or one that may be chosen.
enum class ORDNANCE_DATE { kNever, kClosed, kOpen };
ORDNANCE_DATE OrdnanceDate(const LOADOUT_RULES& rules, STORE_KIND kind, int storeClass, int country);

// One store of a kind for a country (the kind's first record when the
// country has none); mass 0 and an empty name without a record.
struct STORE_FACTS {
    float mass = 0.0f;
    const char* name = "";
    bool defaultFuse = false;  // rockets
};
STORE_FACTS FindStoreFacts(STORE_KIND kind, int storeClass, int country);

// The type's maximum load words.
LOADOUT_CHOICE TypeMaxima(const PLANES::PLANE_TYPE_LOADOUT& type);
// The centre special flag: bit 31 of the type's centre maximum rack word.
bool CentreSpecial(const PLANES::PLANE_TYPE_LOADOUT& type);
bool IsHeavy(const PLANES::PLANE_TYPE_LOADOUT& type, int planeClass);
// The smaller of the maximum stores mass and what the take-off mass leaves
// (101 %) after the empty plane and its fuel.
float StoresBudget(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses);
bool WingRocketsBlockBombs(const PLANES::PLANE_TYPE_LOADOUT& type);
bool WingRocketsBlockTorpedoes(const PLANES::PLANE_TYPE_LOADOUT& type);
// The centre load a cargo kind takes (90 kg a paratrooper, the whole or
// half the centre load limit).
float CargoLoad(const PLANES::PLANE_TYPE_LOADOUT& type, int cargoKind);

// A mass as the loadout texts show it: the precise conversion (pounds as
// kilograms x 2.205, rounded) of the whole kilograms.
int WeightForEntryText(float kilograms);

}  // namespace HQ
