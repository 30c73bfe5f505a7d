// O6 folder files as folders: the byte layout, sub-folders, listing,
// renaming, deleting, read-only containers and crash-safe saving.

#include <gtest/gtest.h>

#include <string>

#include "o6_test_support.h"
#include "testing/failing_file.h"
#include "testing/scratch_folder.h"
#include "testing/stop_at_every_byte.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs_o6/cluster_table.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/o6_format.h"

using O6_TEST::Bytes;
using O6_TEST::FILES;
using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

std::string Int32(int value) {
    unsigned char bytes[4];
    VFS::EncodeInt32(bytes, value);
    return std::string(reinterpret_cast<char*>(bytes), 4);
}

std::string Stored(const std::string& text) {
    return std::string(1, static_cast<char>(text.size() + 1)) + text + std::string(1, '\0');
}

int TablePosition(const std::string& image) {
    return VFS::DecodeInt32(reinterpret_cast<const unsigned char*>(image.data()) + 17);
}

class O6FolderTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }

    // A new container file holding the files.
    GCPTR<VFS::OFILE> Build(const char* name, const FILES& files) {
        GCPTR<VFS::OFILE> container = O6_TEST::MemFile(name);
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
        for (const auto& [path, content] : files) O6_TEST::WriteFile(*folder, path, content);
        O6_TEST::Close(folder);
        return container;
    }
    FILES Read(const GCPTR<VFS::OFILE>& container) {
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
        FILES files = O6_TEST::Contents(*folder);
        O6_TEST::Close(folder);
        return files;
    }
};

TEST_F(O6FolderTest, TheStoredLayoutIsByteExact) {
    GCPTR<VFS::OFILE> container = Build("layout.o6", {{"a.txt", "0123456789"}});
    const std::string expected = Stored("Oxlin folder v6") + Int32(149) + "0123456789" +
                                 std::string(118, '\0') + Stored("Oxlin Cluster Table v6") + Int32(128) +
                                 Int32(16384) + Int32(128) + Int32(1) + Int32(128) + Int32(0) + Int32(1) +
                                 Stored("a.txt") + Int32(1) + std::string(1, '\0') + Int32(0) + Int32(-1) +
                                 Int32(-1) + Int32(10) + Int32(118) + Int32(1) + Int32(0) + Int32(0);
    EXPECT_EQ(Bytes(*container), expected);
}

TEST_F(O6FolderTest, FilesAndSubFoldersReadBackAfterClosing) {
    const std::string name126(126, 'n');
    const FILES files = {{"readme.txt", "hello"},
                         {"maps\\terrain.map", std::string(20000, 't')},
                         {"maps\\deep\\x.bin", "deep"},
                         {name126, "long name"},
                         {"empty", ""}};
    GCPTR<VFS::OFILE> container = Build("tree.o6", files);
    EXPECT_EQ(Read(container), files);
    EXPECT_NE(Bytes(*container).find(std::string(1, '\x7f') + name126 + std::string(1, '\0')),
              std::string::npos);

    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  folder->CreateFile((name126 + "x").c_str(), VFS::CREATE);
              }).find("string too long for a folder file"),
              std::string::npos);
    GCPTR<VFS::ENUMERATOR> maps = folder->OpenFolder("maps", 0);
    EXPECT_EQ(maps, folder->OpenFolder("MAPS", 0));  // cached
    EXPECT_EQ(maps->GetFullName(), "!MEM\\o6\\tree.o6\\maps");
    EXPECT_EQ(maps->GetFileSystemName(), "O6R6");
    EXPECT_EQ(maps->GetParent(), folder);
    EXPECT_EQ(maps->OpenFolder("..", 0), folder);
    EXPECT_EQ(folder->GetCapabilities(), 0x60C);
    maps.Release();
    O6_TEST::Close(folder);
}

