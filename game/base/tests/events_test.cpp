/*
 * Checks three ways of calling handlers: by event name, by due time on a 32-bit clock, and by
 * event type through receiver objects. The named and timed tables are static, so the fixture
 * clears them around its tests, and the handlers report by appending to a shared log whose
 * contents and order are then compared. A timed handler answers with its next due time. Much of
 * the checking concerns handlers that remove, switch or destroy something while a dispatch is
 * still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "base/events/receivers.h"
#include "base/events/time_events.h"

namespace {

using GAME::EVENTS;
using GAME::TIME_EVENTS;

// Plain functions such as EveryHalfSecond cannot capture a local, so the log they write to is
// global.
std::vector<std::string> g_calls;

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        TIME_EVENTS::Reset();
    }
    void TearDown() override {
        EVENTS::Clear();
        TIME_EVENTS::Reset();
    }
};

TEST_F(Events, NamedHandlersRunNewestFirstAndRemovalsHold) {
    int client = 0;
    // The addresses of these tokens, together with the client, identify a handler for removal; the
    // characters themselves are never passed on.
    const char a = 'a', b = 'b';
    EVENTS::Add("Foo", &client, &a, [](int) { g_calls.push_back("a"); });
    EVENTS::Add("Foo", &client, &b, [&](int) {
        g_calls.push_back("b");
        EVENTS::Remove("Foo", &client, &a);  // not yet called: it must not run
    });
    EVENTS::AddStatic("foo", [](int arg) { g_calls.push_back("lower " + std::to_string(arg)); });
    // The answer counts the handlers that ran: b removes a before its turn, so it is 1 although
    // two were added. Names differ by case, so the handler of foo is not reached here.
    EXPECT_EQ(EVENTS::Dispatch("Foo", 1), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(EVENTS::Dispatch("foo", 7), 1);
    EXPECT_EQ(g_calls.back(), "lower 7");
    EXPECT_EQ(EVENTS::Remove("Foo", &client, &a), 0);
}

TEST_F(Events, AHandlerRemovingItselfIsGoneAfterItsCall) {
    int client = 0;
    const char token = 't';
    EVENTS::Add("Self", &client, &token, [&](int) {
        g_calls.push_back("self");
        EVENTS::Remove("Self", &client, &token);
    });
    // The running handler is still counted, but its entry is gone once Dispatch returns, so the
    // Remove below finds nothing.
    EXPECT_EQ(EVENTS::Dispatch("Self", 0), 1);
    EXPECT_EQ(EVENTS::Remove("Self", &client, &token), 0);
    EXPECT_EQ(EVENTS::Dispatch("Self", 0), 0);
    EVENTS::Add("All", &client, &token, [](int) {});
    EVENTS::Add("Other", &client, nullptr, [](int) {});
    // Removal by client looks at neither name nor token, so the entry with the null token goes
    // too.
    EVENTS::RemoveAllOf(&client);
    EXPECT_EQ(EVENTS::Dispatch("All", 0) + EVENTS::Dispatch("Other", 0), 0);
}

std::uint32_t g_time = 0;
std::uint32_t EveryHalfSecond(int) {
    g_calls.push_back("tick");
    return g_time + 500;
}
// The answer lies just before the current time, so the event is due again at the next dispatch but
// must not loop within this one.
std::uint32_t Past(int) {
    g_calls.push_back("past");
    return g_time - 1;
}

TEST_F(Events, TimeEventsRepeatByTheirAnswer) {
    // The start is 256 ms before the 32-bit wrap: step 26, at 260 ms, already reads 4, so due
    // times have to be compared across the wrap.
    g_time = 0xFFFFFF00u;
    TIME_EVENTS::AddStatic(&EveryHalfSecond, 0, g_time);
    TIME_EVENTS::AddStatic(&Past, 1, g_time);
    int ticks = 0;
    int pasts = 0;
    for (int step = 0; step <= 100; ++step, g_time += 10) {
        g_calls.clear();
        TIME_EVENTS::Dispatch(g_time);
        for (const std::string& call : g_calls) (call == "tick" ? ticks : pasts) += 1;
    }
    EXPECT_EQ(ticks, 3) << "at 0, 500 and 1000 ms";
    EXPECT_EQ(pasts, 101) << "a time in the past runs at every dispatch, once";
    EXPECT_EQ(TIME_EVENTS::Deactivate(&Past, 1), 1);
    g_calls.clear();
    TIME_EVENTS::Dispatch(g_time);
    EXPECT_TRUE(g_calls.empty() || g_calls == std::vector<std::string>{"tick"});
    EXPECT_EQ(TIME_EVENTS::Activate(&Past, 1), 1);
    g_calls.clear();
    // The next tick is due 1500 ms after the start and this dispatch comes at 1011 ms, so only the
    // reactivated event runs.
    TIME_EVENTS::Dispatch(g_time + 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"past"}));
}

std::uint32_t Switcher(int) {
    g_calls.push_back("switch");
    TIME_EVENTS::Deactivate(&Past, 5);
    TIME_EVENTS::RemoveStatic(&Past, 6);
    TIME_EVENTS::Activate(&Past, 7);
    return g_time + 100000;
}

TEST_F(Events, ChangesAskedForDuringADispatchTakeEffectAfterIt) {
    g_time = 1000;
    TIME_EVENTS::AddStatic(&Switcher, 0, 0);
    TIME_EVENTS::AddStatic(&Past, 5, 2000);
    TIME_EVENTS::AddStatic(&Past, 6, 2000);
    TIME_EVENTS::AddStatic(&Past, 7, 500);
    // Event 7 is due at 500, before the first dispatch at 1000, so it must be inactive beforehand.
    // Switcher activates it while that dispatch runs, and it still has to wait for the next one.
    EXPECT_EQ(TIME_EVENTS::Deactivate(&Past, 7), 1);
    TIME_EVENTS::Dispatch(g_time);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch"}));
    g_calls.clear();
    // At 3000 all three Past events would be due by their times, while Switcher has put itself off
    // until 101000.
    TIME_EVENTS::Dispatch(g_time += 2000);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"past"})) << "only 7: 5 is inactive, 6 removed";
}

TEST_F(Events, NextDueTimeWithoutActiveEvents) {
    TIME_EVENTS::Dispatch(12345);
    // With nothing active the answer is the last dispatched time plus 10000.
    EXPECT_EQ(TIME_EVENTS::NextDueTime(), 22345u);
    TIME_EVENTS::AddStatic(&Past, 0, 20000);
    EXPECT_EQ(TIME_EVENTS::NextDueTime(), 20000u);
}

struct OWNER : GAME::TIME_EVENT_CLIENT {};

TEST_F(Events, RemovingDuringADispatchStopsTheLaterCallAndCountsAtOnce) {
    OWNER victim;
    const char token = 'v';
    TIME_EVENTS::Add(&victim, &token, 0, 20, [](int) {
        g_calls.push_back("victim");
        return 100000u;
    });
    // Due time decides who runs first, not the order of adding: this handler at 10 precedes the
    // victim at 20, though both are due when 30 is dispatched.
    TIME_EVENTS::Add(nullptr, nullptr, 0, 10, [&](int) {
        g_calls.push_back("killer");
        EXPECT_EQ(TIME_EVENTS::Remove(&victim, &token, 0), 1);
        EXPECT_EQ(victim.TimeEventCount(), 0);
        return 100000u;
    });
    EXPECT_EQ(victim.TimeEventCount(), 1);
    EXPECT_EQ(TIME_EVENTS::Dispatch(30), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer"}));
    {
        OWNER leaving;
        TIME_EVENTS::Add(&leaving, &token, 3, 50, [](int) {
            g_calls.push_back("leaving");
            return 0u;
        });
    }
    TIME_EVENTS::Dispatch(60);
    EXPECT_EQ(g_calls.back(), "killer") << "a destroyed client's events are gone";
}

struct PING {
    std::vector<std::string>* log;
};

struct LISTENER : GAME::RECEIVER<PING> {
    explicit LISTENER(std::string name, bool leave = false) : name(std::move(name)), leave(leave) {}
    // The name is logged first because no member may be touched after the object has deleted
    // itself. A listener with leave set must come from new.
    void Receive(PING& ping) override {
        ping.log->push_back(name);
        if (leave)
            delete this;
    }
    std::string name;
    bool leave;
};

TEST(Receivers, NewestFirstAndSelfDestructionKeepsTheSend) {
    std::vector<std::string> log;
    PING ping{&log};
    GAME::RECEIVER<PING>::Send(ping);
    EXPECT_TRUE(log.empty());
    LISTENER a("A");
    auto* b = new LISTENER("B", true);
    LISTENER c("C");
    (void)b;
    GAME::RECEIVER<PING>::Send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
    log.clear();
    GAME::RECEIVER<PING>::Send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));
    // A LISTENER joins the ring shared by its event type, so a send through this separate
    // generator reaches nobody and the log stays at two names.
    GAME::GENERATOR<PING> own;
    LISTENER d("D");
    own.Send(ping);
    EXPECT_EQ(log.size(), 2u) << "an object's own ring holds only its receivers";
}

TEST(Receivers, EventTypesAreNumberedOnFirstUse) {
    static std::int32_t declaredFirst = -1;
    static std::int32_t declaredSecond = -1;
    GAME::EVENT_TYPE x, y, again;
    int data = 0;
    // Numbers follow the order of the Register calls, not of the declarations: y takes the first,
    // x the next, and again finds the number already stored in declaredSecond.
    y.Register(&declaredSecond, &data);
    x.Register(&declaredFirst, nullptr);
    again.Register(&declaredSecond, nullptr);
    EXPECT_GE(y.type, 666);
    EXPECT_EQ(x.type, y.type + 1);
    EXPECT_EQ(again.type, y.type);
    EXPECT_EQ(y.data, &data);
}

}  // namespace
