// The effect data the build made: every id of the table reads from the game
// archive and makes a system whose streams find their textures in the run
// folder, and the shock-wave ring loads. On OpenGL (headless, skipped
// without a context) an additive one-stream effect ahead of the camera
// colours the middle of the screen after ten steps and leaves the corners
// clear, and a large debris burst ahead of the camera leaves grey fragments
// near the middle three steps on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "effects/debris_owner.h"
#include "effects/debris_system.h"
#include "effects/effect_table.h"
#include "effects/ghost_material.h"
#include "effects/ground_light.h"
#include "effects/particle_effects.h"
#include "effects/particle_objects.h"
#include "effects/particle_system.h"
#include "effects/smoke_sources.h"
#include "effects/sprites.h"
#include "effects/stream_drawing.h"
#include "effects_test_support.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "platform/d8/gl_device.h"
#include "render/device/vertex_format.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "world/testing/fake_world_queries.h"

namespace {

using EFFECTS_TESTING::FakeNow;

// The run folder as the working folder (the file system's root mounts it)
// and the game archive mounted.
class IN_RUN_FOLDER : public SERVICES_TESTING::IN_RUN_FOLDER {
protected:
    void SetUp() override {
        SERVICES_TESTING::IN_RUN_FOLDER::SetUp();
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        FakeNow() = 50000;
        EFFECTS::SetEffectClock([] { return FakeNow(); });
    }
    void TearDown() override {
        EFFECTS::FreeParticleEffects();
        EFFECTS::SetEffectClock(nullptr);
        SERVICES_TESTING::IN_RUN_FOLDER::TearDown();
    }
};

class BuiltEffects : public IN_RUN_FOLDER {
protected:
    void SetUp() override {
        IN_RUN_FOLDER::SetUp();
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Built effects' renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        EFFECTS::FreeParticleEffects();
        RENDER::Shutdown();
        factory_.reset();
        IN_RUN_FOLDER::TearDown();
    }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

TEST_F(BuiltEffects, EveryIdMakesASystemWithItsTexturesAndTheRingLoads) {
    EFFECTS::LoadParticleEffects();
    EXPECT_EQ(EFFECTS::ShockWaveMesh().size(), 96u);  // 16 segments of two triangles
    for (int id = EFFECTS::kFirstEffectId; id <= EFFECTS::kLastEffectId; ++id) {
        OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(id, 0));
        ASSERT_NE(carrier, nullptr) << id;
        const EFFECTS::PARTICLE_SYSTEM_INSTANCE& system = *EFFECTS::SystemOf(*carrier);
        EXPECT_FALSE(system.Streams().empty()) << id;
        for (const auto& stream : system.Streams()) {
            ASSERT_NE(stream->Drawing(), nullptr) << id;
            const RENDER::PASS& pass = *stream->Drawing()->shader->passes[0];
            EXPECT_NE(pass.stages[0].texture, nullptr) << id;
        }
    }
    // The five pictures' pairs the descriptions name (the soft spot is
    // for effects to come), each loaded once.
    EXPECT_EQ(EFFECTS::EffectTextureCount(), 5);
    EXPECT_EQ(EFFECTS::FindParticleDescription(3), nullptr);
    EXPECT_EQ(EFFECTS::FindParticleDescription(76), nullptr);
}

// A sinking ship's dummy goes once its burst and boil children are over, so
// each of those effects ends by itself: a finite duration, and after it the
// system is no longer alive.
TEST_F(BuiltEffects, TheSinkingShipsBurstsAndBoilsEndByThemselves) {
    EFFECTS::LoadParticleEffects();
    for (int id = 70; id <= 75; ++id) {
        SCOPED_TRACE(id);
        OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(id, 30));
        ASSERT_NE(carrier, nullptr);
        const std::int32_t duration = EFFECTS::SystemOf(*carrier)->GetDuration();
        EXPECT_GE(duration, 0);
        EXPECT_LE(duration, 10000);
        auto* render = dynamic_cast<EFFECTS::VEX_R_PARTICLE_SYSTEM*>(carrier->robject);
        ASSERT_NE(render, nullptr);
        for (std::int32_t t = 0; t <= duration + 40; t += 40) {
            FakeNow() += 40;
            carrier->GetWorldMatrix(render->worldMatrix);
            render->Render();
        }
        EXPECT_FALSE(EFFECTS::SystemOf(*carrier)->IsAlive());
    }
}

