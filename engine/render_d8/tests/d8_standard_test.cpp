// The standard material on the recording device: program sets, material
// states, the choice of the way to draw, and the lights made by name.

#include <cstring>
#include <functional>

#include "d8_test_support.h"
#include "platform/d8/shader_assembly.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_variables.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_magic_lights.h"
#include "render_d8/shaders/d8_shader_programs.h"
#include "render_d8/shaders/d8_standard_shader.h"
#include "setup/render_setup.h"

namespace {

using namespace D8;
using MAPPING = RENDER::SHADER_STANDARD::MATERIAL::MAPPING;

// Restores the console values, settings and flags the draws read.
struct SCOPED_DRAW_SETTINGS {
    // Copies the three shared records by value, so a test may change the globals freely while this
    // object lives.
    SCOPED_DRAW_SETTINGS()
        : d8(RENDER::GetD8Variables()),
          render(RENDER::GetRenderVariables()),
          settings(RENDER::GetSettings()) {}
    // Writes the copies back. The terrain and sun flags are not saved but set to 0, so they end up
    // off whatever they were before.
    ~SCOPED_DRAW_SETTINGS() {
        RENDER::GetD8Variables() = d8;
        RENDER::GetRenderVariables() = render;
        RENDER::GetSettings() = settings;
        RENDER::SetTerrainPassFlag(0);
        RENDER::EnableSunLight(0);
    }
    RENDER::D8_VARIABLES d8;
    RENDER::RENDER_VARIABLES render;
    RENDER::SETTINGS settings;
};

// Fixture with helpers that build a material, draw it and read from the log what the draw did.
class StandardTest : public D8GeometricTest {
protected:
    void SetUp() override {
        // The low bytes hold the shader version, major before minor: 1.4 for pixel programs and
        // 1.1 for vertex programs. The caps have to be in place before Reopen, since the device is
        // opened with them.
        config.caps.pixelShaderVersion = 0xFFFF0104;
        config.caps.vertexShaderVersion = 0xFFFE0101;
        config.caps.maxActiveLights = 8;
        Reopen();
        RENDER::GetSettings().reflectionsAndPhong = 1;
        RENDER::GetSettings().glossiness = 1;
    }
    // Sets the first three components of colors[1] to 0.5 and leaves the fourth at its default.
    // Tests that need blending change that fourth component themselves.
    GCPTR<RENDER::D8_SHADER_STANDARD> MakeShader() {
        GCPTR<RENDER::D8_SHADER_STANDARD> shader(new RENDER::D8_SHADER_STANDARD(*d8));
        shader->material.colors[1][0] = shader->material.colors[1][1] = shader->material.colors[1][2] = 0.5f;
        return shader;
    }
    // A map of one 2 x 2 texture (with or without alpha) and its own mapping.
    void AddMap(RENDER::D8_SHADER_STANDARD& shader, int slot, bool alpha = false, float amount = 1.0f) {
        RENDER::TEXTURE* texture = d8->CreateTexture();
        // Set before LoadEmpty, so the texture already knows about its alpha when it is given its
        // size.
        texture->hasAlpha = alpha ? 1 : 0;
        texture->LoadEmpty(2, 2);
        auto* animation = new TEXTURE_ANIMATION;
        animation->AddFrameTexture(texture);
        RENDER::SHADER_STANDARD::MATERIAL::MAP& map = shader.material.maps[slot];
        // The map holds its animation by a plain pointer, so the old one must be deleted before it
        // is replaced. For an empty slot this deletes null, which does nothing.
        delete map.texture;
        map.texture = animation;
        // Each map gets a mapping of its own, so a scale set here does not reach other slots.
        map.mapping = GCPTR<MAPPING>(new MAPPING);
        map.mapping->scale = amount;
    }
    // Leaving out the lights passes a null list, which draws the material without any.
    int Draw(RENDER::D8_SHADER_STANDARD& shader, const CORE::ARRAY<RENDER::LIGHT*>* lights = nullptr) {
        return shader.RenderWithLights(&geometric, lights);
    }
    std::string RenderState(RENDERSTATE state, std::uint32_t value) {
        return "SetRenderState(" + std::to_string(state) + ", " + std::to_string(value) + ")";
    }
    std::uint32_t Cached(RENDERSTATE state) { return d8->GetRenderStateCached(state); }
    // The non-zero pixel programs bound since the log was cleared.
    std::vector<std::uint32_t> BoundPixelPrograms() {
        std::vector<std::uint32_t> handles;
        for (const std::string& line : Log().StartingWith("SetPixelShader(")) {
            // "SetPixelShader(" is 15 characters long, so the number starts there, and stoul stops
            // at the closing bracket. Handle 0 unbinds the program and is left out.
            const std::uint32_t handle = static_cast<std::uint32_t>(std::stoul(line.substr(15)));
            if (handle)
                handles.push_back(handle);
        }
        return handles;
    }
    int Draws() { return static_cast<int>(Log().StartingWith("DrawPrimitive(").size()); }

