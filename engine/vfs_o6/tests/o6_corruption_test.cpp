// Damaged O6 folder files: every truncation and damaged byte of a real
// container ends in an error of the I/O family, never in a crash; the
// checks of the cluster table name what they found.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "o6_test_support.h"
#include "testing/corruption_sweep.h"
#include "vfs/exceptions.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/o6_format.h"

using VFS_TEST::MessageOf;

namespace {

class O6CorruptionTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }

    // A container with sub-folders, pool strings and class names.
    std::string RealContainer() {
        GCPTR<VFS::OFILE> container = O6_TEST::MemFile("real.o6");
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
        O6_TEST::WriteFile(*folder, "a.txt", "alpha");
        O6_TEST::WriteFile(*folder, "sub\\b.bin", std::string(300, 'b'));
        O6_TEST::WriteFile(*folder, "sub\\deeper\\c", "sea");
        GCPTR<VFS::OFILE> pooled = folder->CreateFile("pooled", VFS::CREATE);
        pooled->WritePoolString("pool entry");
        pooled->SetFolderClasses("CLASS", "CLASS6");
        pooled.Release();
        folder->Delete("a.txt");
        O6_TEST::WriteFile(*folder, "a.txt", "again");
        O6_TEST::Close(folder);
        return O6_TEST::Bytes(*container);
    }

    // Opens the image and reads everything in it; answers "ok" or the
    // message of the I/O error met.
    std::string OpenAndReadAll(const std::string& image) {
        GCPTR<VFS::OFILE> file = O6_TEST::MemFile("damaged.o6");
        O6_TEST::SetBytes(*file, image);
        try {
            GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(file, 0, 0);
            try {
                O6_TEST::Contents(*folder);
            } catch (const CORE::IOException&) {
                O6_TEST::Close(folder);
                throw;
            }
            O6_TEST::Close(folder);
        } catch (const CORE::IOException& error) {
            return error.Message().c_str();
        }
        return "ok";
    }
};

TEST_F(O6CorruptionTest, EveryTruncationRaisesAnIOError) {
    const std::string image = RealContainer();
    ASSERT_EQ(OpenAndReadAll(image), "ok");
    TESTING::ForEachTruncation(image, [&](const std::string& cut, size_t length) {
        EXPECT_NE(OpenAndReadAll(cut), "ok") << "cut at " << length;
    });
}

TEST_F(O6CorruptionTest, EveryDamagedByteIsReadOrRefusedWithoutACrash) {
    const std::string image = RealContainer();
    // Either outcome; exceptions outside the I/O family fail the test.
    TESTING::ForEachFlippedByte(image, [&](const std::string& damaged, size_t) { OpenAndReadAll(damaged); });
}

// The one-file container of the layout test: table at 149, the chain record
// at 212 (see TheStoredLayoutIsByteExact).
TEST_F(O6CorruptionTest, TableChecksNameTheirFinding) {
    GCPTR<VFS::OFILE> container = O6_TEST::MemFile("one.o6");
    {
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
        O6_TEST::WriteFile(*folder, "a.txt", "0123456789");
        O6_TEST::Close(folder);
    }
    const std::string image = O6_TEST::Bytes(*container);
    ASSERT_EQ(image.size(), 245u);
    struct CASE {
        int at;
        int value;
        bool byte;
        const char* message;
    };
    const CASE cases[] = {
        {17, -1, false, "invalid cluster table position -1"},
        {17, 246, false, "invalid cluster table position 246"},
        {149, 22, true, "invalid cluster table signature"},
        {150, 'o', true, "invalid cluster table signature"},
        {173, 0, false, "invalid cluster table (cluster sizes)"},
        {177, 1 << 30, false, "invalid cluster table (cluster sizes)"},
        {185, 0x7fffffff, false, "invalid cluster table (cluster count)"},
        {189, 129, false, "invalid cluster table (clusters overlap the table)"},
        {189, 0, false, "invalid cluster table (cluster size)"},
        {193, 1, false, "invalid cluster table (free cluster)"},
        {197, -1, false, "invalid cluster table (string count)"},
        {201, 0, true, "invalid cluster table (string)"},
        {208, 2, false, "invalid cluster table (chain count)"},
        {213, 1, false, "invalid cluster table (chain name)"},
        {217, -2, false, "invalid cluster table (chain class)"},
        {225, 11, false, "invalid cluster table (chain size)"},
        {229, -1, false, "invalid cluster table (chain size)"},
        {233, 1000, false, "invalid cluster table (chain length)"},
        {237, 1, false, "invalid cluster table (chain cluster)"},
        {241, 1, false, "invalid cluster table (chain pool)"},
    };
    for (const CASE& c : cases) {
        std::string damaged = image;
        if (c.byte) {
            damaged[static_cast<size_t>(c.at)] = static_cast<char>(c.value);
        } else {
            unsigned char bytes[4];
            VFS::EncodeInt32(bytes, c.value);
            damaged.replace(static_cast<size_t>(c.at), 4, reinterpret_cast<char*>(bytes), 4);
        }
        EXPECT_NE(OpenAndReadAll(damaged).find(c.message), std::string::npos) << "at " << c.at;
    }
    // A chain claiming a cluster of the free list, and a cluster above the maximum.
    {
        GCPTR<VFS::OFILE> file = O6_TEST::MemFile("shared.o6");
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(file, VFS::TRUNCATE, 0);
        O6_TEST::WriteFile(*folder, "x", "x");
        O6_TEST::WriteFile(*folder, "y", "y");
        folder->Delete("x");
        O6_TEST::Close(folder);
        std::string damaged = O6_TEST::Bytes(*file);
        // Table: signature 24, sizes 12, N=2 and two sizes, M=1 and cluster 0,
        // K=2 strings "x" "y" (3 bytes each), C=1, chain y: its cluster at +33.
        const size_t table = static_cast<size_t>(
            VFS::DecodeInt32(reinterpret_cast<const unsigned char*>(damaged.data()) + 17));
        const size_t cluster = table + 24 + 12 + 12 + 8 + 4 + 6 + 4 + 1 + 24;
        ASSERT_EQ(damaged[cluster], 1);
        damaged[cluster] = 0;
        EXPECT_NE(OpenAndReadAll(damaged).find("invalid cluster table (chain cluster)"), std::string::npos);
    }
}

}  // namespace
