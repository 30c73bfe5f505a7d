#pragma once

// The flight model's realism option sets as the game definitions hold them:
// each as its 16-byte packed form (the form the network, the status reports
// and the films carry). The flight model installs the implementation.

#include <array>
#include <cstdint>

using PACKED_PHYSICS_OPTIONS = std::array<std::uint8_t, 16>;

// The realism level a packed set carries in its low two bits (0 arcade,
// 1 intermediate, 2 realistic; 3 counts as realistic).
inline int PackedRealismLevel(const PACKED_PHYSICS_OPTIONS& set) {
    const int level = set[0] & 3;
    return level == 3 ? 2 : level;
}

struct PHYSICS_OPTIONS {
    static constexpr const char* kInterfaceName = "PHYSICS_OPTIONS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PHYSICS_OPTIONS();

    // The built-in defaults of a realism level (0 arcade, 1 intermediate,
    // any other realistic).
    virtual PACKED_PHYSICS_OPTIONS Defaults(int level) = 0;
    // The level's defaults with the level's option file read over them.
    virtual PACKED_PHYSICS_OPTIONS LoadLevel(int level) = 0;
    // The option file a game definition names (a name of the planes folder)
    // read over the given set; a missing file leaves the set as it is.
    virtual PACKED_PHYSICS_OPTIONS ReadFile(const char* name, const PACKED_PHYSICS_OPTIONS& over) = 0;
};