    // Being a member, it is built before SetUp runs, so the settings changed there are put back as
    // well.
    SCOPED_DRAW_SETTINGS saved;
};

TEST_F(StandardTest, TerrainProgramSetIsMadeOnceAndAgainAfterAReset) {
    auto shader = MakeShader();
    AddMap(*shader, 1);
    RENDER::SetTerrainPassFlag(1);
    // The assembly count keeps running across tests, so only differences from this value mean
    // anything.
    const std::uint64_t before = ShaderAssemblyCount();
    Draw(*shader);
    // A reference to the shared set, so the checks after the reset see its handles change.
    const RENDER::D8_PROGRAM_SET& set = RENDER::GetProgramSet(RENDER::D8_SET_TERRAIN);
    ASSERT_EQ(set.created, 1);
    // Three pixel and three vertex programs make up the set, and one draw assembles all six though
    // it binds only one of each.
    EXPECT_EQ(ShaderAssemblyCount() - before, 6u);
    EXPECT_EQ(Log().StartingWith("CreatePixelShader(").size(), 3u);
    EXPECT_EQ(Log().StartingWith("CreateVertexShader(").size(), 3u);
    EXPECT_EQ(BoundPixelPrograms(), std::vector<std::uint32_t>{set.pixel[RENDER::PS_TERRAIN]});
    EXPECT_TRUE(Log().Contains("SetVertexShader(" + std::to_string(set.vertex[RENDER::VS_TERRAIN]) + ")"));
    // Without the renormalisation flag the terrain vertex programs write fog.
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(Device().Program(set.vertex[slot])->writesFog) << slot;

    // With an empty log, a second draw that creates anything would show up at once.
    Log().Clear();
    Draw(*shader);
    EXPECT_EQ(ShaderAssemblyCount() - before, 6u);
    EXPECT_TRUE(Log().StartingWith("Create").empty());

    d8->ResetDevice("USER_REQ_RESET");
    // The reset deletes the six programs and clears the handles, as they would be stale on the
    // reset device. The next draw builds the set again, which brings the count to 6 + 6 = 12.
    EXPECT_EQ(set.created, 0);
    EXPECT_EQ(set.pixel[RENDER::PS_TERRAIN], 0u);
    EXPECT_EQ(Log().StartingWith("DeletePixelShader(").size(), 3u);
    EXPECT_EQ(Log().StartingWith("DeleteVertexShader(").size(), 3u);
    EXPECT_EQ(Device().LiveShaders(), 0u);
    Draw(*shader);
    EXPECT_EQ(set.created, 1);
    EXPECT_EQ(ShaderAssemblyCount() - before, 12u);
}

TEST_F(StandardTest, RenormalisingAdaptersGetTerrainProgramsWithoutFog) {
    // The adapter's identity decides whether renormalisation is needed, so it is set before
    // Reopen.
    config.identifier.vendorId = 0x1002;
    config.identifier.deviceId = 0x514C;
    Reopen();
    ASSERT_TRUE(RENDER::IsRenormalizationNeeded());
    auto shader = MakeShader();
    AddMap(*shader, 1);
    // Map 7 beside map 1 moves the draw from the terrain set to the one for a second map.
    AddMap(*shader, 7);
    RENDER::SetTerrainPassFlag(1);
    Draw(*shader);
    const RENDER::D8_PROGRAM_SET& set = RENDER::GetProgramSet(RENDER::D8_SET_TERRAIN_SECOND_MAP);
    for (int slot = 0; slot < 2; ++slot) EXPECT_FALSE(Device().Program(set.vertex[slot])->writesFog) << slot;
    RENDER::D8_PROGRAM_TEXT texts[16];
    const int n = RENDER::GetProgramTexts(RENDER::D8_SET_TERRAIN, false, true, texts, 16);
    ASSERT_EQ(n, 6);
    const CORE::STRING& last = texts[5].text;
    // The fog line is 14 characters long with its line break, so this compares the very end of the
    // last text.
    EXPECT_STREQ(last.c_str() + last.Length() - 14, "mov oFog,r3.z\n");
    // The same array is filled again, this time with the last flag off, and the final text must no
    // longer end with the fog line.
    RENDER::GetProgramTexts(RENDER::D8_SET_TERRAIN, false, false, texts, 16);
    EXPECT_STRNE(texts[5].text.c_str() + texts[5].text.Length() - 14, "mov oFog,r3.z\n");
}

TEST_F(StandardTest, EveryProgramTextIsReadAndSharedTextsGiveTwoHandles) {
    // Goes through both pixel shader forms of every set. A text that does not assemble is printed
    // with its error.
    for (bool ps14 : {false, true})
        for (int id = 0; id < RENDER::D8_SET_COUNT; ++id) {
            RENDER::D8_PROGRAM_TEXT texts[16];
            const int n =
                RENDER::GetProgramTexts(static_cast<RENDER::D8_PROGRAM_SET_ID>(id), ps14, true, texts, 16);
            for (int i = 0; i < n; ++i) {
                SHADER_CODE code;
                std::string error;
                EXPECT_TRUE(AssembleShader(texts[i].text.c_str(), code, &error))
                    << texts[i].text.c_str() << error;
            }
        }
    auto shader = MakeShader();
    AddMap(*shader, 1);
    AddMap(*shader, 8);
    Draw(*shader);  // water, ps.1.1 form
    const RENDER::D8_PROGRAM_SET& water = RENDER::GetProgramSet(RENDER::D8_SET_WATER);
    EXPECT_NE(water.pixel[RENDER::PS_WATER_REFLECTION_COLORS], 0u);
    EXPECT_NE(water.pixel[RENDER::PS_WATER_REFLECTION_COLORS_COPY], 0u);
    // The two slots share their text but not their handle, so each holds a program of its own.
    EXPECT_NE(water.pixel[RENDER::PS_WATER_REFLECTION_COLORS],
              water.pixel[RENDER::PS_WATER_REFLECTION_COLORS_COPY]);
    RENDER::SetTerrainPassFlag(1);
    // Emptying map 8 takes the material out of the water path, and the terrain flag then leads it
    // to the terrain set. Adding map 13 afterwards brings in the second-map set, so both handles
    // exist for the comparison.
    shader->material.maps[8] = RENDER::SHADER_STANDARD::MATERIAL::MAP();
    Draw(*shader);
    AddMap(*shader, 13);
    Draw(*shader);
    const std::uint32_t mask =
        RENDER::GetProgramSet(RENDER::D8_SET_TERRAIN).vertex[RENDER::VS_TERRAIN_BLEND_MASK];
    const std::uint32_t second =
        RENDER::GetProgramSet(RENDER::D8_SET_TERRAIN_SECOND_MAP).vertex[RENDER::VS_TERRAIN_SECOND_MAP_BLEND];
    EXPECT_NE(mask, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(mask, second);
}

TEST_F(StandardTest, RefusedProgramsLeaveHandleZeroAndTheStagesDraw) {
    // The refusal is part of the configuration, so the device is reopened to take it up.
    config.refuseShaders = true;
    Reopen();
    auto shader = MakeShader();
    shader->material.colors[2][0] = 1.0f;
    shader->material.shadingLetter = 80;
    AddMap(*shader, 1);
    AddMap(*shader, 9);
    Draw(*shader);
    const RENDER::D8_PROGRAM_SET& set = RENDER::GetProgramSet(RENDER::D8_SET_REFLECTION);
    // The set counts as created even though its programs were refused. The zero handle then leaves
    // no pixel program bound, and the texture stages still make the one draw.
    EXPECT_EQ(set.created, 1);
    EXPECT_EQ(set.pixel[RENDER::PS_REFLECTION], 0u);
    EXPECT_TRUE(BoundPixelPrograms().empty());
    EXPECT_TRUE(Log().Contains("SetPixelShader(0)"));
    EXPECT_EQ(Draws(), 1);
}

TEST_F(StandardTest, MaterialStatesOfOneDraw) {
    // Programs are switched off, so the cases below draw through the texture stages.
    RENDER::GetD8Variables().shaders = 0;
    // Each case edits a new material, draws it once and names one render state with the value the
    // cache must then hold. The first two sit on either side of the opacity limit: 0.99999 still
    // counts as opaque, while 0.9999 is 0.0001 short of one and blends.
    const struct {
        const char* what;
        std::function<void(RENDER::D8_SHADER_STANDARD&)> setup;
        RENDERSTATE state;
        std::uint32_t value;
    } cases[] = {
        {"opaque within 0.00001", [](auto& s) { s.material.colors[1][3] = 0.99999f; }, RS_ALPHABLENDENABLE,
         0},
        {"0.9999 blends", [](auto& s) { s.material.colors[1][3] = 0.9999f; }, RS_ALPHABLENDENABLE, 1},
        {"blending writes no depth", [](auto& s) { s.material.colors[1][3] = 0.5f; }, RS_ZWRITEENABLE, 0},
        {"additive", [](auto& s) { s.material.transparencyMode = 1; }, RS_DESTBLEND, BLEND_ONE},
        {"alpha reference 0.5",
         [](auto& s) {
             s.material.transparencyMode = 2;
             // 0.5 x 255 is 127.5, and the fraction is dropped, giving 127.
             s.material.alphaReference = 0.5f;
         },
         RS_ALPHAREF, 127},
        {"alpha reference 1.0",
         [](auto& s) {
             s.material.transparencyMode = 2;
             s.material.alphaReference = 1.0f;
         },
         RS_ALPHAREF, 255},
        {"alpha reference far above",
         [](auto& s) {
             s.material.transparencyMode = 2;
             // 1e9 x 255 is far beyond 32 bits, so this checks that the reference is held at 255
             // instead of wrapping to some other value.
             s.material.alphaReference = 1e9f;
         },
         RS_ALPHAREF, 255},
        {"two-sided", [](auto& s) { s.material.twoSided = 1; }, RS_CULLMODE, CULL_NONE},
        {"one-sided", [](auto&) {}, RS_CULLMODE, CULL_CW},
        {"terrain blend", [](auto& s) { s.terrainBlend = 1; }, RS_ZWRITEENABLE, 0},
    };
    for (const auto& c : cases) {
        auto shader = MakeShader();
        c.setup(*shader);
        Log().Clear();
        Draw(*shader);
        EXPECT_EQ(Cached(c.state), c.value) << c.what;
        // Holds for the alpha reference cases too: the reference stays in the cache, but the test
        // itself is off once the draw is over.
        EXPECT_EQ(Cached(RS_ALPHATESTENABLE), 0u) << c.what;
    }
    MATRIX4 mirrored = MATRIX4::Identity;
    // A negative scale on one axis mirrors the triangles and reverses their winding. The cull side
    // has to change from CW to CCW, or the front faces would vanish.
    mirrored.m[0][0] = -1.0f;
    d8->SetWorldMatrix(&mirrored);
    auto shader = MakeShader();
    Draw(*shader);
    EXPECT_EQ(Cached(RS_CULLMODE), CULL_CCW);
}

TEST_F(StandardTest, TerrainBlendDrawsWithItsBiasAndLeavesNone) {
    RENDER::GetD8Variables().terrainZBias = 3;
    auto shader = MakeShader();
    shader->terrainBlend = 1;
    AddMap(*shader, 1);
    // Map 12 with alpha is the blend mask, which selects the mask program checked below.
    AddMap(*shader, 12, true);
    RENDER::SetTerrainPassFlag(1);
    Draw(*shader);
    EXPECT_TRUE(Log().Contains(RenderState(RS_ZBIAS, 3)));
    // The bias is sent for this draw and taken back after it, otherwise whatever is drawn next
    // would be shifted in depth too.
    EXPECT_EQ(Cached(RS_ZBIAS), 0u);
    EXPECT_EQ(Cached(RS_ZWRITEENABLE), 0u);
    EXPECT_EQ(BoundPixelPrograms(),
              std::vector<std::uint32_t>{
                  RENDER::GetProgramSet(RENDER::D8_SET_TERRAIN).pixel[RENDER::PS_TERRAIN_BLEND_MASK]});
    // The first four stages end without a texture, and each reads the coordinate set of its own
    // number again, so nothing of this material carries over to the next.
    for (int stage = 0; stage < 4; ++stage) {
        EXPECT_EQ(Device().BoundTexture(static_cast<std::uint32_t>(stage)), nullptr) << stage;
        EXPECT_EQ(d8->GetTextureStageStateCached(stage, TSS_TEXCOORDINDEX),
                  static_cast<std::uint32_t>(stage));
    }
}

// The way each material draws: the pixel program bound (or none) and the
// number of draws.
TEST_F(StandardTest, WaySelection) {
    RENDER::LIGHT_DESC description;
    description.lightClass = "SUNSPECULAR";
    // The lists below hold plain pointers, so this owner has to live until the last case has
    // drawn.
    std::unique_ptr<RENDER::LIGHT> sun(d8->CreateLight(description));
    CORE::ARRAY<RENDER::LIGHT*> lit;
    lit.Add(sun.get());
    // The first entry alone decides about the highlight: with null in front, the sun behind it is
    // not considered.
    CORE::ARRAY<RENDER::LIGHT*> firstNull;
    firstNull.Add(nullptr);
    firstNull.Add(sun.get());
    using SET = RENDER::D8_PROGRAM_SET_ID;
    // One way of drawing: the material edit, the lights, the program expected to be bound first
    // and the number of draws.
    const struct {
        const char* what;
        std::function<void(RENDER::D8_SHADER_STANDARD&)> setup;
        const CORE::ARRAY<RENDER::LIGHT*>* lights;
        int set;  // -1: no pixel program
        int slot;
        int draws;
        std::uint32_t reflectionIndex;  // TEXCOORDINDEX expected on stage 1 (0: not checked)
    } cases[] = {
        {"no programs, bump and reflection",
         [&](auto& s) {
             // With programs off, the reflection has to come from generated texture coordinates,
             // so this is the case that checks the index on stage 1.
             RENDER::GetD8Variables().shaders = 0;
             AddMap(s, 1);
             AddMap(s, 8);
             AddMap(s, 9);
         },
         nullptr, -1, 0, 1, 1 | TSS_TCI_CAMERASPACEREFLECTIONVECTOR},
        {"reflection, gloss in alpha, phong",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 9);
             // Gloss in the diffuse alpha, a reflection map and a lit highlight together need the
             // combined set. Without map 9, the same material falls to the gloss and phong set two
             // cases further on.
             s.material.diffuseAlphaMode = 1;
         },
         &lit, SET::D8_SET_REFLECTION_GLOSS_PHONG, RENDER::PS_REFLECTION, 1, 0},
        {"reflection without map 1", [&](auto& s) { AddMap(s, 9); }, nullptr, SET::D8_SET_REFLECTION,
         RENDER::PS_REFLECTION_NO_MAP, 1, 0},
        {"gloss in alpha and phong",
         [&](auto& s) {
             AddMap(s, 1);
             s.material.diffuseAlphaMode = 1;
         },
         &lit, SET::D8_SET_GLOSS_PHONG, RENDER::PS_GLOSS_PHONG, 1, 0},
        {"none of the four", [](auto&) {}, nullptr, SET::D8_SET_NO_MAP, RENDER::PS_NO_MAP, 1, 0},
        {"none of the four, phong", [](auto&) {}, &lit, SET::D8_SET_NO_MAP, RENDER::PS_NO_MAP_PHONG, 1, 0},
        {"first light null: no highlight",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 9);
         },
         &firstNull, SET::D8_SET_REFLECTION, RENDER::PS_REFLECTION, 1, 0},
        {"terrain",
         [&](auto& s) {
             AddMap(s, 1);
             RENDER::SetTerrainPassFlag(1);
         },
         nullptr, SET::D8_SET_TERRAIN, RENDER::PS_TERRAIN, 1, 0},
        {"terrain overlay",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 7, false, 0.25f);
             RENDER::SetTerrainPassFlag(1);
         },
         nullptr, SET::D8_SET_TERRAIN_SECOND_MAP, RENDER::PS_OVERLAY, 1, 0},
        {"terrain second map without filter colours",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 7);
             RENDER::SetTerrainPassFlag(1);
             // Map 7 now counts as unused, and the draw ends up with no pixel program, unlike the
             // terrain case that has map 1 alone.
             RENDER::GetRenderVariables().noFilterColor = 1;
         },
         nullptr, -1, 0, 1, 0},
        {"simple pass",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 9);
             // This switch wins over the reflection map and the light: one plain draw without a
             // program.
             RENDER::GetD8Variables().fastSsg = 1;
         },
         &lit, -1, 0, 1, 0},
        {"water draws twice",
         [&](auto& s) {
             AddMap(s, 1);
             AddMap(s, 8);
         },
         nullptr, SET::D8_SET_WATER, RENDER::PS_WATER_LIGHTING_COLORS, 2, 0},
        {"map 1 only: base pass", [&](auto& s) { AddMap(s, 1); }, nullptr, -1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // Lives for one case, so flags and variables changed by its setup are back before the next
        // case starts.
        SCOPED_DRAW_SETTINGS restore;
        auto shader = MakeShader();
        shader->material.colors[2][0] = 1.0f;  // phong when a first light is given
        shader->material.shadingLetter = 80;
        c.setup(*shader);
        // Cleared after the setup, so only the calls of the draw itself are counted.
        Log().Clear();
        Draw(*shader, c.lights);
        const std::vector<std::uint32_t> bound = BoundPixelPrograms();
        if (c.set < 0) {
            EXPECT_TRUE(bound.empty()) << c.what;
        } else {
            ASSERT_FALSE(bound.empty()) << c.what;
            // The handle is looked up after the draw, because the draw is what creates the set.
            // Only the first program bound is compared, so later passes such as the second water
            // draw are not checked here.
            EXPECT_EQ(bound[0], RENDER::GetProgramSet(static_cast<SET>(c.set)).pixel[c.slot]) << c.what;
        }
        EXPECT_EQ(Draws(), c.draws) << c.what;
        // Argument 11 is the coordinate index state. Its value joins the set number in the low
        // bits with the generation mode in the high bits, hence the OR in the table.
        if (c.reflectionIndex) {
            EXPECT_TRUE(
                Log().Contains("SetTextureStageState(1, 11, " + std::to_string(c.reflectionIndex) + ")"))
                << c.what;
        }
        // The program must be unbound at the end, or a later draw through the texture stages would
        // still run it.
        EXPECT_EQ(Device().CurrentPixelShader(), 0u) << c.what;
    }
}

