// Mounting points: search in mount order, listing, sub-points, the root.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/mounting_point.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

// Builds a folder without a parent that holds one file. The file object is released within the
// statement, so the caller gets a folder with nothing open in it.
GCPTR<VFS::ENUMERATOR> MemoryFolderWith(const char* name, const char* file, const char* text) {
    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), name);
    VFS_TEST::WriteText(*folder->CreateFile(file, VFS::CREATE), text);
    return folder;
}

// Both mounted folders have a "same.txt" with different content, and "only2.txt" is in the second
// one alone. The text that comes back therefore tells which folder answered.
class MountingPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a null parent, the name "p" is the front part of every path and message below.
        point_ = new VFS::ENUMERATOR_MOUNTING_POINT(GCPTR<VFS::ENUMERATOR>(), "p");
        first_ = MemoryFolderWith("one", "same.txt", "first");
        second_ = MemoryFolderWith("two", "same.txt", "second");
        VFS_TEST::WriteText(*second_->CreateFile("only2.txt", VFS::CREATE), "2");
        // The order of these two calls is the search order, and the tests depend on it.
        point_->Mount(first_, 0);
        point_->Mount(second_, 0);
    }
    // Sub-points and cached folders hold their parents: take the trees apart.
    void TearDown() override {
        point_->Dismantle();
        first_->FlushCache();
        second_->FlushCache();
    }

    GCPTR<VFS::ENUMERATOR_MOUNTING_POINT> point_;
    GCPTR<VFS::ENUMERATOR> first_, second_;
};

TEST_F(MountingPointTest, FirstMountedFolderWinsAndListingShowsEveryEntry) {
    EXPECT_EQ(VFS_TEST::ReadAll(*point_->OpenFile("same.txt", 0)), "first");
    EXPECT_EQ(VFS_TEST::ReadAll(*point_->OpenFile("only2.txt", 0)), "2");  // the next folder is asked

    VFS::FILEINFO_ARRAY entries;
    // Listing does not merge equal names: "same.txt" appears once for each mounted folder, in
    // mount order, although opening it can reach the first one only.
    point_->List(entries, "*", "*", "*", 1);
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries[0].name, "same.txt");
    EXPECT_EQ(entries[1].name, "same.txt");
    EXPECT_EQ(entries[2].name, "only2.txt");

    EXPECT_EQ(point_->GetFileSystemName(), "MountingPoint");
    EXPECT_EQ(point_->GetCapabilities(), 0x440);
}

TEST_F(MountingPointTest, MissingNamesRaiseTheMountingPointsOwnMessages) {
    // The mounted memory folders would word this as "no such file (OMemFS)". Once all of them have
    // failed, the mounting point raises its own message with its own path.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { point_->OpenFile("none", 0); }),
              "p\\none: cant open file (MountingPoint)");
    // The flag limits the lookup to sub-points.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { point_->OpenFolder("none", VFS::MOUNT_POINT_ONLY); }),
              "p\\none: no such folder (MountingPoint) (win32: p\\none)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { point_->Delete("none"); }),
              "p\\none: no such file (MountingPoint)");
    // The file exists in both folders, so the refusal is about the operation and not about the
    // name.
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>([&] { point_->Rename("same.txt", "x"); }),
              "p\\same.txt: renaming is not supported (MountingPoint)");
    // Through the program's root.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::OpenFile("no-such-file.bin", 0); }),
              ".\\no-such-file.bin: cant open file (MountingPoint)");
}

TEST_F(MountingPointTest, FolderCreationAndSubPoints) {
    // With CREATE the first mounted folder that can make it does.
    GCPTR<VFS::ENUMERATOR> made = point_->OpenFolder("sub", VFS::CREATE);
    EXPECT_EQ(made->GetFileSystemName(), "OMemFS");
    // The parent shows where the folder was made: in first_, although second_ could have made it
    // as well.
    EXPECT_EQ(made->GetParent().Get(), first_.Get());

    // MOUNT_POINT_ONLY makes a plain sub-point, found again by name.
    GCPTR<VFS::ENUMERATOR> sub = point_->OpenFolder("Sub", VFS::CREATE | VFS::MOUNT_POINT_ONLY);
    EXPECT_EQ(sub->GetFileSystemName(), "MountingPoint");
    EXPECT_EQ(sub->GetFullName(), "p\\Sub");
    // Sub-points are found before the mounted folders and without regard to case. "SUB" therefore
    // gives the sub-point and hides the memory folder "sub" made above.
    EXPECT_EQ(point_->OpenFolder("SUB", 0).Get(), sub.Get());
    EXPECT_EQ(sub->OpenFolder("..", 0).Get(), point_.Get());
    // Nothing is mounted in the sub-point, and it does not fall back on the folders of its parent.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { sub->OpenFile("x", 0); }),
              "p\\Sub\\x: cant open file (MountingPoint)");

    // Deleting the sub-point makes it unreachable; the held object lives on.
    point_->Delete("sub");
    // With the sub-point gone, the same name reaches the memory folder again, so Delete removed
    // the sub-point and left the folder in first_ alone.
    EXPECT_EQ(point_->OpenFolder("sub", 0)->GetFileSystemName(), "OMemFS");
    // The local variable is now the one remaining owner.
    EXPECT_EQ(sub->GetRefCount(), 1);
}

