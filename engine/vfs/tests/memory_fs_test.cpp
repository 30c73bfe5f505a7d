// The memory file system "!MEM" and the file adaptors.

#include <gtest/gtest.h>

#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

// mem_ is the first folder mounted at the device "!MEM". Tests work on it directly and reach the
// same files through the VFS functions with full paths, which shows that both ways lead to one
// store.
class MemoryFsTest : public ::testing::Test {
protected:
    // The memory root, mounted at "!MEM".
    void SetUp() override { mem_ = VFS::OpenFolder("!MEM", 0)->GetMounts()[0]; }
    // Drops what the test made under "!MEM" (nothing holds it any more).
    void TearDown() override {
        // As long as the fixture held a folder, the flush would have to keep it, so the reference
        // goes first.
        mem_.Release();
        VFS::FlushFolderCaches();
    }

    GCPTR<VFS::ENUMERATOR> mem_;
};

TEST_F(MemoryFsTest, TwoAdaptorsShareOneFileWithTheirOwnPositions) {
    GCPTR<VFS::OFILE> a = mem_->CreateFile("t\\x", VFS::CREATE);
    // The name differs in case only, so this opens the file made above, and CREATE leaves an
    // existing file as it is.
    GCPTR<VFS::OFILE> b = mem_->CreateFile("t\\X", VFS::CREATE);
    WriteText(*a, "hello");
    EXPECT_EQ(a->Tell(), 5);
    // Writing through a moved a to 5 but not b, which still reads from the start and sees bytes
    // written after it was opened.
    EXPECT_EQ(b->Tell(), 0);
    char text[3] = {};
    EXPECT_EQ(b->Read(text, 2), 2);
    EXPECT_EQ(std::string(text, 2), "he");
    WriteText(*a, "!");              // a goes on at 5
    EXPECT_EQ(b->Read(text, 3), 3);  // b goes on at 2
    EXPECT_EQ(std::string(text, 3), "llo");
    EXPECT_EQ(ReadAll(*VFS::OpenFile("!MEM\\t\\x", 0)), "hello!");
    // The name keeps the spelling the file was created with.
    EXPECT_EQ(a->GetFullName(), "!MEM\\t\\x");
    EXPECT_EQ(a->GetFileSystemName(), "OMemFS");
}

TEST_F(MemoryFsTest, SeekingReadingAndTruncating) {
    GCPTR<VFS::OFILE> file = mem_->CreateFile("t\\seek", VFS::CREATE);
    WriteText(*file, "12345");
    file->Seek(5);  // the size itself is allowed
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1), 0);
    EXPECT_EQ(file->Tell(), 5);
    // The number in brackets is the limit that was passed: the size, 5, for a target too far on,
    // and 0 for a negative one.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->Seek(6); }),
              "!MEM\\t\\seek: cant seek to 6 (really can seek to 5)");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->Seek(-1); }),
              "!MEM\\t\\seek: cant seek to -1 (really can seek to 0)");
    // A refused seek leaves the position where it was.
    EXPECT_EQ(file->Tell(), 5);
    // Two from the end of 5 is position 3, so Truncate leaves "123".
    file->SeekFromEnd(2);
    file->Truncate();
    EXPECT_EQ(ReadAll(*file), "123");
    file->Seek(1);
    // 1 + 1 puts the position at 2: "xyz" overwrites the "3" and adds two bytes, which gives
    // "12xyz".
    file->Skip(1);
    WriteText(*file, "xyz");  // grows past the end
    EXPECT_EQ(ReadAll(*file), "12xyz");
    // The default extend-only SetSize: growing writes zero bytes, shrinking raises.
    file->SetSize(7);
    EXPECT_EQ(ReadAll(*file), std::string("12xyz\0\0", 7));
    // Setting the size the file already has is allowed and changes nothing.
    file->SetSize(7);
    EXPECT_EQ(file->GetSize(), 7);
    // A disk file shrinks on the same call; here Truncate is the way to make a file shorter.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->SetSize(3); }),
              "!MEM\\t\\seek: cant ExtendFile to 3 because FileSize is 7");
}

// Opening an output stream empties an existing file, while CreateFile with CREATE alone keeps it.
// The object file is held across the second opening, so the later checks see the change through an
// adaptor that was there before it.
TEST_F(MemoryFsTest, TruncateRewritesWithoutTheOldTail) {
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream("!MEM\\t\\text", VFS::CREATE_PATH);
        out->Write("a long first text", 17);
        out->Close();
    }
    GCPTR<VFS::OFILE> file = mem_->CreateFile("t\\text", VFS::CREATE);
    // The pool string and the class names are set so that the truncation below has more than
    // content to remove.
    file->WritePoolString("kept");
    file->SetFolderClasses("CLS", "CLS6");
    EXPECT_EQ(file->GetSize(), 17);  // without TRUNCATE the content stays
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream("!MEM/t/text", VFS::CREATE_PATH);
        out->Write("short", 5);
    }
    // Written over the old text without truncation, the result would be "shortg first text".
    EXPECT_EQ(ReadAll(*VFS::OpenInputStream("!MEM\\t\\text")), "short");
    EXPECT_EQ(file->GetFolderClass(), "");
    // Index -1 stands for the empty string and is valid even with an empty pool, whereas index 0
    // now raises.
    EXPECT_EQ(file->ReadPoolString(-1), "");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->ReadPoolString(0); }),
              "!MEM\\t\\text: string pool index 0 out of range (0 strings)");
}

