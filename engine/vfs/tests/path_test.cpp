// Path syntax through the tree: separators, invalid paths, "." and "..".

#include <gtest/gtest.h>

#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/memory_fs.h"
#include "vfs/path_syntax.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

class PathTest : public ::testing::Test {
protected:
    // A private memory tree named "m" with the file "d\f".
    void SetUp() override {
        root_ = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), "m");
        VFS_TEST::WriteText(*root_->CreateFile("d\\f", VFS::CREATE), "data");
    }
    void TearDown() override { root_->FlushCache(); }

    GCPTR<VFS::ENUMERATOR> root_;
};

TEST_F(PathTest, InvalidPathsRaiseWithThePathTheFolderReceived) {
    struct CASE {
        const char* path;
        const char* message;
    } cases[] = {
        {"\\f", "\\f: invalid path"},     // leading separator
        {"/d/f", "/d/f: invalid path"},   // any separator counts
        {"d\\\\f", "\\f: invalid path"},  // empty component: raised by "d" for the rest
        {"d\\", "d\\: invalid path"},     // a file path ending right after its first component
        {"d\\f\\", "f\\: invalid path"},  // ... also one level down
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->OpenFile(c.path, 0); }), c.message) << c.path;
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->CreateFile(c.path, VFS::CREATE); }),
                  c.message)
            << c.path;
    }
}

TEST_F(PathTest, TrailingSeparatorNamesTheFolderForFolderOperations) {
    GCPTR<VFS::ENUMERATOR> d = root_->ResolvePath("d", 0);
    EXPECT_EQ(root_->ResolvePath("d\\", 0).Get(), d.Get());
    EXPECT_EQ(root_->ResolveParentFolder("d\\", 0).Get(), root_.Get());
    EXPECT_EQ(root_->ResolveParentFolder("d\\f", 0).Get(), d.Get());
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->ResolvePath("\\d", 0); }), "\\d: invalid path");
}

TEST_F(PathTest, AllThreeSeparatorsNameTheSameFile) {
    for (const char* path : {"d\\f", "d/f", "d$f", "D/F"}) {
        GCPTR<VFS::IFILE> file = root_->OpenFile(path, 0);
        EXPECT_EQ(VFS_TEST::ReadAll(*file), "data") << path;
        EXPECT_EQ(static_cast<VFS::IFILE_ADAPTOR*>(file.Get())->GetTarget().Get(),
                  static_cast<VFS::IFILE_ADAPTOR*>(root_->OpenFile("d\\f", 0).Get())->GetTarget().Get());
    }
}

TEST_F(PathTest, DotsResolveAndAscendingAboveTheTopRaises) {
    EXPECT_EQ(root_->ResolvePath("d\\..\\.\\d", 0).Get(), root_->ResolvePath("d", 0).Get());
    EXPECT_EQ(VFS_TEST::ReadAll(*root_->OpenFile("d\\..\\d\\.\\f", 0)), "data");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->ResolvePath("..", 0); }),
              "m\\..: cant ascend: top of hierarchy is reached");
    // The tree's root is a mounting point: the same text, with its name ".".
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::OpenFolder("..", 0); }),
              ".\\..: cant ascend: top of hierarchy is reached");
}

TEST(PathSyntaxTest, SplittingAndFlags) {
    CORE::STRING first, rest;
    EXPECT_FALSE(VFS::SplitPath("name", VFS::PATH_USE::FILE, first, rest));
    EXPECT_EQ(first, "name");
    EXPECT_TRUE(VFS::SplitPath("a$b/c", VFS::PATH_USE::FILE, first, rest));
    EXPECT_EQ(first, "a");
    EXPECT_EQ(rest, "b/c");
    EXPECT_EQ(VFS::NormalizePathKeepCase("A/b$C"), "A\\b\\C");
    EXPECT_EQ(VFS::IntermediateFlags(VFS::TRUNCATE | VFS::CREATE_PATH | VFS::RAW),
              VFS::CREATE | VFS::CREATE_PATH | VFS::RAW);
    EXPECT_EQ(VFS::IntermediateFlags(VFS::TRUNCATE | VFS::MOUNT_POINT_ONLY), VFS::MOUNT_POINT_ONLY);
}

}  // namespace
