#pragma once

// The score updates the server folds into its deletion messages and the one
// statistics request (message 25) they schedule: a few seconds after an
// update the own statistics are asked for, unless they arrived meanwhile.

#include <cstdint>

#include "base/events/time_events.h"

namespace NET {

class VNET;

class SCORE_REQUESTS : public GAME::TIME_EVENT_CLIENT {
public:
    explicit SCORE_REQUESTS(VNET& client) : client_(client) {}

    void Begin();
    // Shows what queued up, stores the two score values of the player's
    // plane and schedules the request when none is.
    void End(float a, float b);
    // The own statistics arrived.
    void Answered();
    bool Scheduled() const { return scheduled_; }

private:
    std::uint32_t OnTimer();

    VNET& client_;
    bool scheduled_ = false;
    bool answered_ = false;
};

}  // namespace NET
