/*
 * Tests that the virtual file system treats a game archive as a read-only folder. Archives are
 * built in memory, saved to a scratch folder and opened by a path that runs on from the archive's
 * file name into its entries. The tests cover lookup, listing, reading limits, refused changes,
 * broken archives and folder files stored inside an archive. Opened folders may stay cached
 * between calls, so caches are flushed whenever a file name is used again for other bytes and at
 * the end of each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "archive_fixture.h"
#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"
#include "vfs/open_flags.h"
#include "vfs/recognisers.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using GAMEDATA::ARCHIVE_WRITER;

// Archives saved in the scratch folder and reached through the file system.
class PrfFolder : public SERVICES_TESTING::ARCHIVES {
protected:
    void TearDown() override {
        VFS::FlushFolderCaches();
        ARCHIVES::TearDown();
    }
    // The file-system name of an entry of the archive saved as name.
    CORE::STRING Entry(const std::string& name, const char* path) const {
        // The archive's path is converted to a file-system name and the entry is added as if the
        // archive were a folder. An empty entry path names the archive's top folder.
        return VFS::FromWin32Path(CORE::STRING((Folder() + "/" + name).c_str())) + "\\" + path;
    }
    // Opening throws when the entry is missing, which the tests expect with EXPECT_THROW; a short
    // read is recorded as a test failure.
    std::string ReadEntry(const std::string& name, const char* path) const {
        const GCPTR<VFS::IFILE> file = VFS::OpenFile(Entry(name, path), 0);
        std::string bytes(static_cast<std::size_t>(file->GetSize()), '\0');
        EXPECT_EQ(file->Read(bytes.data(), file->GetSize()), file->GetSize());
        return bytes;
    }
    // Joins the names in the order they were listed, with a slash after folders, so one comparison
    // covers content, kind and order.
    static std::string Names(const VFS::FILEINFO_ARRAY& entries) {
        std::string names;
        for (const VFS::FILEINFO& entry : entries)
            names += std::string(entry.name.c_str()) +
                     ((entry.attributes & VFS::FILEINFO::IS_FOLDER) ? "/ " : " ");
        return names;
    }
    std::string FileBytes(const std::string& name) const {
        std::ifstream in(Folder() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PrfFolder, EntriesOpenByPathWithoutCase) {
    ARCHIVE_WRITER archive;
    archive.AddFile("TXT\\a.str", "first a");
    archive.AddFile("TXT\\b.str", "bbb");
    archive.AddFile("TXT\\Deep\\c.bin", std::string("c\0c", 3));
    archive.AddFile("top", "top");
    // Adding a path a second time replaces its content, and deleting an unknown path below does
    // nothing.
    archive.AddFile("TXT\\a.str", "second a");
    archive.DeletePath("TXT\\b.str");
    archive.DeletePath("never");
    Save("Data00.all", archive.Write(7));
    EXPECT_EQ(ReadEntry("Data00.all", "TXT\\a.str"), "second a");
    EXPECT_EQ(ReadEntry("Data00.all", "txt/deep/C.BIN"), std::string("c\0c", 3));
    // Letter case is ignored in the archive's own file name as well as in the entry's.
    EXPECT_EQ(ReadEntry("data00.ALL", "TOP"), "top");
    EXPECT_THROW(ReadEntry("Data00.all", "TXT\\b.str"), VFS::OpeningException);
    EXPECT_THROW(ReadEntry("Data00.all", "none\\x"), VFS::OpeningException);

    VFS::FILEINFO_ARRAY entries;
    ASSERT_TRUE(VFS::ReadFolder(Entry("Data00.all", ""), entries, false));
    EXPECT_EQ(Names(entries), "TXT/ top ");
    // With true the listing goes into subfolders: a folder's content follows it, with paths
    // relative to the folder asked for. The array is used again, and the earlier listing is gone
    // from it.
    ASSERT_TRUE(VFS::ReadFolder(Entry("Data00.all", "txt"), entries, true));
    EXPECT_EQ(Names(entries), "Deep/ Deep\\c.bin a.str ");
}

TEST_F(PrfFolder, EntriesReadWithinTheirSizeAndNothingIsWritten) {
    ARCHIVE_WRITER archive;
    archive.AddFile("a", "12345");
    archive.AddFile("b", "after");
    Save("one.all", archive.Write(1));
    const GCPTR<VFS::IFILE> file = VFS::OpenFile(Entry("one.all", "A"), 0);
    char buffer[16] = {};
    file->Seek(3);
    // Two of the five bytes are left after the seek, so a request for 16 returns 2 and doesn't run
    // on into the next entry. The zeroed buffer ends the text.
    EXPECT_EQ(file->Read(buffer, 16), 2);
    EXPECT_STREQ(buffer, "45");
    EXPECT_EQ(file->Read(buffer, 16), 0);
    // The distance counts back from the end, so 5 in a file of 5 bytes is the start. A distance of
    // 6 would lie before it and is refused below.
    file->SeekFromEnd(5);
    EXPECT_EQ(file->Tell(), 0);
    EXPECT_THROW(file->Seek(6), CORE::IOException);
    EXPECT_THROW(file->Skip(0x7FFFFFFF), CORE::IOException);
    EXPECT_THROW(file->SeekFromEnd(6), CORE::IOException);
    const GCPTR<VFS::ENUMERATOR> folder = file->GetFolder();
    EXPECT_THROW(folder->CreateFile("c", VFS::CREATE), VFS::UnsupportedOperationException);
    EXPECT_THROW(folder->Delete("a"), VFS::UnsupportedOperationException);
    EXPECT_THROW(folder->Rename("a", "c"), VFS::UnsupportedOperationException);
    // Writing the same archive again with the same argument gives the same bytes, so a match
    // proves that the refused calls left the file alone.
    EXPECT_EQ(FileBytes("one.all"), archive.Write(1));
}

TEST_F(PrfFolder, AnArchiveChangedUnderItsFolderIsRefused) {
    ARCHIVE_WRITER archive;
    archive.AddFile("a", "aaaa");
    Save("one.all", archive.Write(1));
    // The folder is opened before the archive is replaced and keeps what it read then. The new
    // file still has an entry "a" with the same content, yet opening it through the old folder
    // must fail.
    const GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFolder(Entry("one.all", ""), 0);
    archive.AddFile("b", "bbbb");
    Save("one.all", archive.Write(2));
    try {
        folder->OpenFile("a", 0);
        FAIL() << "an entry of a changed archive opened";
    } catch (const VFS::OpeningException& error) {
        EXPECT_NE(std::string(error.Describe().c_str()).find("archive changed"), std::string::npos)
            << error.Describe().c_str();
    }
}

TEST_F(PrfFolder, BrokenArchivesSayWhyAndStayAsTheyAre) {
    ARCHIVE_WRITER archive;
    archive.AddFile("Folder\\a", "aaaa");
    archive.AddFile("b", "bbbb");
    const std::string good = archive.Write(5);
    for (const SERVICES_TESTING::BROKEN_ARCHIVE& c : SERVICES_TESTING::BrokenArchives(good)) {
        // Every case is saved under the same name, so a folder cached from the last one must not
        // answer for this one.
        VFS::FlushFolderCaches();
        Save("bad.all", c.bytes);
        try {
            ReadEntry("bad.all", "b");
            ADD_FAILURE() << "a broken archive opened: " << (c.why ? c.why : "foreign");
        } catch (const CORE::IOException& error) {
            const std::string text = error.Describe().c_str();
            // A null reason stands for a file not recognised as an archive at all. It must still
            // fail to open, but no particular message is required.
            if (c.why != nullptr) {
                EXPECT_NE(text.find(std::string("broken archive (") + c.why + ")"), std::string::npos)
                    << text;
            }
        }
        EXPECT_EQ(FileBytes("bad.all"), c.bytes) << (c.why ? c.why : "foreign");
    }
    // The unbroken bytes do open, so the failures above come from the damage and not from the
    // archive they were made from.
    Save("good.all", good);
    EXPECT_EQ(ReadEntry("good.all", "folder\\A"), "aaaa");
}

// Both doors to an archive give the same bytes.
// An O6 folder file made by the file system's own writer, with one file.
std::string FolderFileBytes(const std::string& inside, const std::string& text) {
    // The name is the same for every call, so truncating makes sure that nothing remains of an
    // earlier folder file.
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile("!MEM\\prf\\inner.o6", VFS::CREATE | VFS::TRUNCATE);
    {
        GCPTR<VFS::ENUMERATOR> folder = VFS::CreateFolderFile(file, 0);
        GCPTR<VFS::OFILE> entry = folder->CreateFile(inside.c_str(), VFS::CREATE | VFS::TRUNCATE);
        entry->Write(text.data(), static_cast<int>(text.size()));
        // The entry is released before the folder is flushed, and the folder itself goes at the
        // end of the block. Only then are the finished bytes read back.
        entry.Release();
        folder->FlushCache();
    }
    std::string bytes(static_cast<std::size_t>(file->GetSize()), '\0');
    // Writing has moved the position, so the read must first return to the start.
    file->Seek(0);
    bytes.resize(static_cast<std::size_t>(file->Read(bytes.data(), file->GetSize())));
    return bytes;
}

// A folder file stored in an archive opens as the folder it holds, read
// only; a stored file of another kind, or one that only has the name, does
// not.
TEST_F(PrfFolder, StoredFolderFilesOpenAsFolders) {
    ARCHIVE_WRITER archive;
    archive.AddFile("Trn01\\Trn.o6", FolderFileBytes("TerrainWorld", "ground"));
    // This entry has the ending of a folder file but not its content, so the name alone must not
    // be enough to open it as a folder.
    archive.AddFile("Trn01\\fake.o6", "not a folder file at all");
    archive.AddFile("Trn01\\plain.bin", "plain");
    Save("Data00.all", archive.Write(7));
    EXPECT_EQ(ReadEntry("Data00.all", "Trn01\\Trn.o6\\TerrainWorld"), "ground");
    EXPECT_EQ(ReadEntry("Data00.all", "trn01\\TRN.O6\\terrainworld"), "ground");
    // Creating a file inside the stored folder must fail, since the archive around it can't be
    // written.
    EXPECT_THROW(VFS::OpenOutputStream(Entry("Data00.all", "Trn01\\Trn.o6\\New"), VFS::CREATE),
                 CORE::Exception);
    EXPECT_THROW(ReadEntry("Data00.all", "Trn01\\Trn.o6\\Missing"), VFS::OpeningException);
    EXPECT_THROW(ReadEntry("Data00.all", "Trn01\\fake.o6\\TerrainWorld"), CORE::Exception);
    EXPECT_THROW(ReadEntry("Data00.all", "Trn01\\plain.bin\\x"), VFS::OpeningException);
    EXPECT_THROW(ReadEntry("Data00.all", "Trn01\\gone.o6\\x"), VFS::OpeningException);
}

TEST_F(PrfFolder, TheReadFileSystemReadsTheSameEntries) {
    ARCHIVE_WRITER archive;
    archive.AddFile("SYS\\buttons.str", "buttons");
    archive.AddFile("SYS\\fonts\\x.fnp", std::string(5000, 'x'));
    // Mounting makes the archive available to the game's reader, while ReadEntry opens the same
    // file through the virtual file system.
    ASSERT_EQ(Mount("Data00.all", archive), 1);
    // One entry is a few bytes long and the other 5000, so the two ways of reading are compared on
    // more than a tiny file.
    for (const char* path : {"SYS\\buttons.str", "SYS\\fonts\\x.fnp"})
        EXPECT_EQ(ReadEntry("Data00.all", path), Read(path)) << path;
}

}  // namespace
