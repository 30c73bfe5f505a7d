/*
 * Builds TRN_WORLD objects that have no terrain and checks what still works on them: segment and
 * height queries, camera projections, console items, fog, sun, rain, tint and the turret scene.
 * Results are mostly read back from global state, such as the RENDER getters, the CONSOLE
 * variables and FogState(). Both fixtures therefore put WorldRules() back to its defaults before
 * and after a test. TerrainFog drives a TRN_FOG by hand through Process, while TerrainWorldPasses
 * installs a fake sky and fake flight views before a world is built and lets the world's own
 * passes call them.
 */
#include <gtest/gtest.h>

#include "base/interfaces.h"

#include "console/language/console_registry.h"
#include "flight/testing/fake_flight_views.h"
#include "render/frontend/render_frontend.h"
#include "scene/controllers/camera_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "world/terrain_world/trn_fog.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_rules.h"
#include "world/testing/fake_world_sky.h"

namespace {

using namespace TERRAIN_WORLD;

// A world without a terrain file: everything but the ground.
std::unique_ptr<TRN_WORLD> GroundlessWorld() {
    return std::make_unique<TRN_WORLD>("!MEM\\no_such_terrain\\TerrainWorld");
}

MATRIX4 Projection(const TRN_WORLD& world, TRN_WORLD::CAMERA_SLOT slot) {
    // The slot's object must carry an RCAMERA as its robject, since the result of the cast is used
    // straight away.
    auto* camera = dynamic_cast<RCAMERA*>(world.Camera(slot)->robject);
    MATRIX4 m;
    camera->parameters->GetProjection(m);
    return m;
}

TEST(TerrainWorldObject, ASegmentWithoutLengthHitsNothing) {
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    VECTOR3 point{7, 7, 7}, normal{7, 7, 7};
    int surface = 5;
    // The ends are only a few float steps apart in z, so they are close but not bit-equal.
    EXPECT_FALSE(world->IntersectSegment({10, 20, 30}, {10, 20, 30.000005f}, point, normal, surface));
    // A miss still writes the surface, here from 5 to 0, while the hit point keeps what the caller
    // put in.
    EXPECT_EQ(surface, 0);
    EXPECT_FLOAT_EQ(point.x, 7.0f);  // untouched
    EXPECT_FLOAT_EQ(world->GetGroundHeight({0, 0, 100}), 0.0f);
}

TEST(TerrainWorldObject, PreloadingAsksForRingsOf500Units) {
    // Radii climb in steps of 500 until the distance is covered: 4000 gives eight rings, 0 gives
    // none, and 1 is rounded up to a full ring of 500.
    EXPECT_EQ(TRN_WORLD::PreloadRadii(4000),
              (std::vector<float>{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}));
    EXPECT_TRUE(TRN_WORLD::PreloadRadii(0).empty());
    EXPECT_EQ(TRN_WORLD::PreloadRadii(1), (std::vector<float>{500}));
}

TEST(TerrainWorldObject, OverlayCamerasProjectWithTheirOwnPlanes) {
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    const MATRIX4 cockpit = Projection(*world, TRN_WORLD::kCockpitCamera);
    // A perspective matrix has far / (far - near) in m[2][2] and -near * far / (far - near) in
    // m[3][2]. Near 0.1 and far 50 give 50 / 49.9 and -5 / 49.9.
    EXPECT_NEAR(cockpit.m[2][2], 50.0f / 49.9f, 1e-5f);
    EXPECT_NEAR(cockpit.m[3][2], -5.0f / 49.9f, 1e-5f);
    // A 1 here with a 0 in m[3][3] copies depth into w, which makes the projection a perspective
    // one.
    EXPECT_FLOAT_EQ(cockpit.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(cockpit.m[3][3], 0.0f);
    const MATRIX4 instrument = Projection(*world, TRN_WORLD::kInstrumentCamera1);
    // This camera is orthographic: 1 / (far - near) and -near / (far - near) with near 0.1 and far
    // 5, and m[3][3] stays 1 so that w does not depend on depth.
    EXPECT_NEAR(instrument.m[2][2], 1.0f / 4.9f, 1e-6f);
    EXPECT_NEAR(instrument.m[3][2], -0.1f / 4.9f, 1e-6f);
    // The scale is 2 / width, so 0.6666667 stands for a view 3 units wide.
    EXPECT_NEAR(instrument.m[0][0], 0.6666667f, 1e-6f);
    EXPECT_FLOAT_EQ(instrument.m[3][3], 1.0f);
    EXPECT_NEAR(Projection(*world, TRN_WORLD::kInstrumentCamera2).m[1][1], 0.5925926f, 1e-6f);
    // Perspective again, with near 1 and far 4000: -1 * 4000 / 3999.
    EXPECT_NEAR(Projection(*world, TRN_WORLD::kGunnerCamera).m[3][2], -4000.0f / 3999.0f, 1e-5f);
    // Both instrument cameras belong to one scene, which switches between them.
    EXPECT_EQ(world->InstrumentScene().GetCameras().Count(), 2);
}

TEST(TerrainWorldObject, CameraConsoleItemsLiveWhileAnyCameraControllerDoes) {
    // If an earlier test had left a camera controller attached, the item would already exist and
    // the checks below would prove nothing.
    ASSERT_EQ(CONSOLE::FindVariable("cm_forward"), nullptr);
    {
        std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
        EXPECT_NE(CONSOLE::FindVariable("cm_forward"), nullptr);
        // A world brings five camera controllers, and the attached list is shared by all worlds,
        // so a second one makes it ten.
        EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 5);
        {
            std::unique_ptr<TRN_WORLD> second = GroundlessWorld();
            EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 10);
        }
        // The second world has taken its five controllers away, but those of the first still hold
        // the console item.
        EXPECT_NE(CONSOLE::FindVariable("cm_forward"), nullptr);
    }
    EXPECT_EQ(CONSOLE::FindVariable("cm_forward"), nullptr);
    EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 0);
}

