/*
 * Picks the settings folder from the first environment variable that is set and not empty, ending
 * at a folder relative to the working directory; nothing is created here.
 */
#include "platform/config_folder.h"

#include <cstdlib>

namespace platform {

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::string ConfigFolder() {
    if (const char* dir = NonEmptyEnv("OXLIN_CONFIG_HOME"))
        return dir;
    if (const char* dir = NonEmptyEnv("XDG_CONFIG_HOME"))
        return std::string(dir) + "/oxlin";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::string(home) + "/.config/oxlin";
    return ".oxlin";
}

}  // namespace platform
