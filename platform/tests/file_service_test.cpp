// The file service: case-blind paths, share modes, Windows error numbers, file times.

#include "platform/storage/file_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/storage/win_error.h"
#include "testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using platform::DISPOSITION;
using platform::INVALID_FILE_HANDLE;

// The share literals further down follow the Windows bits that the fixture calls also name: 1
// stands for readers, 3 for readers and writers.
constexpr unsigned READ = platform::ACCESS_READ;
constexpr unsigned READ_WRITE = platform::ACCESS_READ | platform::ACCESS_WRITE;

// Each test gets a fresh fixture and so its own scratch folder. Put and Get take paths relative to
// that folder with forward slashes, while Path builds the Windows form that the service is asked
// to resolve.
class FileServiceTest : public ::testing::Test {
protected:
    // A Windows-form path inside the scratch folder.
    std::string Path(const std::string& relative) const { return dir_ + "\\" + relative; }
    void Put(const std::string& relative, const std::string& text) const { scratch_.Put(relative, text); }
    std::string Get(const std::string& relative) const { return scratch_.Get(relative); }
    // Opens, expecting failure with the Windows error.
    static void ExpectOpenFails(const std::string& path, unsigned access, unsigned share,
                                DISPOSITION disposition, int error) {
        // The error is read straight after the failed open, because a later service call may
        // replace the last error.
        EXPECT_EQ(platform::OpenFile(path, access, share, disposition), INVALID_FILE_HANDLE) << path;
        EXPECT_EQ(platform::LastFileError(), error) << path;
    }

    TESTING::SCRATCH_FOLDER scratch_;
    // Initialised from scratch_, so it has to stay declared after it: members are built in
    // declaration order.
    const std::string dir_ = scratch_.Path();
};

// Several errno values share one Windows number, so the mapping cannot be reversed: EACCES, EPERM
// and EISDIR all give 5, ENOSPC and EDQUOT both give 112. Zero stays zero, so success is not
// turned into an error.
TEST(WinErrorTest, ErrnoValuesBecomeTheWindowsNumbersMessagesShow) {
    const struct {
        int error;
        int expected;
    } cases[] = {
        {0, 0},           {ENOENT, 2},   {ENOTDIR, 3}, {EACCES, 5},         {EPERM, 5},
        {EISDIR, 5},      {EBADF, 6},    {EBUSY, 32},  {ENOSPC, 112},       {EDQUOT, 112},
        {ENOTEMPTY, 145}, {EEXIST, 183}, {EINVAL, 87}, {ENAMETOOLONG, 206}, {EIO, 31},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::WinErrorFromErrno(c.error), c.expected) << c.error;
}

TEST_F(FileServiceTest, EveryComponentIsFoundWithoutRegardToCase) {
    // The stored names mix cases and the lookups below mix both case and separators, so each path
    // component has to be matched by itself. The resolved path carries the stored spelling and
    // forward slashes.
    Put("Data/Planes/Planes.TXT", "spitfire");
    std::string resolved;
    ASSERT_TRUE(platform::ResolveFilePath(Path("data\\PLANES/planes.txt"), resolved));
    EXPECT_EQ(resolved, dir_ + "/Data/Planes/Planes.TXT");

    const platform::FILE_HANDLE file = platform::OpenFile(Path("DATA\\planes\\PLANES.txt"), READ,
                                                          platform::SHARE_READ, DISPOSITION::OPEN_EXISTING);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    char text[16] = {};
    std::size_t read = 0;
    // Asking for more than the file holds is a success with a short count: 16 bytes are requested
    // and 8 arrive. The string is therefore built from the count, not from a terminator.
    ASSERT_TRUE(platform::ReadFile(file, text, sizeof text, read));
    EXPECT_EQ(std::string(text, read), "spitfire");
    EXPECT_TRUE(platform::CloseFile(file));

    // "~:" stands for the root of the POSIX file system.
    ASSERT_TRUE(platform::ResolveFilePath("~:" + dir_ + "\\data\\planes", resolved));
    // A folder resolves the same way as a file, and the "~:" prefix does not appear in the result.
    EXPECT_EQ(resolved, dir_ + "/Data/Planes");
}

TEST_F(FileServiceTest, AnExactSpellingWinsOverOthersDifferingInCase) {
    // Both spellings have to exist side by side, which takes a case-sensitive file system. Each is
    // then looked up by its exact name, so a lookup that took the first case-blind match would
    // fail one of the two checks.
    Put("a.txt", "lower");
    Put("A.TXT", "upper");
    std::string resolved;
    ASSERT_TRUE(platform::ResolveFilePath(Path("a.txt"), resolved));
    EXPECT_EQ(resolved, dir_ + "/a.txt");
    ASSERT_TRUE(platform::ResolveFilePath(Path("A.TXT"), resolved));
    EXPECT_EQ(resolved, dir_ + "/A.TXT");
}

