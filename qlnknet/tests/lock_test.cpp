// The channel lock, events, threads and the clocks.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "qlnknet/system/channel_lock.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/system/event.h"
#include "qlnknet/system/worker_thread.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

TEST(ChannelLock, SecondTakeOnTheSameThreadKeepsTheOwner) {
    CHANNEL_LOCK lock;
    ASSERT_EQ(lock.Take(), 0);
    EXPECT_EQ(lock.Take(), kLockHeldByCaller);
    pthread_t owner{};
    ASSERT_TRUE(lock.Held(&owner));
    EXPECT_TRUE(pthread_equal(owner, pthread_self()));
    EXPECT_EQ(lock.Give(), 0);
    EXPECT_EQ(lock.Give(), kLockHeldByCaller);  // nobody holds it
}

TEST(ChannelLock, GiveFromAnotherThreadIsRefused) {
    CHANNEL_LOCK lock;
    ASSERT_EQ(lock.Take(), 0);
    int result = 0;
    std::thread([&] { result = lock.Give(); }).join();
    EXPECT_EQ(result, kLockWrongThread);
    EXPECT_TRUE(lock.HeldByCaller());
    EXPECT_EQ(lock.Give(), 0);
}

TEST(ChannelLock, TakeGivesUpAfterTenSecondsOfTheLibraryClock) {
    CHANNEL_LOCK lock;
    ASSERT_EQ(lock.Take(), 0);
    std::atomic<int> result{1};
    std::thread waiter([&] { result = lock.Take(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result, 1);  // still waiting
    AdvanceClock(kLockWaitMs + 1);
    waiter.join();
    EXPECT_EQ(result, kLockTimeout);
    EXPECT_TRUE(lock.HeldByCaller());
    EXPECT_EQ(lock.Give(), 0);
}

TEST(ChannelLock, WaiterGetsTheLockWhenGiven) {
    CHANNEL_LOCK lock;
    ASSERT_EQ(lock.Take(), 0);
    std::atomic<int> result{1};
    std::thread waiter([&] {
        result = lock.Take();
        if (result == 0)
            lock.Give();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(lock.Give(), 0);
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(Event, AutoResetAndTimedWait) {
    EVENT event;
    event.Signal();
    EXPECT_EQ(event.Wait(0), 0);
    EXPECT_EQ(event.Wait(0), kWaitTimedOut);  // the wait took the signal
    std::atomic<int> result{1};
    std::thread waiter([&] { result = event.Wait(60000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    AdvanceClock(60001);
    waiter.join();
    EXPECT_EQ(result, kWaitTimedOut);
    std::thread signalled([&] { result = event.Wait(60000); });
    event.Signal();
    signalled.join();
    EXPECT_EQ(result, 0);
}

TEST(WorkerThread, StopsCooperativelyAndKeepsTheExitCode) {
    WORKER_THREAD thread;
    ASSERT_EQ(thread.Start([&thread] {
        while (!thread.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 42;
    }),
              0);
    EXPECT_TRUE(thread.Running());
    thread.Stop(nullptr);
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.ExitCode(), 42);
    EXPECT_EQ(thread.Start([] { return 7; }), 0);  // a stopped thread starts again
    thread.Stop(nullptr);
    EXPECT_EQ(thread.ExitCode(), 7);
}

TEST(Clock, AdvanceMovesTheLibraryClock) {
    const std::uint32_t before = Now();
    AdvanceClock(20001);
    EXPECT_GE(Since(before), 20001u);
}

TEST(Clock, NtpFormsFromCounterAndMilliseconds) {
    const struct {
        std::uint32_t elapsedMs;
        std::uint32_t seconds;
        std::uint32_t fraction;
    } cases[] = {
        {0, 100, 2048},
        {500, 100, 0x80000000u + 2048},
        {1500, 101, 0x80000000u + 2048},
        {250, 100, 0x40000000u + 2048},
    };
    for (const auto& c : cases) {
        const NTP_TIME byMs = NtpFromMilliseconds(100, c.elapsedMs);
        EXPECT_EQ(byMs.seconds, c.seconds) << c.elapsedMs;
        EXPECT_EQ(byMs.fraction, c.fraction) << c.elapsedMs;
        const NTP_TIME byCounter = NtpFromCounter(100, std::uint64_t{c.elapsedMs} * 1000000u, 1000000000u);
        EXPECT_EQ(byCounter.seconds, c.seconds) << c.elapsedMs;
        EXPECT_EQ(byCounter.fraction, c.fraction) << c.elapsedMs;
    }
    // The calendar seconds count from 1900.
    StartClock();
    EXPECT_GT(LocalNtpTime().seconds, kNtpUnixOffset + 1700000000u);
}

}  // namespace
}  // namespace QLNK_TESTS
