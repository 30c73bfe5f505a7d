#include "sky/game_sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "render/testing/fake_renderer.h"
#include "sky/clouds/cloud_hash.h"
#include "sky/clouds/weather.h"
#include "sky/clouds/weather_controller.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"
#include "sky/wind.h"
#include "sky_test_renderer.h"
#include "world/world_queries.h"

namespace {

class GameSky : public ::testing::Test {
protected:
    void TearDown() override {
        SetCurrentGameDef(nullptr);
        SKY::SkyLight() = SKY::SKY_LIGHT_STATE{};
    }
    GAME_DEF& Definition(const char* windName, const char* windParam) {
        FAKE_PHYSICS_OPTIONS physics;
        GAME::Install<PHYSICS_OPTIONS>(physics);
        auto definition = std::make_unique<GAME_DEF>();
        GAME::Remove<PHYSICS_OPTIONS>();
        definition->windName = windName;
        definition->windParam = windParam;
        GAME_DEF& made = *definition;
        SetCurrentGameDef(std::move(definition));
        return made;
    }
};

TEST_F(GameSky, WeatherBlowsTheDefinitionsWindAndFollowsItsChanges) {
    SKY::GAME_WORLD_WEATHER weather;
    Definition("Constant", "(Speed=3.0,Dir=270)");
    float x = 1.0f, north = 1.0f;
    weather.FreeWind(x, north);
    EXPECT_NEAR(x, -3.0f, 1e-5f);
    EXPECT_NEAR(north, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(weather.WindStrengthLimit(), 3.0f);
    const VECTOR3 at = weather.WindAt(VECTOR3{100.0f, 200.0f, 300.0f});
    EXPECT_NEAR(at.x, -3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // A new definition brings its own model, run on the mission clock.
    Definition("RotateConstant", "(Speed=10,Time=10)");
    weather.SetWindClock(256);
    weather.FreeWind(x, north);
    EXPECT_NEAR(x, 0.0f, 1e-4f);
    EXPECT_NEAR(north, 10.0f, 1e-4f);
    // An unknown name flies in a calm wind instead of none.
    Definition("Hurricane", "(Speed=30)");
    weather.SetWindClock(512);
    EXPECT_FLOAT_EQ(weather.WindStrengthLimit(), 0.0f);
    SetCurrentGameDef(nullptr);
    weather.FreeWind(x, north);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

// A loaded world whose ground is a plane through the height at x = 0,
// rising by the slope per unit along x and along y.
class SLOPED_GROUND : public WORLD_QUERIES {
public:
    bool WorldLoaded() override { return loaded; }
    float TerrainIntersect(const VECTOR3& point, VECTOR3& normal) override {
        const float length = std::sqrt(rise.x * rise.x + rise.y * rise.y + 1.0f);
        normal = {-rise.x / length, -rise.y / length, 1.0f / length};
        return height + rise.x * point.x + rise.y * point.y;
    }
    float TerrainHeight(const VECTOR3&, float) override { return height; }
    float SurfaceHeight(const VECTOR3&, float, VECTOR3& normal) override {
        return TerrainIntersect({}, normal);
    }
    VECTOR3 CameraPosition() override { return {}; }
    void DropRemovalList() override {}
    int FileSystemLargeFlag() override { return 0; }
    int RootLargeVtoc() override { return 0; }
    void ReleaseSceneObject(OBJECT*) override {}
    std::string ObjectTypeName(int) override { return {}; }

    bool loaded = true;
    float height = 0.0f;
    VECTOR3 rise{0.0f, 0.0f, 0.0f};
};

// The wind at a point follows the ground under it: slowed to half the
// model's speed over water and low flat ground, lifted up a slope it blows
// against and pressed down one falling away, free over ground 50 high.
TEST_F(GameSky, WindAtAPointBendsAlongLowGround) {
    SKY::GAME_WORLD_WEATHER weather;
    Definition("Constant", "(Speed=4,Dir=270)");  // (-4, 0) at speed 4
    SLOPED_GROUND ground;
    GAME::Install<WORLD_QUERIES>(ground);
    struct CASE {
        const char* what;
        bool loaded;
        float height;
        VECTOR3 rise;
        VECTOR3 expected;
    };
    const CASE cases[] = {
        {"no world loaded: the free wind", false, 0.0f, {}, {-4.0f, 0.0f, 0.0f}},
        {"over water: half the speed", true, 0.0f, {}, {-2.0f, 0.0f, 0.0f}},
        {"flat ground 25 high: halfway to the free wind", true, 25.0f, {}, {-3.0f, 0.0f, 0.0f}},
        {"flat ground 50 high: the free wind", true, 50.0f, {}, {-4.0f, 0.0f, 0.0f}},
        {"a mountain: the free wind", true, 900.0f, {1.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}},
        {"45 degrees rising downwind, 10 high: lifted",
         true,
         10.0f,
         {-1.0f, 0.0f, 0.0f},
         {-1.9314f, 0.0f, 1.1314f}},
        {"45 degrees falling downwind, 10 high: pressed down",
         true,
         10.0f,
         {1.0f, 0.0f, 0.0f},
         {-1.9314f, 0.0f, -1.1314f}},
        {"a slope across the wind does not lift it", true, 0.0f, {0.0f, 1.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ground.loaded = c.loaded;
        ground.height = c.height;
        ground.rise = c.rise;
        const VECTOR3 at = weather.WindAt(VECTOR3{0.0f, 0.0f, 120.0f});
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    }
    GAME::Remove<WORLD_QUERIES>();
}

// The arena options' apply step: the mission's wind replaced from the
// definition's name and string, the clouds and rain built again.
TEST_F(GameSky, TheRunningMissionsWindIsReplacedAndItsCloudsRebuilt) {
    SKY::GAME_WORLD_WEATHER weather;
    GAME_DEF& definition = Definition("Constant", "(Speed=3.0,Dir=270)");
    EXPECT_FLOAT_EQ(weather.WindStrengthLimit(), 3.0f);
    definition.windParam = "(Speed=6,Dir=270)";
    weather.ReplaceWind("Constant", "(Speed=6,Dir=270)");
    EXPECT_FLOAT_EQ(weather.WindStrengthLimit(), 6.0f);
    definition.windName = "Gale";
    weather.ReplaceWind("Gale", "(Speed=6,Dir=270)");
    EXPECT_FLOAT_EQ(weather.WindStrengthLimit(), 0.0f) << "no model of the name: calm";

    weather.RebuildWeather();  // no sky yet: nothing
    SKY::GAME_WORLD_SKY sky;
    weather.RebuildWeather();  // no world yet: nothing
    EXPECT_FALSE(SKY::WorldWeather().Built());
    sky.WorldMade();
    EXPECT_EQ(SKY::WorldWeather().CloudsType(), 0);
    definition.cloudsType = 2;
    definition.cloudsMinHeight = 1500;
    definition.cloudsMaxHeight = 2500;
    definition.rain = 1;
    weather.RebuildWeather();
    EXPECT_EQ(SKY::WorldWeather().CloudsType(), 2);
    EXPECT_FLOAT_EQ(SKY::WorldWeather().LowerHeight(), 1500.0f);
    EXPECT_EQ(SKY::SkyLight().RainHaze, 1);
    definition.cloudsType = 0;
    weather.RebuildWeather();
    EXPECT_EQ(SKY::WorldWeather().CloudsType(), 0);
    EXPECT_EQ(SKY::SkyLight().RainHaze, 0) << "rain only under a layered deck";
    // A mission's clock start brings the definition's weather when it changed.
    SKY::GAME_WORLD_CLOCK clock;
    clock.Init(WORLD_CLOCK_START{});
    EXPECT_EQ(SKY::WorldWeather().CloudsType(), 0);
    definition.cloudsType = 1;
    definition.cloudsDensity = 40;
    clock.Init(WORLD_CLOCK_START{});
    EXPECT_EQ(SKY::WorldWeather().CloudsType(), 1);
    sky.WorldGone();
    EXPECT_FALSE(SKY::WorldWeather().Built());
}

// A flight's start shows its clouds whatever a small map's render left
// hidden; a film's world beside the flight and a cloud controller made for
// it leave the flight's switch as it is.
TEST_F(GameSky, AFlightsStartShowsItsCloudsAndNothingBesideItChangesThat) {
    Definition("Constant", "");
    SKY::GAME_WORLD_SKY sky;
    SKY::CloudsVisible() = 0;
    sky.WorldMade();
    EXPECT_EQ(SKY::CloudsVisible(), 1);
    SKY::CloudsVisible() = 0;
    sky.WorldMade();
    EXPECT_EQ(SKY::CloudsVisible(), 0) << "a second world";
    {
        const std::unique_ptr<SKY::WIND> wind = SKY::CreateWindByName("Constant", "(Speed=10,Dir=90)");
        const SKY::VEX_WEATHER_CONTROLLER clouds({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f, *wind);
        EXPECT_EQ(SKY::CloudsVisible(), 0) << "a cloud controller";
    }
    sky.WorldGone();
    sky.WorldGone();
    SKY::CloudsVisible() = 1;
}

TEST_F(GameSky, ClockPlacesTheSunAndLightsTheWorld) {
    GAME_DEF& definition = Definition("Constant", "");
    definition.timeZone = 180;
    SKY::GAME_WORLD_CLOCK clock;
    SKY::GAME_WORLD_SKY sky;
    WORLD_SKY::SUN sun;
    WORLD_CLOCK_START start;
    start.year = 1941;
    start.month = 6;
    start.day = 22;
    start.hour = 10;
    start.minute = 30;
    start.timeSpeed = 1.0f;
    start.nightSpeed = 2.0f;
    start.startTick = 4'000'000'000u;
    clock.Init(start);
    WORLD_CLOCK_NOW now = clock.Update(start.startTick + 60u);
    EXPECT_EQ(now.hour, 10);
    EXPECT_EQ(now.minute, 31);
    clock.SetSky(59.8, 29.3, now);
    ASSERT_NE(clock.Sky(), nullptr);
    ASSERT_TRUE(sky.Sun(sun));
    EXPECT_GT(sun.direction.z, 0.5f) << "the morning sun stands high";
    EXPECT_EQ(SKY::SkyLight().DayPhase, SKY::DAY_PHASE_DAY);
    EXPECT_EQ(sun.ambient, 0xFF000000u | SKY::SkyLight().PackedAmbientColor);
    EXPECT_EQ(sky.CockpitAmbient(0xFF123456u), 0xFF123456u);
    const VECTOR3 dayLight = sun.colour;
    // Half past ten at night: the sun below the horizon, darker light.
    start.hour = 22;
    clock.Init(start);
    clock.SetSky(59.8, 29.3, clock.Update(start.startTick));
    ASSERT_TRUE(sky.Sun(sun));
    EXPECT_LT(sun.direction.z, 0.0f);
    EXPECT_LT(sun.colour.x + sun.colour.y + sun.colour.z, dayLight.x + dayLight.y + dayLight.z);
    EXPECT_NE(sky.CockpitAmbient(0xFF000000u), 0xFF000000u);
}

// On a renderer with shaders the sun's refreshes reach the renderer: the
// noon environment map is loaded as the sun climbs above 0.8 and the
// "auto" one as it sinks back, each once, and the reflections are turned
// toward the sun.
TEST_F(GameSky, TheSunLoadsTheNoonMapThroughTheRendererOnlyOnItsWayUpAndBack) {
    const SKY_TESTING::SKY_TEST_RENDERER renderer("Sky reflections' renderer");
    SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
    Definition("Constant", "").timeZone = 0;
    {
        SKY::GAME_WORLD_CLOCK clock;
        RENDER_TESTING::CallLog().Clear();
        const auto at = [&clock](int hour) {
            clock.SetSky(20.0, 0.0, WORLD_CLOCK_NOW{1941, 6, 21, hour, 0});
        };
        at(12);
        at(12);
        EXPECT_GT(SKY::SkyLight().SunDirection.z, 0.8f);
        EXPECT_EQ(SKY::SunSpecularFactor(), 1.0f);
        at(16);
        at(16);
        EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("LoadDDSTexture"),
                  (std::vector<std::string>{"LoadDDSTexture(K_MAPS\\NoonReflect.dds)",
                                            "LoadDDSTexture(K_MAPS\\AutoReflect.dds)"}));
        EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("SetShaderMatrix").size(), 4u);
    }
    SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
    SKY::SunSpecularFactor() = 1.0f;
}

// A sky set before the world's weather is made (as a film sets its clock
// first) reflected as under a clear sky until the next refresh: the bodies
// refresh again when the weather is made and when it is rebuilt.
TEST_F(GameSky, TheReflectionsFollowTheWeatherMadeAfterTheSky) {
    const SKY_TESTING::SKY_TEST_RENDERER renderer("Sky reflections' renderer");
    SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
    GAME_DEF& definition = Definition("Constant", "");
    definition.timeZone = 0;
    definition.cloudsType = 2;
    definition.cloudsMinHeight = 1500;
    definition.cloudsMaxHeight = 2500;
    {
        SKY::GAME_WORLD_CLOCK clock;
        clock.SetSky(20.0, 0.0, WORLD_CLOCK_NOW{1941, 6, 21, 12, 0});
        EXPECT_EQ(SKY::SunSpecularFactor(), 1.0f) << "no weather yet";
        SKY::GAME_WORLD_SKY sky;
        sky.WorldMade();
        EXPECT_EQ(SKY::SunSpecularFactor(), 0.0f) << "under the layered deck";
        definition.cloudsType = 0;
        SKY::GAME_WORLD_WEATHER().RebuildWeather();
        EXPECT_EQ(SKY::SunSpecularFactor(), 1.0f) << "the deck gone";
        sky.WorldGone();
    }
    SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
    SKY::SunSpecularFactor() = 1.0f;
}

// The bodies' horizon is that of the world camera's far distance, kept for
// the later sky records (it once stayed at 4000 whatever the view).
TEST_F(GameSky, TheBodiesSeeTheHorizonOfTheWorldCamerasFarDistance) {
    Definition("Constant", "").timeZone = 0;
    SKY::GAME_WORLD_CLOCK clock;
    clock.SetSky(20.0, 0.0, WORLD_CLOCK_NOW{1941, 6, 21, 12, 0});
    EXPECT_EQ(SKY::SkyGlobals().horizonZ, 0.0f);  // a camera on the ground
    clock.RefreshBodies(2000.0f, 30000.0f);
    const float horizon = -2000.0f / std::sqrt(30000.0f * 30000.0f + 2000.0f * 2000.0f);
    EXPECT_NEAR(SKY::SkyGlobals().horizonZ, horizon, 1e-6f);
    clock.SetSky(20.0, 0.0, WORLD_CLOCK_NOW{1941, 6, 21, 13, 0});
    EXPECT_NEAR(SKY::SkyGlobals().horizonZ, horizon, 1e-6f);
    SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
}

}  // namespace
