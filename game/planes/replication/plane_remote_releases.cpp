// The stores a network copy sees leave its owner's racks: each state
// record's payload summary is compared with the copy's own, and what the
// owner released since is taken off the copy's racks as the same kind of
// projectile, spaced back along its path as the owner let them go (a
// summary that grew is a re-arm: the loadout is mounted again). Also the
// rocket fuse rule the game definition sets for every released rocket.

#include <cmath>

#include "defs/game_def.h"
#include "flight/bodies/cylindrical_body.h"
#include "flight/bodies/round_body.h"
#include "flight/bodies/simple_body.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/weapons/plane_stores.h"

namespace PLANES {

namespace {

constexpr std::uint32_t kRocketFuseBit = 1u << 27;
constexpr std::uint32_t kNoReplayStates = 0x4 | 0x8 | 0x10;
constexpr int kStationLoad = 600;
constexpr int kRocketSteps = 16;

// "RocketFuseType": 0 r, 1 t, 2 i (0 without a game definition).
int RocketFuseType() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->rocketFuseType : 0;
}

int Byte(std::uint32_t summary, int index) {
    return static_cast<int>((summary >> (8 * index)) & 0xFF);
}

// The flight model's steps back along the path for the i-th store of a
// replayed stick (spacing a: its steps between recent inputs).
int StepsBack(float spacing, int i, float share) {
    return static_cast<int>(std::nearbyint(spacing * static_cast<float>(i) * share + 0.4f));
}

}  // namespace

void PLANE::SetRocketFuseOf(PHYS_ROUND_BODY& body, int group) const {
    // The fuse flag set halves the fuse's steps, cleared doubles them back.
    const bool groupFuse = group >= 0 && group <= 2 && (chosenLoad[group][0] & kRocketFuseBit) != 0;
    switch (RocketFuseType()) {
        case 2:
            body.RestoreLife();
            break;
        case 1:
            if (groupFuse)
                body.HalveLife();
            else
                body.RestoreLife();
            break;
        default:
            if (!groupFuse)
                body.RestoreLife();
            break;
    }
}

// A point n steps back along the plane's path (flight-model order).
void PLANE::PointStepsBack(int n, double out[3]) const {
    const double back = 0.02 * static_cast<double>(n);
    out[0] = worldPosition[0] - back * groundVelocity.x;
    out[1] = worldPosition[1] - back * groundVelocity.y;
    out[2] = worldPosition[2] - back * groundVelocity.z;
}

void PLANE::ReplayBombs(PLN_BAY_OR_RACK& rack, int group, int count, bool replay) {
    PLANE_STORES* stores = PlaneStores();
    for (int i = count - 1; i >= 0; --i) {
        PHYS_CYLINDRICAL_BODY body;
        const int n = StepsBack(static_cast<float>(sampleInterval), i, 0.2f);
        double at[3];
        PointStepsBack(n, at);
        if (rack.ReleaseBombAt(&body, at) && replay) {
            for (int step = 0; step < n; ++step) body.Step();
            ++storesReleased[1];
            if (stores != nullptr)
                stores->MakeBomb(*this, body, BombClassFromMass(body.Mass(), StoreCountry(0)),
                                 StoreCountry(0), false);
        }
        if (HasPayloadGroup(group))
            payload.groups[group].TakeLast(PLOAD::kBomb);
    }
}

void PLANE::ReplayRockets(PLN_BAY_OR_RACK& rack, int group, int count, bool replay) {
    PLANE_STORES* stores = PlaneStores();
    const bool wing = group != 1;
    for (int i = count - 1; i >= 0; --i) {
        PHYS_ROUND_BODY body;
        const int n = StepsBack(static_cast<float>(sampleInterval), i, 0.1f);
        double at[3];
        PointStepsBack(n, at);
        // A wing rack's rockets also left one rocket interval apart.
        const float seconds = wing ? static_cast<float>(kRocketSteps * i) * 0.02f : 0.0f;
        if (rack.ReleaseRocketAt(&body, at, seconds) && replay) {
            for (int step = 0; step < n; ++step) body.Step();
            const int fuse = RocketFuseType();
            if (fuse == 2)
                body.RestoreLife();
            else if (fuse == 1)
                body.HalveLife();
            ++storesReleased[0];
            if (stores != nullptr)
                stores->MakeRocket(*this, body, RocketClassFromMass(body.Mass(), StoreCountry(1)),
                                   StoreCountry(1));
        }
        if (HasPayloadGroup(group))
            payload.groups[group].TakeLast(PLOAD::kRocket);
    }
}

