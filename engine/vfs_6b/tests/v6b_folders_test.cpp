// 6B volumes as folders: paths, listings, deletion, refusals, the lifetime
// of the folder objects and the volume recogniser.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/runtime/settings.h"
#include "testing/scratch_folder.h"
#include "v6b_folder_test_support.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/recognisers.h"

using namespace V6B_TEST;
using VFS6B::VOLUME;

namespace {

// Works 6B volumes through the folder interface and checks listings, exact exception texts and
// object identity. The main fixture puts a new volume in a memory file for each test; dropping the
// root and opening the same file again shows what was really stored. The second fixture reaches
// volumes through the registry functions instead, where the file name's extension and the leading
// bytes decide, and the last test keeps a volume file in a disk folder. Release order matters: a
// volume is flushed when its last holder goes, so folders and files are let go before the bytes
// are opened or inspected again.
class V6bFolderTest : public ::testing::Test {
protected:
    // The volume's name is taken from the file, so the expected messages follow whatever name the
    // memory file reports.
    void SetUp() override {
        root_ = Root(file_, true);
        name_ = file_->GetFullName().c_str();
    }

    // The old root goes first. A plain assignment would build the second root while the first
    // still held its volume, before that volume was flushed. A folder pointer kept by the test
    // also holds the old volume open, so release those before calling this.
    void Reopen() {
        root_.Release();
        root_ = Root(file_);
    }

