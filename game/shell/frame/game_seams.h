#pragma once

// The shell's own cells: the loading font's text, the game's shut-down run
// when the frame object is deleted, and the clock of the wait boxes. The
// higher parts the steps call (the dialog toolkit, the network client, the
// mission runtime) are interfaces the shell installs at start
// (composition_root.h).

#include <cstdint>
#include <functional>

struct GAME_SEAMS {
    // The screen manager's loading font: draws the text centred on the loading line.
    std::function<void(const char* text)> drawLoadingText;
    // The game's shut-down, run when the frame object is deleted.
    std::function<void()> shutdownGame;
    // Milliseconds for the wait boxes (empty: the system's tick count).
    std::function<std::uint32_t()> milliseconds;
};

GAME_SEAMS& GameSeams();
