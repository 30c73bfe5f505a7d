#include "core/runtime/factory.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"

namespace {

struct WIDGET {
    int argumentRefs;  // references held on the argument while it was made (-1: none)
};

class WIDGET_FACTORY : public CORE::CFACTORY<WIDGET> {
public:
    WIDGET_FACTORY(CORE::EVENT_CHANNEL& channel, const char* className)
        : CFACTORY(channel), className_(className) {}

    CORE::STRING GetClassName() const override { return className_; }
    CORE::STRING GetGroupName() const override { return "FACTORY_TEST"; }
    WIDGET* CreateInstance(REFERENCEABLE* argument) override {
        return new WIDGET{argument ? argument->GetRefCount() : -1};
    }

private:
    CORE::STRING className_;
};

// The factories of these tests listen on a channel of their own and enter
// the program's factory registry, which wakes with the early levels.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override { CORE::WakeUpEarlyLevels(); }

    void Announce() {
        CORE::REGISTER_FACTORIES_EVENT event;
        subscriber2<CORE::REGISTER_FACTORIES_EVENT>::SendOn(channel, event);
    }

    CORE::EVENT_CHANNEL channel;
};

TEST_F(FactoryTest, FactoryEntersOnTheEventAndLeavesWhenDestroyed) {
    {
        WIDGET_FACTORY factory(channel, "Gear");
        EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Gear"), nullptr);
        Announce();
        Announce();  // a registered factory ignores later events
        EXPECT_TRUE(factory.IsRegistered());
        EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Gear"), &factory);

        GCPTR<REFERENCEABLE> argument(new REFERENCEABLE());
        std::unique_ptr<WIDGET> withArgument(CORE::CreateObjectAs<WIDGET>("FACTORY_TEST", "Gear", argument));
        EXPECT_GE(withArgument->argumentRefs, 2);  // ours and the call's
        EXPECT_EQ(argument->GetRefCount(), 1);
        std::unique_ptr<WIDGET> without(CORE::CreateObjectAs<WIDGET>("FACTORY_TEST", "Gear"));
        EXPECT_EQ(without->argumentRefs, -1);
    }
    EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Gear"), nullptr);
    EXPECT_THROW(CORE::CreateObject("FACTORY_TEST", "Gear"), CORE::ClassNotFoundException);
}

TEST_F(FactoryTest, UnknownClassRaisesClassNotFound) {
    try {
        CORE::CreateObject("FACTORY_TEST", "Nobody");
        FAIL() << "no exception";
    } catch (const CORE::ClassNotFoundException& error) {
        EXPECT_STREQ(error.Message().c_str(), "FACTORY_TEST/Nobody: class not found");
    }
}

TEST_F(FactoryTest, DuplicateRaisesAndTheFirstStays) {
    WIDGET_FACTORY first(channel, "Twin");
    first.Register();
    WIDGET_FACTORY second(channel, "Twin");
    try {
        second.Register();
        FAIL() << "no exception";
    } catch (const CORE::DuplicateClassDefinitionException& error) {
        EXPECT_STREQ(error.Message().c_str(), "FACTORY_TEST/Twin: duplicate class definition");
    }
    EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Twin"), &first);
}

// A factory held by a start-up holder: it exists from its level on and is
// registered by the time the pass ends.
CORE::EVENT_CHANNEL* heldChannel = nullptr;

struct HELD_FACTORY : WIDGET_FACTORY {
    HELD_FACTORY() : WIDGET_FACTORY(*heldChannel, "Held") {}
};

TEST_F(FactoryTest, HeldFactoryIsRegisteredByTheWakeUpPass) {
    heldChannel = &channel;
    CORE::WAKEUP_REGISTRY registry(&channel);
    WAKEUP<HELD_FACTORY, 0> holder(registry);

    registry.WakeUpAll(INT_MAX);
    EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Held"), holder.Get());
    registry.CalmDownAll(INT_MAX);
    EXPECT_EQ(CORE::FindFactory("FACTORY_TEST", "Held"), nullptr);
}

TEST(FactoryDeathTest, RegisteringBeforeTheRegistryWokeIsAPanic) {
    // A fresh process: nothing has woken there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CORE::EVENT_CHANNEL channel;
            WIDGET_FACTORY factory(channel, "Early");
            factory.Register();
        },
        ::testing::ExitedWithCode(3), "unexpected factory creation, \\[FACTORY_TEST/Early\\]");
}

}  // namespace
