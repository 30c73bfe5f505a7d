/*
 * Joins the astronomy, the weather and the wind to the interfaces the program asks. A sky record
 * enters through SetSky, which computes the sky, refreshes sun and then moon, and so fills the
 * shared light state that Sun and the fog colours read. The newest clock, the newest sky object
 * and the computed sky sit in function-local slots, through which the three classes find one
 * another. Worlds are counted: the first builds the weather and the last destroys it, while the
 * first world's scene carries the cloud controllers. The wind is kept until the definition names
 * another.
 */
#include "sky/game_sky.h"

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "mission/core/mission_timers.h"
#include "net/network_client.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "sky/clouds/cloud_hash.h"
#include "sky/clouds/weather.h"
#include "sky/rain/program_rain.h"
#include "sky/sky_colours.h"
#include "world/terrain_world/trn_fog.h"
#include "world/world_queries.h"

namespace SKY {

namespace {

// These are matched against CloudsType(); a weather of another type gets no cloud controller.
constexpr int kParticleCloudType = 1, kLayeredClouds = 2;
// Any non-zero value switches the particle clouds' controller on.
constexpr std::int32_t kParticleCloudsOn = 2;

bool SessionConnected() {
    // Tools and tests run the sky without a network client: never connected.
    NETWORK_CLIENT* client = GAME::Installed<NETWORK_CLIENT>();
    return client != nullptr && client->GameClientExists();
}

// Returns a reference to the static pointer, so callers both read and assign the one slot.
const ASTROLOGY::PROTO_SKY*& CurrentSky() {
    static const ASTROLOGY::PROTO_SKY* sky = nullptr;
    return sky;
}

// The sun's and moon's reflections follow the camera's height on a
// renderer with shaders.
bool ShaderReflections() {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    return renderer != nullptr && renderer->SupportsShaders();
}

// The refreshes' view of the renderer: the environment map it loads by name
// and the rotation it turns the reflections by.
class RENDERER_SKY_VIEW : public SKY_VIEW {
public:
    void LoadReflectionMap(const CORE::STRING& name) override {
        if (RENDER::INTERFACE* renderer = RENDER::GetInterface())
            renderer->LoadDDSTexture(name);
    }
    void SetReflectionRotation(const MATRIX4& rotation) override {
        if (RENDER::INTERFACE* renderer = RENDER::GetInterface())
            renderer->SetShaderMatrix(&rotation);
    }
};

// False until the first SetSky has finished, which keeps Sun from giving out light colours that
// were never computed.
bool& SkyShown() {
    static bool shown = false;
    return shown;
}

// The current definition's wind (a calm one without a definition).
std::unique_ptr<WIND> DefinitionWind() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr
               ? CreateCurrentWind(definition->windName.c_str(), definition->windParam.c_str())
               : std::make_unique<CONSTANT_WIND>();
}

}  // namespace

namespace {

GAME_WORLD_CLOCK*& CurrentClock() {
    static GAME_WORLD_CLOCK* clock = nullptr;
    return clock;
}

}  // namespace

const ASTROLOGY::PROTO_SKY* const* ProgramSky() {
    // The address of the slot is handed out, not the sky in it, so a holder follows later changes
    // and must expect null before the first record and after the owning clock has gone.
    return &CurrentSky();
}

GAME_WORLD_CLOCK* ProgramClock() {
    return CurrentClock();
}

GAME_WORLD_CLOCK::GAME_WORLD_CLOCK() {
    CurrentClock() = this;
}

GAME_WORLD_CLOCK::~GAME_WORLD_CLOCK() {
    // A slot is cleared only while it still holds this clock's own object. If clock B is made
    // after A, destroying A leaves B as the program's clock; destroying B leaves none, and A is
    // not put back.
    if (CurrentSky() == sky_.get())
        CurrentSky() = nullptr;
    if (CurrentClock() == this)
        CurrentClock() = nullptr;
}

namespace {

// The sky whose scene parts a rebuild of the weather replaces.
GAME_WORLD_SKY*& NewestSky() {
    static GAME_WORLD_SKY* sky = nullptr;
    return sky;
}

}  // namespace

void GAME_WORLD_CLOCK::Init(const WORLD_CLOCK_START& s) {
    time_.Init(s.year, s.month, s.day, s.hour, s.minute, s.timeSpeed, s.nightSpeed, s.startTick);
    // A mission starts under the definition's weather, also when the arena
    // options changed it after the world was made.
    if (GAME_WORLD_SKY* sky = NewestSky())
        sky->FollowDefinition();
}

WORLD_CLOCK_NOW GAME_WORLD_CLOCK::Update(std::uint32_t calendarSecond) {
    time_.Update(calendarSecond);
    return {time_.year, time_.month, time_.day, time_.hour, time_.minute};
}

