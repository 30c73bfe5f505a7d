/*
 * Replaces a film with its edited form in one step: the player writes a temporary file in the same
 * folder, which is synced and then renamed over the original. Up to the rename the original is
 * untouched, and a failure on the way removes the temporary file.
 */
#include "film/film_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "film/film_player.h"

namespace {

bool SyncFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // The close stands first so that the descriptor is closed even after a failed sync.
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
    // When the original cannot be examined, the copy stays owner-only.
    if (::stat(original.c_str(), &status) == 0)
        ::fchmod(fd, status.st_mode & 07777);
}

int SystemRename(const char* from, const char* to) {
    return std::rename(from, to);
}

FILM_RENAME g_rename = &SystemRename;

}  // namespace

bool SaveEditedFilm(const std::string& folder, const std::string& name) {
    if (!IsPlainFilmName(name))
        return false;
    // The two are joined as they are, so the folder must end with its separator.
    const std::string path = folder + name;
    std::string pattern = folder + "TMPXXXXXX";
    // mkstemp writes the chosen name over the X characters, so it needs a writable buffer with a
    // closing zero.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    KeepPermissions(fd, path);
    ::close(fd);
    const bool saved = GAME::Use<FILM_PLAYER>().SaveEditedFilm(temporary.data()) &&
                       SyncFile(temporary.data()) && g_rename(temporary.data(), path.c_str()) == 0;
    if (!saved) {
        ::unlink(temporary.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool IsPlainFilmName(const std::string& name) {
    return GAME::IsPlainFileName(name);
}

FILM_RENAME SetFilmRename(FILM_RENAME rename) {
    const FILM_RENAME previous = g_rename;
    // Null brings the system rename back, so g_rename can always be called.
    g_rename = rename != nullptr ? rename : &SystemRename;
    return previous;
}
