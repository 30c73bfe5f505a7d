/*
 * Ties the world's life cycle and the console to the effect table, the sprites and the smoke
 * objects. WorldLoaded fills the table and the sprites, and WorldUnloading stops what runs before
 * it frees them. A start_effect request is parsed, then either started at once or queued in
 * Pending, which SceneChangesApplied empties as soon as CanStart allows. The methods that hang a
 * light under an effect build a template object, let AddChild copy it and delete the template.
 */
#include "effects/particle_effects.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/debug_log.h"
#include "effects/effect_table.h"
#include "effects/ground_light.h"
#include "effects/particle_objects.h"
#include "effects/point_lights.h"
#include "effects/sprites.h"
#include "effects/stream_drawing.h"
#include "scene/view/world.h"
#include "screen2d/application_state.h"
#include "world/engine_effects.h"
#include "world/terrain_world/trn_world.h"
#include "world/world_queries.h"

namespace EFFECTS {

namespace {

constexpr int kHitEffectSize = 30;

constexpr float kDefaultDistance = 100.0f;

struct REQUEST {
    int id;
    float distance;
};

// Requests made before a world shows effects, started with its first frame.
std::vector<REQUEST>& Pending() {
    static std::vector<REQUEST> pending;
    return pending;
}

// A world shows effects and its view camera has been placed (a camera
// still at the identity has not drawn a frame yet).
bool CanStart() {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    MATRIX4 camera = MATRIX4::Identity;
    if (world == nullptr || !GAME::Use<EFFECT_MAKERS>().Showing() || !world->GetCameraMatrix(camera))
        return false;
    return std::memcmp(&camera, &MATRIX4::Identity, sizeof camera) != 0;
}

// Puts the point on the view axis: a camera at (10, 20, 5) with z row (0, 1, 0) and distance 100
// gives (10, 120, 5). CanStart must have answered true first, because Current() is dereferenced
// here and the matrix has to come from a placed camera.
void Start(int id, float distance) {
    MATRIX4 camera = MATRIX4::Identity;
    TERRAIN_WORLD::TRN_WORLD::Current()->GetCameraMatrix(camera);
    // The scene's camera matrix has its z row along the view.
    const VECTOR3 point{camera.m[3][0] + camera.m[2][0] * distance,
                        camera.m[3][1] + camera.m[2][1] * distance,
                        camera.m[3][2] + camera.m[2][2] * distance};
    DebugLogPrintf(nullptr, "start_effect: %d at (%.1f, %.1f, %.1f)\n", id, static_cast<double>(point.x),
                   static_cast<double>(point.y), static_cast<double>(point.z));
    OXLIN_INTERFACE::StartEffect(id, point, -1);
}

void StartEffectCommand(const CORE::STRING& text) {
    int id = 0;
    float distance = kDefaultDistance;
    if (!ParseStartEffect(text.c_str(), id, distance)) {
        DebugLogPrintf(nullptr, "start_effect: '%s' is not \"<id> [<distance>]\"\n", text.c_str());
        return;
    }
    if (CanStart()) {
        Start(id, distance);
        return;
    }
    DebugLogPrintf(nullptr, "start_effect: %d waits for the world\n", id);
    Pending().push_back(REQUEST{id, distance});
}

}  // namespace

bool ParseStartEffect(const char* text, int& id, float& distance) {
    int value = 0;
    float far = kDefaultDistance;
    char rest = 0;
    // The trailing %c catches text after the distance: "7" reads 1 item, "7 50" reads 2, and "7 50
    // x" reads 3 and is refused. Empty text gives a negative count. id and distance are written
    // only on success, so a caller's values survive a refused text.
    const int read = std::sscanf(text, "%d %f %c", &value, &far, &rest);
    if (read < 1 || read > 2)
        return false;
    id = value;
    distance = read == 2 ? far : kDefaultDistance;
    return true;
}

bool PARTICLE_EFFECTS::Showing() {
    if (!ParticleEffectsLoaded())
        return false;
    // Without an application (a tool drawing effects off screen) nothing
    // pauses them.
    APPLICATION_STATE* application = GAME::Installed<APPLICATION_STATE>();
    return application == nullptr || application->IsActive();
}

OBJECT* PARTICLE_EFFECTS::MakeParticleSystem(int type, int parameter) {
    return CreateParticleSystemObject(type, parameter);
}

void PARTICLE_EFFECTS::PutHitEffect(OBJECT& model, int kind, const VECTOR3& point) {
    SpawnParticleEffect(kind, &model, point, kHitEffectSize);
}

// Adds up the records of the model's host controllers. A finished effect still counts until the
// host's next Process drops its record.
int PARTICLE_EFFECTS::RunningHitEffects(const OBJECT& model) {
    int running = 0;
    for (const OBJECT_CONTROLLER* controller : model.controllers)
        if (controller->GetTypeId() == VEX_PS_HOST_CONTROLLER::kTypeId)
            running +=
                static_cast<int>(static_cast<const VEX_PS_HOST_CONTROLLER*>(controller)->Records().size());
    return running;
}

// The flash's light: range 100, class 3, seen within 1000, fading over a
// second from white.
void PARTICLE_EFFECTS::AddPointLight(OBJECT& effect) {
    OBJECT* light = CreateLightObject(100.0f, 3, 1000.0f, 1000, FRGB{1.0f, 1.0f, 1.0f});
    if (light == nullptr)
        return;
    effect.AddChild(*light);
    DeleteSceneObject(light);
}

OBJECT* PARTICLE_EFFECTS::MakeLamp(float range, int sizeClass, float visibleDistance, float brightness) {
    return CreateLightObject(range, sizeClass, visibleDistance, 0, FRGB{brightness, brightness, brightness});
}

OBJECT* PARTICLE_EFFECTS::MakeSprite(int type) {
    return SpritesReady() ? RSPRITE::Create(type) : nullptr;
}

void PARTICLE_EFFECTS::AddGroundLight(OBJECT& effect, const VECTOR3& point, float size, int time) {
    VECTOR3 normal{0, 0, 1};
    GetGroundHeightAndNormal(point, normal);
    // A squared length of 0.25 is a length of 0.5, so a unit normal passes and a null vector is
    // replaced; CreateGroundLight needs a unit normal for its matrix.
    if (normal.VectorLengthSquared() < 0.25f)  // no ground answered: lay it flat
        normal = VECTOR3{0, 0, 1};
    OBJECT* light = CreateGroundLight(size, time, normal);
    if (light == nullptr)
        return;
    DebugLogPrintf(nullptr, "Ground light %.0f for %d ms at (%.1f, %.1f, %.1f)\n", static_cast<double>(size),
                   time, static_cast<double>(point.x), static_cast<double>(point.y),
                   static_cast<double>(point.z));
    effect.AddChild(*light);
    DeleteSceneObject(light);
}

void PARTICLE_EFFECTS::WorldLoaded() {
    LoadParticleEffects();
    SetupSprites();
}

void PARTICLE_EFFECTS::WorldUnloading() {
    // The engine effects still running live in the world's scene: they go
    // with it (a mission that ends stops them first).
    OXLIN_INTERFACE::StopAllEffects();
    // Smoke objects, table and sprites go after the running effects have been stopped, so nothing
    // is freed under an effect still at work.
    smoke_.DropAllObjects();
    FreeParticleEffects();
    FreeSprites();
}

TEXTURE_ANIMATION* PARTICLE_EFFECTS::CachedTexture(const char* colour, const char* alpha) {
    return CachedEffectTexture(colour != nullptr ? colour : "", alpha != nullptr ? alpha : "");
}

void PARTICLE_EFFECTS::SceneChangesApplied() {
    VEX_LIGHT::ResetLightOrigins();  // the frame's lamps register afresh
    smoke_.DeleteReleasedSmokeObjects();
    if (!Pending().empty() && CanStart()) {
        // The list is moved out before the loop, so a request queued while Start runs lands in
        // Pending and cannot disturb the iteration. clear() is needed because a moved-from vector
        // has no promised content.
        const std::vector<REQUEST> requests = std::move(Pending());
        Pending().clear();
        for (const REQUEST& r : requests) Start(r.id, r.distance);
    }
}

void StartEffects(EFFECT_CLOCK clock) {
    SetEffectClock(clock);
    CONSOLE::RegisterVariable("start_effect", "an effect ahead of the view camera: <id> [<distance>]",
                              CONSOLE::CALL_WRAPPER1(&StartEffectCommand));
}

void StopEffects() {
    // The command goes first, so that no new request can reach Pending once it is cleared; the
    // clock is taken back after the effects are freed.
    CONSOLE::UnregisterVariables("start_effect");
    Pending().clear();
    FreeParticleEffects();
    FreeSprites();
    SetEffectClock(nullptr);
    SetEffectWind(nullptr);
}

}  // namespace EFFECTS