TEST_F(O6FolderTest, CreatingAMissingSubFolderWritesItsHeaderAndTheParentListsIt) {
    GCPTR<VFS::OFILE> container = Build("sub.o6", {{"file.txt", "text"}});
    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder->OpenFolder("new", 0);
              }).find("sub.o6\\new: no such folder (O6R6)"),
              std::string::npos);
    folder->OpenFolder("new", VFS::CREATE);
    EXPECT_EQ(ReadAll(*folder->OpenFile("new", VFS::RAW)),
              std::string("\x10Oxlin folder v6\0\xff\xff\xff\xff", 21));
    VFS::FILEINFO_ARRAY entries;
    folder->List(entries, "*", "*", "*", 1);
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries[0].name, "file.txt");
    EXPECT_EQ(entries[0].attributes, 4u);
    EXPECT_EQ(entries[1].name, "new");
    EXPECT_EQ(entries[1].className, "FOLDER");
    EXPECT_EQ(entries[1].className6, "FOLDER6");
    EXPECT_EQ(entries[1].size, 21u);
    EXPECT_EQ(entries[1].attributes, 5u);
    folder->List(entries, "*", "FOLDER", "*", 1);
    EXPECT_EQ(entries.Count(), 1);
    O6_TEST::Close(folder);
    folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_TRUE(O6_TEST::Contents(*folder->OpenFolder("new", 0)).empty());
    O6_TEST::Close(folder);
}

TEST_F(O6FolderTest, AFolderOnlyReadStaysByteIdentical) {
    GCPTR<VFS::OFILE> container = Build("read.o6", {{"a", "alpha"}, {"sub\\b", "beta"}});
    const std::string before = Bytes(*container);
    EXPECT_EQ(Read(container).size(), 2u);
    EXPECT_EQ(Bytes(*container), before);
}

TEST_F(O6FolderTest, RenameAndDeleteFollowTheSharingRules) {
    GCPTR<VFS::OFILE> container = Build("names.o6", {{"one", "1"}, {"two", "2"}});
    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_NE(MessageOf<VFS::SharingException>([&] {
                  folder->Rename("one", "TWO");
              }).find("TWO: file with such name already exists (O6R6)"),
              std::string::npos);
    {
        GCPTR<VFS::IFILE> reader = folder->OpenFile("one", 0);
        EXPECT_EQ(MessageOf<VFS::SharingException>([&] { folder->Rename("one", "three"); }),
                  "!MEM\\o6\\names.o6\\one: sharing violation: cant rename open file");
        EXPECT_NE(MessageOf<VFS::SharingException>([&] {
                      folder->Delete("one");
                  }).find("one: cant truncate: sharing violation (O6R6)"),
                  std::string::npos);
    }
    folder->Rename("one", "Three");
    folder->Delete("two");
    folder->Delete("never-existed");
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder->OpenFile("two", 0);
              }).find("two: cant open file (O6R6)"),
              std::string::npos);
    O6_TEST::Close(folder);
    EXPECT_EQ(Read(container), (FILES{{"Three", "1"}}));
}

TEST_F(O6FolderTest, AReadOnlyContainerRefusesEveryChange) {
    GCPTR<VFS::OFILE> file = Build("ro.o6", {{"a", "alpha"}, {"sub\\b", "beta"}});
    const std::string before = Bytes(*file);
    GCPTR<VFS::OFILE> container =
        new VFS::OFILE_ADAPTOR_FOR_IFILE(GCPTR<VFS::IFILE>(new VFS::IFILE_ADAPTOR(file)));
    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_EQ(O6_TEST::Contents(*folder), (FILES{{"a", "alpha"}, {"sub\\b", "beta"}}));
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder->CreateFile("c", VFS::CREATE);
              }).find("read only file \n"),
              std::string::npos);
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] { folder->Delete("a"); }).find("read only file\n"),
              std::string::npos);
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] { folder->Rename("a", "b"); }).find("read only file\n"),
              std::string::npos);
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder->OpenFolder("new", VFS::CREATE);
              }).find("no such folder"),
              std::string::npos);
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder->OpenFolder("sub", 0)->CreateFile("x", VFS::CREATE);
              }).find("read only file"),
              std::string::npos);
    O6_TEST::Close(folder);
    EXPECT_EQ(Bytes(*file), before);
}

