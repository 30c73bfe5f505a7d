/*
 * Builds, copies, walks and destroys trees of scene objects. An object owns its render object,
 * children and controllers, and most operations handle the object itself first and then recurse
 * into the children. Bounds travel upwards: a child hands its box over in its parent's space,
 * where it is merged. Segments travel downwards through inverse local matrices, and hits come back
 * up through the local ones. Changing a local matrix clears only that object's own cache flags, so
 * readers of the world matrix must check the whole parent chain.
 */
#include "scene/objects/scene_object.h"

#include <algorithm>
#include <cmath>

#include "console/output/performance_counters.h"
#include "core/memory/fixed_pool.h"
#include "core/text/text.h"
#include "scene/objects/scene_maths.h"
#include "scene/view/scene.h"

namespace {

CORE::FIXED_POOL& ObjectPool() {
    // Made on first use and kept: objects may be freed by static destructors.
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(OBJECT), 64);
    return *pool;
}

CONSOLE::PERF_COUNTER& Counter(CONSOLE::PERF_COUNTER_ID id) {
    return CONSOLE::GetPerfCounter(id);
}

}  // namespace

OBJECT_DATA::OBJECT_DATA(const MATRIX4& local, const PARAMS& params)
    : localMatrix(local), parameters(params) {}

const CORE::STRING& OBJECT::RootName() {
    static const CORE::STRING name("Corpus Dei");
    return name;
}

const CORE::STRING& OBJECT::RootIntentionName() {
    static const CORE::STRING name("Corpus Dei Intention");
    return name;
}

OBJECT::OBJECT(const MATRIX4& local, const PARAMS& params) : OBJECT_DATA(local, params) {}

OBJECT::OBJECT(const OBJECT& source) : OBJECT_DATA(MATRIX4::Identity, PARAMS()) {
    // The destructor does not run for an object whose constructor throws, so whatever was already
    // copied has to be released here before the exception goes on.
    try {
        Assign(source);
    } catch (...) {
        DestroyContents();
        throw;
    }
}

OBJECT::~OBJECT() {
    DestroyContents();
    SCENE::ForgetPendingChanges(this);
}

void OBJECT::DestroyContents() {
    // Timed once for a whole tree: the counter nests, so destroying the
    // children reads no clock.
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_OBJECT_DA));
    // Controllers are removed first because removal hands them this object, whose children and
    // render object still exist at that point.
    controllers.RemoveAll(*this);
    DeleteChildren();
    SetRenderObject(nullptr);
    // Controllers added while the parts above were destroyed.
    controllers.RemoveAll(*this);
}

void* OBJECT::operator new(std::size_t) {
    return ObjectPool().Alloc();
}

void OBJECT::operator delete(void* block) noexcept {
    if (block)
        ObjectPool().Free(block);
}

void OBJECT::Assign(const OBJECT& source) {
    // Without this test, self-assignment would delete the very children that are about to be
    // copied.
    if (&source == this)
        return;
    // Timed once for a whole tree (the children's copies nest inside).
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_OBJECT_CA));
    id = source.id;
    // The clone is made before SetRenderObject deletes the old render object, so a Clone that
    // throws leaves the old one in place.
    SetRenderObject(source.robject ? source.robject->Clone() : nullptr);
    clipFlag = source.clipFlag;
    localMatrix = source.localMatrix;
    worldMatrix = source.worldMatrix;
    inverseLocalMatrix = source.inverseLocalMatrix;
    DeleteChildren();
    // The copy constructor calls Assign again, so this one line copies the whole subtree;
    // AdoptChild then sets the parent of each copy.
    for (OBJECT* child : source.children) AdoptChild(new OBJECT(*child));
    std::copy(source.corners, source.corners + 8, corners);
    radius = source.radius;
    centre = source.centre;
    boundsValid = source.boundsValid;
    parameters = source.parameters;
    // A copy starts shown, with nothing cached, under its own parent.
    hideSet.Clear();
    worldCached = 0;
    inverseCached = 0;
    // Controllers come last, since Attach may run at once and must find the matrices, children and
    // parameters already copied.
    CopyControllersFrom(source);
}

