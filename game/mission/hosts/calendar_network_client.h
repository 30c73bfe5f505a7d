#pragma once

// The program's network client: the game client, with the game's calendar
// clock taken from the session's network seconds while connected, so that
// every client reads the same calendar (the clouds' drift, the mission's
// world time). A calendar clock already set (the fixed-frame run's) is kept.

#include "net/client/game_network_client.h"

namespace MISSION_LOOP {

class CALENDAR_NETWORK_CLIENT : public NET::GAME_NETWORK_CLIENT {
public:
    using GAME_NETWORK_CLIENT::GAME_NETWORK_CLIENT;

    bool Start() override;
    void Close() override;
};

}  // namespace MISSION_LOOP
