/*
 * Builds a fresh PLN_PHYS_OPTIONS in each call and returns it packed, so no options carry over
 * between calls.
 */
#include "flight/data/realism_option_sets.h"

#include <string>

#include "flight/data/realism_options.h"

PACKED_PHYSICS_OPTIONS REALISM_OPTION_SETS::Defaults(int level) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(level);
    return options.Pack();
}

PACKED_PHYSICS_OPTIONS REALISM_OPTION_SETS::LoadLevel(int level) {
    PLN_PHYS_OPTIONS options;
    options.LoadLevelFile(level);
    return options.Pack();
}

PACKED_PHYSICS_OPTIONS REALISM_OPTION_SETS::ReadFile(const char* name, const PACKED_PHYSICS_OPTIONS& over) {
    PLN_PHYS_OPTIONS options;
    // The given set goes in before the file is read; with a null or empty name it alone is packed
    // again.
    options.Unpack(over);
    if (name != nullptr && name[0] != '\0')
        options.Read((std::string("PLANES\\") + name).c_str());
    return options.Pack();
}
