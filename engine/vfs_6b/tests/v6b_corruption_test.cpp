// Damaged 6B volumes: every truncation of a real volume, and a byte flipped
// at every offset of its headers, its tables (FAT, MFT, GSP) and its
// string lists, end in an error of the I/O family or in a volume that reads,
// never in a crash or another kind of failure.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "v6b_folder_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/tests/fault_test_support.h"
#include "vfs_6b/cluster_table.h"
#include "vfs_6b/folder_6b.h"

using V6B_TEST::BYTES;

namespace {

class V6bCorruptionTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }

    // A volume with data in all three forms, string lists, folder classes,
    // a deleted and a replaced file, and nested folders.
    void MakeVolume() {
        GCPTR<VFS::OFILE> file = V6B_TEST::MemFile("real");
        {
            GCPTR<VFS::ENUMERATOR> root = new VFS::FOLDER_6B(file, true, false);
            FAULT_TEST::Put(*root, "tiny", "abc");
            FAULT_TEST::Put(*root, "ext\\twenty", std::string(20, 'e'));
            FAULT_TEST::Put(*root, "deep\\er\\chain.bin", std::string(3000, 'c'));
            GCPTR<VFS::OFILE> pooled = root->CreateFile("pooled", VFS::CREATE);
            for (const char* text : {"one", "two", "three"}) pooled->WritePoolString(text);
            pooled->SetFolderClasses("CLASS", "CLASS6");
            pooled.Release();
            GCPTR<VFS::OFILE> many = root->CreateFile("many", VFS::CREATE);
            for (int i = 0; i < 17; ++i) many->WritePoolString(("entry " + std::to_string(i)).c_str());
            many.Release();
            FAULT_TEST::Put(*root, "gone", "x");
            root->Delete("gone");
            FAULT_TEST::Put(*root, "tiny", "again");
            root->FlushCache();
        }
        image_ = V6B_TEST::Contents(*file);
        // The bytes worth damaging: the two headers, the FAT and the clusters
        // of the MFT, the GSP and the string lists (owners below 8 and the
        // chains no file data lives in).
        GCPTR<VFS::FOLDER_6B> root = V6B_TEST::Root(file);
        const VFS6B::CLUSTER_TABLE& table = root->GetVolume().GetClusterTable();
        for (std::size_t at = 0; at < 256; ++at) offsets_.insert(at);
        const std::size_t fat = 128 + static_cast<std::size_t>(V6B_TEST::I32(image_, 128 + 0x10));
        for (std::size_t at = fat; at < image_.size(); ++at) offsets_.insert(at);
        const int dataChain = V6B_TEST::FileRecord(root->GetVolume(), "deep\\er\\chain.bin")
                                  .slot[VFS6B::FILE_HELPER::DATA_SLOT];
        for (int i = 1; i < table.GetClusterCount(); ++i) {
            if (table.GetOwner(i) == 0 || i == dataChain)
                continue;
            const std::size_t start = 256 + static_cast<std::size_t>(table.GetClusterOffset(i));
            for (std::size_t at = start; at < start + static_cast<std::size_t>(table.GetClusterSize(i)); ++at)
                offsets_.insert(at);
        }
    }

    // Opens the image and reads every file, pool string and class in it;
    // answers "ok" or the message of the I/O error met.
    static std::string OpenAndReadAll(const BYTES& image) {
        GCPTR<VFS::OFILE> file = V6B_TEST::MemFile("damaged");
        V6B_TEST::Replace(*file, image);
        try {
            GCPTR<VFS::ENUMERATOR> root = new VFS::FOLDER_6B(file, false, false);
            try {
                FAULT_TEST::Contents(*root);
                for (const char* name : {"pooled", "many"}) {
                    GCPTR<VFS::IFILE> pooled = root->OpenFile(name, 0);
                    VFS::STRING_ARRAY strings;
                    pooled->GetPoolStrings(strings);
                    pooled->GetFolderClass();
                }
            } catch (const CORE::IOException&) {
                root->FlushCache();
                throw;
            }
            root->FlushCache();
        } catch (const CORE::IOException& error) {
            return error.Message().c_str();
        }
        return "ok";
    }

    BYTES image_;
    std::set<std::size_t> offsets_;
};

TEST_F(V6bCorruptionTest, EveryTruncationRaisesAnIOError) {
    MakeVolume();
    ASSERT_EQ(OpenAndReadAll(image_), "ok");
    for (std::size_t length = 0; length < image_.size(); ++length) {
        const BYTES cut(image_.begin(), image_.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(OpenAndReadAll(cut), "ok") << "cut at " << length;
    }
}

TEST_F(V6bCorruptionTest, EveryDamagedByteOfHeadersAndTablesIsReadOrRefused) {
    MakeVolume();
    ASSERT_GT(offsets_.size(), 256u + 4 * 32u);  // headers, FAT and table clusters
    for (unsigned char mask : {0xFF, 0x01, 0x80}) {
        for (std::size_t at : offsets_) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << static_cast<int>(mask));
            BYTES damaged = image_;
            damaged[at] = static_cast<unsigned char>(damaged[at] ^ mask);
            OpenAndReadAll(damaged);  // either outcome; exceptions outside the I/O family fail the test
        }
    }
}

}  // namespace
