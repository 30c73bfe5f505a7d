// A plane's ordnance release: the pilot's requests to fire rockets, drop
// bombs or a torpedo arm the flight model's racks, and every step the
// bodies the racks let go of are handed to PLANE_STORES as the mission's
// rockets, bombs (also dropped tanks) and torpedoes.

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/damage/plane_parts.h"
#include "planes/weapons/plane_stores.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

// The type's country of each store kind (bytes of its physics data).
constexpr int kBombCountry = 624;
constexpr int kRocketCountry = 625;
constexpr int kDropTankKey = 626;
constexpr int kTorpedoCountry = 627;
// Each group has a rack word and a bay word, 8 bytes in all, so the rack words of groups 0, 1 and
// 2 lie at 600, 608 and 616.
constexpr int kStationLoad = 600;
constexpr int kMaxBodies = 16;
constexpr int kMaxTanks = 4;

// Takes the first class whose record weighs more than the body's mass less 1, so rounding does not
// push a store into the next class. With records of 100 and 250, a body of 250 fails class 1 (100
// > 249) and matches class 2. Missing records are passed over, and when nothing matches the answer
// is lastTried + 1, whose record is not looked up.
template <class FIND>
int ClassFromMass(float mass, int country, int lastTried, FIND find) {
    for (int c = 1; c <= lastTried; ++c) {
        const auto* record = find(c, country);
        if (record != nullptr && static_cast<float>(record->mass) > mass - 1.0f)
            return c;
    }
    return lastTried + 1;
}

}  // namespace

PLANE_STORES::~PLANE_STORES() = default;

// Null while no PLANE_STORES is installed. The release steps then still empty the payload slot and
// count the store, but make no mission object.
PLANE_STORES* PlaneStores() {
    return GAME::IsInstalled<PLANE_STORES>() ? &GAME::Use<PLANE_STORES>() : nullptr;
}

int RocketClassFromMass(float mass, int country) {
    return ClassFromMass(mass, country, 3, FindRocketRecord);
}

int BombClassFromMass(float mass, int country) {
    return ClassFromMass(mass, country, 5, FindBombRecord);
}

int TorpedoClassFromMass(float mass, int country) {
    return ClassFromMass(mass, country, 1, FindTorpedoRecord);
}

// The kinds run in PLOAD::KIND order (bomb, rocket, tank, torpedo), which lets Fill index the
// countries by kind. The kind is not range checked and must be 0 to 3.
int PLANE::StoreCountry(int kind) const {
    static constexpr int kOffsets[] = {kBombCountry, kRocketCountry, kDropTankKey, kTorpedoCountry};
    return typeInfo_->physData.Uint8(kOffsets[kind]);
}

bool PLANE::HasPayloadGroup(int group) const {
    return (typeInfo_->physData.Uint32(kStationLoad + 8 * group) & RACK_LOAD::kExternal) != 0;
}

void PLANE::FillPayloadSlots() {
    // Fill writes only the slots it has stores for, so old ones must go first. A group whose
    // chosen word lacks kExternal stays empty, and StoreOf then falls back to the mass.
    payload.Clear();
    const int countries[4] = {StoreCountry(0), StoreCountry(1), StoreCountry(2), StoreCountry(3)};
    for (int g = 0; g < 3; ++g)
        if ((chosenLoad[g][0] & RACK_LOAD::kExternal) != 0)
            payload.groups[g].Fill(carriedLoad[g][0], carriedLoad[g][1],
                                   typeInfo_->physData.Uint32(kStationLoad + 8 * g), typeInfo_->bombParity[g],
                                   countries);
}

std::uint32_t PLANE::GetPayloadSummary() const {
    RACK_COUNTS counts[3];
    for (int g = 0; g < 3; ++g) {
        const PLN_BAY_OR_RACK* rack = racks[g];
        if (rack == nullptr)
            continue;
        // Tanks have no count of their own in the summary, so a rack with nothing but a drop tank
        // shows there as the mass bit alone.
        const float mass = static_cast<float>(rack->bombMass) + rack->rocketMass + rack->torpedoMass +
                           rack->GetDropTankMass();
        counts[g] = RACK_COUNTS{true, rack->bombCount, rack->rocketCount, rack->torpedoCount, mass > 0.0f};
    }
    return PayloadSummary(counts);
}

// The class and country of a released store: its group's last filled slot
// of the kind when the type shows that group, else from its mass.
template <class FROM_MASS>
static void StoreOf(PLANE& plane, int group, PLOAD::KIND kind, float mass, int country, FROM_MASS fromMass,
                    int& storeClass, int& storeCountry) {
    // TakeLast empties the slot it returns, so this must run exactly once for each released body
    // or the slots drift from what still hangs on the plane.
    if (group >= 0 && group <= 2 && plane.HasPayloadGroup(group)) {
        const std::uint8_t slot = plane.payload.groups[group].TakeLast(kind);
        if (slot != PLOAD::kEmpty) {
            storeClass = PLOAD::GetClass(kind, slot);
            storeCountry = PLOAD::GetCountry(kind, slot);
            return;
        }
    }
    storeClass = fromMass(mass, country);
    storeCountry = country;
}

