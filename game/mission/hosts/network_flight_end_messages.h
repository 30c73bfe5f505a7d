#pragma once

// The flight end's messages go out through the network client while a
// session runs and sending is neither stopped nor suspended
// (FLIGHT_END_MESSAGES). The shell installs it.

#include <cstdint>

#include "mission/player/flight_end_messages.h"

namespace MISSION_LOOP {

class NETWORK_FLIGHT_END_MESSAGES : public FLIGHT_END_MESSAGES {
public:
    bool CanSend() override;
    void Send(const std::uint8_t* bytes, int length) override;
};

}  // namespace MISSION_LOOP
