#include "shell/film_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "shell/transition_seams.h"
#include "shell/transitions.h"

namespace {

bool SyncFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The rename itself is made durable by syncing the folder (best effort).
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The copy takes the original's permissions (mkstemp makes it owner-only).
void KeepPermissions(int fd, const std::string& original) {
    struct stat status {};
    if (::stat(original.c_str(), &status) == 0)
        ::fchmod(fd, status.st_mode & 07777);
}

int Rename(const char* from, const char* to) {
    if (TransitionSeams().renameFile)
        return TransitionSeams().renameFile(from, to);
    return std::rename(from, to);
}

}  // namespace

bool SaveEditedFilm(const std::string& folder, const std::string& name) {
    if (!IsPlainFilmName(name) || !TransitionSeams().saveEditedFilm)
        return false;
    const std::string path = folder + name;
    std::string pattern = folder + "TMPXXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    KeepPermissions(fd, path);
    ::close(fd);
    const bool saved = TransitionSeams().saveEditedFilm(temporary.data()) && SyncFile(temporary.data()) &&
                       Rename(temporary.data(), path.c_str()) == 0;
    if (!saved) {
        ::unlink(temporary.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}
