// The disk back-end: files and folders of a scratch folder seen through the tree.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "core/runtime/exception.h"
#include "testing/scratch_folder.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/recognisers.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

namespace fs = std::filesystem;
using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

// A container seen as a folder: an empty memory folder that keeps its file
// open, as container folders do.
class BOX_FOLDER : public VFS::ENUMERATOR_MEM {
public:
    // A null parent makes the folder the top of its own tree, and it takes the container file's
    // name as its own.
    explicit BOX_FOLDER(const GCPTR<VFS::OFILE>& file)
        : ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), file->GetName()), file_(file) {}

private:
    // This reference keeps the container's file object alive for as long as the folder lives, so a
    // cached folder also keeps its file open.
    GCPTR<VFS::OFILE> file_;
};

// Container files "*.box": "BOX1" starts a good one, "BOXX" a damaged one
// (an error), anything else is foreign.
class BOX_SNIFFER : public VFS::SNIFFER {
public:
    // The sniffer hands over its own address, so it has to be unregistered before it dies. As a
    // fixture member it is in force for one test at a time.
    BOX_SNIFFER() { VFS::RegisterSniffer(this); }
    ~BOX_SNIFFER() override { VFS::UnregisterSniffer(this); }

    bool AcceptsForOpen(const CORE::STRING& extension) override {
        // The extension arrives without its dot, and letter case does not matter.
        return extension.CompareNoCase("box") == 0;
    }
    bool AcceptsForCreate(const CORE::STRING& extension) override { return AcceptsForOpen(extension); }
    // There are three outcomes: a folder for "BOX1", null for a foreign file, and an exception for
    // "BOXX". Callers can thus tell "not mine" from "mine but broken", which the container test
    // below relies on.
    GCPTR<VFS::ENUMERATOR> OpenAsFolder(const GCPTR<VFS::OFILE>& file) override {
        char head[4] = {};
        // The rewind is needed because CreateFolderFile calls this straight after writing four
        // bytes. Read from position 4, the new file would give 0 bytes and pass for a foreign one.
        file->Seek(0);
        // A file shorter than the signature, an empty one included, counts as foreign and not as
        // damaged.
        if (file->Read(head, 4) != 4)
            return {};
        // The explicit length matters because head has no terminating zero. This test must stay
        // ahead of the next one, which would otherwise turn "BOXX" away as foreign without an
        // error.
        if (std::string(head, 4) == "BOXX")
            VFS::RaiseIOError("%s: damaged table", file->GetFullName().c_str());
        if (std::string(head, 4) != "BOX1")
            return {};
        return new BOX_FOLDER(file);
    }
    // The signature is written first and the file then goes through the same recognition as a
    // stored one, so a container that could not be reopened is not reported as created.
    GCPTR<VFS::ENUMERATOR> CreateFolderFile(const GCPTR<VFS::OFILE>& file, int) override {
        WriteText(*file, "BOX1");
        return OpenAsFolder(file);
    }
};

// Every test gets its own scratch folder, a disk folder opened over it and a registered sniffer
// for "*.box". Files are prepared and checked through the scratch folder and worked on through
// folder_, so the back-end is compared with a second view of the same disk.
class DiskFsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test works on a path that was
        // never made.
        ASSERT_FALSE(dir_.empty());
        folder_ = VFS::OpenDiskFolder(dir_.c_str(), 0);
    }
    void TearDown() override {
        // The fixture's own reference has to go before the flush, which drops just those cached
        // folders that nothing holds.
        folder_.Release();
        VFS::FlushFolderCaches();
    }

    void Put(const std::string& relative, const std::string& text) const { scratch_.Put(relative, text); }
    std::string Get(const std::string& relative) const { return scratch_.Get(relative); }
    // The name the tree gives an entry of the scratch folder.
    std::string Name(const std::string& relative) const { return dir_ + "\\" + relative; }

    TESTING::SCRATCH_FOLDER scratch_;
    // This is initialised from scratch_, so it must stay declared after it: members are
    // constructed in order of declaration.
    const std::string dir_ = scratch_.Path();
    GCPTR<VFS::ENUMERATOR> folder_;
    BOX_SNIFFER boxes_;
};

