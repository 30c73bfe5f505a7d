/*
 * Answers what a plane may carry: whether the game's rules and dates permit a store, what it
 * weighs, and whether the plane's mounts and mass have room for it. The rule checks read the game
 * definition and treat a missing one as permission, so callers need no separate null test. The
 * remaining functions work from the type's figures, the masses or the store tables and keep
 * nothing between calls.
 */
#include "hq/arming/loadout_rules.h"

#include <algorithm>
#include <cmath>

#include "defs/game_def.h"
#include "defs/ordnance_windows.h"
#include "flight/stores/store_tables.h"
#include "hq/arming/loadout_choice.h"
#include "hq/arming/loadout_plane.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

// Two arms no further apart than this count as the same mount, the exact difference included.
constexpr float kSameMount = 0.25f;
constexpr float kParatrooperMass = 90.0f;

// The member pointers let rockets and bombs share one test. Class 0 reads the fighter switch and
// every other class, transports included, the bomber one.
bool Switch(const GAME_DEF_RULES* d, int planeClass, std::int32_t GAME_DEF_RULES::*fighters,
            std::int32_t GAME_DEF_RULES::*bombers) {
    if (d == nullptr)
        return true;
    return (planeClass == 0 ? d->*fighters : d->*bombers) != 0;
}

}  // namespace

bool LOADOUT_RULES::RocketsAllowed(int planeClass) const {
    return Switch(definition, planeClass, &GAME_DEF_RULES::rocketsFighters, &GAME_DEF_RULES::rocketsBombers);
}

bool LOADOUT_RULES::BombsAllowed(int planeClass) const {
    return Switch(definition, planeClass, &GAME_DEF_RULES::bombsFighters, &GAME_DEF_RULES::bombsBombers);
}

bool LOADOUT_RULES::TorpedoesAllowed() const {
    return definition == nullptr || definition->torpedoes != 0;
}

int LOADOUT_RULES::RocketFuseType() const {
    return definition != nullptr ? definition->rocketFuseType : 1;
}

bool LOADOUT_RULES::CargoForEveryClass() const {
    return definition == nullptr || definition->type == 1;
}

// Anything without a window to check counts as open: no definition, rolling ordnance switched off,
// or a class or country outside the table. That range check must come before the index below is
// formed.
ORDNANCE_DATE OrdnanceDate(const LOADOUT_RULES& rules, STORE_KIND kind, int storeClass, int country) {
    const GAME_DEF_RULES* d = rules.definition;
    if (d == nullptr || d->rollingOrdnanceActive == 0)
        return ORDNANCE_DATE::kOpen;
    const int first = kind == STORE_KIND::kBomb     ? GAME_DEF::kBombWindows
                      : kind == STORE_KIND::kRocket ? GAME_DEF::kRocketWindows
                                                    : GAME_DEF::kTorpedoWindows;
    const int rows = kind == STORE_KIND::kBomb     ? GAME_DEF::kBombRows
                     : kind == STORE_KIND::kRocket ? GAME_DEF::kRocketRows
                                                   : GAME_DEF::kTorpedoRows;
    if (storeClass < 1 || storeClass > rows || country < 0 || country >= GAME_DEF::kCamps)
        return ORDNANCE_DATE::kOpen;
    // Each store class has a run of kCamps entries, one per country, so class 2 and country 3 lie
    // at first + kCamps + 3.
    const GAME_DEF_RULES::ORDNANCE_WINDOW& w =
        d->ordnance[first + (storeClass - 1) * GAME_DEF::kCamps + country];
    if (w.start < 0)
        return ORDNANCE_DATE::kNever;
    // A clock behind the game's start counts as its very moment.
    const std::uint32_t elapsed =
        rules.now > d->creationCalendarTime ? rules.now - d->creationCalendarTime : 0;
    return OrdnanceWindowOpen(w.start, w.stop, elapsed) ? ORDNANCE_DATE::kOpen : ORDNANCE_DATE::kClosed;
}

// When the table has no record for the class and country, the facts keep their default values.
// Only rockets fill in a default fuse.
STORE_FACTS FindStoreFacts(STORE_KIND kind, int storeClass, int country) {
    STORE_FACTS facts;
    switch (kind) {
        case STORE_KIND::kBomb:
            if (const BOMB_TABLE_RECORD* r = FindBombRecord(storeClass, country)) {
                facts.mass = r->mass;
                facts.name = r->displayName;
            }
            break;
        case STORE_KIND::kRocket:
            if (const ROCKET_TABLE_RECORD* r = FindRocketRecord(storeClass, country)) {
                facts.mass = r->mass;
                facts.name = r->displayName;
                facts.defaultFuse = r->DefaultFuse();
            }
            break;
        case STORE_KIND::kTorpedo:
            if (const TORPEDO_TABLE_RECORD* r = FindTorpedoRecord(storeClass, country)) {
                facts.mass = r->mass;
                facts.name = r->displayName;
            }
            break;
    }
    return facts;
}

LOADOUT_CHOICE TypeMaxima(const PLANES::PLANE_TYPE_LOADOUT& type) {
    return LOADOUT_CHOICE{type.maxima};
}

bool CentreSpecial(const PLANES::PLANE_TYPE_LOADOUT& type) {
    return (type.maxima[2 * kCentre] & LOADOUT_BITS::kTop) != 0;
}

// Classes 3 and 4 are heavy whatever their figures. Class 2 needs a centre load limit above 1200
// and a clear top bit in the centre rack maximum; exactly 1200 is not enough.
bool IsHeavy(const PLANES::PLANE_TYPE_LOADOUT& type, int planeClass) {
    if (planeClass == 3 || planeClass == 4)
        return true;
    return planeClass == 2 && !CentreSpecial(type) && type.centreLoadLimit > 1200.0f;
}

// With a stores maximum of 1500, a take-off mass of 5000, an empty mass of 3500 and fuel of 400,
// the budget is 5050 - 3500 - 400 = 1150. Only internal fuel is taken off, and the result can be
// negative.
float StoresBudget(const PLANES::PLANE_TYPE_LOADOUT& type, const LOADOUT_MASSES& masses) {
    return std::min(type.maxStoresMass, 1.01f * type.maxTakeoffMass - type.emptyMass - masses.fuel);
}

// Arms of 1.2 and 1.4 block each other, while 1.2 and 1.5 do not unless the type says that rockets
// share the mounts.
bool WingRocketsBlockBombs(const PLANES::PLANE_TYPE_LOADOUT& type) {
    return type.rocketsShareMounts || std::fabs(type.wingRocketArm - type.wingBombArm) <= kSameMount;
}

bool WingRocketsBlockTorpedoes(const PLANES::PLANE_TYPE_LOADOUT& type) {
    return type.rocketsShareMounts ||
           std::fabs(type.wingRocketArm - type.EffectiveTorpedoArm()) <= kSameMount;
}

float CargoLoad(const PLANES::PLANE_TYPE_LOADOUT& type, int cargoKind) {
    // The halving is whole-number division: a stored 25 gives 12 paratroopers and 1080 kg.
    if (cargoKind == 1)
        return kParatrooperMass * static_cast<float>(type.twiceParatroopers / 2);
    if (cargoKind >= 2 && cargoKind <= 5)
        return type.centreLoadLimit;
    if (cargoKind >= 6 && cargoKind <= 9)
        return 0.5f * type.centreLoadLimit;
    return 0.0f;
}

int WeightForEntryText(float kilograms) {
    // The fraction is cut off before the conversion, so 249.9 is converted as 249.
    return ConvertWeight(static_cast<int>(kilograms), 1);
}

}  // namespace HQ
