// Path syntax through the tree: separators, invalid paths, "." and "..".

#include <gtest/gtest.h>

#include <string>

#include "core/memory/allocator.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/memory_fs.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

// Checks how a path is split into components and walked through the folder tree, from separators
// and dots up to the length limit. Most tests use the fixture's private tree, some go through the
// global root, and the last calls the splitting functions directly. Errors are compared by text,
// because the text shows which folder refused the path and how much of it was left by then. The
// two long-path tests also compare allocation counts taken before and after the walk.
class PathTest : public ::testing::Test {
protected:
    // A private memory tree named "m" with the file "d\f".
    void SetUp() override {
        root_ = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), "m");
        // CREATE alone is enough to bring up the missing folder "d" in a memory tree; CREATE_PATH
        // is not passed.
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
    // Opening and creating must refuse a path with the same text. For "d\\f\\" the root takes off
    // "d" and its separator, and "d" then receives "f\\" and reports just that.
    for (const CASE& c : cases) {
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->OpenFile(c.path, 0); }), c.message) << c.path;
        EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->CreateFile(c.path, VFS::CREATE); }),
                  c.message)
            << c.path;
    }
}

TEST_F(PathTest, TrailingSeparatorNamesTheFolderForFolderOperations) {
    GCPTR<VFS::ENUMERATOR> d = root_->ResolvePath("d", 0);
    // Pointers are compared, so both spellings must lead to the very same folder object and not to
    // an equal one.
    EXPECT_EQ(root_->ResolvePath("d\\", 0).Get(), d.Get());
    // A trailing separator adds no level: the parent of "d\\" is the root, while the parent of
    // "d\\f" is "d".
    EXPECT_EQ(root_->ResolveParentFolder("d\\", 0).Get(), root_.Get());
    EXPECT_EQ(root_->ResolveParentFolder("d\\f", 0).Get(), d.Get());
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->ResolvePath("\\d", 0); }), "\\d: invalid path");
}

TEST_F(PathTest, AllThreeSeparatorsNameTheSameFile) {
    // The last spelling also shows that upper and lower case name the same file.
    for (const char* path : {"d\\f", "d/f", "d$f", "D/F"}) {
        GCPTR<VFS::IFILE> file = root_->OpenFile(path, 0);
        EXPECT_EQ(VFS_TEST::ReadAll(*file), "data") << path;
        // The comparison goes through the adaptors to their targets, since these show whether two
        // opens share one file. The casts hold only as long as the root returns IFILE_ADAPTOR
        // objects.
        EXPECT_EQ(static_cast<VFS::IFILE_ADAPTOR*>(file.Get())->GetTarget().Get(),
                  static_cast<VFS::IFILE_ADAPTOR*>(root_->OpenFile("d\\f", 0).Get())->GetTarget().Get());
    }
}

TEST_F(PathTest, DotsResolveAndAscendingAboveTheTopRaises) {
    // The walk enters "d", climbs back to the root, stays there for "." and enters "d" again.
    EXPECT_EQ(root_->ResolvePath("d\\..\\.\\d", 0).Get(), root_->ResolvePath("d", 0).Get());
    EXPECT_EQ(VFS_TEST::ReadAll(*root_->OpenFile("d\\..\\d\\.\\f", 0)), "data");
    // The text joins the name of the topmost folder, "m", with the path it could not follow.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { root_->ResolvePath("..", 0); }),
              "m\\..: cant ascend: top of hierarchy is reached");
    // The tree's root is a mounting point: the same text, with its name ".".
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::OpenFolder("..", 0); }),
              ".\\..: cant ascend: top of hierarchy is reached");
}

// Requests of the engine heap above the small-block pools: one per copy of a
// long rest of the path.
std::uint64_t LargerAllocations() {
    const CORE::ALLOCATOR_STATS stats = CORE::GetAllocatorStats();
    // Both are running counters, so callers take a reading before and after and use the
    // difference. Requests for small blocks are left out, which keeps short component names from
    // disturbing the result.
    return stats.mediumAllocs + stats.largeAllocs;
}