bool PLANE::FireRockets() {
    rocketRequest = 1;
    return ArmRockets();
}

bool PLANE::StopRockets() {
    rocketRequest = 0;
    rocketsArmed = 0;
    return false;
}

bool PLANE::DropBombs(int mode) {
    // Bombs already armed: the request is renewed without arming again or refilling the salvo.
    if (bombsArmed != 0) {
        bombRequest = 1;
        return true;
    }
    if (!ArmBombs(mode != 0)) {
        bombRequest = 0;
        return false;
    }
    bombRequest = 1;
    // Unlimited bombs: a whole salvo whatever the racks were counted to hold.
    const GAME_DEF* definition = CurrentGameDef();
    // Done before the bay check below, because FuselageBombsNeeded compares the wings' bombs with
    // bombsLeftInSalvo.
    if (definition != nullptr && definition->limitedBombs == 0 && bombsLeftInSalvo < bombSalvo)
        bombsLeftInSalvo = bombSalvo;
    if (FuselageBombsNeeded())
        OpenBombBay();
    return true;
}

// The bay is not closed here; ReleaseBombs does that on a later step, once no torpedo is armed
// either.
bool PLANE::StopBombs() {
    bombRequest = 0;
    inertRelease = 0;
    bombsArmed = 0;
    return false;
}

bool PLANE::DropTorpedo() {
    if (!ArmTorpedo())
        return false;
    const PLN_BAY_OR_RACK* fuselage = racks[1];
    // Only a torpedo carried inside needs the bay; an external rack leaves the doors alone.
    if (fuselage != nullptr && fuselage->HoldsTorpedo() && fuselage->external == 0)
        OpenBombBay();
    return torpedoArmed != 0;
}

// The fuselage bay holds bombs the salvo needs beyond the wings'.
bool PLANE::FuselageBombsNeeded() const {
    const PLN_BAY_OR_RACK* fuselage = racks[1];
    if (fuselage == nullptr || !fuselage->HoldsBombs() || fuselage->external != 0)
        return false;
    // A missing wing rack counts as 0. With 2 bombs on each wing, a salvo of 4 leaves the bay shut
    // and one of 6 opens it.
    const int wings =
        (racks[0] != nullptr ? racks[0]->bombCount : 0) + (racks[2] != nullptr ? racks[2]->bombCount : 0);
    return wings < bombsLeftInSalvo;
}

bool PLANE::LaunchRockets() {
    if (rocketsArmed == 0)
        return false;
    PHYS_ROUND_BODY body;
    int count = 0, group = -1;
    // One body is offered, so at most one rocket leaves per step.
    if (!StepRocketRelease(1, &body, &count, &group) || count == 0)
        return false;
    // The fuse is set before the body is handed to MakeRocket below.
    SetRocketFuseOf(body, group);
    int storeClass = 0, country = 0;
    StoreOf(*this, group, PLOAD::kRocket, body.Mass(), StoreCountry(1), RocketClassFromMass, storeClass,
            country);
    // These counters run rockets, bombs, tanks, torpedoes, unlike StoreCountry's kinds, where
    // bombs are 0 and rockets 1.
    ++storesReleased[0];
    if (PLANE_STORES* stores = PlaneStores())
        stores->MakeRocket(*this, body, storeClass, country);
    return true;
}

// A shown wing group's bomb released against the parity of its stations
// leaves 0.2 toward the fuselage: along the side vector on the first wing,
// against it on the second.
void PLANE::ShiftWingBomb(int group, PHYS_CYLINDRICAL_BODY& body) const {
    if ((group != 0 && group != 2) || !HasPayloadGroup(group))
        return;
    const PAYLOAD_GROUP& slots = payload.groups[group];
    // ShiftsReleasedBombs uses the mounted count of the last fill, so the whole load is judged
    // alike: 2 bombs on parity 1 shift, 3 do not.
    if (!slots.HasBombSlot() || !slots.ShiftsReleasedBombs())
        return;
    // Without a model the side vector is plain x.
    VECTOR3 side{1.0f, 0.0f, 0.0f};
    if (const OBJECT* model = Model())
        side = VECTOR3{model->localMatrix.m[0][0], model->localMatrix.m[0][1], model->localMatrix.m[0][2]};
    // Gives +0.2 for group 0 and -0.2 for group 2.
    const float d = static_cast<float>(1 - group) * 0.2f;
    // The body's place is in flight-model order (x, up, forward).
    body.Displace(VECTOR3{side.x * d, side.z * d, side.y * d});
}

