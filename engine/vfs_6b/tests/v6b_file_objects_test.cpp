// 6B files: the three storage forms of their data, their string lists,
// times and the open-file state shared by their handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "v6b_folder_test_support.h"
#include "vfs/exceptions.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/cluster_table.h"

using namespace V6B_TEST;
using VFS6B::FILE_HELPER;
using VFS6B::MFT_RECORD;
using VFS6B::VOLUME;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

// Each byte depends on its absolute position, so pieces join without a seam: Pattern(0, 3) is
// "abc", Pattern(3, 20) goes on with "def", and together they equal Pattern(0, 20). When from is
// not below to, the result is empty.
std::string Pattern(int from, int to) {
    std::string bytes;
    for (int i = from; i < to; ++i) bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

class V6bFileTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = Root(file_, true); }

    // Lets go of the old root before the same memory file is opened again. The tests close their
    // file handles first, by ending an inner scope, so that what they read afterwards comes from
    // the stored volume.
    void Reopen() {
        root_.Release();
        root_ = Root(file_);
    }
    // The reference belongs to the current root_, so it must not be kept across Reopen; the tests
    // call this anew each time.
    VOLUME& Volume() { return root_->GetVolume(); }

    GCPTR<VFS::OFILE> file_ = MemFile("files");
    GCPTR<VFS::FOLDER_6B> root_;
};

// Up to 4 bytes sit in the data slot itself, 20 need an extension record and 29 a cluster chain.
// Shrinking from 20 to 4 moves the data back into the slot, but a chain stays a chain even when
// cut from 29 bytes to 2.
TEST_F(V6bFileTest, DataMovesBetweenSlotExtensionAndChainAsItGrowsAndShrinks) {
    struct STEP {
        int size;  // above the current size: bytes appended; below: truncated
        int kind;  // slot 5 afterwards
    };
    const STEP steps[] = {{3, VFS6B::SLOT_NUMBER},   {20, VFS6B::SLOT_RECORD}, {4, VFS6B::SLOT_NUMBER},
                          {20, VFS6B::SLOT_RECORD},  {29, VFS6B::SLOT_CHAIN},  {2, VFS6B::SLOT_CHAIN},
                          {70000, VFS6B::SLOT_CHAIN}};
    std::string content;
    int extension = 0;
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.size);
        {
            // CREATE without TRUNCATE keeps the existing bytes, so each step builds on the one
            // before. The handle's scope ends before the record is examined.
            GCPTR<VFS::OFILE> file = root_->CreateFile("f.bin", VFS::CREATE);
            if (step.size > static_cast<int>(content.size())) {
                const std::string more = Pattern(static_cast<int>(content.size()), step.size);
                file->SeekFromEnd(0);
                WriteText(*file, more);
                content += more;
            } else {
                file->Seek(step.size);
                file->Truncate();
                content.resize(static_cast<std::size_t>(step.size));
            }
        }
        int number = 0;
        const MFT_RECORD record = FileRecord(Volume(), "f.bin", &number);
        EXPECT_EQ(record.Kind(FILE_HELPER::DATA_SLOT), step.kind);
        EXPECT_EQ(record.slot[FILE_HELPER::SIZE_SLOT], step.size);
        MFT_RECORD data;
        // The extension number is remembered from an earlier step. Once the data has left that
        // record, as when 20 bytes become 4 or 29, reading it must answer 0, meaning not in use.
        // The number is then cleared, because a later step may take the same record again.
        if (extension != 0 && step.kind != VFS6B::SLOT_RECORD) {
            EXPECT_EQ(Volume().ReadRecord(extension, data), 0) << "extension record not freed";
            extension = 0;
        }
        if (step.kind == VFS6B::SLOT_RECORD) {
            extension = record.slot[FILE_HELPER::DATA_SLOT];
            ASSERT_EQ(Volume().ReadRecord(extension, data), 1);
            EXPECT_EQ(data.Type(), VFS6B::RECORD_DATA);
        } else if (step.kind == VFS6B::SLOT_NUMBER) {
            // The slot holds the raw bytes, not a reference to them. Only the steps of 3 and 4
            // bytes get here, so the read stays within this one slot.
            const std::string inline_(reinterpret_cast<const char*>(&record.slot[FILE_HELPER::DATA_SLOT]),
                                      content.size());
            EXPECT_EQ(inline_, content);
        } else {
            // Clusters carry the file's record number as their owner, which is how a chain is tied
            // to its file.
            EXPECT_EQ(Volume().GetClusterTable().GetOwner(record.slot[FILE_HELPER::DATA_SLOT]), number);
        }
        EXPECT_EQ(Get(*root_, "f.bin"), content);
    }
    Reopen();
    EXPECT_EQ(Get(*root_, "F.BIN"), content);
}

