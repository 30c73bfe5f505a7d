// The cluster table of O6 folder files: allocation, free-list reuse,
// truncation, names and sharing counters, compaction on save.

#include <gtest/gtest.h>

#include <vector>

#include "o6_test_support.h"
#include "vfs/exceptions.h"
#include "vfs_o6/cluster_table.h"

using VFS::CLUSTER_TABLE6;
using VFS_TEST::MessageOf;

namespace {

constexpr int kCreate = CLUSTER_TABLE6::CREATE_CHAIN;

// The data area starts at byte 21; clusters are multiples of 128 bytes, up to 16384.
GCPTR<CLUSTER_TABLE6> NewTable() {
    return new CLUSTER_TABLE6(21, 128, 16384, 128);
}

std::vector<int> ClusterSizes(const CLUSTER_TABLE6& table, int row) {
    std::vector<int> sizes;
    for (int cluster : table.GetChain(row).clusters) sizes.push_back(table.GetClusterSize(cluster));
    return sizes;
}

// Extends a new chain by count bytes and answers its row.
int ChainOf(CLUSTER_TABLE6& table, const char* name, int count) {
    const int row = table.OpenChain(name, kCreate);
    int index, size, start;
    // One call adds at most one cluster, so a count above 16384 would leave the chain shorter than
    // asked. The chain also stays open, which the sharing and delete tests below count on.
    table.ExtendChain(row, count, index, size, start);
    return row;
}

TEST(O6ClusterTableTest, ExtendChainFillsTheSlackBeforeTakingClusters) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int row = table->OpenChain("a", kCreate);
    int index = -1, size = -1, start = -1;
    // Ten bytes are rounded up to a cluster of 128, and the answer is the slack left: 128 - 10 =
    // 118.
    EXPECT_EQ(table->ExtendChain(row, 10, index, size, start), 118);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(size, 128);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(table->GetChainSize(row), 10);

    EXPECT_EQ(table->ExtendChain(row, 10, index, size, start), 108);
    EXPECT_EQ(table->GetClusterCount(), 1);  // no allocation
    EXPECT_EQ(index, 0);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(table->GetChainSize(row), 20);

    const int big = table->OpenChain("b", kCreate);
    // A request above the maximum is cut to one full cluster: the chain grows by 16384, not by
    // 40000, and no slack remains. A caller that needs more has to call again.
    EXPECT_EQ(table->ExtendChain(big, 40000, index, size, start), 0);
    EXPECT_EQ(size, 16384);
    EXPECT_EQ(table->GetChainSize(big), 16384);
    // The data size adds up whole clusters, slack included, and not the 20 bytes used in "a". A
    // cluster's position is likewise 21 plus the sizes of the clusters before it.
    EXPECT_EQ(table->GetDataSize(), 128 + 16384);
    EXPECT_EQ(table->GetClusterPosition(big, 0), 21 + 128);
}

TEST(O6ClusterTableTest, FreeClustersAreReusedByBisectionOfTheSizeOrder) {
    struct CASE {
        std::vector<int> freeSizes;
        int request;
        int takenSize;  // 0: a new cluster is appended
    };
    // The choice is no best fit, and a taken cluster can be smaller than the request: 512 gets the
    // 256 although 1024 is free. A request of 2048, above the largest free size, appends a new
    // cluster, and so does 100 when the lone free cluster has 256.
    const CASE cases[] = {
        {{128, 256}, 256, 128},
        {{128, 256, 1024}, 256, 256},
        {{128, 256, 1024}, 512, 256},
        {{128, 256, 1024}, 64, 128},
        {{128, 256, 1024}, 2048, 0},
        {{256}, 200, 256},
        {{256}, 100, 0},
        {{1024, 128, 256}, 300, 256},
    };
    for (const CASE& c : cases) {
        GCPTR<CLUSTER_TABLE6> table = NewTable();
        std::vector<int> rows;
        for (int size : c.freeSizes)
            rows.push_back(ChainOf(*table, ("f" + std::to_string(rows.size())).c_str(), size));
        // Made while the other chains still hold their clusters. Made after the truncations, it
        // could take a freed cluster itself and upset the counts below.
        ChainOf(*table, "keep", 10);
        for (int row : rows) table->TruncateChain(row, 0);
        // Ascending by size whatever the order of freeing.
        for (int i = 1; i < table->GetFreeList().Count(); ++i)
            EXPECT_LE(table->GetClusterSize(table->GetFreeList()[i - 1]),
                      table->GetClusterSize(table->GetFreeList()[i]));

        // Clusters are numbered in the order they are appended, so a number equal to the old count
        // is a new cluster and a lower one was reused.
        const int clustersBefore = table->GetClusterCount();
        const int row = ChainOf(*table, "r", c.request);
        const int cluster = table->GetChain(row).clusters[0];
        if (c.takenSize == 0) {
            EXPECT_EQ(cluster, clustersBefore) << "request " << c.request;
        } else {
            EXPECT_LT(cluster, clustersBefore) << "request " << c.request;
            EXPECT_EQ(table->GetClusterSize(cluster), c.takenSize) << "request " << c.request;
            EXPECT_EQ(table->GetFreeList().Count(), static_cast<int>(c.freeSizes.size()) - 1);
        }
    }
}

