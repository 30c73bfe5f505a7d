#pragma once

// What the airfields ask of the film being recorded above the world: a
// deck recorded on its own (a server's deck or a ship copy's, not an
// offline carrier's, which its ship's records carry) made or going, and an
// airfield's usable state changed. The shell installs it; without it no
// airfield is filmed.

namespace TERRAIN_WORLD {
class FLOAT_AF;
}

struct AIRFIELD_FILM {
    static constexpr const char* kInterfaceName = "AIRFIELD_FILM";
    static constexpr int kInterfaceVersion = 1;
    virtual ~AIRFIELD_FILM();

    virtual void FloatAirfieldMade(const TERRAIN_WORLD::FLOAT_AF& airfield) = 0;
    virtual void FloatAirfieldGone(const TERRAIN_WORLD::FLOAT_AF& airfield) = 0;
    // The state the film had before and the new one (1 usable).
    virtual void StateChanged(int airfield, int state, int previous) = 0;
};
