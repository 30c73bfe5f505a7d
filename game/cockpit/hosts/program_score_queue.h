#pragma once

// What the score message queue asks of the program: the player's two score
// counters (the score words 10 and 11 of the local player's client record,
// float bits), text 983 of the game texts, and the flight messages'
// receivers, each shown message also noted in the debug log.

#include "cockpit/score_queue.h"

namespace COCKPIT {

class PROGRAM_SCORE_QUEUE_HOST : public COCKPIT::SCORE_QUEUE_HOST {
public:
    static constexpr int kChangeText = 983;
    bool PlayerScores(float& first, float& second) override;
    CORE::STRING ChangeText() override;
    void Show(const COCKPIT::SCORE_TEXT& message) override;
};

}  // namespace COCKPIT
