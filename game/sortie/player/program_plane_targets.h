#pragma once

// The player's plane targets in the program: the planes of the mission's
// hostile and friendly lists, sorted nearest first at each pick and step, as the
// target rules read them (position, side, clouds, state, in play), the
// arena's padlock range and cloud layer, and the view camera's place and
// viewing axis; the hostile target is the pick inside the view cone when
// one lies there (else the nearest in range), the friendly one the nearest
// in range, each only when the player sees out of the clouds. The target
// keys step through the lists.

#include "base/events/camp_change_event.h"
#include "base/events/receivers.h"

class INTERFACE_OBJECT;

namespace MISSION_LOOP {
class PROGRAM_BUILDING_TARGETS;
}

namespace PLANES {
class PLANE;
}

namespace SORTIE {

// kind 1: a plane of the other sides, 2: one of the player's; null when
// none qualifies.
PLANES::PLANE* PickPlaneTarget(const PLANES::PLANE& player, int kind);
// The plane after (forwards) or before current in the kind's list, nearest
// first, wrapping once (current itself again when it is the only one); the
// list's end or the pick without current; null when none qualifies.
PLANES::PLANE* StepPlaneTarget(const PLANES::PLANE& player, int kind, const PLANES::PLANE* current,
                               bool forwards);
// The tank target among the computer tanks of the sides hostile to the
// player's, nearest first, within the arena's tank padlock range (none
// while the player is inside the clouds): current while it still
// qualifies, else the nearest.
INTERFACE_OBJECT* TankTarget(const PLANES::PLANE& player, const INTERFACE_OBJECT* current);
// The tank after (forwards) or before current, wrapping once; without
// current (or one no longer listed) the list's end or the pick.
INTERFACE_OBJECT* StepTankTarget(const PLANES::PLANE& player, const INTERFACE_OBJECT* current, bool forwards);
// The program's building target (the padlock's and the target keys').
MISSION_LOOP::PROGRAM_BUILDING_TARGETS& ProgramBuildingTargets();
// The target keys: 461 and 464 the next hostile plane, 462 and 465 the
// previous one, 463 the next friendly one, each after the padlock's plane;
// with the tank (building) padlock on, 464 and 465 step the tank (building)
// target instead. The
// target found becomes the padlock's (outside the stationary views 9 and
// 10), padlocked in the cockpit view. Key 221 shows the tank group in the
// object view (program_object_view.h), where 464 and 465 step its subject.
// False for any other command.
bool RunTargetKey(int command);

// The player's change of camp clears the targets of the old camp: the
// padlock's (the plane or tank target) and the building target. The
// mission makes its plane lists again for the camp (MISSION::OnChangeCamp);
// the tank list is made by the player's side at each pick.
class CAMP_CHANGE_TARGETS : public GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP> {
public:
    void Receive(UI::EVENT_LOBBY_CHANGE_CAMP& event) override;
};

}  // namespace SORTIE
