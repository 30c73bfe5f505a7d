/*
 * Lets a program detect another running copy by an exclusive flock on a file. Acquire first drops
 * a lock it already has, creates the folders, opens the file and tries the lock once. The open
 * descriptor in fd_ carries the lock, and Release gives it up by closing it; the file itself stays
 * on disk.
 */
#include "platform/system/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/config_folder.h"

namespace platform {

std::string InstanceLockFolder() {
    return ConfigFolder();
}

bool SINGLE_INSTANCE_LOCK::Acquire(const std::string& folder, const std::string& name, bool* alreadyHeld) {
    Release();
    if (alreadyHeld != nullptr)
        *alreadyHeld = false;
    // The folder and any missing parent (a fresh account has no ~/.config).
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close(), which may overwrite it; EWOULDBLOCK means that the lock is
        // held elsewhere.
        if (alreadyHeld != nullptr)
            *alreadyHeld = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SINGLE_INSTANCE_LOCK::Release() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
