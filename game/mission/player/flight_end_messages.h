#pragma once

// What the flight's end tells the server: game message 115, the cargo the
// player's plane still carried ([115][the player's side][cargo items], the
// count capped at 255). The shell installs the sender over the network
// client; tests install testing/fake_flight_end_messages.h.

#include <array>
#include <cstdint>

struct FLIGHT_END_MESSAGES {
    static constexpr const char* kInterfaceName = "FLIGHT_END_MESSAGES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~FLIGHT_END_MESSAGES();

    // True while a session runs and sending is neither stopped nor suspended.
    virtual bool CanSend() = 0;
    virtual void Send(const std::uint8_t* bytes, int length) = 0;
};

namespace MISSION_LOOP {

inline constexpr std::uint8_t kCargoReportCode = 115;

std::array<std::uint8_t, 3> CargoReport(int side, int cargoItems);
// Sends the report when the plane carries cargo and sending is possible;
// true when it went out.
bool SendCargoReport(FLIGHT_END_MESSAGES& messages, int side, int cargoItems);

}  // namespace MISSION_LOOP
