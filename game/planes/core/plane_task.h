#pragma once

// A task on a plane's task stack, as the AI framework gives it: its kind
// (0 "None", 1 "Uzer", 2 "Goto", 3 "Attack", 4 "Defence", 5 "NAction"), its
// name, whether it may be interrupted, and its update, run once a
// regulation for the task on top.

namespace PLANES {

class PLANE;

class PLANE_TASK {
public:
    virtual ~PLANE_TASK() = default;
    virtual int Kind() const = 0;
    virtual const char* Name() const = 0;
    virtual bool IsInterruptible() const { return true; }
    virtual void Update(PLANE& plane) = 0;
};

}  // namespace PLANES
