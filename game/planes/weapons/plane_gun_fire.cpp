// The muzzle fire of the fixed guns on the plane model: at the attach a copy
// of the kept fire model, sized by the gun's calibre, hangs switched off
// under every muzzle node of the gun (id 129 + gun number); a near frame
// shows a gun's fire while its bit of the fired-gun mask is set. A crashed
// plane and a dead pilot show none. (The turrets' fire: plane_turrets.cpp.)

#include "base/interfaces.h"
#include "planes/drawing/hung_models.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

PLANE_KEPT_MODELS::~PLANE_KEPT_MODELS() = default;

PLANE_KEPT_MODELS* PlaneKeptModels() {
    return GAME::IsInstalled<PLANE_KEPT_MODELS>() ? &GAME::Use<PLANE_KEPT_MODELS>() : nullptr;
}

int FireSize(float calibre) {
    return calibre > 0.029f ? 3 : calibre > 0.019f ? 2 : calibre > 0.01f ? 1 : 0;
}

namespace {

constexpr int kMuzzleBase = 129;
constexpr std::uint32_t kPilotDead = 0x01;

}  // namespace

int Clamped(int count, int most) {
    return count < 0 ? 0 : count > most ? most : count;
}

OBJECT* FireUnder(OBJECT& muzzle, const OBJECT* model, const MATRIX4& scale, bool animate, double time,
                  bool turret) {
    OBJECT* fire = FirstHungCopy(muzzle);
    if (fire != nullptr || model == nullptr)
        return fire;
    fire = HangCopy(muzzle, *model, scale);
    if (animate)
        StartAnimations(*fire, time);
    else if (turret)
        DropLevelOfDetail(*fire, false);
    else
        fire->DetachAllControllers();
    return fire;
}

const PLANE_DRAW_CNTRL::NODES& PLANE_DRAW_CNTRL::GunFire(int gunNumber) const {
    static const NODES none;
    return gunNumber >= 1 && gunNumber <= fireEntries_ ? gunFire_[gunNumber - 1] : none;
}

void PLANE_DRAW_CNTRL::AttachGunFire(const PLANE_DRAW_SETUP& setup) {
    for (NODES& fire : gunFire_) fire.Clear();
    lastFiring_ = 0;
    fireEntries_ = Clamped(setup.fixedGuns, PLANE_DRAW_SETUP::kFireGuns);
    PLANE_KEPT_MODELS* kept = PlaneKeptModels();
    const bool animate = setup.worldLoaded && !setup.armingPreview;
    for (int i = 0; i < fireEntries_; ++i) {
        const int g = setup.guns[i].number;
        if (g < 1 || g > fireEntries_)
            continue;
        NODES& muzzles = elements_[kMuzzleBase + g];
        const OBJECT* model = kept != nullptr ? kept->FireModel(FireSize(setup.guns[i].calibre)) : nullptr;
        for (OBJECT* muzzle : muzzles)
            if (OBJECT* fire = FireUnder(*muzzle, model, rootScale_, animate, i * 0.15, false)) {
                fire->SetHiddenBy(true, this);
                gunFire_[g - 1].Add(fire);
            }
        muzzles.Clear();
    }
}

// A removed part may have carried muzzles: their fire models were deleted
// with it. Only the addresses are compared, never the deleted objects.
void PLANE_DRAW_CNTRL::ShowGunFire(const PLANE_DRAW_STATE& s) {
    if (fireEntries_ == 0)
        return;
    const std::uint32_t guns = (1u << fireEntries_) - 1u;
    if (s.flightState >= 3 || (s.stateFlags & kPilotDead) != 0) {
        if (lastFiring_ != 0)
            for (NODES& fire : gunFire_) ShowNodes(fire.begin(), fire.Count(), false, this);
        lastFiring_ = 0;
        return;
    }
    const std::uint32_t changed = (lastFiring_ ^ s.firedGuns) & guns;
    for (int k = 0; k < fireEntries_; ++k)
        if ((changed & (1u << k)) != 0)
            ShowNodes(gunFire_[k].begin(), gunFire_[k].Count(), (s.firedGuns & (1u << k)) != 0, this);
    lastFiring_ = s.firedGuns;
    for (int k = 0; k < fireEntries_; ++k)
        if ((s.firedGuns & (1u << k)) != 0 && !gunFire_[k].IsEmpty()) {
            ++fireFrames_;
            break;
        }
}

}  // namespace PLANES
