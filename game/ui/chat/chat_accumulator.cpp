/*
 * Copies each chat event into a ring slot, then announces it, so receivers can already read the
 * new line through Line().
 */
#include "ui/chat/chat_accumulator.h"

#include "net/client/arena_state.h"

namespace UI {

void chat_messages_accumulator::Receive(NET::EVENT_DLG_CHAT& event) {
    ENTRY& entry = entries_[next_];
    entry.camp = event.sender != nullptr ? event.sender->camp : (ownCamp_ != nullptr ? ownCamp_() : 0);
    entry.channel = event.channel;
    entry.name = event.sender != nullptr ? event.sender->name : std::string();
    entry.secondText = event.squadron != nullptr ? event.squadron : "";
    entry.text = event.text != nullptr ? event.text : "";
    next_ = (next_ + 1) % kLines;
    if (count_ < kLines)
        ++count_;
    else
        oldest_ = next_;
    announced_ = &event;
    GAME::RECEIVER<chat_messages_accumulator>::Send(*this);
    announced_ = nullptr;
}

void chat_messages_accumulator::Clear() {
    // Old strings stay in the slots; the zero count hides them.
    oldest_ = next_ = count_ = 0;
}

chat_messages_accumulator& ChatMessages() {
    static chat_messages_accumulator accumulator;
    return accumulator;
}

}  // namespace UI
