#pragma once

// What the airfield services ask of the mission: its per-camp paratrooper
// limit and the paratroopers in the field, and the value of each camp's
// planes and tanks (CountCampUnits over the mission's planes and the
// computer units' tanks). The shell installs it.

#include <cstdint>

struct AIRFIELD_MISSION {
    static constexpr const char* kInterfaceName = "AIRFIELD_MISSION";
    static constexpr int kInterfaceVersion = 1;
    virtual ~AIRFIELD_MISSION();

    virtual int ParatrooperLimit(int camp) = 0;
    virtual int ParatroopersInField(int camp) = 0;
    // The costs of the camp's own planes of roles 0 and 1, of its other
    // planes, and of its active tanks.
    virtual void CountCampUnits(int camp, std::int32_t values[3]) = 0;
};
