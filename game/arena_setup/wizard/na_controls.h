#pragma once

// The new-arena wizard's controls (so far its 100 x 31 button): the game
// button built by control name or in code with the "key1" plates, greyed by
// the "key1_5" plate and text colour 16 while disabled.

#include "ui/widgets/vex_button_style.h"

namespace UI {

class NA_BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit NA_BUTTON_SPEC_100x31(const char* controlName);
    // Made in code, joined to the dialog being built when registerIt.
    explicit NA_BUTTON_SPEC_100x31(int registerIt);
};

}  // namespace UI