// The point smokes and fires (a destroyed building's smoke, a burning one's
// fire, a wreck's smoke) emit for the seconds they are started with and
// then end: not endless.
TEST_F(BuiltEffects, ThePointSmokesLastTheSecondsTheyAreGiven) {
    EFFECTS::LoadParticleEffects();
    for (const int seconds : {10, 60}) {
        for (int id = 35; id <= 40; ++id) {
            SCOPED_TRACE(testing::Message() << id << " for " << seconds << " s");
            OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(id, seconds));
            ASSERT_NE(carrier, nullptr);
            const std::int32_t duration = EFFECTS::SystemOf(*carrier)->GetDuration();
            EXPECT_GE(duration, seconds * 1000);
            EXPECT_LE(duration, seconds * 1000 + 6000);  // the last puffs' life
        }
    }
}

// The sky's clouds ask the installed effects for their textures: each pair
// is loaded into the cache once and every asker gets its own copy; a name
// outside the data tree gets none.
TEST_F(BuiltEffects, OtherDrawingsTakeCopiesOfTheCachedTextures) {
    EFFECTS::GAME_SMOKE_SOURCES smoke;
    EFFECTS::PARTICLE_EFFECTS effects(smoke);
    const int before = EFFECTS::EffectTextureCount();
    const char* colour = "objects\\effects\\clouds\\BigDif.bmp";
    const char* alpha = "objects\\effects\\clouds\\Big01Alf.bmp";
    const std::unique_ptr<TEXTURE_ANIMATION> first(effects.CachedTexture(colour, alpha));
    const std::unique_ptr<TEXTURE_ANIMATION> second(effects.CachedTexture(colour, alpha));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(EFFECTS::EffectTextureCount(), before + 1);
    EXPECT_EQ(effects.CachedTexture("..\\clouds\\BigDif.bmp", alpha), nullptr);
}

// The OpenGL renderer set up headless (skipped without a context).
TEST_F(BuiltEffects, TheSpriteListsLoadWithTheirFrameCounts) {
    EFFECTS::SetupSprites();
    ASSERT_TRUE(EFFECTS::SpritesReady());
    EXPECT_EQ(EFFECTS::SpriteFrameCount(1), 10);
    EXPECT_EQ(EFFECTS::SpriteFrameCount(2), 8);
    EXPECT_EQ(EFFECTS::SpriteFrameCount(3), 6);
    EXPECT_EQ(EFFECTS::SpriteLife(1), 1400);
    EFFECTS::FreeSprites();
    EXPECT_EQ(EFFECTS::SpriteFrameCount(1), 0);
}

// The wake's foam picture and its alpha load from the built data.
TEST_F(BuiltEffects, TheWakesFoamPictureLoadsWithItsAlpha) {
    const EFFECTS::STREAM_DRAWING drawing("objects/effects/ship_trails/wave.bmp",
                                          "objects/effects/ship_trails/a_wave.bmp", 24, 0);
    ASSERT_TRUE(drawing.Usable());
    EXPECT_NE(drawing.shader->passes[0]->stages[0].texture, nullptr);
    EXPECT_EQ(EFFECTS::EffectTextureCount(), 1);
}

// The glow's pass of its sphere.
const RENDER::PASS& GlowPass(OBJECT& glow) {
    OBJECT::OBJECTS found;
    glow.CollectRenderObjects("GeoSphere01", found);
    EXPECT_EQ(found.Count(), 1);
    auto* mesh = dynamic_cast<RMESH*>(found[0]->robject);
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh->Group(0).shader.Get());
    EXPECT_NE(shader, nullptr);
    EXPECT_EQ(shader->options.depthWrite, 0);
    return *shader->passes[0];
}