// Indices are given in the order of first use, and a string already in the pool gets its old index
// back: "alpha" is 0 both times, "beta" is 1, and "ALPHA" is a new string with 2.
TEST_F(MemoryFsTest, StringPoolAndClassNamesAreKeptNatively) {
    GCPTR<VFS::OFILE> file = mem_->CreateFile("t\\pool", VFS::CREATE);
    EXPECT_EQ(file->WritePoolString(""), -1);
    EXPECT_EQ(file->WritePoolString("alpha"), 0);
    EXPECT_EQ(file->WritePoolString("beta"), 1);
    EXPECT_EQ(file->WritePoolString("alpha"), 0);
    EXPECT_EQ(file->WritePoolString("ALPHA"), 2);  // pool strings compare exactly
    file->SetFolderClasses("MESH", "MESH6");
    const VFS::FILETIME write = 1234;
    // A null pointer leaves that time alone, so the creation time is still 0 below.
    file->SetTimes(nullptr, nullptr, &write);
    // The values are read back through a separate stream, so they must be stored with the file and
    // not in the adaptor that set them.
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream("!MEM\\t\\pool");
    EXPECT_EQ(in->GetCapabilities(), 0x604u);
    EXPECT_EQ(in->ReadPoolString(1), "beta");
    EXPECT_EQ(in->GetFolderClass(), "MESH");
    EXPECT_EQ(in->GetFolderClass6(), "MESH6");
    EXPECT_EQ(in->GetLastWriteTime(), 1234u);
    EXPECT_EQ(in->GetCreationTime(), 0u);
}

// The entries are made in the order "b.txt", "a.msh", "sub". The folder still comes first, and
// "b.txt" stays ahead of "a.msh", so the files are not sorted by name.
TEST_F(MemoryFsTest, ListingGivesFoldersFirstAndFiltersByClass) {
    GCPTR<VFS::ENUMERATOR> t = mem_->OpenFolder("t", 0);
    WriteText(*t->CreateFile("b.txt", VFS::CREATE), "bb");
    // The file object is a temporary, but the folder keeps the file and its class name.
    t->CreateFile("a.msh", VFS::CREATE)->SetFolderClasses("MESH", "");
    // A memory folder is made on opening, even without CREATE.
    t->OpenFolder("sub", 0);
    VFS::FILEINFO_ARRAY entries;
    t->List(entries, "*", "*", "*", 0);
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries[0].name, "sub");
    EXPECT_EQ(entries[0].className, "FOLDER");
    EXPECT_EQ(entries[0].className6, "FOLDER6");
    EXPECT_EQ(entries[0].attributes, VFS::FILEINFO::IS_FOLDER);
    EXPECT_EQ(entries[1].name, "b.txt");
    EXPECT_EQ(entries[1].size, 2u);
    EXPECT_EQ(entries[1].attributes, 0u);
    // "sub" has the class "FOLDER" and "b.txt" an empty one, so just the mesh file passes.
    t->List(entries, "*", "MESH", "*", 0);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries[0].name, "a.msh");
    t->List(entries, "*.txt", "*", "*", 0);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries[0].name, "b.txt");
}

TEST_F(MemoryFsTest, MissingFilesAndRefusedOperations) {
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { mem_->OpenFile("newdir\\f", 0); }),
              "!MEM\\newdir\\f: no such file (OMemFS)");
    VFS::FILEINFO_ARRAY entries;
    mem_->List(entries, "newdir", "*", "*", 0);
    EXPECT_EQ(entries.Count(), 1);  // the walk made the folder
    // Deletion is refused without regard to whether the file exists: "newdir\f" was never created.
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { mem_->Delete("newdir\\f"); }),
              "!MEM\\newdir\\f: deletion is not supported (OMemFS)");
    // The leading separator leaves the first component empty, and that is found out before the
    // refusal to delete.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { mem_->Delete("\\f"); }), "\\f: invalid path");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { mem_->Rename("newdir", "x"); }),
              "!MEM\\newdir: renaming is not supported (OMemFS)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { mem_->OpenFolder("..", 0); }),
              "!MEM\\..: cant ascend: top of hierarchy is reached");
}

// A folder survives the flush if someone holds it or a file in it. "gone" has neither, since the
// file written to it was a temporary; "held" is kept by a folder reference and "open" by an open
// file.
TEST_F(MemoryFsTest, FlushDropsUnheldFoldersWithTheirFiles) {
    WriteText(*mem_->CreateFile("gone\\f", VFS::CREATE), "lost");
    GCPTR<VFS::ENUMERATOR> held = mem_->OpenFolder("held", 0);
    WriteText(*held->CreateFile("f", VFS::CREATE), "kept");
    WriteText(*mem_->CreateFile("open\\f", VFS::CREATE), "open");
    GCPTR<VFS::IFILE> open = mem_->OpenFile("open\\f", 0);  // an open file holds its folder

    GCPTR<VFS::ENUMERATOR> before = mem_->OpenFolder("gone", 0);
    EXPECT_EQ(mem_->OpenFolder("GONE", 0).Get(), before.Get());  // cached, found ignoring case
    // Without this release the test itself would hold "gone" and keep it through the flush.
    before.Release();
    VFS::FlushFolderCaches();

    // The walk makes a new, empty "gone" on the way, so what is missing is the file and not the
    // folder.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { mem_->OpenFile("gone\\f", 0); }),
              "!MEM\\gone\\f: no such file (OMemFS)");
    EXPECT_EQ(ReadAll(*mem_->OpenFile("held\\f", 0)), "kept");
    EXPECT_EQ(ReadAll(*open), "open");
    EXPECT_EQ(ReadAll(*mem_->OpenFile("open\\f", 0)), "open");
}

}  // namespace
