/*
 * Serves Windows-style file calls on POSIX. A path is first resolved component by component
 * against the names stored on disk, and the system call then uses the spelling found. Opens are
 * also entered in the share table, which later decides whether another open, a deletion or a file
 * rename may go ahead. Calls that create, remove or rename an entry tell the folder-name cache
 * afterwards, so later look-ups see the change. Handles are plain descriptors, and errors go
 * through one per-thread number that successful calls leave untouched.
 */
#include "platform/storage/file_service.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/folder_names.h"
#include "platform/storage/win_error.h"

namespace platform {

namespace {

// Kept per thread so that a failure elsewhere cannot overwrite the number before the caller reads
// it.
thread_local int lastError = 0;

// Returns false so that a caller can record the error and fail in one expression.
bool Fail(int winError) {
    lastError = winError;
    return false;
}

// Call this straight after the failing system call, before another call can change errno.
bool FailErrno() {
    return Fail(WinErrorFromErrno(errno));
}

bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

// Where a Windows-form path leads on the POSIX side.
struct RESOLVED {
    std::string path;    // every component spelt as stored (the last as given when missing)
    std::string folder;  // the POSIX folder that holds the last component
    std::string leaf;    // the last component as given ("" when the path names its start)
    bool exists = true;
};

// The starting folder of the path and the index of its first component;
// false for paths this service cannot reach.
bool FindStart(const std::string& path, std::string& start, size_t& index) {
    // This test comes before the single-separator case below, which would otherwise take a network
    // path for one at the root.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return Fail(WIN_BAD_NETPATH);
    // "~:\data" and "~:data" both start at "/", with components read from index 2.
    if (path.compare(0, 2, "~:") == 0) {
        start = "/";
        index = 2;
    } else if (path.size() >= 2 && path[1] == ':') {
        return Fail(WIN_PATH_NOT_FOUND);  // a Windows drive: none exists here
    } else {
        start = !path.empty() && IsSeparator(path[0]) ? "/" : ".";
        index = 0;
    }
    return true;
}

std::vector<std::string> SplitComponents(const std::string& path, size_t index) {
    std::vector<std::string> components;
    std::string component;
    // The index runs one past the last character so that the final component is stored too. Empty
    // components are dropped: "a\\b/" gives "a" and "b".
    for (; index <= path.size(); ++index) {
        if (index == path.size() || IsSeparator(path[index])) {
            if (!component.empty())
                components.push_back(component);
            component.clear();
        } else {
            component += path[index];
        }
    }
    return components;
}

// Looks every component up without case; false with the Windows error when a
// folder on the way is missing (the last component may be missing).
bool Resolve(const std::string& path, RESOLVED& out) {
    std::string folder;
    size_t index = 0;
    if (!FindStart(path, folder, index))
        return false;
    const std::vector<std::string> components = SplitComponents(path, index);
    // With no components, as for "\" or an empty path, the result stays the start itself: it
    // exists and its leaf is empty.
    out = RESOLVED();
    out.path = folder;
    out.folder = folder;
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        const bool last = i + 1 == components.size();
        // Folder and leaf are set before path moves on, so after the loop they describe the last
        // component. With "data" and "Maps" on disk, "DATA\maps\new.txt" ends with folder
        // "./data/Maps", leaf "new.txt", path "./data/Maps/new.txt" and exists false.
        out.folder = out.path;
        out.leaf = component;
        if (component == "." || component == "..") {
            // ".." stays in the path for the system to follow, because cutting the previous
            // component off would lead elsewhere when that component is a link.
            if (component == "..")
                out.path = Join(out.path, component);
            continue;
        }
        std::string actual;
        int error = 0;
        switch (FindNameNoCase(out.path, component, actual, error)) {
            case NAME_LOOKUP::FOUND:
                out.path = Join(out.path, actual);
                break;
            case NAME_LOOKUP::MISSING:
                if (!last)
                    return Fail(WIN_PATH_NOT_FOUND);
                out.path = Join(out.path, component);
                out.exists = false;
                break;
            case NAME_LOOKUP::NO_FOLDER:
                // The folder searched can be missing or be a file, as in "a.txt\b"; both count as
                // a path not found.
                return Fail(error == ENOENT || error == ENOTDIR ? WIN_PATH_NOT_FOUND
                                                                : WinErrorFromErrno(error));
        }
    }
    return true;
}

// The last component as stored on disk.
std::string StoredLeaf(const RESOLVED& resolved) {
    // When there is no '/', rfind gives npos, and adding 1 wraps to 0, so the whole path is
    // returned.
    return resolved.path.substr(resolved.path.rfind('/') + 1);
}

// Resolves a path that must exist (2 when only its last component is missing).
bool ResolveExisting(const std::string& path, RESOLVED& out) {
    if (!Resolve(path, out))
        return false;
    return out.exists || Fail(WIN_FILE_NOT_FOUND);
}

std::uint64_t FromStatxTime(const struct statx_timestamp& time) {
    return FileTimeFromPosix(time.tv_sec, static_cast<long>(time.tv_nsec));
}

// Fills everything but the name. A path is taken relative to dirFd; an empty path with
// AT_EMPTY_PATH describes dirFd itself, which lets open handles share this code.
bool Details(int dirFd, const char* path, int flags, FILE_DETAILS& details) {
    struct statx info;
    if (statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return FailErrno();
    details.directory = S_ISDIR(info.stx_mode);
    details.readOnly = !(info.stx_mode & S_IWUSR);
    details.size = info.stx_size;
    details.times.lastAccess = FromStatxTime(info.stx_atime);
    details.times.lastWrite = FromStatxTime(info.stx_mtime);
    // The mask tells whether the file system supplied a birth time; without that bit stx_btime
    // means nothing.
    details.times.creation =
        (info.stx_mask & STATX_BTIME) ? FromStatxTime(info.stx_btime) : details.times.lastWrite;
    return true;
}

// Follows links, so the identity is that of the target, matching the one fstat gives OpenFile for
// the share table.
bool FileIdOf(const std::string& path, FILE_ID& id, bool& directory) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return FailErrno();
    id = FILE_ID{info.st_dev, info.st_ino};
    directory = S_ISDIR(info.st_mode);
    return true;
}

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kEpochDifference = 116444736000000000ULL;

}  // namespace

