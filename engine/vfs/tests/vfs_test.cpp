// Program-wide operations: listing and traversal, exceptions, live objects.

#include <gtest/gtest.h>

#include <string>

#include "vfs/exceptions.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

class ReadFolderTest : public ::testing::Test {
protected:
    // !MEM\tree: a.txt, sub\b.txt, sub\deeper\c.txt
    void SetUp() override {
        // CREATE_PATH makes the missing folders on the way. Each stream is closed at once, so the
        // files are empty and no handle keeps the tree alive; it lives in the folder caches until
        // TearDown flushes them.
        for (const char* path : {"a.txt", "sub\\b.txt", "sub\\deeper\\c.txt"}) {
            VFS::OpenOutputStream(CORE::STRING("!MEM\\tree\\") + path, VFS::CREATE_PATH)->Close();
        }
    }
    void TearDown() override { VFS::FlushFolderCaches(); }

    static std::string Names(const VFS::FILEINFO_ARRAY& entries) {
        std::string names;
        for (const VFS::FILEINFO& entry : entries) {
            names += entry.name.c_str();
            names += (entry.attributes & VFS::FILEINFO::IS_FOLDER) ? "/ " : " ";
        }
        return names;
    }
};

TEST_F(ReadFolderTest, ListsRelativePathsDepthFirst) {
    VFS::FILEINFO_ARRAY entries;
    // Nobody holds the tree: the traversal flushes caches as it goes, yet
    // keeps every memory folder with its files.
    EXPECT_TRUE(VFS::ReadFolder("!MEM\\tree", entries, true));
    EXPECT_EQ(Names(entries), "sub/ sub\\deeper/ sub\\deeper\\c.txt sub\\b.txt a.txt ");
    // Forward slashes and a trailing one are accepted. This call replaces the earlier entries, and
    // without recursion "sub" is listed but not entered.
    EXPECT_TRUE(VFS::ReadFolder("!MEM/tree/", entries, false));
    EXPECT_EQ(Names(entries), "sub/ a.txt ");
}

TEST_F(ReadFolderTest, MissingFolderGivesFalseAndNothing) {
    VFS::FILEINFO_ARRAY entries;
    // Fills the array first, so that the empty result below proves ReadFolder clears it even when
    // the folder cannot be opened.
    VFS::ReadFolder("!MEM\\tree", entries, false);
    EXPECT_FALSE(VFS::ReadFolder("missing-folder", entries, true));
    EXPECT_TRUE(entries.IsEmpty());
}

TEST_F(ReadFolderTest, TraversalGivesFullAndRelativePaths) {
    struct RECORDER : VFS::TRAVERSE_HELPER {
        bool OnFolder(const CORE::STRING& full, const CORE::STRING& relative, const VFS::FILEINFO&) override {
            seen += std::string("D ") + full.c_str() + " | " + relative.c_str() + "\n";
            // Refusing "deeper" still leaves the folder itself recorded; its content, c.txt, is
            // what the expected text lacks.
            return relative != "deeper";
        }
        void OnFile(const CORE::STRING& full, const CORE::STRING& relative, const VFS::FILEINFO&) override {
            seen += std::string("F ") + full.c_str() + " | " + relative.c_str() + "\n";
        }
        // An error would add its text to seen and so fail the comparison at the end.
        void OnError(const CORE::IOException& error) override { seen += error.Message().c_str(); }
        std::string seen;
    } recorder;
    VFS::Traverse("!MEM\\tree\\sub", &recorder);
    EXPECT_EQ(recorder.seen,
              "D !MEM\\tree\\sub\\deeper | deeper\n"
              "F !MEM\\tree\\sub\\b.txt | b.txt\n");
}

TEST(ExceptionTest, HelpersRaiseTheirClassWithSourceAndTruncatedMessage) {
    try {
        VFS::RaiseSharing("%s: in use", "x");
        FAIL();
    } catch (const CORE::Exception& error) {
        // The catch takes the base class by reference, so the cast can tell which class the helper
        // really threw.
        EXPECT_NE(dynamic_cast<const VFS::SharingException*>(&error), nullptr);
        EXPECT_EQ(error.File(), "CoreDLL\\VFSFiles");
        // RaiseSharing reports a source name and line of its own; both are fixed here, so changing
        // them in the helper breaks this test.
        EXPECT_EQ(error.Line(), 47);
        EXPECT_EQ(error.Describe(), "CoreDLL\\VFSFiles(47):\tx: in use");
    }
    const std::string longName(5000, 'n');
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { VFS::RaiseOpening(CORE::STRING(longName.c_str())); }),
              longName.substr(0, 1023));
    // The class tree: every file-system error is a CORE::IOException.
    EXPECT_THROW(VFS::RaiseInvalidSignature("bad"), VFS::OpeningException);
    EXPECT_THROW(VFS::RaiseUnsupported("no"), CORE::IOException);
    EXPECT_THROW(VFS::RaiseIOError("io"), CORE::IOException);
    EXPECT_THROW(CORE::Exception::Throw(VFS::FileNotFoundException("f"), "x", 1), VFS::OpeningException);
}

TEST(LiveObjectTest, CountsFoldersAndFiles) {
    // Folders that earlier tests left in the caches go first: the flush
    // below would drop them and change the count.
    VFS::FlushFolderCaches();
    // Objects that outlive this test may be counted too, so the checks work with differences from
    // this value.
    const int before = VFS::CountLiveObjects();
    {
        GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile("!MEM\\live\\f", VFS::CREATE);
        // the folder "live", the memory file and its adaptor
        EXPECT_EQ(VFS::CountLiveObjects(), before + 3);
    }
    // With the file released, the folder "live" remains only in the cache, and the flush takes the
    // count back to where it began.
    VFS::FlushFolderCaches();
    EXPECT_EQ(VFS::CountLiveObjects(), before);
}

}  // namespace