TEST_F(FileServiceTest, MissingFilesAndFoldersGiveTheirWindowsErrors) {
    Put("sub/file.txt", "x");
    // Only the last component is missing here, which gives "file not found". A missing folder
    // earlier in the path gives "path not found" instead, as the next check shows.
    ExpectOpenFails(Path("none.txt"), READ, platform::SHARE_READ, DISPOSITION::OPEN_EXISTING,
                    platform::WIN_FILE_NOT_FOUND);
    // OPEN_ALWAYS may create the file but not the folder above it, so the missing folder is still
    // an error.
    ExpectOpenFails(Path("nodir\\none.txt"), READ_WRITE, 3, DISPOSITION::OPEN_ALWAYS,
                    platform::WIN_PATH_NOT_FOUND);
    // A file used as a folder counts as a missing path, in line with ENOTDIR becoming 3 in the
    // table above.
    ExpectOpenFails(Path("sub\\file.txt\\x"), READ, 1, DISPOSITION::OPEN_EXISTING,
                    platform::WIN_PATH_NOT_FOUND);
    ExpectOpenFails(Path("sub"), READ, 1, DISPOSITION::OPEN_EXISTING, platform::WIN_ACCESS_DENIED);
    ExpectOpenFails("\\\\machine\\share\\f", READ, 1, DISPOSITION::OPEN_EXISTING, platform::WIN_BAD_NETPATH);

    platform::FILE_DETAILS details;
    EXPECT_FALSE(platform::GetFileDetails(Path("gone"), details));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_FILE_NOT_FOUND);
    std::vector<platform::FILE_DETAILS> entries;
    // The same missing name gives a different error by call: asking for its details reports a
    // missing file, listing it reports a missing path.
    EXPECT_FALSE(platform::ListFolder(Path("gone"), entries));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_PATH_NOT_FOUND);
}