// CREATE makes a missing file but keeps the content of an existing one, and TRUNCATE is what
// empties it. The messages carry Win32 error numbers, here 2 for "file not found", although the
// tests themselves use POSIX calls.
TEST_F(DiskFsTest, OpeningCreatingAndTruncating) {
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { folder_->OpenFile("missing.bin", 0); }),
              Name("missing.bin") + ": cant open file (Win32, 2)");
    {
        GCPTR<VFS::OFILE> file = folder_->CreateFile("new.bin", VFS::CREATE);
        EXPECT_EQ(file->GetSize(), 0);
        EXPECT_EQ(file->IsReadOnly(), 0);
        EXPECT_GE(file->GetHandle(), 0);
        EXPECT_EQ(file->GetFullName().c_str(), Name("new.bin"));
        WriteText(*file, "0123456789");
    }
    EXPECT_EQ(Get("new.bin"), "0123456789");
    {
        GCPTR<VFS::OFILE> file = folder_->CreateFile("new.bin", VFS::CREATE);  // kept
        EXPECT_EQ(file->GetSize(), 10);
    }
    // The returned file is a temporary that dies with the statement and nothing is written to it,
    // so the flag alone empties the file.
    folder_->CreateFile("new.bin", VFS::TRUNCATE);
    EXPECT_EQ(Get("new.bin"), "");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { folder_->OpenFile("x", VFS::RAW); }),
              Name("x") + ": RAW attribute is not supported (Win32)");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>(
                  [&] { folder_->CreateFile("x", VFS::CREATE | VFS::COMPRESSED); }),
              Name("x") + ": COMPRESSED attribute is not supported (Win32)\n");
    // Both refusals must come before the disk is touched: the second call had CREATE set and still
    // may not leave a file behind.
    EXPECT_FALSE(fs::exists(dir_ + "/x"));
}

TEST_F(DiskFsTest, ReadingSeekingAndSizing) {
    Put("f.bin", "0123456789");
    GCPTR<VFS::OFILE> file = folder_->CreateFile("f.bin", 0);
    char text[8] = {};
    // Skipping moves the position from 0 to 3, so the next read of four bytes gives "3456" and
    // ends at 7.
    EXPECT_EQ(file->Read(nullptr, 3), 3);  // a null buffer skips
    EXPECT_EQ(file->Read(text, 4), 4);
    EXPECT_EQ(std::string(text, 4), "3456");
    file->SeekFromEnd(2);
    // Two bytes from the end is position 8 of 10. A request for 8 bytes is answered with the 2
    // that are left.
    EXPECT_EQ(file->Read(text, 8), 2);
    EXPECT_EQ(file->Read(text, 8), 0);  // at the end: no error
    EXPECT_EQ(file->Tell(), 10);
    file->Seek(4);
    EXPECT_EQ(file->GetSize(), 10);  // leaves the position
    EXPECT_EQ(file->Tell(), 4);
    // The position was 4, inside the new size, and still moves to 6.
    file->SetSize(6);  // shrinks, the position at the new end
    EXPECT_EQ(file->Tell(), 6);
    file->SetSize(8);
    // The two bytes gained by growing from 6 to 8 are zeros, not the old "67". The length is
    // passed explicitly because a plain literal would end at its first zero byte.
    EXPECT_EQ(Get("f.bin"), std::string("012345\0\0", 8));
    file->Seek(2);
    // Truncate cuts at the current position, here 2.
    file->Truncate();
    EXPECT_EQ(file->GetSize(), 2);
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { file->Seek(-1); }),
              Name("f.bin") + ": cant seek to -1(th) byte (Win32, 131)");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { file->WritePoolString("s"); }),
              Name("f.bin") + ": string pool does not supported (Win32)");
    // The empty string needs no pool: its index is -1 even on a disk file, which refuses other
    // strings. Reading index -1 gives the empty string back.
    EXPECT_EQ(file->WritePoolString(""), -1);
    GCPTR<VFS::IFILE> reader;
    // The writer has to be let go first, since a reader is refused while a writer has the file
    // open.
    file.Release();
    reader = folder_->OpenFile("f.bin", 0);
    EXPECT_EQ(reader->IsReadOnly(), 1);
    EXPECT_EQ(reader->ReadPoolString(-1), "");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { reader->ReadPoolString(0); }),
              Name("f.bin") + ": string pool doesnt not supported (Win32)");
}

