/*
 * Changes the directory through chdir, which affects relative paths process-wide.
 */
#include "platform/storage/change_directory.h"

#include <unistd.h>

namespace platform {

bool ChangeCurrentDirectory(const std::string& folder) {
    return chdir(folder.c_str()) == 0;
}

}  // namespace platform
