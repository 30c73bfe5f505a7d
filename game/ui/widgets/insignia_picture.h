#pragma once

// The camp insignia of the headquarters' and arena frames ("INSIGNIA_PICTURE"):
// a borderless picture showing the flag of the current camp, none for -1.

#include "dialogs/control.h"

namespace UI {

class ART_INSIGNIA_PICTURE : public PICTURE {
public:
    ART_INSIGNIA_PICTURE();

    // Camps 0..4 and -1 replace the picture (nothing when onlyWhenChanged and
    // the camp is the current one); any other camp leaves it as it is.
    void SetCamp(int camp, int onlyWhenChanged);

    int currentCamp = -1;
};

}  // namespace UI