bool PLANE::ReleaseBombs() {
    if (bombsArmed == 0) {
        // The bay serves bombs and torpedoes, so each release step closes it only when the other
        // kind is not armed.
        if (torpedoArmed == 0)
            CloseBombBay();
        return false;
    }
    // Asked again on every armed step, so the bay can open in the middle of a salvo once the wings
    // no longer cover what is left.
    if (FuselageBombsNeeded())
        OpenBombBay();
    PHYS_CYLINDRICAL_BODY bodies[kMaxBodies];
    PHYS_CYLINDRICAL_BODY* offered[kMaxBodies];
    for (int i = 0; i < kMaxBodies; ++i) offered[i] = &bodies[i];
    int count = 0, groups[kMaxBodies] = {};
    if (!StepBombRelease(kMaxBodies, offered, &count, groups))
        return false;
    PLANE_STORES* stores = PlaneStores();
    for (int i = 0; i < count && i < kMaxBodies; ++i) {
        // Must come before StoreOf: that empties the slot, and for the group's last bomb
        // HasBombSlot would then be false and the shift lost.
        ShiftWingBomb(groups[i], bodies[i]);
        int storeClass = 0, country = 0;
        StoreOf(*this, groups[i], PLOAD::kBomb, bodies[i].Mass(), StoreCountry(0), BombClassFromMass,
                storeClass, country);
        ++storesReleased[1];
        if (stores != nullptr)
            stores->MakeBomb(*this, bodies[i], storeClass, country, false);
    }
    return count > 0;
}

bool PLANE::ReleaseDropTanks() {
    if (dropTanksArmed == 0)
        return false;
    PHYS_CYLINDRICAL_BODY bodies[kMaxTanks];
    PHYS_CYLINDRICAL_BODY* offered[kMaxTanks];
    for (int i = 0; i < kMaxTanks; ++i) offered[i] = &bodies[i];
    int count = 0, groups[kMaxTanks] = {};
    if (!StepDropTankRelease(kMaxTanks, offered, &count, groups))
        return false;
    const int key = StoreCountry(2);
    PLANE_STORES* stores = PlaneStores();
    for (int i = 0; i < count && i < kMaxTanks; ++i) {
        // A group out of range counts as the fuselage, so the station word and payload group below
        // are indexed within 0 to 2.
        const int g = groups[i] >= 0 && groups[i] <= 2 ? groups[i] : 1;
        const std::uint32_t station = typeInfo_->physData.Uint32(kStationLoad + 8 * g);
        // The same rule as PAYLOAD_GROUP::Fill, so the fallback agrees with a filled slot: a fuel
        // field of 400 is class 1, 401 is class 2.
        int tankClass = (station & RACK_LOAD::kTankFuel) > 400 ? 2 : 1, tankKey = key;
        if (HasPayloadGroup(g)) {
            const std::uint8_t slot = payload.groups[g].TakeLast(PLOAD::kDropTank);
            if (slot != PLOAD::kEmpty) {
                tankClass = PLOAD::GetClass(PLOAD::kDropTank, slot);
                tankKey = PLOAD::GetCountry(PLOAD::kDropTank, slot);
            }
        }
        ++storesReleased[2];
        // The last argument, true here and false for real bombs, marks the body as a tank; the
        // class and key are then those of a tank.
        if (stores != nullptr)
            stores->MakeBomb(*this, bodies[i], tankClass, tankKey, true);
    }
    return count > 0;
}

bool PLANE::ReleaseTorpedoes() {
    // Mirrors the test in ReleaseBombs, so the doors stay open while bombs are still armed.
    if (torpedoArmed == 0) {
        if (bombsArmed == 0)
            CloseBombBay();
        return false;
    }
    PHYS_CYLINDRICAL_BODY body;
    int count = 0, group = -1;
    if (!StepTorpedoRelease(1, &body, &count, &group) || count == 0)
        return false;
    int storeClass = 0, country = 0;
    StoreOf(*this, group, PLOAD::kTorpedo, body.Mass(), StoreCountry(3), TorpedoClassFromMass, storeClass,
            country);
    ++storesReleased[3];
    if (PLANE_STORES* stores = PlaneStores())
        stores->MakeTorpedo(*this, body, storeClass, country);
    return true;
}

// Rockets go before the hold check and so are never held back. While releases are held, the other
// three steps do not run at all, so they neither open nor close the bay, and armed stores stay
// armed for a later step. The player's own plane is exempt.
void PLANE::StepStores() {
    LaunchRockets();
    // The mission may hold back the other planes' bombs, tanks and torpedoes.
    if (PLAYER_PLANE::Current() != this && PlaneWorld().StoreReleasesHeld())
        return;
    ReleaseBombs();
    ReleaseDropTanks();
    ReleaseTorpedoes();
}

}  // namespace PLANES