// The steps depend on their order: the sky must exist before Refresh dereferences it, and hour_
// must be stored before Refresh copies it into the view. SkyShown comes last, when the light
// colours are ready.
void GAME_WORLD_CLOCK::SetSky(double latitude, double longitude, const WORLD_CLOCK_NOW& now) {
    if (!sky_)
        sky_ = std::make_unique<ASTROLOGY::PROTO_SKY>(CORE::STRING(ASTROLOGY::kStarCatalogueName));
    ASTROLOGY::OBSERVER observer;
    observer.latitude = latitude;
    observer.longitude = longitude;
    observer.day = now.day;
    observer.month = now.month;
    observer.year = now.year;
    observer.hour = now.hour;
    observer.minute = now.minute;
    const GAME_DEF* definition = CurrentGameDef();
    // Without a definition the place is computed in time zone 0.
    observer.timeZone = definition != nullptr ? definition->timeZone : 0;
    sky_->Update(observer);
    CurrentSky() = sky_.get();
    hour_ = now.hour;
    Refresh();
    SkyShown() = true;
}

void GAME_WORLD_CLOCK::RefreshBodies(float cameraHeight, float farDistance) {
    // Both values are stored even before the first sky record, so that the first Refresh already
    // uses the camera's last height and far distance.
    cameraHeight_ = cameraHeight;
    farDistance_ = farDistance;
    if (sky_)
        Refresh();
}

void GAME_WORLD_CLOCK::RefreshForWeather() {
    if (sky_)
        Refresh();
}

// Needs sky_ to be set. RefreshBodies and RefreshForWeather test for it, and SetSky creates it
// first.
void GAME_WORLD_CLOCK::Refresh() {
    // The sun refreshes first: it sets the horizon the moon is seen against
    // and the light colours.
    RENDERER_SKY_VIEW view;
    view.shaderReflections = ShaderReflections();
    view.cameraHeight = cameraHeight_;
    view.farDistance = farDistance_;
    view.cloudsType = WorldWeather().CloudsType();
    view.hour = hour_;
    sun_.Refresh(sky_->Sun(), view);
    moon_.Refresh(sky_->Moon(), view);
    // The world clears its frame in the sky's colour and fogs toward the haze.
    const SKY_LIGHT_STATE& light = SkyLight();
    // The packed colours get a full alpha byte: 0x00336699 becomes 0xFF336699. This must follow
    // the sun's refresh, or the fog would keep the previous record's colours.
    TERRAIN_WORLD::FogColours() = {0xFF000000u | light.PackedSkyColor, 0xFF000000u | light.PackedHazeColor};
}

GAME_WORLD_SKY::GAME_WORLD_SKY() {
    SetSkyColoursLock(&SessionConnected);
    NewestSky() = this;
}

GAME_WORLD_SKY::~GAME_WORLD_SKY() {
    SetSkyColoursLock(nullptr);
    if (NewestSky() == this)
        NewestSky() = nullptr;
}

bool GAME_WORLD_SKY::Sun(SUN& sun) {
    // On false the caller's sun is left untouched.
    if (!SkyShown())
        return false;
    const SKY_LIGHT_STATE& s = SkyLight();
    sun.direction = s.SunDirection;
    sun.colour = VECTOR3{s.SpecularColor.r, s.SpecularColor.g, s.SpecularColor.b};
    sun.ambient = 0xFF000000u | s.PackedAmbientColor;
    return true;
}

std::uint32_t GAME_WORLD_SKY::CockpitAmbient(std::uint32_t ambient) {
    // Only the low 24 bits are dimmed and the alpha byte is put back unchanged: for 0x80FFFFFF the
    // function dims 0x00FFFFFF and the result keeps 0x80 on top.
    return (ambient & 0xFF000000u) | DimColorBySunHeight(ambient & 0x00FFFFFFu);
}

// The red and black washes of the pilot's state are the glare overlay's
// (DrawSunGlare), so the world's own tint stays clear: one wash, not two.
void GAME_WORLD_SKY::Tint(float rgba[4]) {
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f;
}

void GAME_WORLD_SKY::WorldMade() {
    const GAME_DEF* definition = CurrentGameDef();
    // Runs for each world, not just the first, and is paired with DestroySkyColorVariables in
    // WorldGone. The argument is true only for rain together with layered clouds.
    CreateSkyColorVariables(definition != nullptr && definition->rain != 0 &&
                            definition->cloudsType == kLayeredClouds);
    if (worlds_++ == 0) {
        // A flight starts with its clouds shown, whatever a small map's
        // render left; a second world (a film's) leaves the flight's switch.
        CloudsVisible() = 1;
        MakeWeather();
        overlay_ = std::make_unique<SUN_BLEND_OVERLAY>();
    }
}

