#include "core/runtime/wakeup.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/events.h"

namespace {

// What happened, in order: "+L" when a probe of level L was created, "-L"
// when it was deleted, "event@L" when the registry announced a level while
// its current level was L.
std::vector<std::string> journal;

template <int LEVEL>
struct PROBE {
    PROBE() { journal.push_back("+" + std::to_string(LEVEL)); }
    ~PROBE() { journal.push_back("-" + std::to_string(LEVEL)); }
};

template <int LEVEL>
using HOLDER = WAKEUP<PROBE<LEVEL>, LEVEL>;

class ANNOUNCEMENT_LOG : public subscriber2<CORE::REGISTER_FACTORIES_EVENT> {
public:
    ANNOUNCEMENT_LOG(CORE::EVENT_CHANNEL& channel, const CORE::WAKEUP_REGISTRY& registry)
        : subscriber2(channel), registry_(registry) {}
    void OnEvent(CORE::REGISTER_FACTORIES_EVENT*) override {
        journal.push_back("event@" + std::to_string(registry_.GetCurrentLevel()));
    }

private:
    const CORE::WAKEUP_REGISTRY& registry_;
};

// A registry of the test's own, announcing on a channel of its own, so the
// program's holders and factories are never touched.
class WakeUpTest : public ::testing::Test {
protected:
    WakeUpTest() { journal.clear(); }

    CORE::EVENT_CHANNEL channel;
    CORE::WAKEUP_REGISTRY registry{&channel};
};

TEST_F(WakeUpTest, WakesLowestLevelFirstAndCalmsDownInReverse) {
    HOLDER<5> five(registry);
    HOLDER<-3> minusThree(registry);
    EXPECT_EQ(registry.GetPendingCount(), 2);

    registry.WakeUpAll(INT_MAX);
    ASSERT_NE(five.Get(), nullptr);
    ASSERT_NE(minusThree.Get(), nullptr);
    EXPECT_EQ(registry.GetCurrentLevel(), 5);
    EXPECT_EQ(registry.GetAwakeCount(), 2);

    registry.CalmDownAll(INT_MAX);
    EXPECT_EQ(five.Get(), nullptr);
    EXPECT_EQ(minusThree.Get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"+-3", "+5", "-5", "--3"}));
    EXPECT_EQ(registry.GetCurrentLevel(), -3);
    EXPECT_EQ(registry.GetPendingCount(), 2);
}

TEST_F(WakeUpTest, LimitIsExclusive) {
    HOLDER<0> zero(registry);
    registry.WakeUpAll(0);
    EXPECT_EQ(zero.Get(), nullptr);
    registry.WakeUpAll(1);
    EXPECT_NE(zero.Get(), nullptr);
    registry.CalmDownAll(INT_MAX);
}

TEST_F(WakeUpTest, BaselineKeepsLowerLevelsAwake) {
    HOLDER<-2> low(registry);
    HOLDER<3> high(registry);
    registry.WakeUpAll(INT_MAX);

    registry.SetBaseline(0);
    registry.CalmDownAll(INT_MAX);
    EXPECT_NE(low.Get(), nullptr);
    EXPECT_EQ(high.Get(), nullptr);

    // Waking again brings back only what calmed down.
    registry.WakeUpAll(INT_MAX);
    EXPECT_NE(high.Get(), nullptr);

    registry.SetBaseline(INT_MIN);
    registry.CalmDownAll(INT_MAX);
    EXPECT_EQ(low.Get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"+-2", "+3", "-3", "+3", "-3", "--2"}));
}

TEST_F(WakeUpTest, AnnouncesEachNewLevelAboveTheFactoryRegistry) {
    ANNOUNCEMENT_LOG log(channel, registry);
    HOLDER<7> seven(registry);
    HOLDER<-5> minusFive(registry);
    HOLDER<-99999> factories(registry);
    HOLDER<0> zero(registry);
    WAKEUP<PROBE<-5>, -5> minusFiveAgain(registry);
    HOLDER<-666666> thunks(registry);

    registry.WakeUpAll(INT_MAX);
    EXPECT_EQ(journal, (std::vector<std::string>{"+-666666", "+-99999", "event@-99999", "+-5", "+-5",
                                                 "event@-5", "+0", "event@0", "+7", "event@7"}));

    // Nothing pending: no pass, no announcement.
    journal.clear();
    registry.WakeUpAll(INT_MAX);
    EXPECT_TRUE(journal.empty());
    registry.CalmDownAll(INT_MAX);
}

