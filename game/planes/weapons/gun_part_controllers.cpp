/*
 * Keeps a gun's model parts in step with the gun. The rotation controllers fold the part's own
 * matrix into their base once at attachment, then recompute the part from that unchanged base on
 * each Process, so turns do not add up. The fire controller compares round counters and switches
 * particles and sounds only when the firing state changes.
 */
#include "planes/weapons/gun_part_controllers.h"

#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/particle_render_object.h"
#include "scene/view/sound_object.h"

namespace {

WAKEUP<GUNROTATEHORZCTRL::TYPE_REGISTRATOR, 0> g_horizontalType;
WAKEUP<GUNROTATEVERTCTRL::TYPE_REGISTRATOR, 0> g_verticalType;
WAKEUP<GUNHIDEFIRECTRL::TYPE_REGISTRATOR, 0> g_fireType;

}  // namespace

void SetActiveFor(OBJECT& part, bool on, const void* key) {
    ROBJECT* render = part.robject;
    if (dynamic_cast<RPARTICLE_SYSTEM*>(render) != nullptr || dynamic_cast<RSOUND*>(render) != nullptr)
        render->SetHiddenBy(on, key);
    for (OBJECT* child : part.children) SetActiveFor(*child, on, key);
}

void AttachBase(MATRIX4& base, const OBJECT& part) {
    MATRIX4 product;
    MatrixMultiply(product, base, part.localMatrix);
    base = product;
}

void SetPartMatrix(OBJECT& part, const MATRIX4& local) {
    part.SetLocalMatrix(local);
}

// Reads base_ and not r, because r's entries are overwritten one by one; the remaining entries
// keep the base's values. From an identity base, sine 1 and cosine 0 give rows (0, -1) and (1, 0).
void GUNROTATEHORZCTRL::Turn(MATRIX4& r) const {
    const float a = gun_->sinYaw, b = gun_->cosYaw;
    const auto& m = base_.m;
    r.m[0][0] = m[0][0] * b + m[0][1] * a;
    r.m[0][1] = m[0][1] * b - m[0][0] * a;
    r.m[1][0] = m[1][0] * b + m[1][1] * a;
    r.m[1][1] = m[1][1] * b - m[1][0] * a;
}

void GUNROTATEVERTCTRL::Turn(MATRIX4& r) const {
    const float s = gun_->sinPitch, c = gun_->cosPitch;
    const auto& m = base_.m;
    r.m[1][1] = m[1][1] * c - m[1][2] * s;
    r.m[1][2] = m[1][2] * c + m[1][1] * s;
    r.m[2][1] = m[2][1] * c - m[2][2] * s;
    r.m[2][2] = m[2][2] * c + m[2][1] * s;
}

void GUNHIDEFIRECTRL::Attach(OBJECT& part) {
    SetActiveFor(part, true, this);
    firing_ = 0;
    roundsSeen_ = gun_->roundsEver;
}

int GUNHIDEFIRECTRL::Process(OBJECT& part) {
    const bool roundsWent = gun_->roundsEver != roundsSeen_;
    roundsSeen_ = gun_->roundsEver;
    const bool stunned = (gun_->flags & AI::GUNBASE::kStunned) != 0;
    // If the counter went from 40 to 43 but Fires() is already false, this call still shows fire
    // unless the gun is stunned; the next call finds 43 again and stops it.
    const unsigned char firing = (gun_->Fires() || (roundsWent && !stunned)) ? 1 : 0;
    if (firing != firing_) {
        firing_ = firing;
        SetActiveFor(part, firing == 0, this);
    }
    return 1;
}