TEST(O6ClusterTableTest, TruncateChainKeepsClustersUpToTheAllocation) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int row = ChainOf(*table, "a", 40000);
    int index, size, start;
    // Each pass adds at most one cluster, so the size goes 16384, 32768, 40000. The last 7232
    // bytes are rounded up to 57 * 128 = 7296, which leaves 64 of slack.
    while (table->GetChainSize(row) < 40000)
        table->ExtendChain(row, 40000 - table->GetChainSize(row), index, size, start);
    EXPECT_EQ(ClusterSizes(*table, row), (std::vector<int>{16384, 16384, 7296}));
    EXPECT_EQ(table->GetChain(row).slack, 64);

    // The limit is the allocation, not the size: 40000 + 64 = 40064 is accepted and turns the
    // slack into chain bytes. One byte more is refused and leaves the size as it was.
    table->TruncateChain(row, 40064);
    EXPECT_EQ(table->GetChain(row).clusters.Count(), 3);
    EXPECT_EQ(table->GetChain(row).slack, 0);
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { table->TruncateChain(row, 40065); }),
              "a: cant truncate beyond EOF (O6R6)");
    EXPECT_EQ(table->GetChainSize(row), 40064);

    // Byte 16385 still needs the second cluster, so only the third is freed and the slack becomes
    // 32768 - 16385 = 16383.
    table->TruncateChain(row, 16385);
    EXPECT_EQ(ClusterSizes(*table, row), (std::vector<int>{16384, 16384}));
    EXPECT_EQ(table->GetChain(row).slack, 16383);
    EXPECT_EQ(table->GetFreeList().Count(), 1);
    // The two remaining clusters join the one freed before, which makes three.
    table->TruncateChain(row, 0);
    EXPECT_EQ(table->GetChain(row).clusters.Count(), 0);
    EXPECT_EQ(table->GetFreeList().Count(), 3);
}

TEST(O6ClusterTableTest, NamesIgnoreCaseAndRenamingOntoALiveNameIsRefused) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int readme = table->OpenChain("Readme.TXT", kCreate);
    const int other = table->OpenChain("other", kCreate);
    EXPECT_EQ(table->OpenChain("readme.txt", 0), readme);
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { table->OpenChain("missing", 0); }),
              "missing: cant open chain (O6R6)");
    // Even a chain's own name in another case counts as taken, so a rename cannot change just the
    // case.
    EXPECT_EQ(MessageOf<VFS::SharingException>([&] { table->RenameChain(readme, "README.txt"); }),
              "README.txt: file with such name already exists (O6R6)");
    EXPECT_EQ(MessageOf<VFS::SharingException>([&] { table->RenameChain(readme, "OTHER"); }),
              "OTHER: file with such name already exists (O6R6)");
    table->RenameChain(other, "third");
    EXPECT_EQ(table->GetChainName(other), "third");
    EXPECT_EQ(table->GetChainName(readme), "Readme.TXT");

    // 126 characters is the longest name accepted; one more is refused.
    const CORE::STRING longest(static_cast<char>('n'), 126);
    EXPECT_GE(table->OpenChain(longest, kCreate), 0);
    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  table->OpenChain(longest + "n", kCreate);
              }).find("string too long"),
              std::string::npos);
}

