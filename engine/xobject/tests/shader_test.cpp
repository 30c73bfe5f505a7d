// Material reader nodes: conversion of the older versions, alpha references,
// quantising, comparison and transparency.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "render/shaders/shader_records.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/shader_record_builder.h"
#include "xobject/shader_nodes.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using SHADER_RECORDS::MATERIAL_RECORD;
using SHADER_RECORDS::STANDARD_RECORD;

// The host is a member of the fixture, and the test framework builds a new fixture for each test,
// so settings changed in one test do not reach the next. Within a test they stay in force until
// changed back, and some checks below run with a setting left on.
class ShaderTest : public XOBJECT_TEST::HOST_TEST {
protected:
    GCPTR<XSHADER_STANDARD> Read(const char* className, const std::string& bytes,
                                 std::vector<std::string> pool = {}) {
        // The class name goes to the registry apart from the bytes, so the same body can be read
        // under different classes. Map names are held in the bytes as pool indices, so the pool
        // has to be the one filled while those bytes were encoded.
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, std::move(pool)));
        return SPECREG::CreateNodeAs<XSHADER_STANDARD>("XSHADER", className, stream, "material");
    }
    GCPTR<XSHADER_STANDARD> ReadMaterial(const MATERIAL_RECORD& record, int generation = 11,
                                         const SCENE_TESTING::STAGE_NAMES& names = {}) {
        std::vector<std::string> pool;
        // Encoding fills the pool as a side effect, so it must be finished in a statement of its
        // own before the pool is passed on.
        const std::string bytes =
            SCENE_TESTING::EncodeMaterial(record, generation, names, SCENE_TESTING::PoolInto(pool));
        return Read(generation == 10 ? "STANDARD10" : "STANDARD11", bytes, pool);
    }
    // The body written and decoded again.
    MATERIAL_RECORD Written(const XSHADER& node, XOBJECT_TEST::BYTES_OSTREAM& out) {
        // WriteRecord appends and the decoding starts at the first byte, so the stream has to come
        // in empty; the size check depends on that too. Generation 11 is fixed because nodes read
        // from older bodies are written in that layout as well.
        node.WriteRecord(out);
        EXPECT_EQ(static_cast<int>(out.bytes.size()), node.GetRecordSize());
        MATERIAL_RECORD record;
        SHADER_RECORDS::Decode(reinterpret_cast<const unsigned char*>(out.bytes.data()), record, 11);
        return record;
    }
};

// colorB and colorC get different values so that a conversion moving one into the other shows. The
// fractions are exact in binary and can be compared without a tolerance.
MATERIAL_RECORD Sample() {
    MATERIAL_RECORD record;
    record.stages[0].amount = 0.75f;
    record.stages[0].value31 = 0.25f;
    record.tail.colorB[0] = 1;
    record.tail.colorC[0] = 200;
    record.tail.blendMode = 5;
    return record;
}

TEST_F(ShaderTest, OlderBodiesAreWrittenAsStandard11) {
    XOBJECT_TEST::BYTES_OSTREAM out10;
    GCPTR<XSHADER_STANDARD> node10 = ReadMaterial(Sample(), 10, {{3, "Maps\\Grass.TGA"}});
    EXPECT_EQ(node10->GetRecordClass(), "STANDARD11");
    const MATERIAL_RECORD from10 = Written(*node10, out10);
    // The stored colorC has taken the place of colorB, so 1 became 200. Blend mode 5 likewise
    // comes back as 1.
    EXPECT_EQ(from10.tail.colorB[0], 200);
    EXPECT_EQ(from10.stages[0].amount, 0.75f);
    EXPECT_EQ(from10.stages[0].value31, 0.25f);
    EXPECT_EQ(from10.tail.blendMode, 1);
    EXPECT_EQ(out10.pool, (std::vector<std::string>{"maps\\grass.tga"}));
    // Index 0 is the first string of the output pool; WritePoolString answers -1 for an empty
    // name.
    EXPECT_EQ(from10.stages[3].mapName, 0);

    STANDARD_RECORD old;
    // Stage 1 of this layout arrives in stage 6 of the material, which is why the map name and the
    // amount are looked up there. On writing, value1 goes to the amount of stage 0 and the alpha
    // reference to its value31.
    old.stages[1].tileA = 0;
    old.stages[1].amount = 0.5f;
    old.tail.colorC[2] = 9;
    std::vector<std::string> pool;
    const std::string bytes =
        SCENE_TESTING::EncodeStandard(old, {{1, "bump"}}, SCENE_TESTING::PoolInto(pool));
    GCPTR<XSHADER_STANDARD> node6 = Read("STANDARD", bytes, pool);
    EXPECT_EQ(node6->value1, 0.0f);
    EXPECT_EQ(node6->alphaReference, 0.5f);
    EXPECT_EQ(node6->mapNames[6], "bump");
    EXPECT_EQ(node6->material.stages[6].switch1, 1);
    EXPECT_EQ(node6->material.stages[6].amount, 0.5f);
    XOBJECT_TEST::BYTES_OSTREAM out6;
    const MATERIAL_RECORD from6 = Written(*node6, out6);
    EXPECT_EQ(from6.tail.colorB[2], 9);
    EXPECT_EQ(from6.stages[0].amount, 0.0f);
    EXPECT_EQ(from6.stages[0].value31, 0.5f);
}

