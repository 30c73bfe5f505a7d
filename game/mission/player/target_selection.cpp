/*
 * Picks and cycles the player's plane and tank targets, and keeps the lists of planes by
 * hostility. The pick and select functions hold no state: they take a list, the current target and
 * a TARGET_VIEW, and return a pointer from that list or null. Planes pass through PlaneEligible
 * and, when the cone is wished, GetPadlockDistance; tanks pass through TankQualifies. TARGET_LISTS
 * keeps every entered plane in all_ and derives the hostile and friendly lists from it, so they
 * can be rebuilt when the camp changes.
 */
#include "mission/player/target_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace MISSION_LOOP {

namespace {

constexpr float kConeCosine = 0.7853981633974483f;
// Nearer than this a point has no usable direction, and the limit also keeps the division by the
// distance away from zero.
constexpr float kNearest = 0.00001f;
constexpr std::uint32_t kOutOfPlayFlags = 0x01 | 0x04 | 0x10 | 0x20;
constexpr std::uint32_t kAirborneOutFlags = 0x80 | 0x800000;
constexpr std::uint32_t kNoTargetFlag = 0x08;

float Distance(const POSITION& a, const POSITION& b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The camera distance when it is within the padlock range (-1 not).
float RangeDistance(const TARGET_VIEW& view, const TARGET_PLANE& plane) {
    // The return value is ignored because it also rejects points outside the cone; the distance
    // written through the pointer allows a test of range alone.
    float distance = 0.0f;
    GetPadlockDistance(view, plane.position, &distance);
    return distance <= view.padlock ? distance : -1.0f;
}

// Without the cone wish the padlock range is not tested either, so any eligible plane qualifies.
bool Qualifies(const TARGET_VIEW& view, const TARGET_PLANE& plane, bool coneWish) {
    return PlaneEligible(view, plane) &&
           (!coneWish || GetPadlockDistance(view, plane.position, nullptr) >= 0.0f);
}

}  // namespace

// Type 1 goes by the flag passed in, and a null flag counts as clear. Type 2 is a layer widened by
// 10 at both edges: for clouds from 1000 to 1500, a viewer at 995 sees nothing, and one at 900
// sees a target at 950 but not one at 995 or 2000.
int IsVisibleThroughClouds(const TARGET_VIEW& view, const POSITION& v, const POSITION& t,
                           const bool* inCloud) {
    if (!view.definition)
        return 1;
    if (view.cloudsType == 1)
        return inCloud == nullptr || !*inCloud ? 1 : 0;
    if (view.cloudsType != 2)
        return 1;
    const float low = static_cast<float>(view.cloudsMin - 10);
    const float high = static_cast<float>(view.cloudsMax + 10);
    if (v[2] >= low && v[2] <= high)
        return 0;
    return (v[2] < low && t[2] < low) || (v[2] > high && t[2] > high) ? 1 : 0;
}

// The distance is written before any test, so it is valid even when the result is -1. The view
// axis must have unit length for the quotient to be a cosine.
float GetPadlockDistance(const TARGET_VIEW& view, const POSITION& position, float* distance) {
    const float d = Distance(view.camera, position);
    if (distance != nullptr)
        *distance = d;
    if (d > view.padlock || d < kNearest)
        return -1.0f;
    const float cosine =
        ((position[0] - view.camera[0]) * view.axis[0] + (position[1] - view.camera[1]) * view.axis[1] +
         (position[2] - view.camera[2]) * view.axis[2]) /
        d;
    return cosine < kConeCosine ? -1.0f : d;
}

// PlaneEligible passes the target's cloud flag, not the player's, so the player's own cloud has to
// be tested separately before a pick.
bool PlayerSees(const TARGET_VIEW& view) {
    return IsVisibleThroughClouds(view, view.player, view.player, &view.playerInCloud) != 0;
}

bool PlaneEligible(const TARGET_VIEW& view, const TARGET_PLANE& plane) {
    if (plane.player || !IsVisibleThroughClouds(view, view.player, plane.position, &plane.inCloud))
        return false;
    if ((plane.stateFlags & kNoTargetFlag) != 0 || plane.removal != 0 || plane.explosion != 0)
        return false;
    if ((plane.stateFlags & kOutOfPlayFlags) != 0)
        return false;
    // These flags rule a plane out only in flight states 1 and 2; in other states they are
    // ignored.
    const bool airborne = plane.flightState == 1 || plane.flightState == 2;
    if (airborne && (plane.stateFlags & kAirborneOutFlags) != 0)
        return false;
    return plane.damageA >= 0 && plane.damageB >= 0;
}

// Nothing here tests the side: the caller's list decides who is hostile. If no plane lies in the
// cone, the nearest one within the padlock range is taken from the same list.
const TARGET_PLANE* PickHostilePlaneTarget(const TARGET_LIST& list, bool coneWish, const TARGET_VIEW& view) {
    if (!PlayerSees(view))
        return nullptr;
    const TARGET_PLANE* best = nullptr;
    float bestDistance = 0.0f;
    if (coneWish) {
        for (const TARGET_PLANE* plane : list) {
            if (!PlaneEligible(view, *plane))
                continue;
            const float d = GetPadlockDistance(view, plane->position, nullptr);
            // The strict comparison keeps the earlier plane in the list when two are equally far.
            if (d >= 0.0f && (best == nullptr || d < bestDistance)) {
                best = plane;
                bestDistance = d;
            }
        }
        if (best != nullptr)
            return best;
    }
    return PickFriendlyPlaneTarget(list, view);
}

const TARGET_PLANE* PickFriendlyPlaneTarget(const TARGET_LIST& list, const TARGET_VIEW& view) {
    if (!PlayerSees(view))
        return nullptr;
    const TARGET_PLANE* best = nullptr;
    float bestDistance = 0.0f;
    for (const TARGET_PLANE* plane : list) {
        if (!PlaneEligible(view, *plane))
            continue;
        const float d = RangeDistance(view, *plane);
        if (d >= 0.0f && (best == nullptr || d < bestDistance)) {
            best = plane;
            bestDistance = d;
        }
    }
    return best;
}

const TARGET_PLANE* SelectNextTarget(const TARGET_LIST& list, const TARGET_PLANE* current, bool coneWish,
                                     const TARGET_VIEW& view, bool forwards) {
    if (!PlayerSees(view) || list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    const int step = forwards ? 1 : -1;
    // With no target yet, the first or last plane is tried. If it is not eligible, the nearest
    // pick replaces the cycling; if it is merely outside the cone, the walk starts from it.
    if (current == nullptr) {
        const TARGET_PLANE* end = forwards ? list.front() : list.back();
        if (!PlaneEligible(view, *end))
            return PickHostilePlaneTarget(list, coneWish, view);
        if (!coneWish || GetPadlockDistance(view, end->position, nullptr) >= 0.0f)
            return end;
        current = end;
    }
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (list[static_cast<std::size_t>(i)] == current)
            at = i;
    if (at < 0)
        return nullptr;
    // After it to the end, then the whole list once more (the current one
    // among them).
    const int rest = forwards ? count - 1 - at : at;
    // With 4 planes and the current at 1, going forwards gives a rest of 2 and the walk 2, 3, 0,
    // 1, 2, 3. It passes the current plane, so a sole qualifying target is selected again.
    for (int walked = 1; walked <= rest + count; ++walked) {
        const int index = ((at + step * walked) % count + count) % count;
        const TARGET_PLANE* plane = list[static_cast<std::size_t>(index)];
        if (Qualifies(view, *plane, coneWish))
            return plane;
    }
    return nullptr;
}

// Sorting moves the tanks themselves, so a TARGET_TANK pointer taken before it may point to
// another tank afterwards.
void SortTankList(std::vector<TARGET_TANK>& tanks, const TARGET_VIEW& view) {
    std::stable_sort(tanks.begin(), tanks.end(), [&view](const TARGET_TANK& a, const TARGET_TANK& b) {
        return Distance(a.position, view.player) < Distance(b.position, view.player);
    });
}

// The range is measured from the player, not from the camera as for planes, and its limit is
// included.
bool TankQualifies(const TARGET_TANK& tank, const TARGET_VIEW& view, float range) {
    return PlayerSees(view) && tank.hostile && tank.active && Distance(tank.position, view.player) <= range;
}

const TARGET_TANK* PickTankTarget(const std::vector<TARGET_TANK>& tanks, const TARGET_VIEW& view,
                                  float range) {
    const TARGET_TANK* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const TARGET_TANK& tank : tanks) {
        const float d = Distance(tank.position, view.player);
        if (TankQualifies(tank, view, range) && d < nearest) {
            best = &tank;
            nearest = d;
        }
    }
    return best;
}

const TARGET_TANK* SelectTankTarget(const std::vector<TARGET_TANK>& tanks, const TARGET_TANK* current,
                                    const TARGET_VIEW& view, float range, bool forwards) {
    if (tanks.empty() || !PlayerSees(view))
        return nullptr;
    const int count = static_cast<int>(tanks.size());
    if (current == nullptr) {
        const TARGET_TANK& end = forwards ? tanks.front() : tanks.back();
        return TankQualifies(end, view, range) ? &end : PickTankTarget(tanks, view, range);
    }
    // The current tank is matched by address, so it must point into this very vector; a pointer to
    // a copy ends in null.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (&tanks[static_cast<std::size_t>(i)] == current)
            at = i;
    if (at < 0)
        return nullptr;
    // The last step lands on the current tank, which is returned again if it alone qualifies.
    for (int walked = 1; walked <= count; ++walked) {
        const int index = ((forwards ? at + walked : at - walked) % count + count) % count;
        if (TankQualifies(tanks[static_cast<std::size_t>(index)], view, range))
            return &tanks[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

// Filing at the front puts the newest plane first. The player's own plane stays in all_ but enters
// neither list.
void TARGET_LISTS::File(const MEMBER& member) {
    if (member.player)
        return;
    std::vector<KEY>& list = hostility_(member.side, camp_) ? hostile_ : friendly_;
    list.insert(list.begin(), member.key);
}

// A plane already entered is left as it was, even if the side given now differs.
void TARGET_LISTS::Enter(KEY plane, int side, bool player) {
    for (const MEMBER& member : all_)
        if (member.key == plane)
            return;
    all_.push_back({plane, side, player});
    File(all_.back());
}

void TARGET_LISTS::Leave(KEY plane) {
    std::erase_if(all_, [plane](const MEMBER& member) { return member.key == plane; });
    std::erase(hostile_, plane);
    std::erase(friendly_, plane);
    // Targets naming the leaving plane are cleared with it, so none keeps a key that is no longer
    // in the lists.
    for (KEY* target : {&hostileTarget, &friendlyTarget, &padlockTarget})
        if (*target == plane)
            *target = nullptr;
}

void TARGET_LISTS::OnChangeCamp(int camp) {
    camp_ = camp;
    hostile_.clear();
    friendly_.clear();
    hostileTarget = friendlyTarget = tankTarget = buildingTarget = padlockTarget = nullptr;
    // Hostility was judged against the old camp, so each plane is filed again, in order of entry,
    // which restores the newest-first order.
    for (const MEMBER& member : all_) File(member);
}

// With all_ emptied first, OnChangeCamp has nothing to file again and just clears the lists and
// targets; the camp is kept.
void TARGET_LISTS::Clear() {
    all_.clear();
    OnChangeCamp(camp_);
}

// Each distance is asked for once before sorting, so the comparisons work on fixed values; equal
// distances keep their order.
void TARGET_LISTS::Sort(std::vector<KEY>& list, const std::function<float(KEY)>& distance) {
    std::vector<std::pair<float, KEY>> keyed;
    keyed.reserve(list.size());
    for (KEY key : list) keyed.emplace_back(distance(key), key);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace MISSION_LOOP
