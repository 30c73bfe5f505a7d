#pragma once

// The craters' film in the program: the mission runtime's mission and the
// film recorder's writer while a film is recorded.

#include "world/craters/crater_film.h"

namespace SORTIE {

class PROGRAM_CRATER_FILM : public CRATER_FILM {
public:
    bool MissionExists() override;
    void WriteCrater(bool made, int kind, const float position[3]) override;
};

}  // namespace SORTIE
