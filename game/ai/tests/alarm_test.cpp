/*
 * Checks the alarm queue against a clock the tests set by hand. The fixture installs that clock,
 * and RunAt moves it to a time counted from start and then runs the queue. Alarms that fire append
 * their names to one shared list, so the expected lists show both which alarms fired and in what
 * order. The last test puts a regulator's mark on the same list, to place it after a timer within
 * one framework tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/framework_ticks.h"
#include "ai/framework/regulable.h"

namespace {

std::uint32_t& TestTick() {
    static std::uint32_t tick = 0;
    return tick;
}

// The list outlives a single test, so SetUp has to empty it or names from an earlier test would
// remain.
std::vector<std::string>& Fired() {
    static std::vector<std::string> fired;
    return fired;
}

struct NAMED_ALARM : AI::ALARM {
    explicit NAMED_ALARM(std::string n) : name(std::move(n)) {}
    // The name is noted before the handler runs, so a handler that cancels or reschedules its
    // alarm still leaves a trace of this firing.
    void OnAlarm() override {
        Fired().push_back(name);
        if (onAlarm)
            onAlarm(*this);
    }
    void OnUnqueued() override { ++unqueued; }
    std::string name;
    std::function<void(NAMED_ALARM&)> onAlarm;
    int unqueued = 0;
};

class Alarms : public ::testing::Test {
protected:
    void SetUp() override {
        TestTick() = start;
        // The lambda captures nothing and reads the tick from static storage, so RunAt can move
        // the time after the clock is installed.
        AI::ALARMSYSTEM::SetClock([] { return TestTick(); });
        Fired().clear();
    }
    void TearDown() override {
        AI::ALARMSYSTEM::ClearAll();
        AI::ALARMSYSTEM::SetClock(nullptr);
    }
    // The time is absolute from start, not a step from the previous run. From 256 ms on the tick
    // has wrapped: RunAt(300) sets it to 44.
    void RunAt(std::uint32_t ms) {
        TestTick() = start + ms;
        AI::ALARMSYSTEM::Run();
    }
    // Close to the wrap of the 32-bit tick count: differences stay unsigned.
    std::uint32_t start = 0xFFFFFF00u;
};

TEST_F(Alarms, FireInOrderOfDueTimeEachOnce) {
    NAMED_ALARM late("100"), early("50");
    late.Schedule(100);
    early.Schedule(50);
    RunAt(49);
    EXPECT_TRUE(Fired().empty());
    RunAt(200);
    RunAt(300);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"50", "100"}));
    EXPECT_EQ(late.unqueued, 1) << "not rescheduled: out of the queue";
    EXPECT_FALSE(late.IsQueued());
    EXPECT_EQ(AI::ALARMSYSTEM::Count(), 0);
}

TEST_F(Alarms, AnAlarmRescheduledWhileFiringWaitsForTheNextRun) {
    NAMED_ALARM again("again");
    int times = 0;
    again.onAlarm = [&](NAMED_ALARM& a) {
        if (++times < 3)
            a.Schedule(0);
    };
    again.Schedule(10);
    RunAt(10);
    EXPECT_EQ(times, 1) << "not again in the same run";
    RunAt(11);
    EXPECT_EQ(times, 2);
    // Still 0 because both firings so far put the alarm back; the third does not, and the count
    // then goes to 1.
    EXPECT_EQ(again.unqueued, 0);
    RunAt(12);
    EXPECT_EQ(times, 3);
    EXPECT_EQ(again.unqueued, 1);
}

TEST_F(Alarms, TheOnlyAlarmCancelledAndRequeuedWhileFiringWaitsItsDelayOnly) {
    // The queue empties inside the run, and the requeue starts it afresh.
    NAMED_ALARM sleeper("sleeper");
    sleeper.onAlarm = [](NAMED_ALARM& a) {
        a.Cancel();
        a.Schedule(3000);
    };
    sleeper.Schedule(14000);
    RunAt(14000);
    ASSERT_EQ(Fired().size(), 1u);
    RunAt(16999);
    EXPECT_EQ(Fired().size(), 1u);
    RunAt(17000);
    EXPECT_EQ(Fired().size(), 2u) << "3000 ms after, not 14000 more";
}

TEST_F(Alarms, PostponeAddsToTheDueTimeOrSchedulesAnIdleOne) {
    NAMED_ALARM queued("queued"), idle("idle");
    queued.Schedule(300);
    // 300 + 200 puts this one at 500, while the idle alarm counts its 200 from now, so a run at
    // 499 separates the two.
    queued.Postpone(200);
    idle.Postpone(200);
    RunAt(499);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"idle"}));
    RunAt(500);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"idle", "queued"}));
}

TEST_F(Alarms, CancelAndDestructionLeaveTheQueue) {
    NAMED_ALARM kept("kept"), cancelled("cancelled");
    {
        NAMED_ALARM gone("gone");
        gone.Schedule(5);
        kept.Schedule(20);
        cancelled.Schedule(10);
        cancelled.Cancel();
        // Cancelling an alarm that is already out must not report again, hence the single count
        // below.
        cancelled.Cancel();
    }
    EXPECT_EQ(cancelled.unqueued, 1);
    EXPECT_EQ(AI::ALARMSYSTEM::Count(), 1);
    RunAt(100);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"kept"}));
}

TEST_F(Alarms, ManyAlarmsWithRemovalsFireSorted) {
    std::vector<std::unique_ptr<NAMED_ALARM>> alarms;
    for (int i = 0; i < 60; ++i) {
        alarms.push_back(std::make_unique<NAMED_ALARM>(std::to_string(i)));
        // 37 and 61 share no factor, so the 60 due times all differ: i = 1 gives 38, i = 2 gives
        // 14. The order of insertion is thus far from the order of firing.
        alarms.back()->Schedule(static_cast<std::uint32_t>((i * 37) % 61 + 1));
    }
    for (int i = 0; i < 60; i += 3) alarms[i]->Cancel();
    RunAt(1000);
    std::vector<std::uint32_t> dues;
    for (const std::string& name : Fired())
        dues.push_back(static_cast<std::uint32_t>((std::stoi(name) * 37) % 61 + 1));
    EXPECT_EQ(dues.size(), 40u);
    EXPECT_TRUE(std::is_sorted(dues.begin(), dues.end()));
}

TEST_F(Alarms, PastTheRebaseLimitTheQueueRebasesInOrder) {
    NAMED_ALARM keeper("keeper");
    keeper.Schedule(0xBFFFFFF0u);
    NAMED_ALARM first("first"), second("second");
    TestTick() = start + 0xBFFFFF00u;
    first.Schedule(0x200);
    second.Schedule(0x300);
    const std::uint32_t base = AI::ALARMSYSTEM::BaseTick();
    RunAt(0xBFFFFFF8u);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"keeper"}));
    // The run comes at 0xBFFFFFF8 and the base moves to 2 ms before it. The alarm named first is
    // due 0xC0000100 after start, which is 0x10A, or 266 ms, from the new base.
    EXPECT_EQ(AI::ALARMSYSTEM::BaseTick(), base + 0xBFFFFFF6u);
    EXPECT_EQ(first.Due(), 0xBFFFFF00u + 0x200u - 0xBFFFFFF6u);
    RunAt(0xBFFFFF00u + 0x200u);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"keeper", "first"}));
    RunAt(0xBFFFFF00u + 0x300u);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"keeper", "first", "second"}));
}

TEST_F(Alarms, TheFrameworkTickRunsTimersBeforeRegulation) {
    // Declared ahead because the regulator names this type in its base before the type can be
    // defined.
    struct REGULATED;
    struct NOTING : AI::REGULATOR<REGULATED> {
        void Regulate(REGULATED&) override { Fired().push_back("regulated"); }
    };
    struct REGULATED : AI::REGULABLE<REGULATED> {
        REGULATED() : REGULABLE(*this) {}
    } object;
    NOTING regulator;
    object.Attach(regulator);
    NAMED_ALARM alarm("alarm");
    alarm.Schedule(1);
    TestTick() = start + 1;
    AI::FRAMEWORK_TICKS ticks;
    ticks.StepTick();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"alarm", "regulated"}));
    regulator.Detach();
}

}  // namespace
