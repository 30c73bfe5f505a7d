/*
 * Checks a name by its text alone, without asking the file system.
 */
#include "files/data_names.h"

#include <cstring>

namespace GAME {

bool IsRelativeDataName(const char* name) {
    if (name == nullptr || *name == 0 || *name == '/' || *name == '\\' || *name == '!')
        return false;
    if (std::strchr(name, ':') != nullptr)
        return false;
    // No ".." step anywhere between separators.
    const char* step = name;
    // The ending zero counts as a separator, so a final ".." is caught too; names such as "a..b"
    // or "..." pass.
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == 0) {
            if (p - step == 2 && step[0] == '.' && step[1] == '.')
                return false;
            if (*p == 0)
                break;
            step = p + 1;
        }
    }
    return true;
}

}  // namespace GAME