TEST(TerrainWorldObject, TheInstrumentCameraLooksDownItsAxis) {
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    OBJECT* camera = world->Camera(TRN_WORLD::kInstrumentCamera1);
    // No frame is rendered here, so the controllers are run by hand to bring the local matrix up
    // to date.
    for (OBJECT_CONTROLLER* controller : camera->controllers) controller->Process(*camera);
    // Rows are the camera's axes, with the position in row 3. Its y axis points along -z and its z
    // axis along +y, a quarter turn about x.
    EXPECT_NEAR(camera->localMatrix.m[1][2], -1.0f, 1e-6f);
    EXPECT_NEAR(camera->localMatrix.m[2][1], 1.0f, 1e-6f);
    EXPECT_NEAR(camera->localMatrix.m[1][1], 0.0f, 1e-6f);
    EXPECT_NEAR(camera->localMatrix.m[3][0], 0.0f, 1e-6f);
}

// Holds a fog controller beside a groundless world that is only handed to Process. The fog console
// variables exist while a TRN_FOG lives, not because of the world, so tests may call Set only
// while a controller or its clone is there.
class TerrainFog : public ::testing::Test {
protected:
    void SetUp() override {
        WorldRules() = WORLD_RULES();
        fog = std::make_unique<TRN_FOG>();
        world = GroundlessWorld();
    }
    void TearDown() override {
        // Only the fog is released here, which also unregisters its console variables; the world
        // goes with the fixture afterwards.
        fog.reset();
        WorldRules() = WORLD_RULES();
        // The shared fog state goes back to a fresh program's for the tests after.
        FogState() = FOG_STATE();
    }
    // The variable is looked up by name and used at once, so it must be registered when this is
    // called.
    void Set(const char* name, const char* value) { CONSOLE::FindVariable(name)->Invoke(value); }

    std::unique_ptr<TRN_FOG> fog;
    std::unique_ptr<TRN_WORLD> world;
};

TEST_F(TerrainFog, SmallChangesStayAwayFromTheRenderer) {
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00023f);
    EXPECT_FLOAT_EQ(RENDER::GetFog().start, 0.2f);
    EXPECT_FLOAT_EQ(RENDER::GetFog().end, 0.999f);
    // A step of 0.000005 is too small to be passed on, so the renderer keeps 0.00023. The step to
    // 0.00033 below is twenty times larger and gets through.
    Set("fog_density", "0.000235");
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00023f);
    Set("fog_density", "0.00033");
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00033f);
    // Switching the fog off reaches the renderer with the next Process.
    Set("fog", "0");
    fog->Process(*world);
    EXPECT_EQ(RENDER::IsFogEnabled(), 0);
}

TEST_F(TerrainFog, OvercastSkiesFixTheFogEndAndDensity) {
    WorldRules().hasGameDefinition = true;
    WorldRules().overcast = true;
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().end, 0.8f);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00025f);
    // Under an overcast sky the console's distance is overruled: 0.5 is asked for, yet the end
    // stays at 0.8.
    Set("fog_maxdist", "0.5");
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().end, 0.8f);
    WorldRules().rain = true;
    // The rain rule changes under a fog that has already settled. The mark makes the next Process
    // choose the weather's values again, taking the density from 0.00025 to 0.0004.
    MarkFogForReset();
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.0004f);
}

