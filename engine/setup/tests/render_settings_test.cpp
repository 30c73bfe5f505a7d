// The render settings record: its 33-byte stored form and the limits of a
// device.

#include "setup/render_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "console/output/render_reports.h"
#include "core/runtime/exception.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

// Both helpers below write to this one path, so its contents last until the next call of either.
const char* const kPath = "!MEM\\setup_tests\\render_settings.bin";

// Returns the stored bytes of a record. The tests compare two records through them instead of
// field by field; the valid flag has no place in the 33 bytes and is checked separately.
std::string WriteRecord(const RENDER::SETTINGS& settings) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(kPath, VFS::CREATE_PATH | VFS::PLAIN_STREAM);
    settings.Write(*out);
    out->Close();
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(kPath);
    // Sized from the stream, so a record that is too long or too short shows up in the comparison.
    std::string bytes(static_cast<size_t>(in->GetSize()), '\0');
    in->Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// Puts arbitrary bytes behind an input stream, which lets a test offer a wrong or cut-off record
// to Read.
GCPTR<VFS::ISTREAM> StreamOf(const std::string& bytes) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(kPath, VFS::CREATE_PATH | VFS::PLAIN_STREAM);
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
    return VFS::OpenInputStream(kPath);
}

// The numbers all differ, so two exchanged fields change the bytes. The four different bytes of
// maxVertexLights also show the order: 0x01020304 is stored as 04 03 02 01.
RENDER::SETTINGS DistinctRecord() {
    RENDER::SETTINGS s;
    s.tripleBuffering = 1;
    s.vsync = 0;
    s.stencilBuffer = 1;
    s.lockableBackBuffer = 0;
    s.s3tc = 0;
    s.reflectionsAndPhong = 1;
    s.glossiness = 0;
    s.eyeDistanceFog = 1;
    s.maxTextureSize = 0x00000800;
    s.maxTextureUnits = 3;
    s.maxVertexLights = 0x01020304;
    s.maxAnisotropy = 2.0f;  // 0x40000000
    s.textureFilter = 4;
    s.force16BitTextures = 1;
    return s;
}

TEST(TextureFilterSettingsTest, StoredFormIsThe33ByteRecordBeginningWith666) {
    // The length 33 is explicit because the bytes include zeros. It is 4 for the first word, 8
    // switches, five words of 4 and 1 last byte; 9A 02 reads as 2 * 256 + 154 = 666.
    const std::string expected(
        "\x9A\x02\x00\x00"                  // 666
        "\x01\x00\x01\x00\x00\x01\x00\x01"  // the eight switches
        "\x00\x08\x00\x00"                  // texture size 2048
        "\x03\x00\x00\x00"                  // texture units
        "\x04\x03\x02\x01"                  // vertex lights
        "\x00\x00\x00\x40"                  // anisotropy 2.0
        "\x04\x00\x00\x00"                  // filter
        "\x01",                             // 16-bit textures
        33);
    EXPECT_EQ(WriteRecord(DistinctRecord()), expected);
}

TEST(TextureFilterSettingsTest, ReadGivesBackEveryFieldAndSetsValid) {
    GCPTR<VFS::ISTREAM> in = StreamOf(WriteRecord(DistinctRecord()));
    RENDER::SETTINGS read;
    // Cleared first, so that the 1 expected below must come from Read.
    read.valid = 0;
    read.Read(*in);
    const RENDER::SETTINGS want = DistinctRecord();
    EXPECT_EQ(read.valid, 1);
    EXPECT_EQ(WriteRecord(read), WriteRecord(want));
    // Read stops exactly at the end of the record, so further data could follow it in the same
    // stream.
    EXPECT_EQ(in->Tell(), RENDER::SETTINGS::kStoredSize);
}

