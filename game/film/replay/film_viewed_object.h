#pragma once

// The film object the camera follows: a film plane or a film parachuter by
// its film number, the search for the next or previous one that exists
// (the other kind's table after the current one, then round again), and
// which view modes it may take.

#include <functional>

namespace FILM {

enum class VIEWED_KIND { kPlane, kParachuter };

struct VIEWED_OBJECT {
    VIEWED_KIND kind = VIEWED_KIND::kPlane;
    int number = 0;  // 0-254
};

// Whether a film object of that kind and number exists.
using OBJECT_EXISTS = std::function<bool(VIEWED_KIND, int)>;

// The next (or previous) existing object after the current one: further
// along its own table, then the whole other table, then, unless pass is 6,
// its own table again from the start. Nothing found: number 0; found is
// then false.
VIEWED_OBJECT NextViewedObject(const VIEWED_OBJECT& current, bool next, int pass, const OBJECT_EXISTS& exists,
                               bool* found = nullptr);

// Mode 2 (the cockpit) only for planes, and played forwards only for the
// player's own film plane.
bool ViewModeAllowed(int mode, const VIEWED_OBJECT& viewed, int playerPlane, bool forward);

}  // namespace FILM