void OBJECT::CopyControllersFrom(const OBJECT& source) {
    controllers.RemoveAll(*this);
    for (OBJECT_CONTROLLER* controller : source.controllers) {
        CONTROLLER_LIST::NODE* node = controllers.PushBack(*controller);
        if (controller->attached) {
            // The flag is set before the call, and the node is not touched afterwards, because a
            // controller may remove itself while attaching.
            node->value->attached = 1;
            node->value->Attach(*this);
        }
    }
}

void OBJECT::SetRenderObject(ROBJECT* renderObject) {
    // Deleting null does nothing, so this also serves an object that has no render object yet;
    // passing null just drops the current one.
    delete robject;
    robject = renderObject;
}

void OBJECT::SetLocalMatrix(const MATRIX4& local) {
    localMatrix = local;
    worldCached = 0;
    inverseCached = 0;
}

OBJECT* OBJECT::AddChild(const OBJECT& source) {
    return AdoptChild(new OBJECT(source));
}

// Ownership passes at the call, even on failure: if the list cannot grow, the child is destroyed
// before the exception leaves, so the caller must not delete it as well. The parent link is set
// only once the child is in the list.
OBJECT* OBJECT::AdoptChild(OBJECT* child) {
    try {
        children.PushBack(child);
    } catch (...) {
        delete child;
        throw;
    }
    child->parent = this;
    return child;
}

int OBJECT::RemoveChild(OBJECT* child) {
    int removed = 0;
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (*it == child) {
            children.Erase(it.Node());
            ++removed;
        }
    }
    // The delete waits until every node is unlinked, so a child listed twice is still destroyed
    // once, and the list holds no pointer to it while its destructor runs.
    if (removed)
        delete child;
    return removed;
}

void OBJECT::DeleteChildren() {
    children.DeleteAll();
}

void OBJECT::SetHiddenBy(bool hide, HIDE_KEY key) {
    // Only a switch between shown and hidden goes further. With keys A and B both hiding, adding B
    // or releasing A alone changes nothing below; releasing the last one does.
    if (!ChangeHideSet(hideSet, hide, key))
        return;
    worldCached = 0;
    NotifyHiddenChange(!hideSet.IsEmpty());
}

// Tells the render objects of the subtree but leaves the descendants' hide sets alone, which is
// why IsHidden has to look at the ancestors too.
void OBJECT::NotifyHiddenChange(bool hidden) {
    if (robject)
        robject->SetHidden(hidden);
    for (OBJECT* child : children) child->NotifyHiddenChange(hidden);
}

bool OBJECT::IsHidden() const {
    for (const OBJECT* object = this; object; object = object->parent) {
        if (!object->hideSet.IsEmpty())
            return true;
    }
    return false;
}

MATRIX4& OBJECT::GetWorldMatrix(MATRIX4& out) const {
    bool current = true;
    // One stale ancestor is enough to reject the cached matrix, because a moved parent does not
    // clear the flags of its children.
    for (const OBJECT* object = this; object && current; object = object->parent)
        current = object->worldCached != 0;
    if (current) {
        out = worldMatrix;
        return out;
    }
    // With row vectors the own matrix comes first and each ancestor is multiplied on the right. A
    // child at x = 1 under an unrotated parent at x = 5 ends at x = 6.
    out = localMatrix;
    for (const OBJECT* object = parent; object; object = object->parent)
        MatrixMultiplyBy(out, object->localMatrix);
    return out;
}

void OBJECT::SetDirectionUp(const VECTOR3& forward, const VECTOR3& up) {
    BuildMatrixFromDirectionUp(localMatrix, forward, up);
    worldCached = 0;
    inverseCached = 0;
}

OBJECT* OBJECT::GetRoot() {
    OBJECT* object = this;
    while (object->parent) object = object->parent;
    return object;
}

void OBJECT::CollectRenderObjects(const char* pattern, OBJECTS& out) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_FIND_OBJECTS_RECURSE));
    if (robject && CORE::MatchWildcard(pattern, robject->name.c_str()))
        out.Add(this);
    for (OBJECT* child : children) child->CollectRenderObjects(pattern, out);
}

void OBJECT::CollectById(int wanted, OBJECTS& out) {
    if (id == wanted)
        out.Add(this);
    for (OBJECT* child : children) child->CollectById(wanted, out);
}

void OBJECT::CollectControllers(const char* pattern, CONTROLLERS& out) {
    for (OBJECT_CONTROLLER* controller : controllers) {
        if (CORE::MatchWildcard(pattern, controller->GetTypeName().c_str()))
            out.Add(controller);
    }
    for (OBJECT* child : children) child->CollectControllers(pattern, out);
}