TEST_F(StandardTest, MapsUsedBySlot) {
    auto shader = MakeShader();
    RENDER::RENDER_VARIABLES& v = RENDER::GetRenderVariables();
    // No map has been added to this shader, so the answers depend on the slot and the variables,
    // not on whether a texture is there. Slots 1, 4, 7, 9, 12 and 13 are in use at first.
    const bool all[16] = {false, true, false, false, true, false, false, true,
                          false, true, false, false, true, true,  false, false};
    for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(shader->IsMapUsed(slot), all[slot]) << slot;
    // The switches add up from here: gloss takes out slot 4, reflection slot 9, and the filter
    // colours slots 7 and 13, while 12 stays.
    v.noGloss = 1;
    EXPECT_FALSE(shader->IsMapUsed(4));
    EXPECT_TRUE(shader->IsMapUsed(9));
    v.noRefl = 1;
    EXPECT_FALSE(shader->IsMapUsed(9));
    v.noFilterColor = 1;
    EXPECT_FALSE(shader->IsMapUsed(7));
    EXPECT_FALSE(shader->IsMapUsed(13));
    EXPECT_TRUE(shader->IsMapUsed(12));
    EXPECT_TRUE(shader->IsGlossInDiffuseAlpha());
}

TEST_F(StandardTest, CreatorsReadAndSetTheTerrainFlags) {
    GCPTR<RENDER::SHADER> plain(d8->CreateShader("STANDARD11", nullptr));
    GCPTR<RENDER::SHADER> blend(d8->CreateShader("TERRAIN_BLEND_STANDARD11", nullptr));
    GCPTR<RENDER::SHADER> filter(d8->CreateShader("TERRAIN_FILTERBLEND_STANDARD11", nullptr));
    auto* a = dynamic_cast<RENDER::D8_SHADER_STANDARD*>(plain.Get());
    auto* b = dynamic_cast<RENDER::D8_SHADER_STANDARD*>(blend.Get());
    auto* f = dynamic_cast<RENDER::D8_SHADER_STANDARD*>(filter.Get());
    ASSERT_TRUE(a && b && f);
    EXPECT_EQ(a->terrainBlend + a->filterBlend, 0);
    // Packs both flags into one number, with the terrain blend as tens and the filter blend as
    // units: 10 is the first alone, 11 is both.
    EXPECT_EQ(b->terrainBlend * 10 + b->filterBlend, 10);
    EXPECT_EQ(f->terrainBlend * 10 + f->filterBlend, 11);
    AddMap(*f, 1);
    GCPTR<RENDER::SHADER> copy(f->Clone());
    auto* c = dynamic_cast<RENDER::D8_SHADER_STANDARD*>(copy.Get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->filterBlend, 1);
    ASSERT_NE(c->material.maps[1].texture, nullptr);
    // A clone gets its own animation, which each map deletes for itself, but shares the mapping
    // object. A scale changed through one shader therefore shows in the other.
    EXPECT_NE(c->material.maps[1].texture, f->material.maps[1].texture);
    EXPECT_EQ(c->material.maps[1].mapping.Get(), f->material.maps[1].mapping.Get());
}

