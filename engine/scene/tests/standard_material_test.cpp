// The standard shader's material read from its records: colours,
// transparency, maps with their mappings and coordinate kinds, the sea
// material, SetFromStandard and the validation callback.

#include <gtest/gtest.h>

#include "core/maths/animation_range.h"
#include "material_test_support.h"
#include "render/frontend/render_variables.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/shader_record_builder.h"
#include "testing/corruption_sweep.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

using RENDER::SHADER_STANDARD;
using SCENE_TESTING::STAGE_NAMES;
using SHADER_RECORDS::MATERIAL_RECORD;
using MAPPING = SHADER_STANDARD::MATERIAL::MAPPING;

namespace {

// Passes records through an object file and the renderer's CreateShader, so a test calls
// StartRenderer before Make or Make11.
class StandardMaterialTest : public MaterialFileTest {
protected:
    void SetUp() override {
        MaterialFileTest::SetUp();
        SCENE_TESTING::WriteSolidPicture(In("d.tga"), 2, 2, 0xFF808080u);
        SCENE_TESTING::WriteSolidPicture(In("o.tga"), 2, 2, 0xFFFFFFFFu);
    }

    // The record as an entry of a new object file, opened.
    GCPTR<VFS::ISTREAM> Entry(const char* className, const std::string& trailer,
                              const std::function<std::string(const SCENE_TESTING::POOL&)>& build) {
        // Each call takes the next number (m0.o6, m1.o6, ...), so the records of one test never
        // share a file.
        const std::string file = "m" + std::to_string(files_++) + ".o6";
        // The trailer follows the encoded body, which lets a test see whether a reader takes more
        // bytes than its own record.
        File(file).Entry("m", "SHADER", className,
                         [&](const SCENE_TESTING::POOL& pool) { return build(pool) + trailer; });
        return VFS::OpenInputStream(PathOf(file) + "\\m");
    }
    // A shader of the class made by the renderer from the record.
    GCPTR<SHADER_STANDARD> Make(const char* className, const MATERIAL_RECORD& record,
                                const STAGE_NAMES& names = {}) {
        // The class name decides the record layout, so the body is always encoded for the class
        // that will read it.
        const int generation = SHADER_RECORDS::GenerationOf(className);
        GCPTR<VFS::ISTREAM> stream = Entry(className, "", [&](const SCENE_TESTING::POOL& pool) {
            return SCENE_TESTING::EncodeMaterial(record, generation, names, pool);
        });
        // The cast is unchecked: className has to be one for which the renderer makes a
        // SHADER_STANDARD.
        return static_cast<SHADER_STANDARD*>(RENDER::GetInterface()->CreateShader(className, stream.Get()));
    }
    GCPTR<SHADER_STANDARD> Make11(const MATERIAL_RECORD& record, const STAGE_NAMES& names = {}) {
        return Make("STANDARD11", record, names);
    }

private:
    int files_ = 0;
};

TEST_F(StandardMaterialTest, EachBodyIsReadExactlyAndAShortOneKeepsThePreviousMaterial) {
    StartRenderer();
    MATERIAL_RECORD record;
    // A value2 of 0.5 is read as power 50, while a default record gives 0. The power therefore
    // tells below which record the shader holds.
    record.tail.value2 = 0.5f;
    GCPTR<SHADER_STANDARD> shader = Make11(record);
    EXPECT_FLOAT_EQ(shader->material.power, 50.0f);

    // The exact body length of each class in bytes, without the trailer.
    const std::pair<const char*, int> classes[] = {
        {"STANDARD", 93}, {"STANDARD10", 1801}, {"STANDARD11", 1865}};
    for (const auto& [className, size] : classes) {
        const int generation = SHADER_RECORDS::GenerationOf(className);
        const auto body = [generation = generation](const SCENE_TESTING::POOL& pool) {
            // Generation 6 has a record type and encoder of its own; the later two classes share
            // EncodeMaterial and differ by the generation passed in.
            return generation == 6 ? SCENE_TESTING::EncodeStandard({}, {}, pool)
                                   : SCENE_TESTING::EncodeMaterial({}, generation, {}, pool);
        };
        GCPTR<VFS::ISTREAM> stream = Entry(className, "tail", body);
        ASSERT_TRUE(shader->ReadRecord(className, *stream));
        // Four trailer bytes follow the body, so reading too far would show here, for example as
        // 1869 instead of 1865.
        EXPECT_EQ(stream->Tell(), size) << className;
        EXPECT_FLOAT_EQ(shader->material.power, 0.0f);

        // The successful read has just set the power to 0, so a new shader with power 50 is needed
        // before the failing read.
        shader = Make11(record);
        // One byte short (92, 1800 or 1864) makes the read fail at its very end. The old power
        // survives only if the material is replaced after the whole body has been read.
        const std::size_t shortSize = static_cast<std::size_t>(size - 1);
        GCPTR<VFS::ISTREAM> shortStream = Entry(
            className, "", [&](const SCENE_TESTING::POOL& pool) { return body(pool).substr(0, shortSize); });
        EXPECT_THROW(shader->ReadRecord(className, *shortStream), CORE::IOException) << className;
        EXPECT_FLOAT_EQ(shader->material.power, 50.0f);
    }
}

TEST_F(StandardMaterialTest, TransparencyFollowsOpacityBlendModeAndTheDiffuseAlpha) {
    StartRenderer();
    struct CASE {
        int opacity;
        int blendMode;
        bool opacityMap;  // stage 6 names a picture: the diffuse texture carries alpha
        bool transparent;
    };
    // Opacity below 255 is enough by itself, even with blend mode 2. At full opacity, mode 0
    // follows the alpha of the diffuse texture, mode 2 stays opaque in spite of it, and mode 1 is
    // transparent without any.
    const CASE cases[] = {
        {255, 0, false, false}, {254, 0, false, true}, {255, 0, true, true},
        {255, 2, true, false},  {254, 2, true, true},  {255, 1, false, true},
    };
    for (const CASE& c : cases) {
        MATERIAL_RECORD record;
        record.tail.opacity = static_cast<std::uint8_t>(c.opacity);
        record.tail.blendMode = static_cast<std::uint8_t>(c.blendMode);
        STAGE_NAMES names{{1, "d.tga"}};
        if (c.opacityMap)
            names[6] = "o.tga";
        EXPECT_EQ(Make11(record, names)->IsTransparent(), c.transparent)
            << c.opacity << " " << c.blendMode << " " << c.opacityMap;
    }
}

TEST_F(StandardMaterialTest, GlossInAlphaKeepsAnAlphaCarryingDiffuseOpaque) {
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
    config.glossInAlpha = true;
    StartRenderer(config);
    // The stage 4 picture goes into the alpha of the diffuse texture, so map 4 keeps no texture of
    // its own. That alpha then holds gloss and must not count as transparency.
    GCPTR<SHADER_STANDARD> shader = Make11(MATERIAL_RECORD(), {{1, "d.tga"}, {4, "o.tga"}});
    EXPECT_EQ(shader->material.diffuseAlphaMode, 1);
    EXPECT_TRUE(shader->material.maps[1].texture->container->textures[0]->hasAlpha);
    EXPECT_EQ(shader->material.maps[4].texture, nullptr);
    EXPECT_FALSE(shader->IsTransparent());
}

TEST_F(StandardMaterialTest, StagesMapToSharedOrOwnMappingsKindsAndScales) {
    StartRenderer();
    struct CASE {
        int switch1, switch2;
        float amount;
        int source;
        const char* mapping;  // "clamp", "default" or "own"
    };
    // The shared mappings serve only an amount of 1 and source 0 with equal switches: 1 and 1 for
    // clamp, 0 and 0 for default. Unequal switches, a 2, another amount or another source need an
    // own mapping.
    const CASE cases[] = {
        {1, 1, 1.0f, 0, "clamp"}, {0, 0, 1.0f, 0, "default"}, {1, 0, 1.0f, 0, "own"},
        {2, 2, 1.0f, 0, "own"},   {1, 1, 0.5f, 0, "own"},     {0, 0, 1.0f, -97, "own"},
    };
    for (const CASE& c : cases) {
        MATERIAL_RECORD record;
        record.stages[1].switch1 = c.switch1;
        record.stages[1].switch2 = c.switch2;
        record.stages[1].amount = c.amount;
        record.stages[1].coordinateSource = c.source;
        // The shader is a temporary that is released at the end of this statement; the counted
        // pointer keeps its mapping alive for the checks below.
        const GCPTR<MAPPING> mapping = Make11(record, {{1, "d.tga"}})->material.maps[1].mapping;
        // Compares addresses, not contents: a separate mapping with the same values as a shared
        // one would count as own.
        const std::string kind = mapping.Get() == MAPPING::GetDefaultClamp().Get() ? "clamp"
                                 : mapping.Get() == MAPPING::GetDefault().Get()    ? "default"
                                                                                   : "own";
        EXPECT_EQ(kind, c.mapping) << c.switch1 << c.switch2 << " " << c.amount << " " << c.source;
        if (kind == "own") {
            EXPECT_EQ(mapping->addressU, c.switch1);
            EXPECT_EQ(mapping->addressV, c.switch2);
            EXPECT_EQ(mapping->coordinateSource, c.source);
            EXPECT_FLOAT_EQ(mapping->scale, c.amount);
        }
    }

    // Reflection maps scale down strong amounts; coordinate kinds from (c, k).
    const std::pair<float, float> reflections[] = {{0.5f, 0.15f}, {0.2f, 0.2f}};
    // An amount of 0.5 comes out as 0.15, which is 0.3 times as much, while 0.2 is kept as it is.
    for (const auto& [amount, scale] : reflections) {
        MATERIAL_RECORD record;
        record.stages[9].amount = amount;
        EXPECT_FLOAT_EQ(Make11(record, {{9, "d.tga"}})->material.maps[9].mapping->scale, scale) << amount;
    }
    // Each row is c, k and the expected kind. The order of c and k matters when one of them is 0:
    // (1, 0) gives 1 but (0, 2) gives 4; (1, 2) and (2, 1) both give 5.
    const int kinds[][3] = {{1, 1, 3}, {0, 2, 4}, {1, 2, 5}, {0, 0, 0}, {1, 0, 1}, {2, 1, 5}};
    for (const auto& [c, k, kind] : kinds) {
        MATERIAL_RECORD record;
        record.stages[1].coordinateC = c;
        record.stages[1].coordinateK = k;
        EXPECT_EQ(Make11(record, {{1, "d.tga"}})->material.maps[1].coordinateKind, kind) << c << k;
    }
}

TEST_F(StandardMaterialTest, Standard11ReadsColoursAlphaTestReferenceAndFrameTiming) {
    StartRenderer();
    MATERIAL_RECORD record;
    // So small a value is read as a reference of 0.5, whereas the 0.3 at the end of the test is
    // taken unchanged.
    record.stages[0].value31 = 0.005f;
    record.stages[0].amount = 0.75f;
    record.stages[1].amount = 0.5f;
    // The second amount of the diffuse stage becomes the frame rate of its texture's controller,
    // and the letter O makes the frames run back and forth.
    record.stages[1].amount2 = 12.0f;
    record.stages[1].letter = 'O';
    record.tail.modeLetter2 = 'A';
    // A full 255 counts as 1.0, so with value3 the colour is 1.0 x 0.5 = 0.5.
    record.tail.colorD[0] = 255;
    record.tail.value3 = 0.5f;
    record.tail.flag = 1;
    GCPTR<SHADER_STANDARD> shader = Make11(record, {{1, "d.tga"}});
    const SHADER_STANDARD::MATERIAL& m = shader->material;
    EXPECT_FLOAT_EQ(m.alphaReference, 0.5f);
    EXPECT_EQ(m.alphaTest, 1);
    EXPECT_FLOAT_EQ(m.value1, 0.75f);
    EXPECT_FLOAT_EQ(m.colors[0][0], 0.5f);  // the diffuse amount
    EXPECT_FLOAT_EQ(m.colors[2][0], 0.5f);  // colour D x value 3
    EXPECT_EQ(m.twoSided, 1);
    const auto* controller =
        dynamic_cast<const TA_STDCONTROLLER*>(m.maps[1].texture->controllers.First()->value);
    // The cast gives null for any other controller type, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->frameRate, 12.0f);
    EXPECT_EQ(controller->after, ANIMATION_BACK_AND_FORTH);
    CORE::STRING name;
    shader->GetTextureName(name);
    EXPECT_STREQ(name.c_str(), "d.tga");
    CORE::ARRAY<TEXTURE_ANIMATION*> found;
    // The pattern has a capital D and the texture is named d.tga, so the match must ignore case.
    shader->FindTextures(found, "D.*");
    EXPECT_EQ(found.Count(), 1);
    RENDER::SURFACE_INFO surface;
    shader->GetSurfaceInfo(surface);
    // The surface shares the material's texture object, and its specular is the 0.5 computed from
    // colour D.
    EXPECT_EQ(surface.texture, m.maps[1].texture);
    EXPECT_FLOAT_EQ(surface.specular.x, 0.5f);
    EXPECT_EQ(surface.twoSided, 1);
    EXPECT_EQ(surface.lighting, 1);

    record.stages[0].value31 = 0.3f;
    EXPECT_FLOAT_EQ(Make11(record)->material.alphaReference, 0.3f);
}

TEST_F(StandardMaterialTest, OldStandardRecordsReadTheDiffuseAndReflectionMaps) {
    StartRenderer();
    SHADER_RECORDS::STANDARD_RECORD record;
    // In this older record two zero tile values select the shared clamp mapping, whereas zero
    // switches in a STANDARD11 record select the default one.
    record.stages[0].tileA = 0;
    record.stages[0].tileB = 0;
    // Stage 3 is the reflection stage here and lands in map 9, where its 0.5 is scaled to 0.15 as
    // in the newer records.
    record.stages[3].amount = 0.5f;
    record.tail.blendMode = 7;
    GCPTR<VFS::ISTREAM> stream = Entry("STANDARD", "", [&](const SCENE_TESTING::POOL& pool) {
        // Stages 0 and 1 end up in one texture, map 1, whose key joins both names with a space.
        return SCENE_TESTING::EncodeStandard(record, {{0, "d.tga"}, {1, "o.tga"}, {3, "d.tga"}}, pool);
    });
    GCPTR<SHADER_STANDARD> shader =
        static_cast<SHADER_STANDARD*>(RENDER::GetInterface()->CreateShader("STANDARD", stream.Get()));
    const SHADER_STANDARD::MATERIAL& m = shader->material;
    EXPECT_EQ(m.transparencyMode, 1);
    EXPECT_FLOAT_EQ(m.colors[0][0], 1.0f);
    EXPECT_STREQ(m.maps[1].texture->desc.GetKey().c_str(), "d.tga o.tga");
    EXPECT_EQ(m.maps[1].mapping.Get(), MAPPING::GetDefaultClamp().Get());
    EXPECT_EQ(m.maps[9].mapping->coordinateSource, -96);
    EXPECT_FLOAT_EQ(m.maps[9].mapping->scale, 0.15f);
}

TEST_F(StandardMaterialTest, TheSeaNameMakesTheSeaMaterialOnlyWithWater) {
    // The record below spells this name with capitals and a prefix, so recognising the sea must
    // depend on neither the case nor the start of the name.
    SCENE_TESTING::WriteImageList(In("my_seafinetexture.ifl"), {"d.tga"});
    // The record never names this picture or the normals list. The sea material asks for them by
    // itself, so they have to exist before it is made.
    SCENE_TESTING::WritePicture(In("deepsea.jpg"), 2, 2,
                                {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u});
    SCENE_TESTING::WriteImageList(In("seabamp_normals.ifl"), {"d.tga", "o.tga"});
    // Held in a local so that the setting covers both renderer runs and ends with the test.
    SCENE_TEST::SETTING_SCOPE explicitPathsBySearch("xfck", "1", "0");

    StartRenderer();
    const STAGE_NAMES names{{7, "my_SeaFineTexture.ifl"}};
    GCPTR<SHADER_STANDARD> ordinary = Make11(MATERIAL_RECORD(), names);
    EXPECT_EQ(ordinary->material.shadingLetter, 'P');
    EXPECT_NE(ordinary->material.maps[7].texture, nullptr);
    // The water switch is part of the start configuration, so the first renderer has to be shut
    // down before one with water can start.
    RENDER::Shutdown();

    SCENE_TESTING::MATERIAL_RENDERER_CONFIG water;
    water.waterEnabled = true;
    StartRenderer(water);
    // Record and names are the same as before, so every difference comes from the water switch.
    GCPTR<SHADER_STANDARD> sea = Make11(MATERIAL_RECORD(), names);
    const SHADER_STANDARD::MATERIAL& m = sea->material;
    EXPECT_EQ(m.shadingLetter, 71);
    EXPECT_STREQ(m.maps[1].texture->desc.GetKey().c_str(), "deepsea.jpg");
    EXPECT_STREQ(m.maps[8].texture->desc.GetKey().c_str(), "seabamp_normals.ifl");
    // One frame for each of the two pictures in the list.
    EXPECT_EQ(m.maps[8].texture->frameCount, 2);
    const auto* controller =
        dynamic_cast<const TA_STDCONTROLLER*>(m.maps[8].texture->controllers.First()->value);
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->frameRate, 15.0f);
    EXPECT_EQ(controller->after, ANIMATION_REPEAT);
    EXPECT_EQ(m.maps[1].coordinateKind, 5);
    // The sea needs a mapping of its own, because a change to a shared one would reach other
    // materials too.
    EXPECT_FALSE(m.maps[1].mapping->IsShared());
    EXPECT_FLOAT_EQ(m.colors[0][0], 1.0f);
    // The stage 7 picture only identifies the sea; the ordinary material above keeps it as a map.
    EXPECT_EQ(m.maps[7].texture, nullptr);
}

