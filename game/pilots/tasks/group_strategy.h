#pragma once

// What every group strategy shares: its suspension clears the members'
// stacks; its end does so too and sends the group home (the return-to-base
// strategy) when nothing lies below; a strategy asks the order below it
// with code 5 whether it may go on; a plane reporting itself out of action
// (code 4) leaves the group for the list of planes out of action, and when
// it led, the next member's top task ends so the strategy takes it as the
// new idle leader.

#include "core/maths/vector.h"

namespace AI {
class TASKI;
class UNITI;
}  // namespace AI

namespace PILOTS {

class TASK_GROUP;

void ClearMemberTasks(TASK_GROUP& group);
void FinishGroupStrategy(TASK_GROUP& group);
// Sends code 5 to the task below `self` on the group's stack: true while
// the answer stays 5.
bool MayGoOn(const AI::TASKI& self, AI::UNITI* sender);
void TakeOutOfAction(TASK_GROUP& group, AI::UNITI& plane);
// True when the member's top task is the idle task.
bool IsIdle(const AI::UNITI& unit);
// A strategy's start with the group in formation 0 behind its leader: the
// members' stacks cleared, every member after the first flying to its slot.
void StartInFormation(TASK_GROUP& group);
// The group's fly-to pushed toward the point (world) with the radius; true when it went on.
bool PushGroupFlyTo(TASK_GROUP& group, const VECTOR3& at, float radius);
// Every member's stack emptied and the plane task of the named factory
// pushed on it with the parameter (nothing pushed without that factory).
void OrderEveryMember(TASK_GROUP& group, const char* factoryName, void* param);
// Some member's top task is an attack (kind 3).
bool AnyMemberAttacks(const TASK_GROUP& group);
// The horizontal unit vector u from the point to the aim; the distance.
float HorizontalToward(const VECTOR3& from, const VECTOR3& to, float u[2]);

}  // namespace PILOTS
