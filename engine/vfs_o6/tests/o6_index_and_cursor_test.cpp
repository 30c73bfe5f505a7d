// The O6 table's name index against a full scan of the rows after every kind
// of change, and files read through their chain cursor against the bytes
// written and the walk from the chain's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "o6_test_support.h"
#include "vfs/path_syntax.h"
#include "vfs_o6/cluster_table.h"
#include "vfs_o6/enumerator6.h"

using VFS::CLUSTER_TABLE6;

namespace {

constexpr int kCreate = CLUSTER_TABLE6::CREATE_CHAIN;

GCPTR<CLUSTER_TABLE6> NewTable() {
    return new CLUSTER_TABLE6(21, 128, 16384, 128);
}

// The lowest live row whose name matches, ignoring case: what the index must answer.
int ScanFor(const CLUSTER_TABLE6& table, const CORE::STRING& name) {
    if (name.IsEmpty())
        return -1;
    for (int row = 0; row < table.GetChainCount(); ++row) {
        if (!table.GetChain(row).deleted && VFS::SameName(table.GetChainName(row), name))
            return row;
    }
    return -1;
}

// Every name asked, in its own spelling and in upper and lower case.
void ExpectIndexAgrees(const CLUSTER_TABLE6& table, const std::vector<std::string>& names, const char* when) {
    for (const std::string& name : names) {
        std::string upper = name;
        std::string lower = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const std::string& spelling : {name, upper, lower}) {
            const CORE::STRING text(spelling.c_str());
            EXPECT_EQ(table.FindChain(text), ScanFor(table, text)) << when << ": " << spelling;
        }
    }
}

// The table saved (compacted) and loaded back into a new table.
GCPTR<CLUSTER_TABLE6> Reloaded(const VFS::O6_BYTES& image, int dataSize) {
    GCPTR<VFS::OFILE> file = O6_TEST::MemFile("index.bin");
    VFS_TEST::WriteText(*file, std::string(static_cast<size_t>(21 + dataSize), '\0'));
    file->Write(image.data(), image.Count());
    file->Seek(21 + dataSize);
    GCPTR<CLUSTER_TABLE6> loaded = NewTable();
    loaded->LoadTable(*file);
    return loaded;
}

TEST(O6NameIndexTest, AgreesWithAFullScanAfterEveryKindOfChange) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    std::vector<std::string> names = {"", "missing", "\xC0\xE1\xE2.txt"};
    for (int i = 0; i < 300; ++i) {
        names.push_back("File_" + std::to_string(i) + ".Dat");
        const int row = table->OpenChain(names.back().c_str(), kCreate);
        int index, size, start;
        table->ExtendChain(row, 50 + i, index, size, start);
        table->CloseChain(row);
    }
    table->CloseChain(table->OpenChain(names[2].c_str(), kCreate));
    ExpectIndexAgrees(*table, names, "create");

    for (int i = 0; i < 300; i += 3) table->DeleteChain(table->OpenChain(names[3 + i].c_str(), 0));
    ExpectIndexAgrees(*table, names, "delete");

    // Renamed onto a deleted name, onto a fresh one, and in case only after a move away.
    table->RenameChain(table->FindChain("file_1.dat"), "FILE_0.DAT");
    table->RenameChain(table->FindChain("file_2.dat"), "Fresh.bin");
    table->RenameChain(table->FindChain("fresh.bin"), "file_2.dat");
    names.push_back("Fresh.bin");
    ExpectIndexAgrees(*table, names, "rename");

    // A deleted name created anew gets a new row.
    const int recreated = table->OpenChain("file_3.DAT", kCreate);
    table->CloseChain(recreated);
    EXPECT_EQ(recreated, table->GetChainCount() - 1);
    ExpectIndexAgrees(*table, names, "create after delete");

    // Saving compacts the rows: the last rows move into the deleted ones.
    const VFS::O6_BYTES image = table->SaveTable("t");
    ExpectIndexAgrees(*table, names, "compaction");

    GCPTR<CLUSTER_TABLE6> loaded = Reloaded(image, table->GetDataSize());
    ExpectIndexAgrees(*loaded, names, "reload");
    EXPECT_EQ(loaded->FindChain("FILE_0.dat"), table->FindChain("file_0.DAT"));

    loaded->DeleteChain(loaded->OpenChain("file_0.dat", 0));
    loaded->RenameChain(loaded->FindChain("file_4.dat"), "file_0.dat");
    ExpectIndexAgrees(*loaded, names, "changes after reload");
}

