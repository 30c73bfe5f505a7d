// "!UNC": drives and network machines. On this system the drive "~:" is the
// root of the POSIX file system; the tests work in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/path.h"
#include "testing/scratch_folder.h"
#include "vfs/disk/unc_fs.h"
#include "vfs/exceptions.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

class UncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first mount behind the name is the UNC folder object itself, whose names and
        // refusals the tests check.
        unc_ = VFS::OpenFolder("!UNC", 0)->GetMounts()[0];
        dir_ = scratch_.Path();
    }
    void TearDown() override {
        // Released before the flush, since a folder that is still held would survive it.
        unc_.Release();
        VFS::FlushFolderCaches();
    }

    // A folder of its own: tests of this fixture may run at once in other processes.
    TESTING::SCRATCH_FOLDER scratch_{"unc_test"};
    GCPTR<VFS::ENUMERATOR> unc_;
    std::string dir_;
};

TEST_F(UncTest, AbsolutePosixPathOpensAndCreatesFilesOnDisk) {
    {
        // The block closes the stream, so the text is on disk before the tree opens the file.
        std::ofstream given(dir_ + "/given.txt");
        given << "from disk";
    }
    const CORE::STRING name = VFS::FromWin32Path((dir_ + "/given.txt").c_str());
    // The eight characters are the UNC name, the drive "~:" and the first slash of the host path.
    // That path is appended with its slashes as they are, while the full name of the opened file
    // below has normalized ones.
    EXPECT_EQ(std::string(name.Left(8).c_str()), "!UNC\\~:/");
    GCPTR<VFS::IFILE> file = VFS::OpenFile(name, 0);
    EXPECT_EQ(ReadAll(*file), "from disk");
    EXPECT_EQ(
        std::string(file->GetFullName().c_str()),
        std::string("!UNC\\~:") + std::string(CORE::NormalizePath((dir_ + "/given.txt").c_str(), 0).c_str()));
    file.Release();

    // Created through the tree (letters of the folder in another case), read on disk.
    CORE::STRING upper = VFS::FromWin32Path((dir_ + "/WRITTEN.txt").c_str());
    GCPTR<VFS::OFILE> out = VFS::GetRoot()->CreateFile(CORE::NormalizePath(upper, 0), VFS::CREATE);
    WriteText(*out, "to disk");
    // The release comes before the read through ifstream, which goes past the tree and sees just
    // what has reached the disk.
    out.Release();
    std::ifstream written(dir_ + "/WRITTEN.txt");
    std::string text;
    std::getline(written, text);
    EXPECT_EQ(text, "to disk");

    // And back from a tree name to the host path.
    EXPECT_EQ(std::string(VFS::ToWin32Path(name).c_str()), dir_ + "/given.txt");
}

TEST_F(UncTest, FolderObjectsNamesAndCaching) {
    EXPECT_EQ(unc_->GetFullName(), "!UNC");
    EXPECT_EQ(unc_->GetNativePath(), "!UNC");
    EXPECT_EQ(unc_->GetFileSystemName(), "UNC");
    EXPECT_EQ(unc_->GetCapabilities(), 0x8);

    GCPTR<VFS::ENUMERATOR> drive = unc_->OpenFolder(VFS::POSIX_ROOT_DRIVE, 0);
    // Pointers are compared: while drive is held, a second opening has to return the same cached
    // object and not an equal new one.
    EXPECT_EQ(drive.Get(), unc_->OpenFolder(VFS::POSIX_ROOT_DRIVE, 0).Get());
    EXPECT_EQ(drive->GetFullName(), "!UNC\\~:");
    EXPECT_EQ(drive->GetNativePath(), "~:");
    EXPECT_EQ(drive->GetFileSystemName(), "UNC/Drive");
    EXPECT_EQ(drive->GetCapabilities(), 0x1408);
    EXPECT_EQ(drive->GetParent().Get(), unc_.Get());

    // A name that is not a drive letter and colon is a machine, and is not tested.
    for (const char* name : {"srv", "x", "C:x"}) {
        GCPTR<VFS::ENUMERATOR> machine = unc_->OpenFolder(name, 0);
        EXPECT_EQ(machine->GetFileSystemName(), "UNC/NM") << name;
        EXPECT_EQ(machine->GetNativePath(), CORE::STRING("\\\\") + name);
        // A fresh copy of the name is passed, so the cache has to compare characters and not
        // addresses; the check after the loop adds that it ignores case.
        EXPECT_EQ(machine.Get(), unc_->OpenFolder(CORE::STRING(name).c_str(), 0).Get());
    }
    EXPECT_EQ(unc_->OpenFolder("SRV", 0).Get(), unc_->OpenFolder("srv", 0).Get());
    EXPECT_EQ(unc_->OpenFolder("srv", 0)->OpenFolder("..", 0).Get(), unc_.Get());

    VFS::FILEINFO_ARRAY listed;
    // A leftover entry goes in first, so the check holds only if List empties the array it is
    // given.
    listed.Add(VFS::FILEINFO());
    unc_->List(listed, "*", "*", "*", 0);
    EXPECT_TRUE(listed.IsEmpty());
    unc_->OpenFolder("srv", 0)->List(listed, "*", "*", "*", 0);
    EXPECT_TRUE(listed.IsEmpty());
}

TEST_F(UncTest, RefusedOperations) {
    GCPTR<VFS::ENUMERATOR> machine = unc_->OpenFolder("srv", 0);
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { unc_->OpenFile("f.txt", 0); }),
              "!UNC\\f.txt: raw file access is not supported (UNC)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { unc_->CreateFile("f.txt", VFS::CREATE); }),
              "!UNC\\f.txt: raw file access is not supported (UNC)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { VFS::OpenFile("!UNC\\srv/f.txt", 0); }),
              "!UNC\\srv\\f.txt: raw file access is not supported (UNC/NM)");
    // The doubled colon is intended: the first belongs to the drive name, the second separates
    // path and message.
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { unc_->Delete("~:"); }),
              "!UNC\\~:: deletion is not supported (UNC)");
    // The path is walked down to its last part first, so the machine "srv" refuses here and not
    // the UNC folder; hence UNC/NM in the message.
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { unc_->Delete("srv/share"); }),
              "!UNC\\srv\\share: deletion is not supported (UNC/NM)");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { unc_->Rename("srv", "other"); }),
              "!UNC\\srv: renaming is not supported (UNC)");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { machine->Rename("share", "other"); }),
              "!UNC\\srv\\share: renaming is not supported (UNC/NM)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { unc_->OpenFolder("..", 0); }),
              "!UNC\\..: cant ascend: top of hierarchy is reached");

    // No Windows drive exists here, and shares cannot be reached.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { unc_->OpenFolder("C:", 0); }),
              "!UNC\\C:: cant open folder (win32: C:\\, Win32, 3)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { machine->OpenFolder("share", 0); }),
              "!UNC\\srv\\share: cant open folder (win32: \\\\srv\\share, Win32, 53)");
}

}  // namespace
