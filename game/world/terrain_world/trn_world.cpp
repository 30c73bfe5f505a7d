/*
 * Makes and tears down the loaded terrain world, answers height and hit queries from its terrain,
 * and draws the frame. The constructor fills the overlay scenes with cameras, then reads the
 * terrain into the main scene, and only then tells the sky; the destructor takes this apart while
 * the scenes still exist. Without a terrain the queries fall back to flat ground at height 0.
 * RenderFrame sets the light, applies queued scene changes, draws the main scene and then the
 * objects scene, and leaves the camera matrix that the later sun glare pass uses.
 */
#include "world/terrain_world/trn_world.h"

#include <cmath>

#include "base/interfaces.h"
#include "core/runtime/exception.h"
#include "core/runtime/factory.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/light.h"
#include "scene/view/scene.h"
#include "vfs/vfs.h"
#include "world/atmosphere/world_sky.h"
#include "world/effect_makers.h"
#include "world/objects/camera_controllers.h"
#include "world/terrain_world/trn_fog.h"
#include "world/terrain_world/world_rules.h"

namespace TERRAIN_WORLD {

namespace {

constexpr float kTan25 = 0.46630765815f;  // tan(25 degrees)

// The scale is the cotangent of 25 degrees, 1 / 0.4663 or about 2.1445.
CAM_PARAMS_PROJECTED* Projected(float nearDistance, float farDistance) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = nearDistance;
    parameters->farDistance = farDistance;
    parameters->scale = 1.0f / kTan25;
    parameters->aspect = 1.0f;
    parameters->autoAspect = 1;
    parameters->ownSettings = 1;
    return parameters;
}

CAM_PARAMS_ORTHOGONAL* Orthogonal(float xScale, float yScale) {
    auto* parameters = new CAM_PARAMS_ORTHOGONAL();
    parameters->nearDistance = 0.1f;
    parameters->farDistance = 5.0f;
    parameters->horizontalScale = xScale;
    parameters->verticalScale = yScale;
    return parameters;
}

}  // namespace

// The members are built in the order the class declares them, so all five scenes exist before the
// body hands them cameras.
TRN_WORLD::TRN_WORLD(const CORE::STRING& terrainWorldPath)
    : main_(std::make_unique<SCENE>()),
      objects_(std::make_unique<SCENE>()),
      cockpit_(std::make_unique<SCENE>()),
      gunner_(std::make_unique<SCENE>()),
      instrument_(std::make_unique<SCENE>()) {
    for (SCENE* scene : {cockpit_.get(), instrument_.get(), gunner_.get(), objects_.get()})
        scene->currentCamera = 0;
    MakeCamera(*cockpit_, kCockpitCamera, "CBN_CAMERA", Projected(0.1f, 50.0f), CBN_CAMERA_CONTROLLER());
    // The order of the two instrument cameras matters: RenderInstrumentPass picks them by index, 0
    // for this one and 1 for the next. The second camera's scales are two thirds of the first's
    // (0.6667 to 0.4444, 0.8889 to 0.5926).
    MakeCamera(*instrument_, kInstrumentCamera1, "PRIBOR_CAMERA", Orthogonal(0.6666667f, 0.8888889f),
               PRIBOR_CAMERA_CONTROLLER());
    MakeCamera(*instrument_, kInstrumentCamera2, "PRIBOR_CAMERA", Orthogonal(0.44444445f, 0.5925926f),
               PRIBOR_CAMERA_CONTROLLER());
    MakeCamera(*gunner_, kGunnerCamera, "GUNNER_CAMERA", Projected(1.0f, 4000.0f),
               GUNNER_CAMERA_CONTROLLER());
    MakeCamera(*objects_, kObjectsCamera, "OBJECTS_CAMERA", Projected(1.0f, 4000.0f),
               OBJECTS_CAMERA_CONTROLLER());
    ReadTerrain(terrainWorldPath);
    ResetWeather();
    // A world without a sky (the data tool, the world's own tests) tells nobody.
    if (WORLD_SKY* sky = GAME::Installed<WORLD_SKY>()) {
        sky->WorldMade();
        sky->SceneMade(*main_);
    }
}

