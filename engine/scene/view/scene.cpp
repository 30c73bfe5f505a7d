/*
 * Draws a scene of object trees in one pass per frame and applies structural changes between
 * frames. Render first collects: it runs controllers, updates world matrices, culls roots and
 * attaches the visible render objects to the draw list. It then draws that list, with a second,
 * depth-sorted pass for those that ask for it, and EndFrame detaches everything again. Changes
 * asked for during the walk go into queues shared by all scenes, which FlushPendingChanges must
 * empty outside the walk. The lights of the last frame are kept so another scene can reuse them.
 */
#include "scene/view/scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "console/output/performance_counters.h"
#include "core/runtime/wakeup.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/textures/texture_animation.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/light.h"
#include "scene/view/scene_variables.h"

namespace {

using OBJECT_QUEUE = CORE::ARRAY<OBJECT*>;

// The pending-change queues, shared by every scene.
WAKEUP<OBJECT_QUEUE, 0> removeCamDependedQueue;
WAKEUP<OBJECT_QUEUE, 0> addCamDependedQueue;
WAKEUP<OBJECT_QUEUE, 0> removeFromParentQueue;
WAKEUP<OBJECT_QUEUE, 0> deleteQueue;

int& InstanceCount() {
    static int count = 0;
    return count;
}

CONSOLE::PERF_COUNTER& Counter(CONSOLE::PERF_COUNTER_ID id) {
    return CONSOLE::GetPerfCounter(id);
}

// When the queue does not exist the request is dropped silently.
void Enqueue(WAKEUP<OBJECT_QUEUE, 0>& queue, OBJECT* object) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_PROCESS));
    if (queue.Get() != nullptr)
        queue->Add(object);
}

// The queue's distinct entries, last queued first.
CORE::ARRAY<OBJECT*> Distinct(const OBJECT_QUEUE* queue) {
    CORE::ARRAY<OBJECT*> out;
    if (queue == nullptr)
        return out;
    std::unordered_set<OBJECT*> seen;
    // Walking from the end keeps the latest request of a repeated object: A, B, A gives A, B. The
    // result is a separate array, so the queue may change while a caller walks it.
    for (int i = queue->Count() - 1; i >= 0; --i) {
        if (seen.insert((*queue)[i]).second)
            out.Add((*queue)[i]);
    }
    return out;
}

// Starts at the parent, so an object that is itself in the set does not count as its own ancestor.
bool HasAncestorIn(const OBJECT* object, const std::unordered_set<OBJECT*>& set) {
    for (OBJECT* parent = object->parent; parent != nullptr; parent = parent->parent) {
        if (set.count(parent) != 0)
            return true;
    }
    return false;
}

// The distance along the view axis, not the straight distance, scaled by the object's factor: 10
// units ahead with a factor of 0.5 gives 5. The absolute value puts objects behind the eye on the
// same scale.
float DepthKey(const ROBJECT& robject, const VECTOR3& eye, const VECTOR3& z) {
    const VECTOR3 position{robject.worldMatrix.m[3][0] - eye.x, robject.worldMatrix.m[3][1] - eye.y,
                           robject.worldMatrix.m[3][2] - eye.z};
    return std::fabs(VectorDot(position, z)) * robject.depthFactor;
}

// Asks the memory system for the line holding `address` without waiting.
void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// The lines the frame reads first: an object's leading fields, or a render
// object's leading fields and its world matrix's translation row.
void PrefetchObject(const OBJECT* object) {
    Prefetch(object);
    Prefetch(reinterpret_cast<const char*>(object) + 64);
}

void PrefetchRenderObject(const ROBJECT* robject) {
    if (robject == nullptr)
        return;
    Prefetch(robject);
    Prefetch(reinterpret_cast<const char*>(robject) + 64);
}

// Roots are visited one after the other, but each is a chain of dependent
// loads (object, then its render object and children list, then the children,
// then their render objects). Asking for the lines of the roots some places
// ahead, one link further the nearer they are, lets those loads overlap. Only
// listed (live) objects are read.
constexpr int kObjectsAhead = 12;
constexpr int kLinksAhead = 8;
constexpr int kChildrenAhead = 4;

