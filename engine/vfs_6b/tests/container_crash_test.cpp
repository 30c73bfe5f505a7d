// Sessions on O6 folder files and 6B volumes cut short: stopped at every
// byte written (a sanitizer build stops at one byte of each kind), or a real
// process killed on a disk file, the container reads back as exactly the
// state before the session or after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/failing_file.h"
#include "testing/scratch_folder.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/tests/fault_test_support.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/tests/o6_test_support.h"

using FAULT_TEST::FILES;
using FAULT_TEST::Put;
using FAULT_TEST::SESSION;

namespace {

struct KIND {
    const char* name;
    FAULT_TEST::CONTAINER_KIND kind;
};

void CloseFolder(GCPTR<VFS::ENUMERATOR>& folder) {
    folder->FlushCache();
    folder.Release();
}

const KIND KINDS[] = {
    {"O6",
     {[](const GCPTR<VFS::OFILE>& file, bool create) -> GCPTR<VFS::ENUMERATOR> {
          return new VFS::ENUMERATOR6(file, create ? VFS::TRUNCATE : 0, 0);
      },
      CloseFolder}},
    {"6B",
     {[](const GCPTR<VFS::OFILE>& file, bool create) -> GCPTR<VFS::ENUMERATOR> {
          return new VFS::FOLDER_6B(file, create, false);
      },
      CloseFolder}},
};

FILES With(FILES files, const FILES& more) {
    for (const auto& [path, content] : more) files[path] = content;
    return files;
}

std::vector<SESSION> Sessions() {
    const FILES base = {{"a", std::string(300, 'a')}, {"b", "bee"}, {"sub\\c", "sea"}};
    FILES many = {{"n\\m\\keep", "kept"}};
    FILES manyAfter = many;
    for (int i = 0; i < 12; ++i) manyAfter["n\\m\\f" + std::to_string(i)] = "small file " + std::to_string(i);
    return {
        {"append, add and delete",
         base,
         [](VFS::ENUMERATOR& folder) {
             GCPTR<VFS::OFILE> b = folder.CreateFile("b", 0);
             b->SeekFromEnd(0);
             VFS_TEST::WriteText(*b, std::string(700, 'B'));
             b.Release();
             Put(folder, "d", std::string(900, 'd'));
             folder.Delete("a");
         },
         {{"b", "bee" + std::string(700, 'B')}, {"d", std::string(900, 'd')}, {"sub\\c", "sea"}}},
        {"delete then create",
         base,
         [](VFS::ENUMERATOR& folder) {
             folder.Delete("a");
             Put(folder, "e", std::string(300, 'e'));
         },
         {{"b", "bee"}, {"e", std::string(300, 'e')}, {"sub\\c", "sea"}}},
        {"truncating rewrite", base, [](VFS::ENUMERATOR& folder) { Put(folder, "a", std::string(200, 'z')); },
         With(base, {{"a", std::string(200, 'z')}})},
        {"sub-folder grows, folder cache flushed in the middle", base,
         [](VFS::ENUMERATOR& folder) {
             Put(folder, "sub\\big", std::string(600, 'g'));
             Put(folder, "sub\\c", "sea again");
             folder.FlushCache();  // the sub-folder closes and writes its table
             Put(folder, "top", "t");
         },
         With(base, {{"sub\\big", std::string(600, 'g')}, {"sub\\c", "sea again"}, {"top", "t"}})},
        {"many small files into a nested folder", many,
         [](VFS::ENUMERATOR& folder) {
             for (int i = 0; i < 12; ++i)
                 Put(folder, "n\\m\\f" + std::to_string(i), "small file " + std::to_string(i));
         },
         manyAfter},
    };
}

// Records what a container does to its file: writes (position, bytes),
// syncs (every sync flushes the file first) and truncations.
class RECORDING_FILE : public VFS::OFILE_ADAPTOR {
public:
    using OFILE_ADAPTOR::OFILE_ADAPTOR;