int LastFileError() {
    return lastError;
}

std::uint64_t FileTimeFromPosix(std::int64_t seconds, long nanoseconds) {
    // One second and 500 ns give 10000000 + 5 units after 1970, so the result is
    // 116444736010000005. Anything below 100 ns is lost.
    return static_cast<std::uint64_t>(seconds * 10000000LL + nanoseconds / 100) + kEpochDifference;
}

void PosixFromFileTime(std::uint64_t fileTime, std::int64_t& seconds, long& nanoseconds) {
    const std::int64_t units = static_cast<std::int64_t>(fileTime - kEpochDifference);
    seconds = units / 10000000LL;
    std::int64_t rest = units % 10000000LL;
    // Division rounds toward zero, but the nanoseconds must not be negative. One unit before 1970
    // gives 0 seconds and rest -1, which becomes -1 second and 999999900 ns.
    if (rest < 0) {
        rest += 10000000LL;
        --seconds;
    }
    nanoseconds = static_cast<long>(rest * 100);
}

bool ResolveFilePath(const std::string& path, std::string& resolved) {
    RESOLVED found;
    if (!Resolve(path, found))
        return false;
    resolved = found.path;
    return true;
}

FILE_HANDLE OpenFile(const std::string& path, unsigned access, unsigned share, DISPOSITION disposition,
                     unsigned permissions) {
    RESOLVED found;
    if (!Resolve(path, found))
        return INVALID_FILE_HANDLE;
    if (!found.exists && disposition == DISPOSITION::OPEN_EXISTING) {
        Fail(WIN_FILE_NOT_FOUND);
        return INVALID_FILE_HANDLE;
    }
    int flags = O_CLOEXEC;
    if ((access & ACCESS_READ) && (access & ACCESS_WRITE))
        flags |= O_RDWR;
    else
        flags |= (access & ACCESS_WRITE) ? O_WRONLY : O_RDONLY;
    // O_TRUNC is left out even for CREATE_ALWAYS: it would empty the file before the share modes
    // had been checked.
    if (disposition != DISPOSITION::OPEN_EXISTING)
        flags |= O_CREAT;
    int fd;
    do fd = open(found.path.c_str(), flags, static_cast<mode_t>(permissions));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        FailErrno();
        return INVALID_FILE_HANDLE;
    }
    // The name is noted even if a later step fails, because the file is on disk by now.
    if (!found.exists)
        NoteNameAdded(found.folder, found.leaf);
    struct stat info;
    int error = 0;
    // The order matters: the share table needs the identity from fstat, and the file is emptied
    // only once the share is granted, so a refused open leaves the contents alone.
    if (fstat(fd, &info) != 0)
        error = WinErrorFromErrno(errno);
    else if (S_ISDIR(info.st_mode))
        error = WIN_ACCESS_DENIED;
    else if (!AcquireShare(FILE_ID{info.st_dev, info.st_ino}, access, share, fd))
        error = WIN_SHARING_VIOLATION;
    else if (disposition == DISPOSITION::CREATE_ALWAYS && info.st_size != 0 && ftruncate(fd, 0) != 0) {
        error = WinErrorFromErrno(errno);
        ReleaseShare(fd);
    }
    if (error != 0) {
        close(fd);
        Fail(error);
        return INVALID_FILE_HANDLE;
    }
    // Only a hint, so its result is ignored.
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