// A root is touched three times as the walk nears it: its own lines at 12 places, its render
// object and list head at 8, its children at 4. Each step reads pointers that the step before
// asked for. Near the end of the list the function returns early, after the nearer steps have been
// done.
void PrefetchAhead(const SCENE::OBJECT_LIST::NODE* node) {
    for (int i = 1; i <= kObjectsAhead; ++i) {
        node = node->Next();
        if (node == nullptr)
            return;
        const OBJECT* object = node->value;
        if (i == kChildrenAhead) {
            for (const OBJECT* child : object->children) PrefetchObject(child);
        } else if (i == kLinksAhead) {
            PrefetchRenderObject(object->robject);
            Prefetch(object->children.Head());
        }
    }
    PrefetchObject(node->value);
}

// Lists of render objects are read in an order unrelated to memory: the
// lines of the entry this far ahead are asked for in advance.
constexpr int kListAhead = 16;

// Indices past either end are ignored, so callers can pass i plus or minus kListAhead without a
// check.
void PrefetchListEntry(const CORE::ARRAY<ROBJECT*>& list, int index) {
    if (index >= 0 && index < list.Count()) {
        Prefetch(list[index]);
        Prefetch(reinterpret_cast<const char*>(list[index]) + 64);
        Prefetch(reinterpret_cast<const char*>(list[index]) + 128);
    }
}

VECTOR3 Row(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

VECTOR3 Combine(float a, const VECTOR3& u, float b, const VECTOR3& v) {
    return VECTOR3{a * u.x + b * v.x, a * u.y + b * v.y, a * u.z + b * v.z};
}

}  // namespace

// The default parameters keep projection_ from being null, so a scene can render before SetCamera
// is called.
SCENE::SCENE() : projection_(new CAM_PARAMS()) {
    if (InstanceCount()++ == 0)
        RegisterSceneVariables();
}

// The kept lights hold references, which must be given back here.
SCENE::~SCENE() {
    ForgetShownLights();
    if (--InstanceCount() == 0)
        UnregisterSceneVariables();
}

int SCENE::GetInstanceCount() {
    return InstanceCount();
}

SCENE::STATISTICS& SCENE::GetStatistics() {
    static STATISTICS statistics;
    return statistics;
}

// Lists the camera parameters of the whole subtree, parents before children. At the front each one
// is inserted at index 0, so a tree with cameras A then B leaves B, A at the head of the list.
void SCENE::AddCameras(OBJECT* object, bool atFront) {
    if (auto* camera = dynamic_cast<RCAMERA*>(object->robject)) {
        if (atFront)
            cameras_.Insert(0, camera->parameters.Get());
        else
            cameras_.Add(camera->parameters.Get());
    }
    for (OBJECT* child : object->children) AddCameras(child, atFront);
}

void SCENE::RemoveCameras(OBJECT* object) {
    if (cameras_.IsEmpty())
        return;
    if (auto* camera = dynamic_cast<RCAMERA*>(object->robject)) {
        // Removes every entry with these parameters; going backwards keeps the indices still to be
        // visited valid.
        for (int i = cameras_.Count() - 1; i >= 0; --i) {
            if (cameras_[i] == camera->parameters.Get())
                cameras_.Erase(i);
        }
    }
    for (OBJECT* child : object->children) RemoveCameras(child);
}

// Does not look for an existing entry, so an object added twice is listed and visited twice.
SCENE::OBJECT_LIST::NODE* SCENE::AddObject(OBJECT* object, bool atFront) {
    AddCameras(object, atFront);
    return atFront ? objects_.PushFront(object) : objects_.PushBack(object);
}

void SCENE::RemoveObjectNode(OBJECT_LIST::NODE* node) {
    RemoveCameras(node->value);
    objects_.Erase(node);
}

// The cameras of the subtree go even if the object is not listed as a root. One entry is removed
// per call, and the answer tells whether there was one.
bool SCENE::RemoveObject(OBJECT* object) {
    RemoveCameras(object);
    OBJECT_LIST::NODE* node = objects_.Find(object);
    if (node == nullptr)
        return false;
    objects_.Erase(node);
    return true;
}

SCENE::OBJECT_LIST::NODE* SCENE::AddCamDepended(OBJECT* object) {
    return camDepended_.PushBack(object);
}

void SCENE::RemoveCamDependedNode(OBJECT_LIST::NODE* node) {
    camDepended_.Erase(node);
}

