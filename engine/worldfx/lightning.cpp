/*
 * Runs a thunderstorm in two stages. The installer adds one LIGHTNING to the world; its Process
 * moves the rain with the camera and at random calls Strike, which places a copy of the bolt model
 * and gives it a LIGHTNING_CONTROLLER. That controller holds a LOCK_HELPER, which counts into the
 * storm's lockCount: while the count is above zero no random strike starts, and when it returns to
 * zero UndoFlash puts back the ambient light and console variables that Flash saved. The bolt then
 * waits for its sounds and queues itself for deletion.
 */
#include "worldfx/lightning.h"

#include <algorithm>
#include <cmath>

#include "console/language/console_registry.h"
#include "console/output/console_output.h"
#include "core/base/engine_clock.h"
#include "core/base/fatal_error.h"
#include "core/maths/random15.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "scene/meshes/mesh.h"
#include "scene/view/light.h"
#include "scene/view/sound_object.h"
#include "worldfx/destructible.h"
#include "worldfx/destruction_models.h"
#include "worldfx/keyword_controller_factory.h"
#include "worldfx/zw_destruction.h"

namespace {

// A draw of 0 gives 0.0 and one of 32767 gives exactly 1.0, so callers must allow for both ends.
float Fraction() {
    return static_cast<float>(Random15()) / 32767.0f;
}

unsigned char ToByte(float value) {
    const float scaled = std::round(value * 255.0f);
    return static_cast<unsigned char>(std::clamp(scaled, 0.0f, 255.0f));
}

// Red goes to bits 16 to 23, green to 8 to 15, blue to 0 to 7, and the top byte stays 0. A colour
// from UnpackAmbient packs back to the same three bytes, which UndoFlash relies on.
std::uint32_t PackAmbient(const VECTOR3& colour) {
    return (std::uint32_t{ToByte(colour.x)} << 16) | (std::uint32_t{ToByte(colour.y)} << 8) |
           ToByte(colour.z);
}

VECTOR3 UnpackAmbient(std::uint32_t argb) {
    return VECTOR3{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
}

// In the camera matrices used below, row 2 is the view direction and row 3 the position.
VECTOR3 Row(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

// The one console variable of that name: a count other than 1 is reported
// and the first found is used; null when there is none.
CONSOLE::REGISTER_VARIABLE* FindSingleVariable(const char* name) {
    const CONSOLE::VARIABLE_LIST found = CONSOLE::FindVariables(name);
    if (found.Count() != 1)
        CONSOLE::Printf("%d \"%s\" find\n", found.Count(), name);
    return found.IsEmpty() ? nullptr : found[0];
}

// Sets the variable for the flash; true when its value was saved.
bool SwitchVariable(const char* name, const CORE::STRING& value, CORE::STRING& saved) {
    CONSOLE::REGISTER_VARIABLE* variable = FindSingleVariable(name);
    if (!variable)
        return false;
    // The old text has to be read before Invoke hands the variable its new value.
    saved = variable->GetValue();
    variable->Invoke(value);
    return true;
}

// Gives the saved text back through the variable's own setter.
void RestoreVariable(const char* name, const CORE::STRING& saved) {
    if (CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable(name))
        variable->Invoke(saved);
}

// The bolt is drawn additively: every standard material of its meshes
// becomes a UNIVERSAL shader whose pass adds (one, one).
void MakeAdditive(RMESH& mesh) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (!mesh.groups || !renderer)
        return;
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER);
    container->groups = mesh.groups->groups;
    for (int i = container->groups.Count() - 1; i >= 0; --i) {
        RMESH::MATERIAL_GEOM& group = container->groups[i];
        auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(group.shader.Get());
        if (!standard)
            continue;
        // Held by a GCPTR from the start, so a shader that turns out not to be UNIVERSAL is let go
        // on continue and the group keeps its standard one.
        GCPTR<RENDER::SHADER> created(renderer->CreateShader("UNIVERSAL", nullptr));
        auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(created.Get());
        if (!universal)
            continue;
        // The conversion comes first because the blend factors below must override what it sets.
        // With no pass the converted shader is installed as it is.
        universal->SetFromStandard(*standard);
        if (!universal->passes.IsEmpty()) {
            universal->passes[0]->sourceBlend = RENDER::PASS::kBlendOne;
            universal->passes[0]->destinationBlend = RENDER::PASS::kBlendOne;
            universal->OnPassesChanged(universal->passes, 1);
        }
        group.shader = created;
    }
    mesh.SetGroups(container.Get());
}

}  // namespace

