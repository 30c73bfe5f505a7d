/*
 * Looks a name up among the known wind models, ignoring case; null matches none.
 */
#include "base/wind_names.h"

#include <strings.h>

namespace GAME {

bool IsWindModelName(const char* name) {
    if (name == nullptr)
        return false;
    for (const char* known : kWindModelNames)
        if (strcasecmp(known, name) == 0)
            return true;
    return false;
}

}  // namespace GAME