TEST_F(TerrainFog, TheNextWorldStartsFromTheDefaults) {
    fog->Process(*world);
    Set("fog_density", "0.5");
    Set("fog_mindist", "0.4");
    fog->Process(*world);
    // The caller owns the clone, and the clone keeps the console variables registered after the
    // original is gone.
    std::unique_ptr<WORLD_CONTROLLER> clone(fog->Clone());
    fog.reset();
    EXPECT_NE(CONSOLE::FindVariable("fog"), nullptr);  // the clone holds them
    clone.reset();
    EXPECT_EQ(CONSOLE::FindVariable("fog"), nullptr);
    // With no controller left the typed values are forgotten, so the new one starts from 0.00023
    // and not from 0.5.
    fog = std::make_unique<TRN_FOG>();
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00023f);
    EXPECT_EQ(CONSOLE::FindVariable("fog_mindist")->GetValue(), CORE::STRING("0.2"));
    EXPECT_EQ(CONSOLE::FindVariable("fog_maxdist")->GetValue(), CORE::STRING("0.999"));
}

TEST_F(TerrainFog, TheFullScreenMapLeavesTheFogAsItWas) {
    fog->Process(*world);
    Set("fog_density", "0.01");
    // Screen mode 2 holds back the pending density of 0.01. It is not lost: once the mode is 0
    // again, the next Process delivers it without another Set.
    WorldRules().screenMode = 2;
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.00023f);
    WorldRules().screenMode = 0;
    fog->Process(*world);
    EXPECT_FLOAT_EQ(RENDER::GetFog().density, 0.01f);
}

// The world's sun and overlay passes, with the sky a recording.
class TerrainWorldPasses : public ::testing::Test {
protected:
    void SetUp() override {
        WorldRules() = WORLD_RULES();
        // The fakes go in before a test builds its world and come out after the test body has
        // destroyed it, so the world's passes find them throughout.
        GAME::Install<WORLD_SKY>(sky);
        GAME::Install<FLIGHT_VIEWS>(views);  // the overlay cameras' controllers ask them
    }
    void TearDown() override {
        GAME::Remove<FLIGHT_VIEWS>();
        GAME::Remove<WORLD_SKY>();
        WorldRules() = WORLD_RULES();
    }

    GAME_TESTING::FAKE_WORLD_SKY sky;
    GAME_TESTING::FAKE_FLIGHT_VIEWS views;
};

TEST_F(TerrainWorldPasses, TheSkysSunLightsTheFrame) {
    struct CASE {
        VECTOR3 colour;
        int sunLight;
    };
    // The bright colour switches the sun light on and the dim one leaves it off. Ambient,
    // direction and colour are handed to the renderer in both cases.
    for (const CASE c : {CASE{{0.5f, 0.2f, 0.1f}, 1}, CASE{{0.1f, 0.1f, 0.05f}, 0}}) {
        sky.sun = [&c](WORLD_SKY::SUN& sun) {
            sun.direction = {0, 0.6f, -0.8f};
            sun.colour = c.colour;
            sun.ambient = 0xFF202030u;
            return true;
        };
        std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
        world->RenderFrame();
        EXPECT_EQ(RENDER::IsSunLightEnabled(), c.sunLight) << c.colour.x;
        EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF202030u);
        // The sky gives the direction with the opposite sign to the light's: {0, 0.6, -0.8}
        // arrives as y -0.6 and z 0.8.
        EXPECT_FLOAT_EQ(RENDER::GetSunLight().direction.y, -0.6f);
        EXPECT_FLOAT_EQ(RENDER::GetSunLight().direction.z, 0.8f);
        EXPECT_FLOAT_EQ(RENDER::GetSunLight().color.x, c.colour.x);
    }
    // A hidden sun leaves the light alone.
    RENDER::SetAmbientColor(0xFF666666u);
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    world->ShowSun(0);
    world->RenderFrame();
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF666666u);
}

