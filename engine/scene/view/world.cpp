/*
 * Keeps one process-wide pointer to the current world and runs each frame around it: controllers
 * step, the world draws, controllers step again. The static queries forward to the current world's
 * virtual methods, so SetCurrent must have run before them, while RenderCurrentFrame and
 * DestroyCurrent simply return when there is no world. The frame walks and DestroyCurrent both
 * drop controllers through RemoveController, so OnDetach and the listener run on either path.
 */
#include "scene/view/world.h"

#include "console/output/performance_counters.h"

namespace {

// Returns the pointer by reference so that SetCurrent and DestroyCurrent can assign it. The local
// static is null until the first SetCurrent.
WORLD*& Current() {
    static WORLD* world = nullptr;
    return world;
}

CONSOLE::PERF_COUNTER& Counter(CONSOLE::PERF_COUNTER_ID id) {
    return CONSOLE::GetPerfCounter(id);
}

// Steps the controllers; the first that answers 0 is removed and ends the walk.
template <class STEP>
void Walk(WORLD& world, STEP step) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_WORLD_CONTROLLERS));
    for (auto* node = world.controllers.First(); node != nullptr; node = node->Next()) {
        if (step(*node->value) == 0) {
            // The node is gone after this, so node->Next() can't be read and the walk has to stop.
            // With controllers A, B, C and B answering 0, C misses this step but the walk after it
            // reaches C again.
            world.RemoveController(node);
            return;
        }
    }
}

}  // namespace

WORLD::~WORLD() {
    controllers.DeleteAll();
}

OBJECT* WORLD::IntersectObjects(const VECTOR3&, const VECTOR3&, WORLD_OBJECT_HIT&, CORE::STRING&, OBJECT*,
                                int, float) {
    return nullptr;
}

void WORLD::AddController(const WORLD_CONTROLLER& controller) {
    WORLD_CONTROLLER* copy = controller.Clone();
    controllers.PushBack(copy);
    // The list holds the clone, not the caller's object. The flag is set before Attach, so code
    // that Attach runs already sees the controller as attached.
    copy->attached = 1;
    copy->Attach(*this);
}

void WORLD::RemoveController(CORE::LIST<WORLD_CONTROLLER*>::NODE* node) {
    WORLD_CONTROLLER* controller = node->value;
    // The callbacks run before the node is deleted, so OnDetach and the listener still get a live
    // controller.
    if (controller->attached) {
        controller->OnDetach(*this);
        if (controller->listener != nullptr)
            controller->listener->OnControllerDetached(controller, *this);
    }
    controllers.DeleteNode(node);
}

void WORLD::SetCurrent(WORLD* world) {
    Current() = world;
}

WORLD* WORLD::GetCurrent() {
    return Current();
}

void WORLD::DestroyCurrent() {
    WORLD* world = Current();
    if (world == nullptr)
        return;
    while (!world->controllers.IsEmpty()) world->RemoveController(world->controllers.First());
    // Cleared only after the controllers are gone, so their OnDetach can still use GetCurrent, and
    // before the delete, so the destructor no longer finds a dying world there.
    Current() = nullptr;
    delete world;
}

void WORLD::RenderCurrentFrame() {
    WORLD* world = Current();
    if (world == nullptr)
        return;
    Walk(*world, [world](WORLD_CONTROLLER& controller) { return controller.Process(*world); });
    world->RenderFrame();
    Walk(*world,
         [world](WORLD_CONTROLLER& controller) { return controller.ProcessEx(*world, WORLD_AFTER_RENDER); });
}

float WORLD::CurrentGroundHeight(const VECTOR3& point) {
    return Current()->GetGroundHeight(point);
}

float WORLD::CurrentGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, int& surface) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_WORLD_GROUND_LEVEL_PREC));
    return Current()->GetGroundHeightNormal(point, normal, surface);
}

bool WORLD::CurrentIntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                                    int& surface) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_WORLD_INTERSECT_MONOLITH));
    return Current()->IntersectSegment(start, end, point, normal, surface);
}

OBJECT* WORLD::CurrentIntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                                       CORE::STRING& name, OBJECT* leaveOut, int flags, float radius) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_WORLD_INTERSECT_OBJECT));
    return Current()->IntersectObjects(start, end, hit, name, leaveOut, flags, radius);
}

OBJECT* WORLD::CurrentIntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                                       OBJECT* leaveOut, int flags, float radius) {
    // Receives the object's name and is dropped on return.
    CORE::STRING name;
    return CurrentIntersectObjects(start, end, hit, name, leaveOut, flags, radius);
}