TEST_F(PathTest, DeepPathsWalkInLinearMemory) {
    // 16,000 levels of ".\" before the file, just under the length limit.
    std::string deep;
    // Two characters per level make 32,000, and "d\\f" brings the path to 32,003, below the limit
    // of 32,767.
    for (int i = 0; i < 16000; ++i) deep += ".\\";
    // Built before the first reading, so that the path's own storage is not counted.
    const CORE::STRING path((deep + "d\\f").c_str());
    const std::uint64_t before = LargerAllocations();
    EXPECT_EQ(VFS_TEST::ReadAll(*root_->OpenFile(path, 0)), "data");
    EXPECT_EQ(root_->ResolvePath((deep + "d").c_str(), 0)->GetName(), "d");
    // Copying the rest of the path at each level would cost thousands of larger requests; the
    // bound leaves room only for a small number that does not grow with the depth.
    EXPECT_LT(LargerAllocations() - before, 100u);
}

TEST_F(PathTest, OverLongPathsAreRefusedAsUnopenable) {
    std::string longest(VFS::MAX_PATH_LENGTH, 'a');
    std::string tooLong(400 * 1024, '.');
    // Every second character becomes a separator, giving 204,800 levels of ".\\" in 409,600
    // characters.
    for (size_t i = 1; i < tooLong.size(); i += 2) tooLong[i] = '\\';
    const CORE::STRING refused(tooLong.c_str());
    const std::uint64_t before = LargerAllocations();
    const std::string message = MessageOf<VFS::OpeningException>([&] { VFS::OpenFile(refused, 0); });
    EXPECT_NE(message.find("...: cant open file (path longer than 32767 characters)"), std::string::npos);
    // The refused path is cut short in the message, which would otherwise carry all of its
    // characters.
    EXPECT_LT(message.size(), 200u);
    MessageOf<VFS::OpeningException>([&] { VFS::OpenInputStream(refused); });
    MessageOf<VFS::OpeningException>([&] { VFS::OpenFolder(refused, 0); });
    // CREATE_PATH must not start building folders for a path that is too long; the allocation
    // bound below covers this call too.
    MessageOf<VFS::OpeningException>([&] { root_->CreateFile(refused, VFS::CREATE | VFS::CREATE_PATH); });
    EXPECT_LT(LargerAllocations() - before, 100u);
    // At the limit the path is taken (and not found).
    const std::string missing =
        MessageOf<VFS::OpeningException>([&] { root_->OpenFile(longest.c_str(), 0); });
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(missing.rfind("m\\aaaa", 0), 0u);
    EXPECT_EQ(missing.find("path longer"), std::string::npos);
}

TEST(PathSyntaxTest, SplittingAndFlags) {
    CORE::STRING first, rest;
    // Without a separator the result is false and the whole text lands in the first part.
    EXPECT_FALSE(VFS::SplitPath("name", VFS::PATH_USE::FILE, first, rest));
    EXPECT_EQ(first, "name");
    EXPECT_TRUE(VFS::SplitPath("a$b/c", VFS::PATH_USE::FILE, first, rest));
    EXPECT_EQ(first, "a");
    // Only the first separator is consumed; the remaining ones stay as they were written, here
    // "/".
    EXPECT_EQ(rest, "b/c");
    EXPECT_EQ(VFS::NormalizePathKeepCase("A/b$C"), "A\\b\\C");
    // Folders on the way to the last component do not get TRUNCATE. CREATE_PATH brings in CREATE
    // for them, and RAW is passed on.
    EXPECT_EQ(VFS::IntermediateFlags(VFS::TRUNCATE | VFS::CREATE_PATH | VFS::RAW),
              VFS::CREATE | VFS::CREATE_PATH | VFS::RAW);
    // Without CREATE_PATH no CREATE is added, so missing folders on the way are not made.
    EXPECT_EQ(VFS::IntermediateFlags(VFS::TRUNCATE | VFS::MOUNT_POINT_ONLY), VFS::MOUNT_POINT_ONLY);
}

}  // namespace
