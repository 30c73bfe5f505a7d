/*
 * Measures a time-out as game time elapsed since StartTimeout and fires it from the idle call.
 */
#include "dialogs/timeout_dialog.h"

#include "dialogs/toolkit_host.h"

namespace UI {

void TIMEOUT_DIALOG::StartTimeout(std::uint32_t ms) {
    timeoutActive = 1;
    timeoutStart = Host().GameTime();
    timeoutDuration = ms;
}

int TIMEOUT_DIALOG::IsTimedOut() const {
    if (!timeoutActive)
        return 0;
    // Unsigned subtraction survives a wrap of the clock; a duration of 100 runs out at 101, not at
    // 100.
    return Host().GameTime() - timeoutStart > timeoutDuration ? 1 : 0;
}

std::uint32_t TIMEOUT_DIALOG::GetRemainingTime() const {
    if (!timeoutActive || IsTimedOut())
        return 0;
    return timeoutStart + timeoutDuration - Host().GameTime();
}

int TIMEOUT_DIALOG::OnIdlePost(int, int) {
    if (!IsTimedOut())
        return 1;
    // Cleared first, so OnTimeOut can start a new time-out.
    timeoutActive = 0;
    return OnTimeOut();
}

}  // namespace UI