TEST_F(StandardTest, VertexLightsTakeFreeDeviceLights) {
    // A limit of 4 leaves the indices 1, 2 and 3 for vertex lights, since 0 is not handed out. The
    // fourth light gets -1.
    RENDER::GetSettings().maxVertexLights = 4;
    RENDER::LIGHT_DESC description;
    description.lightClass = "VERTEX";
    std::unique_ptr<RENDER::LIGHT> lights[4];
    for (auto& light : lights) {
        light.reset(d8->CreateLight(description));
        light->Place();
    }
    const auto index = [&](int i) {
        return dynamic_cast<RENDER::D8_VERTEXLIGHT&>(*lights[i]).GetDeviceIndex();
    };
    EXPECT_EQ(index(0), 1);
    EXPECT_EQ(index(1), 2);
    EXPECT_EQ(index(2), 3);
    EXPECT_EQ(index(3), -1);
    // Switching off gives index 2 back and disables that device light. The waiting light gets it
    // only when it is placed again.
    lights[1]->SwitchOff();
    EXPECT_FALSE(d8->IsLightEnabled(2));
    lights[3]->Place();
    EXPECT_EQ(index(3), 2);
    lights[3]->SwitchOff();
    lights[3]->SwitchOff();  // holds none now: nothing

    // The range is twice the radius: 1 gives 2 and 4 gives 8. Attenuation mode 1 sets the linear
    // factor to 2.666 divided by the radius, so 4 gives 0.6665, and mode 0 leaves it at zero. The
    // unknown type 7 is treated as a point light.
    const struct {
        int type, attenuation;
        float radius;
        std::uint32_t kind;
        float attenuation1, range;
    } cases[] = {
        {0, 0, 1.0f, LIGHT_POINT, 0.0f, 2.0f},          {0, 1, 1.0f, LIGHT_POINT, 2.666f, 2.0f},
        {1, 1, 4.0f, LIGHT_DIRECTIONAL, 0.6665f, 8.0f}, {2, 0, 1.0f, LIGHT_SPOT, 0.0f, 2.0f},
        {7, 0, 1.0f, LIGHT_POINT, 0.0f, 2.0f},
    };
    for (const auto& c : cases) {
        description.type = c.type;
        description.attenuation = c.attenuation;
        std::unique_ptr<RENDER::LIGHT> light(d8->CreateLight(description));
        light->scaledRange = c.radius;
        light->Place();
        const int i = dynamic_cast<RENDER::D8_VERTEXLIGHT&>(*light).GetDeviceIndex();
        // Indices 1 and 3 are still held by the first and third lights above, so 2 is the only
        // free one. It must be valid before it is used to read the cache.
        ASSERT_EQ(i, 2);
        const D8::LIGHT& device = d8->GetCachedLight(i);
        EXPECT_EQ(device.type, c.kind) << c.type;
        EXPECT_EQ(device.attenuation0, 1.0f);
        EXPECT_NEAR(device.attenuation1, c.attenuation1, 1e-5) << c.type;
        EXPECT_EQ(device.range, c.range);
        // Gives the index back, so the next case finds it free again.
        light->SwitchOff();
    }
}

