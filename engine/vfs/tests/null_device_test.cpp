// The null device "!NULL".

#include <gtest/gtest.h>

#include "vfs/exceptions.h"
#include "vfs/mounting_point.h"
#include "vfs/null_device.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

// Exercises the null device, reached as "!NULL" through the root, built directly, or mounted by
// hand below a private top folder. Files it creates accept writes and keep nothing, while opening
// a file or asking for a folder raises OpeningException, whose text the tests compare. The last
// test holds on to a file while its mount is deleted.
TEST(NullDeviceTest, WritesSucceedAndReadsGiveNothing) {
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile("!NULL\\out.bin", VFS::CREATE);
    VFS_TEST::WriteText(*file, "swallowed");
    file->SetSize(100);  // the default extend-only form: discarded too
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1), 0);
    EXPECT_EQ(file->GetSize(), 0);
    EXPECT_EQ(file->GetFullName(), "out.bin");  // no folder
    EXPECT_EQ(file->GetFolderClass(), "NULL");
    EXPECT_EQ(file->GetFolderClass6(), "NULL");
    EXPECT_EQ(file->WritePoolString("x"), -1);
    EXPECT_EQ(file->GetHandle(), -1);

    // A whole stream, closed explicitly.
    GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream("!NULL\\stream.bin", VFS::CREATE_PATH);
    stream->Write("abc", 3);
    stream->Close();
    // The stream counts what was written through it, so Tell gives 3 although the device stored
    // nothing, and it still answers after Close.
    EXPECT_EQ(stream->Tell(), 3);
}

TEST(NullDeviceTest, OpeningAndFoldersFail) {
    GCPTR<VFS::ENUMERATOR> device = new VFS::ENUMERATOR_NULL();
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { device->OpenFile("x", 0); }), "x: file not found");
    // Creating without the CREATE flag fails just as an open does; the flag is what makes a new
    // file possible.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { device->CreateFile("x", 0); }), "x: file not found");
    // Even with CREATE the path needs a folder "d", which the device cannot provide, so the error
    // names "d" and not "x".
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { device->CreateFile("d\\x", VFS::CREATE); }),
              "d: cant create folder (NULL)");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { device->OpenFolder("d", 0); }),
              "d: folder not found (NULL)");
    // Unlike opening, these two calls pass silently for names that do not exist.
    device->Delete("anything");
    device->Rename("a", "b");
    VFS::FILEINFO_ARRAY entries;
    device->List(entries, "*", "*", "*", 0);
    EXPECT_TRUE(entries.IsEmpty());
    // Through the root the mounting point reports the failure in its own words.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::OpenFile("!NULL\\x", 0); }),
              ".\\!NULL\\x: cant open file (MountingPoint)");
}

TEST(NullDeviceTest, DeletingTheMountMakesItUnreachableWhileAFileLives) {
    GCPTR<VFS::ENUMERATOR_MOUNTING_POINT> top =
        new VFS::ENUMERATOR_MOUNTING_POINT(GCPTR<VFS::ENUMERATOR>(), ".");
    top->OpenFolder("!NULL", VFS::CREATE | VFS::CREATE_PATH | VFS::MOUNT_POINT_ONLY)
        ->Mount(new VFS::ENUMERATOR_NULL(), 0);
    // Taken before the delete, so that a live reference spans the unmounting.
    GCPTR<VFS::OFILE> file = top->CreateFile("!NULL\\kept", VFS::CREATE);
    top->Delete("!NULL");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { top->OpenFolder("!NULL", 0); }),
              ".\\!NULL: no such folder (MountingPoint) (win32: .\\!NULL)");
    // No expectation is needed: an exception from the write would fail the test.
    VFS_TEST::WriteText(*file, "still writable");
}

}  // namespace
