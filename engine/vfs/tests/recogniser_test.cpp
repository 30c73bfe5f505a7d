// The registry of folder-file recognisers.

#include <gtest/gtest.h>

#include <string>

#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/recognisers.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;

namespace {

// Accepts one extension; recognises files that start with its signature and
// shows them as a memory folder holding one file named after the content.
class TEST_SNIFFER : public VFS::SNIFFER {
public:
    // Construction registers the object and destruction removes it, so a recogniser on a test's
    // stack is active exactly for its scope, also when an ASSERT leaves the test early.
    // Registration passes the object's own address, which must not stay in the registry once the
    // object is gone.
    TEST_SNIFFER(const char* extension, const char* signature)
        : extension_(extension), signature_(signature) {
        VFS::RegisterSniffer(this);
    }
    ~TEST_SNIFFER() override { VFS::UnregisterSniffer(this); }

    bool AcceptsForOpen(const CORE::STRING& extension) override {
        // Both Accepts methods count here, so a zero shows that the registry did not consult this
        // recogniser at all.
        ++asked;
        return extension.CompareNoCase(extension_.c_str()) == 0;
    }
    GCPTR<VFS::ENUMERATOR> OpenAsFolder(const GCPTR<VFS::OFILE>& file) override {
        ++opened;
        // The signature's length decides how much is read. A file shorter than that yields fewer
        // bytes and is turned down like one with foreign content, by an empty result and not by an
        // exception.
        std::string head(signature_.size(), '\0');
        // Callers hand the file over right after writing to it, so without the seek the read would
        // begin behind the signature.
        file->Seek(0);
        if (file->Read(head.data(), static_cast<int>(head.size())) != static_cast<int>(head.size()) ||
            head != signature_)
            return {};
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), file->GetName());
        // The file's name carries the signature, which lets a test tell which recogniser built the
        // folder.
        folder->CreateFile(signature_.c_str(), VFS::CREATE);
        return folder;
    }
    bool AcceptsForCreate(const CORE::STRING& extension) override {
        ++asked;
        return extension.CompareNoCase(extension_.c_str()) == 0;
    }
    GCPTR<VFS::ENUMERATOR> CreateFolderFile(const GCPTR<VFS::OFILE>& file, int) override {
        // The signature has to be in the file first, because OpenAsFolder checks for it. This path
        // therefore raises the opened count as well.
        VFS_TEST::WriteText(*file, signature_);
        return OpenAsFolder(file);
    }

    int asked = 0;
    int opened = 0;

private:
    std::string extension_;
    std::string signature_;
};

GCPTR<VFS::OFILE> MemFile(const char* name, const char* content) {
    // TRUNCATE removes what an earlier file of the same name held, so the content is exactly the
    // given text.
    GCPTR<VFS::OFILE> file =
        VFS::GetRoot()->CreateFile(CORE::STRING("!MEM\\sniff\\") + name, VFS::CREATE | VFS::TRUNCATE);
    VFS_TEST::WriteText(*file, content);
    return file;
}

class RecogniserTest : public ::testing::Test {
protected:
    // Drops the cached memory folders, so that files of one test do not reach the next.
    void TearDown() override { VFS::FlushFolderCaches(); }
};

TEST_F(RecogniserTest, RegisteredRecogniserOpensAFileAsAFolder) {
    TEST_SNIFFER pak("pak", "PAK1");
    EXPECT_TRUE(VFS::IsFolderFileName("data\\Game.PAK", 1));
    // Both values of the second argument must give the same answer for a plain name.
    EXPECT_TRUE(VFS::IsFolderFileName("game.pak", 0));
    EXPECT_FALSE(VFS::IsFolderFileName("game.txt", 1));

    GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFileAsFolder(MemFile("game.pak", "PAK1 contents"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetName(), "game.pak");
    EXPECT_TRUE(folder->OpenFile("PAK1", 0));
    // Accepted extension, foreign content: no folder, no error.
    EXPECT_FALSE(VFS::OpenFileAsFolder(MemFile("other.pak", "ZIP!")));
    // The file starts out empty; it is recognised only because creation writes the signature
    // before opening it.
    EXPECT_TRUE(VFS::CreateFolderFile(MemFile("new.pak", ""), 0));
}

TEST_F(RecogniserTest, NamesWithoutExtensionAreNeverContainers) {
    TEST_SNIFFER pak("pak", "PAK1");
    // The whole name equals the accepted extension, but without a dot it has none.
    EXPECT_FALSE(VFS::IsFolderFileName("pak", 1));
    EXPECT_FALSE(VFS::OpenFileAsFolder(MemFile("pak", "PAK1")));
    // Neither the name check nor the opening got as far as asking the recogniser.
    EXPECT_EQ(pak.asked, 0);
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::CreateFolderFile(MemFile("plain", ""), 0); }),
              "!MEM\\sniff\\plain: dont know how to create folder");
    // Here an extension exists but nobody accepts it, and the error is the same as for a name
    // without one.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { VFS::CreateFolderFile(MemFile("x.txt", ""), 0); }),
              "!MEM\\sniff\\x.txt: dont know how to create folder");
}

TEST_F(RecogniserTest, FirstRegisteredGetsTheFirstChanceAndTheNextOneItsTurn) {
    TEST_SNIFFER first("pak", "AAAA");
    TEST_SNIFFER second("pak", "BBBB");
    GCPTR<VFS::ENUMERATOR> a = VFS::OpenFileAsFolder(MemFile("a.pak", "AAAA"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->OpenFile("AAAA", 0));
    // The search ends with the first recogniser that returns a folder, so the second never saw
    // "a.pak".
    EXPECT_EQ(second.opened, 0);
    GCPTR<VFS::ENUMERATOR> b = VFS::OpenFileAsFolder(MemFile("b.pak", "BBBB"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->OpenFile("BBBB", 0));
    // The first recogniser is tried on both files, accepting "a.pak" and turning down "b.pak",
    // which makes 2; the second gets only "b.pak", which makes 1.
    EXPECT_EQ(first.opened, 2);
    EXPECT_EQ(second.opened, 1);
}

TEST_F(RecogniserTest, UnregisteredRecognisersAreNotAsked) {
    { TEST_SNIFFER pak("pak", "PAK1"); }
    EXPECT_FALSE(VFS::IsFolderFileName("game.pak", 1));
    // The list itself must still exist after a recogniser has been taken out of it.
    ASSERT_NE(VFS::GetSnifferList(), nullptr);
}

}  // namespace
