/*
 * Decides whether a standing plane may leave or restart at its airfield, picks the airfield and
 * has the plane sent there. Stepping, the map click and the restart test permission first and then
 * go through MoveToStartAirfield, which moves the plane at once offline and calls Request online.
 * Request records the airfield in requestedAirfield_, and while that is set CommonTest refuses
 * further changes online. RequestNextFreeAirfield skips the permission tests and calls Request
 * directly, using the tried marks to go on to another airfield on a later call.
 */
#include "mission/player/start_airfields.h"

#include <algorithm>

#include "defs/game_def.h"

namespace MISSION_LOOP {

namespace {

constexpr float kStandingSpeed = 0.05f;
constexpr std::uint32_t kBlockingFlags = 0x04 | 0x10;

// Guards the index into tried_, which has room for the numbers 0 to 255 only.
bool InRange(int number) {
    return number >= 0 && number < kAirfieldNumbers;
}

}  // namespace

bool START_AIRFIELDS::Tried(int airfield) const {
    return InRange(airfield) && tried_[airfield] != 0;
}

// The result points into the caller's list, so that list must be kept in a local for as long as
// the pointer is used; the host returns a new vector on every call.
const START_AIRFIELD* START_AIRFIELDS::Find(const std::vector<START_AIRFIELD>& list, int number) const {
    for (const START_AIRFIELD& airfield : list)
        if (airfield.number == number)
            return &airfield;
    return nullptr;
}

bool START_AIRFIELDS::CommonTest(const START_PLANE& plane) {
    if (host_.Ghost())
        return false;
    if (plane.flightState != 0 || plane.speed > kStandingSpeed)
        return false;
    if ((plane.stateFlags & kBlockingFlags) != 0 || plane.damage != 0)
        return false;
    // Online a second request must not start while one is outstanding, whether it was noted on the
    // plane, by Request or by SetTargetAirfield.
    if (host_.Online() && (plane.requestPending || requestedAirfield_ != -1 || targetAirfield_ != -1 ||
                           !plane.hasNetworkNumber))
        return false;
    // With side relations on, the plane must stand on an airfield of its own side; having none
    // under it fails too.
    if (host_.SideRelations()) {
        const std::vector<START_AIRFIELD> list = host_.Airfields();
        const START_AIRFIELD* under = Find(list, plane.airfieldUnder);
        if (under == nullptr || under->side != plane.side)
            return false;
    }
    return true;
}

// The return value permits a change at all, and mayChangeKind permits one between land and
// carrier. With tabbing off, a plane at a carrier gets 0, while one on land gets 1 with the kind
// flag left at 0, so it can step among land airfields only.
int START_AIRFIELDS::CanChangeStartAirfield(const START_PLANE& plane, int* mayChangeKind) {
    if (mayChangeKind != nullptr)
        *mayChangeKind = 0;
    const GAME_DEF_RULES* rules = host_.Rules();
    if (rules != nullptr && rules->changeAirfield == 0)
        return 0;
    if (!CommonTest(plane))
        return 0;
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const START_AIRFIELD* current = Find(list, plane.airfield);
    const bool tabbing = rules == nullptr || rules->carrierTabbing != 0;
    if (current != nullptr && current->IsCarrier() && !tabbing)
        return 0;
    if (!tabbing)
        return 1;
    // Without a game definition realLanding is false, so carrierUse decides.
    const bool realLanding = rules != nullptr && rules->carrierLandingReal != 0;
    if (mayChangeKind != nullptr && (realLanding ? plane.arrestedLanding : plane.carrierUse))
        *mayChangeKind = 1;
    return 1;
}

// Unlike a change of airfield, a restart does not depend on the changeAirfield rule, but it is
// refused at a carrier.
int START_AIRFIELDS::CanRestartAtAirfield(const START_PLANE& plane) {
    if (!CommonTest(plane))
        return 0;
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const START_AIRFIELD* current = Find(list, plane.airfield);
    return current != nullptr && current->IsCarrier() ? 0 : 1;
}

bool START_AIRFIELDS::ChooseMapAirfield(int airfield, const START_PLANE& plane) {
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const START_AIRFIELD* chosen = Find(list, airfield);
    if (chosen == nullptr || !chosen->active || chosen->side != plane.side ||
        chosen->number == plane.airfield)
        return false;
    int anyKind = 0;
    if (CanChangeStartAirfield(plane, &anyKind) == 0 || (chosen->IsCarrier() && anyKind == 0))
        return false;
    MoveToStartAirfield(chosen->number, plane, false);
    return true;
}

void START_AIRFIELDS::Step(const START_PLANE& plane, int direction) {
    int anyKind = 0;
    if (CanChangeStartAirfield(plane, &anyKind) == 0)
        return;
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const int count = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (list[static_cast<std::size_t>(i)].number == plane.airfield)
            at = i;
    const START_AIRFIELD* current = at >= 0 ? &list[static_cast<std::size_t>(at)] : nullptr;
    const bool sides = host_.SideRelations();
    const auto fits = [&](const START_AIRFIELD& a) {
        if (!a.active || (sides && a.side != plane.side))
            return false;
        return anyKind != 0 || current == nullptr || a.IsCarrier() == current->IsCarrier();
    };
    // From the one after (before) the current to the list's end (start),
    // then on from the other end up to the current.
    const int start = at >= 0 ? at : (direction > 0 ? -1 : count);
    // The added count keeps the index from going negative. With 5 airfields, the current at 1 and
    // direction -1, the walk visits 0, 4, 3, 2 and stops at 1. When the current one is not in the
    // list, it starts at index 0 going forwards or 4 going backwards.
    for (int n = 1; n <= count; ++n) {
        const int i = ((start + direction * n) % count + count) % count;
        if (i == at)
            break;
        const START_AIRFIELD& candidate = list[static_cast<std::size_t>(i)];
        if (fits(candidate)) {
            MoveToStartAirfield(candidate.number, plane, false);
            return;
        }
    }
}

// A new request overwrites the record of an earlier one. A plane without a spot sends 0 in a
// restart request, but is recorded here as kNoSpotHeld, so the two cases stay distinct.
void START_AIRFIELDS::Request(const START_AIRFIELD& airfield, const START_PLANE& plane, bool restartInPlace) {
    if (airfield.IsCarrier())
        host_.SendCarrierNotice();
    if (restartInPlace)
        host_.SendRestartRequest(airfield.number, plane.sizeClass, plane.spot >= 0 ? plane.spot : 0);
    else
        host_.SendSpotRequest(airfield.number, plane.sizeClass);
    host_.MarkRequestPending();
    requestedAirfield_ = airfield.number;
    requestedSpot_ = plane.spot >= 0 ? plane.spot : kNoSpotHeld;
}

void START_AIRFIELDS::MoveToStartAirfield(int airfield, const START_PLANE& plane, bool restartInPlace) {
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const START_AIRFIELD* target = Find(list, airfield);
    if (target == nullptr)
        return;
    if (host_.Online())
        Request(*target, plane, restartInPlace);
    else
        host_.MovePlane(airfield);
}

void START_AIRFIELDS::RestartAtAirfield(const START_PLANE& plane) {
    if (plane.airfield >= 0 && CanRestartAtAirfield(plane) != 0)
        MoveToStartAirfield(plane.airfield, plane, true);
}

void START_AIRFIELDS::MarkFirstRequest(int airfield) {
    requestedAirfield_ = airfield;
    requestedSpot_ = kFirstRequestSpot;
}

// Puts the airfield at the front without a duplicate and clears both kinds of tried marks, so the
// next search starts afresh with this one first.
void START_AIRFIELDS::RememberAirfield(int airfield) {
    remembered_.erase(std::remove_if(remembered_.begin(), remembered_.end(),
                                     [airfield](const REMEMBERED& r) { return r.airfield == airfield; }),
                      remembered_.end());
    for (REMEMBERED& r : remembered_) r.tried = false;
    remembered_.insert(remembered_.begin(), REMEMBERED{airfield, false});
    std::fill(std::begin(tried_), std::end(tried_), 0u);
}

int START_AIRFIELDS::RequestNextFreeAirfield(int current, const START_PLANE& plane, bool skipRemembered) {
    const std::vector<START_AIRFIELD> list = host_.Airfields();
    const START_AIRFIELD* chosen = nullptr;
    if (!skipRemembered) {
        for (auto it = remembered_.begin(); it != remembered_.end();) {
            const START_AIRFIELD* a = Find(list, it->airfield);
            // Airfields that are gone or have changed side are forgotten for good, not just passed
            // over.
            if (a == nullptr || a->side != plane.side) {
                it = remembered_.erase(it);
                continue;
            }
            if (it->airfield == current)
                it->tried = true;
            // Marked here as well so that the walk through the full list below does not offer a
            // remembered airfield again.
            if (InRange(it->airfield))
                tried_[it->airfield] = 1;
            if (!it->tried) {
                it->tried = true;
                chosen = a;
                break;
            }
            ++it;
        }
    }
    if (chosen == nullptr) {
        const int count = static_cast<int>(list.size());
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (list[static_cast<std::size_t>(i)].number == current)
                at = i;
        if (at < 0)
            return 0;
        // The walk starts after the current airfield and ends on it: with 4 airfields and the
        // current at 2 it tries 3, 0, 1, 2. The current one is thus the last resort, if it is not
        // marked yet.
        for (int n = 1; n <= count && chosen == nullptr; ++n) {
            const START_AIRFIELD& a = list[static_cast<std::size_t>((at + n) % count)];
            // Tried gives false for a number outside the table, so InRange is still needed before
            // the mark is written.
            if (a.side == plane.side && a.active && !Tried(a.number) && InRange(a.number)) {
                tried_[a.number] = 1;
                chosen = &a;
            }
        }
    }
    if (chosen == nullptr)
        return 0;
    Request(*chosen, plane, false);
    return 1;
}

}  // namespace MISSION_LOOP
