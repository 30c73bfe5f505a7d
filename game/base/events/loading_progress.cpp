/*
 * Wraps a plain number in a progress event and sends it.
 */
#include "base/events/loading_progress.h"

#include "base/events/receivers.h"

void RaiseProgressBarIdle(std::int32_t value) {
    PROGRESS_BAR_IDLE event{value};
    GAME::RECEIVER<PROGRESS_BAR_IDLE>::Send(event);
}
