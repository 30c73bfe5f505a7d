/*
 * Fills the flight start text with the local clock and gives the same line to the chat receivers
 * and the debug log.
 */
#include "mission/hosts/program_flight_start.h"

#include "base/events/receivers.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "net/client/arena_events.h"
#include "prefs/game_config.h"

namespace MISSION_LOOP {

namespace {
constexpr int kFlightStartedText = 970;
}  // namespace

void AnnounceFlightStart() {
    const CORE::STRING text =
        GAME::FillGameText(kFlightStartedText, {FormatClock(LocalTimeMinutes()).c_str()});
    // The string lives to the end of the function, so its characters stay valid while the
    // receivers run.
    NET::EVENT_DLG_CHAT line{nullptr, -1, text.c_str(), nullptr};
    GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    DebugLogPrintf(nullptr, "Flight start told to the chat lines: %s\n", text.c_str());
}

}  // namespace MISSION_LOOP