    // Owns the bytes across reopenings; root_ comes and goes over it.
    GCPTR<VFS::OFILE> file_ = MemFile("folders");
    GCPTR<VFS::FOLDER_6B> root_;
    std::string name_;  // the volume's name in messages
};

TEST_F(V6bFolderTest, NewFileInANewPathCreatesItsFolders) {
    Put(*root_, "a\\b\\c.txt", "c");
    Put(*root_, "top.txt", "t");
    // Files are listed before folders, although a was made first.
    EXPECT_EQ(Names(*root_), "top.txt a\\");
    VFS::FILEINFO_ARRAY entries;
    root_->List(entries, "nothing*", "NO CLASS", "*", 0);
    ASSERT_EQ(entries.Count(), 1);  // folders are listed whatever the patterns
    EXPECT_EQ(entries[0].className, "FOLDER");
    EXPECT_EQ(entries[0].className6, "FOLDER6");
    EXPECT_EQ(entries[0].attributes, VFS::FILEINFO::IS_FOLDER);

    // Opened as "A" but created as "a": folder lookup ignores case.
    GCPTR<VFS::ENUMERATOR> a = root_->OpenFolder("A", 0);
    EXPECT_EQ(Names(*a), "b\\");
    GCPTR<VFS::ENUMERATOR> b = a->OpenFolder("b", 0);
    // Compares addresses: the path relative to a and the full path from the root must reach the
    // same object.
    EXPECT_EQ(b.Get(), root_->OpenFolder("a\\b", 0).Get());  // one object per folder
    EXPECT_EQ(Names(*b), "c.txt");
    EXPECT_EQ(Names(*b, "C.*"), "c.txt");  // names match without case
    EXPECT_EQ(Get(*b, "c.txt"), "c");
    EXPECT_EQ(std::string(b->GetFullName().c_str()), name_ + "\\a\\b");
    // A folder's name is its whole path within the volume, not the last part; a file's GetName
    // gives the last part only.
    EXPECT_EQ(b->GetName(), "a\\b");
    EXPECT_EQ(b->GetParent().Get(), a.Get());
    EXPECT_EQ(a->GetParent().Get(), root_.Get());
    EXPECT_EQ(b->OpenFolder("..", 0).Get(), a.Get());
    EXPECT_EQ(b->GetFileSystemName(), "O6R7.1");
    EXPECT_EQ(b->GetCapabilities(), 0x60C);

    // The same answers must now come from the stored volume instead of live folder objects.
    Reopen();
    EXPECT_EQ(Get(*root_, "a\\b\\c.txt"), "c");
    EXPECT_EQ(Names(*root_), "top.txt a\\");
}

TEST_F(V6bFolderTest, PathsThatCannotBeUsedAreRefused) {
    Put(*root_, "a\\b\\c.txt", "c");
    struct CASE {
        std::function<void()> call;
        std::string message;
    };
    // Failures inside the volume start with its full name, while paths refused for their form, and
    // a missing folder, are reported as the caller wrote them. In "a\..\..\x" the first ".."
    // returns to the root and the second would leave it. CreateFile without CREATE does not make a
    // missing file.
    const CASE cases[] = {
        {[&] { root_->CreateFile("a\\b", VFS::CREATE); },
         name_ + "\\a\\b: name belongs to a folder - no such file (a\\b)"},
        {[&] { root_->OpenFolder("a\\b\\c.txt", VFS::CREATE); },
         name_ + "\\a\\b\\c.txt: name belongs to a file - no such folder (a\\b\\c.txt)"},
        {[&] { root_->CreateFile("a\\b\\c.txt\\d", VFS::CREATE); },
         name_ + "\\a\\b\\c.txt\\d: invalid path - [a\\b\\c.txt] not a folder (a\\b\\c.txt\\d)"},
        {[&] { root_->OpenFolder("x", 0); }, "x: no such folder (x)"},
        {[&] { root_->OpenFile("a\\missing", 0); }, name_ + "\\a\\missing: file not found"},
        {[&] { root_->CreateFile("a\\missing", 0); }, name_ + "\\a\\missing: file not found"},
        {[&] { root_->OpenFile("a\\..\\..\\x", 0); }, "a\\..\\..\\x: invalid or heavily unnormalized path"},
        {[&] { root_->CreateFile("x\\", VFS::CREATE); }, "x\\: invalid or heavily unnormalized path"},
        {[&] { root_->OpenFile("\\x", 0); }, "\\x: invalid or heavily unnormalized path"},
        {[&] { root_->Rename("a", "z"); },
         "ChangeName(\"" + name_ + "\\a\", \"" + name_ + "\\z\") - operation not implemented\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MessageOf<VFS::OpeningException>(c.call), c.message);
    }
    EXPECT_EQ(root_->OpenFile("a\\.\\b\\c.txt", 0)->GetName(), "c.txt");  // lightly unnormalised is fine
}

TEST_F(V6bFolderTest, FoldersAreDeletedOnlyWhenEmptyAndUnused) {
    Put(*root_, "a\\b\\c.txt", "c");
    EXPECT_EQ(MessageOf<VFS::SharingException>([&] { root_->Delete("a\\b"); }),
              name_ + "\\a\\b: folder is not empty - sharing violation");
    {
        // Held in its own block so that the file is closed again before the deletion below, which
        // must succeed.
        GCPTR<VFS::IFILE> open = root_->OpenFile("a\\b\\c.txt", 0);
        EXPECT_EQ(MessageOf<VFS::SharingException>([&] { root_->Delete("a\\b\\c.txt"); }),
                  name_ + "\\a\\b\\c.txt: file is open - sharing violation");
    }
    // A folder object in use blocks deletion of its folder just as an open file does, even once
    // the folder is empty.
    GCPTR<VFS::ENUMERATOR> held = root_->OpenFolder("a\\b", 0);
    root_->Delete("a\\b\\c.txt");
    // The object obtained before the deletion shows the change; its listing is not a snapshot.
    EXPECT_EQ(Names(*held), "");
    EXPECT_EQ(MessageOf<VFS::SharingException>([&] { root_->Delete("a\\b"); }),
              name_ + "\\a\\b: files are open in folder - sharing violation");
    held.Release();
    // Delete accepts a trailing backslash on a folder path, unlike CreateFile.
    root_->Delete("a\\b\\");
    EXPECT_EQ(Names(*root_->OpenFolder("a", 0)), "");
    // With the folder gone the name matches nothing, and the message speaks of a file.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->Delete("a\\b"); }),
              name_ + "\\a\\b: file not found");

    // The folder can be made again, and files in it.
    Put(*root_, "a\\b\\again.txt", "x");
    EXPECT_EQ(Names(*root_->OpenFolder("a\\b", 0)), "again.txt");
    Reopen();
    EXPECT_EQ(Get(*root_, "a\\b\\again.txt"), "x");
}

TEST_F(V6bFolderTest, ReadOnlyVolumeRefusesChanges) {
    Put(*root_, "f.txt", "f");
    // Flushes f.txt into file_ before the read-only view of the same file is opened.
    root_.Release();
    root_ = Root(new VFS::OFILE_ADAPTOR_FOR_IFILE(GCPTR<VFS::IFILE>(file_.Get())));
    EXPECT_EQ(Get(*root_, "f.txt"), "f");
    // The file exists and no CREATE is passed, yet CreateFile is refused because it asks for write
    // access.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->CreateFile("f.txt", 0); }),
              name_ + "\\f.txt: access denied: volume is readonly");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->Delete("f.txt"); }),
              name_ + "\\f.txt: delete access is denied");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->Rename("f.txt", "g.txt"); }),
              name_ + "\\f.txt: rename access is denied");
    // CREATE has no effect on a read-only volume, so this ends as an ordinary missing folder.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->OpenFolder("new", VFS::CREATE); }),
              "new: no such folder (new)");
}

