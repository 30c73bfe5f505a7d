/*
 * Runs the light controllers: a light with a duration fades to black and ends, while one without
 * competes for room with near lights of its size class. The origin lists are shared by all lights
 * and only grow until ResetLightOrigins. Since a lasting light registers again on every Process,
 * the lists must be cleared before each pass, or it would be refused by its own entry from the
 * pass before.
 */
#include "effects/point_lights.h"

#include <algorithm>
#include <array>
#include <vector>

#include "effects/particle_system.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/view/light.h"
#include "world/world_queries.h"

namespace VEX_LIGHT {

namespace {

// The least squared distance between two shining lights of a class.
constexpr std::array<float, kLightSizeClasses> kSpacingSquared = {0.0625f, 0.1225f, 0.1764f, 0.49f};
constexpr int kFirstCapacity = 8;

std::array<std::vector<VECTOR3>, kLightSizeClasses>& Origins() {
    static std::array<std::vector<VECTOR3>, kLightSizeClasses> origins;
    return origins;
}

float DistanceSquared(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

VECTOR3 Translation(const OBJECT& object) {
    MATRIX4 world;
    object.GetWorldMatrix(world);
    return VECTOR3{world.m[3][0], world.m[3][1], world.m[3][2]};
}

const int kHideKey = 0;

void Hide(OBJECT& object, bool hide) {
    object.SetHiddenBy(hide, &kHideKey);
}

}  // namespace

// Clearing keeps each list's capacity, so later passes can refill it without allocating.
void ResetLightOrigins() {
    for (std::vector<VECTOR3>& origins : Origins()) origins.clear();
}

int RegisterLightOrigin(const VECTOR3& position, int sizeClass) {
    if (sizeClass < 0 || sizeClass >= kLightSizeClasses)
        return 0;
    std::vector<VECTOR3>& origins = Origins()[static_cast<std::size_t>(sizeClass)];
    const float spacing = kSpacingSquared[static_cast<std::size_t>(sizeClass)];
    // First come, first served: a refused light leaves no entry. In class 0 the limit is 0.25
    // units: at 0.2 apart, 0.04 is below 0.0625 and the newcomer is refused; at exactly 0.25 it is
    // accepted.
    for (const VECTOR3& o : origins)
        if (DistanceSquared(o, position) < spacing)
            return 0;
    if (origins.size() == origins.capacity())
        origins.reserve(origins.empty() ? kFirstCapacity : origins.size() * 2);
    origins.push_back(position);
    return 1;
}

// Returns 0 once a timed light has run out, otherwise 1, also while the light is merely hidden.
int VEX_LIGHT_CONTROLLER::Process(OBJECT& owner) {
    const std::int32_t now = EFFECTS::EffectTime();
    const bool mergeable = sizeClass >= 0 && sizeClass < kLightSizeClasses;  // others shine unmerged
    if (duration <= 0) {
        // A refused light stays alive and tries again at the next call.
        if (mergeable && RegisterLightOrigin(Translation(owner), sizeClass) == 0) {
            Hide(owner, true);
            return 1;
        }
    } else if (first != 0) {
        // Time runs from the first Process, not from creation.
        start = now;
        end = now + duration;
        inverseDuration = 1.0f / static_cast<float>(duration);
        first = 0;
    } else {
        if (now - end > 0) {
            Hide(owner, true);
            return 0;
        }
        // With a duration of 500, 125 ms after the start gives 375 / 500 = 0.75. The clamp holds
        // the factor at 1 if the clock steps back before the start.
        const float k = std::clamp(static_cast<float>(end - now) * inverseDuration, 0.0f, 1.0f);
        // Scaled from the stored full colour, so the fade does not compound from frame to frame.
        if (auto* light = dynamic_cast<RLIGHT*>(owner.robject); light != nullptr && light->GetDeviceLight())
            light->GetDeviceLight()->desc.color = VECTOR3{k * colour.r, k * colour.g, k * colour.b};
    }
    const float s = DistanceSquared(Translation(owner), GetCameraPosition());
    // This also shows the light again once it is near enough or has found room.
    Hide(owner, s > visibleDistanceSquared);
    return 1;
}

}  // namespace VEX_LIGHT

namespace EFFECTS {

// Returns null without a renderer. A duration of zero or less makes a lasting light.
OBJECT* CreateLightObject(float range, int sizeClass, float visibleDistance, std::int32_t duration,
                          const FRGB& colour) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    RENDER::LIGHT_DESC desc;
    desc.type = 0;
    desc.secondSwitch = 0;
    desc.attenuation = 1;
    desc.lightClass = "VERTEX";
    desc.color = VECTOR3{colour.r, colour.g, colour.b};
    desc.secondColor = VECTOR3{0, 0, 0};
    desc.size = range;
    desc.coneAngle1 = 0.666f;
    desc.coneAngle2 = 0.999f;
    OBJECT* object = NewSceneObject(OBJECT());
    object->SetRenderObject(new RLIGHT("VEX_L", renderer->CreateLight(desc)));
    VEX_LIGHT::VEX_LIGHT_CONTROLLER controller;
    controller.visibleDistance = visibleDistance;
    controller.visibleDistanceSquared = visibleDistance * visibleDistance;
    controller.duration = duration;
    controller.colour = colour;
    controller.sizeClass = sizeClass;
    object->controllers.AddAttached(controller, false, *object);
    return object;
}

}  // namespace EFFECTS