TEST_F(BuiltEffects, TheGroundLightFadesFrom220ToNothingInPaleYellowThenHides) {
    OBJECT_HOLDER glow(EFFECTS::CreateGroundLight(30.0f, 2000, VECTOR3{0, 0, 1}));
    ASSERT_NE(glow, nullptr);
    EXPECT_STREQ(glow->controllers.First()->value->GetTypeName().c_str(), "C_GR_L_C");
    const RENDER::PASS& made = GlowPass(*glow);
    EXPECT_EQ(made.sourceBlend, 5);
    EXPECT_EQ(made.destinationBlend, 2);
    EXPECT_EQ(made.textureFactor, 0xDCFFFFC8u);
    ASSERT_EQ(made.stages.Count(), 1);
    EXPECT_NE(made.stages[0].texture, nullptr);  // gl.bmp
    const struct {
        int ms;
        std::uint32_t factor;
    } rows[] = {{0, 0xDCFFFFC8u}, {1000, 0x6EFFFFC8u}, {1999, 0x00FFFFC8u}};
    const std::uint32_t start = FakeNow();
    for (const auto& row : rows) {
        FakeNow() = start + static_cast<std::uint32_t>(row.ms);
        glow->ProcessControllers();
        EXPECT_EQ(GlowPass(*glow).textureFactor, row.factor) << row.ms;
        EXPECT_FALSE(glow->IsHidden());
    }
    FakeNow() = start + 2000;
    glow->ProcessControllers();
    EXPECT_TRUE(glow->IsHidden());
    EXPECT_EQ(glow->controllers.Count(), 0);
}

class BuiltEffectsOnGl : public IN_RUN_FOLDER {
protected:
    void SetUp() override {
        IN_RUN_FOLDER::SetUp();
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        d8_ = D8_TESTING::SetUpRenderer();
        ASSERT_NE(d8_, nullptr);
    }
    void TearDown() override {
        EFFECTS::FreeParticleEffects();
        if (d8_ != nullptr)
            RENDER::Shutdown();
        IN_RUN_FOLDER::TearDown();
    }
    RENDER::D8_INTERFACE* d8_ = nullptr;
};

constexpr std::uint32_t kClearColour = 0xFF101010u;

// The frame as a PPM picture, for a person to look at.
void WritePpm(const char* path, int width, int height, const CORE::ARRAY<std::uint32_t>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t p = pixels[i];
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

bool Clear(std::uint32_t pixel) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>((pixel >> (8 * c)) & 0xFFu) - 0x10) > 4)
            return false;
    return true;
}

TEST_F(BuiltEffectsOnGl, AnAdditiveEffectAheadOfTheCameraColoursTheMiddleOfTheScreen) {
    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
    ASSERT_EQ(EFFECTS_TESTING::Read(
                  std::string("[Emitter pattern]\nNumber 1\n[Emitter]\nNumber 1\nEmitterPattern 1\n"
                              "[Stream pattern]\nNumber 1\nStreamType PARTICLES\n"
                              "TextureName OBJECTS\\effects\\particle\\fx_spot.bmp\n"
                              "TextureAlphaName OBJECTS\\effects\\particle\\fx_spotA.bmp\n"
                              "IsAddOperation YES\nDiffuseSteps {0 1 1 0.6 0.2}\n"
                              "BeginGenerate 0 0\nGenerationPeriod 5\nBirthRate 5\n"
                              "Velocity  0 0\nParticleLife 5 5\nSizeOriginal 2 2\n"
                              "SizeModifier {0 1}\n[Stream]\nEmitter 1\nStreamPattern 1\n"),
                  d),
              "");
    EFFECTS::SetShockWaveMesh({});
    EFFECTS::SetParticleDescription(7, std::move(d));
    // A camera 10 ahead along -z, looking at the effect at the origin.
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 0.5f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    MATRIX4 place = MATRIX4::Identity;
    place.m[3][2] = 10;
    OBJECT_HOLDER camera(new OBJECT(place));
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    OBJECT_HOLDER effect(EFFECTS::CreateParticleSystemObject(7, 0));
    ASSERT_NE(effect, nullptr);
    SCENE scene;
    scene.AddObject(camera.get());
    scene.AddObject(effect.get());
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    for (int frame = 0; frame <= 10; ++frame) {
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = kClearColour;
        clear.depth = 1.0f;
        RENDER::Clear(&clear);
        scene.Render(0);
        RENDER::EndScene();
        FakeNow() += 40;
    }
    d8_->ReadFrameBuffer(width, height, pixels);
    scene.RemoveObject(camera.get());
    scene.RemoveObject(effect.get());
    ASSERT_EQ(pixels.Count(), width * height);
    ASSERT_GT(width, 0);
    if (const char* out = std::getenv("OXLIN_EFFECT_PICTURE"))
        WritePpm(out, width, height, pixels);
    const std::uint32_t centre = pixels[(height / 2) * width + width / 2];
    EXPECT_FALSE(Clear(centre)) << std::hex << centre;
    const int red = static_cast<int>((centre >> 16) & 0xFF), blue = static_cast<int>(centre & 0xFF);
    EXPECT_GT(red, blue) << std::hex << centre;  // the effect's orange
    for (int at : {0, width - 1, (height - 1) * width, height * width - 1})
        EXPECT_TRUE(Clear(pixels[at])) << std::hex << pixels[at];
}

