#pragma once

// A frame page's own tab button: pressed and disabled.

#include "dialogs/buttons.h"

namespace UI {

void ShowOwnTab(BUTTON_TEXTURED& button);

}  // namespace UI
