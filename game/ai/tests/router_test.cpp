/*
 * Checks the queue of clients waiting for a route and the routers that empty it. A processing
 * router asks each client for its request: one that wants a route is finished with its own goal,
 * one that declines just leaves the queue. The calculator does this from the regulation walk, at
 * most fifty clients a pass. The queue passes to a newly made router and back when that one is
 * destroyed. Routers and queue are shared, so each test leaves the queue empty.
 */
#include "ai/routing/router.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A client that counts its answers and wants a route when told to.
class CLIENT final : public AI::ROUTERCLIENTI {
public:
    explicit CLIENT(bool wants, float gx = 0, float gy = 0) : wants_(wants), goal_{gx, gy} {}
    bool AcceptSegment(int, int, int, float, unsigned char*) override { return true; }
    float GetSegmentCost(int, float length) override { return length; }
    float GetStepLength() override { return 10.0f; }
    // Fills in both points even when it declines; only the returned flag tells the router whether
    // to answer.
    bool GetRequest(AI::ROUTE_POINT* start, AI::ROUTE_POINT* goal) override {
        *start = AI::ROUTE_POINT{}, *goal = goal_;
        return wants_;
    }
    bool AddPoint(const AI::ROUTE_POINT&, int) override { return true; }
    void FinishRoute(const AI::ROUTE_POINT& point, int kind) override {
        ++finished, last = point, lastKind = kind;
    }
    void OnNoRoute() override {}

    int finished = 0, lastKind = -1;
    AI::ROUTE_POINT last;

private:
    bool wants_;
    AI::ROUTE_POINT goal_;
};

TEST(Router, AnswersWantedRequestsWithTheGoalAndDropsTheOthers) {
    CLIENT wants(true, 300, -40), declines(false);
    wants.Queue(), declines.Queue();
    wants.Queue();  // queued once only
    // Three calls but two clients: queueing one that already waits adds nothing.
    EXPECT_EQ(AI::ROUTERI::Current().CountWaiting(), 2);
    AI::SIMPLEROUTER::Instance().Process();
    EXPECT_EQ(wants.finished, 1);
    EXPECT_EQ(wants.last.x, 300.0f);
    EXPECT_EQ(wants.last.y, -40.0f);
    // lastKind starts at -1, so 0 shows that the router passed a kind of its own.
    EXPECT_EQ(wants.lastKind, 0);
    EXPECT_EQ(declines.finished, 0);
    EXPECT_FALSE(declines.IsQueued());
    EXPECT_FALSE(wants.IsQueued());
}

TEST(Router, SixtyClientsAreAnsweredFiftyThenTenByTheCalculator) {
    std::vector<std::unique_ptr<CLIENT>> clients;
    for (int i = 0; i < 60; ++i) clients.push_back(std::make_unique<CLIENT>(true));
    for (auto& c : clients) c->Queue();
    auto& calculator = AI::ROUTERCALCULATOR::Instance();
    calculator.StartRouting();
    // Counts anew on each call, as the clients keep their own totals between passes.
    const auto answered = [&] {
        int n = 0;
        for (auto& c : clients) n += c->finished;
        return n;
    };
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(answered(), 50);
    // Index 50 is the fifty-first client, the first one left for the next pass.
    EXPECT_TRUE(clients[50]->IsQueued());
    EXPECT_EQ(clients[49]->finished, 1);  // served in queue order
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(answered(), 60);
    // The calculator is a shared instance and would go on routing in the passes of later tests if
    // it were not stopped.
    calculator.StopRouting();
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(AI::ROUTERI::Current().CountWaiting(), 0);
}

TEST(Router, ANewRouterTakesOverTheQueueAndGivesItBack) {
    class HOLDING final : public AI::ROUTERI {
    public:
        // Answers no one, so the counts below show only what was handed over or queued.
        void Process() override {}
    };
    CLIENT a(true), b(true);
    a.Queue();
    {
        HOLDING holding;
        EXPECT_EQ(&AI::ROUTERI::Current(), &holding);
        EXPECT_EQ(holding.CountWaiting(), 1);
        b.Queue();
        EXPECT_EQ(holding.CountWaiting(), 2);
    }
    EXPECT_EQ(&AI::ROUTERI::Current(), &AI::SIMPLEROUTER::Instance());
    // One client was queued before the takeover and one during it; both must come back.
    EXPECT_EQ(AI::ROUTERI::Current().CountWaiting(), 2);
    AI::SIMPLEROUTER::Instance().Process();
    EXPECT_EQ(a.finished + b.finished, 2);
}

}  // namespace
