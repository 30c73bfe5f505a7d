/*
 * Finds and steps the targets the player can padlock: planes, computer tanks and buildings. Each
 * pick copies the mission's or the units' current state into plain values, lets the MISSION_LOOP
 * target rules choose among them, and maps the chosen value back to its object. RunTargetKey takes
 * the current target from the cockpit view's second object and writes the new one there through
 * Padlock, so that pointer is the state carried from key to key.
 */
#include "sortie/player/program_plane_targets.h"

#include <algorithm>
#include <vector>

#include "ai/framework/unit_views.h"
#include "base/interfaces.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_state.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "mission/core/mission.h"
#include "mission/hosts/program_building_targets.h"
#include "mission/player/target_selection.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "sortie/player/program_object_view.h"

namespace SORTIE {

namespace {

MISSION_LOOP::POSITION Position(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

// The id is the plane's index in CANDIDATES::planes, by which PlaneOf finds the plane again from
// the value the rules return.
MISSION_LOOP::TARGET_PLANE TargetPlaneOf(const PLANES::PLANE& plane, int id) {
    MISSION_LOOP::TARGET_PLANE target;
    target.id = id;
    target.position = Position(plane.GetPosition());
    target.side = plane.GetSide();
    target.inCloud = plane.InClouds();
    target.stateFlags = plane.stateFlags;
    target.flightState = plane.flightState;
    return target;
}

// The arena's rules, the player's place and the camera the last frame
// looked through (its third row is the viewing axis).
MISSION_LOOP::TARGET_VIEW TargetView(const PLANES::PLANE& player) {
    MISSION_LOOP::TARGET_VIEW view;
    if (const GAME_DEF* rules = CurrentGameDef()) {
        view.cloudsType = rules->cloudsType;
        view.cloudsMin = rules->cloudsMinHeight;
        view.cloudsMax = rules->cloudsMaxHeight;
        view.padlock = rules->rangePadlock;
    } else {
        // Without arena rules the view is marked as having no definition, and the padlock range is
        // the one a default GAME_DEF starts with.
        view.definition = false;
        view.padlock = GAME_DEF{}.rangePadlock;
    }
    view.player = Position(player.GetPosition());
    view.playerInCloud = player.InClouds();
    const MATRIX4& camera = COCKPIT::LastViewMatrix();
    // The matrix keeps the camera's place in its fourth row, beside the viewing axis in the third.
    view.camera = {camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    view.axis = {camera.m[2][0], camera.m[2][1], camera.m[2][2]};
    return view;
}

// The mission's list of the kind (1 hostile, 2 friendly), sorted nearest
// to the player first where it is kept, with the target values of its
// planes (the player's own left out).
struct CANDIDATES {
    std::vector<PLANES::PLANE*> planes;
    std::vector<MISSION_LOOP::TARGET_PLANE> values;
    // Points into values, while planes and values run parallel by index. Returning the struct
    // keeps the pointers good, since a moved vector keeps its elements' addresses; a copy's list
    // would still point into the original's values.
    MISSION_LOOP::TARGET_LIST list;
};

CANDIDATES Candidates(const PLANES::PLANE& player, int kind) {
    CANDIDATES c;
    MISSION* mission = MISSION::Current();
    // Any other kind, or no running mission, gives empty lists, so the rules have nothing to
    // choose from.
    if (mission == nullptr || (kind != 1 && kind != 2))
        return c;
    MISSION_LOOP::TARGET_LISTS& lists = mission->Registry().targets;
    // Filed for the camp of the player's plane (a plane made for no chosen
    // side takes its type's).
    if (lists.Camp() != player.Side())
        lists.OnChangeCamp(player.Side());
    std::vector<MISSION_LOOP::TARGET_LISTS::KEY>& kept = lists.List(kind);
    const VECTOR3 at = player.GetPosition();
    // Sorts the mission's own list in place, not a copy. Squared distances give the same order
    // without a root: offsets 300, 400, 0 make 250000, for a distance of 500. The keys are untyped
    // pointers and are read back as INTERFACE_OBJECT, so they must have been filed as that very
    // type.
    MISSION_LOOP::TARGET_LISTS::Sort(kept, [&at](MISSION_LOOP::TARGET_LISTS::KEY key) {
        const auto* object = static_cast<const INTERFACE_OBJECT*>(key);
        const VECTOR3 p = object->ModelPosition();
        return (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
    });
    // A key whose object is not a plane is passed over, as is the player's own plane.
    for (MISSION_LOOP::TARGET_LISTS::KEY key : kept)
        if (auto* plane =
                dynamic_cast<PLANES::PLANE*>(static_cast<INTERFACE_OBJECT*>(const_cast<void*>(key)));
            plane != nullptr && plane != &player)
            c.planes.push_back(plane);
    // The values first, whole, so the list's pointers into them stay put.
    c.values.reserve(c.planes.size());
    for (std::size_t i = 0; i < c.planes.size(); ++i)
        c.values.push_back(TargetPlaneOf(*c.planes[i], static_cast<int>(i)));
    for (const MISSION_LOOP::TARGET_PLANE& value : c.values) c.list.push_back(&value);
    return c;
}

// The plane found becomes the kind's target of the mission's lists.
PLANES::PLANE* Found(int kind, PLANES::PLANE* plane) {
    // A null plane is stored as well, so a pick that finds nothing clears the kind's earlier
    // target.
    if (MISSION* mission = MISSION::Current())
        (kind == 2 ? mission->Registry().targets.friendlyTarget : mission->Registry().targets.hostileTarget) =
            static_cast<INTERFACE_OBJECT*>(plane);
    return plane;
}

PLANES::PLANE* PlaneOf(const CANDIDATES& c, const MISSION_LOOP::TARGET_PLANE* found) {
    return found != nullptr ? c.planes[static_cast<std::size_t>(found->id)] : nullptr;
}

// The active computer tanks, nearest to the player first, hostile when
// their side is none of the player's.
std::vector<MISSION_LOOP::TARGET_TANK> TankList(const PLANES::PLANE& player,
                                                const MISSION_LOOP::TARGET_VIEW& view) {
    std::vector<MISSION_LOOP::TARGET_TANK> tanks;
    std::vector<AI::UNIT_VIEW> units;
    if (AI::UNIT_VIEWS* views = GAME::Installed<AI::UNIT_VIEWS>())
        views->ActiveUnits(AI::UNIT_CLASS::TANK, units);
    const int playerMask = player.GetSideMask();
    for (const AI::UNIT_VIEW& unit : units) {
        if (unit.object == nullptr)
            continue;
        MISSION_LOOP::TARGET_TANK tank;
        tank.key = unit.object;
        tank.position = Position(unit.object->ModelPosition());
        // With a player mask of 6 (sides 1 and 2), side 3 tests bit 8 and is hostile, while side 2
        // tests bit 4 and is not. A side outside 0 to 31 counts as not hostile, and the range test
        // also keeps the shift within the mask.
        tank.hostile = unit.side >= 0 && unit.side < 32 && (playerMask & (1 << unit.side)) == 0;
        tanks.push_back(tank);
    }
    MISSION_LOOP::SortTankList(tanks, view);
    return tanks;
}

float TankRange() {
    const GAME_DEF* rules = CurrentGameDef();
    return rules != nullptr ? rules->rangePadlockTank : GAME_DEF{}.rangePadlockTank;
}

// The result points into the caller's vector and holds as long as that vector is unchanged. A null
// object matches no tank.
const MISSION_LOOP::TARGET_TANK* Listed(const std::vector<MISSION_LOOP::TARGET_TANK>& tanks,
                                        const INTERFACE_OBJECT* object) {
    for (const MISSION_LOOP::TARGET_TANK& tank : tanks)
        if (object != nullptr && tank.key == object)
            return &tank;
    return nullptr;
}

INTERFACE_OBJECT* ObjectOf(const MISSION_LOOP::TARGET_TANK* tank) {
    return tank != nullptr ? static_cast<INTERFACE_OBJECT*>(const_cast<void*>(tank->key)) : nullptr;
}

enum class PADLOCK_KIND { PLANE, TANK, BUILDING };

// The padlock's view on the target found (outside the stationary views),
// its switch the kind's in the cockpit view.
void Padlock(INTERFACE_OBJECT* target, PADLOCK_KIND kind) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // A null target leaves the earlier padlock as it was, so a key that finds nothing does not
    // drop it.
    if (target == nullptr || view.mode == COCKPIT::VIEW_STATIONARY_PAN ||
        view.mode == COCKPIT::VIEW_STATIONARY_TRACK)
        return;
    view.second = target;
    // In the cockpit exactly one of the three switches ends up on, and it decides what the next
    // 464 or 465 steps. Other views change the target but leave the switches alone.
    if (view.mode == COCKPIT::VIEW_COCKPIT) {
        view.padlockPlane = kind == PADLOCK_KIND::PLANE;
        view.padlockTank = kind == PADLOCK_KIND::TANK;
        view.padlockBuilding = kind == PADLOCK_KIND::BUILDING;
    }
}

}  // namespace

PLANES::PLANE* PickPlaneTarget(const PLANES::PLANE& player, int kind) {
    const CANDIDATES c = Candidates(player, kind);
    const MISSION_LOOP::TARGET_VIEW view = TargetView(player);
    return Found(kind, PlaneOf(c, kind == 1 ? MISSION_LOOP::PickHostilePlaneTarget(c.list, true, view)
                                            : MISSION_LOOP::PickFriendlyPlaneTarget(c.list, view)));
}

PLANES::PLANE* StepPlaneTarget(const PLANES::PLANE& player, int kind, const PLANES::PLANE* current,
                               bool forwards) {
    const CANDIDATES c = Candidates(player, kind);
    // Stays null when current is no longer in the list, for instance after leaving it; the step
    // then runs as one without a current plane.
    const MISSION_LOOP::TARGET_PLANE* from = nullptr;
    for (std::size_t i = 0; i < c.planes.size(); ++i)
        if (c.planes[i] == current)
            from = &c.values[i];
    // Both lists are stepped inside the view cone, as the padlock picks.
    return Found(
        kind, PlaneOf(c, MISSION_LOOP::SelectNextTarget(c.list, from, true, TargetView(player), forwards)));
}

INTERFACE_OBJECT* TankTarget(const PLANES::PLANE& player, const INTERFACE_OBJECT* current) {
    const MISSION_LOOP::TARGET_VIEW view = TargetView(player);
    const std::vector<MISSION_LOOP::TARGET_TANK> tanks = TankList(player, view);
    const float range = TankRange();
    // The tank list is new at each call, so the current tank is found again by its address before
    // its range and place are judged.
    const MISSION_LOOP::TARGET_TANK* kept = Listed(tanks, current);
    if (kept != nullptr && MISSION_LOOP::TankQualifies(*kept, view, range))
        return ObjectOf(kept);
    return ObjectOf(MISSION_LOOP::PickTankTarget(tanks, view, range));
}

INTERFACE_OBJECT* StepTankTarget(const PLANES::PLANE& player, const INTERFACE_OBJECT* current,
                                 bool forwards) {
    const MISSION_LOOP::TARGET_VIEW view = TargetView(player);
    const std::vector<MISSION_LOOP::TARGET_TANK> tanks = TankList(player, view);
    return ObjectOf(
        MISSION_LOOP::SelectTankTarget(tanks, Listed(tanks, current), view, TankRange(), forwards));
}

MISSION_LOOP::PROGRAM_BUILDING_TARGETS& ProgramBuildingTargets() {
    static MISSION_LOOP::PROGRAM_BUILDING_TARGETS targets;
    return targets;
}

bool RunTargetKey(int command) {
    // The object view has to be asked first, because it shares 464 and 465 with the padlock and
    // takes them while it is shown.
    if (RunObjectViewKey(command))
        return true;
    if (command < 461 || command > 465)
        return false;
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    // The key is still reported as handled without a player's plane, though no target changes.
    if (player == nullptr)
        return true;
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    const bool forwards = command != 462 && command != 465;
    const bool ground = command == 464 || command == 465;
    // The tank switch is tested before the building switch. With neither on, 464 and 465 go on to
    // the plane step below, like 461 and 462.
    if (ground && view.padlockTank) {
        Padlock(StepTankTarget(*player, view.second, forwards), PADLOCK_KIND::TANK);
        return true;
    }
    if (ground && view.padlockBuilding) {
        Padlock(ProgramBuildingTargets().Step(player->GetPosition(), player->GetSideMask(), view.second,
                                              forwards),
                PADLOCK_KIND::BUILDING);
        return true;
    }
    const int kind = command == 463 ? 2 : 1;
    // A padlock on something other than a plane gives null here, so the step starts without a
    // current plane.
    auto* current = dynamic_cast<PLANES::PLANE*>(view.second);
    Padlock(StepPlaneTarget(*player, kind, current, forwards), PADLOCK_KIND::PLANE);
    return true;
}

void CAMP_CHANGE_TARGETS::Receive(UI::EVENT_LOBBY_CHANGE_CAMP&) {
    COCKPIT::View().second = nullptr;
    ProgramBuildingTargets().Clear();
}

}  // namespace SORTIE