TEST(O6NameIndexTest, ALoadedTableWithTwoLiveRowsOfOneNameAnswersTheLowest) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    table->OpenChain("first", kCreate);
    table->OpenChain("twin", kCreate);
    table->OpenChain("TWIX", kCreate);
    VFS::O6_BYTES image = table->SaveTable("t");
    // "TWIX" becomes "TWIN": a table written elsewhere may hold such rows.
    const std::string from = "TWIX";
    unsigned char* at = std::search(image.begin(), image.end(), from.begin(), from.end());
    ASSERT_NE(at, image.end());
    at[3] = 'N';
    GCPTR<CLUSTER_TABLE6> loaded = Reloaded(image, table->GetDataSize());
    const std::vector<std::string> names = {"first", "twin", "twix"};
    ExpectIndexAgrees(*loaded, names, "load");
    EXPECT_EQ(loaded->FindChain("Twin"), 1);

    loaded->DeleteChain(loaded->OpenChain("twin", 0));
    ExpectIndexAgrees(*loaded, names, "delete of the lower twin");
    EXPECT_EQ(loaded->FindChain("twin"), 2);
    loaded->RenameChain(2, "single");
    ExpectIndexAgrees(*loaded, {"first", "twin", "single"}, "rename of the other");
    EXPECT_EQ(loaded->FindChain("twin"), -1);
}

// ---- reading through the cursor ----

TEST(O6ChainCursorTest, SeekingFromAnyCursorFindsTheClusterOfTheWalkFromTheStart) {
    GCPTR<CLUSTER_TABLE6> table = NewTable();
    const int row = table->OpenChain("a", kCreate);
    int index, size, start;
    for (int piece : {100, 5000, 16384, 300, 40000, 128, 9000})
        table->ExtendChain(row, piece, index, size, start);
    const int allocation = table->GetChainAllocation(row);
    std::vector<CLUSTER_TABLE6::CHAIN_CURSOR> cursors = {{-1, 0}, {99, 12345}};
    for (int i = 0; i < table->GetChain(row).clusters.Count(); ++i) {
        CLUSTER_TABLE6::CHAIN_CURSOR at;
        ASSERT_TRUE(table->SeekCluster(row, 0, at));
        int position = 0;
        for (int k = 0; k < i; ++k) position += table->GetClusterSize(table->GetChain(row).clusters[k]);
        ASSERT_TRUE(table->SeekCluster(row, position, at));
        cursors.push_back(at);
    }
    for (int position = -1; position <= allocation; position += 61) {
        int walkIndex = -1, walkSize = 0, walkStart = 0;
        table->LocateCluster(row, position, walkIndex, walkSize, walkStart);
        for (CLUSTER_TABLE6::CHAIN_CURSOR cursor : cursors) {
            const bool found = table->SeekCluster(row, position, cursor);
            ASSERT_EQ(found, walkIndex >= 0) << position;
            if (found) {
                EXPECT_EQ(cursor.index, walkIndex) << position;
                EXPECT_EQ(cursor.start, walkStart) << position;
            }
        }
    }
}

