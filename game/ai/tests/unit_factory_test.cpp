/*
 * Tests the registry that turns a unit's name into the factory that builds it, along with the
 * wildcard and country helpers for such names. Registering gives a factory a number, a lookup
 * matches registered names against the start of the unit's name, and loaders refill the registry
 * from nothing. Registry and creation switch are shared by the whole program, so tests that touch
 * them use a fixture that resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/framework/unit_factory.h"

namespace {

struct NAMED_UNIT : AI::UNITI {
    std::string name;
    const char* GetName() const override { return name.c_str(); }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
};

// Release only counts, because the factories here are locals that must not be freed by the
// registry.
struct TEST_FACTORY : AI::UNITFACTORYI {
    explicit TEST_FACTORY(std::string n) : name(std::move(n)) {}
    std::string name;
    int released = 0;
    std::vector<std::string> created;
    void Release() override { ++released; }
    // Each request is recorded, so a test can tell a factory that was not called from one that
    // failed. The unit is new and goes back through DestroyUnit.
    AI::UNITI* CreateUnit(AI::UNITI*, int, const char* unitName) override {
        created.push_back(unitName);
        auto* unit = new NAMED_UNIT;
        unit->name = unitName;
        return unit;
    }
    const char* GetName() const override { return name.c_str(); }
};

struct UnitFactoryTest : ::testing::Test {
    // Runs after the test's own factories are gone, so it relies on a destroyed factory having
    // left the registry. Creation is switched on again or later tests would get null.
    void TearDown() override {
        AI::ClearAllUnitTypes();
        AI::SetUnitCreationOff(false);
    }
};

TEST(WildcardMatch, MatchesWholeTextsCaseSensitively) {
    // Rows such as "*ab" against "aab" need the star to give up its first try and take one more
    // character; a matcher that never goes back would fail them.
    const struct {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"*-us", "Fighter-us", true},
        {"*-us", "-us", true},
        {"*-us", "Fighter-US", false},
        {"*-us", "Fighter-usa", false},
        {"*-us", "", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*ab", "aab", true},
        {"*aab", "aaab", true},
        {"a**", "a", true},
        {"*?", "x", true},
        {"*-jp", "X-jp-jp", true},
        {"*-jp", "X-JP", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AI::WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(CountryFromUnitName, EndingsGiveTheirSidesAndOthersNone) {
    // Only the last three characters count, dash included: "a-us-gb" gives 1 and "us" gives none.
    // Case matters, and null is accepted.
    const struct {
        const char* name;
        int country;
    } cases[] = {
        {"FIGHTER1-us", 0}, {"FIGHTER1-su", 2}, {"FIGHTER1-gb", 1}, {"FIGHTER1-ge", 3},
        {"FIGHTER1-jp", 4}, {"X-JP", -1},       {"FIGHTER1", -1},   {"-jp", 4},
        {"us", -1},         {"", -1},           {nullptr, -1},      {"a-us-gb", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AI::CountryFromUnitName(c.name), c.country) << (c.name ? c.name : "(null)");
}

TEST_F(UnitFactoryTest, ANameFindsTheTypeThatPrefixesItAndCreatesThroughIt) {
    TEST_FACTORY fighter("FIGHTER1"), bomber("BOMBER");
    fighter.Register();
    bomber.Register();
    EXPECT_EQ(fighter.Number(), 0);
    EXPECT_EQ(bomber.Number(), 1);
    EXPECT_EQ(AI::UnitTypeCount(), 2);
    EXPECT_EQ(AI::FindUnitFactory("FIGHTER1-us"), &fighter);
    EXPECT_EQ(AI::FindUnitFactory("BOMBER"), &bomber);
    // The registered name has to fit inside the start of the unit's name, so a shorter text finds
    // nothing.
    EXPECT_EQ(AI::FindUnitFactory("FIGHTER"), nullptr);
    EXPECT_EQ(AI::FindUnitFactory(nullptr), nullptr);

    AI::UNITI* unit = AI::CreateUnitByTypeName("FIGHTER1_lead-gb", nullptr, 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->GetName(), "FIGHTER1_lead-gb");
    fighter.DestroyUnit(unit);
    EXPECT_EQ(AI::CreateUnitByTypeName("TANK", nullptr, 0), nullptr);

    // While creation is off nothing is made.
    AI::SetUnitCreationOff(true);
    EXPECT_EQ(AI::CreateUnitByTypeName("FIGHTER1", nullptr, 0), nullptr);
    // Still one: with creation off the factory is not even called.
    EXPECT_EQ(fighter.created.size(), 1u);
}

TEST_F(UnitFactoryTest, RegisteringTwiceIsIgnoredAndATakenNameIsReplacedKeepingItsNumber) {
    TEST_FACTORY first("TANK"), other("SHIP"), second("TANK");
    first.Register();
    other.Register();
    first.Register();
    EXPECT_EQ(AI::UnitTypeCount(), 2);
    second.Register();
    EXPECT_EQ(AI::UnitTypeCount(), 2);
    // The newcomer takes over number 0, so numbers already handed out keep pointing at the same
    // type name.
    EXPECT_EQ(second.Number(), 0);
    EXPECT_FALSE(first.IsRegistered());
    EXPECT_EQ(first.released, 1);
    EXPECT_EQ(AI::FindUnitFactory("TANK"), &second);

    // Unregister releases in every case; the count falls only once.
    second.Unregister();
    second.Unregister();
    EXPECT_EQ(second.released, 2);
    // What remains is the ship factory; the second call did not lower the count again.
    EXPECT_EQ(AI::UnitTypeCount(), 1);
    EXPECT_EQ(AI::FindUnitFactory("TANK"), nullptr);
}

TEST_F(UnitFactoryTest, AFactoryDestroyedWhileRegisteredLeavesTheRegistry) {
    {
        TEST_FACTORY gone("VAN");
        gone.Register();
        EXPECT_EQ(AI::UnitTypeCount(), 1);
    }
    EXPECT_EQ(AI::UnitTypeCount(), 0);
    EXPECT_EQ(AI::FindUnitFactory("VAN"), nullptr);
}

TEST_F(UnitFactoryTest, LoadingClearsTheTypesThenRunsTheLoadersNewestFirst) {
    // A local class cannot use an ordinary local of the test, hence static. It outlives the test,
    // so it is cleared first in case the test is repeated.
    static std::vector<std::string> order;
    order.clear();
    struct LOADER : AI::UNITFACTORYLOADER {
        explicit LOADER(TEST_FACTORY& f) : factory(f) {}
        TEST_FACTORY& factory;
        void Load() override {
            order.push_back(factory.name);
            factory.Register();
        }
    };
    TEST_FACTORY stale("OLD"), cars("CAR"), ships("SHIP");
    stale.Register();
    // Constructing a loader is enough to enlist it. The later one runs first, so ships get number
    // 0 and cars 1.
    LOADER carLoader(cars);
    LOADER shipLoader(ships);
    AI::LoadAllUnitTypes();
    EXPECT_EQ(order, (std::vector<std::string>{"SHIP", "CAR"}));
    EXPECT_FALSE(stale.IsRegistered());
    // Clearing releases the old type once, and the numbering starts again from 0.
    EXPECT_EQ(stale.released, 1);
    EXPECT_EQ(ships.Number(), 0);
    EXPECT_EQ(cars.Number(), 1);
}

}  // namespace
