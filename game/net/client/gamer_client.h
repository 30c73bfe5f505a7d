#pragma once

// A participant of the arena as the game client keeps it: the session's
// client record with the arena player index, the client id, the name, the
// squadron and the statistics block.

#include <array>
#include <cstdint>
#include <string>

#include "net/session/net_objects.h"

namespace NET {

class GAMER_CLIENT : public CLIENT {
public:
    explicit GAMER_CLIENT(int arenaIndex) : CLIENT(arenaIndex) {
        statistics.fill(0);
        statistics.front() = -1;
        statistics.back() = 1;
    }

    std::uint32_t clientId = 0;
    std::string name;
    int squadron = 0;
    std::array<std::int32_t, 62> statistics{};
    float scores[2] = {};
};

}  // namespace NET
