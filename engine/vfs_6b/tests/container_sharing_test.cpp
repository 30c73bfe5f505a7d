// Two processes and one container file on disk: while one writes it, the
// other's writable open is refused with the sharing violation; once the
// first has closed it, the second writes, and both processes' files are there.
// Readers share it: two reading opens, in two processes or under two
// spellings in one, both read it, and a writer waits until they are gone.

#include <gtest/gtest.h>

#include <string>

#include "testing/scratch_folder.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/tests/fault_test_support.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/tests/o6_test_support.h"

using FAULT_TEST::FILES;

namespace {

struct KIND {
    const char* fileName;
    FAULT_TEST::CONTAINER_KIND kind;
};

const KIND KINDS[] = {
    {"pack.o6",
     {[](const GCPTR<VFS::OFILE>& file, bool create) -> GCPTR<VFS::ENUMERATOR> {
          return new VFS::ENUMERATOR6(file, create ? VFS::TRUNCATE : 0, 0);
      },
      [](GCPTR<VFS::ENUMERATOR>& folder) { O6_TEST::Close(folder); }}},
    {"volume.o7",
     {[](const GCPTR<VFS::OFILE>& file, bool create) -> GCPTR<VFS::ENUMERATOR> {
          return new VFS::FOLDER_6B(file, create, false);
      },
      [](GCPTR<VFS::ENUMERATOR>& folder) {
          folder->FlushCache();
          folder.Release();
      }}},
};

// The container of the kind holding "old.txt" put on disk.
void PutContainer(TESTING::SCRATCH_FOLDER& scratch, const KIND& k) {
    GCPTR<VFS::OFILE> image = O6_TEST::MemFile("image");
    FAULT_TEST::Build(k.kind, image, {{"old.txt", "old"}});
    scratch.Put(k.fileName, VFS_TEST::ReadAll(*image));
}

// The files of the container on disk.
FILES ReadBack(TESTING::SCRATCH_FOLDER& scratch, const KIND& k) {
    GCPTR<VFS::OFILE> copy = O6_TEST::MemFile("copy");
    VFS_TEST::WriteText(*copy, scratch.Get(k.fileName));
    return FAULT_TEST::ReadBack(k.kind, copy);
}

class ContainerSharingTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }
};

TEST_F(ContainerSharingTest, ASecondWriterInAnotherProcessIsRefusedUntilTheFirstCloses) {
    for (const KIND& k : KINDS) {
        SCOPED_TRACE(k.fileName);
        TESTING::SCRATCH_FOLDER scratch;
        PutContainer(scratch, k);

        GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
        GCPTR<VFS::ENUMERATOR> mine = disk->OpenFolder(k.fileName, VFS::CREATE);
        FAULT_TEST::Put(*mine, "first.txt", "written by the first process");

        std::string message;
        const auto other = [&](bool write, int flags) {
            GCPTR<VFS::ENUMERATOR> otherDisk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
            GCPTR<VFS::ENUMERATOR> folder = otherDisk->OpenFolder(k.fileName, flags);
            if (write)
                FAULT_TEST::Put(*folder, "second.txt", "written by the second process");
            folder.Release();
            otherDisk->FlushCache();
        };
        // Opened for reading (refused by the writer's lock), or with CREATE
        // (straight for writing).
        for (int flags : {0, static_cast<int>(VFS::CREATE)}) {
            EXPECT_TRUE(FAULT_TEST::InChildProcess([&] {
                try {
                    other(false, flags);
                } catch (const VFS::SharingException& error) {
                    const std::string text = error.Message().c_str();
                    if (text.find("sharing violation (32): The process cannot access the file because it is "
                                  "being used by another process.") != std::string::npos)
                        _exit(0);
                }
                _exit(1);
            })) << flags;
        }

        mine.Release();
        disk->FlushCache();  // the first process closes the container
        EXPECT_TRUE(FAULT_TEST::InChildProcess([&] { other(true, VFS::CREATE); }));

        EXPECT_EQ(ReadBack(scratch, k), (FILES{{"old.txt", "old"},
                                               {"first.txt", "written by the first process"},
                                               {"second.txt", "written by the second process"}}));
    }
}

// Each open reads the container's one file; true when both name it.
bool ReadsOld(VFS::ENUMERATOR& folder) {
    GCPTR<VFS::IFILE> file = folder.OpenFile("old.txt", 0);
    return VFS_TEST::ReadAll(*file) == "old";
}

TEST_F(ContainerSharingTest, ReadersShareAContainerAndAWriterWaitsForThem) {
    for (const KIND& k : KINDS) {
        SCOPED_TRACE(k.fileName);
        TESTING::SCRATCH_FOLDER scratch;
        PutContainer(scratch, k);

        // Two disk folders of one path in this process: two spellings of
        // one file, each folder opening its own container object.
        GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
        GCPTR<VFS::ENUMERATOR> again = VFS::OpenDiskFolder((scratch.Path() + "/.").c_str(), 0);
        GCPTR<VFS::ENUMERATOR> first = disk->OpenFolder(k.fileName, 0);
        GCPTR<VFS::ENUMERATOR> second = again->OpenFolder(k.fileName, 0);
        EXPECT_TRUE(ReadsOld(*first));
        EXPECT_TRUE(ReadsOld(*second));

        const auto otherProcess = [&](int flags) {
            GCPTR<VFS::ENUMERATOR> otherDisk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
            GCPTR<VFS::ENUMERATOR> folder = otherDisk->OpenFolder(k.fileName, flags);
            if (!ReadsOld(*folder))
                _exit(1);
            if (flags & VFS::CREATE)
                FAULT_TEST::Put(*folder, "second.txt", "written by the second process");
            folder.Release();
            otherDisk->FlushCache();
        };
        EXPECT_TRUE(FAULT_TEST::InChildProcess([&] { otherProcess(0); }));
        // A writer while they read gets the file for reading only: its write fails.
        EXPECT_FALSE(FAULT_TEST::InChildProcess([&] { otherProcess(VFS::CREATE); }));

        first.Release();
        second.Release();
        disk->FlushCache();
        again->FlushCache();
        EXPECT_TRUE(FAULT_TEST::InChildProcess([&] { otherProcess(VFS::CREATE); }));
        EXPECT_EQ(ReadBack(scratch, k),
                  (FILES{{"old.txt", "old"}, {"second.txt", "written by the second process"}}));
    }
}

// In one process: a container first opened for reading is opened again for
// writing when a writer asks for it and nobody holds the reading one, and a
// delete inside it through the disk folder reaches a writable container.
TEST_F(ContainerSharingTest, AReadContainerIsReopenedForAWriterAndForADelete) {
    for (const KIND& k : KINDS) {
        SCOPED_TRACE(k.fileName);
        TESTING::SCRATCH_FOLDER scratch;
        PutContainer(scratch, k);

        GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
        EXPECT_TRUE(ReadsOld(*disk->OpenFolder(k.fileName, 0)));
        const std::string inside = std::string(k.fileName) + "\\new.txt";
        FAULT_TEST::Put(*disk, inside, "new");
        disk->Delete((std::string(k.fileName) + "\\old.txt").c_str());
        disk->FlushCache();

        EXPECT_EQ(ReadBack(scratch, k), (FILES{{"new.txt", "new"}}));
    }
}

}  // namespace
