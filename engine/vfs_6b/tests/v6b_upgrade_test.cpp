// 6B volumes laid over a fallback folder by their upgrade database, alone
// and through the main-file mount's search for numbered upgrades.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "v6b_folder_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/recognisers.h"
#include "vfs_6b/upgrade_database.h"
#include "vfs_o6/main_file_mount.h"

using namespace V6B_TEST;
using VFS6B::UPGRADE_ENTRIES;
using VFS6B::VOLUME;

namespace {

// The options as a database stores them: a note below that says "option 1" means FROM_FALLBACK.
constexpr auto FROM_VOLUME = VOLUME::UPGRADE_FROM_VOLUME;
constexpr auto FROM_FALLBACK = VOLUME::UPGRADE_FROM_FALLBACK;
constexpr auto REMOVED = VOLUME::UPGRADE_REMOVED;

using FILES = std::map<std::string, std::string>;

// Builds volume files in the folder "!MEM\v6b_upgrade". Make truncates a file of the same name, so
// leftovers of an earlier test cannot leak into a new volume.
class V6bUpgradeTest : public ::testing::Test {
protected:
    V6bUpgradeTest() {
        GCPTR<VFS::ENUMERATOR> mem = VFS::OpenFolder("!MEM", 0)->GetMounts()[0];
        dir_ = mem->OpenFolder("v6b_upgrade", VFS::CREATE);
    }

    // Writes a new volume file name with the files and, when given, an
    // upgrade database; answers its identifier.
    CORE::UID Make(const char* name, const FILES& files, const UPGRADE_ENTRIES* database) {
        // root holds the new volume until the function returns; the file is complete once that
        // reference goes, so callers may reopen or patch it right away.
        GCPTR<VFS::FOLDER_6B> root = Root(dir_->CreateFile(name, VFS::CREATE | VFS::TRUNCATE), true);
        for (const auto& [path, content] : files) Put(*root, path.c_str(), content);
        // A null database leaves the file out, which makes the volume unusable as an upgrade; an
        // empty one is still written and valid.
        if (database)
            VFS6B::WriteUpgradeDatabase(*root, *database);
        return root->GetVolumeId();
    }

    // The volume file opened read-only as a folder, as the mount opens it.
    GCPTR<VFS::ENUMERATOR> OpenVolume(const char* name) {
        return VFS::OpenFileAsFolder(new VFS::OFILE_ADAPTOR_FOR_IFILE(dir_->OpenFile(name, 0)));
    }

    GCPTR<VFS::ENUMERATOR> dir_;
};

// Builds a base and three numbered candidates, the second not a volume, and follows single paths
// through the chain 0003, 0001, base. A path's option in one volume decides only whether that
// volume answers or passes the question down.
TEST_F(V6bUpgradeTest, MainFileMountLaysTheNewestUpgradeOverTheOlderOnes) {
    Make("Data.o6",
         {{"a.txt", "A0"}, {"b.txt", "B0"}, {"c.txt", "C0"}, {"d.txt", "D0"}, {"sub\\s.txt", "S0"}}, nullptr);
    // "B.txt" is spelled with a capital because WriteUpgradeDatabase must lower it to the key
    // "b.txt". Volume 0001 holds no file d.txt, yet loading must find a node for that path, since
    // a FROM_FALLBACK entry without one is an error.
    const UPGRADE_ENTRIES first = {{"a.txt", FROM_VOLUME}, {"B.txt", REMOVED}, {"d.txt", FROM_FALLBACK}};
    const CORE::UID id1 = Make("Data_0001.o6", {{"a.txt", "A1"}}, &first);
    // An unusable number in the middle must not end the search: 0003 is still expected on top.
    Put(*dir_, "Data_0002.o6", "not a volume");
    // 0003 holds its own a.txt ("A3") but sends the path to its fallback, so "A3" must stay
    // hidden.
    const UPGRADE_ENTRIES third = {{"c.txt", FROM_VOLUME}, {"a.txt", FROM_FALLBACK}};
    const CORE::UID id3 = Make("Data_0003.o6", {{"a.txt", "A3"}, {"c.txt", "C3"}}, &third);

    GCPTR<VFS::ENUMERATOR> base = OpenVolume("Data.o6");
    ASSERT_TRUE(base);
    // The root may hold other mounts already, so the test compares with the count before. However
    // many upgrades are found, one mount is added.
    const int mounts = VFS::GetRoot()->GetMounts().Count();
    VFS::MountWithUpgrades(dir_, base, "Data", "o6", 1);
    ASSERT_EQ(VFS::GetRoot()->GetMounts().Count(), mounts + 1);
    GCPTR<VFS::ENUMERATOR> top = VFS::GetRoot()->GetMounts().Last();

    EXPECT_EQ(top->GetVolumeId(), id3);
    EXPECT_EQ(top->GetFullName(), ".");
    ASSERT_EQ(top->GetMounts().Count(), 1);
    GCPTR<VFS::ENUMERATOR> middle = top->GetMounts()[0];
    EXPECT_EQ(middle->GetVolumeId(), id1);
    ASSERT_EQ(middle->GetMounts().Count(), 1);
    // Compared by pointer: the folder passed in must itself be the bottom of the chain, not a
    // second opening of the same file.
    EXPECT_EQ(middle->GetMounts()[0].Get(), base.Get());

    EXPECT_EQ(Get(*top, "a.txt"), "A1");  // option 1 in 0003, 0001's own
    EXPECT_EQ(Get(*top, "c.txt"), "C3");
    EXPECT_EQ(Get(*top, "d.txt"), "D0");  // unknown to 0003, option 1 in 0001
    EXPECT_EQ(Get(*top, "sub\\s.txt"), "S0");
    // 0003 does not list b.txt and passes the request to 0001, whose REMOVED entry stops it there
    // although the base still holds "B0".
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { top->OpenFile("b.txt", 0); }),
              ".\\b.txt: file not found (removed during upgrade)");
    // The fallback's names come first, without those removed or supplied by the volume, then the
    // volume's own. For 0001 that is d and c from the base, then a; for 0003 it is d and a from
    // 0001, then c.
    EXPECT_EQ(Names(*top), "d.txt a.txt c.txt");
    EXPECT_EQ(Names(*middle), "d.txt c.txt a.txt");
    // The database itself is always the volume's own.
    EXPECT_EQ(VFS6B::ReadUpgradeDatabase(*top).Count(), third.Count());

    // The root outlives this test, so the mount is taken off again.
    VFS::GetRoot()->Unmount(top);
}

