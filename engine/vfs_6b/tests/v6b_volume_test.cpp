// 6B volumes: the volume header, the layout of a new volume and the checks
// made when a volume is opened.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "v6b_test_support.h"
#include "vfs_6b/volume_exceptions.h"

using namespace V6B_TEST;
using VFS6B::VOLUME;

namespace {

constexpr std::size_t DATA = 128;  // data-file header of a volume at B = 0
// The first cluster byte follows the two 128-byte headers. Cluster offsets in the checks below
// count from here.
constexpr std::size_t CLUSTERS = 256;

// Tests the half-open range from..to; an empty range counts as zero.
bool Zero(const BYTES& bytes, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

class VolumeTest : public ::testing::Test {
protected:
    // MemFile truncates, so each test starts with an empty file even though the name is the same.
    void SetUp() override { file_ = MemFile("vol"); }

    // Creates the volume and answers its identifier.
    CORE::UID Create() { return Open(file_, true)->GetVolumeId(); }

    GCPTR<VFS::OFILE> file_;
};

// Pins the byte layout of a new volume: volume header, data-file header, the MFT and GSP clusters,
// then the FAT with its closing mark.
TEST_F(VolumeTest, NewVolumeIsHeaderDataHeaderTwoClustersAndTable) {
    const CORE::UID id = Create();
    EXPECT_FALSE(id.IsNull());
    const BYTES b = Contents(*file_);

    EXPECT_EQ(std::memcmp(b.data(), "Oxlin Volume 6B", 16), 0);
    EXPECT_EQ(I32(b, 0x10), 1);  // the MFT chain starts at cluster 1
    EXPECT_EQ(I32(b, 0x14), 2);
    EXPECT_EQ(static_cast<std::uint32_t>(I32(b, 0x18)), 0xEBCED1ABu);
    // CreateHeader stores count 0 and first cluster 0. The first commit finds the MFT at cluster
    // 1, rewrites the header and raises the count to 1; the Flush at destruction finds nothing to
    // change and leaves it.
    EXPECT_EQ(I32(b, 0x1C), 1);
    EXPECT_EQ(std::memcmp(b.data() + 0x20, id.bytes, 16), 0);
    EXPECT_NE(I32(b, 0x30), 0);
    EXPECT_TRUE(Zero(b, 0x34, 128));

    EXPECT_EQ(std::memcmp(b.data() + DATA, "Oxlin Data File", 16), 0);
    EXPECT_TRUE(Zero(b, DATA + 0x14, DATA + 128));
    // The stored table position counts from the data-file header, not from the start of the file.
    const std::size_t fat = DATA + static_cast<std::size_t>(I32(b, DATA + 0x10));
    const int total = I32(b, fat + 0x10);
    EXPECT_EQ(fat, CLUSTERS + static_cast<std::size_t>(total));
    EXPECT_EQ(std::memcmp(b.data() + fat, "Oxlin FAT Table", 16), 0);
    EXPECT_EQ(I32(b, fat + 0x14), 64);
    EXPECT_EQ(I32(b, fat + 0x18), 0x10000);
    EXPECT_EQ(I32(b, fat + 0x1C), 6);
    ASSERT_EQ(I32(b, fat + 0x20), 3);  // sentinel, MFT, GSP
    EXPECT_TRUE(Zero(b, fat + 0x24, fat + 128));
    // Three arrays of three 32-bit values follow, one value per entry counted above, 36 bytes in
    // all. The first gives the lengths 0, 8320 and the rest of the total; the last ends with the
    // owners 1 (MFT) and 2 (GSP).
    const std::size_t arrays = fat + 128;
    EXPECT_EQ(I32(b, arrays), 0);
    EXPECT_EQ(I32(b, arrays + 4), 8320);  // (256 + 4) records of 32 bytes
    EXPECT_EQ(I32(b, arrays + 4) + I32(b, arrays + 8), total);
    EXPECT_EQ(I32(b, arrays + 12), 0);  // no free cluster
    EXPECT_EQ(I32(b, arrays + 16), 0);  // the MFT fills its cluster exactly
    EXPECT_LE(I32(b, arrays + 20), 0);
    EXPECT_EQ(I32(b, arrays + 28), 1);
    EXPECT_EQ(I32(b, arrays + 32), 2);
    EXPECT_EQ(std::memcmp(b.data() + arrays + 36, "Oxlin FAT Close", 16), 0);
    // Nothing may follow the 16-byte closing mark.
    EXPECT_EQ(b.size(), arrays + 36 + 16);

    EXPECT_EQ(std::memcmp(b.data() + CLUSTERS, "Oxlin MFT Table", 16), 0);
    EXPECT_EQ(I32(b, CLUSTERS + 0x10), 256);
    const std::size_t gsp = CLUSTERS + 8320;
    EXPECT_EQ(std::memcmp(b.data() + gsp, "Oxlin GSP Table", 16), 0);
    EXPECT_EQ(b[gsp + 0x10], 'Z');
    EXPECT_EQ(b[gsp + 0x11], 1);

    // Reopening gives the same identifier and writes nothing.
    GCPTR<VOLUME> volume = Open(file_);
    EXPECT_EQ(volume->GetVolumeId(), id);
    EXPECT_EQ(volume->GetUpdateCount(), 1);
    EXPECT_EQ(volume->GetVersion(), 2);
    // The release runs Flush, so the comparison below also covers a commit without changes.
    volume.Release();
    EXPECT_EQ(Contents(*file_), b);
}

// Turns a new volume into a version 1 file by patching its header, then checks that opening alone
// keeps it and that a change converts it.
TEST_F(VolumeTest, VersionOneHeaderIsUpgradedByTheFirstChange) {
    Create();
    BYTES b = Contents(*file_);
    PutI32(b, 0x14, 1);
    PutI32(b, 0x18, 0);  // a zero magic is accepted too
    // Clears 0x1C to 0x2F, the update count and the identifier: ReadHeader refuses a version 1
    // header in which any of these 20 bytes is set.
    std::memset(b.data() + 0x1C, 0, 20);
    Replace(*file_, b);

    GCPTR<VOLUME> volume = Open(file_);
    EXPECT_EQ(volume->GetVersion(), 1);
    EXPECT_TRUE(volume->GetVolumeId().IsNull());
    volume.Release();
    EXPECT_EQ(Contents(*file_), b);  // nothing changed, nothing rewritten

    volume = Open(file_);
    // A text not yet in the pool is a change, so the following release has something to commit.
    volume->InternString("maps\\");
    volume.Release();
    const BYTES after = Contents(*file_);
    EXPECT_EQ(I32(after, 0x14), 2);
    // The conversion restarts the count at 0 and the same header write raises it to 1.
    EXPECT_EQ(I32(after, 0x1C), 1);
    CORE::UID id;
    std::memcpy(id.bytes, after.data() + 0x20, 16);
    EXPECT_FALSE(id.IsNull());
    // The identifier made during the conversion is stored, so later openings must answer the same
    // one.
    EXPECT_EQ(Open(file_)->GetVolumeId(), id);
}

// Each case breaks one rule of ReadHeader and leaves the other fields valid, which ties a message
// to its check.
TEST_F(VolumeTest, DamagedHeadersAreRefused) {
    struct CASE {
        const char* what;
        std::function<void(BYTES&)> damage;
        const char* message;
    };
    // The version 1 case needs no second change, since the good header already has an update count
    // and an identifier. In "[7.3]" the 7 is fixed in the code and the 3 is the version read.
    const CASE cases[] = {
        {"shorter than a header", [](BYTES& b) { b.resize(100); }, "file too short"},
        {"signature", [](BYTES& b) { b[6] = 'v'; }, "invalid signature"},
        {"magic", [](BYTES& b) { PutI32(b, 0x18, 1234); }, "invalid signature"},
        {"negative version", [](BYTES& b) { PutI32(b, 0x14, -1); }, "invalid signature"},
        {"reserved bytes", [](BYTES& b) { b[0x7F] = 1; }, "invalid signature"},
        {"version 1 with an update count", [](BYTES& b) { PutI32(b, 0x14, 1); }, "invalid signature"},
        {"version 3", [](BYTES& b) { PutI32(b, 0x14, 3); }, "unsupported volume format version [7.3]"},
    };
    Create();
    const BYTES good = Contents(*file_);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage goes to a fresh copy, so it does not add up over the cases.
        BYTES b = good;
        c.damage(b);
        Replace(*file_, b);
        EXPECT_EQ(MessageOf<VFS6B::VolumeSignatureException>([&] { Open(file_); }),
                  std::string("!MEM\\v6b\\vol\\{VOLHDR}: ") + c.message);
    }
}

TEST_F(VolumeTest, TruncatedOrUnclosedTablesAreRefused) {
    Create();
    const BYTES good = Contents(*file_);
    const std::size_t end = good.size();
    // Counts back from the end: the 16-byte closing mark, and before it three arrays of three
    // 4-byte values for a new volume.
    const std::size_t arrays = end - 16 - 36;
    // The cuts fall just inside the arrays, in their middle, one byte before their end and one
    // byte before the end of the closing mark.
    for (std::size_t cut : {arrays + 1, arrays + 20, end - 17, end - 1}) {
        SCOPED_TRACE(cut);
        BYTES b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        Replace(*file_, b);
        EXPECT_EQ(MessageOf<VFS6B::ClusterTableSignatureException>([&] { Open(file_); }),
                  "!MEM\\v6b\\vol\\{CLUSTAB}: table too short");
    }
    BYTES b = good;
    // The length is right here and only the closing mark is wrong, which must give a different
    // message from a short table.
    std::memset(b.data() + end - 16, 'x', 16);
    Replace(*file_, b);
    EXPECT_EQ(MessageOf<VFS6B::ClusterTableSignatureException>([&] { Open(file_); }),
              "!MEM\\v6b\\vol\\{CLUSTAB}: unclosed file");
}

TEST_F(VolumeTest, DamagedMasterFileTableIsRefused) {
    Create();
    const BYTES good = Contents(*file_);
    struct CASE {
        std::size_t at;
        std::int32_t value;
        const char* message;
    };
    // The volume header stays intact, so the error comes from reading the MFT. The stored count is
    // 256: both a much smaller and a much larger one must be refused.
    const CASE cases[] = {
        {CLUSTERS, 0, "invalid signature"},
        {CLUSTERS + 0x40, 1, "invalid signature"},
        {CLUSTERS + 0x10, 5, "invalid record count"},
        {CLUSTERS + 0x10, 100000, "invalid record count"},
    };
    for (const CASE& c : cases) {
        BYTES b = good;
        PutI32(b, c.at, c.value);
        Replace(*file_, b);
        EXPECT_EQ(MessageOf<VFS6B::VolumeSignatureException>([&] { Open(file_); }),
                  std::string("!MEM\\v6b\\vol\\{OMFT}: ") + c.message);
    }
}

TEST_F(VolumeTest, ReadOnlyVolumeWritesNothing) {
    Create();
    const BYTES before = Contents(*file_);
    // The file itself is writable; the forceReadOnly argument alone must prevent writing.
    GCPTR<VOLUME> volume = Open(file_, false, true);
    EXPECT_TRUE(volume->IsReadOnly());
    EXPECT_EQ(volume->FindString("{VTOC}"), 2);
    // Interning still works in memory on a read-only volume; Flush then drops the new text.
    volume->InternString("changed\\");
    volume.Release();
    EXPECT_EQ(Contents(*file_), before);
}

TEST_F(VolumeTest, VolumeMayStartInsideItsFile) {
    const BYTES prefix(1000, 0x5A);
    Replace(*file_, prefix);
    // Both openings use base 1000 and the name-is-dot flag. The file is exactly 1000 bytes long at
    // creation, so the header is appended right behind the prefix.
    const auto at = [&](bool create) {
        return GCPTR<VOLUME>(new VOLUME(GCPTR<VFS::IFILE>(file_.Get()), 1000, false, create, true));
    };
    CORE::UID id;
    {
        GCPTR<VOLUME> volume = at(true);
        id = volume->GetVolumeId();
        EXPECT_EQ(volume->GetName(), ".");
        volume->InternString("inner\\");
    }
    // The creating volume is gone by now, so its text has been committed and its writer lock given
    // up before this one opens the file.
    GCPTR<VOLUME> volume = at(false);
    EXPECT_EQ(volume->GetVolumeId(), id);
    // A new pool ends with node 2, "{VTOC}", so the first text added gets 3.
    EXPECT_EQ(volume->FindString("inner\\"), 3);
    const BYTES b = Contents(*file_);
    EXPECT_EQ(BYTES(b.begin(), b.begin() + 1000), prefix);
}

}  // namespace
