/*
 * Exercises the container through WFILE and the static calls of WFILE_SYSTEM, and checks the bytes
 * on disk against the layout: a 16-byte header, 4096-byte blocks, the directory, then one 32-bit
 * link per block. The fixture opens a container in a scratch folder before a test and closes it
 * afterwards; its helpers read or replace the file beside the container. Later tests build damaged
 * containers by hand and check what is dropped, kept aside or preserved. Where stored entries
 * matter, handles end their scope before the disk is read, because closing a handle hands its size
 * and first block to the directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "files/write_file_system.h"
#include "testing/scratch_folder.h"

namespace {

using GAME::WFILE;
using GAME::WFILE_SYSTEM;

class WriteFileSystem : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(WFILE_SYSTEM::Open(path_.c_str()), 1); }
    void TearDown() override { WFILE_SYSTEM::Close(); }
    void Reopen() {
        WFILE_SYSTEM::Close();
        ASSERT_EQ(WFILE_SYSTEM::Open(path_.c_str()), 1);
    }
    std::string Disk() {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The container is closed before the bytes are replaced: a flush of its pending changes would
    // otherwise land on top of them.
    void SetDisk(const std::string& bytes) {
        WFILE_SYSTEM::Close();
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(WFILE_SYSTEM::Open(path_.c_str()), 1);
    }
    // The i / 251 term tells the blocks apart: 4096 is a multiple of 256, so i * 7 alone would
    // give the same bytes in each block and a mixed-up chain would still compare equal.
    static std::string Pattern(int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += static_cast<char>(i * 7 + i / 251);
        return bytes;
    }
    // A missing file answers a marker instead of an empty string, so a test can tell it from a
    // file of size 0.
    static std::string ReadAll(const char* name) {
        WFILE file;
        file.Open(name);
        std::string bytes(static_cast<std::size_t>(file.IsOpen() != 0 ? file.GetSize() : 0), '\0');
        file.Read(bytes.data(), static_cast<int>(bytes.size()));
        return file.IsOpen() != 0 ? bytes : "<missing>";
    }

    // Declared before path_, whose initializer asks it for the folder.
    TESTING::SCRATCH_FOLDER folder_{"container-test"};
    std::string path_ = folder_.Path() + "/Configs.cnf";
};

TEST_F(WriteFileSystem, TenThousandBytesUseThreeBlocksAndReadBack) {
    const std::string data = Pattern(10000);
    {
        WFILE file;
        file.Create("vexgame.cnf");
        EXPECT_EQ(file.Write(data.data(), 10000), 10000);
        EXPECT_EQ(WFILE_SYSTEM::BlockCount(), 8) << "a fresh container grows by 8 blocks";
    }
    const std::string disk = Disk();
    const auto* head = reinterpret_cast<const unsigned char*>(disk.data());
    ASSERT_EQ(disk.substr(0, 4), std::string("PWF\x01", 4));
    EXPECT_EQ(CORE::LoadLEInt32(head + 8), 8);
    EXPECT_EQ(CORE::LoadLE16(head + 12), 1u);
    // The directory starts after the last block, unused ones included, at 16 + 8 * 4096 = 32784.
    // Its one record is 8 bytes of numbers and the 11-character name with its zero, 20 in all, so
    // the links start at 32804.
    const auto* entry = head + 16 + 8 * 4096;
    EXPECT_EQ(CORE::LoadLEInt32(entry), 0) << "first block";
    EXPECT_EQ(CORE::LoadLEInt32(entry + 4), 10000);
    const auto* links = entry + CORE::LoadLEInt32(head + 4);
    EXPECT_EQ(CORE::LoadLEInt32(links), 1);
    EXPECT_EQ(CORE::LoadLEInt32(links + 4), 2);
    EXPECT_EQ(CORE::LoadLEInt32(links + 8), -1) << "three blocks";
    Reopen();
    EXPECT_EQ(ReadAll("VEXGAME.CNF"), data);
}

// 9000 bytes take blocks 0 to 2. SetSize(0) keeps block 0 and puts 1 and 2 at the front of the
// free list, so the 8000 bytes of "b" fit in them and the count stays 8.
TEST_F(WriteFileSystem, SetSizeZeroKeepsTheFirstBlock) {
    WFILE file;
    file.Create("a");
    const std::string data = Pattern(9000);
    file.Write(data.data(), 9000);
    file.SetSize(0);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.Tell(), 0);
    file.Write("xyz", 3);
    file.Close();
    EXPECT_EQ(ReadAll("a"), "xyz");
    // The freed blocks serve the next file before the container grows.
    WFILE other;
    other.Create("b");
    other.Write(data.data(), 8000);
    EXPECT_EQ(WFILE_SYSTEM::BlockCount(), 8);
}

// The free list lives in memory and starts empty after an opening, so although "a" uses one block
// of the first 8, "b" makes the container grow to 16.
TEST_F(WriteFileSystem, AfterReopeningNewWritesTakeANewGroup) {
    {
        WFILE file;
        file.Create("a");
        file.Write("1", 1);
    }
    Reopen();
    WFILE file;
    file.Create("b");
    file.Write("2", 1);
    EXPECT_EQ(WFILE_SYSTEM::BlockCount(), 16);
    file.Close();
    EXPECT_EQ(ReadAll("a"), "1");
    EXPECT_EQ(ReadAll("b"), "2");
}

// Block 0 holds "a" and 7 blocks are free; the 10 blocks of "b" use these up and force a growth,
// whose new blocks lie where the directory was stored. The copy taken while "b" is open must still
// load and show "a".
TEST_F(WriteFileSystem, GrowingKeepsTheStoredDirectoryReadable) {
    {
        WFILE file;
        file.Create("a");
        file.Write("kept", 4);
    }
    std::string atCrash;
    {
        WFILE big;
        big.Create("b");
        const std::string data = Pattern(40000);  // grows the container twice
        big.Write(data.data(), 40000);
        atCrash = Disk();  // as a power cut would leave it, before b is closed
    }
    SetDisk(atCrash);
    EXPECT_EQ(ReadAll("a"), "kept");
}

// Position 4090 leaves 6 bytes in the first block, so the read of 64 takes the other 58 from the
// second. At 4990 of 5000, Read answers the 10 bytes left, not the length asked for.
TEST_F(WriteFileSystem, ReadsStopAtTheSizeAndSeekFollowsTheChain) {
    WFILE file;
    file.Create("a");
    const std::string data = Pattern(5000);
    file.Write(data.data(), 5000);
    file.Seek(4090);
    char buffer[64] = {};
    EXPECT_EQ(file.Read(buffer, 64), 64);
    EXPECT_EQ(std::string(buffer, 64), data.substr(4090, 64));
    file.Seek(4990);
    EXPECT_EQ(file.Read(buffer, 64), 10);
    WFILE missing;
    missing.Open("nothing");
    EXPECT_EQ(missing.IsOpen(), 0);
    EXPECT_EQ(missing.Read(buffer, 4), 0);
}

// The text is longer than a header, so it is refused for its signature and not for its length; the
// container opened in its place must take and keep new files.
TEST_F(WriteFileSystem, ForeignSignatureReadsAsEmpty) {
    SetDisk("NOTAPWF0000000000000000000000000");
    EXPECT_EQ(ReadAll("a"), "<missing>");
    WFILE file;
    file.Create("a");
    file.Write("new", 3);
    file.Close();
    Reopen();
    EXPECT_EQ(ReadAll("a"), "new");
}

TEST_F(WriteFileSystem, ANewContainerIsTheOwnersOnly) {
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(Disk(), std::string("PWF\x01", 4) + std::string(12, '\0'));
}

TEST_F(WriteFileSystem, BrokenChainsAndLyingCountsAreDropped) {
    {
        // Both handles are open at once and end in reverse order: "b" stores the container first,
        // and "a" has to store it again for its own size and first block.
        WFILE a, b;
        a.Create("a");
        a.Write("aa", 2);
        b.Create("b");
        b.Write("bb", 2);
    }
    std::string disk = Disk();
    // head and links point into disk, which SetDisk only reads, so the damage done below adds up
    // from one step to the next.
    auto* head = reinterpret_cast<unsigned char*>(disk.data());
    const int blocks = CORE::LoadLEInt32(head + 8);
    auto* links = head + 16 + 4096 * blocks + CORE::LoadLEInt32(head + 4);
    // Block 0 links to itself: the entry on it is dropped, the other stays.
    CORE::StoreLEInt32(links, 0);
    SetDisk(disk);
    const bool aGone = ReadAll("a") == "<missing>";
    const bool bGone = ReadAll("b") == "<missing>";
    EXPECT_NE(aGone, bGone);
    // A link out of range drops its entry too.
    CORE::StoreLEInt32(links, 1000);
    SetDisk(disk);
    EXPECT_NE(ReadAll("a") == "<missing>", ReadAll("b") == "<missing>");
    // A block count past the file's end reads as empty.
    CORE::StoreLEInt32(head + 8, 1 << 20);
    SetDisk(disk);
    EXPECT_EQ(ReadAll("a"), "<missing>");
    EXPECT_EQ(ReadAll("b"), "<missing>");
}

// ---- damaged containers, written field by field ----

struct FIXTURE_ENTRY {
    std::int32_t first;
    std::int32_t size;
    std::string name;
};

// A container: header (with the counts given, or the true ones), the blocks,
// the directory and the link table.
std::string Container(const std::vector<std::string>& blocks, const std::vector<FIXTURE_ENTRY>& entries,
                      const std::vector<std::int32_t>& links) {
    std::string directory;
    for (const FIXTURE_ENTRY& entry : entries) {
        unsigned char head[8];
        CORE::StoreLEInt32(head, entry.first);
        CORE::StoreLEInt32(head + 4, entry.size);
        directory.append(reinterpret_cast<const char*>(head), 8);
        directory += entry.name;
        directory += '\0';
    }
    // Sizes and counts are taken from the arguments, so the header fits what follows it; a test
    // that wants a false field overwrites it in the result.
    unsigned char header[16] = {'P', 'W', 'F', 1};
    CORE::StoreLEInt32(header + 4, static_cast<std::int32_t>(directory.size()));
    CORE::StoreLEInt32(header + 8, static_cast<std::int32_t>(blocks.size()));
    CORE::StoreLE16(header + 12, static_cast<std::uint32_t>(entries.size()));
    std::string bytes(reinterpret_cast<const char*>(header), 16);
    for (const std::string& block : blocks) {
        std::string padded = block;
        padded.resize(4096, '\0');
        bytes += padded;
    }
    bytes += directory;
    // One link per block is expected, in block order: the block count in the header comes from
    // blocks, not from links.
    for (std::int32_t link : links) {
        unsigned char word[4];
        CORE::StoreLEInt32(word, link);
        bytes.append(reinterpret_cast<const char*>(word), 4);
    }
    return bytes;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<missing>");
}

TEST_F(WriteFileSystem, AnUnreadableContainerIsKeptAsideAndNeverOverwritten) {
    const std::string good = Container({"prefs"}, {{0, 5, "vexgame.cnf"}}, {-1});
    // Changes one header field in a copy: offset 4 is the directory size, 8 the block count and 12
    // the 16-bit entry count. good is 16 + 4096 + 20 + 4 = 4136 bytes long, so dropping its last 2
    // bytes cuts the link table.
    auto withField = [&](int offset, std::int32_t value, bool sixteen = false) {
        std::string bytes = good;
        auto* at = reinterpret_cast<unsigned char*>(bytes.data()) + offset;
        if (sixteen)
            CORE::StoreLE16(at, static_cast<std::uint32_t>(value));
        else
            CORE::StoreLEInt32(at, value);
        return bytes;
    };
    struct CASE {
        const char* what;
        std::string bytes;
    };
    std::string foreign = good;
    foreign[0] = 'X';
    std::string version = good;
    version[3] = 2;
    const CASE cases[] = {
        {"foreign signature", foreign},
        {"another version", version},
        {"block count beyond the file", withField(8, 1000)},
        {"directory beyond the file", withField(4, 1 << 20)},
        {"negative block count", withField(8, -1)},
        {"more entries counted than recorded", withField(12, 3, true)},
        {"cut inside the header", good.substr(0, 10)},
        {"cut inside the link table", good.substr(0, good.size() - 2)},
    };
    const std::string fresh = std::string("PWF\x01", 4) + std::string(12, '\0');
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        WFILE_SYSTEM::Close();
        for (const char* old : {".bad", ".bad.1", ".bad.2"}) std::remove((path_ + old).c_str());
        // The first damaged container is kept as ".bad"; the next, with that
        // name taken, as ".bad.1", the first left as it was.
        for (const char* kept : {".bad", ".bad.1"}) {
            SetDisk(c.bytes);
            EXPECT_EQ(WFILE_SYSTEM::LastOpen(), WFILE_SYSTEM::OPENED::KeptAside);
            EXPECT_EQ(std::string(WFILE_SYSTEM::KeptAsidePath().c_str()), path_ + kept);
            EXPECT_EQ(FileBytes(path_ + kept), c.bytes);
            EXPECT_EQ(Disk(), fresh);
            // The case with too many entries counted reads "vexgame.cnf" before it fails; that
            // entry must not show up in the new container.
            EXPECT_EQ(ReadAll("vexgame.cnf"), "<missing>");
        }
        EXPECT_EQ(FileBytes(path_ + ".bad"), c.bytes);
        // The new container works.
        {
            WFILE file;
            file.Create("vexgame.cnf");
            file.Write("new", 3);
        }
        Reopen();
        EXPECT_EQ(WFILE_SYSTEM::LastOpen(), WFILE_SYSTEM::OPENED::Read);
        EXPECT_EQ(ReadAll("vexgame.cnf"), "new");
    }
    // Readable ones are read in place: a good one, and an empty file.
    SetDisk(good);
    EXPECT_EQ(WFILE_SYSTEM::LastOpen(), WFILE_SYSTEM::OPENED::Read);
    EXPECT_EQ(ReadAll("vexgame.cnf"), "prefs");
    SetDisk("");
    EXPECT_EQ(WFILE_SYSTEM::LastOpen(), WFILE_SYSTEM::OPENED::Read);
    EXPECT_EQ(Disk(), fresh);
}

TEST_F(WriteFileSystem, AnEntryWithABrokenChainIsKeptUntilWrittenAnew) {
    // "broken" starts on block 1, whose link is no block (-5).
    SetDisk(Container({"abc", "keep me"}, {{0, 3, "good"}, {1, 5000, "broken"}}, {-1, -5}));
    EXPECT_EQ(WFILE_SYSTEM::LastOpen(), WFILE_SYSTEM::OPENED::Read);
    EXPECT_EQ(ReadAll("broken"), "<missing>");
    EXPECT_EQ(ReadAll("good"), "abc");
    // Saves that rewrite other entries and grow the container.
    {
        WFILE file;
        // Create finds the existing entry and Write starts at position 0. Three blocks are needed
        // and block 0 is in hand, so the container grows from 2 to 10 blocks and the chain becomes
        // 0, 2, 3.
        file.Create("good");
        file.Write(Pattern(9000).data(), 9000);
    }
    WFILE_SYSTEM::Flush();
    Reopen();
    EXPECT_EQ(ReadAll("good"), Pattern(9000));
    // The broken record and its block are as they were, field by field.
    const std::string disk = Disk();
    const auto* head = reinterpret_cast<const unsigned char*>(disk.data());
    const std::int32_t blocks = CORE::LoadLEInt32(head + 8);
    const std::int32_t directorySize = CORE::LoadLEInt32(head + 4);
    const std::size_t directoryAt = 16 + 4096 * static_cast<std::size_t>(blocks);
    const std::string directory = disk.substr(directoryAt, static_cast<std::size_t>(directorySize));
    // The closing zero is part of the search, so a longer name that starts with "broken" does not
    // match; the record's two numbers are the 8 bytes before the name.
    const std::size_t name = directory.find(std::string("broken") + '\0');
    ASSERT_NE(name, std::string::npos);
    ASSERT_GE(name, 8u);
    const auto* record = reinterpret_cast<const unsigned char*>(directory.data()) + name - 8;
    EXPECT_EQ(CORE::LoadLEInt32(record), 1);
    EXPECT_EQ(CORE::LoadLEInt32(record + 4), 5000);
    EXPECT_EQ(CORE::LoadLE16(head + 12), 2u);
    EXPECT_EQ(CORE::LoadLEInt32(head + directoryAt + directorySize + 4), -5) << "block 1's link";
    EXPECT_EQ(ReadAll("broken"), "<missing>");
    EXPECT_EQ(disk.substr(16 + 4096, 7), "keep me");
    // Written anew, the entry replaces the kept record.
    {
        WFILE file;
        // The kept record is not found by name, so Create adds an entry, and adding drops the
        // record; the count stays 2.
        file.Create("broken");
        file.Write("new", 3);
    }
    Reopen();
    EXPECT_EQ(ReadAll("broken"), "new");
    const std::string after = Disk();
    const auto* afterHead = reinterpret_cast<const unsigned char*>(after.data());
    EXPECT_EQ(CORE::LoadLE16(afterHead + 12), 2u) << "one record of that name";
}

}  // namespace

namespace {

// A file grown within its one block keeps its new length through a close and
// a reopening of the container; a handle Open could not open writes nothing
// and takes no block.
TEST_F(WriteFileSystem, GrowthWithinTheBlockSurvivesAndAFailedOpenWritesNothing) {
    {
        WFILE file;
        file.Create("grown");
        file.Write("abc", 3);
    }
    {
        WFILE file;
        file.Open("grown");
        ASSERT_EQ(file.IsOpen(), 1);
        // Appends at the end: 3 + 5 bytes stay in one block, so the size is all that changes in
        // the entry.
        file.Seek(file.GetSize());
        file.Write("defgh", 5);
    }
    Reopen();
    EXPECT_EQ(ReadAll("grown"), "abcdefgh");

    const int blocks = WFILE_SYSTEM::BlockCount();
    WFILE missing;
    missing.Open("absent");
    EXPECT_EQ(missing.IsOpen(), 0);
    EXPECT_EQ(missing.Write("x", 1), 0);
    missing.Close();
    EXPECT_EQ(WFILE_SYSTEM::BlockCount(), blocks);
    EXPECT_EQ(ReadAll("absent"), "<missing>");
}

}  // namespace