TEST_F(V6bFolderTest, SubFoldersRefuseMounts) {
    GCPTR<VFS::ENUMERATOR> sub = root_->OpenFolder("sub", VFS::CREATE);
    const std::string expected = name_ + "\\sub: mounts are not supported (O6R7.1)";
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { sub->Mount(root_, 0); }), expected);
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { sub->Unmount(root_); }), expected);
}

TEST_F(V6bFolderTest, ReservedNamesAreNeverListed) {
    for (const char* name : {"(upgrade database)", "(volume label)", "ciyc checker", "plain.txt"})
        Put(*root_, name, "x");
    EXPECT_EQ(Names(*root_), "plain.txt");
    // Reserved names are hidden from listings only; opening them by name still works.
    EXPECT_EQ(Get(*root_, "(volume label)"), "x");
}

TEST_F(V6bFolderTest, FolderObjectsDoNotKeepTheVolumeAlive) {
    // The fixture's root and volume are already in this count, hence the minus 2 at the end.
    const int before = VFS::CountLiveObjects();
    Put(*root_, "a\\b\\c.txt", std::string(5000, 'c'));
    // The returned pointer is dropped at once, leaving just the cached object, which must not keep
    // the volume alive either.
    root_->OpenFolder("a\\b", 0);  // cached
    GCPTR<VFS::ENUMERATOR> held = root_->OpenFolder("a", 0);
    Put(*held, "late.txt", "written after the root went");
    GCPTR<VFS::IFILE> open = held->OpenFile("late.txt", 0);
    root_.Release();
    // The volume stays open for the folder still held.
    EXPECT_EQ(VFS_TEST::ReadAll(*open), "written after the root went");
    // The root can still be reached through the held folder after the fixture's own pointer is
    // gone.
    EXPECT_EQ(std::string(held->GetParent()->GetFullName().c_str()), name_);
    open.Release();
    held.Release();
    EXPECT_EQ(VFS::CountLiveObjects(), before - 2);  // the root, its volume and all they made are gone

    // Everything was flushed when the last holder went.
    root_ = Root(file_);
    EXPECT_EQ(Get(*root_, "a\\late.txt"), "written after the root went");
    EXPECT_EQ(Get(*root_, "a\\b\\c.txt"), std::string(5000, 'c'));
}

