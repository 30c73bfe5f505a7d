// Particle systems: version 6 and 7 records upgraded to version 8, the
// inline material converted and written back in its old form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "render/shaders/shader_records.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/shader_record_builder.h"
#include "xobject/particle_system_reader.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

// Synthetic particle system records are read through the registry, written back as version 8 and
// compared at fixed byte offsets. Record builds the input and adds its strings to the shared pool.
// RoundTrip hands that pool to the input stream, so Record has to run first. The node and the
// output stream stay in the fixture afterwards, which lets a test inspect them or change the node
// and write it again.
class ParticleSystemTest : public XOBJECT_TEST::HOST_TEST {
protected:
    // The record of the given size: bytes 1, 2, 3 ... with the material at
    // materialOffset and the name index after it.
    std::string Record(int size, int materialOffset, const SHADER_RECORDS::STANDARD_RECORD& material,
                       const SCENE_TESTING::STAGE_NAMES& names) {
        std::string bytes;
        // The pattern runs from 1 to 251 and then starts again, so no filler byte is zero. Zeros
        // found in the output were therefore put there by the upgrade and not copied from the
        // filler.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(i % 251 + 1);
        const std::string body =
            SCENE_TESTING::EncodeStandard(material, names, SCENE_TESTING::PoolInto(pool));
        // As many bytes are replaced as the material takes, so the record keeps its size and
        // everything after the material keeps its offset.
        bytes.replace(static_cast<std::size_t>(materialOffset), body.size(), body);
        const int name = SCENE_TESTING::PoolInto(pool)("smoke");
        unsigned char index[4];
        CORE::StoreLE32(index, static_cast<std::uint32_t>(name));
        // The name index follows the 93-byte material. In version 6 that is 139 + 93 = 232, and
        // its four bytes end the 236-byte record. In versions 7 and 8 it is 291 + 93 = 384.
        bytes.replace(static_cast<std::size_t>(materialOffset + 93), 4, reinterpret_cast<const char*>(index),
                      4);
        return bytes;
    }
    // Reads the record and writes it back.
    std::string RoundTrip(const char* className, const std::string& bytes) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
        node = SPECREG::CreateNodeAs<XRPARTICLE_SYSTEM>("ROBJECT", className, stream, "particle system");
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size()));
        out = new XOBJECT_TEST::BYTES_OSTREAM;
        hold = out;
        node->Write(hold);
        EXPECT_EQ(out->className, "RPARTICLE_SYSTEM8");
        EXPECT_EQ(out->bytes.size(), 393u);
        return out->bytes;
    }

    std::vector<std::string> pool;
    GCPTR<XRPARTICLE_SYSTEM> node;
    // A plain pointer for looking at the written bytes and pool. The stream is kept alive by hold,
    // so the two have to be set together.
    XOBJECT_TEST::BYTES_OSTREAM* out = nullptr;
    GCPTR<VFS::OSTREAM> hold;
};

