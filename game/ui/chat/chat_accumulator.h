#pragma once

// The chat lines every chat page reads (arena, headquarters, flight): a ring
// of the last 64 lines of the network's chat event, kept for the whole run.
// Each new line is announced to the pages through the accumulator's own
// ring, RECEIVER<chat_messages_accumulator>, while Announced() holds the
// event that brought it.

#include <cstdint>
#include <string>

#include "base/events/receivers.h"
#include "net/client/arena_events.h"

namespace UI {

class chat_messages_accumulator : public GAME::RECEIVER<NET::EVENT_DLG_CHAT> {
public:
    static constexpr int kLines = 64;

    struct ENTRY {
        std::int32_t camp = 0;
        std::int32_t channel = 0;
        std::string name;  // empty for the player's own lines
        std::string secondText;
        std::string text;
    };

    // The camp of the player's own lines: the current pilot's (0 when none).
    using OWN_CAMP = int (*)();
    void SetOwnCamp(OWN_CAMP ownCamp) { ownCamp_ = ownCamp; }

    void Receive(NET::EVENT_DLG_CHAT& event) override;

    int Count() const { return count_; }
    // The line k after the oldest (0: the oldest).
    const ENTRY& Line(int k) const { return entries_[(oldest_ + k) % kLines]; }
    // The event being announced, null outside an announcement.
    const NET::EVENT_DLG_CHAT* Announced() const { return announced_; }
    void Clear();

private:
    ENTRY entries_[kLines];
    int oldest_ = 0;
    int next_ = 0;
    int count_ = 0;
    const NET::EVENT_DLG_CHAT* announced_ = nullptr;
    OWN_CAMP ownCamp_ = nullptr;
};

// The one accumulator of the program, made on first use.
chat_messages_accumulator& ChatMessages();

}  // namespace UI
