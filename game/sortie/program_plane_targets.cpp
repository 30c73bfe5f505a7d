/*
 * Picks a plane target for the player from the running mission. Each candidate plane is copied
 * into a plain record for the target rules, filtered by side, and judged against the player's
 * place and the last camera; the chosen record's id then leads back to the plane. Nothing is kept
 * between calls.
 */
#include "sortie/program_plane_targets.h"

#include <vector>

#include "cockpit/view_camera.h"
#include "mission/mission.h"
#include "mission/target_selection.h"
#include "planes/plane.h"
#include "world/defs/current_definitions.h"
#include "world/defs/game_def.h"

namespace SORTIE {

namespace {

MISSION_LOOP::POSITION Position(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

MISSION_LOOP::TARGET_PLANE TargetPlaneOf(const PLANES::PLANE& plane, int id) {
    MISSION_LOOP::TARGET_PLANE target;
    // The plane's index in the caller's candidate list, by which the pick is turned back into a
    // plane.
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
        // The cloud values keep their defaults here, and the padlock range is that of a
        // default-built definition.
        view.definition = false;
        view.padlock = GAME_DEF{}.rangePadlock;
    }
    view.player = Position(player.GetPosition());
    view.playerInCloud = player.InClouds();
    const MATRIX4& camera = COCKPIT::LastViewMatrix();
    view.camera = {camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    view.axis = {camera.m[2][0], camera.m[2][1], camera.m[2][2]};
    return view;
}

}  // namespace

PLANES::PLANE* PickPlaneTarget(const PLANES::PLANE& player, int kind) {
    MISSION* mission = MISSION::Current();
    if (mission == nullptr || (kind != 1 && kind != 2))
        return nullptr;
    // The candidates in the mission's lists, each with its values.
    std::vector<PLANES::PLANE*> planes;
    // Both lists are gathered whole, because the side is decided below by masks and not by the
    // list a plane stands in. The player's own plane is left out.
    for (const REGISTRY_LIST* list :
         {&mission->Registry().playerSidePlanes, &mission->Registry().otherSidePlanes})
        for (INTERFACE_OBJECT* object : list->Objects())
            if (auto* plane = dynamic_cast<PLANES::PLANE*>(object); plane != nullptr && plane != &player)
                planes.push_back(plane);
    // The values first, whole, so the list's pointers into them stay put.
    std::vector<MISSION_LOOP::TARGET_PLANE> values;
    values.reserve(planes.size());
    for (std::size_t i = 0; i < planes.size(); ++i)
        values.push_back(TargetPlaneOf(*planes[i], static_cast<int>(i)));
    MISSION_LOOP::TARGET_LIST list;
    const int playerMask = player.GetSideMask();
    // Sharing one side bit makes a plane friendly. With a player mask of 1, a plane of mask 2
    // gives 0 and is listed for kind 1, while one of mask 3 is listed for kind 2.
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (((planes[i]->GetSideMask() & playerMask) != 0) == (kind == 2))
            list.push_back(&values[i]);
    const MISSION_LOOP::TARGET_VIEW view = TargetView(player);
    const MISSION_LOOP::TARGET_PLANE* found = kind == 1
                                                  ? MISSION_LOOP::PickHostilePlaneTarget(list, true, view)
                                                  : MISSION_LOOP::PickFriendlyPlaneTarget(list, view);
    // The records end with this call; the returned plane is the mission's, and the caller must not
    // delete it.
    return found != nullptr ? planes[static_cast<std::size_t>(found->id)] : nullptr;
}

}  // namespace SORTIE
