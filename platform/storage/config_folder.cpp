/*
 * Works out the configuration folder from the environment, then from the password database,
 * without creating it.
 */
#include "platform/storage/config_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The user's home folder from the password database ("" when it has none).
std::string PasswordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no fixed limit, so 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}
}  // namespace

// The first non-empty source wins. OXLIN_CONFIG_HOME is used as it stands, while HOME=/home/u
// gives /home/u/.config/oxlin. The last resort is relative to the current directory.
std::string ConfigFolder() {
    if (const char* dir = NonEmptyEnv("OXLIN_CONFIG_HOME"))
        return dir;
    if (const char* dir = NonEmptyEnv("XDG_CONFIG_HOME"))
        return std::string(dir) + "/oxlin";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::string(home) + "/.config/oxlin";
    const std::string home = PasswordHome();
    if (!home.empty())
        return home + "/.config/oxlin";
    return ".oxlin";
}

}  // namespace platform
