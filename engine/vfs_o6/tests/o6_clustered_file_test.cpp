// Files of an O6 folder file: cluster-by-cluster reading and writing,
// sharing rules, seeking, pools and class names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "o6_test_support.h"
#include "vfs/exceptions.h"
#include "vfs_o6/cluster_table.h"
#include "vfs_o6/enumerator6.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

class O6ClusteredFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        container_ = O6_TEST::MemFile("files.o6");
        folder_ = new VFS::ENUMERATOR6(container_, VFS::TRUNCATE, 0);
    }
    void TearDown() override {
        if (folder_)
            O6_TEST::Close(folder_);
        VFS::FlushFolderCaches();
    }

    // The cast holds because SetUp and Reopen make nothing but ENUMERATOR6 objects. The table
    // belongs to the present folder_, so ask for it again after Reopen.
    VFS::CLUSTER_TABLE6& Table() { return *static_cast<VFS::ENUMERATOR6*>(folder_.Get())->GetTable(); }
    std::vector<int> ClusterSizes(const char* name) {
        std::vector<int> sizes;
        // The name must exist: FindChain answers -1 for an unknown one, and GetChain would get
        // that as its row.
        const int row = Table().FindChain(name);
        for (int cluster : Table().GetChain(row).clusters) sizes.push_back(Table().GetClusterSize(cluster));
        return sizes;
    }
    // Closes the folder and loads it again from the same container, without TRUNCATE, so that
    // later checks see what was really stored.
    void Reopen() {
        O6_TEST::Close(folder_);
        folder_ = new VFS::ENUMERATOR6(container_, 0, 0);
    }
    static std::string Pattern(int n) {
        std::string text(static_cast<size_t>(n), '\0');
        // i * 7 alone repeats every 256 bytes, which would make all the 16384-byte clusters alike.
        // The i / 251 term shifts the values, so a cluster read from the wrong place shows up.
        for (int i = 0; i < n; ++i) text[static_cast<size_t>(i)] = static_cast<char>(i * 7 + i / 251);
        return text;
    }

    GCPTR<VFS::OFILE> container_;
    GCPTR<VFS::ENUMERATOR> folder_;
};

TEST_F(O6ClusteredFileTest, OneLargeWriteTakesMaximumClustersThenARoundedOne) {
    const std::string content = Pattern(40000);
    WriteText(*folder_->CreateFile("big", VFS::CREATE), content);
    // The single write is split over three clusters: 40000 - 2 * 16384 = 7232 bytes are left for
    // the last, rounded up to 7296.
    EXPECT_EQ(ClusterSizes("big"), (std::vector<int>{16384, 16384, 7296}));
    EXPECT_EQ(Table().GetChain(Table().FindChain("big")).slack, 64);
    EXPECT_EQ(ReadAll(*folder_->OpenFile("big", 0)), content);
    Reopen();
    GCPTR<VFS::IFILE> file = folder_->OpenFile("BIG", 0);
    EXPECT_EQ(file->GetSize(), 40000);
    EXPECT_EQ(ReadAll(*file), content);
}

TEST_F(O6ClusteredFileTest, SmallWritesShareOneClusterThroughItsSlack) {
    GCPTR<VFS::OFILE> file = folder_->CreateFile("small", VFS::CREATE);
    WriteText(*file, "0123456789");
    EXPECT_EQ(Table().GetChain(0).slack, 118);
    WriteText(*file, "abcdefghij");
    EXPECT_EQ(Table().GetChain(0).slack, 108);
    EXPECT_EQ(Table().GetClusterCount(), 1);
    // Overwriting two bytes in the middle must neither move the end nor cut the tail: the file
    // keeps its 20 bytes.
    file->Seek(5);
    WriteText(*file, "XY");  // inside the file
    file.Release();
    EXPECT_EQ(ReadAll(*folder_->OpenFile("small", 0)), "01234XY789abcdefghij");
}

