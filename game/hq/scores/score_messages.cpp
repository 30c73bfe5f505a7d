#include "hq/scores/score_messages.h"

namespace HQ {

void score_messages_accumulator::Receive(PLANES::FLIGHT_SENTENCE& sentence) {
    messages_[static_cast<std::size_t>(next_)] = sentence.text;
    next_ = (next_ + 1) % kSlots;
    if (next_ == first_)
        first_ = (first_ + 1) % kSlots;
}

const CORE::STRING& score_messages_accumulator::GetScoreMessage(std::int32_t i) const {
    return messages_[static_cast<std::size_t>((first_ + i) % kSlots)];
}

score_messages_accumulator& ScoreMessages() {
    static score_messages_accumulator log;
    return log;
}

void ClearScoreMessages() {
    ScoreMessages().ClearScoreMessages();
}

}  // namespace HQ