TEST_F(StandardTest, SunSpecularAddsAnAdditivePassAfterTwoStages) {
    RENDER::LIGHT_DESC description;
    description.lightClass = "SUNSPECULAR";
    std::unique_ptr<RENDER::LIGHT> light(d8->CreateLight(description));
    auto& sun = dynamic_cast<RENDER::D8_SUN_SPECULAR_MAGIC_LIGHT&>(*light);
    RENDER::SURFACE_INFO surface;
    // Exactly 0.25 is not enough: a channel must be above it for the highlight to become active.
    surface.specular = {0.25f, 0.25f, 0.25f};
    RENDER::EnableSunLight(1);
    sun.Apply(surface, {0, 0, 0}, 1.0f);
    EXPECT_EQ(sun.active, 0);  // at most 0.25 in every channel
    // One channel above the limit is enough, here green alone, so the next refusal is due to the
    // sun flag.
    surface.specular = {0.0f, 0.5f, 0.0f};
    RENDER::EnableSunLight(0);
    sun.Apply(surface, {0, 0, 0}, 1.0f);
    EXPECT_EQ(sun.active, 0);  // the sun is off
    RENDER::EnableSunLight(1);
    sun.Apply(surface, {0, 0, 0}, 1.0f);
    ASSERT_EQ(sun.active, 1);

    auto shader = MakeShader();
    AddMap(*shader, 1);
    AddMap(*shader, 7);  // overlay: two stages
    CORE::ARRAY<RENDER::LIGHT*> lights;
    lights.Add(light.get());
    Draw(*shader, &lights);
    // A reference into the live log, so it must not be relied on after the log is cleared below.
    const std::vector<std::string>& lines = Log().Lines();
    std::vector<std::size_t> draws;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("DrawPrimitive(", 0) == 0)
            draws.push_back(i);
    ASSERT_EQ(draws.size(), 2u);
    // Looks only at the calls after the first draw and before the second, which are the states set
    // up for the highlight pass.
    const auto between = [&](const std::string& line) {
        for (std::size_t i = draws[0]; i < draws[1]; ++i)
            if (lines[i] == line)
                return true;
        return false;
    };
    // The second pass draws the same geometry, so testing for equal depth limits it to the pixels
    // the base pass left visible. With source and destination factors of one, the highlight is
    // added to them.
    EXPECT_TRUE(between(RenderState(RS_ZFUNC, CMP_EQUAL)));
    EXPECT_EQ(Cached(RS_SRCBLEND), BLEND_ONE);  // the opaque base pass had set it already
    EXPECT_TRUE(between(RenderState(RS_DESTBLEND, BLEND_ONE)));
    EXPECT_TRUE(between(RenderState(RS_ALPHABLENDENABLE, 1)));

    // Inactive, it adds nothing: one draw.
    sun.active = 0;
    // Without this the two draws from before would be counted again.
    Log().Clear();
    Draw(*shader, &lights);
    EXPECT_EQ(Draws(), 1);
}

}  // namespace