// A candidate that cannot take the folder below it as its fallback, or is
// older than it, is skipped without a trace: the root holds one mount, the
// chain of fallbacks runs through the usable upgrades only.
TEST_F(V6bUpgradeTest, SkippedUpgradeIsNeverMounted) {
    enum BAD { NO_DATABASE, OTHER_VERSION, OLDER };
    struct CASE {
        const char* base;
        BAD bad;
        bool third;  // a usable Data_0003 above the bad Data_0002
    };
    // Each case has its own base name; with a shared one, the search would also find the numbered
    // files of earlier cases.
    const CASE cases[] = {{"skip1", NO_DATABASE, false},
                          {"skip2", OTHER_VERSION, false},
                          {"skip3", OLDER, false},
                          {"skip4", NO_DATABASE, true},
                          {"skip5", OTHER_VERSION, true}};
    // An empty database is enough to accept a fallback. Unlisted paths keep the default option
    // FROM_VOLUME, so x.txt comes from the topmost usable volume.
    const UPGRADE_ENTRIES usable;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.base);
        const std::string base = c.base;
        const auto name = [&](const char* suffix) { return base + suffix; };
        const CORE::UID id0 = Make(name(".o6").c_str(), {{"x.txt", "0"}}, nullptr);
        const CORE::UID id1 = Make(name("_0001.o6").c_str(), {{"x.txt", "1"}}, &usable);
        // y.txt exists in this volume alone, so being able to open it would prove that the bad
        // candidate got into the chain.
        Make(name("_0002.o6").c_str(), {{"x.txt", "2"}, {"y.txt", "2"}},
             c.bad == NO_DATABASE ? nullptr : &usable);
        if (c.bad == OTHER_VERSION) {
            GCPTR<VFS::FOLDER_6B> root = Root(dir_->CreateFile(name("_0002.o6").c_str(), 0));
            // The length 4 is needed because a plain literal would end at the first zero byte. The
            // bytes are the little-endian version 2, which is refused before anything after it is
            // read.
            VFS_TEST::WriteText(*root->CreateFile("(upgrade database)", 0), std::string("\2\0\0\0", 4));
        } else if (c.bad == OLDER) {
            GCPTR<VFS::OFILE> file = dir_->CreateFile(name("_0002.o6").c_str(), 0);
            // Patched in the raw file, because a header written by a volume's own commit would get
            // the current time. The value 1 is one second after the epoch, far older than 0001.
            file->Seek(0x30);  // the header's last-rewrite time
            file->Write("\1\0\0\0", 4);
        }
        const CORE::UID id3 =
            c.third ? Make(name("_0003.o6").c_str(), {{"x.txt", "3"}}, &usable) : CORE::UID{};

        const int mounts = VFS::GetRoot()->GetMounts().Count();
        VFS::MountWithUpgrades(dir_, OpenVolume(name(".o6").c_str()), base.c_str(), "o6", 1);
        ASSERT_EQ(VFS::GetRoot()->GetMounts().Count(), mounts + 1);
        GCPTR<VFS::ENUMERATOR> top = VFS::GetRoot()->GetMounts().Last();

        std::vector<CORE::UID> chain;
        // Follows the first mount of each folder down to one without mounts, where the null
        // pointer ends the loop.
        for (GCPTR<VFS::ENUMERATOR> folder = top; folder;
             folder = folder->GetMounts().Count() ? folder->GetMounts()[0] : GCPTR<VFS::ENUMERATOR>())
            chain.push_back(folder->GetVolumeId());
        const std::vector<CORE::UID> expected =
            c.third ? std::vector<CORE::UID>{id3, id1, id0} : std::vector<CORE::UID>{id1, id0};
        EXPECT_EQ(chain, expected);
        EXPECT_EQ(Get(*top, "x.txt"), c.third ? "3" : "1");
        EXPECT_THROW(top->OpenFile("y.txt", 0), VFS::OpeningException);

        VFS::GetRoot()->Unmount(top);
    }
}

