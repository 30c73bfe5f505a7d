/*
 * Keeps recent flight messages in a ring that Receive writes and FillScoreList reads out in order.
 */
#include "hq/scores/score_messages.h"

#include "dialogs/controls/formatted_list_box.h"

namespace HQ {

void score_messages_accumulator::Receive(PLANES::FLIGHT_SENTENCE& sentence) {
    messages_[static_cast<std::size_t>(next_)] = sentence.text;
    next_ = (next_ + 1) % kSlots;
    // Equal indices mean empty, so a full ring gives up its oldest text: writing slot 1023 with
    // first_ at 0 moves next_ to 0 and first_ to 1, leaving Count() at 1023.
    if (next_ == first_)
        first_ = (first_ + 1) % kSlots;
}

// The index is not checked. It wraps: first_ 1000 and i 30 read slot 6.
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

// Rows are appended without emptying the list first.
void FillScoreList(UI::LIST_BOX_FORMATTED& list, const score_messages_accumulator& log) {
    const std::int32_t count = log.Count();
    for (std::int32_t i = 0; i < count; ++i)
        list.AddWrappedText(log.GetScoreMessage(i).c_str(), list.backColour, list.selectedBackColour,
                            list.textColour, list.selectedTextColour, -1, -1);
    if (list.Count() > 0)
        list.SetTopIndex(list.Count(), 1);
}

}  // namespace HQ
