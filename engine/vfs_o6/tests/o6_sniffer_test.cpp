// The O6 recogniser and the mount of the game's main folder file with its
// numbered upgrades.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "core/runtime/settings.h"
#include "o6_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/recognisers.h"
#include "vfs_o6/crypt_builtin_xor.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/sniffer6.h"

using O6_TEST::FILES;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

// Close runs before the bytes are read, so the image is what the folder leaves behind once its
// caches are flushed and it is released.
std::string FolderImage(const FILES& files) {
    GCPTR<VFS::OFILE> container = O6_TEST::MemFile("image.o6");
    GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
    for (const auto& [path, content] : files) O6_TEST::WriteFile(*folder, path, content);
    O6_TEST::Close(folder);
    return O6_TEST::Bytes(*container);
}

// The same folder file stored as "Oxlin folder E6".
std::string EncryptedImage(std::string image) {
    // The signature takes 17 bytes: the count byte 16, then the 15 characters and the zero that it
    // covers. The replacement has the same length, so no later offset moves.
    image.replace(0, 17, std::string("\x10Oxlin folder E6", 16) + std::string(1, '\0'));
    GCPTR<VFS::BUILTIN_XOR_CRYPTOR> cryptor = new VFS::BUILTIN_XOR_CRYPTOR();
    // Encryption begins at offset 21, so bytes 17 to 20 stay as the plain image has them. The
    // image must be longer than 21 bytes, or the length passed here is not positive.
    cryptor->EncryptInPlace(static_cast<int>(image.size()) - 21, 21, image.data() + 21);
    return image;
}

class O6SnifferTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }
};

TEST_F(O6SnifferTest, OnlyFilesOfAtLeast24BytesWithASignatureAreFolders) {
    const FILES files = {{"a", "alpha"}, {"sub\\b", "beta"}};
    const std::string plain = FolderImage(files);
    // These are 17 bytes, counted as in EncryptedImage. Six zeros after them give 23 bytes, one
    // short of the limit; seven give 24, enough to be examined but with no table behind the
    // header.
    const std::string header = std::string("\x10Oxlin folder v6", 16) + std::string(1, '\0');
    struct CASE {
        const char* name;
        std::string content;
        bool folder;
    };
    // Name and content must both fit. plain.txt has good content under a wrong extension. v6a.o6
    // has a count that agrees with its longer text, while wronglength.o6 changes the count alone;
    // both are refused, so count and text are each part of the signature.
    const CASE cases[] = {
        {"plain.o6", plain, true},
        {"upper.O6", plain, true},
        {"e6.o6", EncryptedImage(plain), true},
        {"plain.txt", plain, false},
        {"short.o6", header + std::string(6, '\0'), false},                 // 23 bytes
        {"header.o6", header + std::string("\x15\0\0\0\0\0\0", 7), false},  // 24 bytes, no table
        {"v6a.o6", std::string("\x11Oxlin folder v6A", 17) + std::string(40, '\0'), false},
        {"wronglength.o6", std::string(1, '\x11') + plain.substr(1), false},
        {"text.o6", "just some text that is long enough", false},
    };
    for (const CASE& c : cases) {
        GCPTR<VFS::OFILE> file = O6_TEST::MemFile(c.name);
        WriteText(*file, c.content);
        GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFileAsFolder(file);
        ASSERT_EQ(static_cast<bool>(folder), c.folder) << c.name;
        // The short file and the .txt file are left out of this check, so the test says nothing of
        // where their position ends up.
        if (!folder && c.content.size() >= 24 && std::string(c.name).find(".txt") == std::string::npos) {
            EXPECT_EQ(file->Tell(), 0) << c.name;  // a refused candidate is left at its start
        }
        if (folder) {
            // The encrypted image must give the same paths and contents as the plain one it was
            // made from.
            EXPECT_EQ(O6_TEST::Contents(*folder), files) << c.name;
            O6_TEST::Close(folder);
        }
    }
}

TEST_F(O6SnifferTest, TheMountingFlagMarksTheFolderAsTheMountedMainFile) {
    GCPTR<VFS::OFILE> file = O6_TEST::MemFile("main.o6");
    WriteText(*file, FolderImage({{"maps\\m", "map"}}));
    // The flag is global, so it is set around this one call and cleared before the first ASSERT,
    // which would leave the test at once and carry the flag into later ones.
    VFS::MountingFlag() = 1;
    GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFileAsFolder(file);
    VFS::MountingFlag() = 0;
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetFullName(), ".");
    EXPECT_EQ(folder->GetFileSystemName(), "O6R6M");
    // A sub-folder builds its full name on the "." of the mounted folder, but its file system name
    // lacks the final M, which marks the top folder.
    GCPTR<VFS::ENUMERATOR> maps = folder->OpenFolder("maps", 0);
    EXPECT_EQ(maps->GetFullName(), ".\\maps");
    EXPECT_EQ(maps->GetFileSystemName(), "O6R6");
    // The test's own reference to the sub-folder goes first, so that it no longer holds one when
    // Close flushes the cache and releases the parent.
    maps.Release();
    O6_TEST::Close(folder);
}