    void Write(const void* buffer, int count) override {
        events.push_back("write " + std::to_string(Tell()) + " " + std::to_string(count));
        writes.push_back(count);
        OFILE_ADAPTOR::Write(buffer, count);
    }
    void Flush() override {
        if (events.empty() || events.back() != "sync")
            events.push_back("sync");
        OFILE_ADAPTOR::Flush();
    }
    void Truncate() override {
        events.push_back("truncate");
        OFILE_ADAPTOR::Truncate();
    }

    std::vector<std::string> events;
    std::vector<int> writes;  // the size of each write, in order
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The budgets a sweep stops the session at, from the sizes of the writes of
// its unlimited run: every byte, or in a sanitizer build (where each stop
// costs ten times as much) one budget of each kind. A failing file fails a
// write of a sector or less whole wherever the budget falls inside it, so
// one byte into it stands for them all; the budget at a write's first byte
// fails a truncation or resize before it as well. Of a longer write the
// bytes up to the budget land: one byte of it, a sector's worth either
// side of the first sector's end, half of it and all but one byte.
std::vector<long long> StopPoints(const std::vector<int>& writes, long long total) {
    std::vector<long long> points;
    if (!kSanitized) {
        for (long long budget = 0; budget < total; ++budget) points.push_back(budget);
        return points;
    }
    long long at = 0;
    for (const int count : writes) {
        for (const long long into : {0LL, 1LL, 511LL, 512LL, 513LL, count / 2LL, count - 1LL})
            if (into == 0 || (into > 0 && into < count && (count > 512 || into == 1)))
                points.push_back(at + into);
        at += count;
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Stops the session at each of the sweep's budgets on a fresh copy of the
// container; each time it must read back as exactly the state before or
// after, and the unlimited run as the state after.
void StopAtEachPoint(const FAULT_TEST::CONTAINER_KIND& kind, const SESSION& session) {
    SCOPED_TRACE(session.name);
    GCPTR<VFS::OFILE> base = O6_TEST::MemFile("crash");
    FAULT_TEST::Build(kind, base, session.before);
    const std::string image = VFS_TEST::ReadAll(*base);
    const auto fresh = [&image] {
        GCPTR<VFS::OFILE> file = O6_TEST::MemFile("crash");
        file->Write(image.data(), static_cast<int>(image.size()));
        return file;
    };
    GCPTR<VFS::OFILE> whole = fresh();
    GCPTR<RECORDING_FILE> recording = new RECORDING_FILE(whole);
    const long long total = FAULT_TEST::RunWithBudget(kind, session, GCPTR<VFS::OFILE>(recording.Get()),
                                                      TESTING::FAILING_FILE::kNoLimit);
    EXPECT_EQ(FAULT_TEST::ReadBack(kind, whole), session.after);
    long long recorded = 0;
    for (const int count : recording->writes) recorded += count;
    ASSERT_EQ(recorded, total);
    int failures = 0;
    for (const long long budget : StopPoints(recording->writes, total)) {
        GCPTR<VFS::OFILE> file = fresh();
        FAULT_TEST::RunWithBudget(kind, session, file, budget);
        const FILES state = FAULT_TEST::ReadBack(kind, file);
        if (state != session.before && state != session.after && ++failures <= 3)
            ADD_FAILURE() << "stopped after " << budget << " bytes";
    }
    EXPECT_EQ(failures, 0);
}

class ContainerCrashTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }
};

TEST_F(ContainerCrashTest, EveryStopPointLeavesTheOldOrTheNewState) {
    for (const KIND& k : KINDS) {
        SCOPED_TRACE(k.name);
        for (const SESSION& session : Sessions()) StopAtEachPoint(k.kind, session);
    }
}

// A child process runs the session on a disk file and dies (_exit) after a
// chosen number of bytes, or before the folder closes at all.
TEST_F(ContainerCrashTest, AProcessKilledMidSessionLeavesAContainerThatOpens) {
    TESTING::SCRATCH_FOLDER scratch;
    for (const KIND& k : KINDS) {
        for (const SESSION& session : Sessions()) {
            SCOPED_TRACE(session.name);
            SCOPED_TRACE(k.name);
            const FAULT_TEST::CONTAINER_KIND& kind = k.kind;
            GCPTR<VFS::OFILE> image = O6_TEST::MemFile("image.o6");
            FAULT_TEST::Build(kind, image, session.before);
            const std::string before = VFS_TEST::ReadAll(*image);
            GCPTR<VFS::OFILE> probe = O6_TEST::MemFile("probe.o6");
            probe->Write(before.data(), static_cast<int>(before.size()));
            const long long total = FAULT_TEST::RunWithBudget(kind, session, probe, 1LL << 40);
            // The bytes a session writes can differ between runs (the nodes
            // carry the clock's time), so only a run without a limit must
            // reach the state after; the measured total may stop it short.
            constexpr long long unlimited = 1LL << 40;
            for (long long budget :
                 {-1LL, 0LL, total / 5, total / 2, total * 4 / 5, total - 20, total - 1, total, unlimited}) {
                SCOPED_TRACE(budget);
                scratch.Put("pack.o6", before);
                ASSERT_TRUE(FAULT_TEST::InChildProcess([&] {
                    GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
                    GCPTR<VFS::OFILE> file = disk->CreateFile("pack.o6", VFS::CREATE);
                    GCPTR<FAULT_TEST::DYING_FILE> dying =
                        new FAULT_TEST::DYING_FILE(file, budget < 0 ? 1LL << 40 : budget);
                    GCPTR<VFS::ENUMERATOR> folder = kind.open(GCPTR<VFS::OFILE>(dying.Get()), false);
                    session.work(*folder);
                    if (budget < 0)
                        _exit(0);  // never closed
                    kind.close(folder);
                }));
                GCPTR<VFS::OFILE> copy = O6_TEST::MemFile("copy.o6");
                VFS_TEST::WriteText(*copy, scratch.Get("pack.o6"));
                const FILES state = FAULT_TEST::ReadBack(kind, copy);
                EXPECT_TRUE(state == session.before || state == session.after);
                if (budget == unlimited) {
                    EXPECT_EQ(state, session.after);
                }
            }
        }
    }
}

// The commit writes data and table, syncs, switches with one header write,
// syncs again, and only then cuts the file.
TEST_F(ContainerCrashTest, TheHeaderSwitchComesBetweenTwoSyncs) {
    const char* switches[] = {"write 17 4", "write 0 256"};  // O6 table position; 6B both headers
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(KINDS[k].name);
        GCPTR<VFS::OFILE> file = O6_TEST::MemFile("order");
        FAULT_TEST::Build(KINDS[k].kind, file, {{"a", std::string(300, 'a')}, {"sub\\b", "bee"}});
        GCPTR<RECORDING_FILE> recording = new RECORDING_FILE(file);
        {
            GCPTR<VFS::ENUMERATOR> folder = KINDS[k].kind.open(GCPTR<VFS::OFILE>(recording.Get()), false);
            Put(*folder, "a", std::string(500, 'A'));
            Put(*folder, "c", "sea");
            KINDS[k].kind.close(folder);
        }
        const std::vector<std::string>& events = recording->events;
        const auto at = std::find(events.begin(), events.end(), switches[k]);
        ASSERT_NE(at, events.end());
        EXPECT_EQ(std::count(events.begin(), events.end(), switches[k]), 1);
        ASSERT_NE(at, events.begin());
        EXPECT_EQ(*(at - 1), "sync");
        ASSERT_NE(at + 1, events.end());
        EXPECT_EQ(*(at + 1), "sync");
        for (auto later = at + 2; later != events.end(); ++later) EXPECT_EQ(*later, "truncate");
    }
}

}  // namespace