TEST_F(WakeUpTest, NoAnnouncementAtOrBelowTheFactoryRegistry) {
    ANNOUNCEMENT_LOG log(channel, registry);
    HOLDER<-666666> thunks(registry);
    HOLDER<-99999> factories(registry);
    registry.WakeUpAll(INT_MAX);
    EXPECT_EQ(journal, (std::vector<std::string>{"+-666666", "+-99999"}));
    registry.CalmDownAll(INT_MAX);
}

// A held object that registers one more holder while it wakes.
CORE::WAKEUP_REGISTRY* spawnRegistry = nullptr;
std::unique_ptr<HOLDER<9>> spawned;

struct SPAWNER {
    SPAWNER() {
        journal.push_back("+spawner");
        spawned = std::make_unique<HOLDER<9>>(*spawnRegistry);
    }
};

TEST_F(WakeUpTest, HolderRegisteredDuringAPassIsWokenByIt) {
    spawnRegistry = &registry;
    // Enough sleeping holders that appending reallocates the list.
    std::vector<std::unique_ptr<HOLDER<1>>> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(std::make_unique<HOLDER<1>>(registry));
    WAKEUP<SPAWNER, 2> spawner(registry);

    registry.WakeUpAll(INT_MAX);
    ASSERT_TRUE(spawned);
    EXPECT_NE(spawned->Get(), nullptr);
    EXPECT_EQ(journal.back(), "+9");
    EXPECT_EQ(registry.GetPendingCount(), 0);

    registry.CalmDownAll(INT_MAX);
    EXPECT_EQ(journal.back(), "-1");
    spawned.reset();
}

TEST_F(WakeUpTest, SleepingHoldersComeAndGoFreely) {
    auto early = std::make_unique<HOLDER<4>>(registry);
    { HOLDER<6> passing(registry); }
    registry.WakeUpAll(INT_MAX);
    registry.CalmDownAll(INT_MAX);
    early.reset();
    EXPECT_EQ(registry.GetPendingCount(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"+4", "-4"}));
}

using WakeUpDeathTest = WakeUpTest;

TEST_F(WakeUpDeathTest, SecondWakeUpIsFatal) {
    EXPECT_EXIT(
        {
            HOLDER<1> holder(registry);
            holder.WakeUp();
            holder.WakeUp();
        },
        ::testing::ExitedWithCode(3), "WakeUp\\. WAKEUP\\[");
}

TEST_F(WakeUpDeathTest, DestroyingAnAwakeHolderIsFatal) {
    EXPECT_EXIT(
        {
            auto* holder = new HOLDER<1>(registry);
            registry.WakeUpAll(INT_MAX);
            delete holder;
        },
        ::testing::ExitedWithCode(3), "cool-blooded murderer");
}

TEST_F(WakeUpDeathTest, SleepingHolderBelowTheBaselineIsFatal) {
    EXPECT_EXIT(
        {
            HOLDER<-1> late(registry);
            registry.SetBaseline(0);
            registry.WakeUpAll(INT_MAX);
        },
        ::testing::ExitedWithCode(3), "wakeup: it's happened \\(level:-1 baseline:0\\)");
}

TEST_F(WakeUpDeathTest, AwakeHolderAtTheCutlineIsFatal) {
    EXPECT_EXIT(
        {
            HOLDER<5> holder(registry);
            registry.WakeUpAll(INT_MAX);
            registry.CalmDownAll(5);
        },
        ::testing::ExitedWithCode(3), "calmdown: it's happened \\(level:5 cutline:5\\)");
}

}  // namespace
