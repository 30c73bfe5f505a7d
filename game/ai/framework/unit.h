#pragma once

// AI::UNITI: a computer unit as the AI framework sees it (a plane, a group
// of planes, a ground unit, a marker). It carries a stack of tasks
// (task.h) of which only the top one acts; a new unit's stack holds only
// the shared idle task. Every unit is in the unit tree (unit_tree.h) from
// its construction to its destruction, under the handle Handle() answers.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace AI {

class GUNTARGET;
class TASKI;
class UNITFACTORYI;

// What a unit is to the framework (GetAIKind).
enum AI_KIND : int {
    kAiKindRoadCar = -1,  // road and rail cars and trailers
    kAiKindGround = 1,    // ground objects and scenes
    kAiKindUnit = 2,      // planes, tanks, ships, soldiers, trains and their groups
    kAiKindMarker = 3,    // marker units
    kAiKindShipGroup = 4,
};

class UNITI {
public:
    UNITI();
    UNITI(const UNITI&) = delete;
    UNITI& operator=(const UNITI&) = delete;
    virtual ~UNITI();

    virtual const char* GetName() const = 0;
    virtual int GetSide() const = 0;
    virtual VECTOR3 GetPosition() const = 0;
    // The unit's forward direction.
    virtual VECTOR3 GetDirection() const { return VECTOR3{0, 1, 0}; }
    // The unit's kind as a class name ("PLANE" for a plane).
    virtual const char* GetClassName() const { return ""; }
    // The unit enters the world (placed at its start) and leaves it.
    virtual void Activate() {}
    virtual void Deactivate() {}

    // ---- the unit as tasks see it ----
    // Called after a task was pushed and started.
    virtual void OnTaskStackChanged() {}
    // Bit s set when side s is hostile; by default the hostility row of
    // the unit's side.
    virtual std::uint32_t GetEnemyMask() const;
    // The size radius in metres (a marker's goal or keep radius).
    virtual float GetRadius() const { return 0.0f; }
    // The unit's type; null for a unit no type made.
    virtual UNITFACTORYI* GetInfo() const { return nullptr; }
    // The group this unit belongs to, and a group's members in order.
    virtual UNITI* GetGroup() const { return nullptr; }
    virtual UNITI* GetFirstMember() const { return nullptr; }
    virtual UNITI* GetLastMember() const { return nullptr; }
    virtual UNITI* GetNextMember() const { return nullptr; }
    virtual UNITI* GetPrevMember() const { return nullptr; }
    // The unit representing this one: itself, a group's first member.
    virtual UNITI* GetLeader() { return this; }
    // Destroys the unit through its type (nothing without one).
    virtual void Destroy();
    virtual int GetUnitCount() const { return 1; }
    virtual int GetAIKind() const { return kAiKindUnit; }
    // Whether the unit can take tasks.
    virtual bool IsAlive() const { return true; }
    // What guns aim at when they aim at this unit; null when nothing.
    virtual GUNTARGET* GetGunTarget() { return nullptr; }

    TASKI* TopTask() const { return top_; }
    const char* GetTaskName() const;
    virtual bool CanInterruptTask() const;
    // 0 pushed, 1 refused or failed, 2 no factory of the kind took it.
    // Kind 0 empties the stack.
    int PushTaskOfKind(int kind, void* param);
    // Ends the top task; the kind of the new top task (0: idle). Popping
    // the last task posts the task code 3.
    int PopTask();
    // The task that really acts: player-driven and movement tasks over
    // another task leave that one acting.
    TASKI* FindActiveTask() const;
    // Delivers a message about this unit to the top task of the sender's
    // group, or of the sender (this unit when null).
    void PostTaskMessage(int type, void* payload, UNITI* sender);
    bool IsEnemyOf(const UNITI& other) const;

    // The unit's handle in the unit tree; 0 when the tree was full.
    std::uint32_t Handle() const { return handle_; }

    // ---- what followers of a unit ask of it ----
    // The leader of the unit's group; null when it leads none or has none.
    virtual UNITI* GetGroupLeader() { return nullptr; }
    // The kind and target of the unit's active task (false: idle).
    virtual bool FindActiveTask(int& kind, const void*& target) const;
    // Told once when the unit is removed as a gun target, and at the
    // latest when the unit goes; a watcher is dropped when told.
    class REMOVAL_WATCHER {
    public:
        virtual void OnGunTargetRemoved(UNITI& unit) = 0;

    protected:
        ~REMOVAL_WATCHER() = default;
    };
    void AddRemovalWatcher(REMOVAL_WATCHER& watcher);
    void RemoveRemovalWatcher(REMOVAL_WATCHER& watcher);
    void NotifyGunTargetRemoved();

    // ---- the unit's creator ----
    // What made the unit, told when a strategy is done with it (a member
    // out of action, the last one home); it may be told more than once.
    class CREATOR {
    public:
        virtual void UnitReported(UNITI& unit) = 0;

    protected:
        ~CREATOR() = default;
    };
    // The creator outlives the unit or is cleared before it goes.
    void SetCreator(CREATOR* creator) { creator_ = creator; }
    CREATOR* Creator() const { return creator_; }
    // The unit hands itself to its creator; nothing without one.
    void ReportToCreator() {
        if (creator_ != nullptr)
            creator_->UnitReported(*this);
    }

private:
    friend class TASKFACTORYI;
    friend class DUMMYTASKFACTORY;
    // Steps 4 to 7 of a push: the task goes on top and starts.
    void PutOnTop(TASKI* task);

    TASKI* top_;
    std::uint32_t handle_ = 0;
    std::vector<REMOVAL_WATCHER*> removalWatchers_;
    CREATOR* creator_ = nullptr;
};

}  // namespace AI