// A kind-1 sprite 10 north of a level camera fills the middle of the
// screen with its frame's colour: frame 3 (255, 180, 80) at 450 ms.
TEST_F(BuiltEffectsOnGl, ASpriteAheadOfALevelCameraShowsItsFramesColour) {
    TEXTURE_ANIMATION::ClearPrototypes();  // none of an earlier test's renderer
    EFFECTS::SetupSprites();
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 0.5f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    MATRIX4 place = MATRIX4::Identity;  // x east, y up, z back: looking north
    place.m[1][1] = 0, place.m[1][2] = 1, place.m[2][1] = -1, place.m[2][2] = 0;
    place.m[3][1] = -10, place.m[3][2] = 2;
    OBJECT_HOLDER camera(new OBJECT(place));
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    OBJECT_HOLDER sprite(EFFECTS::RSPRITE::Create(1));
    SCENE scene;
    scene.AddObject(camera.get());
    scene.AddObject(sprite.get());
    FakeNow() += 450;
    sprite->ProcessControllers();
    RENDER::BeginScene();
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = 1;
    clear.color = kClearColour;
    clear.depth = 1.0f;
    RENDER::Clear(&clear);
    scene.Render(0);
    RENDER::EndScene();
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    d8_->ReadFrameBuffer(width, height, pixels);
    scene.RemoveObject(camera.get());
    scene.RemoveObject(sprite.get());
    EFFECTS::FreeSprites();
    ASSERT_EQ(pixels.Count(), width * height);
    if (const char* out = std::getenv("OXLIN_EFFECT_PICTURE"))
        WritePpm(out, width, height, pixels);
    const std::uint32_t centre = pixels[(height / 2) * width + width / 2];
    EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 255, 6) << std::hex << centre;
    EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 180, 6) << std::hex << centre;
    EXPECT_NEAR(static_cast<int>(centre & 0xFF), 80, 6) << std::hex << centre;
    for (int at : {0, width - 1, (height - 1) * width, height * width - 1})
        EXPECT_TRUE(Clear(pixels[at])) << std::hex << pixels[at];
}

TEST_F(BuiltEffectsOnGl, ADebrisBurstAheadOfTheCameraLeavesGreyFragmentsNearTheMiddle) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 0.5f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    MATRIX4 place = MATRIX4::Identity;
    place.m[3][2] = 6;
    OBJECT_HOLDER camera(new OBJECT(place));
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    struct QUERIES : GAME_TESTING::FAKE_WORLD_QUERIES {  // no world: the camera at the origin
        QUERIES() { GAME::Install<WORLD_QUERIES>(*this); }
        ~QUERIES() override { GAME::Remove<WORLD_QUERIES>(); }
    } queries;
    GAME::TABLE_RANDOM::Seed(4711);
    // The fragments are lit by the sun only: from behind the camera.
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT sun;
    sun.direction = {0.3f, 0.2f, -0.93f};
    RENDER::SetSunLight(sun);
    RENDER::SetAmbientColor(0xFF606060u);
    EFFECTS::DEBRIS_OWNER owner(nullptr);
    owner.AddHit(1, VECTOR3{0, 0, 0}, nullptr);
    ASSERT_NE(owner.Object(), nullptr);
    SCENE scene;
    scene.AddObject(camera.get());
    scene.AddObject(owner.Object());
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    // The burst spawns at the first frame; three steps follow.
    for (int frame = 0; frame <= 3; ++frame) {
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = kClearColour;
        clear.depth = 1.0f;
        RENDER::Clear(&clear);
        scene.Render(0);
        RENDER::EndScene();
        FakeNow() += 20;
    }
    d8_->ReadFrameBuffer(width, height, pixels);
    scene.RemoveObject(camera.get());
    scene.RemoveObject(owner.Object());
    RENDER::EnableSunLight(0);
    ASSERT_GT(owner.System()->LiveCount(), 0);
    ASSERT_EQ(pixels.Count(), width * height);
    ASSERT_GT(width, 0);
    if (const char* out = std::getenv("OXLIN_DEBRIS_PICTURE"))
        WritePpm(out, width, height, pixels);
    int grey = 0;
    for (int y = height / 4; y < 3 * height / 4; ++y)
        for (int x = width / 4; x < 3 * width / 4; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (!Clear(p) && std::abs(r - g) <= 8 && std::abs(g - b) <= 8 && r > 0x20)
                ++grey;
        }
    EXPECT_GT(grey, 20);
    for (int at : {0, width - 1, (height - 1) * width, height * width - 1})
        EXPECT_TRUE(Clear(pixels[at])) << std::hex << pixels[at];
}

