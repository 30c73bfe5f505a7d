// 6B data files: the cluster table, its validation and cluster chains.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "v6b_test_support.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/cluster_table.h"
#include "vfs_6b/volume_exceptions.h"

using namespace V6B_TEST;
using VFS6B::CLUSTER_FILE;
using VFS6B::CLUSTER_TABLE;

namespace {

constexpr int FILE_OWNER = 8;

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override { file_ = MemFile("clusters"); }

    // A new table at D = 0 of the test file.
    GCPTR<CLUSTER_TABLE> NewTable() {
        return new CLUSTER_TABLE(GCPTR<VFS::IFILE>(file_.Get()), 0, false, true);
    }
    GCPTR<CLUSTER_TABLE> OpenTable() {
        return new CLUSTER_TABLE(GCPTR<VFS::IFILE>(file_.Get()), 0, false, false);
    }

    // Writes a chain of the given bytes for an owner; answers its first cluster.
    static int WriteChain(const GCPTR<CLUSTER_TABLE>& table, int owner, const BYTES& data) {
        int cursor = -1;
        GCPTR<CLUSTER_FILE> chain = new CLUSTER_FILE(table, owner, 0, false, &cursor);
        chain->Write(cursor, 0, data.data(), static_cast<int>(data.size()));
        return chain->GetFirstCluster();
    }

    static BYTES ReadChain(const GCPTR<CLUSTER_TABLE>& table, int owner, int first) {
        int cursor = -1;
        GCPTR<CLUSTER_FILE> chain = new CLUSTER_FILE(table, owner, first, false, &cursor);
        BYTES data(static_cast<std::size_t>(chain->GetSize()));
        EXPECT_EQ(chain->Read(cursor, 0, data.data(), static_cast<int>(data.size())), chain->GetSize());
        return data;
    }

    static BYTES Pattern(int size, int seed) {
        BYTES data(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i)
            data[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 7 + seed);
        return data;
    }

    // Where the arrays start in the file (D = 0).
    std::size_t ArraysAt() { return static_cast<std::size_t>(I32(Contents(*file_), 0x10)) + 128; }

    GCPTR<VFS::OFILE> file_;
};

TEST_F(ClusterTest, AllocationRoundsToTheGranularityAndCapsAtTheMaximum) {
    GCPTR<CLUSTER_TABLE> table = NewTable();
    const int small = table->AllocateCluster(1, FILE_OWNER);
    EXPECT_EQ(table->GetClusterSize(small), 64);
    EXPECT_EQ(table->GetClusterSize(table->AllocateCluster(65, FILE_OWNER)), 128);
    EXPECT_EQ(table->GetClusterSize(table->AllocateCluster(100000, FILE_OWNER)), 65536);

    // A chain of 100,000 bytes takes a 65,536-byte cluster and one for the
    // rest (34,464 bytes in 34,496), ending with minus the unused bytes.
    const int first = WriteChain(table, FILE_OWNER, Pattern(100000, 1));
    const int second = table->GetLink(first);
    ASSERT_GT(second, 0);
    EXPECT_EQ(table->GetClusterSize(first), 65536);
    EXPECT_EQ(table->GetClusterSize(second), 34496);
    EXPECT_EQ(table->GetLink(second), -32);
    EXPECT_EQ(table->GetOwner(second), FILE_OWNER);

    // An exact fit ends with link 0.
    const int exact = WriteChain(table, FILE_OWNER, Pattern(128, 2));
    EXPECT_EQ(table->GetLink(exact), 0);
}

TEST_F(ClusterTest, FreeListKeepsAscendingSizesAndIsReused) {
    GCPTR<CLUSTER_TABLE> table = NewTable();
    const int a = table->AllocateCluster(128, FILE_OWNER);
    const int b = table->AllocateCluster(64, FILE_OWNER);
    const int c = table->AllocateCluster(192, FILE_OWNER);
    table->AllocateCluster(64, FILE_OWNER);  // keeps the others from being trimmed
    table->FreeCluster(c);
    table->FreeCluster(a);
    table->FreeCluster(b);
    EXPECT_EQ(Ints(table->GetFreeList()), (std::vector<int>{b, a, c}));
    EXPECT_EQ(table->GetLink(0), b);
    EXPECT_EQ(table->GetLink(b), a);
    EXPECT_EQ(table->GetLink(a), c);
    EXPECT_EQ(table->GetLink(c), 0);

    // Taken again: never larger than asked, the list relinked.
    EXPECT_EQ(table->AllocateCluster(128, 9), a);
    EXPECT_EQ(table->GetOwner(a), 9);
    EXPECT_EQ(table->GetLink(b), c);
    EXPECT_EQ(table->AllocateCluster(150, 9), b);  // 192 wanted, the search stops at the smaller one
    EXPECT_EQ(table->GetLink(0), c);
    const int appended = table->AllocateCluster(1000, 9);  // larger than all free ones
    EXPECT_EQ(appended, table->GetClusterCount() - 1);
    EXPECT_EQ(table->GetClusterSize(appended), 1024);
}

