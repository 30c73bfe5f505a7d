/*
 * Gives an event type its number on first use, while a number already zero or above is kept.
 */
#include "base/events/receivers.h"

namespace GAME {

namespace {

std::int32_t& NextTypeNumber() {
    static std::int32_t counter = 666;
    return counter;
}

}  // namespace

void EVENT_TYPE::Register(std::int32_t* number, void* eventData) {
    if (*number < 0)
        *number = NextTypeNumber()++;
    type = *number;
    data = eventData;
}

}  // namespace GAME
