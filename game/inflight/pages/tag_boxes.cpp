/*
 * Folds the ticks in bit by bit: requested 5, allowed 3 and unticked boxes for 1 and 2 leave 4.
 */
#include "inflight/pages/tag_boxes.h"

namespace UI {

std::uint32_t TicksIntoMask(std::uint32_t requested, std::uint32_t allowed, const TAG_BOX* tags, int count) {
    for (int n = 0; n < count; ++n) {
        const TAG_BOX& tag = tags[n];
        if ((allowed & tag.bit) != 0)
            requested = tag.box->checked != 0 ? requested | tag.bit : requested & ~tag.bit;
    }
    return requested;
}

}  // namespace UI
