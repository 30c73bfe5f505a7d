#pragma once

// AI::UNITI: a computer unit as the AI framework sees it (a plane, a group
// of planes, a ground unit). So far its name, side and position; the task
// stack and the rest come with the AI subsystem. Every unit is in the unit
// tree (unit_tree.h) from its construction to its destruction, under the
// handle Handle() answers.

#include <cstdint>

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

private:
    std::uint32_t handle_ = 0;
};

}  // namespace AI