// ---- installer ----

int LIGHTNING_INSTALLER::Process(OBJECT&) {
    if (WORLD* world = WORLD::GetCurrent()) {
        const LIGHTNING lightning(settings);
        world->AddController(lightning);
    }
    return 0;
}

// ---- LIGHTNING ----

LIGHTNING::LIGHTNING(const LIGHTNING_SETTINGS& values) : settings(values) {
    // Without a model the storm has no bolts: Strike returns at once, while the rain still works.
    boltModel.reset(LoadDataModel(settings.boltFile));
    if (!boltModel)
        return;
    OBJECT::OBJECTS parts;
    boltModel->CollectRenderObjects("*", parts);
    for (OBJECT* part : parts)
        if (auto* mesh = dynamic_cast<RMESH*>(part->robject))
            MakeAdditive(*mesh);
    // The template is stripped so that its controllers do not run beside the LIGHTNING_CONTROLLER
    // that Strike adds to a bolt.
    boltModel->RemoveControllers("*");
}

// Copies the settings and clones the bolt model. The rain objects, the lock count and the saved
// flash state start at their defaults, so destroying one copy does not delete the rain of another.
LIGHTNING::LIGHTNING(const LIGHTNING& other)
    : CONTROLLERQ<LIGHTNING, WORLD, WORLDPROCESSEXID>(other),
      SCENE::CAMDEPENDED(other),
      settings(other.settings),
      boltModel(other.boltModel ? NewSceneObject(*other.boltModel) : nullptr) {}

// A bolt can outlive the storm. Clearing the helper's owner makes its destructor return early
// instead of reaching into this destroyed object.
LIGHTNING::~LIGHTNING() {
    if (currentLock)
        currentLock->owner = nullptr;
    if (rainOnGlassObject)
        SCENE::QueueDeleteObject(rainOnGlassObject);
    if (rainObject)
        SCENE::QueueDeleteObject(rainObject);
}

// Answers null for an empty name or when the loader gives no object; callers take null as no rain
// of that kind.
OBJECT* LIGHTNING::LoadRain(const CORE::STRING& file) {
    if (file.IsEmpty())
        return nullptr;
    OBJECT* rain = TryLoadDataModel(file);
    if (rain)
        SCENE::QueueAddCamDepended(rain);
    return rain;
}

void LIGHTNING::Attach(WORLD& world) {
    MATRIX4 camera = MATRIX4::Identity;
    world.GetCameraMatrix(camera);
    const VECTOR3 eye = Row(camera, 3), forward = Row(camera, 2);
    if ((rainOnGlassObject = LoadRain(settings.rainOnGlassFile))) {
        // Starts from the whole camera matrix, so this object also takes the camera's orientation,
        // unlike rainObject, which keeps its own.
        MATRIX4 local = camera;
        local.m[3][0] = eye.x + settings.rainOnGlassDistance * forward.x;
        local.m[3][1] = eye.y + settings.rainOnGlassDistance * forward.y;
        local.m[3][2] = eye.z + settings.rainOnGlassDistance * forward.z;
        rainOnGlassObject->SetLocalMatrix(local);
    }
    if ((rainObject = LoadRain(settings.rainFile)))
        OnCameraChanged(camera);
}

void LIGHTNING::OnCamera(SCENE&, const MATRIX4& camera) {
    OnCameraChanged(camera);
}

// Replaces just the translation row, so the rain keeps its rotation and scale. With the eye at (0,
// 0, 2), forward (1, 0, 0) and rainDistance 20 it stands at (20, 0, 2).
void LIGHTNING::OnCameraChanged(const MATRIX4& camera) {
    if (rainObject) {
        const VECTOR3 eye = Row(camera, 3), forward = Row(camera, 2);
        MATRIX4 local = rainObject->localMatrix;
        local.m[3][0] = eye.x + settings.rainDistance * forward.x;
        local.m[3][1] = eye.y + settings.rainDistance * forward.y;
        local.m[3][2] = eye.z + settings.rainDistance * forward.z;
        rainObject->SetLocalMatrix(local);
        rainObject->SetHiddenBy(false, nullptr);
    }
    if (rainOnGlassObject)
        rainOnGlassObject->SetHiddenBy(true, nullptr);
}