TEST_F(O6SnifferTest, ProhibitOldO6SwitchesTheRecogniserOff) {
    // A new recogniser is built after each change of the setting, so the test holds whether the
    // setting is read on construction or on each question. EXPECT does not leave the test, so the
    // setting goes back to "0" even after a failure.
    CORE::SetSetting("prohibitoldo6", "1");
    {
        VFS::SNIFFER6 sniffer;
        EXPECT_FALSE(sniffer.AcceptsForOpen("o6"));
    }
    CORE::SetSetting("prohibitoldo6", "0");
    VFS::SNIFFER6 sniffer;
    // The extension is compared without regard to case but as a whole, so "o66" is no match.
    // Creating is refused even while opening is allowed.
    EXPECT_TRUE(sniffer.AcceptsForOpen("O6"));
    EXPECT_FALSE(sniffer.AcceptsForOpen("o66"));
    EXPECT_FALSE(sniffer.AcceptsForCreate("o6"));
}

// ---- the main-file mount ----

// A volume with a time that takes the folder below it as its fallback, as
// 6B upgrade volumes do: files "VOL <time>" named *.o6.
class VOLUME : public VFS::ENUMERATOR_MEM {
public:
    VOLUME(const CORE::STRING& name, int time)
        : ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), name), time_(time) {}
    int GetVolumeTime() const override { return time_; }
    // The flag is ignored and a later call replaces the fallback. Volumes mounted over each other
    // thus form a linked list that MountChains can walk.
    void Mount(const GCPTR<VFS::ENUMERATOR>& folder, int) override { fallback = folder; }

    GCPTR<VFS::ENUMERATOR> fallback;

private:
    int time_;
};

// Registered for exactly as long as the object lives: a local in a test body is gone again before
// TearDown restarts the file system.
class VOLUME_SNIFFER : public VFS::SNIFFER {
public:
    VOLUME_SNIFFER() { VFS::RegisterSniffer(this); }
    ~VOLUME_SNIFFER() override { VFS::UnregisterSniffer(this); }
    bool AcceptsForOpen(const CORE::STRING& extension) override { return extension.CompareNoCase("o6") == 0; }
    GCPTR<VFS::ENUMERATOR> OpenAsFolder(const GCPTR<VFS::OFILE>& file) override {
        const std::string text = ReadAll(*file);
        // rfind with position 0 looks at the start alone, so this is a prefix test. "VOL 5" passes
        // and the number is read from its fifth character on, giving 5.
        if (text.rfind("VOL ", 0) != 0)
            return {};
        return new VOLUME(file->GetName(), std::atoi(text.c_str() + 4));
    }
    bool AcceptsForCreate(const CORE::STRING&) override { return false; }
    GCPTR<VFS::ENUMERATOR> CreateFolderFile(const GCPTR<VFS::OFILE>&, int) override { return {}; }
};

// Kept in a function static because the directory maker is a plain function without arguments and
// has no other way to reach the fixture's disk.
GCPTR<VFS::ENUMERATOR>& Disk() {
    static GCPTR<VFS::ENUMERATOR> disk;
    return disk;
}

// Hands out the same folder at each call, so files written before a restart are still there after
// it.
GCPTR<VFS::ENUMERATOR> MakeDisk() {
    return Disk();
}

// Restarts the file system over a memory folder standing for the current directory.
class O6MainMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMaker_ = *VFS::CurrentDirectoryMaker();
        savedPath_ = VFS::GetPackedFilePath();
        Disk() = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), ".");
        VFS::SetPackedFilePath("Data.o6");
    }
    // The file system is shut down first, so it is no longer running when the disk is flushed and
    // released. The maker and the path are put back before Initialize, which would otherwise start
    // again on the test's values.
    void TearDown() override {
        VFS::Shutdown();
        Disk()->FlushCache();
        Disk().Release();
        *VFS::CurrentDirectoryMaker() = savedMaker_;
        VFS::SetPackedFilePath(savedPath_);
        VFS::Initialize();
    }
    // Initialize does the mounting, so the test's files must be on the disk before this call.
    void Restart() {
        VFS::Shutdown();
        *VFS::CurrentDirectoryMaker() = &MakeDisk;
        VFS::Initialize();
    }
    void DiskFile(const char* name, const std::string& content) {
        WriteText(*Disk()->CreateFile(name, VFS::CREATE), content);
    }
    // The root's mounts before the disk, each with its chain of fallbacks.
    std::string MountChains() {
        std::string text;
        for (const GCPTR<VFS::ENUMERATOR>& mount : VFS::GetRoot()->GetMounts()) {
            if (mount == Disk())
                continue;
            if (!text.empty())
                text += " | ";
            text += mount->GetName().c_str();
            // Each step adds the fallback's name and then moves to it. For Data_0003 over
            // Data_0001 over Data.o6 it adds the last two; Data.o6 is no VOLUME, so the cast gives
            // null and ends the walk.
            for (auto* volume = dynamic_cast<VOLUME*>(mount.Get()); volume && volume->fallback;
                 volume = dynamic_cast<VOLUME*>(volume->fallback.Get()))
                text += std::string(" > ") + volume->fallback->GetName().c_str();
        }
        return text;
    }

    VFS::CURRENT_DIRECTORY_MAKER savedMaker_ = nullptr;
    CORE::STRING savedPath_;
};

