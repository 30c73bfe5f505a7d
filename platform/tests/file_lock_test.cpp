// Share modes and the sole-writer lock across processes (open-file-description
// locks), and syncing a file's data.

#include "platform/storage/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"
#include "platform/storage/win_error.h"
#include "testing/scratch_folder.h"

namespace {

using platform::DISPOSITION;
using platform::INVALID_FILE_HANDLE;

constexpr unsigned R = platform::ACCESS_READ;
constexpr unsigned W = platform::ACCESS_WRITE;
constexpr unsigned SR = platform::SHARE_READ;
constexpr unsigned SW = platform::SHARE_WRITE;

// The exit status of child run in a forked process (255 when it failed to run).
int InChild(const std::function<int()>& child) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(child());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 255;
    return WEXITSTATUS(status);
}

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override { scratch_.Put("shared.bin", "data"); }
    platform::FILE_HANDLE Open(unsigned access, unsigned share) const {
        return platform::OpenFile(path_, access, share, DISPOSITION::OPEN_EXISTING);
    }
    // Opens in another process: 0 when it succeeds, else the Windows error.
    int OpenInOtherProcess(unsigned access, unsigned share) const {
        return InChild([&] {
            const platform::FILE_HANDLE file = Open(access, share);
            return file == INVALID_FILE_HANDLE ? platform::LastFileError() : 0;
        });
    }

    TESTING::SCRATCH_FOLDER scratch_;
    const std::string path_ = scratch_.Path() + "\\shared.bin";
};

TEST_F(FileLockTest, ShareModesHoldAcrossProcesses) {
    struct CASE {
        unsigned heldAccess, heldShare, access, share;
        int error;
    };
    const CASE cases[] = {
        {R, SR, R, SR, 0},                    // two readers
        {R, SR, R | W, SR | SW, 32},          // a writer while the reader refuses writing
        {R | W, SR | SW, R | W, SR | SW, 0},  // two writers that share writing
        {R | W, SR | SW, R, SR, 32},          // a reader that refuses the writer already there
        {R | W, SR, R, SR | SW, 0},           // a reader the writer lets in
        {R | W, SR, R | W, SR | SW, 32},      // a second writer the first refuses
        {W, SR | SW, W, SR | SW, 0},          // write-only opens
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.heldAccess << "/" << c.heldShare << " then " << c.access << "/" << c.share);
        const platform::FILE_HANDLE held = Open(c.heldAccess, c.heldShare);
        ASSERT_NE(held, INVALID_FILE_HANDLE);
        EXPECT_EQ(OpenInOtherProcess(c.access, c.share), c.error);
        platform::CloseFile(held);
        EXPECT_EQ(OpenInOtherProcess(c.access, c.share), 0);  // free again once closed
    }
}

TEST_F(FileLockTest, ASoleWriterLocksOutEveryOtherOpen) {
    const platform::FILE_HANDLE first = Open(R | W, SR | SW);
    ASSERT_EQ(platform::LockSoleWriter(first), 0);
    EXPECT_EQ(InChild([&] { return platform::LockSoleWriter(Open(R | W, SR | SW)); }), 32);
    const platform::FILE_HANDLE second = Open(R | W, SR | SW);  // this process, another open
    EXPECT_EQ(platform::LockSoleWriter(second), 32);
    platform::UnlockSoleWriter(first);
    EXPECT_EQ(platform::LockSoleWriter(second), 0);
    platform::CloseFile(second);  // closing the open gives the lock back
    EXPECT_EQ(InChild([&] { return platform::LockSoleWriter(Open(R | W, SR | SW)); }), 0);
    platform::CloseFile(first);
}

TEST_F(FileLockTest, SyncingWrittenData) {
    const platform::FILE_HANDLE file = Open(R | W, SR | SW);
    std::size_t written = 0;
    ASSERT_TRUE(platform::WriteFile(file, "more", 4, written));
    EXPECT_EQ(platform::SyncFileData(file), 0);
    platform::CloseFile(file);
    EXPECT_EQ(platform::SyncFileData(file), platform::WIN_INVALID_HANDLE);
}

}  // namespace