TEST(TextureFilterSettingsTest, AnotherFirstWordGivesTheDefaultsAndReadsNothingMore) {
    // The first word is 0x29B = 667, one off the expected 666. Three more bytes follow, and a
    // position of 4 at the end shows that they were left unread.
    GCPTR<VFS::ISTREAM> in = StreamOf(std::string("\x9B\x02\x00\x00\x01\x01\x01", 7));
    // Starts from a record unlike the defaults, so Read has to overwrite the fields rather than
    // leave them.
    RENDER::SETTINGS read = DistinctRecord();
    read.Read(*in);
    EXPECT_EQ(WriteRecord(read), WriteRecord(RENDER::SETTINGS()));
    EXPECT_EQ(read.valid, 1);
    EXPECT_EQ(read.maxTextureSize, 666666);
    EXPECT_EQ(read.textureFilter, RENDER::TEXTUREFILTER_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(in->Tell(), 4);
}

TEST(TextureFilterSettingsTest, ATruncatedRecordRaisesAnIOError) {
    const std::string whole = WriteRecord(DistinctRecord());
    // The first 20 bytes hold 4 + 8 + 4 + 4, up to the texture units. The first word is right, so
    // this is not the case that falls back to the defaults: the data ends where the vertex lights
    // should begin.
    GCPTR<VFS::ISTREAM> in = StreamOf(whole.substr(0, 20));
    RENDER::SETTINGS read;
    EXPECT_THROW(read.Read(*in), CORE::IOException);
}

TEST(TextureFilterSettingsTest, ClampToCapsKeepsEveryValueWithinTheDevice) {
    RENDER::CAPS caps;
    caps.tripleBuffering = 1;
    caps.vsync = 0;
    caps.stencilBuffer = 1;
    caps.eyeDistanceFog = 0;
    caps.maxTextureSize = 1024;
    caps.maxTextureUnits = 2;
    caps.maxAnisotropy = 4.0f;
    caps.maxVertexLights = 8;

    RENDER::SETTINGS s;  // defaults: every switch on, maxima 666666
    // Off although the device has it: clamping can switch a feature off but does not switch one
    // on.
    s.tripleBuffering = 0;
    s.maxAnisotropy = 16.0f;
    s.ClampToCaps(caps);
    EXPECT_EQ(s.tripleBuffering, 0);  // off stays off
    EXPECT_EQ(s.vsync, 0);
    EXPECT_EQ(s.stencilBuffer, 1);
    EXPECT_EQ(s.eyeDistanceFog, 0);
    EXPECT_EQ(s.maxTextureSize, 1024);
    EXPECT_EQ(s.maxTextureUnits, 2);
    EXPECT_EQ(s.maxVertexLights, 8);
    EXPECT_FLOAT_EQ(s.maxAnisotropy, 4.0f);
    EXPECT_EQ(s.force16BitTextures, 0);

    // Lower bounds: texture size 4, units 1, lights 0.
    s.maxTextureSize = 1;
    // The same record is clamped again, now from below the bounds: -3 units become 1 and -1 lights
    // become 0.
    s.maxTextureUnits = -3;
    s.maxVertexLights = -1;
    s.ClampToCaps(caps);
    EXPECT_EQ(s.maxTextureSize, 4);
    EXPECT_EQ(s.maxTextureUnits, 1);
    EXPECT_EQ(s.maxVertexLights, 0);

    // The device's limit wins over the lower bound; anisotropy is at least 1.
    caps.maxTextureSize = 2;
    // The texture size is 4 from the clamp before; with a device limit of 2 it becomes 2, below
    // the usual bound of 4.
    s.maxAnisotropy = 0.25f;
    s.ClampToCaps(caps);
    EXPECT_EQ(s.maxTextureSize, 2);
    EXPECT_FLOAT_EQ(s.maxAnisotropy, 1.0f);
}

TEST(TextureFilterSettingsTest, AFilterTheDeviceLacksBecomesItsFirstListedFilter) {
    RENDER::CAPS caps;
    // The default filter, LINEAR_MIPMAP_LINEAR, is not in this list, so the first entry, LINEAR,
    // takes its place.
    caps.filters.Add(RENDER::TEXTUREFILTER_LINEAR);
    caps.filters.Add(RENDER::TEXTUREFILTER_NEAREST);
    RENDER::SETTINGS s;
    s.ClampToCaps(caps);
    EXPECT_EQ(s.textureFilter, RENDER::TEXTUREFILTER_LINEAR);
    // Listed second, and kept: the first entry replaces a filter only when the device lacks it.
    s.textureFilter = RENDER::TEXTUREFILTER_NEAREST;
    s.ClampToCaps(caps);
    EXPECT_EQ(s.textureFilter, RENDER::TEXTUREFILTER_NEAREST);
}

TEST(TextureFilterSettingsTest, FilterNames) {
    // Covers the last known value, 5, and its neighbours outside the range, 6 and -1, which must
    // give a name rather than fail.
    const struct {
        int filter;
        const char* name;
    } cases[] = {{0, "NEAREST"},
                 {3, "LINEAR_MIPMAP_NEAREST"},
                 {5, "LINEAR_MIPMAP_LINEAR"},
                 {6, "unknown"},
                 {-1, "unknown"}};
    for (const auto& c : cases) EXPECT_STREQ(CONSOLE::TextureFilterName(c.filter), c.name) << c.filter;
}

}  // namespace