// Readers share a file with readers and writers with writers, but a mix is refused with 32, the
// Win32 sharing violation. The scopes keep one side open while the other one tries.
TEST_F(DiskFsTest, AReaderAndAWriterOfOneFileConflict) {
    Put("shared.bin", "data");
    const std::string violation = Name("shared.bin") + ": cant open file (Win32, 32)";
    {
        GCPTR<VFS::IFILE> reader = folder_->OpenFile("shared.bin", 0);
        // The other spelling reaches the same stored file.
        GCPTR<VFS::IFILE> second = folder_->OpenFile("SHARED.bin", 0);  // two readers
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { folder_->CreateFile("shared.bin", VFS::CREATE); }),
                  violation);
    }
    {
        // The flags are 0 here, so it is the choice of CreateFile that makes a writer, not CREATE.
        GCPTR<VFS::OFILE> writer = folder_->CreateFile("shared.bin", 0);
        GCPTR<VFS::OFILE> second = folder_->CreateFile("shared.bin", 0);  // two writers
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { folder_->OpenFile("shared.bin", 0); }), violation);
    }
    // With both writers gone the file must be free again; a claim left over from the scope above
    // would show up here.
    EXPECT_TRUE(folder_->OpenFile("shared.bin", 0));
}

TEST_F(DiskFsTest, NamesAreFoundWithoutRegardToCase) {
    Put("Data/Planes/Planes.TXT", "spitfire");
    // Both '\' and '/' separate components, and the lookup further down uses '$' in the same role.
    EXPECT_EQ(ReadAll(*folder_->OpenFile("data\\PLANES/planes.txt", 0)), "spitfire");
    GCPTR<VFS::ENUMERATOR> planes = folder_->ResolvePath("DATA\\planes", 0);
    EXPECT_EQ(planes.Get(), folder_->ResolvePath("data$Planes", 0).Get());  // one cached object
    // The spelling comes from the first OpenFile above. Neither the stored "Data/Planes" nor the
    // later "DATA\planes" changes it, because the cached folder object is reused.
    EXPECT_EQ(planes->GetFullName().c_str(), Name("data\\PLANES"));         // as first opened
    EXPECT_EQ(planes->GetFileSystemName(), "Win32");
    EXPECT_EQ(planes->GetCapabilities(), 0x1408);
    // A file created under another spelling reaches the stored file.
    WriteText(*planes->CreateFile("PLANES.txt", VFS::TRUNCATE), "mustang");
    EXPECT_EQ(Get("Data/Planes/Planes.TXT"), "mustang");
    // Code-page 1251 letters fold as in every other name of the tree:
    // "\xC0\xC1\xA8" (upper case) is found as "\xE0\xE1\xB8".
    Put("\xC0\xC1\xA8.txt", "yak");
    EXPECT_EQ(ReadAll(*folder_->OpenFile("\xE0\xE1\xB8.TXT", 0)), "yak");
}

TEST_F(DiskFsTest, FoldersAreCreatedAndRefusedAsAsked) {
    EXPECT_TRUE(folder_->OpenFolder("made", VFS::CREATE));
    EXPECT_TRUE(fs::is_directory(dir_ + "/made"));
    // CREATE_PATH supplies both missing folders, "a" and "a\b", before the file is created.
    WriteText(*folder_->CreateFile("a\\b\\c.txt", VFS::CREATE | VFS::CREATE_PATH), "deep");
    EXPECT_EQ(Get("a/b/c.txt"), "deep");
    Put("plain.txt", "x");
    // An existing plain file that cannot be seen as a folder gives the same message as a missing
    // name. The last row ascends from the folder the fixture opened, which is the top of its tree.
    const struct {
        const char* name;
        int flags;
        std::string message;
    } cases[] = {
        {"none", 0,
         Name("none") + ": no such folder or do not know how to create (win32: " + Name("none") + ")"},
        {"plain.txt", 0,
         Name("plain.txt") + ": no such folder or do not know how to create (win32: " + Name("plain.txt") +
             ")"},
        {"made2", VFS::TRUNCATE, Name("made2") + ": truncation of directory is not supported (Win32)"},
        {"..", 0, Name("..") + ": cant ascend: top of hierarchy is reached"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { folder_->OpenFolder(c.name, c.flags); }), c.message)
            << c.name;
    // Ascending from a child gives back the very parent object, not a second one for the same
    // path.
    EXPECT_EQ(folder_->OpenFolder("made", 0)->OpenFolder("..", 0).Get(), folder_.Get());
}

