#pragma once

// The end of a frame's 2D work: the screen manager's queue is drawn into the
// frame or thrown away. It is thrown away while the application is inactive
// or paused and with lock mode 0 ("/NoLock"); a renderer-drawing manager
// draws its queue and then the text renderers flush their buffered text in
// their subscription order; a pixel-writing manager draws through the
// renderer's direct access, and a frame whose buffer cannot be reached loses
// only its own queue.

class SCREEN_MANAGER;

namespace RENDER {
class INTERFACE;
}

struct SCREEN_FLUSH_STATE {
    // An application is registered and answers these.
    bool application = false;
    bool active = true;
    bool paused = false;
    // 2 by default, 0 with "/NoLock".
    int lockMode = 2;
};

// The frames whose queue was drawn and those whose queue was thrown away.
struct SCREEN_FLUSH_COUNTS {
    unsigned drawn = 0;
    unsigned discarded = 0;
};
SCREEN_FLUSH_COUNTS& ScreenFlushCounts();

void FlushScreenDrawing(SCREEN_MANAGER& manager, RENDER::INTERFACE* renderer,
                        const SCREEN_FLUSH_STATE& state);

// The installed application's answers and the start options' lock mode.
SCREEN_FLUSH_STATE ProgramFlushState();

// The game's flush: the holder's manager, the current renderer, the
// installed application and the start options' lock mode.
void FlushScreenDrawing();

// What the game's 2D drawing queued so far drawn into the frame now, so that
// a picture of the frame taken before its end holds it; not counted as the
// frame's flush, which still draws what is queued after.
void DrawScreenDrawingSoFar();
