#pragma once

// The current world: the one loaded world (the game's terrain world derives
// from WORLD) that engine and game code reach without holding a pointer. The
// world owns its scenes and renders them in RenderFrame; its own controllers
// step before (Process) and after (ProcessEx, step 0) every frame.
//
//     WORLD::SetCurrent(world);       // the world loader
//     WORLD::RenderCurrentFrame();    // once per frame
//     WORLD::DestroyCurrent();        // at unload

#include "core/containers/pooled_list.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "core/text/strings.h"

class OBJECT;
class WORLD;

// The extended-step ids of world controllers: 0 after the world is drawn.
enum WORLDPROCESSEXID : int { WORLD_AFTER_RENDER = 0 };
using WORLD_CONTROLLER = CONTROLLER<WORLD, WORLDPROCESSEXID>;

// What a segment test against the world's objects reports.
struct WORLD_OBJECT_HIT {
    VECTOR3 point{0, 0, 0};
    VECTOR3 normal{0, 0, 0};
    float distance = 0.0f;
    int part = -1;
};

class WORLD {
public:
    WORLD() = default;
    WORLD(const WORLD&) = delete;
    WORLD& operator=(const WORLD&) = delete;
    // Deletes the controllers still listed (without detaching them).
    virtual ~WORLD();

    virtual float GetGroundHeight(const VECTOR3& point) = 0;
    // The height with the ground normal and the surface kind under the point.
    virtual float GetGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, int& surface) = 0;
    // The first ground hit of the segment; false for none.
    virtual bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                                  int& surface) = 0;
    // The object of the world hit by the segment (leaving out one object),
    // with its name; null here.
    virtual OBJECT* IntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                                     CORE::STRING& name, OBJECT* leaveOut, int flags, float radius);
    // Renders the world's scenes.
    virtual void RenderFrame() = 0;
    // The world matrix of the camera the world renders through (its row 3 the
    // eye); false when it has none.
    virtual bool GetCameraMatrix(MATRIX4& out) const {
        (void)out;
        return false;
    }

    // Appends a clone of the controller, attached to this world.
    void AddController(const WORLD_CONTROLLER& controller);
    // Detaches (OnDetach, then the listener) and deletes the controller.
    void RemoveController(CORE::LIST<WORLD_CONTROLLER*>::NODE* node);

    CORE::LIST<WORLD_CONTROLLER*> controllers;

    static void SetCurrent(WORLD* world);
    static WORLD* GetCurrent();
    // Removes every controller, deletes the world, leaves none current.
    static void DestroyCurrent();
    // Process of the controllers (the first answering 0 is removed and ends
    // the walk), RenderFrame, then ProcessEx likewise.
    static void RenderCurrentFrame();

    // Queries of the current world, which must exist.
    static float CurrentGroundHeight(const VECTOR3& point);
    static float CurrentGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, int& surface);
    static bool CurrentIntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point,
                                        VECTOR3& normal, int& surface);
    static OBJECT* CurrentIntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                                           CORE::STRING& name, OBJECT* leaveOut, int flags, float radius);
    // The same without the name.
    static OBJECT* CurrentIntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                                           OBJECT* leaveOut, int flags, float radius);
};