TEST_F(ShaderTest, AlphaReferencesOutsideTheirRangeBecomeOneHalf) {
    // Both limits belong to the range: 0.01 and 0.99 are kept, while 0.009 and 0.991 give 0.5.
    for (const auto& [stored, kept] : std::vector<std::pair<float, float>>{
             {0.009f, 0.5f}, {0.991f, 0.5f}, {0.01f, 0.01f}, {0.99f, 0.99f}}) {
        MATERIAL_RECORD record;
        record.stages[0].value31 = stored;
        EXPECT_EQ(ReadMaterial(record)->alphaReference, kept) << stored;
    }
}

TEST_F(ShaderTest, QuantisingSnapsOpacitiesToTheStep) {
    host.settings.quantiseMaterials = 1;
    host.settings.opacityStep = 8;
    host.settings.colorTolerance = 0.01f;
    host.settings.stageTolerance = 0.01f;
    // With a step of 8, 100 goes down to 96 and 254 ends at 255, not 256, which would not fit the
    // byte. 252 is no multiple of 8 and still stays as it is, so the rule is more than rounding to
    // multiples.
    for (const auto& [stored, quantised] :
         std::vector<std::pair<int, int>>{{254, 255}, {2, 0}, {100, 96}, {252, 252}}) {
        MATERIAL_RECORD record;
        record.tail.opacity = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(ReadMaterial(record)->material.tail.opacity, quantised) << stored;
    }
    // Quantising is still switched on here, and a step of 0 makes the read itself fail.
    host.settings.opacityStep = 0;
    EXPECT_THROW(ReadMaterial(MATERIAL_RECORD()), CORE::IOException);
}

TEST_F(ShaderTest, BlendMode2IsOpaqueWhenTheHostSaysSo) {
    MATERIAL_RECORD record;
    record.tail.blendMode = 2;
    record.tail.opacity = 0;
    // Opacity 0 alone does not make blend mode 2 transparent. Each call reads the record anew, so
    // the host setting changed below affects the next read and not earlier nodes.
    EXPECT_FALSE(ReadMaterial(record)->IsTransparent());
    EXPECT_EQ(ReadMaterial(record)->material.tail.opacity, 0);
    host.settings.opaqueForBlend2 = 1;
    EXPECT_EQ(ReadMaterial(record)->material.tail.opacity, 255);

    MATERIAL_RECORD opaque;
    opaque.tail.opacity = 255;
    EXPECT_FALSE(ReadMaterial(opaque)->IsTransparent());
    // A map name in stage 6 makes the material transparent although its opacity is 255.
    EXPECT_TRUE(ReadMaterial(opaque, 11, {{6, "env"}})->IsTransparent());
}