void SCENE::AddCamDependedPart(CAMDEPENDED* part) {
    parts_.PushBack(part);
}

void SCENE::RemoveCamDependedPart(CAMDEPENDED* part) {
    if (auto* node = parts_.Find(part))
        parts_.Erase(node);
}

void SCENE::SetBackground(TEXTURE_ANIMATION* background) {
    background_.reset(background);
}

// parameters must not be null, because Render and BuildFrustum dereference them unchecked.
void SCENE::SetCamera(const MATRIX4& camera, CAM_PARAMS* parameters) {
    camera_ = camera;
    projection_ = parameters;
}

// ---- the frame ----

void SCENE::Render(int drawBackground) {
    CONSOLE::PERF_SCOPE frame(Counter(CONSOLE::PERF_SCENE_RENDER));
    try {
        {
            CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_PREPROCESS));
            Collect();
        }
        // The parameters stay alive through the frame even when a camera is
        // destroyed by a controller.
        GCPTR<CAM_PARAMS> parameters = projection_;
        MATRIX4 projection;
        parameters->GetProjection(projection);
        CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_RENDER_ALL));
        Draw(projection, drawBackground);
    } catch (...) {
        // What was bound is released, so that the next frame binds afresh.
        EndFrame();
        throw;
    }
    EndFrame();
}

void SCENE::ForgetShownLights() {
    for (SHOWN_LIGHT& shown : shownLights_) shown.light->Release();
    shownLights_.clear();
}

// Each light gets a reference of its own, so it outlives its scene object until the next frame's
// end or the scene's destruction. The matrix is copied for the same reason.
void SCENE::KeepShownLights() {
    ForgetShownLights();
    for (ROBJECT* robject : drawList_) {
        const auto* light = dynamic_cast<const RLIGHT*>(robject);
        if (light == nullptr || light->GetDeviceLight() == nullptr)
            continue;
        light->GetDeviceLight()->AddRef();
        shownLights_.push_back(SHOWN_LIGHT{light->GetDeviceLight(), robject->worldMatrix});
    }
}

void SCENE::EndFrame() {
    // Must come before the draw list is cleared, since the lights are picked out of it.
    KeepShownLights();
    {
        CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_POSTPROCESS));
        // Every entry was attached in Visit, so this loop gives each one its matching Detach, in
        // reverse order.
        for (int i = drawList_.Count() - 1; i >= 0; --i) {
            PrefetchListEntry(drawList_, i - kListAhead);
            drawList_[i]->Detach();
        }
    }
    drawList_.Clear();
    renderList_.Clear();
    RENDER::SetProjectionMatrix(MATRIX4::Identity);
    RENDER::SetViewMatrix(MATRIX4::Identity);
    RENDER::SetWorldMatrix(MATRIX4::Identity);
}

void SCENE::Collect() {
    // An index outside the list selects no projected camera.
    CurrentProjectedCamera() =
        currentCamera >= 0 && currentCamera < cameras_.Count() ? cameras_[currentCamera] : nullptr;
    CollectList(objects_);
    // Camera-dependent parts are told of the camera before the camera-dependent objects are
    // collected, so what they change in those objects still counts in this frame.
    for (CAMDEPENDED* part : parts_) part->OnCamera(*this, camera_);
    CollectList(camDepended_);
}

void SCENE::CollectList(const OBJECT_LIST& list) {
    // Next() is read after the visit, so the current node must survive it. Controllers that want
    // objects gone should use the Queue functions, which put the change off until the flush.
    for (const OBJECT_LIST::NODE* node = list.First(); node != nullptr; node = node->Next()) {
        PrefetchAhead(node);
        CollectRoot(node->value);
    }
}

// Only roots are tested against the view, and the result holds for the whole tree. A root with no
// clip flag, no sphere or a sphere of at least objClipRadius is taken without a test and keeps its
// clip word. One that passes the test gets clip word 0.
void SCENE::CollectRoot(OBJECT* object) {
    STATISTICS& statistics = GetStatistics();
    const SCENE_VARIABLES& v = GetSceneVariables();
    ++statistics.visited;
    int clipWord = object->clipFlag;
    int include = 1;
    VECTOR3 center;
    float radius = 0.0f;
    if (clipWord == 0 || !object->GetWorldBoundingSphere(center, radius) || !(radius < v.objClipRadius)) {
        ++statistics.notCulled;
    } else if (SphereVisible(center, radius * v.magicClipRadiusCoef)) {
        clipWord = 0;
        ++statistics.notCulled;
    } else {
        // A culled root is still visited, so its controllers run and its render objects that are
        // not geometric are still attached.
        include = 0;
    }
    Visit(object, clipWord, include, MATRIX4::Identity, 1);
}

