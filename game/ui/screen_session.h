#pragma once

// The values several screen modules share: why the open screens were closed
// (read by the start-up steps once no dialog is open), whether the player
// cancelled a wait box and whether the lobby's arenas tab asks the server for
// the arena list when it next opens (set at start and whenever the steps
// return to the lobby; the tab clears it), and the film the Films tab chose
// to play (a file name inside the film folder, read by the steps when the
// lobby closes with 3). One record, reset by tests.

#include <cstdint>
#include <string>

namespace UI {

struct SCREEN_SESSION {
    // 0 none, 1 quit the game, 2 back one stage, 3 play a film or wait,
    // 4 rebuild the screens, 10 password accepted, 1211 mission shut down.
    std::int32_t screenExitCode = 0;
    std::int32_t waitCancelRequested = 0;
    std::int32_t arenaListRequestPending = 1;
    std::string filmToPlay;
};

SCREEN_SESSION& ScreenSession();
void ResetScreenSession();

}  // namespace UI