void PLANE::ReplayTorpedoes(PLN_BAY_OR_RACK& rack, int group, int count, bool replay) {
    PLANE_STORES* stores = PlaneStores();
    for (int i = count - 1; i >= 0; --i) {
        PHYS_CYLINDRICAL_BODY body;
        if (rack.ReleaseTorpedo(&body) && replay) {
            ++storesReleased[3];
            if (stores != nullptr)
                stores->MakeTorpedo(*this, body, TorpedoClassFromMass(body.Mass(), StoreCountry(3)),
                                    StoreCountry(3));
        }
        if (HasPayloadGroup(group))
            payload.groups[group].TakeLast(PLOAD::kTorpedo);
    }
}

void PLANE::ReplayDropTank(PLN_BAY_OR_RACK& rack, int group, bool replay) {
    PHYS_CYLINDRICAL_BODY body;
    if (rack.ReleaseDropTank(&body) && replay) {
        const std::uint32_t station = typeInfo_->physData.Uint32(kStationLoad + 8 * group);
        ++storesReleased[2];
        if (PLANE_STORES* stores = PlaneStores())
            stores->MakeBomb(*this, body, (station & RACK_LOAD::kTankFuel) > 400 ? 2 : 1, StoreCountry(2),
                             true);
    }
    if (HasPayloadGroup(group))
        payload.groups[group].TakeLast(PLOAD::kDropTank);
}

void PLANE::ReplayRemoteReleases(std::uint32_t received, bool replay) {
    if (!IsRemote())
        return;
    std::uint32_t local = GetPayloadSummary();
    lastPayloadSummary_ = local;
    if (received == local)
        return;
    if (replay && ((stateFlags & kNoReplayStates) != 0 || flightState > 2))
        replay = false;
    if (local < received) {
        // Re-armed at an airfield: mounted again.
        ApplyLoadout();
        local = GetPayloadSummary();
        lastPayloadSummary_ = local;
        if (local == received)
            return;
    }
    // The fuselage rack: bombs in byte 0; rockets, torpedoes and the drop
    // tank in byte 1.
    if (PLN_BAY_OR_RACK* rack = racks[1];
        rack != nullptr && (Byte(received, 0) < Byte(local, 0) || Byte(received, 1) < Byte(local, 1))) {
        const int had = Byte(local, 1), now = Byte(received, 1);
        ReplayBombs(*rack, 1, Byte(local, 0) - Byte(received, 0), replay);
        ReplayRockets(*rack, 1, (had & 15) - (now & 15), replay);
        ReplayTorpedoes(*rack, 1, ((had >> 4) & 7) - ((now >> 4) & 7), replay);
        if ((now & 0x80) == 0 && (had & 0x80) != 0)
            ReplayDropTank(*rack, 1, replay);
    }
    // The wing racks: bombs or a torpedo in bits 4-6, rockets in 0-3, the
    // drop tank in bit 7 of bytes 2 (first wing) and 3 (second wing).
    for (const int group : {0, 2}) {
        const int index = group == 0 ? 2 : 3;
        const int had = Byte(local, index), now = Byte(received, index);
        PLN_BAY_OR_RACK* rack = racks[group];
        if (rack == nullptr || now >= had)
            continue;
        const int middle = ((had >> 4) & 7) - ((now >> 4) & 7);
        if (middle > 0) {
            if (rack->bombCount != 0)
                ReplayBombs(*rack, group, middle, replay);
            else if (rack->torpedoCount != 0)
                ReplayTorpedoes(*rack, group, middle, replay);
        }
        ReplayRockets(*rack, group, (had & 15) - (now & 15), replay);
        if ((now & 0x80) == 0 && (had & 0x80) != 0)
            ReplayDropTank(*rack, group, replay);
    }
    lastPayloadSummary_ = GetPayloadSummary();
}

}  // namespace PLANES