TEST_F(DiskFsTest, ListingFiltersByNameAndClass) {
    Put("sky.tga", "t");
    Put("Ground.TGA", "tt");  // the name pattern is case-sensitive
    Put("notes.txt", "n");
    Put("pack.box", "BOX1");
    Put("junk.box", "JUNK");
    fs::create_directory(dir_ + "/maps");

    // List replaces what the array held: the three calls give 1, 2 and 4 entries, and the last
    // count is 4, not 7.
    VFS::FILEINFO_ARRAY entries;
    folder_->List(entries, "*.tga", "*", "*", 0);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries[0].name, "sky.tga");
    // Plain files have an empty class name, which is why the class filter "" further down selects
    // exactly them.
    EXPECT_EQ(entries[0].className, "");
    EXPECT_EQ(entries[0].size, 1u);
    EXPECT_EQ(entries[0].attributes, 4u);
    EXPECT_NE(entries[0].lastWrite, 0u);

    // The content decides, not the extension: "pack.box" starts with "BOX1" and is listed as a
    // folder, while "junk.box" is not.
    folder_->List(entries, "*", "FOLDER", "*", 0);
    // A set is used so that the test does not depend on the order of the entries.
    std::set<std::string> folders;
    for (const VFS::FILEINFO& entry : entries) {
        folders.insert(entry.name.c_str());
        EXPECT_EQ(entry.className6, "FOLDER6");
        EXPECT_EQ(entry.attributes, 5u);
    }
    EXPECT_EQ(folders, (std::set<std::string>{"maps", "pack.box"}));  // the foreign box is a file

    folder_->List(entries, "*", "", "*", 0);
    EXPECT_EQ(entries.Count(), 4);  // sky, Ground, notes, junk.box
}

TEST_F(DiskFsTest, ContainerFilesOpenAsFoldersAndAreNeverOverwritten) {
    Put("pack.box", "BOX1 rest");
    // Opened as a plain file, the container still reports the class it has in a listing.
    EXPECT_EQ(folder_->OpenFile("pack.box", 0)->GetFolderClass(), "FOLDER");
    GCPTR<VFS::ENUMERATOR> pack = folder_->OpenFolder("PACK.box", 0);
    ASSERT_TRUE(pack);
    // BOX_FOLDER derives from the memory folder and inherits its file system name.
    EXPECT_EQ(pack->GetFileSystemName(), "OMemFS");
    EXPECT_EQ(folder_->OpenFolder("pack.box", 0).Get(), pack.Get());
    VFS::FILEINFO_ARRAY entries;
    folder_->List(entries, "*.box", "FOLDER", "*", 0);  // while open as a folder
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries[0].name, "pack.box");

    // The text is shorter than the one for "none" in the table of refusals: it does not add that
    // the way to create the folder is unknown.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { folder_->OpenFolder("new.box", 0); }),
              Name("new.box") + ": no such folder (win32: " + Name("new.box") + ")");
    EXPECT_TRUE(folder_->OpenFolder("new.box", VFS::CREATE));
    EXPECT_EQ(Get("new.box"), "BOX1");

    // A damaged container and a foreign file keep their content, even with CREATE.
    Put("damaged.box", "BOXX table");
    Put("foreign.box", "JUNK data");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { folder_->OpenFolder("damaged.box", VFS::CREATE); }),
              Name("damaged.box") + ": damaged table");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { folder_->OpenFolder("foreign.box", VFS::CREATE); }),
              Name("foreign.box") + ": sniff failed");
    // CreateFolderFile would have put "BOX1" over the first four bytes, so unchanged content shows
    // that neither attempt got that far.
    EXPECT_EQ(Get("damaged.box"), "BOXX table");
    EXPECT_EQ(Get("foreign.box"), "JUNK data");
    // An empty file of that name receives a new container.
    Put("empty.box", "");
    EXPECT_TRUE(folder_->OpenFolder("empty.box", VFS::CREATE));
    EXPECT_EQ(Get("empty.box"), "BOX1");
}

TEST_F(DiskFsTest, AContainerOpenForReadingElsewhereOpensReadOnly) {
    Put("pack.box", "BOX1");
    GCPTR<VFS::IFILE> reader = folder_->OpenFile("pack.box", 0);  // no writer may open it now
    // Recognition just seeks and reads, so a file opened without write access is enough for the
    // sniffer.
    GCPTR<VFS::ENUMERATOR> pack = folder_->OpenFolder("pack.box", 0);
    ASSERT_TRUE(pack);
}

