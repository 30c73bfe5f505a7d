#pragma once

// The player's autopilot: PT_PLAYER (made by PLNPLAYERFACTORY) flies the
// player's own plane as a free hunter. It attacks a ground target near
// the plane when the 'Attack' search gives one, else flies toward the
// nearest hostile scene (a point 2500 ahead to the left when there is
// none), and lands once fuel, weapons or time run out. Its end hands the
// controls back to the player. The console command "AutoPlayer" gives it
// to the player's plane; it is refused while a network session is
// connected, since it would put a computer pilot into an online arena.

#include "pilots/tasks/task_bases.h"

namespace PILOTS {

class PT_PLAYER final : public PLANE_TASK {
public:
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override { return "AutoPlayer"; }
    void Start(TASK_PLANE* plane) override;
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE* plane) override;

    // The last scene flown to, which the scene search skips.
    AI::UNITI* lastScene = nullptr;

private:
    void Hunt(TASK_PLANE& plane);
    void FlyOn(TASK_PLANE& plane);
};

class PLNPLAYERFACTORY final : public PLANE_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNPLAYERFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void*) override { return IsPlaneUnit(unit) ? 0 : 2; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new PT_PLAYER(*this); }
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

// The nearest hostile scene unit to the plane other than the one skipped,
// or null. The program's scenes unless a test sets its own.
using HOSTILE_SCENE_FINDER = AI::UNITI* (*)(AI::UNITI& plane, const AI::UNITI* skip);
HOSTILE_SCENE_FINDER& HostileSceneFinder();

// The command: its reply is "Set AutoPlayer()" when the task was pushed,
// else "Cant Set AutoPlayer()" (or the refusal while connected).
void AutoPlayerCommand();
void StartAutoPlayerCommand();
void StopAutoPlayerCommand();

}  // namespace PILOTS
