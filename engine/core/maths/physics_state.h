#pragma once

// State record of the scene's physics controller: seven floats.
struct PHYSICS_STATE {
    float values[7] = {0, 0, 0, 0, 0, 0, 1};

    // Six zeros and 1.0 in the seventh.
    void Reset();
};
