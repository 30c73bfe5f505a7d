#pragma once

// The period clock of key tracks and texture-frame controllers: a local time
// that runs from a base engine time at a speed from an offset, mapped into
// the range of the keys by the before and after types (hold, repeat, back and
// forth; MapTypeLetter gives them from the letters stored in object files).

#include "core/maths/animation_range.h"

class PERIOD_CONTROLLER : public ANIMATION_RANGE {
public:
    // Range (0, -1) with inverse length -1, both types hold, speed 1, offset
    // 0, base = the engine clock's current time.
    PERIOD_CONTROLLER();

    // start, end and the inverse length of the range.
    void SetRange(double start, double end) { SetKeys(start, end); }
    // The local time at the engine clock's current time; 0 once a holding
    // end has been passed, else 1.
    int GetTime(double& localTime) const { return Map(localTime); }
    // Restarts the clock: the local time is the offset at the current time.
    void RestartClock();
};