TEST_F(TerrainWorldPasses, CockpitAmbientLastsForItsPassOnly) {
    sky.cockpitAmbient = [](std::uint32_t) { return 0xFF101010u; };
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    RENDER::SetAmbientColor(0xFF808080u);
    // The model lives on the stack, so the passes may only borrow it, and they must not leave it
    // hidden.
    OBJECT model;
    world->RenderCockpitPass(&model, true);
    world->RenderGunnerPass(&model);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF808080u);
    EXPECT_FALSE(model.IsHidden());
    world->RenderInstrumentPass(false);
    // The flag picks the scene's camera: false selects index 1 and true index 0.
    EXPECT_EQ(world->InstrumentScene().currentCamera, 1);
    world->RenderInstrumentPass(true);
    EXPECT_EQ(world->InstrumentScene().currentCamera, 0);
}

TEST_F(TerrainWorldPasses, RainFallsOnlyInOvercastRainyGames) {
    struct CASE {
        bool definition, overcast, rain, falls;
    };
    // Rain needs all three rules. The first case has them all, and each of the others lacks
    // exactly one.
    for (const CASE c : {CASE{true, true, true, true}, CASE{true, false, true, false},
                         CASE{true, true, false, false}, CASE{false, true, true, false}}) {
        WorldRules().hasGameDefinition = c.definition;
        WorldRules().overcast = c.overcast;
        WorldRules().rain = c.rain;
        sky.draws.clear();
        std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
        EXPECT_EQ(world->HasRain(), c.falls);
        world->RenderRainPass();
        EXPECT_EQ(sky.draws.size(), c.falls ? 1u : 0u);
    }
    // The weather changes with the arena's options.
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    world->RemoveWeather();
    EXPECT_FALSE(world->HasRain());
    // The last case of the loop left overcast and rain on, so the definition is the one rule still
    // missing.
    WorldRules().hasGameDefinition = true;
    FogState().reset = 0;
    // Besides bringing the rain back, this marks the fog for a reset, so that its density follows
    // the weather too.
    world->ResetWeather();
    EXPECT_TRUE(world->HasRain());
    EXPECT_EQ(FogState().reset, 1);
    sky.draws.clear();
    world->RenderFrame();
    world->DrawSunGlare();
    // The whole list is compared, so RenderFrame may add no draw of its own although it rains;
    // rain waits for RenderRainPass.
    EXPECT_EQ(sky.draws, std::vector<std::string>{"glare 0 0 0"});
}

TEST_F(TerrainWorldPasses, TheTintIsRoundedAndClamped) {
    struct CASE {
        float rgba[4];
        std::uint32_t colour;
    };
    // Channels are clamped to 0..1, scaled by 255, rounded and packed as alpha, red, green, blue.
    // 0.5 gives 127.5 and so 0x80, 0.25 gives 63.75 and so 0x40, and 0.001 gives 0.255 and so 0.
    const CASE cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF8000u},
        {{1.2f, -0.3f, 0.001f, 0.25f}, 0x40FF0000u},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
    };
    for (const CASE& c : cases) EXPECT_EQ(TRN_WORLD::TintColour(c.rgba), c.colour) << c.rgba[0];
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    world->DrawScreenTint();  // alpha 0: nothing to draw
}

TEST_F(TerrainWorldPasses, TheTurretSceneHoldsOneRememberedModel) {
    std::unique_ptr<TRN_WORLD> world = GroundlessWorld();
    // A reference to the live list, so the counts below follow the changes without fetching it
    // again.
    const CORE::LIST<OBJECT*>& listed = world->GunnerScene().GetCamDependedObjects();
    const int objects = world->GunnerScene().GetObjects().Count();
    OBJECT model, other;
    world->SetTurretSceneObject(&model);
    // Setting the same model again must not list it twice.
    world->SetTurretSceneObject(&model);
    EXPECT_EQ(listed.Count(), 1);
    EXPECT_EQ(world->TurretSceneObject(), &model);
    world->SetTurretSceneObject(&other);  // replaces, never leaves the first behind
    ASSERT_EQ(listed.Count(), 1);
    EXPECT_EQ(listed.First()->value, &other);
    world->ClearTurretSceneObject();
    // Clearing with nothing set is allowed and changes nothing.
    world->ClearTurretSceneObject();
    EXPECT_EQ(listed.Count(), 0);
    EXPECT_EQ(world->TurretSceneObject(), nullptr);
    EXPECT_EQ(world->GunnerScene().GetObjects().Count(), objects);  // only its camera
    // Null is accepted by both calls and leaves the cockpit scene with its single object.
    world->AddOverlayObject(nullptr);
    world->RemoveOverlayObject(nullptr);
    EXPECT_EQ(world->CockpitScene().GetObjects().Count(), 1);
}

}  // namespace
