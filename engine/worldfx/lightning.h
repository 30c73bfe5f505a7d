#pragma once

// A thunderstorm. The installer "C_LIGHTNING" (keyword file) adds the world
// controller C_WORLD_LIGHTNING on its first step: it keeps a rain object in
// front of the camera and strikes at random around it. A strike places a
// bolt (C_LIGHTNING) that blinks its lights for 0.4 s, darkens or lightens
// the ambient light and switches the sun and fog_mindist console variables
// for the flash, plays its thunder after a delay that grows with distance,
// and damages what it hits (destructibles and ZW structures).

#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "scene/view/world.h"

class RSOUND;

// The settings of a lightning file.
struct LIGHTNING_SETTINGS {
    CORE::STRING boltFile;
    float soundTimeout = 2.0f;
    float probability = 0.996f;
    float minDistance = 500.0f;
    float maxDistance = 1500.0f;
    float maxRight = 300.0f;  // kept with the settings, not used
    float skyHeight = 500.0f;
    VECTOR3 flashAmbient{10.0f / 255.0f, 20.0f / 255.0f, 30.0f / 255.0f};
    CORE::STRING flashSun = "0";
    CORE::STRING flashFogMinDist = "0.999";
    float rainOnGlassDistance = 9.0f;
    CORE::STRING rainOnGlassFile;
    float rainDistance = 20.0f;
    CORE::STRING rainFile;
};

// "C_LIGHTNING" files make this one-shot installer.
class LIGHTNING_INSTALLER : public OBJECTCONTROLLERQ<LIGHTNING_INSTALLER> {
public:
    static constexpr const char kClassName[] = "LIGHTNING_INSTALLER";
    static constexpr const char kTypeName[] = "C_LIGHTNING_INSTALLER";

    explicit LIGHTNING_INSTALLER(const LIGHTNING_SETTINGS& values) : settings(values) {}
    // Adds a C_WORLD_LIGHTNING to the current world; answers 0. A bolt file
    // that does not load raises the loader's exception.
    int Process(OBJECT& owner) override;

    LIGHTNING_SETTINGS settings;
};

class LIGHTNING : public CONTROLLERQ<LIGHTNING, WORLD, WORLDPROCESSEXID>, public SCENE::CAMDEPENDED {
public:
    static constexpr const char kClassName[] = "LIGHTNING";
    static constexpr const char kTypeName[] = "C_WORLD_LIGHTNING";

    // Loads and prepares the bolt (drawn additively, without controllers).
    explicit LIGHTNING(const LIGHTNING_SETTINGS& values);
    LIGHTNING(const LIGHTNING& other);
    // Queues the rain objects for deletion; a flash still held is forgotten.
    ~LIGHTNING() override;

    void Attach(WORLD& world) override;
    // Keeps the rain in front of the camera; strikes when the random
    // fraction exceeds the probability and no flash is in progress.
    int Process(WORLD& world) override;
    int GetTypeId() const override { return -1; }
    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    void OnCameraChanged(const MATRIX4& camera);

    // One strike now.
    void Strike();
    // The flash of a strike at that distance from the camera: the ambient
    // light between the flash colour (nearest) and the current one
    // (farthest), the sun and fog_mindist variables switched.
    void Flash(float distance);

    // Held by a bolt while its flash lasts; the last release undoes the flash.
    class LOCK_HELPER : public REFERENCEABLE {
    public:
        explicit LOCK_HELPER(LIGHTNING* lightning);
        ~LOCK_HELPER() override;
        LIGHTNING* owner;
    };

    LIGHTNING_SETTINGS settings;
    OBJECT* rainOnGlassObject = nullptr;
    OBJECT* rainObject = nullptr;
    int lockCount = 0;
    OBJECT_HOLDER boltModel;
    VECTOR3 savedAmbient{0, 0, 0};
    CORE::STRING savedSun;
    CORE::STRING savedFogMinDist;
    int sunSaved = 0;
    int fogSaved = 0;
    LOCK_HELPER* currentLock = nullptr;

private:
    void UndoFlash();
    OBJECT* LoadRain(const CORE::STRING& file);
};

// The controller of one bolt object.
class LIGHTNING_CONTROLLER : public OBJECTCONTROLLERQ<LIGHTNING_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "LIGHTNING_CONTROLLER";
    static constexpr const char kTypeName[] = "C_LIGHTNING";

    LIGHTNING_CONTROLLER(LIGHTNING* lightning, float delay);

    void Attach(OBJECT& bolt) override;
    // Blinks, strikes, then waits for the thunder; at the end the bolt is
    // queued for deletion.
    int Process(OBJECT& bolt) override;
    int GetTypeId() const override { return -1; }

    CORE::ARRAY<RSOUND*> sounds;
    CORE::ARRAY<OBJECT*> lights;
    float soundDelay = 0;
    double startTime = 0;
    GCPTR<LIGHTNING::LOCK_HELPER> lock;

private:
    void CollectParts(OBJECT& bolt);
    void HitWhatIsBelow(OBJECT& bolt);
};