void GAME_WORLD_SKY::SceneMade(SCENE& scene) {
    // One scene at a time carries the weather, and just while a single world exists: WorldMade
    // must have run first, and a scene made when the count is 2 is ignored.
    if (weatherScene_ != nullptr || worlds_ != 1)
        return;
    weatherScene_ = &scene;
    if (GAME_WORLD_CLOCK* clock = ProgramClock()) {
        stack_ =
            std::make_unique<VEX_SKY_SCENES_STACK>(ProgramSky(), clock->SunObject(), clock->MoonObject());
        // The callback captures nothing and looks the clock up on each call, so it does nothing
        // once no clock exists.
        stack_->SetBodyRefresh(&ShaderReflections, [](float height, float far) {
            if (GAME_WORLD_CLOCK* c = ProgramClock())
                c->RefreshBodies(height, far);
        });
        scene.AddCamDependedPart(stack_.get());
    }
    AddWeatherParts(scene);
}

void GAME_WORLD_SKY::SceneGone(SCENE& scene) {
    if (&scene != weatherScene_)
        return;
    // The scene was given raw pointers, so each part is taken out of it before its owner is reset.
    RemoveWeatherParts(scene);
    if (stack_) {
        scene.RemoveCamDependedPart(stack_.get());
        stack_.reset();
    }
    weatherScene_ = nullptr;
}

void GAME_WORLD_SKY::AddWeatherParts(SCENE& scene) {
    // Reads the built weather's type, heights and density, so MakeWeather must come before this.
    const WORLD_WEATHER_STATE& weather = WorldWeather();
    if (weather.CloudsType() == kLayeredClouds) {
        layered_ = std::make_unique<VEX_LAYERED_CLOUDS_CONTROLLER>(weather.LowerHeight(),
                                                                   weather.UpperHeight(), *DefinitionWind());
        scene.AddCamDependedPart(layered_.get());
    } else if (weather.CloudsType() == kParticleCloudType) {
        // This wind dies at the end of the block; the controller works on its own copy.
        const std::unique_ptr<WIND> wind = DefinitionWind();
        particles_ = std::make_unique<VEX_WEATHER_CONTROLLER>(
            CLOUD_PARAMETERS{kParticleCloudsOn, weather.Density(), kCloudSeed}, weather.LowerHeight(),
            weather.UpperHeight(), *wind);
        scene.AddCamDependedPart(particles_.get());
        WorldWeather().SetParticleClouds(particles_.get());
    }
}

void GAME_WORLD_SKY::RemoveWeatherParts(SCENE& scene) {
    if (layered_) {
        layered_->Leave(scene);
        scene.RemoveCamDependedPart(layered_.get());
        layered_.reset();
    }
    if (particles_) {
        // The weather state holds a raw pointer to the controller, so it is cleared before the
        // controller is destroyed.
        WorldWeather().SetParticleClouds(nullptr);
        // Leave takes the clouds' objects out while both controller and scene still exist.
        particles_->Leave(scene);
        scene.RemoveCamDependedPart(particles_.get());
        particles_.reset();
    }
}

// The weather from the current definition, and the clock's light for it.
void GAME_WORLD_SKY::MakeWeather() {
    // Remembered so that FollowDefinition can tell whether the definition has changed since.
    builtFrom_ = CurrentWeatherDefinition();
    WorldWeather().Create(builtFrom_);
    if (GAME_WORLD_CLOCK* clock = ProgramClock())
        clock->RefreshForWeather();
}

// The order matters: the controllers leave the scene before the weather they were made from is
// destroyed, and new ones are added only after MakeWeather. The sky stack stays in the scene
// throughout.
void GAME_WORLD_SKY::RebuildWeather() {
    if (worlds_ == 0)
        return;
    if (weatherScene_ != nullptr)
        RemoveWeatherParts(*weatherScene_);
    WorldWeather().Destroy();
    ProgramRainGone();
    const GAME_DEF* definition = CurrentGameDef();
    // The same condition WorldMade passes on: rain 1 with cloud type 2 gives 1, rain 1 with type 1
    // gives 0. It is set before MakeWeather refreshes the sun and moon.
    SkyLight().RainHaze =
        definition != nullptr && definition->rain != 0 && definition->cloudsType == kLayeredClouds ? 1 : 0;
    MakeWeather();
    if (weatherScene_ != nullptr)
        AddWeatherParts(*weatherScene_);
}

void GAME_WORLD_SKY::FollowDefinition() {
    const WEATHER_DEFINITION now = CurrentWeatherDefinition();
    // An unchanged definition costs just this comparison and keeps the present clouds. Before the
    // first world a difference has no effect, since RebuildWeather returns at a count of zero.
    if (now.cloudsType != builtFrom_.cloudsType || now.cloudsMinHeight != builtFrom_.cloudsMinHeight ||
        now.cloudsMaxHeight != builtFrom_.cloudsMaxHeight || now.cloudsDensity != builtFrom_.cloudsDensity ||
        now.rain != builtFrom_.rain)
        RebuildWeather();
}

