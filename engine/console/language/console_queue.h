#pragma once

// Lines queued for the next frame: the edit line hands typed lines over
// here, and any part may queue a line instead of running it at once. The
// application runs the queue once per frame.

#include "core/text/strings.h"

namespace CONSOLE {

struct EXECUTION_QUEUE_ITEM {
    CORE::STRING line;
    int activate = 1;
};

// Appends the line to the queue (lost when called outside start-up level 0).
void Enqueue(const CORE::STRING& line, int activate);
// Runs every queued line in order with its own activate flag, including
// lines queued while it runs, then empties the queue. An engine exception
// raised by a line (such as "exec" of a missing script) is printed as an
// error line and the next line runs.
void RunQueue();
// Lines waiting.
int GetQueueLength();

}  // namespace CONSOLE