TEST_F(DiskFsTest, DeletingAndRenaming) {
    Put("sub/inside.txt", "x");
    Put("old.txt", "o");
    const std::string notEmpty = MessageOf<CORE::IOException>([&] { folder_->Delete("sub"); });
    // rfind with start position 0 can match at the very beginning only, so this is a "starts with"
    // check.
    EXPECT_EQ(notEmpty.rfind(dir_ + "\\", 0), 0u) << notEmpty;  // this folder's name in front
    // 145 is the Win32 number for a directory that is not empty.
    EXPECT_NE(notEmpty.find(Name("sub") + ": cant delete file (Win32, 145)"), std::string::npos) << notEmpty;

    {
        GCPTR<VFS::ENUMERATOR> held = folder_->OpenFolder("sub", 0);
        // The folder is still not empty, yet the message is about its being held: that check comes
        // before the disk is asked.
        const std::string sharing = MessageOf<VFS::SharingException>([&] { folder_->Delete("sub"); });
        EXPECT_NE(sharing.find(Name("sub") + ": sharing violation: folder has opened files"),
                  std::string::npos);
        GCPTR<VFS::IFILE> open = held->OpenFile("inside.txt", 0);
        EXPECT_NE(MessageOf<CORE::IOException>([&] { held->Delete("inside.txt"); }).find("(Win32, 32)"),
                  std::string::npos);
    }
    // The scope above must have ended, or both deletions would be refused. Walking through "SUB"
    // may leave the folder cached, and a cached folder that nobody holds must not block the next
    // call.
    folder_->Delete("SUB\\inside.txt");
    folder_->Delete("sub");
    EXPECT_FALSE(fs::exists(dir_ + "/sub"));
    EXPECT_NE(MessageOf<VFS::OpeningException>([&] {
                  folder_->Delete("gone");
              }).find(Name("gone") + ": no such file (Win32, 2)"),
              std::string::npos);

    // The old name is found without regard to case, while the new one is stored exactly as given.
    folder_->Rename("OLD.txt", "New.txt");
    EXPECT_EQ(Get("New.txt"), "o");
    Put("other.txt", "t");
    // The target is also matched without regard to case: "OTHER.TXT" collides with the stored
    // "other.txt" and gives 183, "already exists".
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { folder_->Rename("new.txt", "OTHER.TXT"); }),
              Name("new.txt") + ": rename failed (Win32, 183)");
}

TEST_F(DiskFsTest, SizesBeyondTheIntRangeAreRefusedNotWrapped) {
    // A sparse file of 3 GiB.
    const int fd = ::open((dir_ + "/big.bin").c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    // The LL suffix makes the shift 64 bits wide; 3 << 30 = 3221225472 does not fit an int.
    ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
    ::close(fd);
    GCPTR<VFS::OFILE> big = folder_->CreateFile("big.bin", 0);
    // Wrapped into a 32-bit int, this size would come out as -1073741824.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { big->GetSize(); }),
              Name("big.bin") + ": file size 3221225472 is out of range (Win32)");
    EXPECT_EQ(big->Tell(), 0);  // the position was restored

    // From 2147483645, four bytes would end at 2147483649, past INT_MAX, so the write is refused
    // as a whole. The two bytes of "ok" end exactly at 2147483647, the last position allowed.
    big->Seek(INT_MAX - 2);
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { WriteText(*big, "four"); }),
              Name("big.bin") + ": cant write 4 byte(s) (actually written 0 byte(s)) (Win32, 223)");
    WriteText(*big, "ok");
    EXPECT_EQ(big->Tell(), INT_MAX);
}

TEST_F(DiskFsTest, TheCurrentDirectoryIsMountedLastIntoTheRoot) {
    const VFS::ENUMERATOR_ARRAY mounts = VFS::GetRoot()->GetMounts();
    ASSERT_FALSE(mounts.IsEmpty());
    // Folders are searched in mount order, so as the last one the disk is asked after every other
    // mount.
    EXPECT_EQ(mounts[mounts.Count() - 1]->GetFileSystemName(), "Win32");
    EXPECT_EQ(mounts[mounts.Count() - 1]->GetFullName(), ".");

    Put("Scripts/Start.CS", "go");
    const fs::path saved = fs::current_path();
    // The current directory belongs to the whole process and must be put back below. The "." mount
    // already existed at this point, so it has to resolve relative paths at the time of use.
    fs::current_path(dir_);
    std::string text;
    // An exception that left the test here would skip the restoring of the directory, so it is
    // recorded as a failure instead.
    try {
        text = ReadAll(*VFS::OpenInputStream("scripts/start.cs"));
        EXPECT_EQ(VFS::OpenFile("SCRIPTS\\start.cs", 0)->GetFullName(), ".\\scripts\\start.cs");
    } catch (const CORE::Exception& error) {
        ADD_FAILURE() << error.what();
    }
    fs::current_path(saved);
    // Folders cached under "." while the scratch folder was current would otherwise be found again
    // by later tests.
    VFS::FlushFolderCaches();
    EXPECT_EQ(text, "go");
}

}  // namespace