int LIGHTNING::Process(WORLD& world) {
    // The world hands no scene part the camera: follow it here each frame.
    MATRIX4 camera;
    if (world.GetCameraMatrix(camera))
        OnCameraChanged(camera);
    // A second flash now would save the flash colours as the ones to restore, so no strike starts
    // while a bolt holds the lock.
    if (lockCount > 0)
        return 1;
    // Drawn once per step, so the number of strikes follows the frame rate. A higher probability
    // means fewer: the default 0.996 lets about 4 draws in 1000 through, and 1 lets none.
    if (Fraction() > settings.probability)
        Strike();
    return 1;
}

void LIGHTNING::Strike() {
    if (!boltModel)
        return;
    OBJECT* bolt = NewSceneObject(*boltModel);
    bolt->SetLocalMatrix(MATRIX4::Identity);
    MATRIX4 camera = MATRIX4::Identity;
    WORLD* world = WORLD::GetCurrent();
    if (world)
        world->GetCameraMatrix(camera);
    // With the default distances a fraction of 0.25 gives 500 + 0.25 * 1000 = 750.
    const float distance = settings.minDistance + Fraction() * (settings.maxDistance - settings.minDistance);
    // Both components are fractions in [0, 1]: bolts only fall where world x
    // and y both grow from the camera (kept as the storm has always looked).
    VECTOR3 direction{Fraction(), Fraction(), 0};
    const float length = std::sqrt(direction.VectorLengthSquared());
    // Two draws of 0 leave no direction to scale; the bolt then stands at the eye's own x and y.
    if (length >= 0.00001f)
        direction.VectorScale(1.0f / length);
    const VECTOR3 eye = Row(camera, 3);
    VECTOR3 foot{eye.x + distance * direction.x, eye.y + distance * direction.y, 0};
    foot.z = world ? WORLD::CurrentGroundHeight(foot) : 0.0f;
    // Used as the scale of the bolt: a sky height of 500 over ground at 20 gives 480, so a model
    // one unit tall reaches from the foot to the sky.
    const float height = settings.skyHeight - foot.z;
    // The distance term is subtracted: a soundTimeout of 2 at distance 500 gives about 0.503, and
    // from about 668 on the result is held at 0.
    const float delay = std::max(0.0f, settings.soundTimeout - distance * 0.0029940119760479044f);

    bolt->SetDirectionUp(VECTOR3{0, 0, 1}, Row(camera, 2));
    // Read after SetDirectionUp so that the new rotation is what gets scaled; the foot is written
    // afterwards, unscaled.
    MATRIX4 local = bolt->localMatrix;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) local.m[row][column] *= height;
    local.m[3][0] = foot.x;
    local.m[3][1] = foot.y;
    local.m[3][2] = foot.z;
    bolt->SetLocalMatrix(local);
    // Building the controller takes the lock, so it is already held when Flash changes the light
    // below.
    bolt->controllers.AddAttached(LIGHTNING_CONTROLLER(this, delay), false, *bolt);
    SCENE::QueueAddCamDepended(bolt);
    Flash(distance);
}

// Saves the current state before changing it, so it must not run again until UndoFlash has. At
// distance 750 with the default range t is 0.25: a quarter of the current ambient light plus three
// quarters of flashAmbient. A variable that is not found leaves its flag at 0 and is not restored
// later.
void LIGHTNING::Flash(float distance) {
    const float range = settings.maxDistance - settings.minDistance;
    // An empty range flashes fully instead of dividing by zero.
    const float t = range > 0 ? std::clamp((distance - settings.minDistance) / range, 0.0f, 1.0f) : 0.0f;
    savedAmbient = UnpackAmbient(RENDER::GetAmbientColor());
    const VECTOR3& flash = settings.flashAmbient;
    RENDER::SetAmbientColor(
        PackAmbient(VECTOR3{t * savedAmbient.x + (1 - t) * flash.x, t * savedAmbient.y + (1 - t) * flash.y,
                            t * savedAmbient.z + (1 - t) * flash.z}));
    sunSaved = SwitchVariable("sun", settings.flashSun, savedSun);
    fogSaved = SwitchVariable("fog_mindist", settings.flashFogMinDist, savedFogMinDist);
}