bool CloseFile(FILE_HANDLE file) {
    // The share goes first: once closed, the descriptor number can be given to another open, whose
    // entry would then be released instead.
    ReleaseShare(file);
    return close(file) == 0 || FailErrno();
}

bool ReadFile(FILE_HANDLE file, void* buffer, std::size_t count, std::size_t& read) {
    read = 0;
    // A single read may return less than asked. With 60 bytes left and a count of 100, one pass
    // may give 60 and the next 0, which ends the loop with success and read at 60.
    while (read < count) {
        const ssize_t got = ::read(file, static_cast<char*>(buffer) + read, count - read);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FailErrno();
        }
        if (got == 0)
            break;
        read += static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteFile(FILE_HANDLE file, const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    while (written < count) {
        const ssize_t put = ::write(file, static_cast<const char*>(buffer) + written, count - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return FailErrno();
        }
        // A write that makes no progress would repeat forever, so it is reported as a full disk.
        if (put == 0)
            return Fail(WIN_DISK_FULL);
        written += static_cast<std::size_t>(put);
    }
    return true;
}

bool SeekFile(FILE_HANDLE file, std::int64_t distance, SEEK_ORIGIN origin, std::int64_t& position) {
    const int whence = origin == SEEK_ORIGIN::BEGIN     ? SEEK_SET
                       : origin == SEEK_ORIGIN::CURRENT ? SEEK_CUR
                                                        : SEEK_END;
    const off_t result = lseek(file, static_cast<off_t>(distance), whence);
    // The whence is valid here, so EINVAL points to the resulting position.
    if (result < 0)
        return Fail(errno == EINVAL ? WIN_NEGATIVE_SEEK : WinErrorFromErrno(errno));
    position = result;
    return true;
}

bool SetEndOfFile(FILE_HANDLE file) {
    // Seeking by 0 reports the position without moving it, and ftruncate does not move it either.
    const off_t position = lseek(file, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file, position) != 0)
        return FailErrno();
    return true;
}

bool GetFileSize(FILE_HANDLE file, std::uint64_t& size) {
    struct stat info;
    if (fstat(file, &info) != 0)
        return FailErrno();
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool GetFileTimes(FILE_HANDLE file, FILE_TIMES& times) {
    FILE_DETAILS details;
    if (!Details(file, "", AT_EMPTY_PATH, details))
        return false;
    times = details.times;
    return true;
}

bool SetFileTimes(FILE_HANDLE file, const std::uint64_t*, const std::uint64_t* lastAccess,
                  const std::uint64_t* lastWrite) {
    timespec times[2];
    // futimens expects the access time first, then the write time.
    const std::uint64_t* given[2] = {lastAccess, lastWrite};
    for (int i = 0; i < 2; ++i) {
        if (!given[i]) {
            times[i].tv_sec = 0;
            // Tells futimens to leave this time as it is; tv_sec is then ignored.
            times[i].tv_nsec = UTIME_OMIT;
            continue;
        }
        std::int64_t seconds;
        long nanoseconds;
        PosixFromFileTime(*given[i], seconds, nanoseconds);
        times[i].tv_sec = static_cast<time_t>(seconds);
        times[i].tv_nsec = nanoseconds;
    }
    return futimens(file, times) == 0 || FailErrno();
}

bool GetFileDetails(const std::string& path, FILE_DETAILS& details) {
    RESOLVED found;
    if (!ResolveExisting(path, found))
        return false;
    // Clears whatever the caller passed in, so the name comes back empty.
    details = FILE_DETAILS();
    return Details(AT_FDCWD, found.path.c_str(), 0, details);
}

bool ListFolder(const std::string& path, std::vector<FILE_DETAILS>& entries) {
    entries.clear();
    RESOLVED found;
    if (!Resolve(path, found))
        return false;
    // A missing folder is error 3 here, where ResolveExisting would give 2.
    if (!found.exists)
        return Fail(WIN_PATH_NOT_FOUND);
    DIR* dir = opendir(found.path.c_str());
    if (!dir)
        return Fail(errno == ENOENT || errno == ENOTDIR ? WIN_PATH_NOT_FOUND : WinErrorFromErrno(errno));
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FILE_DETAILS details;
        // Looking up relative to the open folder keeps to that folder even if its path is renamed
        // meanwhile.
        if (!Details(dirfd(dir), entry->d_name, 0, details))
            continue;  // gone since, or a link to nowhere
        details.name = name;
        entries.push_back(std::move(details));
    }
    closedir(dir);
    return true;
}