// A sunlit red square drawn over the green clear colour, then the same
// square in the ghost material: the ghost's pixels lie between the green
// and the red ones (less red than the box, less green than the ground).
TEST_F(BuiltEffectsOnGl, AGhostBoxOverGreenShowsBothColours) {
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT sun;
    sun.direction = {0.0f, 0.0f, 1.0f};  // towards the square's face
    sun.color = {1.0f, 1.0f, 1.0f};
    RENDER::SetSunLight(sun);
    RENDER::SetAmbientColor(0xFF404040u);
    // A square in the middle of clip space (the three matrices identity),
    // its normal towards the viewer: position and normal, 24 bytes.
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = 24;
    format.SetGroup(RENDER::VF_N, 12, 2);
    GCPTR<RENDER::GEOMETRIC> square(new RENDER::GEOMETRIC(nullptr, 1));
    GCPTR<RENDER::VERTEX_BUFFER4> buffer =
        square->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, format, 6, 1, 0);
    ASSERT_TRUE(buffer);
    buffer->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
    const float corners[6][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f},
                                 {-0.5f, -0.5f}, {0.5f, 0.5f},  {0.5f, -0.5f}};
    auto* vertices = static_cast<float*>(buffer->Lock(1));
    ASSERT_NE(vertices, nullptr);
    for (int i = 0; i < 6; ++i) {
        float* v = vertices + 6 * i;
        v[0] = corners[i][0], v[1] = corners[i][1], v[2] = 0.5f;
        v[3] = 0.0f, v[4] = 0.0f, v[5] = -1.0f;
    }
    buffer->SetCount(6);
    buffer->Unlock();
    GCPTR<RENDER::SHADER> red = RENDER::GetInterface()->CreateShader("STANDARD", nullptr);
    auto& material = dynamic_cast<RENDER::SHADER_STANDARD&>(*red).material;
    material.colors[0][0] = material.colors[1][0] = 1.0f;  // red, opaque
    material.twoSided = 1;
    EFFECTS::CreateGhostShader();
    ASSERT_NE(EFFECTS::GhostShader(), nullptr);
    const auto centre = [&](RENDER::SHADER* shader) {
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = 0xFF00C000u;
        clear.depth = 1.0f;
        RENDER::Clear(&clear);
        RENDER::SetProjectionMatrix(MATRIX4::Identity);
        RENDER::SetViewMatrix(MATRIX4::Identity);
        RENDER::SetWorldMatrix(MATRIX4::Identity);
        square->Render(shader);
        RENDER::EndScene();
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8_->ReadFrameBuffer(width, height, pixels);
        return pixels.Count() == width * height && width > 0 ? pixels[(height / 2) * width + width / 2] : 0u;
    };
    const std::uint32_t box = centre(red.Get());
    GCPTR<RENDER::SHADER> ghost(EFFECTS::GhostShader()->Clone());
    const std::uint32_t seen = centre(ghost.Get());
    EFFECTS::DestroyGhostShader();
    RENDER::EnableSunLight(0);
    const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); };
    EXPECT_GT(channel(box, 16), 200) << std::hex << box;  // the lit red box
    EXPECT_LT(channel(box, 8), 40) << std::hex << box;
    EXPECT_LT(channel(seen, 16), channel(box, 16) - 60) << std::hex << seen;
    EXPECT_GT(channel(seen, 16), 10) << std::hex << seen;  // some of the grey
    EXPECT_GT(channel(seen, 8), 100) << std::hex << seen;  // most of the green
    EXPECT_LT(channel(seen, 8), 0xC0) << std::hex << seen;
}

}  // namespace