TEST_F(V6bFileTest, HandlesOfOneFileShareItsState) {
    GCPTR<VFS::OFILE> writer = root_->CreateFile("Dir\\Shared.txt", VFS::CREATE | VFS::TRUNCATE);
    GCPTR<VFS::IFILE> reader = root_->OpenFile("dir/SHARED.TXT", 0);
    // Comparing addresses shows that both handles use one state object, not two equal copies,
    // although the paths differ in case and separator. That is why the text can be read below
    // while the writer is still open.
    EXPECT_EQ(&static_cast<VFS::OFILE_6B&>(*writer).GetState(),
              &static_cast<VFS::IFILE_6B&>(*reader).GetState());
    const std::string text = "written through one handle, read through the other";
    WriteText(*writer, text);
    EXPECT_EQ(ReadAll(*reader), text);
    // The name keeps the spelling given at creation, not the one used to open this handle.
    EXPECT_EQ(reader->GetName(), "Shared.txt");
    EXPECT_EQ(reader->GetFullName(), file_->GetFullName() + "\\Dir\\Shared.txt");
    EXPECT_EQ(reader->IsReadOnly(), 1);
    EXPECT_EQ(writer->IsReadOnly(), 0);
    EXPECT_EQ(reader->GetFolder().Get(), root_.Get());
    EXPECT_EQ(reader->GetHandle(), -1);
}

// The cut to 3 bytes leaves the other handle at 8, where reading yields 0 bytes. Writing "X" there
// gives 3 old bytes, 5 zeros and the X, 9 bytes in all. Both handles go at the end of each pass,
// since an open file could not be replaced by the next Put.
TEST_F(V6bFileTest, HandlePastTheEndAfterAnotherHandleCutTheFile) {
    for (int size : {10, 100}) {  // data extension and chain
        SCOPED_TRACE(size);
        const std::string content = Pattern(0, size);
        Put(*root_, "cut.bin", content);
        GCPTR<VFS::OFILE> cutter = root_->CreateFile("cut.bin", 0);
        GCPTR<VFS::OFILE> late = root_->CreateFile("cut.bin", 0);
        late->Seek(8);
        cutter->Seek(3);
        cutter->Truncate();
        char buffer[4];
        EXPECT_EQ(late->Read(buffer, 4), 0);
        EXPECT_EQ(late->Tell(), 8);
        // Writing there fills the gap with zeros.
        WriteText(*late, "X");
        EXPECT_EQ(ReadAll(*cutter), content.substr(0, 3) + std::string(5, '\0') + "X");
    }
}

// The message names the nearest position allowed: 0 for -1, and 5, the file's size, for 6.
// SeekFromEnd counts backwards, so 2 in a file of 5 bytes gives position 3.
TEST_F(V6bFileTest, SeekOutsideTheFileRaises) {
    Put(*root_, "seek.txt", "12345");
    GCPTR<VFS::IFILE> file = root_->OpenFile("seek.txt", 0);
    const std::string name = std::string(file_->GetFullName().c_str()) + "\\seek.txt";
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->Seek(-1); }),
              name + ": cant seek to -1 (really can seek to 0)");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->Seek(6); }),
              name + ": cant seek to 6 (really can seek to 5)");
    file->SeekFromEnd(2);
    EXPECT_EQ(file->Tell(), 3);
    file->Skip(-3);
    EXPECT_EQ(file->Tell(), 0);
}