TEST(O6ClusterTableTest, SharingCountersRefuseAndChangeNothing) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int row = ChainOf(*table, "held", 300);
    table->AddChainHandle(row);
    EXPECT_EQ(
        MessageOf<VFS::SharingException>([&] { table->OpenChain("held", CLUSTER_TABLE6::RESET_CHAIN); }),
        "held: cant truncate: sharing violation (O6R6)");
    // The refusal has to come before any cluster is released, or the holder of the handle would
    // lose its data.
    EXPECT_EQ(table->GetChain(row).clusters.Count(), 1);
    EXPECT_EQ(table->GetFreeList().Count(), 0);
    table->RemoveChainHandle(row);

    table->OpenChain("held", 0);  // a second open besides the creator's
    EXPECT_EQ(MessageOf<VFS::SharingException>([&] { table->DeleteChain(row); }),
              "held: cant delete: sharing violation (O6R6)");
    EXPECT_FALSE(table->GetChain(row).deleted);
    EXPECT_EQ(table->GetChain(row).clusters.Count(), 1);
    // The same call passes now with no close in between: the refused delete already gave back one
    // of the two opens.
    table->DeleteChain(row);
    EXPECT_TRUE(table->GetChain(row).deleted);
    EXPECT_EQ(table->FindChain("held"), -1);
    EXPECT_EQ(table->GetFreeList().Count(), 1);
}

TEST(O6ClusterTableTest, SaveDropsDeletedChainsAndTrailingFreeClustersAndLoadsBack) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int a = ChainOf(*table, "a", 200);  // 256 bytes
    ChainOf(*table, "b", 100);                // 128
    const int c = ChainOf(*table, "c", 500);  // 512, last in the data area
    table->AddChainPoolString(1, "pool text");
    table->SetChainClasses(1, "TEX", "");
    table->DeleteChain(a);  // gives back the open ChainOf took
    table->DeleteChain(c);
    // Saving renumbers the chains: "b" was row 1 and becomes row 0, so a row number kept from
    // before a save is no longer valid.
    const VFS::O6_BYTES image = table->SaveTable("t");
    EXPECT_FALSE(table->IsDirty());
    EXPECT_EQ(table->GetChainCount(), 1);
    // Only free clusters at the end can be dropped. The free 256 bytes of "a" lie before the
    // cluster of "b", whose position depends on them, so 256 + 128 = 384 bytes remain.
    EXPECT_EQ(table->GetClusterCount(), 2);  // c's cluster is gone, a's is free
    EXPECT_EQ(table->GetDataSize(), 384);

    GCPTR<VFS::OFILE> file = O6_TEST::MemFile("table.bin");
    // Zero bytes stand in for the header and data area, so that the table lies at 21 + 384, behind
    // the clusters it describes. LoadTable reads from the current position.
    VFS_TEST::WriteText(*file, std::string(21 + 384, '\0'));
    file->Write(image.data(), image.Count());
    file->Seek(21 + 384);
    GCPTR<CLUSTER_TABLE6> loaded = NewTable();
    loaded->LoadTable(*file);
    EXPECT_FALSE(loaded->IsDirty());
    ASSERT_EQ(loaded->GetChainCount(), 1);
    EXPECT_EQ(loaded->GetChainName(0), "b");
    EXPECT_EQ(loaded->GetChainClass(0), "TEX");
    EXPECT_EQ(loaded->GetChainClass6(0), "");
    EXPECT_EQ(loaded->GetChainPoolString(0, 0), "pool text");
    EXPECT_EQ(loaded->GetChainPoolString(0, -1), "");
    EXPECT_EQ(loaded->GetChainSize(0), 100);
    ASSERT_EQ(loaded->GetFreeList().Count(), 1);
    EXPECT_EQ(loaded->GetClusterSize(loaded->GetFreeList()[0]), 256);
    EXPECT_EQ(loaded->GetClusterPosition(0, 0), 21 + 256);
}

}  // namespace