TEST_F(StandardMaterialTest, SetFromStandardOfATwoSidedTransparentMaterial) {
    StartRenderer();
    MATERIAL_RECORD record;
    // The flag makes the material two-sided, which turns culling off, and an opacity of 128 makes
    // it transparent, which turns depth writing off and blending on.
    record.tail.flag = 1;
    record.tail.opacity = 128;
    record.stages[1].switch1 = record.stages[1].switch2 = 1;
    GCPTR<SHADER_STANDARD> standard = Make11(record, {{1, "d.tga"}});
    GCPTR<SCENE_TESTING::UNIVERSAL_SHADER> universal(new SCENE_TESTING::UNIVERSAL_SHADER);
    universal->SetFromStandard(*standard);
    EXPECT_EQ(universal->options.depthWrite, 0);
    EXPECT_EQ(universal->options.cull, 0);
    EXPECT_EQ(universal->options.lighting, 1);
    ASSERT_EQ(universal->passes.Count(), 1);
    const RENDER::PASS& pass = *universal->passes[0];
    EXPECT_EQ(pass.sourceBlend, 5);
    EXPECT_EQ(pass.destinationBlend, 6);
    EXPECT_NE(pass.stages[0].texture, nullptr);
    // The pass holds a different texture object from the material's, so the two do not share one
    // animation state.
    EXPECT_NE(pass.stages[0].texture, standard->material.maps[1].texture);
    EXPECT_EQ(pass.stages[0].addressU, 1);
    // The opacity byte becomes an alpha of 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(universal->colorBlock.colors[1][3], 128 / 255.0f);
    EXPECT_EQ(universal->colorFlag, 1);
    EXPECT_EQ(universal->optionsFlag, 1);
    EXPECT_EQ(universal->passesFlag, 1);
    EXPECT_TRUE(universal->IsTransparent());

    // Opaque and one-sided: depth write, culling, no blending.
    GCPTR<SHADER_STANDARD> opaque = Make11(MATERIAL_RECORD());
    // The same universal shader is filled a second time, so nothing of the transparent setup, its
    // blending or its texture, may remain.
    universal->SetFromStandard(*opaque);
    EXPECT_EQ(universal->options.depthWrite, 1);
    EXPECT_EQ(universal->options.cull, 1);
    EXPECT_FALSE(universal->passes[0]->IsBlended());
    EXPECT_FALSE(universal->IsTransparent());
    EXPECT_EQ(universal->passes[0]->stages[0].texture, nullptr);
}

