#pragma once

// The flight model's answer to PHYSICS_OPTIONS: the option sets of the game
// definitions made, read and packed by PLN_PHYS_OPTIONS. The shell installs it.

#include "flight/physics_options.h"

class REALISM_OPTION_SETS : public PHYSICS_OPTIONS {
public:
    PACKED_PHYSICS_OPTIONS Defaults(int level) override;
    PACKED_PHYSICS_OPTIONS LoadLevel(int level) override;
    // The file is a name in the planes folder ("PLANES\" + name).
    PACKED_PHYSICS_OPTIONS ReadFile(const char* name, const PACKED_PHYSICS_OPTIONS& over) override;
};
