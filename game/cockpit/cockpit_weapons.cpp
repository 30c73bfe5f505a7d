// The cockpit controller's weapons: the muzzle fire of the fixed guns seen
// from the seat and the stores on the wing stations beside it.

#include <algorithm>
#include <cmath>
#include <string>

#include "cockpit/cockpit_draw_controller.h"
#include "core/runtime/period_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/view/lod.h"

namespace COCKPIT {
namespace {

constexpr int kMaxGunFire = 10;
// Gun numbers start at 1, so the first muzzle id in use is 130.
constexpr int kFirstMuzzleId = 129;
constexpr int kHalfShotType = 69;
constexpr float kHalfShotLightSize = 1.25f;
constexpr int kHalfShotLightKind = 2;
constexpr float kHalfShotLightLift = 0.1f;
constexpr double kFireTimeStep = 0.15;
constexpr std::uint32_t kPilotDead = 0x01;

// The muzzle-fire size of a calibre (m).
int FireSize(float calibre) {
    // The thresholds lie just under the round calibres, so rounding can't drop a gun a size: 0.030
    // gives 3, 0.020 gives 2, 0.0127 gives 1 and 0.0077 gives 0.
    if (calibre > 0.029f)
        return 3;
    if (calibre > 0.019f)
        return 2;
    return calibre > 0.01f ? 1 : 0;
}

// Every key track of the subtree set to the time and run at rate 1.
void StartAnimations(OBJECT& root, double time) {
    OBJECT::CONTROLLERS found;
    root.CollectControllers("*", found);
    for (OBJECT_CONTROLLER* controller : found) {
        // The wildcard collects controllers of any type; those without a period clock are passed
        // over.
        auto* clock = dynamic_cast<PERIOD_CONTROLLER*>(controller);
        if (clock == nullptr)
            continue;
        clock->offset = time;
        clock->speed = 1.0f;
        clock->RestartClock();
    }
}

// Seen from the seat the flash is always near: its level of detail is
// fixed at the nearest level and its switch taken off.
void DropLevelOfDetail(OBJECT& fire) {
    for (auto it = fire.controllers.begin(); it != fire.controllers.end(); ++it) {
        auto* lod = dynamic_cast<LODC*>(*it);
        if (lod == nullptr)
            continue;
        // The distances are cleared while the controller is still attached, since it can't be
        // relied on after Remove.
        for (LODC::LOD& level : lod->levels) level.distance = 0.0f;
        fire.controllers.Remove(it.Node(), fire);
        // Leaving at once also avoids stepping an iterator whose node has just been removed.
        return;
    }
}

}  // namespace

const CBN_DRAW_CNTRL::NODES& CBN_DRAW_CNTRL::GunFire(int list) const {
    // A list number out of range gets this shared empty list, which outlives the call, so the
    // returned reference stays valid and callers need no check of their own.
    static const NODES none;
    return list >= 0 && list < GunFireLists() ? gunFire_[static_cast<std::size_t>(list)] : none;
}

OBJECT* CBN_DRAW_CNTRL::AddFireModel(OBJECT& node, int size, int gunIndex, int typeNumber) {
    // Other types share a flash preloaded by size. This one loads its own file for each call,
    // picked by the gun's place in the source's array and not by its number: place 0 is left, the
    // rest are right.
    if (typeNumber != kHalfShotType) {
        const OBJECT* preloaded = source_->FireModel(size);
        return preloaded != nullptr ? node.AddChild(*preloaded) : nullptr;
    }
    const std::string file =
        std::string("PLANES\\WPN\\FIRE\\") + (gunIndex == 0 ? "LeftHalfShot" : "RightHalfShot") + ".O6";
    OBJECT* flash = source_->LoadModel(file.c_str());
    if (flash == nullptr)
        return nullptr;
    // AddChild attaches a copy, so the loaded originals are deleted here. The light must join the
    // flash before the flash is copied onto the node, or the copy would lack it. Without a light
    // the flash is still used.
    if (OBJECT* light = source_->CreateLight(kHalfShotLightSize, kHalfShotLightKind)) {
        MATRIX4 local = MATRIX4::Identity;
        local.m[3][1] = kHalfShotLightLift;
        light->SetLocalMatrix(local);
        flash->AddChild(*light);
        DeleteSceneObject(light);
    }
    OBJECT* fire = node.AddChild(*flash);
    DeleteSceneObject(flash);
    return fire;
}

// Scales the new flash to the cockpit model, starts its animation at the given time and hides it
// under this controller's name until ShowGunFire or AimTurrets shows it.
void CBN_DRAW_CNTRL::PrepareFire(OBJECT& fire, double time) {
    MATRIX4 local;
    MatrixMultiply(local, fire.localMatrix, table_.scale);
    fire.SetLocalMatrix(local);
    StartAnimations(fire, time);
    fire.SetHiddenBy(true, this);
}

void CBN_DRAW_CNTRL::AttachGunFire(const CBN_DRAW_STATE& s) {
    CBN_FIXED_GUN guns[kMaxGunFire];
    // The source's count is held to the array's size, and a negative one becomes zero.
    const int n = std::clamp(source_->FixedGuns(guns, kMaxGunFire), 0, kMaxGunFire);
    gunFire_.assign(static_cast<std::size_t>(n), NODES{});
    for (int i = 0; i < n; ++i) {
        const int g = guns[i].number;
        const int muzzle = kFirstMuzzleId + g;
        // Gun number g owns list g - 1 and muzzle id 129 + g, so gun 3 uses list 2 and id 132.
        // Numbers outside 1..n would index past the lists and are skipped, as are guns whose
        // muzzle the model lacks.
        if (g < 1 || g > n || muzzle >= CBN_ELEMENT_TABLE::kIds || !Has(muzzle))
            continue;
        NODES& list = gunFire_[static_cast<std::size_t>(g - 1)];
        for (OBJECT* node : Nodes(muzzle)) {
            OBJECT* fire = AddFireModel(*node, FireSize(guns[i].calibre), i, s.typeNumber);
            if (fire == nullptr)
                continue;
            DropLevelOfDetail(*fire);
            // Each gun starts 0.15 later than the one before it, so the flashes don't flicker in
            // step; the third starts at 0.30.
            PrepareFire(*fire, i * kFireTimeStep);
            list.push_back(fire);
        }
        Empty(muzzle, muzzle, false);
    }
}

// Both bounds are inclusive, and an infinite one leaves that side open. Lateral positions are
// asked of the source again, as the controller keeps just the flash nodes.
void CBN_DRAW_CNTRL::RemoveGunFire(float low, float high) {
    if (model_ == nullptr || source_ == nullptr)
        return;
    CBN_FIXED_GUN guns[kMaxGunFire];
    const int n = std::clamp(source_->FixedGuns(guns, kMaxGunFire), 0, kMaxGunFire);
    for (int i = 0; i < n; ++i) {
        const int list = guns[i].number - 1;
        if (list < 0 || list >= GunFireLists() || guns[i].lateral < low || guns[i].lateral > high)
            continue;
        // Taking a child off its parent deletes it.
        for (OBJECT* fire : gunFire_[static_cast<std::size_t>(list)])
            if (fire->parent == nullptr || fire->parent->RemoveChild(fire) == 0)
                DeleteSceneObject(fire);
        // The list is emptied but keeps its place, because the index of the others stands for
        // their gun number and their bit in the fired mask.
        gunFire_[static_cast<std::size_t>(list)].clear();
    }
}

void CBN_DRAW_CNTRL::ShowGunFire(const CBN_DRAW_STATE& s) {
    if (gunFire_.empty())
        return;
    const int lists = GunFireLists();
    if (s.flightState >= 3 || (s.stateFlags & kPilotDead) != 0) {
        for (const NODES& list : gunFire_)
            PLANES::ShowNodes(list.data(), static_cast<int>(list.size()), false, this);
        // Clearing the mask makes a gun that fires after this state count as changed, so its flash
        // is shown again.
        lastFiring_ = 0;
        return;
    }
    for (int k = 0; k < lists && k < 32; ++k) {
        const std::uint32_t bit = 1u << k;
        // Lists are touched only where the bit changed. From mask 5 to mask 6, bit 0 is hidden,
        // bit 1 is shown and bit 2 is left alone.
        if (((lastFiring_ ^ s.firedGunMask) & bit) == 0)
            continue;
        const NODES& list = gunFire_[static_cast<std::size_t>(k)];
        PLANES::ShowNodes(list.data(), static_cast<int>(list.size()), (s.firedGunMask & bit) != 0, this);
    }
    lastFiring_ = s.firedGunMask;
}

void CBN_DRAW_CNTRL::AttachTurrets() {
    CBN_TURRET in[CBN_DRAW_STATE::kTurrets];
    const int n = std::clamp(source_->Turrets(in, CBN_DRAW_STATE::kTurrets), 0, CBN_DRAW_STATE::kTurrets);
    turrets_.assign(static_cast<std::size_t>(n), CBN_3D_TURRET_DESCR{});
    for (int t = 0; t < n; ++t) {
        const CBN_TURRET& d = in[t];
        CBN_3D_TURRET_DESCR& turret = turrets_[static_cast<std::size_t>(t)];
        // An incomplete turret keeps its slot, so that turret t here still matches aim t in the
        // draw state.
        if (d.gunNumber == 0 || d.elevatingId == 0 || d.muzzleId == 0 || d.gun == nullptr)
            continue;
        turret.turret = d.gun;
        turret.gunNumber = d.gunNumber;
        turret.elevating = Nodes(d.elevatingId);
        // With a traversing part the two movements go to separate nodes; without one, the
        // elevating nodes take both.
        if (d.traversingId != 0) {
            turret.traversing = Nodes(d.traversingId);
            turret.twoParts = true;
        }
        // Starting the last aim at rest means the nodes aren't turned until the aim first leaves
        // it.
        for (int i = 0; i < 3; ++i) turret.rest[i] = turret.lastAim[i] = d.rest[i];
        turret.barrels = d.barrels;
        for (int k = 0; k < d.barrels; ++k) {
            int muzzle = d.muzzleId + k;
            if (muzzle >= 170 && muzzle <= 172)
                muzzle += 3;
            for (OBJECT* node : Nodes(muzzle)) {
                const OBJECT* preloaded = source_->FireModel(FireSize(d.calibre));
                if (preloaded == nullptr)
                    continue;
                OBJECT* fire = node->AddChild(*preloaded);
                // Barrels of one turret share a start time; the next turret's flashes run 0.15
                // later.
                PrepareFire(*fire, t * kFireTimeStep);
                turret.fire.push_back(fire);
            }
        }
    }
}

namespace {

float Reduced(float angle) {
    constexpr float kPi = 3.14159265f, kTwoPi = 6.28318531f;
    // An infinite angle would keep the loops below from ending, and a NaN would pass through into
    // the matrices.
    if (!std::isfinite(angle))
        return 0.0f;
    while (angle > kPi) angle -= kTwoPi;
    while (angle < -kPi) angle += kTwoPi;
    return angle;
}

void Place(const std::vector<OBJECT*>& nodes, const MATRIX4& rotation) {
    for (OBJECT* node : nodes) node->SetLocalMatrix(rotation);
}

}  // namespace

void CBN_DRAW_CNTRL::AimTurrets(const CBN_DRAW_STATE& s) {
    const bool stopped = s.flightState >= 3 || (s.stateFlags & kPilotDead) != 0;
    for (std::size_t t = 0; t < turrets_.size(); ++t) {
        CBN_3D_TURRET_DESCR& turret = turrets_[t];
        if (turret.turret == nullptr)
            continue;
        const auto showFire = [&](bool shown) {
            PLANES::ShowNodes(turret.fire.data(), static_cast<int>(turret.fire.size()), shown, this);
        };
        if (stopped) {
            showFire(false);
            continue;
        }
        const CBN_DRAW_STATE::TURRET_AIM& aim = s.turrets[t < CBN_DRAW_STATE::kTurrets ? t : 0];
        // Flashes are switched on a change alone, not on each update.
        if (aim.fires != turret.fireShown) {
            turret.fireShown = aim.fires;
            showFire(aim.fires);
        }
        const float* d = aim.aim;
        // An exact comparison is enough, as it only saves rebuilding matrices for an aim that
        // hasn't moved.
        if (d[0] == turret.lastAim[0] && d[1] == turret.lastAim[1] && d[2] == turret.lastAim[2])
            continue;
        for (int i = 0; i < 3; ++i) turret.lastAim[i] = d[i];
        const float* r = turret.rest;
        // Both angles are measured from the rest direction. The clamp keeps a component rounded
        // past 1 from turning asin into NaN. From rest (0, 1, 0), an aim with z = 0.5 gives 0.524.
        const float e =
            Reduced(std::asin(std::clamp(d[2], -1.0f, 1.0f)) - std::asin(std::clamp(r[2], -1.0f, 1.0f)));
        // Rest minus aim, so from rest (0, 1, 0) an aim of (1, 0, 0) gives -1.571 about Z.
        const float a = Reduced(std::atan2(r[0], r[1]) - std::atan2(d[0], d[1]));
        MATRIX4 azimuth;
        azimuth.SetRotationZ(a);
        if (turret.twoParts) {
            MATRIX4 elevation;
            elevation.SetRotationX(e);
            Place(turret.elevating, elevation);
            Place(turret.traversing, azimuth);
        } else {
            MATRIX4 elevation, both;
            // One node has to do both turns, so it elevates about the side axis already turned by
            // the azimuth; the fixed X axis would roll the gun once it points away from rest.
            elevation.SetRotation(VECTOR3{azimuth.m[0][0], azimuth.m[0][1], azimuth.m[0][2]}, e);
            MatrixMultiply(both, azimuth, elevation);
            Place(turret.elevating, both);
        }
    }
}

// Brings one station in line with the loaded slot, with image recording what is shown now. Answers
// true when a new store was taken up, even if the source had no model for it.
bool CBN_DRAW_CNTRL::UpdateStation(int id, PLANES::PLOAD::KIND kind, std::uint8_t slot, std::uint8_t& image) {
    if (slot == image || !Has(id))
        return false;
    // The old store goes first, or the new one would be added beside it.
    if (image != PLANES::PLOAD::kEmpty)
        for (OBJECT* node : Nodes(id)) node->DeleteChildren();
    // A slot without a store class is recorded as empty, so a later store is seen as a change.
    const int storeClass = PLANES::PLOAD::GetClass(kind, slot);
    if (storeClass <= 0) {
        image = PLANES::PLOAD::kEmpty;
        return false;
    }
    const OBJECT* model = source_->StoreModel(kind, storeClass, PLANES::PLOAD::GetCountry(kind, slot));
    Show(id, true);
    if (model != nullptr) {
        for (OBJECT* node : Nodes(id)) {
            OBJECT* store = node->AddChild(*model);
            MATRIX4 local;
            // The copied store gets the cockpit model's scale, just as the flashes do.
            MatrixMultiply(local, store->localMatrix, table_.scale);
            store->SetLocalMatrix(local);
        }
    }
    // Recorded even when no model was found, so the same slot isn't looked up on each update.
    image = slot;
    return true;
}

// Only the wing groups 0 and 2 and only their rockets, drop tanks and
// torpedoes are seen from the seat.
void CBN_DRAW_CNTRL::UpdateStores(const CBN_DRAW_STATE& s, int group) {
    if (group != 0 && group != 2)
        return;
    const PLANES::PAYLOAD_GROUP& plane = s.payload.groups[group];
    PLANES::PAYLOAD_GROUP& image = shownLoads_[group];
    const int rocketBase = group == 0 ? 176 : 188;
    bool attached = false;
    // The operator |= doesn't stop early, so each station is brought up to date even after one has
    // attached a rocket.
    for (int k = PLANES::PAYLOAD_GROUP::kRocketStations - 1; k >= 0; --k)
        attached |= UpdateStation(rocketBase + k, PLANES::PLOAD::kRocket, plane.rockets[k], image.rockets[k]);
    if (attached)
        Switch(rocketBase, rocketBase + PLANES::PAYLOAD_GROUP::kRocketStations - 1, true);
    UpdateStation(group == 0 ? 174 : 175, PLANES::PLOAD::kDropTank, plane.dropTank, image.dropTank);
    UpdateStation(group == 0 ? 172 : 173, PLANES::PLOAD::kTorpedo, plane.torpedo, image.torpedo);
}

}  // namespace COCKPIT
