/*
 * Builds the three-byte cargo report and passes it to the given sender when cargo remains and
 * sending is possible.
 */
#include "mission/player/flight_end_messages.h"

#include <algorithm>

FLIGHT_END_MESSAGES::~FLIGHT_END_MESSAGES() = default;

namespace MISSION_LOOP {

// Clamping comes before the narrowing to a byte, so 300 items give 255 instead of wrapping to 44.
std::array<std::uint8_t, 3> CargoReport(int side, int cargoItems) {
    return {kCargoReportCode, static_cast<std::uint8_t>(side),
            static_cast<std::uint8_t>(std::clamp(cargoItems, 0, 255))};
}

bool SendCargoReport(FLIGHT_END_MESSAGES& messages, int side, int cargoItems) {
    if (cargoItems <= 0 || !messages.CanSend())
        return false;
    const std::array<std::uint8_t, 3> report = CargoReport(side, cargoItems);
    messages.Send(report.data(), static_cast<int>(report.size()));
    return true;
}

}  // namespace MISSION_LOOP
