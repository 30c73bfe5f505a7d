/*
 * Builds carriers for particle systems and removes them when they are over. MakeCarrier turns an
 * effect id into an object whose render object owns a PARTICLE_SYSTEM_INSTANCE, and both creators
 * start from it. Drawing drives the simulation: PrepareDraw says whether Render is wanted, and
 * Render calls Update with the world matrix and its inverse. The controllers reach the system
 * through SystemOf and compare EffectTime with an end time fixed at their first Process, so a
 * duration runs out even while nothing is drawn.
 */
#include "effects/particle_objects.h"

#include <algorithm>

#include "core/base/debug_log.h"
#include "effects/effect_table.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"

namespace EFFECTS {

namespace {

// The carrier of a fresh system of the effect: identity matrix, no controllers.
OBJECT* MakeCarrier(int effectId, int smokeParameter) {
    const VEX_PARTICLE_SYSTEM_PARAM* description = FindParticleDescription(effectId);
    if (description == nullptr) {
        DebugLogPrintf(nullptr, "Particle effect %d has no description: none made\n", effectId);
        return nullptr;
    }
    auto* render = new VEX_R_PARTICLE_SYSTEM();
    render->SetInstance(std::make_unique<PARTICLE_SYSTEM_INSTANCE>(*description, smokeParameter));
    render->SetEffectId(effectId);
    OBJECT* carrier = NewSceneObject(OBJECT());
    carrier->SetRenderObject(render);
    return carrier;
}

bool IsChild(const OBJECT& parent, const OBJECT* child) {
    for (const OBJECT* c : parent.children)
        if (c == child)
            return true;
    return false;
}

}  // namespace

VEX_R_PARTICLE_SYSTEM::VEX_R_PARTICLE_SYSTEM() : ROBJECT("EXPL") {}
VEX_R_PARTICLE_SYSTEM::~VEX_R_PARTICLE_SYSTEM() = default;

// The clone gets an instance of its own, so two clones advance separately and each frees its own
// system.
VEX_R_PARTICLE_SYSTEM::VEX_R_PARTICLE_SYSTEM(const VEX_R_PARTICLE_SYSTEM& other)
    : ROBJECT(other),
      instance_(other.instance_ ? std::make_unique<PARTICLE_SYSTEM_INSTANCE>(*other.instance_) : nullptr),
      effectId_(other.effectId_) {}

ROBJECT* VEX_R_PARTICLE_SYSTEM::Clone() const {
    return new VEX_R_PARTICLE_SYSTEM(*this);
}

const CORE::STRING& VEX_R_PARTICLE_SYSTEM::GetTypeName() const {
    static const CORE::STRING name("VEX_R_PS");
    return name;
}

void VEX_R_PARTICLE_SYSTEM::Render() {
    if (!instance_)
        return;
    RENDER::SetWorldMatrix(worldMatrix);
    // The inverse is kept until the scene recomputes the world matrix.
    if (secondCacheFlag == 0) {
        MatrixInverse(thirdMatrix, worldMatrix);
        secondCacheFlag = 1;
    }
    instance_->Update(worldMatrix, thirdMatrix);
}

void VEX_R_PARTICLE_SYSTEM::PrepareDraw(int* wantsRender) {
    *wantsRender = 0;
    if (!instance_)
        return;
    const CAM_PARAMS* parameters = scene != nullptr ? scene->GetProjectionParameters() : nullptr;
    if (parameters == nullptr) {
        *wantsRender = 1;
        return;
    }
    const MATRIX4& camera = scene->GetCameraMatrix();
    *wantsRender =
        GetTransparency(VECTOR3{camera.m[3][0], camera.m[3][1], camera.m[3][2]}, parameters->farDistance);
}

int VEX_R_PARTICLE_SYSTEM::GetTransparency(const VECTOR3& camera, float farDistance) const {
    // Squares are compared to spare the root: a far distance of 1000 gives a limit of 1,500,000,
    // which is about 1225 units.
    const float dx = worldMatrix.m[3][0] - camera.x, dy = worldMatrix.m[3][1] - camera.y,
                dz = worldMatrix.m[3][2] - camera.z;
    return dx * dx + dy * dy + dz * dz < 1.5f * farDistance * farDistance ? 1 : 0;
}

PARTICLE_SYSTEM_INSTANCE* SystemOf(const OBJECT& object) {
    const auto* render = dynamic_cast<const VEX_R_PARTICLE_SYSTEM*>(object.robject);
    return render != nullptr ? render->Instance() : nullptr;
}

int VEX_PS_CONTROLLER::Process(OBJECT& owner) {
    const std::int32_t now = EffectTime();
    PARTICLE_SYSTEM_INSTANCE* system = SystemOf(owner);
    // The duration counts from the first Process, not from creation. A negative one means no fixed
    // end; 2500 ms first seen at 10000 gives 12500, and the carrier goes at the first check after
    // that moment.
    if (first != 0) {
        first = 0;
        const std::int32_t d = system != nullptr ? system->GetDuration() : 0;
        hasEnd = d >= 0 ? 1 : 0;
        endTime = now + std::max(d, 0);
    }
    if (system != nullptr && system->IsAlive() != 0 && (hasEnd == 0 || endTime - now >= 0))
        return 1;
    // The deletion is queued because this controller is still running on the owner.
    SCENE::QueueDeleteObject(&owner);
    return 0;
}

VEX_PS_HOST_CONTROLLER::VEX_PS_HOST_CONTROLLER(const VEX_PS_HOST_CONTROLLER& other)
    : OBJECTCONTROLLERQ<VEX_PS_HOST_CONTROLLER>(other) {}

void VEX_PS_HOST_CONTROLLER::AddEffect(OBJECT* child) {
    RECORD record;
    record.effect = child;
    records_.push_back(record);
}

int VEX_PS_HOST_CONTROLLER::Process(OBJECT& owner) {
    const std::int32_t now = EffectTime();
    for (std::size_t i = 0; i < records_.size();) {
        // The recorded pointer may belong to an object that is already gone, so its address is
        // looked up among the owner's children before anything reads through it.
        RECORD& r = records_[i];
        // A child its parent dropped by other means is only forgotten.
        if (!IsChild(owner, r.effect)) {
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        PARTICLE_SYSTEM_INSTANCE* system = SystemOf(*r.effect);
        if (r.first != 0) {
            r.first = 0;
            r.lastTime = now;
            const std::int32_t d = system != nullptr ? system->GetDuration() : 0;
            r.hasEnd = d >= 0 ? 1 : 0;
            r.endTime = now + std::max(d, 0);
        }
        // The last test catches game time running backwards: a record last checked at 9000 is
        // removed when now is 4000. On a record's first check lastTime equals now, so the test
        // cannot fire.
        const bool finished = system == nullptr || system->IsAlive() == 0 ||
                              (r.hasEnd != 0 && r.endTime - now < 0) || r.lastTime - now > 0;
        if (finished) {
            // r refers into records_, so the child is removed before the erase makes r invalid. i
            // stays put, as the next record has moved into its place.
            owner.RemoveChild(r.effect);
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        r.lastTime = now;
        ++i;
    }
    // The host answers 1 even with an empty list, so it can stay to serve the next
    // SpawnParticleEffect on this object.
    return 1;
}

void VEX_PS_HOST_CONTROLLER::OnDetach(OBJECT& owner) {
    for (const RECORD& r : records_)
        if (IsChild(owner, r.effect))
            owner.RemoveChild(r.effect);
    records_.clear();
}

OBJECT* CreateParticleSystemObject(int effectId, int smokeParameter) {
    OBJECT* carrier = MakeCarrier(effectId, smokeParameter);
    if (carrier != nullptr)
        carrier->controllers.AddAttached(VEX_PS_CONTROLLER(), false, *carrier);
    return carrier;
}

int SpawnParticleEffect(int effectId, OBJECT* parent, const VECTOR3& position, int smokeParameter) {
    if (parent == nullptr)
        return 0;
    OBJECT* carrier = MakeCarrier(effectId, smokeParameter);
    if (carrier == nullptr)
        return 0;
    MATRIX4 local = MATRIX4::Identity;
    local.m[3][0] = position.x, local.m[3][1] = position.y, local.m[3][2] = position.z;
    carrier->SetLocalMatrix(local);
    // AddChild returns the copy that lives under the parent. That copy, and not the deleted
    // carrier, must be handed to the host, which is its remover since no VEX_PS_CONTROLLER is
    // attached here.
    OBJECT* child = parent->AddChild(*carrier);
    DeleteSceneObject(carrier);
    VEX_PS_HOST_CONTROLLER* host = nullptr;
    for (OBJECT_CONTROLLER* controller : parent->controllers)
        if (controller->GetTypeId() == VEX_PS_HOST_CONTROLLER::kTypeId)
            host = static_cast<VEX_PS_HOST_CONTROLLER*>(controller);
    if (host == nullptr) {
        CONTROLLER_LIST::NODE* node =
            parent->controllers.AddAttached(VEX_PS_HOST_CONTROLLER(), false, *parent);
        if (node != nullptr)
            host = static_cast<VEX_PS_HOST_CONTROLLER*>(node->value);
    }
    if (host != nullptr)
        host->AddEffect(child);
    return 0;
}

}  // namespace EFFECTS