bool CreateFolder(const std::string& path) {
    RESOLVED found;
    if (!Resolve(path, found))
        return false;
    if (found.exists)
        return Fail(WIN_ALREADY_EXISTS);
    if (mkdir(found.path.c_str(), 0777) != 0)
        return FailErrno();
    NoteNameAdded(found.folder, found.leaf);
    return true;
}

bool RemoveFolder(const std::string& path) {
    RESOLVED found;
    if (!ResolveExisting(path, found))
        return false;
    if (rmdir(found.path.c_str()) != 0) {
        if (errno == ENOTDIR)
            return Fail(WIN_DIRECTORY);
        // POSIX allows EEXIST as well as ENOTEMPTY for a folder that still has entries.
        return Fail(errno == EEXIST ? WIN_DIR_NOT_EMPTY : WinErrorFromErrno(errno));
    }
    NoteNameRemoved(found.folder, StoredLeaf(found));
    return true;
}

bool DeleteFile(const std::string& path) {
    RESOLVED found;
    if (!ResolveExisting(path, found))
        return false;
    FILE_ID id;
    bool directory = false;
    if (!FileIdOf(found.path, id, directory))
        return false;
    if (directory)
        return Fail(WIN_ACCESS_DENIED);
    if (IsFileOpen(id))
        return Fail(WIN_SHARING_VIOLATION);
    if (unlink(found.path.c_str()) != 0)
        return FailErrno();
    // The cache removes only the exact spelling, so it needs the stored name rather than the one
    // the caller typed.
    NoteNameRemoved(found.folder, StoredLeaf(found));
    return true;
}

bool MoveFile(const std::string& oldPath, const std::string& newPath) {
    RESOLVED from, to;
    if (!ResolveExisting(oldPath, from) || !Resolve(newPath, to))
        return false;
    FILE_ID id;
    bool directory = false;
    if (!FileIdOf(from.path, id, directory))
        return false;
    if (to.exists) {
        FILE_ID other;
        bool otherDirectory = false;
        if (!FileIdOf(to.path, other, otherDirectory))
            return false;
        // The same identity means the new name led back to the entry being renamed, as when only
        // letter case changes.
        if (!(other == id))
            return Fail(WIN_ALREADY_EXISTS);
    }
    if (!directory && IsFileOpen(id))
        return Fail(WIN_SHARING_VIOLATION);
    // to.path would hold the old spelling when only case changes. Renaming "readme" to "README"
    // finds to.path "./readme", while folder and leaf give "./README".
    const std::string target = Join(to.folder, to.leaf);
    if (rename(from.path.c_str(), target.c_str()) != 0)
        return FailErrno();
    // Removal comes first so that renaming an entry to its own name leaves it in the cache.
    NoteNameRemoved(from.folder, StoredLeaf(from));
    NoteNameAdded(to.folder, to.leaf);
    return true;
}

void SetFileNameCaseTable(const unsigned char* lower) {
    // This also drops the cached listings, so the next look-up in each folder reads it again.
    SetNameCaseTable(lower);
}

}  // namespace platform