TEST_F(O6MainMountTest, TheMainFileIsSearchedBeforeTheDisk) {
    // shared.txt exists in both places with different text, so the text read shows which mount was
    // asked first. only_disk.txt shows that the search goes on to the disk.
    DiskFile("Data.o6", FolderImage({{"shared.txt", "from o6"}, {"maps\\m.txt", "map"}}));
    DiskFile("shared.txt", "from disk");
    DiskFile("only_disk.txt", "disk");
    Restart();
    EXPECT_EQ(VFS::IsPackedFileMounted(), 1);
    EXPECT_EQ(ReadAll(*VFS::OpenFile("shared.txt", 0)), "from o6");
    EXPECT_EQ(ReadAll(*VFS::OpenFile("only_disk.txt", 0)), "disk");
    EXPECT_EQ(ReadAll(*VFS::OpenFile("maps/m.txt", 0)), "map");
    const VFS::ENUMERATOR_ARRAY mounts = VFS::GetRoot()->GetMounts();
    ASSERT_EQ(mounts.Count(), 2);
    EXPECT_EQ(mounts[0]->GetFullName(), ".");
    EXPECT_EQ(mounts[0]->GetFileSystemName(), "O6R6M");
    EXPECT_EQ(mounts[1], Disk());
    EXPECT_EQ(VFS::MountingFlag(), 0);
}

TEST_F(O6MainMountTest, AFolderOfTheSameNameStandsInForAMissingMainFile) {
    // Creating a file below "Data.o6" makes that name a folder, and it counts as the mounted
    // packed file just the same.
    WriteText(*Disk()->CreateFile("Data.o6\\inside.txt", VFS::CREATE), "in a folder");
    Restart();
    EXPECT_EQ(VFS::IsPackedFileMounted(), 1);
    EXPECT_EQ(ReadAll(*VFS::OpenFile("inside.txt", 0)), "in a folder");
}

TEST_F(O6MainMountTest, UpgradesAreChainedFromTheNewestDown) {
    VOLUME_SNIFFER volumes;
    const std::string o6Upgrade = FolderImage({{"u.txt", "upgrade"}});
    const std::string mainImage = FolderImage({{"main.txt", "main"}});
    // Gaps in the numbers are allowed, since 11 is found alone, but 12 and 13 are not looked for.
    // A volume whose time is below that of a lower number drops out: with times 5, 1 and 7, number
    // 2 is missing from the chain.
    const struct {
        std::map<int, std::string> upgrades;  // number -> content
        const char* chains;
    } cases[] = {
        {{{1, "VOL 5"}, {3, "VOL 7"}}, "Data_0003.o6 > Data_0001.o6 > Data.o6"},
        {{{1, "VOL 5"}, {2, "VOL 1"}, {3, "VOL 7"}}, "Data_0003.o6 > Data_0001.o6 > Data.o6"},
        {{{1, "VOL 5"}, {13, "VOL 7"}}, "Data_0001.o6 > Data.o6"},
        {{{11, "VOL 5"}}, "Data_0011.o6 > Data.o6"},
        {{{12, "VOL 5"}}, "Data.o6"},
        {{{1, o6Upgrade}}, "Data.o6"},  // an O6 file takes no fallback: skipped, never mounted
        {{{1, "VOL 5"}, {2, o6Upgrade}}, "Data_0001.o6 > Data.o6"},
        {{{1, "not a volume"}, {2, "VOL 3"}}, "Data_0002.o6 > Data.o6"},
    };
    for (const auto& c : cases) {
        // A new disk for each case removes the upgrades of the case before. The running file
        // system keeps to the old disk until Restart.
        Disk() = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), ".");
        DiskFile("Data.o6", mainImage);
        for (const auto& [number, content] : c.upgrades) {
            char name[32];
            std::snprintf(name, sizeof name, "Data_%04d.o6", number);
            DiskFile(name, content);
        }
        Restart();
        EXPECT_EQ(MountChains(), c.chains);
        EXPECT_EQ(VFS::IsPackedFileMounted(), 1);
    }
}

}  // namespace
