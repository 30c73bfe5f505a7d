/*
 * Hands out the flight model's random words through one shared source pointer, and falls back to
 * the table generator while that pointer is null.
 */
#include "flight/model/random_draws.h"

#include "base/small_utilities.h"

namespace FLIGHT {
namespace {
DRAW_SOURCE& Source() {
    static DRAW_SOURCE source = nullptr;
    return source;
}
}  // namespace

std::uint32_t Draw() {
    const DRAW_SOURCE source = Source();
    return source != nullptr ? source() : GAME::TABLE_RANDOM::Next();
}

DRAW_SOURCE SetDrawSource(DRAW_SOURCE source) {
    const DRAW_SOURCE previous = Source();
    Source() = source;
    return previous;
}

}  // namespace FLIGHT
