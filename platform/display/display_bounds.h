#pragma once

// The usable area of the first display: the desktop without the panels and
// docks the window manager reserves (SDL's usable display bounds).

namespace platform {

// Width and height of the usable area; false when video is not started or
// the system does not answer (the outputs are then untouched).
bool GetUsableDisplayBounds(int& width, int& height);

}  // namespace platform