// Tries both ways a database can fail to load, missing and of another version; each must leave the
// volume without a fallback.
TEST_F(V6bUpgradeTest, VolumeWithoutValidDatabaseRefusesTheFallback) {
    Make("plain.o6", {{"x.txt", "x"}}, nullptr);
    const UPGRADE_ENTRIES database = {{"x.txt", FROM_VOLUME}};
    Make("v2.o6", {{"x.txt", "x"}}, &database);
    {  // a database of another version
        GCPTR<VFS::FOLDER_6B> root = Root(dir_->CreateFile("v2.o6", 0));
        GCPTR<VFS::OFILE> file = root->CreateFile("(upgrade database)", 0);
        VFS_TEST::WriteText(*file, std::string("\2\0\0\0", 4));
    }
    GCPTR<VFS::ENUMERATOR> fallback = OpenVolume("plain.o6");
    for (const char* name : {"plain.o6", "v2.o6"}) {
        SCOPED_TRACE(name);
        GCPTR<VFS::ENUMERATOR> volume = OpenVolume(name);
        const std::string message = MessageOf<CORE::IOException>([&] { volume->Mount(fallback, 0); });
        // Only the start of the message is compared, because the reason after it differs between
        // the two volumes.
        EXPECT_EQ(message.find("vfs: " + std::string(volume->GetFullName().c_str()) +
                               ": failed to load upgrade database: "),
                  0u)
            << message;
        EXPECT_EQ(volume->GetMounts().Count(), 0);
    }
    const std::string message =
        MessageOf<CORE::IOException>([&] { OpenVolume("v2.o6")->Mount(fallback, 0); });
    // The reason raised by ReadUpgradeDatabase must survive inside the outer message, with the
    // version number it found.
    EXPECT_NE(message.find("(upgrade database): unsupported version of upgrade database (2)\n"),
              std::string::npos)
        << message;
}

// Files of the fallback must be reachable only while it is mounted.
TEST_F(V6bUpgradeTest, UnmountDetachesTheFallback) {
    Make("under.o6", {{"under.txt", "u"}}, nullptr);
    const UPGRADE_ENTRIES database;
    Make("over.o6", {{"over.txt", "o"}}, &database);
    GCPTR<VFS::ENUMERATOR> under = OpenVolume("under.o6");
    GCPTR<VFS::ENUMERATOR> over = OpenVolume("over.o6");
    over->Mount(under, 0);
    EXPECT_EQ(Get(*over, "under.txt"), "u");
    // Naming a folder that is not the fallback, here the volume itself, raises an error; the mount
    // of under is still there to be removed afterwards.
    EXPECT_EQ(
        MessageOf<VFS::OpeningException>([&] { over->Unmount(over); }),
        over->GetFullName().c_str() + std::string(": mount [") + over->GetFullName().c_str() + "] not found");

    over->Unmount(under);
    EXPECT_EQ(over->GetMounts().Count(), 0);
    EXPECT_THROW(over->OpenFile("under.txt", 0), VFS::OpeningException);
    EXPECT_EQ(Names(*over), "over.txt");
    over->Unmount(nullptr);  // nothing left to remove
}

}  // namespace
