#pragma once

// The log of the in-flight messages the player was shown, kept for the
// whole run for the HQ's scores page: a ring of 1024 slots holding at most
// 1023 texts, the oldest dropped when it is full. The arena map empties it
// on entering an arena.

#include <array>
#include <cstdint>

#include "base/events/receivers.h"
#include "core/text/strings.h"
#include "planes/core/table_message.h"

namespace UI {
class LIST_BOX_FORMATTED;
}

namespace HQ {

class score_messages_accumulator : public GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
public:
    static constexpr std::int32_t kSlots = 1024;

    void Receive(PLANES::FLIGHT_SENTENCE& sentence) override;
    // Message i counted from the oldest; i below Count().
    const CORE::STRING& GetScoreMessage(std::int32_t i) const;
    std::int32_t Count() const { return (next_ - first_ + kSlots) % kSlots; }
    // Empty; the texts stay in their slots until written over.
    void ClearScoreMessages() { first_ = next_ = 0; }

private:
    std::array<CORE::STRING, kSlots> messages_{};
    std::int32_t first_ = 0;
    std::int32_t next_ = 0;
};

// The program's log, linked into the flight messages' ring on first use
// (the shell makes it at start).
score_messages_accumulator& ScoreMessages();
void ClearScoreMessages();

// The log in a list, oldest first, each message wrapped to the list's width
// in the list's colours, scrolled to its end.
void FillScoreList(UI::LIST_BOX_FORMATTED& list, const score_messages_accumulator& log);

}  // namespace HQ