TEST_F(ClusterTest, ChainsSurviveReopeningThroughTheCache) {
    // Three file chains and a table chain written interleaved, so that cache
    // slots are evicted and written back while the work goes on.
    std::vector<int> firsts;
    std::vector<BYTES> data;
    {
        GCPTR<CLUSTER_TABLE> table = NewTable();
        std::vector<GCPTR<CLUSTER_FILE>> chains;
        std::vector<int> cursors(4, -1);
        for (int i = 0; i < 4; ++i) {
            chains.push_back(new CLUSTER_FILE(table, i == 3 ? 1 : FILE_OWNER + i, 0, false, &cursors[i]));
            data.push_back(Pattern(70000 + 1000 * i, i));
        }
        for (int piece = 0; piece < 8; ++piece) {
            for (int i = 0; i < 4; ++i) {
                const int size = static_cast<int>(data[i].size());
                const int from = size * piece / 8;
                const int to = size * (piece + 1) / 8;
                chains[i]->Write(cursors[i], from, data[i].data() + from, to - from);
            }
        }
        for (const auto& chain : chains) firsts.push_back(chain->GetFirstCluster());
    }
    GCPTR<CLUSTER_TABLE> table = OpenTable();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadChain(table, i == 3 ? 1 : FILE_OWNER + i, firsts[i]), data[i]) << i;
}

TEST_F(ClusterTest, ReadsAreClampedAndRejectPositionsPastTheEnd) {
    GCPTR<CLUSTER_TABLE> table = NewTable();
    const int first = WriteChain(table, FILE_OWNER, Pattern(300, 3));
    int cursor = 99;  // out of range: taken as 0
    GCPTR<CLUSTER_FILE> chain = new CLUSTER_FILE(table, FILE_OWNER, first, false);
    unsigned char buffer[400];
    EXPECT_EQ(chain->Read(cursor, 250, buffer, 400), 50);
    EXPECT_EQ(buffer[0], Pattern(300, 3)[250]);
    EXPECT_EQ(chain->Read(cursor, 300, buffer, 10), 0);
    EXPECT_EQ(chain->Read(cursor, 301, buffer, 10), -1);
    EXPECT_EQ(chain->Read(cursor, -1, buffer, 10), -1);
}

TEST_F(ClusterTest, ShrinkingFreesClustersAndFlushTrimsTheFile) {
    GCPTR<CLUSTER_TABLE> table = NewTable();
    const int keep = WriteChain(table, FILE_OWNER, Pattern(1000, 4));
    table->Flush();
    const int lengthWithKeep = file_->GetSize();
    int cursor = -1;
    GCPTR<CLUSTER_FILE> chain = new CLUSTER_FILE(table, FILE_OWNER + 1, 0, false, &cursor);
    chain->Write(cursor, 0, Pattern(150000, 5).data(), 150000);
    ASSERT_EQ(chain->GetClusters().Count(), 3);

    chain->Shrink(70000);  // the third cluster goes, the second keeps 4,464 bytes
    EXPECT_EQ(chain->GetClusters().Count(), 2);
    EXPECT_EQ(chain->GetSize(), 70000);
    EXPECT_EQ(table->GetLink(chain->GetClusters()[1]),
              -(table->GetClusterSize(chain->GetClusters()[1]) - 4464));
    chain->Shrink(65536);  // exactly the first cluster: link 0
    EXPECT_EQ(table->GetLink(chain->GetFirstCluster()), 0);
    chain->Shrink(0);
    EXPECT_EQ(chain->GetFirstCluster(), 0);
    EXPECT_EQ(table->GetFreeList().Count(), 3);

    // The free clusters at the end vanish, but the new table may not be
    // written over the stored one: free clusters carry it past that.
    table->Close();
    EXPECT_GT(table->GetClusterCount(), 2);
    for (int i = 2; i < table->GetClusterCount(); ++i) EXPECT_EQ(table->GetOwner(i), 0);
    EXPECT_GT(file_->GetSize(), lengthWithKeep);
    chain.Release();
    table.Release();

    // The next commit drops them and the file is as short as it can be.
    table = OpenTable();
    EXPECT_EQ(ReadChain(table, FILE_OWNER, keep), Pattern(1000, 4));
    table->FreeCluster(table->AllocateCluster(64, FILE_OWNER + 2));
    table->Close();
    EXPECT_EQ(table->GetClusterCount(), 2);
    EXPECT_TRUE(table->GetFreeList().IsEmpty());
    EXPECT_EQ(file_->GetSize(), lengthWithKeep);
    table.Release();
    EXPECT_EQ(ReadChain(OpenTable(), FILE_OWNER, keep), Pattern(1000, 4));
}