TEST_F(V6bFileTest, OnlyTheLastWriteTimeIsKept) {
    const VFS::FILETIME time = VOLUME::UnpackTime(VFS6B::DEFAULT_NODE_TIME);
    {
        GCPTR<VFS::OFILE> file = root_->CreateFile("t.txt", VFS::CREATE);
        const VFS::FILETIME created = file->GetLastWriteTime();
        // Without this difference the check after the first SetTimes would pass even if the time
        // had been overwritten.
        EXPECT_NE(created, time);
        file->SetTimes(&time, &time, nullptr);
        EXPECT_EQ(file->GetLastWriteTime(), created);
        file->SetTimes(nullptr, nullptr, &time);
        // Creation time was passed as null here, yet it answers the new value: the one stored time
        // serves all three getters.
        EXPECT_EQ(file->GetCreationTime(), time);
    }
    Reopen();
    GCPTR<VFS::IFILE> file = root_->OpenFile("t.txt", 0);
    EXPECT_EQ(file->GetCreationTime(), time);
    EXPECT_EQ(file->GetLastAccessTime(), time);
    EXPECT_EQ(file->GetLastWriteTime(), time);
}

// One string is kept as its number in the slot, two as a pair, and more go two to a slot into an
// extension record, until 16 need a chain. Unlike file data, a list leaves its chain again when it
// gets shorter. An empty list is stored as -1.
TEST_F(V6bFileTest, StringListTakesTheFormItsLengthNeeds) {
    struct STEP {
        int count;
        int kind;   // slot 6 afterwards
        int words;  // slots used in a string-list extension record
    };
    const STEP steps[] = {{1, VFS6B::SLOT_NODE, 0},    {2, VFS6B::SLOT_PAIR, 0},   {3, VFS6B::SLOT_RECORD, 2},
                          {14, VFS6B::SLOT_RECORD, 7}, {16, VFS6B::SLOT_CHAIN, 0}, {3, VFS6B::SLOT_RECORD, 2},
                          {0, VFS6B::SLOT_NODE, 0}};
    int chain = 0;
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.count);
        VFS::STRING_ARRAY strings;
        for (int i = 0; i < step.count; ++i) strings.Add(CORE::STRING("string ") + std::to_string(i).c_str());
        // The handle is a temporary that is released at the end of this statement, so the file is
        // closed before its record is read.
        root_->CreateFile("p.bin", VFS::CREATE)->SetPoolStrings(strings);

        int number = 0;
        const MFT_RECORD record = FileRecord(Volume(), "p.bin", &number);
        const int value = record.slot[FILE_HELPER::LIST_SLOT];
        EXPECT_EQ(record.Kind(FILE_HELPER::LIST_SLOT), step.kind);
        // Owner 0 marks a free cluster. This runs at the step from 16 strings to 3, when the list
        // moves from its chain to an extension record.
        if (chain != 0 && step.kind != VFS6B::SLOT_CHAIN) {
            EXPECT_EQ(Volume().GetClusterTable().GetOwner(chain), 0) << "list chain not freed";
            chain = 0;
        }
        if (step.kind == VFS6B::SLOT_NODE) {
            EXPECT_EQ(value, step.count == 0 ? -1 : Volume().FindString("string 0"));
        }
        if (step.kind == VFS6B::SLOT_RECORD) {
            MFT_RECORD list;
            ASSERT_EQ(Volume().ReadRecord(value, list), 1);
            EXPECT_EQ(list.Type(), VFS6B::RECORD_STRING_LIST);
            for (int k = 0; k < MFT_RECORD::SLOTS; ++k) {
                // With an odd count the last used slot holds a single string: 3 strings take slot
                // 0 as a pair and slot 1 as a node, while 14 fill 7 slots with pairs. Slots after
                // those must be 0.
                const bool odd = step.count % 2 == 1 && k == step.words - 1;
                EXPECT_EQ(list.Kind(k), k >= step.words ? 0 : odd ? VFS6B::SLOT_NODE : VFS6B::SLOT_PAIR) << k;
            }
        }
        if (step.kind == VFS6B::SLOT_CHAIN) {
            chain = value;
            // A chain holds 4 bytes for each string, so 16 strings make 64.
            EXPECT_EQ(Volume().OpenChain(number, value, true)->GetSize(), 4 * step.count);
        }
        VFS::STRING_ARRAY read;
        root_->OpenFile("p.bin", 0)->GetPoolStrings(read);
        EXPECT_EQ(read.Count(), step.count);
        // Both bounds are needed because a failed count check above does not stop the test, and
        // either array could be the shorter one.
        for (int i = 0; i < read.Count() && i < step.count; ++i) EXPECT_EQ(read[i], strings[i]);
    }
}

