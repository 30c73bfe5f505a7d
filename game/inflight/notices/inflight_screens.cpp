#include "inflight/notices/inflight_screens.h"

#include "inflight/notices/game_reset_dialog.h"

namespace UI {

// The toolkit's stack owns the notice; the step waits until no dialog is open.
void INFLIGHT_SCREENS::OpenGameReset(const char* text) {
    new GAME_RESET_DIALOG(text);
}

}  // namespace UI
