#pragma once

// TRN_WORLD: the loaded terrain world as the engine sees it. It owns the
// engine terrain (read from the terrain's "TerrainWorld" file), the main
// scene that holds it, and the four overlay scenes (cockpit, instruments,
// gunner, objects) with their cameras and camera controllers. The render
// front-end draws it each frame; game parts ask it for ground heights and
// segment hits. A world without a terrain file answers height 0 and no hit.
// The sky (WORLD_SKY) gives each frame its sun; the mission frame and the
// film player draw the overlay passes after the frame, in the order
// rain, cockpit, gunner, instruments, sun glare, screen tint.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/strings.h"
#include "scene/view/world.h"
#include "terrain/terrain.h"

class OBJECT;
class SCENE;

namespace TERRAIN_WORLD {

class TRN_WORLD : public WORLD {
public:
    // The camera objects of the overlay scenes, in this order.
    enum CAMERA_SLOT {
        kCockpitCamera,
        kGunnerCamera,
        kInstrumentCamera1,
        kInstrumentCamera2,
        kObjectsCamera
    };

    explicit TRN_WORLD(const CORE::STRING& terrainWorldPath);
    ~TRN_WORLD() override;

    float GetGroundHeight(const VECTOR3& point) override;
    float GetGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, int& surface) override;
    // No hit (and no terrain search) when the two ends are the same point.
    bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                          int& surface) override;
    void RenderFrame() override;
    bool GetCameraMatrix(MATRIX4& out) const override;

    // Heights of moving objects that keep the face last found.
    float GetGroundHeightCached(const VECTOR3& point, OTERRAIN::HEIGHT_CACHE& cache);
    float GetGroundHeightNormalCached(const VECTOR3& point, OTERRAIN::HEIGHT_CACHE& cache, VECTOR3& normal);
    // Builds the terrain's squares around the point out to the radius.
    void PreloadTerrainAround(const VECTOR3& point, float radius);
    // The radii PreloadTerrainAround asks for: 500, 1000 ... below radius + 500.
    static std::vector<float> PreloadRadii(float radius);

    // ---- the overlay passes ----
    // Nothing unless the world was made with rain (an overcast, rainy game).
    void RenderRainPass();
    // The cockpit scene over the frame, lit by the sky's cockpit ambient; in
    // the cockpit-only view the viewed model is hidden for the pass.
    void RenderCockpitPass(OBJECT* viewedModel, bool cockpitOnly);
    // The gunner scene, the viewed model hidden for the pass.
    void RenderGunnerPass(OBJECT* viewedModel);
    // The instrument scene through its first camera when the instrument
    // view is on, else its second.
    void RenderInstrumentPass(bool instrumentView);
    void DrawSunGlare();
    // One untextured quad over the screen in the sky's tint; none at alpha 0.
    void DrawScreenTint();
    // The tint's colour: each component times 255, rounded, clamped to 0..255.
    static std::uint32_t TintColour(const float rgba[4]);
    // The arena's weather changed: the fog starts again from the weather's
    // defaults and the rain follows the rules again.
    void ResetWeather();
    // The weather is taken away: no rain.
    void RemoveWeather() { rain_ = false; }
    // Whether RenderFrame lights the world with the sky's sun.
    void ShowSun(int show) { showSun_ = show; }
    bool HasRain() const { return rain_; }

    // ---- objects of the overlay scenes ----
    void AddOverlayObject(OBJECT* object);     // cockpit scene; null ignored
    void RemoveOverlayObject(OBJECT* object);  // null ignored
    // The turret view's model in the gunner scene's camera-dependent list:
    // linked once and remembered (a different one replaces it); null clears.
    void SetTurretSceneObject(OBJECT* object);
    void ClearTurretSceneObject();
    OBJECT* TurretSceneObject() const { return turretObject_; }
    void AddInstrumentObject(OBJECT* object);
    void RemoveInstrumentObject(OBJECT* object);
    void AddObjectsSceneObject(OBJECT* object);
    void RemoveObjectsSceneObject(OBJECT* object);

    OTERRAIN* Terrain() const { return terrain_.get(); }
    SCENE& MainScene() const { return *main_; }
    SCENE& CockpitScene() const { return *cockpit_; }
    SCENE& InstrumentScene() const { return *instrument_; }
    SCENE& GunnerScene() const { return *gunner_; }
    SCENE& ObjectsScene() const { return *objects_; }
    OBJECT* Camera(CAMERA_SLOT slot) const { return cameras_[slot]; }

    // ---- the world's cameras of the main scene (view, map, bomb sight) ----
    // Takes the cameras (owned; null allowed), the old ones out of the scene
    // and deleted, and selects camera 0.
    void SetWorldCameras(OBJECT* view, OBJECT* map, OBJECT* bombSight);
    // The camera the main scene renders through: 0, 1 or 2 (others ignored).
    void SelectWorldCamera(int camera);
    int SelectedWorldCamera() const { return selectedCamera_; }
    OBJECT* WorldCamera(int camera) const {
        return camera >= 0 && camera < 3 ? worldCameras_[camera] : nullptr;
    }

    // The world of the last full load, or null.
    static TRN_WORLD* Current();

private:
    void MakeCamera(SCENE& scene, CAMERA_SLOT slot, const char* name, CAM_PARAMS* parameters,
                    const OBJECT_CONTROLLER& controller);
    void ReadTerrain(const CORE::STRING& path);
    void LightWithTheSun();
    // Renders the overlay scene over a cleared depth buffer, its camera
    // counting as the world's meanwhile, the model hidden when given.
    void RenderOverlay(SCENE& scene, OBJECT* hiddenModel);

    std::unique_ptr<SCENE> main_, objects_, cockpit_, gunner_, instrument_;
    std::unique_ptr<OTERRAIN> terrain_;
    OBJECT* cameras_[5] = {};       // owned
    OBJECT* worldCameras_[3] = {};  // owned
    int selectedCamera_ = 0;
    SCENE* cameraOverride_ = nullptr;
    OBJECT* turretObject_ = nullptr;  // not owned
    CORE::LIST<OBJECT*>::NODE* turretNode_ = nullptr;
    MATRIX4 lastCamera_ = MATRIX4::Identity;
    int showSun_ = 1;
    bool rain_ = false;
};

}  // namespace TERRAIN_WORLD
