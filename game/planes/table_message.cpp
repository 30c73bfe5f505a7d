/*
 * Fills the caller's sentence in place from a pattern and its arguments, a null pattern counting
 * as empty text.
 */
#include "planes/table_message.h"

namespace PLANES {

FLIGHT_SENTENCE& FormatTableMessage(FLIGHT_SENTENCE& out, int id, const char* pattern,
                                    std::initializer_list<GAME::TEXT_ARG> args) {
    out.text = GAME::FillTextBounded(kTableMessageLimit, pattern != nullptr ? pattern : "", args);
    out.id = id;
    return out;
}

}  // namespace PLANES
