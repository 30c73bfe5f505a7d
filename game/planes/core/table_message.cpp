/*
 * Fills the text looked up by its number and sends it to the flight messages' receivers, then
 * returns the same message to the caller.
 */
#include "planes/core/table_message.h"

#include "base/events/receivers.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"

namespace PLANES {

FLIGHT_SENTENCE& FormatTableMessage(FLIGHT_SENTENCE& out, int id, const char* pattern,
                                    std::initializer_list<GAME::TEXT_ARG> args) {
    // A missing text becomes an empty message, which still carries its number and is still sent.
    out.text = GAME::FillTextBounded(kTableMessageLimit, pattern != nullptr ? pattern : "", args);
    out.id = id;
    return out;
}

FLIGHT_SENTENCE ShowTableMessage(int id, std::initializer_list<GAME::TEXT_ARG> args) {
    FLIGHT_SENTENCE sentence;
    FormatTableMessage(sentence, id, GAME::GameText(id), args);
    DebugLogPrintf(nullptr, "Flight message %d: %s\n", sentence.id, sentence.text.c_str());
    GAME::RECEIVER<FLIGHT_SENTENCE>::Send(sentence);
    return sentence;
}

}  // namespace PLANES