TEST_F(FileServiceTest, DispositionsCreateAndEmpty) {
    Put("old.txt", "old content");
    platform::FILE_HANDLE file =
        platform::OpenFile(Path("OLD.txt"), READ_WRITE, 3, DISPOSITION::CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    platform::CloseFile(file);
    EXPECT_EQ(Get("old.txt"), "");  // emptied under its stored name, no second file
    EXPECT_FALSE(fs::exists(dir_ + "/OLD.txt"));

    file = platform::OpenFile(Path("New.txt"), READ_WRITE, 3, DISPOSITION::OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    std::size_t written = 0;
    // The file is closed before Get reads it back, so the check sees the finished content.
    ASSERT_TRUE(platform::WriteFile(file, "abc", 3, written));
    platform::CloseFile(file);
    EXPECT_EQ(Get("New.txt"), "abc");
    // The name just created is found again at once, in any case.
    std::string resolved;
    // The open above already looked in this folder before the file existed, so a listing kept from
    // that moment must not hide the new name.
    ASSERT_TRUE(platform::ResolveFilePath(Path("NEW.TXT"), resolved));
    EXPECT_EQ(resolved, dir_ + "/New.txt");
}

TEST_F(FileServiceTest, ChangesMadeByOthersAreSeen) {
    std::string resolved;
    // Resolving succeeds although the file does not exist yet: a missing last component is no
    // failure, which is also what lets an open create a file. Only the path returned by the second
    // call is compared.
    ASSERT_TRUE(platform::ResolveFilePath(Path("later.txt"), resolved));  // listing cached without it
    Put("LATER.txt", "x");
    ASSERT_TRUE(platform::ResolveFilePath(Path("later.txt"), resolved));
    EXPECT_EQ(resolved, dir_ + "/LATER.txt");
}

// Sharing is checked in both directions: the new access against the share mode already held, and
// the held access against the new share mode. In the writer-first case the writer's mode 3 admits
// a reader, but the reader shares reading only and so refuses the writer that is already there.
TEST_F(FileServiceTest, AReaderAndAWriterOfOneFileConflictWhicheverCameFirst) {
    Put("shared.bin", "data");
    const std::string path = Path("shared.bin");
    const struct {
        unsigned firstAccess, firstShare, secondAccess, secondShare;
        bool allowed;
    } cases[] = {
        {READ, platform::SHARE_READ, READ, platform::SHARE_READ, true},  // two readers
        {READ_WRITE, 3, READ_WRITE, 3, true},                            // two writers
        {READ, platform::SHARE_READ, READ_WRITE, 3, false},              // reader first
        {READ_WRITE, 3, READ, platform::SHARE_READ, false},              // writer first
    };
    for (const auto& c : cases) {
        const platform::FILE_HANDLE first =
            platform::OpenFile(path, c.firstAccess, c.firstShare, DISPOSITION::OPEN_EXISTING);
        ASSERT_NE(first, INVALID_FILE_HANDLE);
        const platform::FILE_HANDLE second =
            platform::OpenFile(path, c.secondAccess, c.secondShare, DISPOSITION::OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_FILE_HANDLE, c.allowed);
        if (second != INVALID_FILE_HANDLE)
            platform::CloseFile(second);
        else
            EXPECT_EQ(platform::LastFileError(), platform::WIN_SHARING_VIOLATION);
        // Closed in each round, since a handle left open would decide the outcome of the next
        // case.
        platform::CloseFile(first);
    }
    // Once closed, the file is free again (and a refused truncation left the data).
    const platform::FILE_HANDLE reader = platform::OpenFile(path, READ, 1, DISPOSITION::OPEN_EXISTING);
    // CREATE_ALWAYS empties an existing file, so the share check has to come before the
    // truncation; otherwise a refused open would still destroy the data.
    ExpectOpenFails(path, READ_WRITE, 3, DISPOSITION::CREATE_ALWAYS, platform::WIN_SHARING_VIOLATION);
    EXPECT_EQ(Get("shared.bin"), "data");
    platform::CloseFile(reader);
    // This also shows that the refused open above left no claim on the file, as such a claim could
    // make this open fail.
    const platform::FILE_HANDLE writer = platform::OpenFile(path, READ_WRITE, 3, DISPOSITION::OPEN_EXISTING);
    EXPECT_NE(writer, INVALID_FILE_HANDLE);
    platform::CloseFile(writer);
}

TEST_F(FileServiceTest, FolderAndNameOperationsFailAsWindowsDoes) {
    Put("full/inside.txt", "x");
    Put("a.txt", "a");
    Put("b.txt", "b");
    // The calls are stored as functions so that they run one by one in the loop, each followed by
    // its own error check. Every one must fail without changing the folder, because later cases
    // use the same files.
    const struct {
        std::function<bool()> call;
        int error;
    } cases[] = {
        {[&] { return platform::RemoveFolder(Path("FULL")); }, platform::WIN_DIR_NOT_EMPTY},
        {[&] { return platform::CreateFolder(Path("Full")); }, platform::WIN_ALREADY_EXISTS},
        {[&] { return platform::CreateFolder(Path("none\\deeper")); }, platform::WIN_PATH_NOT_FOUND},
        {[&] { return platform::DeleteFile(Path("full")); }, platform::WIN_ACCESS_DENIED},
        {[&] { return platform::RemoveFolder(Path("a.txt")); }, platform::WIN_DIRECTORY},
        {[&] { return platform::MoveFile(Path("a.txt"), Path("B.TXT")); }, platform::WIN_ALREADY_EXISTS},
        {[&] { return platform::DeleteFile(Path("none.txt")); }, platform::WIN_FILE_NOT_FOUND},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cases[i].call()) << i;
        EXPECT_EQ(platform::LastFileError(), cases[i].error) << i;
    }
    // The refused move onto B.TXT matched b.txt in another case and must not have overwritten it.
    EXPECT_EQ(Get("b.txt"), "b");

    // An open file can be neither deleted nor renamed.
    const platform::FILE_HANDLE open = platform::OpenFile(Path("a.txt"), READ, 1, DISPOSITION::OPEN_EXISTING);
    EXPECT_FALSE(platform::DeleteFile(Path("a.txt")));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_SHARING_VIOLATION);
    // The target name is free, so the open handle alone is the reason for the refusal.
    EXPECT_FALSE(platform::MoveFile(Path("a.txt"), Path("c.txt")));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_SHARING_VIOLATION);
    platform::CloseFile(open);

    // A change of case alone is a rename; the new spelling is found at once.
    ASSERT_TRUE(platform::MoveFile(Path("a.txt"), Path("A.txt")));
    // The target matches the source itself when case is ignored. The check for an existing target
    // has to except that match, or the move would fail like the one onto B.TXT.
    EXPECT_EQ(Get("A.txt"), "a");
    ASSERT_TRUE(platform::DeleteFile(Path("a.TXT")));
    EXPECT_FALSE(fs::exists(dir_ + "/A.txt"));
    // The folder has to be emptied first, since RemoveFolder refused it above with its file
    // inside.
    ASSERT_TRUE(platform::DeleteFile(Path("full\\INSIDE.txt")));
    EXPECT_TRUE(platform::RemoveFolder(Path("full")));
}