// Writing a string that is already in the file's list answers its old index, so the second "alpha"
// is 0 again. The empty string takes no entry and is -1 both ways. Index 2 raises after reopening,
// which also shows that the folder classes are not added to the list.
TEST_F(V6bFileTest, PoolStringsAreFoundAgainAndSurviveReopening) {
    {
        GCPTR<VFS::OFILE> file = root_->CreateFile("pool.bin", VFS::CREATE);
        EXPECT_EQ(file->WritePoolString("alpha"), 0);
        EXPECT_EQ(file->WritePoolString("beta"), 1);
        EXPECT_EQ(file->WritePoolString("alpha"), 0);
        EXPECT_EQ(file->WritePoolString(""), -1);
        file->SetFolderClasses("CLASS", "CLASS6");
    }
    Reopen();
    GCPTR<VFS::IFILE> file = root_->OpenFile("pool.bin", 0);
    EXPECT_EQ(file->ReadPoolString(1), "beta");
    EXPECT_EQ(file->ReadPoolString(-1), "");
    EXPECT_EQ(file->GetFolderClass(), "CLASS");
    EXPECT_EQ(file->GetFolderClass6(), "CLASS6");
    EXPECT_THROW(file->ReadPoolString(2), CORE::IOException);
}

TEST_F(V6bFileTest, CreatingOverAClosedFileReplacesItButNotAnOpenOne) {
    Put(*root_, "d\\old.txt", std::string(100, 'x'));
    Put(*root_, "d\\other.txt", "kept");
    int number = 0;
    const int oldChain = FileRecord(Volume(), "d\\old.txt", &number).slot[FILE_HELPER::DATA_SLOT];
    // Establishes that the cluster belongs to the old file, so that owner 0 after the replacement
    // really means it was freed. The new 3 bytes fit in the slot and need no cluster.
    ASSERT_EQ(Volume().GetClusterTable().GetOwner(oldChain), number);

    Put(*root_, "d\\old.txt", "new");
    EXPECT_EQ(Get(*root_, "d\\old.txt"), "new");
    EXPECT_EQ(Volume().GetClusterTable().GetOwner(oldChain), 0);
    EXPECT_EQ(Names(*root_->OpenFolder("d", 0)), "old.txt other.txt");

    // CREATE alone opens an existing file as it is.
    root_->CreateFile("d\\other.txt", VFS::CREATE);
    EXPECT_EQ(Get(*root_, "d\\other.txt"), "kept");

    // The open handle is what makes CREATE with TRUNCATE fail. The contents are read through it
    // afterwards to show that the refused call changed nothing.
    GCPTR<VFS::IFILE> holder = root_->OpenFile("d\\other.txt", 0);
    EXPECT_EQ(MessageOf<VFS::SharingException>(
                  [&] { root_->CreateFile("d\\other.txt", VFS::CREATE | VFS::TRUNCATE); }),
              std::string(file_->GetFullName().c_str()) + "\\d\\other.txt: sharing violation");
    EXPECT_EQ(ReadAll(*holder), "kept");
}

}  // namespace

namespace {

// A record whose size word does not fit its storage is a damaged volume:
// neither reading nor appending touches memory past the storage.
TEST_F(V6bFileTest, ASizeWordThatDoesNotFitItsStorageIsRefused) {
    struct CASE {
        int length;  // of the file written
        int size;    // the size word stored instead
    };
    // Sizes 5 and 29 are each just too large for the form in use, the slot and the extension
    // record; the others are negative or huge.
    const CASE cases[] = {{3, 5}, {20, 29}, {3, -1}, {20, -1}, {20, 1 << 30}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes stored as " << c.size);
        Put(*root_, "f.bin", Pattern(0, c.length));
        int number = 0;
        MFT_RECORD record = FileRecord(Volume(), "f.bin", &number);
        // Only the size changes. The data slot keeps its kind and value, so the record now
        // contradicts its own storage.
        record.slot[FILE_HELPER::SIZE_SLOT] = c.size;
        Volume().WriteRecord(number, record);
        // Opening the volume again makes the checks below work from the stored record.
        Reopen();
        EXPECT_THROW(root_->OpenFile("f.bin", 0), CORE::IOException);
        // CREATE alone opens the existing file, so it has to refuse the record just as OpenFile
        // does.
        EXPECT_THROW(root_->CreateFile("f.bin", VFS::CREATE), CORE::IOException);
        Put(*root_, "f.bin", "ok");  // replacing it still works
        EXPECT_EQ(Get(*root_, "f.bin"), "ok");
    }
}

}  // namespace
