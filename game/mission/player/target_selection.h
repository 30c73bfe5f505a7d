#pragma once

// The player's plane targets: whether a plane can be a target (clouds,
// state, in play), the padlock distance inside the view cone, the pick of
// the best target, stepping through a list with one wrap, and the hostile
// and friendly lists rebuilt when the player changes sides. Planes are
// plain values the plane code fills each frame.

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace MISSION_LOOP {

using POSITION = std::array<float, 3>;  // z up

struct TARGET_PLANE {
    int id = 0;
    POSITION position{};
    int side = -1;
    bool player = false;
    bool inCloud = false;
    std::uint32_t stateFlags = 0;
    std::int32_t removal = 0, explosion = 0;
    int flightState = 0;
    std::int8_t damageA = 0, damageB = 0;
};

// The arena's rules and the camera's view as the picks read them.
struct TARGET_VIEW {
    bool definition = true;
    int cloudsType = 0;
    std::int32_t cloudsMin = 0, cloudsMax = 0;
    float padlock = 0.0f;  // plane padlock range
    POSITION player{};
    bool playerInCloud = false;
    POSITION camera{};
    POSITION axis{1.0f, 0.0f, 0.0f};  // unit viewing axis
};

// 1 when the target at t (inCloud: its in-cloud flag, null when no object)
// is visible from v through the arena's clouds.
int IsVisibleThroughClouds(const TARGET_VIEW& view, const POSITION& v, const POSITION& t,
                           const bool* inCloud);
// The camera distance to the position, or -1 beyond the padlock range, at
// the camera, or outside the cone (the cosine compared with pi/4, about
// 38 degrees around the axis); the distance goes to *distance either way.
float GetPadlockDistance(const TARGET_VIEW& view, const POSITION& position, float* distance);
// The player sees targets at all (not inside the clouds).
bool PlayerSees(const TARGET_VIEW& view);
bool PlaneEligible(const TARGET_VIEW& view, const TARGET_PLANE& plane);

using TARGET_LIST = std::vector<const TARGET_PLANE*>;

const TARGET_PLANE* PickHostilePlaneTarget(const TARGET_LIST& list, bool coneWish, const TARGET_VIEW& view);
const TARGET_PLANE* PickFriendlyPlaneTarget(const TARGET_LIST& list, const TARGET_VIEW& view);
// The next (forwards) or previous eligible plane after current, wrapping
// once; without current the list's end, or the pick.
const TARGET_PLANE* SelectNextTarget(const TARGET_LIST& list, const TARGET_PLANE* current, bool coneWish,
                                     const TARGET_VIEW& view, bool forwards = true);

// A computer ground unit that can be padlocked, as the tank list holds it.
struct TARGET_TANK {
    const void* key = nullptr;
    POSITION position{};
    bool hostile = false;  // to the player's side
    bool active = true;
};

// The tank list nearest to the player first (stable: equal distances keep
// their order).
void SortTankList(std::vector<TARGET_TANK>& tanks, const TARGET_VIEW& view);
// A hostile, active unit within range of the player, who sees out of the
// clouds.
bool TankQualifies(const TARGET_TANK& tank, const TARGET_VIEW& view, float range);
// The nearest qualifying unit; null when none.
const TARGET_TANK* PickTankTarget(const std::vector<TARGET_TANK>& tanks, const TARGET_VIEW& view,
                                  float range);
// From current, the next (or previous) qualifying unit, wrapping once
// (current itself again when it is the only one); null when none qualifies
// or current is no longer listed. Without current: the list's first (or
// last) unit when it qualifies, else the pick.
const TARGET_TANK* SelectTankTarget(const std::vector<TARGET_TANK>& tanks, const TARGET_TANK* current,
                                    const TARGET_VIEW& view, float range, bool forwards = true);

// The planes' hostile and friendly lists, which the running mission keeps:
// every plane of the world in order of arrival, each but the player's in
// the list its side's hostility to the player's camp says (newest at the
// front), and the current targets. Planes are keys (their objects).
class TARGET_LISTS {
public:
    using KEY = const void*;
    // 1 when a plane of the first side is hostile to a player of the second.
    using HOSTILITY = std::function<bool(int planeSide, int camp)>;

    explicit TARGET_LISTS(HOSTILITY hostility, int camp = -1)
        : hostility_(std::move(hostility)), camp_(camp) {}

    const std::vector<KEY>& Hostile() const { return hostile_; }
    const std::vector<KEY>& Friendly() const { return friendly_; }
    // kind 1 the hostile list, 2 the friendly one.
    std::vector<KEY>& List(int kind) { return kind == 2 ? friendly_ : hostile_; }
    int Camp() const { return camp_; }

    KEY hostileTarget = nullptr, friendlyTarget = nullptr, tankTarget = nullptr, buildingTarget = nullptr,
        padlockTarget = nullptr;

    // A plane enters the world (the player's only into the all-planes list).
    void Enter(KEY plane, int side, bool player);
    // A plane leaves: out of every list, and no longer a target.
    void Leave(KEY plane);
    // The player changed to camp: targets cleared, the lists made again
    // from the all-planes list in its order, each plane put at the front.
    void OnChangeCamp(int camp);
    // Every list emptied and the targets cleared (the camp stays).
    void Clear();
    // The list nearest first by distance (stable: equal distances keep
    // their order).
    static void Sort(std::vector<KEY>& list, const std::function<float(KEY)>& distance);

private:
    struct MEMBER {
        KEY key;
        int side;
        bool player;
    };
    void File(const MEMBER& member);

    HOSTILITY hostility_;
    int camp_;
    std::vector<MEMBER> all_;
    std::vector<KEY> hostile_, friendly_;
};

}  // namespace MISSION_LOOP
