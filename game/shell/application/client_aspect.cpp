/*
 * Plain rectangle arithmetic: one function proposes the next client rectangle, the other carries
 * that change over to the outer window; neither keeps state between calls.
 */
#include "shell/application/client_aspect.h"

CLIENT_ASPECT_STEP KeepClientAspect(const platform::WINDOW_RECT& client, int screenWidth, int screenHeight) {
    CLIENT_ASPECT_STEP step;
    step.rect = client;
    platform::WINDOW_RECT& r = step.rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Both divisions truncate, so settling can take several steps: on a large enough screen
    // 801x700 first becomes 801x600, then 800x600, and the third call reports it settled.
    const int aspectWidth = height * 4 / 3;
    if (r.left < 0)
        r.left = 0;
    else if (r.top < 0)
        r.top = 0;
    else if (r.right > screenWidth)
        r.right = screenWidth;
    else if (r.bottom > screenHeight)
        r.bottom = screenHeight;
    else if (aspectWidth < width)
        r.right = r.left + aspectWidth;
    else if (width < aspectWidth)
        r.bottom = r.top + width * 3 / 4;
    else
        step.settled = true;
    return step;
}

platform::WINDOW_RECT MoveWindowToClientRect(const platform::WINDOW_RECT& outer,
                                             const platform::WINDOW_RECT& oldClient,
                                             const platform::WINDOW_RECT& newClient) {
    platform::WINDOW_RECT moved = outer;
    // Each outer edge shifts by its client edge's change, which keeps the frame's thickness.
    moved.left += newClient.left - oldClient.left;
    moved.top += newClient.top - oldClient.top;
    moved.right += newClient.right - oldClient.right;
    moved.bottom += newClient.bottom - oldClient.bottom;
    return moved;
}
