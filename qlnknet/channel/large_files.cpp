/*
 * Checks names for received files and carries each file from a temporary name to its final one.
 * Create opens the temporary file relative to a folder descriptor, Write fills it at given
 * offsets, and Finish or Discard ends it. The descriptor is borrowed, never closed here, and must
 * stay open until then, because renaming and removing go through it.
 */
#include "qlnknet/channel/large_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>

namespace QLNK {

bool PlainFileName(const char* name, std::size_t length) {
    // Refusing a leading dot rules out "." and ".." as well as the temporary names made by Create.
    if (length == 0 || length > kMostFileName || name[0] == '.')
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

int OpenDownloadFolder(const std::string& folder) {
    // An existing entry is accepted here; the open below then fails unless it is a real folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::uint64_t FreeBytes(int folder) {
    struct statvfs info {};
    if (::fstatvfs(folder, &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int DOWNLOAD_FILE::Create(int folder, const std::string& name, std::uint16_t transfer) {
    Discard();
    char temporary[64];
    std::snprintf(temporary, sizeof temporary, ".qlnk-%d-%u.part", static_cast<int>(::getpid()),
                  static_cast<unsigned>(transfer));
    const int fd =
        ::openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A leftover file of the same temporary name also ends here, since O_EXCL refuses to reuse it.
    if (fd < 0)
        return -152;
    folder_ = folder;
    fd_ = fd;
    temporary_ = temporary;
    name_ = name;
    return 0;
}

int DOWNLOAD_FILE::Write(std::uint64_t offset, const std::uint8_t* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t put = ::pwrite(fd_, data + done, length - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return -154;
        // A write may store only part of the data, so the loop continues behind it.
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

int DOWNLOAD_FILE::Finish() {
    if (fd_ < 0)
        return -154;
    const bool synced = ::fsync(fd_) == 0;
    // Closed even after a failed sync, so the descriptor does not leak.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        temporary_.clear();
        return -154;
    }
    temporary_.clear();
    return 0;
}

void DOWNLOAD_FILE::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty() && folder_ >= 0)
        ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
}

}  // namespace QLNK