void LIGHTNING::UndoFlash() {
    RENDER::SetAmbientColor(PackAmbient(savedAmbient));
    if (sunSaved)
        RestoreVariable("sun", savedSun);
    if (fogSaved)
        RestoreVariable("fog_mindist", savedFogMinDist);
    // Cleared so that a repeated call does not write old texts over newer values.
    sunSaved = fogSaved = 0;
}

// The owner must not be null here; it becomes null later if the storm is destroyed first.
LIGHTNING::LOCK_HELPER::LOCK_HELPER(LIGHTNING* lightning) : owner(lightning) {
    ++owner->lockCount;
    owner->currentLock = this;
}

LIGHTNING::LOCK_HELPER::~LOCK_HELPER() {
    if (!owner)
        return;
    owner->currentLock = nullptr;
    if (--owner->lockCount == 0)
        owner->UndoFlash();
}

// ---- one bolt ----

LIGHTNING_CONTROLLER::LIGHTNING_CONTROLLER(LIGHTNING* lightning, float delay)
    : soundDelay(delay), lock(new LIGHTNING::LOCK_HELPER(lightning)) {}

// The 0.4 s of blinking are counted from here on the engine clock. The render objects shown now
// are hidden again by Process when the flash ends, except the sounds.
void LIGHTNING_CONTROLLER::Attach(OBJECT& bolt) {
    startTime = g_EngineClock.time;
    OBJECT::OBJECTS parts;
    bolt.CollectRenderObjects("*", parts);
    for (OBJECT* part : parts) part->robject->SetHiddenBy(false, nullptr);
}

// Keeps sounds as render objects but lights as the OBJECT carrying them, since blinking hides the
// object. Both lists hold plain pointers into the bolt, valid while its parts live.
void LIGHTNING_CONTROLLER::CollectParts(OBJECT& bolt) {
    OBJECT::OBJECTS parts;
    bolt.CollectRenderObjects("*", parts);
    for (OBJECT* part : parts) {
        if (auto* sound = dynamic_cast<RSOUND*>(part->robject)) {
            if (sound->source) {
                const float reported = sound->source->GetSetting();
                // The delay is passed as a share of the reported value, so 0.5 against 2 gives
                // 0.25; a reported 0 would divide by zero and is skipped.
                if (reported != 0)
                    sound->source->SetSetting(soundDelay / reported);
            }
            // Added even without a source, so Process finds the list filled and does not collect
            // again.
            sounds.Add(sound);
        } else if (dynamic_cast<RLIGHT*>(part->robject)) {
            lights.Add(part);
        }
    }
}

// Tests the last 100 units above the foot and damages the first object reported there, through
// both ZwApplyDamage and the destructibles, with 1000 each.
void LIGHTNING_CONTROLLER::HitWhatIsBelow(OBJECT& bolt) {
    if (!WORLD::GetCurrent())
        return;
    const VECTOR3 foot{bolt.localMatrix.m[3][0], bolt.localMatrix.m[3][1], bolt.localMatrix.m[3][2]};
    const VECTOR3 top{foot.x, foot.y, foot.z + 100.0f};
    WORLD_OBJECT_HIT hit;
    OBJECT* struck = WORLD::CurrentIntersectObjects(top, foot, hit, nullptr, 7, 10.0f);
    if (!struck)
        return;
    OBJECT* root = struck->GetRoot();
    CORE::ARRAY<DESTRUCTIBLE*> destructibles;
    CollectDestructibles(*root, false, destructibles);
    // Skipped when the struck object is the root itself, or its destructibles would take the hit
    // twice.
    if (struck != root)
        CollectDestructibles(*struck, false, destructibles);
    ZwApplyDamage(*root, *struck, top, foot, 1000.0f);
    DESTRUCTIBLE::HIT damage;
    damage.damage = 1000.0f;
    damage.position = hit.point;
    for (DESTRUCTIBLE* destructible : destructibles) destructible->AddHit(damage);
}