TEST_F(StandardMaterialTest, TheValidationCallbackVetoesTerrainBlendsByTheSwitches) {
    RENDER::STANDARD_SHADER_VALIDATION_CALLBACK* callback = RENDER::GetStandardShaderValidationCallback();
    ASSERT_NE(callback, nullptr);
    RENDER::RENDER_VARIABLES& v = RENDER::GetRenderVariables();
    // The variables are shared by the process, so a full copy is taken before the first change and
    // put back at the end. The checks in between are EXPECTs, which do not end the test early.
    const RENDER::RENDER_VARIABLES saved = v;
    // A result of 1 is the veto. With no switch set, neither of these calls is vetoed.
    EXPECT_EQ(callback->Validate(nullptr, 0, 1), 0);
    EXPECT_EQ(callback->Validate(nullptr, 1, 0), 0);
    v.novops = 1;
    EXPECT_EQ(callback->Validate(nullptr, 0, 0), 0);
    EXPECT_EQ(callback->Validate(nullptr, 1, 0), 1);
    // Each switch is cleared before the next is tried, so a veto can be traced to one switch
    // alone.
    v.novops = 0;
    v.noTerrainFilterBlends = 1;
    // This switch vetoes only when the last argument is 1, while novops above vetoed with 0 there.
    EXPECT_EQ(callback->Validate(nullptr, 1, 1), 1);
    EXPECT_EQ(callback->Validate(nullptr, 1, 0), 0);
    v.noTerrainFilterBlends = 0;

    // Beyond novops_auto_distance in camera space (world x view, row 4 column 3).
    StartRenderer();
    v.novopsAutoEnable = 1;
    v.novopsAutoDistance = 50.0f;
    MATRIX4 world = MATRIX4::Identity;
    // With an identity view the depth is 60, beyond the limit of 50, so the blend is vetoed.
    world.m[3][2] = 60.0f;
    MATRIX4 view = MATRIX4::Identity;
    RENDER::SetViewMatrix(view);
    RENDER::SetWorldMatrix(world);
    EXPECT_EQ(callback->Validate(nullptr, 1, 0), 1);
    // The view moves the depth to 60 - 20 = 40, inside the limit, although the world matrix is
    // unchanged. The distance must therefore come from both matrices.
    view.m[3][2] = -20.0f;
    RENDER::SetViewMatrix(view);
    EXPECT_EQ(callback->Validate(nullptr, 1, 0), 0);
    v = saved;
}

}  // namespace