// Handles one object and then its children: controllers first, then the hide check, the matrices
// and the attaching. The order matters, because a controller may move, hide or show the object and
// the effect must reach this frame.
void SCENE::Visit(OBJECT* object, int clipWord, int include, const MATRIX4& parentWorld, int parentCached) {
    if (!object->controllers.IsEmpty() && !RENDER::GetRenderVariables().kludgeNopc) {
        CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_PROCESS_CONTROLLERS));
        for (auto* node = object->controllers.First(); node != nullptr; node = node->Next()) {
            // An answer of 0 removes the controller. The loop ends there because its node is gone,
            // so the controllers after it wait for the next frame.
            if (node->value->Process(*object) == 0) {
                object->controllers.Remove(node, *object);
                break;
            }
        }
    }
    // Tested after the controllers, so a hidden object's own controllers still run and can show it
    // again. Its children are not visited at all.
    if (!object->hideSet.IsEmpty())
        return;
    for (const OBJECT* child : object->children) PrefetchRenderObject(child->robject);
    // Valid only if every matrix above was valid too. The value is passed to the children
    // unchanged, so one moved object makes its whole visible subtree recompute.
    const int cached = parentCached && object->worldCached;
    ROBJECT* robject = object->robject;
    if (robject != nullptr)
        robject->unchanged = 1;
    if (!cached) {
        MatrixMultiply(object->worldMatrix, object->localMatrix, parentWorld);
        object->worldCached = 1;
        ++GetStatistics().matrixProducts;
        // Clears the render object's flag even if it is hidden or culled now, so its matrix is
        // recomputed whenever it is next attached.
        if (robject != nullptr)
            robject->worldCached = 0;
    }
    if (robject != nullptr && robject->hideSet.IsEmpty() && (include == 1 || robject->IsGeometric() == 0)) {
        if (robject->worldCached == 0) {
            MatrixMultiply(robject->worldMatrix, robject->localMatrix, object->worldMatrix);
            ++GetStatistics().matrixProducts;
            robject->worldCached = 1;
            robject->secondCacheFlag = 0;
            robject->unchanged = 0;
        }
        robject->clipFlag = clipWord;
        // The world matrix must be ready by now, since RLIGHT::Attach registers its light with it.
        // Listing the object afterwards is what gets it detached in EndFrame.
        robject->Attach(this, object);
        drawList_.Add(robject);
    }
    for (OBJECT* child : object->children) Visit(child, clipWord, include, object->worldMatrix, cached);
}

// The normals point into the view, so a sphere is rejected once its centre lies a full radius or
// more outside a plane: 3 units outside with radius 5 passes, since -3 > -5. The side planes all
// go through the eye, so one difference vector serves the four of them.
bool SCENE::SphereVisible(const VECTOR3& c, float r) const {
    VECTOR3 d;
    VectorDifference(d, c, frustum_.nearPoint);
    if (!(VectorDot(d, frustum_.nearNormal) > -r))
        return false;
    VectorDifference(d, c, frustum_.farPoint);
    if (!(VectorDot(d, frustum_.farNormal) > -r))
        return false;
    VectorDifference(d, c, Row(camera_, 3));
    for (const VECTOR3& n : frustum_.sideNormals) {
        if (!(VectorDot(d, n) > -r))
            return false;
    }
    return true;
}

