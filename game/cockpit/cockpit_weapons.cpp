// The cockpit controller's weapons: the muzzle fire of the fixed guns seen
// from the seat and the stores on the wing stations beside it.

#include <algorithm>
#include <string>

#include "cockpit/cockpit_draw_controller.h"
#include "core/runtime/period_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/view/lod.h"

namespace COCKPIT {
namespace {

constexpr int kMaxGunFire = 10;
constexpr int kFirstMuzzleId = 129;
constexpr int kHalfShotType = 69;
constexpr float kHalfShotLightSize = 1.25f;
constexpr int kHalfShotLightKind = 2;
constexpr float kHalfShotLightLift = 0.1f;
constexpr double kFireTimeStep = 0.15;
constexpr std::uint32_t kPilotDead = 0x01;

// The muzzle-fire size of a calibre (m).
int FireSize(float calibre) {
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
        for (LODC::LOD& level : lod->levels) level.distance = 0.0f;
        fire.controllers.Remove(it.Node(), fire);
        return;
    }
}

}  // namespace

const CBN_DRAW_CNTRL::NODES& CBN_DRAW_CNTRL::GunFire(int list) const {
    static const NODES none;
    return list >= 0 && list < GunFireLists() ? gunFire_[static_cast<std::size_t>(list)] : none;
}

OBJECT* CBN_DRAW_CNTRL::AddFireModel(OBJECT& node, int size, int gunIndex, int typeNumber) {
    if (typeNumber != kHalfShotType) {
        const OBJECT* preloaded = source_->FireModel(size);
        return preloaded != nullptr ? node.AddChild(*preloaded) : nullptr;
    }
    const std::string file =
        std::string("PLANES\\WPN\\FIRE\\") + (gunIndex == 0 ? "LeftHalfShot" : "RightHalfShot") + ".O6";
    OBJECT* flash = source_->LoadModel(file.c_str());
    if (flash == nullptr)
        return nullptr;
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

void CBN_DRAW_CNTRL::AttachGunFire(const CBN_DRAW_STATE& s) {
    CBN_FIXED_GUN guns[kMaxGunFire];
    const int n = std::clamp(source_->FixedGuns(guns, kMaxGunFire), 0, kMaxGunFire);
    gunFire_.assign(static_cast<std::size_t>(n), NODES{});
    for (int i = 0; i < n; ++i) {
        const int g = guns[i].number;
        const int muzzle = kFirstMuzzleId + g;
        if (g < 1 || g > n || muzzle >= CBN_ELEMENT_TABLE::kIds || !Has(muzzle))
            continue;
        NODES& list = gunFire_[static_cast<std::size_t>(g - 1)];
        for (OBJECT* node : Nodes(muzzle)) {
            OBJECT* fire = AddFireModel(*node, FireSize(guns[i].calibre), i, s.typeNumber);
            if (fire == nullptr)
                continue;
            MATRIX4 local;
            MatrixMultiply(local, fire->localMatrix, table_.scale);
            fire->SetLocalMatrix(local);
            DropLevelOfDetail(*fire);
            StartAnimations(*fire, i * kFireTimeStep);
            fire->SetHiddenBy(true, this);
            list.push_back(fire);
        }
        Empty(muzzle, muzzle, false);
    }
}

void CBN_DRAW_CNTRL::ShowGunFire(const CBN_DRAW_STATE& s) {
    if (gunFire_.empty())
        return;
    const int lists = GunFireLists();
    if (s.flightState >= 3 || (s.stateFlags & kPilotDead) != 0) {
        for (const NODES& list : gunFire_)
            PLANES::ShowNodes(list.data(), static_cast<int>(list.size()), false, this);
        lastFiring_ = 0;
        return;
    }
    for (int k = 0; k < lists && k < 32; ++k) {
        const std::uint32_t bit = 1u << k;
        if (((lastFiring_ ^ s.firedGunMask) & bit) == 0)
            continue;
        const NODES& list = gunFire_[static_cast<std::size_t>(k)];
        PLANES::ShowNodes(list.data(), static_cast<int>(list.size()), (s.firedGunMask & bit) != 0, this);
    }
    lastFiring_ = s.firedGunMask;
}

bool CBN_DRAW_CNTRL::UpdateStation(int id, PLANES::PLOAD::KIND kind, std::uint8_t slot, std::uint8_t& image) {
    if (slot == image || !Has(id))
        return false;
    if (image != PLANES::PLOAD::kEmpty)
        for (OBJECT* node : Nodes(id)) node->DeleteChildren();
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
            MatrixMultiply(local, store->localMatrix, table_.scale);
            store->SetLocalMatrix(local);
        }
    }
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
    for (int k = PLANES::PAYLOAD_GROUP::kRocketStations - 1; k >= 0; --k)
        attached |= UpdateStation(rocketBase + k, PLANES::PLOAD::kRocket, plane.rockets[k], image.rockets[k]);
    if (attached)
        Switch(rocketBase, rocketBase + PLANES::PAYLOAD_GROUP::kRocketStations - 1, true);
    UpdateStation(group == 0 ? 174 : 175, PLANES::PLOAD::kDropTank, plane.dropTank, image.dropTank);
    UpdateStation(group == 0 ? 172 : 173, PLANES::PLOAD::kTorpedo, plane.torpedo, image.torpedo);
}

}  // namespace COCKPIT
