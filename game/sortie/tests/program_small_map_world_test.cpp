// The small map's map-render switch: off, the world's frame keeps the map's
// own light instead of the sky's sun (by night the ground would be as dark
// as the sky's) and the weather draws no clouds (a deck's top would cover
// the ground under the map camera); on, both come back.

#include "sortie/flight/program_small_map_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "flight/testing/fake_flight_views.h"
#include "render/frontend/render_frontend.h"
#include "scene/view/world.h"
#include "world/atmosphere/world_weather.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_rules.h"
#include "world/testing/fake_world_sky.h"

namespace {

struct CLOUDS_WEATHER : WORLD_WEATHER {
    std::vector<bool> visible;
    void FreeWind(float& x, float& north) override { x = north = 0.0f; }
    float WindStrengthLimit() override { return 0.0f; }
    VECTOR3 WindAt(const VECTOR3&) override { return {}; }
    void SetWindClock(std::uint32_t) override {}
    bool InClouds(const VECTOR3&) override { return false; }
    float ViewRangeFactor() override { return 6.0f; }
    void ReplaceWind(const char*, const char*) override {}
    void RebuildWeather() override {}
    void SetCloudsVisible(bool on) override { visible.push_back(on); }
};

class ProgramSmallMapWorld : public ::testing::Test {
protected:
    ProgramSmallMapWorld() {
        TERRAIN_WORLD::WorldRules() = TERRAIN_WORLD::WORLD_RULES();
        sky_.sun = [](WORLD_SKY::SUN& sun) {
            sun.direction = {0.0f, 0.6f, -0.8f};
            sun.colour = {0.5f, 0.4f, 0.3f};
            sun.ambient = 0xFF101018u;
            return true;
        };
    }
    ~ProgramSmallMapWorld() override { TERRAIN_WORLD::WorldRules() = TERRAIN_WORLD::WORLD_RULES(); }

    // The drawer's light for the render, then the world's frame.
    static RENDER::SUN_LIGHT FrameUnderTheMapLight(TERRAIN_WORLD::TRN_WORLD& world) {
        RENDER::SUN_LIGHT light;
        light.direction = {0.0f, 0.8f, -0.6f};
        light.color = {1.0f, 1.0f, 1.0f};
        RENDER::SetSunLight(light);
        RENDER::SetAmbientColor(0xFF808080u);
        world.RenderFrame();
        return RENDER::GetSunLight();
    }

    GAME_TESTING::FAKE_WORLD_SKY sky_;
    GAME_TESTING::FAKE_FLIGHT_VIEWS views_;  // the world's cameras' controllers ask them
    CLOUDS_WEATHER weather_;
    GAME_TESTING::SCOPED_INTERFACE<WORLD_SKY> skyInstalled_{sky_};
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_VIEWS> viewsInstalled_{views_};
    GAME_TESTING::SCOPED_INTERFACE<WORLD_WEATHER> weatherInstalled_{weather_};
};

TEST_F(ProgramSmallMapWorld, TheSwitchKeepsTheSkysSunAndTheCloudsOutOfTheRender) {
    auto world = std::make_unique<TERRAIN_WORLD::TRN_WORLD>("!MEM\\no_such_terrain\\TerrainWorld");
    WORLD::SetCurrent(world.get());
    SORTIE::PROGRAM_SMALL_MAP_WORLD map;

    map.SetMapRenderSwitch(0);
    RENDER::SUN_LIGHT light = FrameUnderTheMapLight(*world);
    EXPECT_FLOAT_EQ(light.direction.y, 0.8f);
    EXPECT_FLOAT_EQ(light.color.x, 1.0f);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF808080u);

    map.SetMapRenderSwitch(1);
    light = FrameUnderTheMapLight(*world);
    EXPECT_FLOAT_EQ(light.direction.y, -0.6f);  // towards the sky's sun
    EXPECT_FLOAT_EQ(light.color.x, 0.5f);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF101018u);
    EXPECT_EQ(weather_.visible, (std::vector<bool>{false, true}));
    WORLD::SetCurrent(nullptr);
}

}  // namespace
