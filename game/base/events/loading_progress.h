#pragma once

// The loading-progress event: positive advances the bar, -1 fills it, 0
// redraws it, -2 redraws it without the ground query. Whatever loads raises
// it; the shell's progress bar (or, without one, its loading screen) receives it.

#include <cstdint>

struct PROGRESS_BAR_IDLE {
    std::int32_t value = 0;
};

// Sends the event to every receiver of PROGRESS_BAR_IDLE, newest first.
void RaiseProgressBarIdle(std::int32_t value);
