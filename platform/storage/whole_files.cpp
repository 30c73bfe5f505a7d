/*
 * Wraps POSIX file calls into whole-file steps that report failure by their return value, except
 * SyncFolder, which reports nothing. WriteAll does the writing for both ReplaceWholeFile and
 * AppendToFile. No state is kept between calls, so writers that read, change and replace a file
 * need a lock of their own around the whole sequence.
 */
#include "platform/storage/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// A write may take fewer bytes than asked, so p and size advance by what was taken until nothing
// is left.
bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can be opened as a
// folder.
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        // Content keeps the blocks read before the error, so callers must look at the result.
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        content.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool CanReadFile(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

bool ReplaceWholeFile(const std::string& path, const void* bytes, std::size_t size, const std::string& aside,
                      int mode) {
    const std::string temporary = path + aside;
    const mode_t created = mode == kMaskedFileMode ? 0666 : S_IRUSR | S_IWUSR;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, created);
    if (fd < 0)
        return false;
    // fchmod is needed because the creation mask trims the mode given to open, and a leftover
    // aside file would keep its old mode. The sync comes before the rename, so the new name never
    // points at data not yet written out.
    bool ok = (mode == kMaskedFileMode || ::fchmod(fd, static_cast<mode_t>(mode)) == 0) &&
              WriteAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename has already taken effect, so the outcome of this sync does not change the result.
    SyncFolder(FolderOf(path));
    return true;
}

bool AppendToFile(const std::string& path, const void* bytes, std::size_t size, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, bytes, size) && (!sync || ::fsync(fd) == 0);
    return ::close(fd) == 0 && ok;
}

NEW_FILE CreateNewFile(const std::string& path) {
    int fd;
    // O_EXCL makes the check and the creation one step, so of two concurrent makers just one gets
    // CREATED.
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == EEXIST ? NEW_FILE::EXISTS : NEW_FILE::FAILED;
    ::close(fd);
    return NEW_FILE::CREATED;
}

std::string MakeTemporaryFile(const std::string& folder, const std::string& likePath) {
    const std::string pattern = folder + "TMPXXXXXX";
    // mkstemp writes the chosen characters over the X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    struct stat status {};
    if (::stat(likePath.c_str(), &status) == 0)
        ::fchmod(fd, status.st_mode & 07777);
    ::close(fd);
    return name.data();
}

bool SyncFileAt(const std::string& path) {
    // O_NOFOLLOW makes the open fail, and the result false, when the last component is a symbolic
    // link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

int RenameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace platform