TEST_F(ShaderTest, Comparison) {
    auto withOpacity = [](int opacity, int blend = 0) {
        MATERIAL_RECORD record;
        record.tail.opacity = static_cast<std::uint8_t>(opacity);
        record.tail.blendMode = static_cast<std::uint8_t>(blend);
        return record;
    };
    // Opacities 253 and 255 count as equal while 200 and 201 do not, so this is not one fixed
    // tolerance. Under blend mode 1 the 200 and 201 pair passes.
    EXPECT_TRUE(ReadMaterial(withOpacity(253))->IsEqual(*ReadMaterial(withOpacity(255))));
    EXPECT_FALSE(ReadMaterial(withOpacity(200))->IsEqual(*ReadMaterial(withOpacity(201))));
    EXPECT_TRUE(ReadMaterial(withOpacity(200, 1))->IsEqual(*ReadMaterial(withOpacity(201, 1))));
    host.settings.defaultEqual = 1;
    EXPECT_TRUE(ReadMaterial(withOpacity(200))->IsEqual(*ReadMaterial(withOpacity(201))));
    // Must be reset, or the later checks that expect a difference would run with the setting that
    // let 200 equal 201.
    host.settings.defaultEqual = 0;
    EXPECT_TRUE(ReadMaterial(MATERIAL_RECORD(), 11, {{2, "A.tga"}})
                    ->IsEqual(*ReadMaterial(MATERIAL_RECORD(), 11, {{2, "a.TGA"}})));
    EXPECT_FALSE(ReadMaterial(MATERIAL_RECORD(), 11, {{2, "a"}})->IsEqual(*ReadMaterial(MATERIAL_RECORD())));

    MATERIAL_RECORD other = withOpacity(10);
    other.tail.colorA[0] = 99;
    // Copied after the colour change, so the flag is the one difference between the two records.
    // With materials ignored, opacity and colour no longer matter but the flag still does.
    MATERIAL_RECORD flagged = other;
    flagged.tail.flag = 1;
    host.settings.ignoreMaterials = 1;
    EXPECT_TRUE(ReadMaterial(withOpacity(200))->IsEqual(*ReadMaterial(other)));
    EXPECT_FALSE(ReadMaterial(withOpacity(200))->IsEqual(*ReadMaterial(flagged)));

    std::vector<std::string> pool;
    GCPTR<XSHADER_STANDARD> terrain;
    {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
            SCENE_TESTING::EncodeMaterial(MATERIAL_RECORD(), 11, {}, SCENE_TESTING::PoolInto(pool)), pool));
        terrain = SPECREG::CreateNodeAs<XSHADER_STANDARD>("XSHADER", "TERRAIN_BLEND_STANDARD11", stream,
                                                          "material");
    }
    EXPECT_EQ(terrain->GetRecordClass(), "TERRAIN_BLEND_STANDARD11");
    // The bodies are alike and materials are still ignored, so it is the class that keeps the two
    // apart.
    EXPECT_FALSE(terrain->IsEqual(*ReadMaterial(MATERIAL_RECORD())));
}

TEST_F(ShaderTest, SkinMaterialsStopAtTheSkinListAndWriteIt) {
    std::vector<std::string> pool;
    const std::string body =
        SCENE_TESTING::EncodeMaterial(MATERIAL_RECORD(), 11, {}, SCENE_TESTING::PoolInto(pool));
    // The four extra bytes stand where a skin list would follow. The reader must leave the stream
    // at the end of the material body, so that the caller can read on from there.
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(body + "tail", pool));
    GCPTR<XSHADER_SKIN_STANDARD> skin =
        SPECREG::CreateNodeAs<XSHADER_SKIN_STANDARD>("XSHADER", "SKIN_STANDARD11", stream, "material");
    EXPECT_EQ(stream->Tell(), static_cast<int>(body.size()));
    XSHADER_SKIN_STANDARD::XSKIN entry;
    entry.values[0] = 7;
    entry.elements.Add(3);
    skin->skins.Add(entry);
    XOBJECT_TEST::BYTES_OSTREAM out;
    skin->WriteRecord(out);
    EXPECT_EQ(static_cast<int>(out.bytes.size()), skin->GetRecordSize());
    // 1865 bytes of material, 4 for the number of skins, 16 for three values and the element
    // count, and 4 for the single element.
    EXPECT_EQ(skin->GetRecordSize(), 1865 + 4 + 16 + 4);
}

TEST_F(ShaderTest, ShortBodiesAndMapNamesOutsideThePoolRaise) {
    for (const char* className : {"STANDARD", "STANDARD10", "STANDARD11"})
        EXPECT_THROW(Read(className, std::string(92, '\0')), CORE::IOException) << className;
    MATERIAL_RECORD record;
    std::vector<std::string> pool;
    std::string bytes = SCENE_TESTING::EncodeMaterial(record, 11, {{4, "x"}}, SCENE_TESTING::PoolInto(pool));
    // The bytes hold an index made for the local pool, but the reader gets an empty one, so the
    // index has nothing to refer to.
    EXPECT_THROW(Read("STANDARD11", bytes, {}), CORE::IOException);
}

}  // namespace