int OBJECT::RemoveControllers(const char* pattern) {
    int removed = 0;
    for (auto it = controllers.begin(); it != controllers.end(); ++it) {
        if (CORE::MatchWildcard(pattern, (*it)->GetTypeName().c_str())) {
            controllers.Remove(it.Node(), *this);
            ++removed;
        }
    }
    for (OBJECT* child : children) removed += child->RemoveControllers(pattern);
    return removed;
}

int OBJECT::DetachAllControllers() {
    int removed = controllers.RemoveAll(*this);
    for (OBJECT* child : children) removed += child->DetachAllControllers();
    return removed;
}

void OBJECT::AttachControllers() {
    // A constant controller may remove itself while attaching.
    for (CONTROLLER_LIST::NODE* node = controllers.First(); node;) {
        CONTROLLER_LIST::NODE* next = node->Next();
        OBJECT_CONTROLLER* controller = node->value;
        if (!controller->attached) {
            // Marked before the call, so that a nested pass over the list does not attach it a
            // second time, and because the controller may be gone when Attach returns.
            controller->attached = 1;
            controller->Attach(*this);
        }
        node = next;
    }
    for (OBJECT* child : children) child->AttachControllers();
}

void OBJECT::ProcessControllers() {
    for (CONTROLLER_LIST::NODE* node = controllers.First(); node; node = node->Next()) {
        if (!node->value->Process(*this)) {
            controllers.Remove(node, *this);
            // The removed node can no longer supply its successor, so the pass stops. With A, B, C
            // and B answering 0, C waits for the next call; the children are still processed in
            // this one.
            break;
        }
    }
    for (OBJECT* child : children) child->ProcessControllers();
}

// Works from the leaves up. The render object's box is already in this object's space, and each
// child reports its box in that same space, so they can be merged directly. The result is stored
// untransformed and handed out through localMatrix for the parent.
int OBJECT::UpdateBounds(VECTOR3 outCorners[8], float& outRadius, VECTOR3& outCentre) {
    boundsValid = 0;
    VECTOR3 min, max;
    float boxRadius = 0.0f;
    if (robject && robject->GetBoundingBox(min, max, boxRadius)) {
        SCENE_MATHS::BoxCorners(corners, min, max);
        radius = boxRadius;
        centre = SCENE_MATHS::Midpoint(min, max);
        boundsValid = 1;
    }
    for (OBJECT* child : children) {
        VECTOR3 childCorners[8], childCentre;
        float childRadius = 0.0f;
        if (!child->UpdateBounds(childCorners, childRadius, childCentre))
            continue;
        // The first box found is taken over as it is, corners possibly rotated; it becomes
        // axis-aligned only when another child is merged into it.
        if (!boundsValid) {
            std::copy(childCorners, childCorners + 8, corners);
            radius = childRadius;
            centre = childCentre;
            boundsValid = 1;
            continue;
        }
        VECTOR3 ownMin, ownMax, childMin, childMax;
        SCENE_MATHS::BoxAround(corners, ownMin, ownMax);
        SCENE_MATHS::BoxAround(childCorners, childMin, childMax);
        const VECTOR3 unionMin = {std::min(ownMin.x, childMin.x), std::min(ownMin.y, childMin.y),
                                  std::min(ownMin.z, childMin.z)};
        const VECTOR3 unionMax = {std::max(ownMax.x, childMax.x), std::max(ownMax.y, childMax.y),
                                  std::max(ownMax.z, childMax.z)};
        SCENE_MATHS::BoxCorners(corners, unionMin, unionMax);
        const VECTOR3 unionCentre = SCENE_MATHS::Midpoint(unionMin, unionMax);
        // The new sphere must reach the far side of both old ones, measured from the new centre.
        // Spheres of radius 1 at x = 0 and x = 4, with boxes from -1 to 1 and 3 to 5, give centre
        // 2 and radius max(2 + 1, 2 + 1) = 3. The old centre is needed here, so it is replaced
        // only afterwards.
        radius = std::max(SCENE_MATHS::FastDistance(unionCentre, centre) + radius,
                          SCENE_MATHS::FastDistance(unionCentre, childCentre) + childRadius);
        centre = unionCentre;
    }
    if (!boundsValid)
        return 0;
    GetWorldBoundingBox(outCorners, outRadius);
    SCENE_MATHS::TransformPoint(outCentre, centre, localMatrix);
    return 1;
}

