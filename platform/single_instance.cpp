/*
 * Ensures a single holder per lock name by taking an exclusive flock on a file and keeping its
 * descriptor open. The lock lasts as long as the descriptor, and the file itself stays on disk.
 */
#include "platform/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/config_folder.h"

namespace platform {

std::string InstanceLockFolder() {
    const char* override = std::getenv("OXLIN_CONFIG_HOME");
    if (override != nullptr && *override != '\0')
        return ConfigFolder();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0')
        return runtime;
    return ConfigFolder();
}

bool SINGLE_INSTANCE_LOCK::Acquire(const std::string& folder, const std::string& name, bool* alreadyHeld) {
    Release();
    if (alreadyHeld != nullptr)
        *alreadyHeld = false;
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name;
    // O_CLOEXEC keeps the descriptor, and the lock with it, from passing to programs started
    // later; O_NOFOLLOW refuses a symbolic link as the lock file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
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
