#pragma once

// The game's toolkit host: the front-end's screen rectangle and 2D drawing,
// the game screen manager's fonts and palette, the system mouse of the
// render window (the scripted cursor when headless), the keyboard service's
// filters, the game clock with its timed events, the positional sounds. The
// parts above the toolkit (the cursor capture, screenshots) fill its cells.
// Double-click time 500 ms; the keyboard repeat settings cannot be read.

namespace UI {

struct GAME_HOST_CELLS {
    void (*updateCursorCapture)() = nullptr;
    void (*takeScreenshot)() = nullptr;
    // 0 free cursor, 1 captured unless a dialog is up, 2 always captured.
    int mouseMode = 2;
};
GAME_HOST_CELLS& GameHostCells();

class TOOLKIT_HOST;
TOOLKIT_HOST& GameToolkitHost();

}  // namespace UI