TEST_F(O6ClusteredFileTest, AReaderBlocksAWritersFlushAndATruncatingOpen) {
    WriteText(*folder_->CreateFile("f", VFS::CREATE), "original");
    GCPTR<VFS::IFILE> reader = folder_->OpenFile("f", 0);
    // Without TRUNCATE a writer may open beside a reader. The conflict is raised only when written
    // bytes have to be flushed to the cluster.
    GCPTR<VFS::OFILE> writer = folder_->CreateFile("f", VFS::CREATE);
    EXPECT_NE(MessageOf<VFS::SharingException>([&] {
                  WriteText(*writer, "NEW");
              }).find("files.o6\\f: cant flush cluster: sharing violation (O6R6)"),
              std::string::npos);
    EXPECT_NE(MessageOf<VFS::SharingException>([&] {
                  folder_->CreateFile("f", VFS::CREATE | VFS::TRUNCATE);
              }).find("f: cant truncate: sharing violation (O6R6)"),
              std::string::npos);
    EXPECT_EQ(ReadAll(*reader), "original");

    // The refusals left the counters right: alone again, the writer flushes.
    reader.Release();
    // The refused flush kept "NEW" in the writer, so finishing the write now stores it over the
    // first three bytes of "original". This would fail if the refused truncating open above had
    // stayed counted.
    writer->FinishWrite(1);
    writer.Release();
    EXPECT_EQ(ReadAll(*folder_->OpenFile("f", 0)), "NEWginal");
}

TEST_F(O6ClusteredFileTest, TwoWritersCannotReadClusters) {
    WriteText(*folder_->CreateFile("f", VFS::CREATE), "content");
    GCPTR<VFS::OFILE> first = folder_->CreateFile("f", 0);
    GCPTR<VFS::OFILE> second = folder_->CreateFile("f", 0);
    char byte;
    // Opening two writers is allowed, but neither may read a cluster while the other is open.
    EXPECT_NE(MessageOf<VFS::SharingException>([&] {
                  first->Read(&byte, 1);
              }).find("cant read cluster: sharing violation (O6R6)"),
              std::string::npos);
    second.Release();
    // The refused read did not move the position, so the first byte comes now.
    EXPECT_EQ(first->Read(&byte, 1), 1);
    EXPECT_EQ(byte, 'c');
}

TEST_F(O6ClusteredFileTest, SeekingStopsAtTheSize) {
    WriteText(*folder_->CreateFile("f", VFS::CREATE), "0123456789");
    // The same rules are checked on a file opened for reading and then on one opened for writing.
    for (int writer = 0; writer < 2; ++writer) {
        GCPTR<VFS::IFILE> file =
            writer ? GCPTR<VFS::IFILE>(folder_->CreateFile("f", 0)) : folder_->OpenFile("f", 0);
        // The end itself, 10, is a valid position where a read answers 0; 11 is refused. A
        // negative target is refused too, with 0 named as the nearest valid position.
        file->Seek(10);
        char buffer[4];
        EXPECT_EQ(file->Read(buffer, 4), 0);
        EXPECT_NE(MessageOf<CORE::IOException>([&] {
                      file->Seek(11);
                  }).find("f: cant seek to 11(th) byte (actually can seek to 10(th) byte) (O6R6)"),
                  std::string::npos);
        EXPECT_NE(MessageOf<CORE::IOException>([&] { file->Seek(-1); }).find("actually can seek to 0(th)"),
                  std::string::npos);
        // Goes to 10 - 3 = 7, so a read of four bytes gets only three.
        file->SeekFromEnd(3);
        EXPECT_EQ(file->Read(buffer, 4), 3);
        EXPECT_EQ(std::string(buffer, 3), "789");
        // A negative count skips backwards, from 10 to 3, and is answered as it was given.
        EXPECT_EQ(file->Read(nullptr, -7), -7);  // a null buffer skips
        EXPECT_EQ(file->Tell(), 3);
    }
}