namespace {

// Every cut of a STANDARD11 record is a read error; every damaged byte is
// read or refused with a file-system error, never anything worse.
TEST_F(StandardMaterialTest, DamagedRecordsAreReadOrRefused) {
    StartRenderer();
    // Encoding fills this list with the texture names, and each damaged stream gets the same list
    // so that intact name indices still resolve.
    std::vector<std::string> pool;
    SHADER_RECORDS::MATERIAL_RECORD record;
    record.stages[1].switch1 = 1;
    const std::string image = SCENE_TESTING::EncodeMaterial(record, 11, {{1, "d.tga"}, {6, "o.tga"}},
                                                            SCENE_TESTING::PoolInto(pool));
    // One shader takes all the reads, so a failed read must leave it fit for the next one.
    GCPTR<SCENE_TESTING::STANDARD_SHADER> shader(new SCENE_TESTING::STANDARD_SHADER);
    TESTING::ForEachTruncation(image, [&](const std::string& cut, std::size_t length) {
        GCPTR<SCENE_TESTING::BYTES_ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(cut, pool));
        EXPECT_THROW(shader->ReadStandard11(*stream), CORE::IOException) << length;
    });
    int refused = 0;
    TESTING::ForEachFlippedByte(image, [&](const std::string& damaged, std::size_t) {
        GCPTR<SCENE_TESTING::BYTES_ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(damaged, pool));
        // Many flipped bytes only change a value and are read normally. An exception of another
        // type is not caught here and fails the test.
        try {
            shader->ReadStandard11(*stream);
        } catch (const CORE::IOException&) {
            ++refused;
        }
    });
    // Requires at least one refusal, which shows that the sweep reaches bytes the reader checks.
    EXPECT_GT(refused, 0);
}

}  // namespace