TEST_F(MountingPointTest, UnmountRemovesEveryEntryOfThatFolder) {
    // The folder is mounted a second time, so the order is first, second, first; one Unmount call
    // has to remove both of its entries.
    point_->Mount(first_, 0);
    EXPECT_EQ(point_->GetMounts().Count(), 3);
    point_->Unmount(first_);
    VFS::ENUMERATOR_ARRAY mounts = point_->GetMounts();
    ASSERT_EQ(mounts.Count(), 1);
    EXPECT_EQ(mounts[0].Get(), second_.Get());
    EXPECT_EQ(VFS_TEST::ReadAll(*point_->OpenFile("same.txt", 0)), "second");
    // A null folder stands for all: it empties the list of mounts.
    point_->Unmount(GCPTR<VFS::ENUMERATOR>());
    EXPECT_EQ(point_->GetMounts().Count(), 0);
}

TEST_F(MountingPointTest, DeviceNamesAtTheTopNeverReachTheMountedFolders) {
    // One path goes below a device and the other is the bare device name, here used for a file.
    for (const char* path : {"!dev\\zip\\a", "!dev"}) {
        // The messages themselves are ignored. What counts is the listing below, which must show
        // that no name starting with '!' was made in first_.
        MessageOf<VFS::OpeningException>([&] { point_->CreateFile(path, VFS::CREATE | VFS::CREATE_PATH); });
        MessageOf<VFS::OpeningException>([&] { point_->OpenFolder("!dev", VFS::CREATE); });
    }
    VFS::FILEINFO_ARRAY entries;
    first_->List(entries, "*", "*", "*", 0);
    for (const VFS::FILEINFO& entry : entries) EXPECT_NE(entry.name[0], '!') << entry.name.c_str();
    // A device's mount makes it; below the top '!' is an ordinary first letter.
    point_->OpenFolder("!dev", VFS::CREATE | VFS::MOUNT_POINT_ONLY)->Mount(first_, 0);
    // "!dev" is found as a sub-point, and "!x" is then passed on to first_ as an ordinary file
    // name.
    VFS_TEST::WriteText(*point_->CreateFile("!dev\\!x", VFS::CREATE), "x");
    EXPECT_EQ(VFS_TEST::ReadAll(*first_->OpenFile("!x", 0)), "x");
}

// Without "!MEM" a path into it is refused instead of landing on the disk,
// and the shut-down's removal of the absent device raises nothing.
TEST(RootTest, AnAbsentDeviceIsNotCreatedOnTheDisk) {
    // The working directory may already hold an entry of that name, so the test compares the state
    // before and after instead of asking for absence.
    const bool existed = std::filesystem::exists("!MEM");
    VFS::UnmountDevice("!MEM");
    const std::string message =
        MessageOf<VFS::OpeningException>([] { VFS::OpenOutputStream("!MEM\\zip\\a", VFS::CREATE_PATH); });
    // The message names the device itself, so the path is refused at its first component, in spite
    // of CREATE_PATH.
    EXPECT_NE(message.find("!MEM: no such folder"), std::string::npos) << message;
    EXPECT_NO_THROW(VFS::UnmountDevice("!MEM"));
    // The device has to be mounted again, because other tests in the same process open "!MEM". The
    // checks above are of the EXPECT kind, so a failed comparison does not keep this line from
    // running.
    VFS::MountDevice("!MEM", new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), "!MEM"));
    EXPECT_EQ(std::filesystem::exists("!MEM"), existed);
    EXPECT_EQ(VFS::OpenFolder("!MEM", 0)->GetMounts()[0]->GetFileSystemName(), "OMemFS");
}

TEST(RootTest, HoldsTheTopLevelMounts) {
    GCPTR<VFS::ENUMERATOR> root = VFS::GetRoot();
    EXPECT_EQ(root->GetName(), ".");
    // "!MEM" itself is a mounting point below the root and so carries the root's "." in its name.
    // One component further the path enters the memory folder mounted there, whose name starts
    // afresh.
    EXPECT_EQ(VFS::OpenFolder("!MEM", 0)->GetFullName(), ".\\!MEM");
    EXPECT_EQ(VFS::OpenFolder("!mem\\x", 0)->GetFullName(), "!MEM\\x");  // the memory root has no parent
    EXPECT_EQ(VFS::OpenFolder("!NULL", 0)->GetMounts()[0]->GetFileSystemName(), "NULL");
    // "." leads to the root object itself, not to a folder on the disk.
    EXPECT_EQ(VFS::OpenFolder(".", 0).Get(), root.Get());
    EXPECT_EQ(root->GetVolumeId(), CORE::GetNullUid());
    // Opening "!mem\x" made a folder, and the flush drops it again.
    VFS::FlushFolderCaches();
}

}  // namespace
