/*
 * Lets getcwd allocate a buffer as long as the path needs, copies it, then frees it.
 */
#include "platform/storage/current_directory.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string CurrentDirectory() {
    char* text = ::getcwd(nullptr, 0);
    if (!text)
        return {};
    std::string directory(text);
    std::free(text);
    return directory;
}

}  // namespace platform