// Each damage of a stored table is refused when the table is read.
TEST_F(ClusterTest, DamagedTablesAreRefusedWhenRead) {
    struct CASE {
        const char* what;
        std::function<void(BYTES&, std::size_t arrays, int count)> damage;
        const char* message;
    };
    // Layout made below: clusters 1 (65,536 bytes, linked to 2), 2 (64, last),
    // 3 (64) and 4 (128) free, 5 in use.
    const CASE cases[] = {
        {"link beyond the table", [](BYTES& b, std::size_t at, int n) { PutI32(b, at + 4 * (n + 1), 99); },
         "invalid cluster link"},
        {"tail larger than its cluster",
         [](BYTES& b, std::size_t at, int n) { PutI32(b, at + 4 * (n + 2), -100000); },
         "invalid cluster link"},
        {"free list loop", [](BYTES& b, std::size_t at, int n) { PutI32(b, at + 4 * (n + 4), 3); },
         "broken free list"},
        {"free list through a used cluster",
         [](BYTES& b, std::size_t at, int n) { PutI32(b, at + 4 * n, 1); }, "broken free list"},
        {"cluster larger than the maximum", [](BYTES& b, std::size_t at, int) { PutI32(b, at + 4, 0x20000); },
         "invalid cluster entry"},
        {"sizes not adding up", [](BYTES& b, std::size_t at, int) { PutI32(b, at + 4, 64); },
         "cluster sizes do not match the data size"},
        {"no sentinel", [](BYTES& b, std::size_t at, int) { PutI32(b, at - 128 + 0x20, 0); },
         "too few clusters"},
        {"absurd granularity", [](BYTES& b, std::size_t at, int) { PutI32(b, at - 128 + 0x1C, 40); },
         "invalid cluster sizes"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        {
            GCPTR<CLUSTER_TABLE> table = NewTable();
            WriteChain(table, FILE_OWNER, Pattern(65600, 6));  // clusters 1 and 2
            const int a = table->AllocateCluster(64, FILE_OWNER);
            const int b = table->AllocateCluster(128, FILE_OWNER);
            table->AllocateCluster(64, FILE_OWNER);  // kept, so the free ones stay
            table->FreeCluster(a);
            table->FreeCluster(b);
        }
        BYTES bytes = Contents(*file_);
        const std::size_t arrays = ArraysAt();
        const int count = I32(bytes, arrays - 128 + 0x20);
        ASSERT_EQ(count, 6);
        c.damage(bytes, arrays, count);
        Replace(*file_, bytes);
        EXPECT_EQ(MessageOf<VFS6B::ClusterTableSignatureException>([&] { OpenTable(); }),
                  std::string("!MEM\\v6b\\clusters\\{CLUSTAB}: ") + c.message);
    }
}

TEST_F(ClusterTest, LoopingChainIsRefusedWhenOpened) {
    int first = 0;
    int last = 0;
    {
        GCPTR<CLUSTER_TABLE> table = NewTable();
        first = WriteChain(table, FILE_OWNER, Pattern(200000, 7));
        last = GCPTR<CLUSTER_FILE>(new CLUSTER_FILE(table, FILE_OWNER, first, false))->GetClusters().Last();
    }
    BYTES bytes = Contents(*file_);
    const std::size_t arrays = ArraysAt();
    const int count = I32(bytes, arrays - 128 + 0x20);
    PutI32(bytes, arrays + 4 * static_cast<std::size_t>(count + last),
           first);  // the last links back to the first
    Replace(*file_, bytes);
    GCPTR<CLUSTER_TABLE> table = OpenTable();
    EXPECT_EQ(MessageOf<VFS6B::ClusterTableSignatureException>(
                  [&] { GCPTR<CLUSTER_FILE>(new CLUSTER_FILE(table, FILE_OWNER, first, false)); }),
              "!MEM\\v6b\\clusters\\{CLUSTAB}: broken cluster chain (owner 8, cluster " +
                  std::to_string(first) + ")");
}

}  // namespace