int LIGHTNING_CONTROLLER::Process(OBJECT& bolt) {
    const double elapsed = g_EngineClock.time - startTime;
    // Parts are collected on the first step, and again on later ones while no sound is found; the
    // lights are cleared first so a repeat does not list them twice.
    if (sounds.IsEmpty()) {
        lights.Clear();
        CollectParts(bolt);
    }
    if (elapsed < 0.4) {
        // The phase changes every 0.04 s. Light 0 is hidden in phase 0 and light 1 in phase 1, so
        // they alternate; for an index of 2 or more the exclusive or is never 0 and the light
        // stays on. At 0.05 s, 1.25 is cut to 1 and light 1 is dark.
        const int phase = static_cast<int>(25.0 * elapsed) % 2;
        for (int i = lights.Count() - 1; i >= 0; --i) lights[i]->SetHiddenBy((phase ^ i) == 0, nullptr);
        return 1;
    }
    // The lock also marks that this step is still to be done: once released, the block with its
    // damage does not run again.
    if (lock) {
        lock.Release();
        OBJECT::OBJECTS parts;
        bolt.CollectRenderObjects("*", parts);
        for (OBJECT* part : parts)
            if (!dynamic_cast<RSOUND*>(part->robject))
                part->robject->SetHiddenBy(true, nullptr);
        HitWhatIsBelow(bolt);
    }
    // The parts are hidden by now, but the bolt has to live on while a source plays.
    for (RSOUND* sound : sounds)
        if (sound->source && sound->source->IsPlaying())
            return 1;
    // The bolt goes with its controller. Queued here rather than when the
    // controller is detached: a bolt destroyed with its scene must not stay
    // in the deletion queue.
    SCENE::QueueDeleteObject(&bolt);
    return 0;
}

// ---- C_LIGHTNING keyword file ----

namespace REGISTRY {

// The keyword C_LIGHTNING yields the installer, although the bolt's controller carries the same
// type name.
class LIGHTNING_FACTORY : public KEYWORD_CONTROLLER_FACTORY {
public:
    CORE::STRING GetClassName() const override { return "C_LIGHTNING"; }

protected:
    // Starts from the defaults, so a keyword absent from the file does not inherit a value read
    // earlier.
    void Begin() override { settings_ = LIGHTNING_SETTINGS(); }
    int Take(const char* token, FARSH_LOAD::LINE& line) override {
        LIGHTNING_SETTINGS& s = settings_;
        // The chain stops at the first reader that accepts the token; when none does, the answer
        // is false.
        return ReadText("Object", token, line, s.boltFile) ||
               FARSH_LOAD::ReadValue("SoundTimeout", token, line, s.soundTimeout) ||
               FARSH_LOAD::ReadValue("Probability", token, line, s.probability) ||
               FARSH_LOAD::ReadValue("LiMinDist", token, line, s.minDistance) ||
               FARSH_LOAD::ReadValue("LiMaxDist", token, line, s.maxDistance) ||
               FARSH_LOAD::ReadValue("LiMaxRight", token, line, s.maxRight) ||
               FARSH_LOAD::ReadValue("SkyHeight", token, line, s.skyHeight) ||
               FARSH_LOAD::ReadVector3("LiEnvAmbient", token, line, s.flashAmbient) ||
               ReadText("LiSun", token, line, s.flashSun) ||
               ReadText("LiFogMinDist", token, line, s.flashFogMinDist) ||
               ReadText("RainOnGlass", token, line, s.rainOnGlassFile) ||
               FARSH_LOAD::ReadValue("RainOnGlassDistance", token, line, s.rainOnGlassDistance) ||
               FARSH_LOAD::ReadValue("RainDistance", token, line, s.rainDistance) ||
               ReadText("Rain", token, line, s.rainFile);
    }
    [[noreturn]] void Unrecognized(const char* token, const FARSH_LOAD::LINE& line) override {
        CORE::FatalError("Unrecognized key word \"%s\", file: %s, string %d", token, line.File().c_str(),
                         line.Number());
    }
    OBJECT_CONTROLLER* End() override { return new LIGHTNING_INSTALLER(settings_); }

private:
    LIGHTNING_SETTINGS settings_;
};

}  // namespace REGISTRY

namespace {
// Constructed at program start and not used by name here, so they must not be removed as unused
// variables.
WAKEUP<LIGHTNING_INSTALLER::TYPE_REGISTRATOR, 0> lightningInstallerType;
WAKEUP<LIGHTNING_CONTROLLER::TYPE_REGISTRATOR, 0> lightningControllerType;
WAKEUP<REGISTRY::LIGHTNING_FACTORY, 0> lightningFactory;
}  // namespace