TEST_F(O6ClusteredFileTest, TruncateCutsAtThePositionAndFreesTheRest) {
    GCPTR<VFS::OFILE> file = folder_->CreateFile("f", VFS::CREATE);
    WriteText(*file, Pattern(300));
    file->Seek(100);
    file->Truncate();
    EXPECT_EQ(file->GetSize(), 100);
    // 300 bytes took one cluster of 384. Cutting to 100 still ends inside it, so the cluster stays
    // whole and merely gains slack.
    EXPECT_EQ(ClusterSizes("f"), (std::vector<int>{384}));
    // The position is still 100 after the cut, so the new text follows directly on the kept bytes.
    WriteText(*file, "tail");
    file.Release();
    EXPECT_EQ(ReadAll(*folder_->OpenFile("f", 0)), Pattern(100) + "tail");
}

TEST_F(O6ClusteredFileTest, SubFolderChainsOpenAsFilesOnlyRaw) {
    WriteText(*folder_->OpenFolder("sub", VFS::CREATE)->CreateFile("inner", VFS::CREATE), "inside");
    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  folder_->OpenFile("sub", 0);
              }).find("sub: cant open folder as file without RAW flag"),
              std::string::npos);
    // The check has to come before the truncation, or the refused call would empty the sub-folder.
    // The last read of this test proves that it did not.
    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  folder_->CreateFile("sub", VFS::CREATE | VFS::TRUNCATE);
              }).find("cant open folder as file without RAW flag"),
              std::string::npos);
    // The refused open closed the cached sub-folder first, which saved it:
    // its table lies right after its one cluster.
    const std::string raw = ReadAll(*folder_->OpenFile("sub", VFS::RAW));
    // 0x10 is the signature's length, 15 characters and the closing zero. 0x95 is the table
    // position, 149: the 21 header bytes plus one cluster of 128.
    EXPECT_EQ(raw.substr(0, 21), std::string("\x10Oxlin folder v6\0\x95\0\0\0", 21));
    Reopen();
    // The refused truncating open emptied nothing.
    EXPECT_EQ(ReadAll(*folder_->OpenFile("sub\\inner", 0)), "inside");
}

TEST_F(O6ClusteredFileTest, PoolStringsAndClassNamesAreKeptInTheTable) {
    GCPTR<VFS::OFILE> file = folder_->CreateFile("tex", VFS::CREATE);
    // A string already in the pool answers its old index instead of a second entry, and an empty
    // one takes no entry and answers -1. That leaves two strings, so index 2 is out of range
    // below.
    EXPECT_EQ(file->WritePoolString("first"), 0);
    EXPECT_EQ(file->WritePoolString("second"), 1);
    EXPECT_EQ(file->WritePoolString("first"), 0);
    EXPECT_EQ(file->WritePoolString(""), -1);
    file->SetFolderClasses("TEXTURE", "TEX6");
    EXPECT_NE(MessageOf<VFS::UnsupportedOperationException>([&] {
                  folder_->CreateFile("z", VFS::COMPRESSED);
              }).find("z: COMPRESSED attribute is not supported (O6R6)"),
              std::string::npos);
    file.Release();
    Reopen();
    GCPTR<VFS::IFILE> read = folder_->OpenFile("tex", 0);
    EXPECT_EQ(read->ReadPoolString(1), "second");
    EXPECT_EQ(read->ReadPoolString(-1), "");
    EXPECT_NE(MessageOf<CORE::IOException>([&] { read->ReadPoolString(2); }).find("out of range"),
              std::string::npos);
    VFS::STRING_ARRAY pool;
    // Filled beforehand to show that GetPoolStrings replaces the contents of the array and does
    // not append to them.
    pool.Add("stale");
    read->GetPoolStrings(pool);
    ASSERT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool[0], "first");
    EXPECT_EQ(read->GetFolderClass(), "TEXTURE");
    EXPECT_EQ(read->GetFolderClass6(), "TEX6");
    EXPECT_EQ(read->GetCreationTime(), 0u);
    EXPECT_EQ(read->IsReadOnly(), 1);
    EXPECT_EQ(read->GetHandle(), -1);
}

}  // namespace