void GAME_WORLD_SKY::WorldGone() {
    DestroySkyColorVariables();
    // The first test keeps the count from going below zero. With two worlds the first to go takes
    // it from 2 to 1 and the weather stays. The cloud controllers are not released here but in
    // SceneGone.
    if (worlds_ > 0 && --worlds_ == 0) {
        WorldWeather().Destroy();
        overlay_.reset();
        ProgramRainGone();
    }
}

void GAME_WORLD_SKY::DrawSunGlare(const MATRIX4& camera) {
    if (overlay_)
        overlay_->Draw(camera);
}

void GAME_WORLD_SKY::DrawRain(const MATRIX4& camera) {
    DrawProgramRain(camera);
}

// The reference stays good until the wind is replaced, either by ReplaceWind or by a later call
// that finds other names in the definition, so it should not be kept.
const WIND& GAME_WORLD_WEATHER::Current() {
    const GAME_DEF* definition = CurrentGameDef();
    const CORE::STRING name = definition != nullptr ? definition->windName : CORE::STRING();
    const CORE::STRING parameters = definition != nullptr ? definition->windParam : CORE::STRING();
    if (!wind_ || name != name_ || parameters != parameters_) {
        wind_ = definition != nullptr ? CreateCurrentWind(name.c_str(), parameters.c_str())
                                      : std::make_unique<CONSTANT_WIND>();
        name_ = name;
        parameters_ = parameters;
        // A wind made in mid-flight is brought to the last clock given, so its vector fits the
        // present time at once.
        wind_->Update(clock_);
    }
    return *wind_;
}

void GAME_WORLD_WEATHER::FreeWind(float& x, float& north) {
    const WIND& wind = Current();
    x = wind.vector[0];
    north = wind.vector[1];
}

float GAME_WORLD_WEATHER::WindStrengthLimit() {
    return Current().speed;
}

VECTOR3 GAME_WORLD_WEATHER::WindAt(const VECTOR3& point) {
    const WIND& wind = Current();
    const MISSION_LOOP::WIND_VECTOR free{wind.vector[0], wind.vector[1], 0.0f};
    // Without a loaded world (tools, tests of the sky alone) there is no
    // ground for the wind to bend along: the free wind.
    WORLD_QUERIES* queries = GAME::Installed<WORLD_QUERIES>();
    // The vertical part is zero here; over a loaded world it comes from the ground's shape.
    if (queries == nullptr || !queries->WorldLoaded())
        return VECTOR3{free.x, free.y, 0.0f};
    const MISSION_LOOP::WIND_VECTOR surface =
        MISSION_LOOP::SurfaceWindAt(point.x, point.y, free, wind.speed, &MISSION_LOOP::WorldGroundProbe);
    return VECTOR3{surface.x, surface.y, surface.z};
}

void GAME_WORLD_WEATHER::SetWindClock(std::uint32_t clockMs) {
    // The clock is stored first because Current may build a new wind and update it from clock_.
    // That call also makes sure a wind is held before the next line uses it.
    clock_ = clockMs;
    Current();
    wind_->Update(clockMs);
    DebugLogPrintf(nullptr, "Wind clock at %u: wind (%g, %g)\n", clockMs,
                   static_cast<double>(wind_->vector[0]), static_cast<double>(wind_->vector[1]));
}

bool GAME_WORLD_WEATHER::InClouds(const VECTOR3& point) {
    return WorldWeather().IsPointInCloud(point) != 0;
}

void GAME_WORLD_WEATHER::ReplaceWind(const char* name, const char* parameters) {
    // A null model stays until the next question, which makes the calm wind.
    wind_ = CreateWindByName(name, parameters);
    // These names are what Current compares with the definition. If they differ from the
    // definition's, the next question drops this wind and builds the definition's again.
    name_ = name != nullptr ? name : "";
    parameters_ = parameters != nullptr ? parameters : "";
    if (wind_)
        wind_->Update(clock_);
}

void GAME_WORLD_WEATHER::RebuildWeather() {
    if (GAME_WORLD_SKY* sky = NewestSky())
        sky->RebuildWeather();
}

void GAME_WORLD_WEATHER::SetCloudsVisible(bool visible) {
    CloudsVisible() = visible ? 1 : 0;
}

float GAME_WORLD_WEATHER::ViewRangeFactor() {
    if (WorldWeather().Built())
        return WorldWeather().ViewDistanceFactor();
    // A local state is built just for this answer, so asking early does not mark the world's
    // weather as built.
    WORLD_WEATHER_STATE planned;
    planned.Create(CurrentWeatherDefinition());
    return planned.ViewDistanceFactor();
}

}  // namespace SKY
