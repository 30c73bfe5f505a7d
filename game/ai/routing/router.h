#pragma once

// Routes for units that travel far. A strategy that wants a route is a
// ROUTERCLIENTI: it queues itself at the current router, which answers a
// bounded number of requests a frame by handing route points back. The
// program's router is SIMPLEROUTER (the straight way to the goal); the
// ROUTERCALCULATOR, regulating itself, drives the current router once a
// mission frame. The search operations (way kinds, costs) are there for a
// router that searches roads, railways and water; the simple router asks
// none of them.

#include "ai/framework/regulable.h"
#include "base/events/receivers.h"

namespace AI {

// Way kinds as the clients read them: 1 water, 2 to 4 land ways, 5 railway.
struct ROUTE_POINT {
    float x = 0, y = 0;
};

class ROUTERCLIENTI : public GAME::DOUBLELINKED {
public:
    ROUTERCLIENTI() = default;
    ROUTERCLIENTI(const ROUTERCLIENTI&) = delete;
    ROUTERCLIENTI& operator=(const ROUTERCLIENTI&) = delete;
    virtual ~ROUTERCLIENTI() = default;  // the link leaves its queue

    // Whether a stretch of kind may be used; state is one byte kept per search.
    virtual bool AcceptSegment(int a, int kind, int b, float distance, unsigned char* state) = 0;
    virtual float AdjustCost(float value) { return value; }
    virtual float GetSegmentCost(int kind, float length) = 0;
    virtual float GetStepLength() = 0;
    // Fills start and goal; true when a route is wanted now.
    virtual bool GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) = 0;
    // One route point with the kind of way leading to it; true while more are taken.
    virtual bool AddPoint(const ROUTE_POINT& point, int kind) = 0;
    virtual void RestartRoute() {}
    // The last point: the client adds it and completes the route.
    virtual void FinishRoute(const ROUTE_POINT& point, int kind) = 0;
    virtual void OnNoRoute() = 0;

    // Queues at the current router's tail (when not queued already).
    void Queue();
    void Dequeue() { Unlink(); }
    bool IsQueued() const { return next != this; }
};

class ROUTERI {
public:
    // The new router becomes the current one and takes over the queue of
    // the one current before, in order.
    ROUTERI();
    ROUTERI(const ROUTERI&) = delete;
    ROUTERI& operator=(const ROUTERI&) = delete;
    // A current router going leaves its queue to the one current before it.
    virtual ~ROUTERI();

    virtual void Process() = 0;

    GAME::DOUBLELINKED& Waiting() { return waiting_; }
    GAME::DOUBLELINKED& Served() { return served_; }
    int CountWaiting() const;

    // The current router: the simple router from program start.
    static ROUTERI& Current();

protected:
    GAME::DOUBLELINKED served_;
    GAME::DOUBLELINKED waiting_;

private:
    ROUTERI* before_ = nullptr;
};

class SIMPLEROUTER final : public ROUTERI {
public:
    static constexpr int kPerFrame = 50;
    // Up to 50 requests: each wanted one gets its goal as the one point of kind 0.
    void Process() override;
    static SIMPLEROUTER& Instance();
};

class ROUTERCALCULATOR final : public REGULABLE<ROUTERCALCULATOR>, public REGULATOR<ROUTERCALCULATOR> {
public:
    ROUTERCALCULATOR() : REGULABLE<ROUTERCALCULATOR>(*this) {}
    static ROUTERCALCULATOR& Instance();
    // Put into the regulation list, regulated by itself (start-up); detached at exit.
    void StartRouting() { Attach(*this); }
    void StopRouting() { Detach(); }
    using REGULABLE<ROUTERCALCULATOR>::Regulate;
    // Every mission frame: the current router processes its queue.
    void Regulate(ROUTERCALCULATOR&) override { ROUTERI::Current().Process(); }
};

}  // namespace AI
