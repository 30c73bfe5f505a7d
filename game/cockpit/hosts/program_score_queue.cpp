/*
 * Answers the score message queue from the network client's own statistics and the game texts, and
 * passes each finished message to the receivers of FLIGHT_SENTENCE.
 */
#include "cockpit/hosts/program_score_queue.h"

#include <bit>

#include "base/events/receivers.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "planes/core/table_message.h"

namespace COCKPIT {

namespace {

constexpr int kScoreWords[2] = {10, 11};

}  // namespace

bool PROGRAM_SCORE_QUEUE_HOST::PlayerScores(float& first, float& second) {
    NET::VNET* client = NET::VNET::Instance();
    const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
    // On false both outputs are left untouched, so the caller must set its own values.
    if (own == nullptr)
        return false;
    // The words hold float bits, so they are reinterpreted, not converted: 0x3F800000 reads as
    // 1.0, where a conversion would give 1065353216.
    first = std::bit_cast<float>(own->statistics[kScoreWords[0]]);
    second = std::bit_cast<float>(own->statistics[kScoreWords[1]]);
    return true;
}

CORE::STRING PROGRAM_SCORE_QUEUE_HOST::ChangeText() {
    return CORE::STRING(GAME::GameText(kChangeText));
}

void PROGRAM_SCORE_QUEUE_HOST::Show(const COCKPIT::SCORE_TEXT& message) {
    DebugLogPrintf(nullptr, "Score message %d: %s\n", message.id, message.text.c_str());
    PLANES::FLIGHT_SENTENCE sentence{message.text, message.id};
    GAME::RECEIVER<PLANES::FLIGHT_SENTENCE>::Send(sentence);
}

}  // namespace COCKPIT
