/*
 * Keeps device data within a byte budget by unloading the resources that were used longest ago. A
 * resource joins both lists when constructed, moves to the front of the recency list through
 * Touch, and reports its size through Account, which may start a trim. The trim walks from the
 * back of that list, and the engine's frame number limits it to one walk a frame. UnloadAll and
 * RecreateRecent serve a device reset, dropping everything and then remaking what was used lately.
 */
#include "render/device/backlog.h"

#include <algorithm>
#include <climits>

#include "core/base/engine_clock.h"
#include "core/containers/array.h"
#include "render/frontend/render_variables.h"

namespace RENDER {

bool BACKLOG::Precedes(const BACKLOG& other, int) const {
    return this < &other;
}

int GetCurrentFrame() {
    return g_EngineClock.updateCount;
}

BACKLOG_RM& GetBacklogManager() {
    static BACKLOG_RM* manager = new BACKLOG_RM();  // lives to the end: resources may outlive statics
    return *manager;
}

int BACKLOG_RM::GetAllocated() const {
    return static_cast<int>(std::clamp<long long>(allocated_, INT_MIN, INT_MAX));
}

void BACKLOG_RM::SetHeapSize(int size) {
    if (size <= kMinimumHeapSize)
        return;
    heapSize_ = size;
    // Lets the new budget act at once, even if this frame has already trimmed.
    lastTrimFrame_ = kTrimDue;
    Trim();
}

long long BACKLOG_RM::Free(long long need, bool spareCurrentFrame) {
    const int frame = GetCurrentFrame();
    long long freed = 0;
    // The front resource is not unloaded, even when need stays unmet.
    BACKLOGGED_RESOURCE* front = recency_.First();
    for (BACKLOGGED_RESOURCE* r = recency_.Last(); r != nullptr && r != front && freed < need;) {
        // The list is ordered by last use, so everything further forward was used this frame too.
        if (spareCurrentFrame && r->lastUsed_ == frame)
            break;
        BACKLOGGED_RESOURCE* next = recency_.Previous(r);
        // The freed amount is the drop in size_, which only Account changes, so an Unload that
        // does not call Account counts as freeing nothing.
        const int before = r->size_;
        r->Unload();
        freed += before - r->size_;
        r = next;
    }
    lastTrimFrame_ = frame;
    return freed;
}

void BACKLOG_RM::Trim() {
    if (trimming_ || lastTrimFrame_ == GetCurrentFrame())
        return;
    // Returns without marking the frame, so growth later in the same frame can still trim.
    if (allocated_ <= heapSize_)
        return;
    // Unload can come back here through Account; the raised counter stops a nested walk.
    ++trimming_;
    Free(allocated_ - heapSize_, true);  // marks the frame as trimmed
    --trimming_;
}

bool BACKLOG_RM::FreeAtLeast(int amount) {
    ++trimming_;
    const long long freed = Free(amount, false);
    --trimming_;
    return freed >= amount;
}

void BACKLOG_RM::UnloadAll() {
    for (BACKLOGGED_RESOURCE& r : all_) r.Unload();
    lastTrimFrame_ = GetCurrentFrame();
}

namespace {

// Sourceless resources first, then the sources' order.
bool RecreatesBefore(const BACKLOGGED_RESOURCE* a, const BACKLOGGED_RESOURCE* b) {
    const BACKLOG* sa = a->GetSource();
    const BACKLOG* sb = b->GetSource();
    if (sa == nullptr || sb == nullptr)
        return sa == nullptr && sb != nullptr;
    return sa->Precedes(*sb, 0);
}

}  // namespace

void BACKLOG_RM::RecreateRecent() {
    const int frame = GetCurrentFrame();
    const int frames = GetRenderVariables().backlogRecreateFrames;
    CORE::ARRAY<BACKLOGGED_RESOURCE*> recent;
    // With 3 frames at frame 100, last use 98 still counts (98 + 3 - 1 = 100) and 97 ends the
    // walk.
    for (BACKLOGGED_RESOURCE* r = recency_.First(); r != nullptr && r->lastUsed_ + frames - 1 >= frame;
         r = recency_.Next(r))
        recent.Add(r);
    std::stable_sort(recent.begin(), recent.end(), RecreatesBefore);
    for (BACKLOGGED_RESOURCE* r : recent) {
        // Tested before each resource, so the last one recreated may itself use up the reserve.
        if (allocated_ + kRecreateReserve > heapSize_)
            break;
        r->Recreate();
    }
}

BACKLOGGED_RESOURCE::BACKLOGGED_RESOURCE(BACKLOG* source) : lastUsed_(GetCurrentFrame()), source_(source) {
    BACKLOG_RM& manager = GetBacklogManager();
    manager.all_.PushBack(this);
    manager.recency_.PushFront(this);
}

BACKLOGGED_RESOURCE::~BACKLOGGED_RESOURCE() {
    BACKLOG_RM& manager = GetBacklogManager();
    CORE::DLIST_NODE<BACKLOGGED_RESOURCE, 1>::Remove();
    CORE::DLIST_NODE<BACKLOGGED_RESOURCE, 0>::Remove();
    manager.allocated_ -= size_;
    manager.lastTrimFrame_ = BACKLOG_RM::kTrimDue;
}

void BACKLOGGED_RESOURCE::Touch() {
    lastUsed_ = GetCurrentFrame();
    BACKLOG_RM& manager = GetBacklogManager();
    if (manager.recency_.First() != this) {
        CORE::DLIST_NODE<BACKLOGGED_RESOURCE, 0>::Remove();
        manager.recency_.PushFront(this);
    }
}

void BACKLOGGED_RESOURCE::Account() {
    BACKLOG_RM& manager = GetBacklogManager();
    manager.allocated_ -= size_;
    size_ = GetDeviceSize();
    manager.allocated_ += size_;
    // The trim can unload this very resource unless it was used this frame or is first in recency,
    // so Touch belongs before Account.
    manager.Trim();
}

void UnloadBackloggedResources() {
    GetBacklogManager().UnloadAll();
}

void RecreateRecentResources() {
    GetBacklogManager().RecreateRecent();
}

bool FreeBackloggedMemory(int amount) {
    return GetBacklogManager().FreeAtLeast(amount);
}

}  // namespace RENDER
