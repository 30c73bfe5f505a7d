#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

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
    void SetDisk(const std::string& bytes) {
        WFILE_SYSTEM::Close();
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(WFILE_SYSTEM::Open(path_.c_str()), 1);
    }
    static std::string Pattern(int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += static_cast<char>(i * 7 + i / 251);
        return bytes;
    }
    static std::string ReadAll(const char* name) {
        WFILE file;
        file.Open(name);
        std::string bytes(static_cast<std::size_t>(file.IsOpen() != 0 ? file.GetSize() : 0), '\0');
        file.Read(bytes.data(), static_cast<int>(bytes.size()));
        return file.IsOpen() != 0 ? bytes : "<missing>";
    }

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
        WFILE a, b;
        a.Create("a");
        a.Write("aa", 2);
        b.Create("b");
        b.Write("bb", 2);
    }
    std::string disk = Disk();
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

}  // namespace