// The recogniser, through the registry as the file system asks it.
class V6bSnifferTest : public ::testing::Test {
protected:
    // Settings outlive a test, so the default list is put back for the others. The key's case
    // differs from the one set in the test; the name matches either way.
    void TearDown() override { CORE::SetSetting("o6ext", "o6;o6v;o7;"); }

    // A memory file named name holding a new volume, or bytes when given.
    static GCPTR<VFS::OFILE> File(const char* name, const std::string* bytes = nullptr) {
        // The root made for a new volume is a temporary that ends with its statement, so the
        // volume is already written when the file is returned.
        GCPTR<VFS::OFILE> file = MemFile(name);
        if (bytes)
            VFS_TEST::WriteText(*file, *bytes);
        else
            Root(file, true);
        return file;
    }
};

TEST_F(V6bSnifferTest, OpensOnlyWholeVolumesWithTheSignature) {
    // 15 signature characters and 1152 zeros make 1167 bytes. Signature and extension are right,
    // so the length alone causes the refusal. The other file is long enough and differs in the
    // last signature character.
    const std::string shortFile = std::string("Oxlin Volume 6B") + std::string(1167 - 15, '\0');
    const std::string longUnsigned = std::string("Oxlin Volume 6C") + std::string(5000, '\0');
    EXPECT_FALSE(VFS::OpenFileAsFolder(File("short.o6", &shortFile)));
    EXPECT_FALSE(VFS::OpenFileAsFolder(File("unsigned.o6v", &longUnsigned)));
    GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFileAsFolder(File("good.o7"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetFileSystemName(), "O6R7.1");
    EXPECT_TRUE(VFS::IsFolderFileName("x.O6V", 1));
}

TEST_F(V6bSnifferTest, ExtensionListFollowsTheSetting) {
    // The upper-case extension also checks that the list matches without case.
    GCPTR<VFS::OFILE> abc = File("volume.ABC");
    GCPTR<VFS::OFILE> o6v = File("volume.o6v");
    EXPECT_FALSE(VFS::OpenFileAsFolder(abc));
    EXPECT_TRUE(VFS::OpenFileAsFolder(o6v));
    // The new value replaces the whole list and counts from the next call: the same two files swap
    // their results.
    CORE::SetSetting("O6EXT", "abc");
    EXPECT_TRUE(VFS::OpenFileAsFolder(abc));
    EXPECT_FALSE(VFS::OpenFileAsFolder(o6v));
}

TEST_F(V6bSnifferTest, CreatesNewVolumes) {
    GCPTR<VFS::OFILE> file = MemFile("made.o6");
    GCPTR<VFS::ENUMERATOR> folder = VFS::CreateFolderFile(file, 0);
    ASSERT_TRUE(folder);
    Put(*folder, "x.txt", "x");
    // Without this release the new volume would still be held when the file is opened again.
    folder.Release();
    EXPECT_EQ(Get(*VFS::OpenFileAsFolder(file), "x.txt"), "x");
}

TEST(V6bDiskTest, VolumeFileInADiskFolderOpensAsAFolder) {
    // Declared first and so destroyed last, after the disk folder objects that use it.
    TESTING::SCRATCH_FOLDER scratch;
    {
        GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
        // The extension makes this create a volume file, not a disk folder named vol.o6.
        GCPTR<VFS::ENUMERATOR> volume = disk->OpenFolder("vol.o6", VFS::CREATE);
        EXPECT_EQ(volume->GetFileSystemName(), "O6R7.1");
        Put(*volume, "a\\b.txt", "on disk");
        volume.Release();
        disk->FlushCache();  // the cached volume holds its file, which holds the disk folder
    }
    // Length 16 takes in the zero that ends the 15-character signature.
    EXPECT_EQ(scratch.Get("vol.o6").substr(0, 16), std::string("Oxlin Volume 6B", 16));
    GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
    // One path crosses both file systems: vol.o6 is resolved on disk, the rest inside the volume.
    EXPECT_EQ(Get(*disk, "vol.o6\\a\\b.txt"), "on disk");
}

}  // namespace
