/*
 * Fetches the installed VIEW_HOST on each call; its destructor lives here.
 */
#include "cockpit/view_host.h"

#include "base/interfaces.h"

namespace COCKPIT {

VIEW_HOST::~VIEW_HOST() = default;

VIEW_HOST& Host() {
    return GAME::Use<VIEW_HOST>();
}

}  // namespace COCKPIT