// Folder files laid out by hand: the smallest chain records are 29 bytes.
TEST_F(O6FolderTest, SmallestChainRecordsOpen) {
    const std::string header = Stored("Oxlin folder v6");
    const std::string tableStart = std::string(1, 23) + std::string("Oxlin Cluster Table v6") + '\0' +
                                   Int32(128) + Int32(0x4000) + Int32(128);
    const auto chain = [](int deleted, int name, int size, const std::string& clusters) {
        return std::string(1, static_cast<char>(deleted)) + Int32(name) + Int32(-1) + Int32(-1) +
               Int32(size) + Int32(0) + Int32(static_cast<int>(clusters.size() / 4)) + clusters + Int32(0);
    };
    struct CASE {
        const char* what;
        std::string data;
        std::string rest;  // free list, strings and chains
        FILES files;
    };
    const CASE cases[] = {
        {"one empty file",
         "",
         Int32(0) + Int32(1) + Stored("empty.txt") + Int32(1) + chain(0, 0, 0, ""),
         {{"empty.txt", ""}}},
        {"a stored deleted chain after a file",
         std::string(128, 'x'),
         Int32(0) + Int32(2) + Stored("kept") + Stored("gone") + Int32(2) + chain(0, 0, 128, Int32(0)) +
             chain(1, 1, 0, ""),
         {{"kept", std::string(128, 'x')}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const int tablePosition = static_cast<int>(header.size() + 4 + c.data.size());
        const int clusters = c.data.empty() ? 0 : 1;
        std::string image = header + Int32(tablePosition) + c.data + tableStart + Int32(clusters);
        if (clusters)
            image += Int32(128);
        image += c.rest;
        if (clusters == 0) {
            EXPECT_EQ(image.size(), 113u);
        }
        GCPTR<VFS::OFILE> container = O6_TEST::MemFile("hand.o6");
        WriteText(*container, image);
        EXPECT_EQ(Read(container), c.files);
    }
}

TEST_F(O6FolderTest, TheNewTableNeverOverwritesTheOldOneAndTheFileShrinksLater) {
    GCPTR<VFS::OFILE> container =
        Build("shrink.o6", {{"a", std::string(100, 'a')}, {"b", std::string(5000, 'b')}});
    const std::string first = Bytes(*container);
    EXPECT_EQ(TablePosition(first), 21 + 128 + 5120);

    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
    folder->Delete("b");  // the last clusters of the data area
    O6_TEST::Close(folder);
    const std::string second = Bytes(*container);
    EXPECT_EQ(TablePosition(second), static_cast<int>(first.size()));  // after the old table
    EXPECT_EQ(second.substr(0, TablePosition(first)).substr(21), first.substr(21, TablePosition(first) - 21));

    folder = new VFS::ENUMERATOR6(container, 0, 0);
    EXPECT_EQ(static_cast<VFS::ENUMERATOR6*>(folder.Get())->GetTable()->GetDataSize(), 128);
    folder->Rename("a", "c");
    O6_TEST::Close(folder);
    const std::string third = Bytes(*container);
    EXPECT_EQ(TablePosition(third), 21 + 128);  // right after the clusters again
    EXPECT_LT(third.size(), second.size());
    EXPECT_EQ(Read(container), (FILES{{"c", std::string(100, 'a')}}));
}

TEST_F(O6FolderTest, AContainerOnDiskOpensAsAFolderOfTheDiskFolder) {
    TESTING::SCRATCH_FOLDER scratch;
    scratch.Put("pack.o6", Bytes(*Build("disk.o6", {{"old.txt", "old"}})));
    {
        GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
        // Opened to be written (a read alone takes the file read-only).
        GCPTR<VFS::ENUMERATOR> pack = disk->OpenFolder("pack.o6", VFS::CREATE);
        EXPECT_EQ(pack->GetFileSystemName(), "O6R6");
        EXPECT_EQ(ReadAll(*pack->OpenFile("old.txt", 0)), "old");
        O6_TEST::WriteFile(*pack, "new\\deep.txt", "written on disk");
        pack.Release();
        disk->FlushCache();  // closes the folder file, which saves its table
    }
    GCPTR<VFS::OFILE> copy = O6_TEST::MemFile("copy.o6");
    WriteText(*copy, scratch.Get("pack.o6"));
    EXPECT_EQ(Read(copy), (FILES{{"old.txt", "old"}, {"new\\deep.txt", "written on disk"}}));
}

}  // namespace
