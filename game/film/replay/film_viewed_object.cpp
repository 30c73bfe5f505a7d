/*
 * Picks the camera's next object by walking film numbers in up to three linear searches, each
 * tried when the one before found nothing. No state is kept: the caller's function is asked about
 * each number in turn, and a separate test rules on view modes.
 */
#include "film/replay/film_viewed_object.h"

namespace FILM {
namespace {

constexpr int kLast = 254;

VIEWED_KIND Other(VIEWED_KIND kind) {
    return kind == VIEWED_KIND::kPlane ? VIEWED_KIND::kParachuter : VIEWED_KIND::kPlane;
}

// The first existing number from first towards last (either way), or -1.
int Search(VIEWED_KIND kind, int first, int last, const OBJECT_EXISTS& exists) {
    const int step = first <= last ? 1 : -1;
    // From 254 forwards the search begins at 255 and its step turns downwards, but 255 is past
    // kLast, so it ends at once with -1.
    for (int n = first; n >= 0 && n <= kLast && (step > 0 ? n <= last : n >= last); n += step)
        if (exists(kind, n))
            return n;
    return -1;
}

}  // namespace

VIEWED_OBJECT NextViewedObject(const VIEWED_OBJECT& current, bool next, int pass, const OBJECT_EXISTS& exists,
                               bool* found) {
    const int start = next ? 0 : kLast, end = next ? kLast : 0;
    VIEWED_OBJECT result = current;
    int n = Search(current.kind, current.number + (next ? 1 : -1), end, exists);
    if (n < 0) {
        n = Search(Other(current.kind), start, end, exists);
        if (n >= 0)
            result.kind = Other(current.kind);
    }
    // This range includes the current number, so a sole existing object finds itself again.
    if (n < 0 && pass != 6)
        n = Search(current.kind, start, end, exists);
    if (found != nullptr)
        *found = n >= 0;
    result.number = n >= 0 ? n : 0;
    return result;
}

bool ViewModeAllowed(int mode, const VIEWED_OBJECT& viewed, int playerPlane, bool forward) {
    if (mode != 2)
        return true;
    if (viewed.kind != VIEWED_KIND::kPlane)
        return false;
    return !forward || viewed.number == playerPlane;
}

}  // namespace FILM