TEST_F(FileServiceTest, SeekingSizesAndEnds) {
    Put("f.bin", "0123456789");
    const platform::FILE_HANDLE file =
        platform::OpenFile(Path("f.bin"), READ_WRITE, 3, DISPOSITION::OPEN_EXISTING);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    std::int64_t position = 0;
    // A position before the start is refused with its own error.
    EXPECT_FALSE(platform::SeekFile(file, -1, platform::SEEK_ORIGIN::BEGIN, position));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_NEGATIVE_SEEK);
    // Four bytes back from the end of 10 gives position 6, and SetEndOfFile then cuts the file at
    // the current position.
    ASSERT_TRUE(platform::SeekFile(file, -4, platform::SEEK_ORIGIN::END, position));
    EXPECT_EQ(position, 6);
    ASSERT_TRUE(platform::SetEndOfFile(file));
    std::uint64_t size = 0;
    ASSERT_TRUE(platform::GetFileSize(file, size));
    EXPECT_EQ(size, 6u);
    // Seeking past the end is allowed. With the position at 20, SetEndOfFile extends the 6-byte
    // file to 20 bytes.
    ASSERT_TRUE(platform::SeekFile(file, 20, platform::SEEK_ORIGIN::BEGIN, position));
    ASSERT_TRUE(platform::SetEndOfFile(file));  // grows
    ASSERT_TRUE(platform::GetFileSize(file, size));
    EXPECT_EQ(size, 20u);
    platform::CloseFile(file);
    // A closed handle is reported as invalid even for a seek that would move nothing.
    EXPECT_FALSE(platform::SeekFile(file, 0, platform::SEEK_ORIGIN::CURRENT, position));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_INVALID_HANDLE);
}

TEST_F(FileServiceTest, AFullDiskReportsDiskFull) {
    // On Linux this device fails each write with ENOSPC, which gives a full disk without filling
    // one. Systems without it skip the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const platform::FILE_HANDLE file =
        platform::OpenFile("/dev/full", platform::ACCESS_WRITE, 3, DISPOSITION::OPEN_EXISTING);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    std::size_t written = 0;
    EXPECT_FALSE(platform::WriteFile(file, "x", 1, written));
    EXPECT_EQ(platform::LastFileError(), platform::WIN_DISK_FULL);
    EXPECT_EQ(written, 0u);
    platform::CloseFile(file);
}

TEST_F(FileServiceTest, TimesAreWindowsFileTimes) {
    // File times count 100-nanosecond ticks from 1601, and 1970 lies 116444736000000000 ticks
    // later. One second adds 10000000 ticks and 500 nanoseconds add 5.
    EXPECT_EQ(platform::FileTimeFromPosix(0, 0), 116444736000000000ULL);
    EXPECT_EQ(platform::FileTimeFromPosix(1, 500), 116444736000000000ULL + 10000000ULL + 5ULL);
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    platform::PosixFromFileTime(116444736000000000ULL - 1, seconds, nanoseconds);  // just before 1970
    // Times before 1970 round down to the earlier second, so the nanoseconds stay positive: one
    // tick before the epoch is -1 second plus 999999900.
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(nanoseconds, 999999900);

    Put("t.bin", "t");
    const platform::FILE_HANDLE file =
        platform::OpenFile(Path("t.bin"), READ_WRITE, 3, DISPOSITION::OPEN_EXISTING);
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    // The nanoseconds are a multiple of 100, so the value fits whole ticks and can be compared
    // exactly after the round trip.
    const std::uint64_t written = platform::FileTimeFromPosix(1000000000, 123456700);  // 2001
    ASSERT_TRUE(platform::SetFileTimes(file, nullptr, nullptr, &written));
    platform::FILE_TIMES times;
    ASSERT_TRUE(platform::GetFileTimes(file, times));
    EXPECT_EQ(times.lastWrite, written);
    platform::CloseFile(file);

    std::vector<platform::FILE_DETAILS> entries;
    ASSERT_TRUE(platform::ListFolder(dir_, entries));
    // This form of ListFolder gives no entries for the folder itself or its parent, so the single
    // file is the whole list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "t.bin");
    EXPECT_EQ(entries[0].times.lastWrite, written);
    EXPECT_EQ(entries[0].size, 1u);
    EXPECT_FALSE(entries[0].directory);
}

}  // namespace
