#pragma once

// AI::UNITI: a computer unit as the AI framework sees it (a plane, a group
// of planes, a ground unit). So far its name, side and position; the task
// stack and the rest come with the AI subsystem. Every unit is in the unit
// tree (unit_tree.h) from its construction to its destruction, under the
// handle Handle() answers.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace AI {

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

    // The unit's handle in the unit tree; 0 when the tree was full.
    std::uint32_t Handle() const { return handle_; }

    // ---- what followers of a unit ask of it ----
    // The leader of the unit's group; null when it leads none or has none.
    virtual UNITI* GetGroupLeader() { return nullptr; }
    // The kind and target of the unit's active task (false: no task).
    virtual bool FindActiveTask(int& /*kind*/, const void*& /*target*/) const { return false; }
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

private:
    std::uint32_t handle_ = 0;
    std::vector<REMOVAL_WATCHER*> removalWatchers_;
};

}  // namespace AI