// Rain needs all three rules at once: an overcast game without rain stays dry, and so does a world
// without a game definition.
void TRN_WORLD::ResetWeather() {
    MarkFogForReset();
    const WORLD_RULES& rules = WorldRules();
    rain_ = rules.hasGameDefinition && rules.overcast && rules.rain;
}

void TRN_WORLD::MakeCamera(SCENE& scene, CAMERA_SLOT slot, const char* name, CAM_PARAMS* parameters,
                           const OBJECT_CONTROLLER& controller) {
    auto* camera = new OBJECT();
    auto* render = new RCAMERA(name, parameters);
    render->localMatrix = CameraAxesFlip();
    camera->SetRenderObject(render);
    camera->controllers.AddAttached(controller, false, *camera);
    // The slot keeps the pointer because the destructor uses it to take the camera out of its
    // scene and delete it.
    cameras_[slot] = camera;
    scene.AddObject(camera);
}

// Only a failure to open the file is swallowed. An exception thrown while the terrain is being
// created passes on to whoever makes the world.
void TRN_WORLD::ReadTerrain(const CORE::STRING& path) {
    GCPTR<VFS::ISTREAM> stream;
    try {
        stream = VFS::OpenInputStream(path);
    } catch (const CORE::Exception&) {
        return;  // no terrain file: a world without ground
    }
    if (stream.Get() == nullptr)
        return;
    // The class identifiers held by the stream decide which object is created from it.
    terrain_.reset(
        CORE::CreateObjectAs<OTERRAIN>(stream->GetFolderClass(), stream->GetFolderClass6(), stream));
    // The scene gets a plain pointer while terrain_ keeps the ownership, so the destructor has to
    // unlink the terrain before freeing it.
    if (terrain_)
        main_->AddCamDependedPart(terrain_.get());
}

TRN_WORLD::~TRN_WORLD() {
    // Deletions queued by objects already gone (a sinking ship's demise
    // dummy and its bursts) run while the scene they live in still exists.
    SCENE::FlushPendingChanges(*main_);
    // The reverse of the constructor's order: the sky lets go of the scene first, then of the
    // world.
    if (WORLD_SKY* sky = GAME::Installed<WORLD_SKY>()) {
        sky->SceneGone(*main_);
        sky->WorldGone();
    }
    if (terrain_) {
        main_->RemoveCamDependedPart(terrain_.get());
        terrain_->UndoFrame(*main_);
    }
    // Indexed by CAMERA_SLOT, so the instrument scene stands twice, once for each of its cameras.
    // A change to the enum's order must be made here too.
    SCENE* scenes[5] = {cockpit_.get(), gunner_.get(), instrument_.get(), instrument_.get(), objects_.get()};
    for (int i = 4; i >= 0; --i) {
        scenes[i]->RemoveObject(cameras_[i]);
        delete cameras_[i];
        cameras_[i] = nullptr;
    }
    // Three nulls only remove and delete the held cameras, which needs the main scene alive.
    SetWorldCameras(nullptr, nullptr, nullptr);
    terrain_.reset();
}

// The held cameras are deleted before the new ones are stored, so a camera already held must not
// be passed in again.
void TRN_WORLD::SetWorldCameras(OBJECT* view, OBJECT* map, OBJECT* bombSight) {
    for (OBJECT*& camera : worldCameras_) {
        if (camera == nullptr)
            continue;
        main_->RemoveObject(camera);
        delete camera;
        camera = nullptr;
    }
    // At the front, last first, so that they are the scene's cameras 0, 1 and 2.
    OBJECT* cameras[3] = {view, map, bombSight};
    for (int i = 2; i >= 0; --i) {
        worldCameras_[i] = cameras[i];
        if (cameras[i] != nullptr)
            main_->AddObject(cameras[i], true);
    }
    selectedCamera_ = 0;
}

// A slot holding no camera can be selected as well; RenderFrame then draws through camera 0.
void TRN_WORLD::SelectWorldCamera(int camera) {
    if (camera >= 0 && camera < 3)
        selectedCamera_ = camera;
}

