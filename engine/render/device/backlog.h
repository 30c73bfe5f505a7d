#pragma once

// Backlogged resources: device data (vertex buffers, textures) made when
// first needed and dropped when their accounted total passes the budget
// (r_backlog_heapsize, 512 MB at start), when the renderer loses its device
// or when the game changes worlds; made again on the next use or by
// RecreateRecentResources after a device reset. The resource manager
// (BACKLOG_RM) keeps every live resource in creation order and in recency
// order (most recently used first). Main thread only.

#include <cstdint>

#include "core/containers/dlist.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "render/frontend/render_frontend_events.h"

namespace RENDER {

// Where a resource's device data come from (a geometry backlog of a mesh).
class BACKLOG : public REFERENCEABLE {
public:
    // Order of recreation: true when this source goes before other. The base
    // compares the two addresses.
    virtual bool Precedes(const BACKLOG& other, int flag) const;
    // Called on finalization and when a device geometric is still shared at
    // unload; does nothing here.
    virtual void Notify() {}
};

class BGEOMETRIC;

// A source that fills device geometrics.
class GEOMETRIC_BACKLOG : public BACKLOG {
public:
    virtual void Fill(BGEOMETRIC* geometric) = 0;
};

class BACKLOGGED_RESOURCE;

// The frame number the backlog works with (the engine clock's update count).
int GetCurrentFrame();

class BACKLOG_RM {
public:
    static constexpr int kInitialHeapSize = 0x20000000;  // 512 MB
    // The heap-size setter ignores values up to this.
    static constexpr int kMinimumHeapSize = 0xFFFFF;
    // Recreation stops this far short of the budget.
    static constexpr int kRecreateReserve = 0x10000;

    BACKLOG_RM() = default;
    BACKLOG_RM(const BACKLOG_RM&) = delete;
    BACKLOG_RM& operator=(const BACKLOG_RM&) = delete;

    // The accounted total (clamped to the int range for the console).
    int GetAllocated() const;
    long long GetAllocatedBytes() const { return allocated_; }
    int GetHeapSize() const { return heapSize_; }
    // A size above kMinimumHeapSize becomes the budget and trims at once.
    void SetHeapSize(int size);

    // At most once a frame and never re-entered: while the total is above
    // the budget, drops the least recently used resources that the current
    // frame did not use, sparing the most recent one.
    void Trim();
    // The same walk without sparing this frame's resources; true when at
    // least amount bytes were freed.
    bool FreeAtLeast(int amount);
    // Every resource drops its device data.
    void UnloadAll();
    // Recreates the resources of the last r_backlog_recreate_frames frames,
    // sourceless ones first, the rest in their sources' order, while the
    // total stays kRecreateReserve below the budget.
    void RecreateRecent();

    int GetResourceCount() const { return all_.Count(); }
    BACKLOGGED_RESOURCE* GetMostRecent() const { return recency_.First(); }
    BACKLOGGED_RESOURCE* GetLeastRecent() const { return recency_.Last(); }

private:
    friend class BACKLOGGED_RESOURCE;

    // Drops resources from the least recently used end until freed >= need;
    // stops at a resource of the current frame when spareCurrentFrame.
    long long Free(long long need, bool spareCurrentFrame);

    long long allocated_ = 0;
    int heapSize_ = kInitialHeapSize;
    int trimming_ = 0;
    // kTrimDue forces the next trim.
    static constexpr int kTrimDue = -0x7FFFFFFF - 1;
    int lastTrimFrame_ = kTrimDue;
    CORE::DLIST_HEAD<BACKLOGGED_RESOURCE, 1> all_;
    CORE::DLIST_HEAD<BACKLOGGED_RESOURCE, 0> recency_;
};

// The program's manager, made on first use.
BACKLOG_RM& GetBacklogManager();

// A resource whose device data come and go.
class BACKLOGGED_RESOURCE : public subscriber2<RENDER_FINALIZATION_EVENT>,
                            public CORE::DLIST_NODE<BACKLOGGED_RESOURCE, 1>,
                            public CORE::DLIST_NODE<BACKLOGGED_RESOURCE, 0> {
public:
    // Enters both lists (last of all, first in recency), used this frame.
    explicit BACKLOGGED_RESOURCE(BACKLOG* source);
    BACKLOGGED_RESOURCE(const BACKLOGGED_RESOURCE&) = delete;
    BACKLOGGED_RESOURCE& operator=(const BACKLOGGED_RESOURCE&) = delete;
    // Leaves both lists and takes its size off the total.
    ~BACKLOGGED_RESOURCE() override;

    void OnEvent(RENDER_FINALIZATION_EVENT*) override { OnRenderFinalization(); }
    virtual void OnRenderFinalization() {}
    // Drops the device data.
    virtual void Unload() = 0;
    // Makes the device data again; true when there are device data.
    virtual bool Recreate() = 0;
    // The current size of the device data.
    virtual int GetDeviceSize() const = 0;

    // Used now: this frame, first in recency.
    void Touch();
    // Re-reads the device size into the total, then trims.
    void Account();

    BACKLOG* GetSource() const { return source_; }
    int GetLastUsed() const { return lastUsed_; }
    int GetSize() const { return size_; }

private:
    friend class BACKLOG_RM;

    int lastUsed_;
    int size_ = 0;
    GCPTR<BACKLOG> source_;
};

// The program-wide operations the renderers and the application call.
void UnloadBackloggedResources();
void RecreateRecentResources();
bool FreeBackloggedMemory(int amount);

}  // namespace RENDER
