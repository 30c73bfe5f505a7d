#pragma once

// In-flight messages made from the game's string table: a FLIGHT_SENTENCE
// holds the filled text and its text number. The table's text is a data
// text, never a format string: its placeholders are filled by
// GAME::FillText, and the result is cut to the messages' 2048-byte bound.
// ShowTableMessage hands such a message to the flight messages' receivers.

#include <initializer_list>

#include "base/text_format.h"
#include "core/text/strings.h"

namespace PLANES {

struct FLIGHT_SENTENCE {
    CORE::STRING text;
    int id = 0;  // the text's number in the string table
};

inline constexpr int kTableMessageLimit = 2048;

// Fills pattern with the arguments into out (at most kTableMessageLimit - 1
// bytes) and gives it the text number id; answers out.
FLIGHT_SENTENCE& FormatTableMessage(FLIGHT_SENTENCE& out, int id, const char* pattern,
                                    std::initializer_list<GAME::TEXT_ARG> args);

// The string table's text id filled with the arguments and handed to every
// receiver of the flight messages (GAME::RECEIVER<FLIGHT_SENTENCE>, the
// newest first); answers the message.
FLIGHT_SENTENCE ShowTableMessage(int id, std::initializer_list<GAME::TEXT_ARG> args);

}  // namespace PLANES