class O6CursorReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        container_ = O6_TEST::MemFile("cursor.o6");
        folder_ = new VFS::ENUMERATOR6(container_, VFS::TRUNCATE, 0);
        // Two files written in turns, so that each one's clusters are apart
        // in the data area, in pieces of many sizes.
        GCPTR<VFS::OFILE> first = folder_->CreateFile("first.bin", VFS::CREATE | VFS::TRUNCATE);
        GCPTR<VFS::OFILE> second = folder_->CreateFile("second.bin", VFS::CREATE | VFS::TRUNCATE);
        std::mt19937 random(5);
        for (int piece : {100, 16384, 5000, 40000, 1, 16384, 16384, 70000, 300, 9000}) {
            std::string bytes(static_cast<size_t>(piece), '\0');
            for (char& byte : bytes) byte = static_cast<char>(random());
            VFS_TEST::WriteText(*first, bytes);
            content_ += bytes;
            VFS_TEST::WriteText(*second, bytes.substr(0, bytes.size() / 2 + 1));
        }
    }
    void TearDown() override {
        O6_TEST::Close(folder_);
        VFS::FlushFolderCaches();
    }
    void Reopen() {
        O6_TEST::Close(folder_);
        folder_ = new VFS::ENUMERATOR6(container_, 0, 0);
    }
    // Reads count bytes at position and checks them against the content.
    void ExpectReadAt(VFS::IFILE& file, int position, int count) {
        std::string got(static_cast<size_t>(count), '\0');
        file.Seek(position);
        const int n = file.Read(got.data(), count);
        const int expected = std::min(count, static_cast<int>(content_.size()) - position);
        ASSERT_EQ(n, expected) << position << "+" << count;
        EXPECT_TRUE(got.compare(0, static_cast<size_t>(n), content_, static_cast<size_t>(position),
                                static_cast<size_t>(n)) == 0)
            << position << "+" << count;
        EXPECT_EQ(file.Tell(), position + n);
    }

    GCPTR<VFS::OFILE> container_;
    GCPTR<VFS::ENUMERATOR> folder_;
    std::string content_;
};

TEST_F(O6CursorReadTest, SequentialReadsOfEverySizeGiveTheBytesWritten) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int chunk : {1, 7, 128, 4096, 16384, 16385, 50000, 1 << 20}) {
            GCPTR<VFS::IFILE> file = folder_->OpenFile("first.bin", 0);
            std::string read;
            std::string buffer(static_cast<size_t>(chunk), '\0');
            while (const int got = file->Read(buffer.data(), chunk))
                read.append(buffer, 0, static_cast<size_t>(got));
            EXPECT_TRUE(read == content_) << "chunk " << chunk << " pass " << pass;
        }
        Reopen();  // then from the stored table
    }
}

TEST_F(O6CursorReadTest, BackwardAndRandomReadsGiveTheBytesWritten) {
    GCPTR<VFS::IFILE> file = folder_->OpenFile("first.bin", 0);
    const int size = static_cast<int>(content_.size());
    for (int position = size - 1; position >= 0; position -= 4999) ExpectReadAt(*file, position, 20000);
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        const int position = static_cast<int>(random() % static_cast<unsigned>(size + 1));
        const int count = static_cast<int>(random() % 40000);
        ExpectReadAt(*file, position, count);
    }
    // Skips and null-buffer reads move the cursor too.
    file->Seek(0);
    EXPECT_EQ(file->Read(nullptr, 30000), 30000);
    ExpectReadAt(*file, file->Tell(), 100000);
}

TEST_F(O6CursorReadTest, AWriterReadsBackThroughItsCursorAfterTruncating) {
    GCPTR<VFS::OFILE> file = folder_->CreateFile("first.bin", 0);
    const int size = static_cast<int>(content_.size());
    ExpectReadAt(*file, size - 100, 100);
    file->Seek(30000);
    file->Truncate();
    content_.resize(30000);
    ExpectReadAt(*file, 16000, 20000);
    file->Seek(30000);
    VFS_TEST::WriteText(*file, std::string(50000, 'x'));
    content_ += std::string(50000, 'x');
    ExpectReadAt(*file, 29000, 60000);
    ExpectReadAt(*file, 0, 100);
}

}  // namespace