// Runs after Collect within a frame, so the planes built here serve the culling of the next one.
void SCENE::BuildFrustum(const MATRIX4& projection) {
    const VECTOR3 x = Row(camera_, 0), y = Row(camera_, 1), z = Row(camera_, 2), eye = Row(camera_, 3);
    const CAM_PARAMS& parameters = *projection_;
    frustum_.nearPoint = Combine(1.0f, eye, parameters.nearDistance, z);
    frustum_.farPoint = Combine(1.0f, eye, parameters.farDistance, z);
    frustum_.nearNormal = z;
    frustum_.farNormal = Combine(-1.0f, z, 0.0f, z);
    // Half the horizontal opening angle. With m[0][0] = 1 it is 45 degrees, and the side normals
    // are 0.707 z plus or minus 0.707 x. Sine and cosine keep them at unit length when the camera
    // axes are, as the comparison with a radius needs.
    const float a = std::atan(1.0f / projection.m[0][0]);
    const float b = std::atan(1.0f / projection.m[1][1]);
    frustum_.sideNormals[0] = Combine(std::sin(a), z, std::cos(a), x);
    frustum_.sideNormals[1] = Combine(std::sin(a), z, -std::cos(a), x);
    frustum_.sideNormals[2] = Combine(std::sin(b), z, std::cos(b), y);
    frustum_.sideNormals[3] = Combine(std::sin(b), z, -std::cos(b), y);
}

void SCENE::SortByDepth(CORE::ARRAY<ROBJECT*>& list, bool ascending) {
    const VECTOR3 eye = Row(camera_, 3), z = Row(camera_, 2);
    const int count = list.Count();
    sortBuffer_.Clear();
    // Keys are stored beside the pointers, so the sort compares without reading the render
    // objects.
    DEPTH_ENTRY* entries = sortBuffer_.InsertN(0, count);
    for (int i = 0; i < count; ++i) {
        PrefetchListEntry(list, i + kListAhead);
        ROBJECT* robject = list[i];
        robject->depthKey = DepthKey(*robject, eye, z);
        entries[i] = DEPTH_ENTRY{robject->depthKey, robject};
    }
    // The same comparisons on the same keys as a sort of the pointers, so the
    // order (ties included) does not depend on how the keys are held.
    if (ascending)
        std::sort(entries, entries + count,
                  [](const DEPTH_ENTRY& a, const DEPTH_ENTRY& b) { return a.key < b.key; });
    else
        std::sort(entries, entries + count,
                  [](const DEPTH_ENTRY& a, const DEPTH_ENTRY& b) { return a.key > b.key; });
    for (int i = 0; i < count; ++i) list[i] = entries[i].robject;
}

// The first pass prepares every collected object and the second renders those that asked for it.
// Both walk their list from the end, so the sort directions are the reverse of the drawing order.
void SCENE::Draw(const MATRIX4& projection, int drawBackground) {
    const SCENE_VARIABLES& v = GetSceneVariables();
    if (drawBackground)
        DrawBackground();
    BuildFrustum(projection);
    RENDER::SetProjectionMatrix(projection);
    MATRIX4 view;
    MatrixInverse(view, camera_);
    RENDER::SetViewMatrix(view);
    // Descending keys walked backwards put the nearest objects first. Without the sort, the
    // objects come in reverse order of collection.
    if (v.sortRobjects)
        SortByDepth(drawList_, false);
    STATISTICS& statistics = GetStatistics();
    for (int i = drawList_.Count() - 1; i >= 0; --i) {
        ++statistics.examined;
        int wantsRender = 0;
        PrefetchListEntry(drawList_, i - kListAhead);
        drawList_[i]->PrepareDraw(&wantsRender);
        if (wantsRender != 0 && !v.dontProcessOpacity)
            renderList_.Add(drawList_[i]);
    }
    // Ascending by key. Keys within the comparison epsilon have no defined
    // order; a plain comparison keeps the sort's ordering strict.
    SortByDepth(renderList_, true);
    // Ascending keys walked backwards draw the farthest first, as blending needs: keys 2, 9, 5 are
    // sorted to 2, 5, 9 and drawn 9, 5, 2.
    for (int i = renderList_.Count() - 1; i >= 0; --i) {
        PrefetchListEntry(renderList_, i - kListAhead);
        renderList_[i]->Render();
    }
}

void SCENE::DrawBackground() {
    // These three settings are changed for the quad and put back afterwards, so the scene is drawn
    // with the caller's own.
    const RENDER::VIEWPORT saved = RENDER::GetViewport();
    const int wireframe = RENDER::IsWireframe();
    const int zbuffer = RENDER::IsZBufferEnabled();
    RENDER::SetWireframe(0);
    RENDER::EnableZBuffer(1);
    RENDER::SetViewport(RENDER::VIEWPORT{-1, -1, 0, 1, 1, 1});
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1, 1, 1, -1, background_.get(), 0xFFFFFFFFu, uv[0], uv[1], uv[2], uv[3], 0,
                       0.99999899f, 0, 1, 5, 6, 5);
    RENDER::SetViewport(saved);
    RENDER::EnableZBuffer(zbuffer);
    RENDER::SetWireframe(wireframe);
}