TRN_WORLD* TRN_WORLD::Current() {
    // The cast gives null both when there is no current world and when it is of another class.
    return dynamic_cast<TRN_WORLD*>(WORLD::GetCurrent());
}

float TRN_WORLD::GetGroundHeight(const VECTOR3& point) {
    return terrain_ ? terrain_->GetGroundHeight(point) : 0.0f;
}

float TRN_WORLD::GetGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, int& surface) {
    // The surface is 0 on every path; the part name the terrain reports is dropped.
    surface = 0;
    if (!terrain_) {
        normal = {0, 0, 1};
        return 0.0f;
    }
    CORE::STRING part;
    return terrain_->GetGroundHeightNormal(point, normal, part);
}

bool TRN_WORLD::IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                                 int& surface) {
    surface = 0;
    // Each axis is compared by itself: ends 0.000005 apart on all three count as one point, while
    // 0.001 on z alone is enough to search. On this early return point and normal keep what the
    // caller had in them.
    if (std::fabs(start.x - end.x) < 0.00001f && std::fabs(start.y - end.y) < 0.00001f &&
        std::fabs(start.z - end.z) < 0.00001f)
        return false;
    if (!terrain_)
        return false;
    CORE::STRING part;
    return terrain_->IntersectSegment(start, end, point, normal, part) != 0;
}

float TRN_WORLD::GetGroundHeightCached(const VECTOR3& point, OTERRAIN::HEIGHT_CACHE& cache) {
    return terrain_ ? terrain_->GetGroundHeightCached(point, cache) : 0.0f;
}

// Without a terrain the cache is left as it was and the normal points straight up.
float TRN_WORLD::GetGroundHeightNormalCached(const VECTOR3& point, OTERRAIN::HEIGHT_CACHE& cache,
                                             VECTOR3& normal) {
    if (!terrain_) {
        normal = {0, 0, 1};
        return 0.0f;
    }
    return terrain_->GetGroundHeightNormalCached(point, cache, normal);
}

std::vector<float> TRN_WORLD::PreloadRadii(float radius) {
    std::vector<float> radii;
    // The last radius is the first multiple of 500 that reaches the asked one: 1200 gives 500,
    // 1000 and 1500, and 1000 gives 500 and 1000. A radius of 0 gives none.
    for (float r = 500.0f; r < radius + 500.0f; r += 500.0f) radii.push_back(r);
    return radii;
}

void TRN_WORLD::PreloadTerrainAround(const VECTOR3& point, float radius) {
    if (!terrain_)
        return;
    // The radii grow, so the squares nearest the point are asked for first.
    for (float r : PreloadRadii(radius)) terrain_->BuildSquaresAround(point, r);
}

void TRN_WORLD::RenderFrame() {
    if (showSun_ != 0)
        LightWithTheSun();
    // Queued additions and removals must be in the scene before it is drawn, and the effect makers
    // are told only after they have been applied.
    SCENE::FlushPendingChanges(*main_);
    if (EFFECT_MAKERS* makers = CurrentEffectMakers())
        makers->SceneChangesApplied();
    main_->currentCamera = worldCameras_[selectedCamera_] != nullptr ? selectedCamera_ : 0;
    main_->Render(0);
    if (WorldRules().screenMode != 2) {
        // The near objects (planes among them) are lit by the main scene's flashes and lamps.
        const SHOWN_LIGHTS_SCOPE lights(*main_);
        objects_->Render(0);
    }
    // Kept for DrawSunGlare, which runs after the frame and must use the view the main scene was
    // drawn with.
    lastCamera_ = main_->GetCameraMatrix();
}

bool TRN_WORLD::GetCameraMatrix(MATRIX4& out) const {
    // While RenderOverlay draws, the override makes this the overlay camera's matrix; at other
    // times it is the main scene's. The answer is true in either case.
    out = (cameraOverride_ != nullptr ? cameraOverride_ : main_.get())->GetCameraMatrix();
    return true;
}

}  // namespace TERRAIN_WORLD