// Despite the name, only localMatrix is applied, so the sphere is in the parent's space, which is
// world space just for a root. Without valid bounds the outputs are left untouched.
int OBJECT::GetWorldBoundingSphere(VECTOR3& outCentre, float& outRadius) const {
    if (boundsValid) {
        SCENE_MATHS::TransformPoint(outCentre, centre, localMatrix);
        outRadius = radius * SCENE_MATHS::ScaleOf(localMatrix);
    }
    return boundsValid;
}

int OBJECT::GetWorldBoundingBox(VECTOR3 outCorners[8], float& outRadius) const {
    if (boundsValid) {
        for (int i = 0; i < 8; ++i) SCENE_MATHS::TransformPoint(outCorners[i], corners[i], localMatrix);
        outRadius = radius * SCENE_MATHS::ScaleOf(localMatrix);
    }
    return boundsValid;
}

OBJECT* OBJECT::IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& hit, VECTOR3& normal,
                                 float probeRadius) {
    // A hidden object ends the search for its whole subtree, so children need not look at their
    // ancestors.
    if (!hideSet.IsEmpty())
        return nullptr;
    // The inverse is computed on the first query after a matrix change; code that writes
    // localMatrix directly must clear this flag.
    if (!inverseCached) {
        MatrixInverse(inverseLocalMatrix, localMatrix);
        inverseCached = 1;
    }
    VECTOR3 localStart, localEnd, probe;
    SCENE_MATHS::TransformPoint(localStart, start, inverseLocalMatrix);
    SCENE_MATHS::TransformPoint(localEnd, end, inverseLocalMatrix);
    TransformByMatrix3(probe, VECTOR3{probeRadius, probeRadius, probeRadius}, inverseLocalMatrix);
    // The probe has to be in the same space as the box radius it is compared with. Under a local
    // matrix that scales by 2, a probe of 1 becomes 0.5.
    const float localProbe = std::max({std::fabs(probe.x), std::fabs(probe.y), std::fabs(probe.z)});

    VECTOR3 direction;
    VectorDifference(direction, localEnd, localStart);
    const float lengthSquared = direction.VectorLengthSquared();
    // A segment this short has no usable direction to normalise; the children are skipped as well.
    if (lengthSquared <= 0.00001f)
        return nullptr;

    // Starts beyond the squared segment length, so that any hit on the segment is nearer. All
    // distances compared below are squared and in this object's space.
    float best = lengthSquared + 666.0f;
    OBJECT* bestObject = nullptr;
    VECTOR3 bestHit, bestNormal;
    if (robject && !robject->IsHiddenItself() &&
        SCENE_MATHS::HitRenderObject(*robject, localStart, localEnd, localProbe, bestHit, bestNormal)) {
        bestObject = this;
        best = SCENE_MATHS::DistanceSquared(bestHit, localStart);
    }
    for (OBJECT* child : children) {
        VECTOR3 childHit, childNormal;
        OBJECT* found = child->IntersectSegment(localStart, localEnd, childHit, childNormal, localProbe);
        if (!found)
            continue;
        const float distance = SCENE_MATHS::DistanceSquared(childHit, localStart);
        // The strict comparison keeps the earlier find on a tie: the own render object before the
        // children, then children in list order.
        if (distance < best) {
            best = distance;
            bestObject = found;
            bestHit = childHit;
            bestNormal = childNormal;
        }
    }
    if (bestObject) {
        SCENE_MATHS::TransformPoint(hit, bestHit, localMatrix);
        // The normal is a direction, so the translation must not be added to it. Both outputs are
        // written only on a hit.
        TransformByMatrix3(normal, bestNormal, localMatrix);
    }
    return bestObject;
}

OBJECT* NewSceneObject(const OBJECT& source) {
    return new OBJECT(source);
}

void DeleteSceneObject(OBJECT* object) {
    delete object;
}

// Splits a delete expression in two: without flag 1 only the destructor runs, and the block stays
// with the caller.
void DeleteSceneObjectFlagged(OBJECT* object, int flags) {
    if (!object)
        return;
    object->~OBJECT();
    if (flags & 1)
        OBJECT::operator delete(object);
}

std::size_t SceneObjectBlockSize() {
    return ObjectPool().SlotSize();
}