// There is no bounds check: the offset must leave at least four bytes in the string.
int IntAt(const std::string& bytes, int offset) {
    return CORE::LoadLEInt32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

TEST_F(ParticleSystemTest, Version6IsUpgradedToVersion8) {
    const std::string record = Record(236, 139, SHADER_RECORDS::STANDARD_RECORD(), {});
    const std::string written = RoundTrip("RPARTICLE_SYSTEM6", record);
    EXPECT_EQ(written.substr(0, 93), record.substr(0, 93));
    // The upgrade puts a new integer at 93, which is why the eight old bytes from 93 turn up at 97
    // below.
    EXPECT_EQ(IntAt(written, 93), 2);
    EXPECT_EQ(IntAt(written, 157), 2);
    EXPECT_EQ(IntAt(written, 217), 0);
    EXPECT_EQ(IntAt(written, 221), 3);
    EXPECT_EQ(IntAt(written, 274), 0);
    EXPECT_EQ(written.substr(97, 8), record.substr(93, 8));
    // Nine bytes move from 113 to 225 and end at 234, exactly where the twelve 0xff bytes begin.
    EXPECT_EQ(written.substr(225, 9), record.substr(113, 9));
    EXPECT_EQ(written.substr(234, 12), std::string(12, '\xff'));
    // These five bytes stand directly before the material in both layouts: 134 + 5 = 139 in
    // version 6 and 286 + 5 = 291 in version 8.
    EXPECT_EQ(written.substr(286, 5), record.substr(134, 5));
    EXPECT_EQ(written.substr(388), std::string(5, '\0'));
    EXPECT_EQ(node->nameString, "smoke");
    // The index is looked up in the output's own pool, because strings are renumbered on writing
    // and the input's number need not match.
    EXPECT_EQ(out->pool[static_cast<std::size_t>(IntAt(written, 384))], "smoke");
}

TEST_F(ParticleSystemTest, Version7GainsFiveZeroBytes) {
    const std::string record = Record(388, 291, SHADER_RECORDS::STANDARD_RECORD(), {});
    const std::string written = RoundTrip("RPARTICLE_SYSTEM7", record);
    // Up to the material a version 7 record already has the version 8 layout. The comparison stops
    // at 291 because the material is converted and not copied. The five zeros then fill 388 to
    // 393.
    EXPECT_EQ(written.substr(0, 291), record.substr(0, 291));
    EXPECT_EQ(written.substr(388), std::string(5, '\0'));
}

TEST_F(ParticleSystemTest, TheMaterialKeepsOnlyWhatTheOldFormHolds) {
    SHADER_RECORDS::STANDARD_RECORD material;
    material.tail.opacity = 100;
    material.stages[2].amount = 0.25f;
    RoundTrip("RPARTICLE_SYSTEM8", Record(393, 291, material, {{0, "fire"}, {3, "glow"}}));
    // The name is set on the node after reading, since a record in the old form could not have
    // brought it in.
    node->material.mapNames[2] = "lost";  // a stage the old form does not hold
    node->material.material.tail.blendMode = 2;
    // Only the bytes are cleared, so that offset 291 belongs to the second write. The pool stays,
    // and the map name indices are looked up in it.
    out->bytes.clear();
    node->Write(hold);
    SHADER_RECORDS::STANDARD_RECORD back;
    SHADER_RECORDS::Decode(reinterpret_cast<const unsigned char*>(out->bytes.data()) + 291, back);
    EXPECT_EQ(back.tail.blendMode, 0);
    EXPECT_EQ(back.tail.opacity, 100);
    EXPECT_EQ(back.stages[2].amount, 0.25f);
    EXPECT_EQ(out->pool[static_cast<std::size_t>(back.stages[0].mapName)], "fire");
    EXPECT_EQ(out->pool[static_cast<std::size_t>(back.stages[3].mapName)], "glow");
    // The dropped name must not even enter the pool, where it would remain as a string that
    // nothing refers to.
    for (const std::string& name : out->pool) EXPECT_NE(name, "lost");
}

TEST_F(ParticleSystemTest, QuantisedMaterialsAreWrittenQuantised) {
    // The settings have to be in place before RoundTrip, which does both the read and the write.
    host.settings.quantiseMaterials = 1;
    host.settings.opacityStep = 8;
    host.settings.colorTolerance = 0.5f;
    host.settings.stageTolerance = 0.01f;
    SHADER_RECORDS::STANDARD_RECORD material;
    material.tail.opacity = 100;
    material.tail.colorC[0] = 200;
    RoundTrip("RPARTICLE_SYSTEM8", Record(393, 291, material, {}));
    SHADER_RECORDS::STANDARD_RECORD back;
    SHADER_RECORDS::Decode(reinterpret_cast<const unsigned char*>(out->bytes.data()) + 291, back);
    // With a step of 8 an opacity of 100 lands on 96, which is 12 * 8.
    EXPECT_EQ(back.tail.opacity, 96);
    EXPECT_EQ(back.tail.colorC[0], 255);
}

TEST_F(ParticleSystemTest, ShortRecordsRaise) {
    for (const char* className : {"RPARTICLE_SYSTEM6", "RPARTICLE_SYSTEM7", "RPARTICLE_SYSTEM8"}) {
        // 235 bytes is one less than the shortest layout, the 236 of version 6, so that reader is
        // tested right at its edge.
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(std::string(235, '\0'), {}));
        EXPECT_THROW(SPECREG::CreateObject("ROBJECT", className, stream), CORE::IOException) << className;
    }
}

}  // namespace