// ---- pending changes ----

void SCENE::QueueAddCamDepended(OBJECT* object) {
    Enqueue(addCamDependedQueue, object);
}

void SCENE::QueueRemoveCamDepended(OBJECT* object) {
    Enqueue(removeCamDependedQueue, object);
}

void SCENE::QueueRemoveFromParent(OBJECT* object) {
    Enqueue(removeFromParentQueue, object);
}

// An object with a parent has to leave through it, so the queue is chosen by the parent it has at
// this moment.
void SCENE::QueueDeleteObject(OBJECT* object) {
    Enqueue(object->parent != nullptr ? removeFromParentQueue : deleteQueue, object);
}

// Compares pointers only and never reads the object. An object destroyed outside the flush has to
// be taken out this way, or the flush would follow a dead pointer.
void SCENE::ForgetPendingChanges(const OBJECT* object) {
    for (auto* queue : {removeCamDependedQueue.Get(), addCamDependedQueue.Get(), removeFromParentQueue.Get(),
                        deleteQueue.Get()}) {
        if (queue == nullptr)
            continue;
        for (int i = queue->Count() - 1; i >= 0; --i) {
            if ((*queue)[i] == object)
                queue->Erase(i);
        }
    }
}

void SCENE::Unlink(OBJECT_LIST& list, OBJECT* object) {
    if (auto* node = list.Find(object))
        list.Erase(node);
}

void SCENE::DestroyObject(OBJECT* object) {
    Unlink(camDepended_, object);
    // A destroyed root must not stay listed for the next frame.
    while (RemoveObject(object)) {
    }
    if (object->parent != nullptr)
        object->parent->RemoveChild(object);
    else
        DeleteSceneObject(object);
}

// Must not run while a scene is being collected, as it erases list nodes and deletes objects. The
// queues are shared, so one call uses up the requests made for every scene and applies them to the
// one given.
void SCENE::FlushPendingChanges(SCENE& scene) {
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_SCENE_PROCESS));
    // Removals come before additions, so an object in both queues ends up listed.
    for (OBJECT* object : Distinct(removeCamDependedQueue.Get())) scene.Unlink(scene.camDepended_, object);
    for (OBJECT* object : Distinct(addCamDependedQueue.Get())) {
        if (scene.camDepended_.Find(object) == nullptr)
            scene.AddCamDepended(object);
    }
    // Everything destroyed below is known before the first destruction, so
    // that nothing inside a destroyed subtree is touched again.
    const CORE::ARRAY<OBJECT*> removals = Distinct(removeFromParentQueue.Get());
    const CORE::ARRAY<OBJECT*> deletions = Distinct(deleteQueue.Get());
    std::unordered_set<OBJECT*> doomed;
    // An object that has lost its parent since it was queued has nothing to be removed from and is
    // not doomed by this queue.
    for (OBJECT* object : removals) {
        if (object->parent != nullptr)
            doomed.insert(object);
    }
    for (OBJECT* object : deletions) doomed.insert(object);
    CORE::ARRAY<OBJECT*> victims;
    for (const CORE::ARRAY<OBJECT*>* queue : {&removals, &deletions}) {
        for (OBJECT* object : *queue) {
            // Only the topmost doomed objects are destroyed by name. If P and its child C are both
            // queued, P alone becomes a victim and C goes with it; destroying C separately would
            // touch freed memory. The search in victims catches an object that stands in both
            // queues.
            if (doomed.count(object) != 0 && !HasAncestorIn(object, doomed) &&
                std::find(victims.begin(), victims.end(), object) == victims.end())
                victims.Add(object);
        }
    }
    for (OBJECT* object : victims) {
        scene.RemoveCameras(object);
        scene.DestroyObject(object);
    }
    // Cleared last, so requests queued while the victims were being destroyed are discarded too.
    for (auto* queue : {removeCamDependedQueue.Get(), addCamDependedQueue.Get(), removeFromParentQueue.Get(),
                        deleteQueue.Get()}) {
        if (queue != nullptr)
            queue->Clear();
    }
}
