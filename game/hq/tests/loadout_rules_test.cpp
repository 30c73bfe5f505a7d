// The loadout boxes' lists and choices over the plane fake: rockets, drop
// tanks, the weight option, bombs, torpedoes and cargo.

#include "loadout_fixture.h"

namespace HQ_TESTING {
namespace {

using HQ::kCentre;
using HQ::kLeftWing;
using HQ::kRightWing;
using HQ::LOADOUT_BITS::kRocketFuse;
using HQ::LOADOUT_BITS::kRockets;
using BOX = HQ::LOADOUT_BOX;
using VALUES = std::vector<std::uint32_t>;

std::uint32_t Rocket(int wingKind, int wingFuse, int centreKind, int centreFuse) {
    return HQ::ROCKET_CHOICE{wingKind, wingFuse, centreKind, centreFuse}.Pack();
}

std::uint32_t Ordnance(int wingTorpedo, int centreTorpedo, int wingBomb, int centreBomb, int fraction) {
    return HQ::ORDNANCE_CHOICE_CODE::Ordnance(wingTorpedo, centreTorpedo, wingBomb, centreBomb, fraction)
        .Pack();
}

std::uint32_t Cargo(int kind) {
    return HQ::ORDNANCE_CHOICE_CODE::Cargo(kind).Pack();
}

std::uint32_t Tanks(unsigned wing, unsigned centre) {
    return HQ::TANK_CHOICE{wing, centre}.Pack();
}

TEST_F(LoadoutTest, RocketFuseRuleListsEachKindOnceTwiceOrFuseOff) {
    // Kinds 1 and 3 fuse by default; the fighter carries kinds 1 and 2
    // under the wings, kind 3 in the centre.
    struct CASE {
        int fuseType;
        VALUES values;
    };
    const CASE cases[] = {
        {0, {0, Rocket(1, 1, 0, 0), Rocket(2, 0, 0, 0), Rocket(0, 0, 3, 1)}},
        {1,
         {0, Rocket(1, 1, 0, 0), Rocket(1, 0, 0, 0), Rocket(2, 1, 0, 0), Rocket(2, 0, 0, 0),
          Rocket(0, 0, 3, 1), Rocket(0, 0, 3, 0)}},
        {2, {0, Rocket(1, 0, 0, 0), Rocket(2, 0, 0, 0), Rocket(0, 0, 3, 0)}},
    };
    for (const CASE& c : cases) {
        GAME_DEF_RULES rules;
        rules.rocketFuseType = c.fuseType;
        Open(Fighter(), &rules);
        EXPECT_EQ(Values(BOX::kRockets), c.values) << c.fuseType;
        EXPECT_TRUE(List(BOX::kRockets).enabled);
    }
    // Count (both wings), mass, unit, name, fuse text.
    EXPECT_EQ(Text(BOX::kRockets, Rocket(1, 0, 0, 0)), "T1666|8|10|kg|R1|T1665");
    EXPECT_EQ(Text(BOX::kRockets, Rocket(0, 0, 3, 0)), "T1666|6|40|kg|R3|T1665");
}

TEST_F(LoadoutTest, ACentreRocketChoiceLoadsTheCentreAloneAndIsChosenAgain) {
    Open(Fighter());
    boxes->Select(BOX::kRockets, Rocket(0, 0, 3, 1));
    EXPECT_EQ(plane->chosen.Rack(kCentre) & (kRockets | kRocketFuse), Rockets(3, 6) | kRocketFuse);
    EXPECT_EQ(plane->chosen.Rack(kLeftWing) & kRockets, 0u);
    EXPECT_EQ(plane->chosen.Rack(kRightWing) & kRockets, 0u);
    EXPECT_EQ(working.rocketFuse, 1);
    EXPECT_FLOAT_EQ(plane->masses.stores[kCentre], 6 * kRocketMass[3]);

    boxes->Update(BOX::kRockets, nullptr);
    EXPECT_EQ(Selected(BOX::kRockets), Rocket(0, 0, 3, 1));
    // The centre tank cannot share the centre with rockets.
    EXPECT_FALSE(Offers(BOX::kTanks, Tanks(0, 400)));
    EXPECT_TRUE(Offers(BOX::kTanks, Tanks(300, 0)));
}

TEST_F(LoadoutTest, WingRocketsShareTheBombMountsWithBombsAndTanks) {
    Open(Fighter());
    ASSERT_TRUE(Offers(BOX::kRockets, Rocket(1, 1, 0, 0)));
    boxes->Select(BOX::kBombs, Ordnance(0, 0, 2, 0, 4));
    EXPECT_EQ(plane->chosen.Bombs(kLeftWing), Bombs(2, 1));
    EXPECT_EQ(Values(BOX::kRockets), (VALUES{0, Rocket(0, 0, 3, 1), Rocket(0, 0, 3, 0)}));

    // The none element takes the bombs away and the wing rockets come back.
    boxes->Select(BOX::kBombs, 0);
    EXPECT_EQ(plane->chosen.Bombs(kLeftWing), 0u);
    EXPECT_TRUE(Offers(BOX::kRockets, Rocket(1, 1, 0, 0)));

    boxes->Select(BOX::kRockets, Rocket(1, 1, 0, 0));
    EXPECT_EQ(Values(BOX::kTanks), (VALUES{0, Tanks(0, 400)}));
    EXPECT_FALSE(Offers(BOX::kBombs, Ordnance(0, 0, 2, 0, 4)));
    // Tanks, then rockets: the wings are taken.
    boxes->Select(BOX::kRockets, 0);
    boxes->Select(BOX::kTanks, Tanks(300, 0));
    EXPECT_EQ(plane->chosen.Rack(kLeftWing) & 0xfffu, 300u);
    EXPECT_EQ(Values(BOX::kRockets), (VALUES{0, Rocket(0, 0, 3, 1), Rocket(0, 0, 3, 0)}));
}

TEST_F(LoadoutTest, AChoiceAboveTheBudgetIsMissingUntilTheFuelIsLowered) {
    Open(Fighter());
    boxes->Select(BOX::kTanks, Tanks(300, 0));
    // Budget: the smaller of 1000 and 1.01 x 4000 - 2500 - fuel.
    plane->masses.fuel = 800;  // 740 left; the tanks take 600, six centre rockets 240
    boxes->Update(BOX::kRockets, nullptr);
    EXPECT_FALSE(Offers(BOX::kRockets, Rocket(0, 0, 3, 1)));
    plane->masses.fuel = 600;  // 940 left
    boxes->Update(BOX::kRockets, nullptr);
    EXPECT_TRUE(Offers(BOX::kRockets, Rocket(0, 0, 3, 1)));

    // A mount's own limit: the centre takes 600 kg.
    PLANES::PLANE_TYPE_LOADOUT narrow = Fighter();
    narrow.centreLoadLimit = 200;
    Open(narrow);
    EXPECT_FALSE(Offers(BOX::kRockets, Rocket(0, 0, 3, 1)));
    EXPECT_TRUE(Offers(BOX::kRockets, Rocket(1, 1, 0, 0)));
}

TEST_F(LoadoutTest, ATypeWithoutRocketsLosesThemAndDisablesTheBox) {
    PILOT_FILE_ENTRY stored;
    stored.loadout = Words(Rockets(1, 4), 0, Rockets(3, 2) | kRocketFuse, 0).words;
    stored.rocketFuse = 1;
    Open(HeavyBomber(), nullptr, &stored);
    EXPECT_EQ(Values(BOX::kRockets), VALUES{0});
    EXPECT_FALSE(List(BOX::kRockets).enabled);
    for (int mount = 0; mount < 3; ++mount) {
        EXPECT_EQ(working.loadout[static_cast<std::size_t>(2 * mount)] & HQ::LOADOUT_BITS::kRocketFields, 0u);
        EXPECT_EQ(plane->chosen.Rack(mount) & HQ::LOADOUT_BITS::kRocketFields, 0u);
    }
    // Rockets not allowed for the class do the same to a type that has them.
    GAME_DEF_RULES rules;
    rules.rocketsFighters = 0;
    Open(Fighter(), &rules, &stored);
    EXPECT_EQ(Values(BOX::kRockets), VALUES{0});
    EXPECT_EQ(working.loadout[0] & kRockets, 0u);
}

TEST_F(LoadoutTest, DropTanksOfferCentreWingsAndBoth) {
    Open(Fighter());
    EXPECT_EQ(Values(BOX::kTanks), (VALUES{0, Tanks(0, 400), Tanks(300, 0), Tanks(300, 400)}));
    EXPECT_EQ(Text(BOX::kTanks, Tanks(300, 400)), "T1672|400|kg|300|kg");
    boxes->Select(BOX::kTanks, Tanks(300, 400));
    EXPECT_EQ(working.loadout[0] & 0xfffu, 300u);
    EXPECT_EQ(working.loadout[2] & 0xfffu, 400u);
    EXPECT_EQ(working.loadout[4] & 0xfffu, 300u);
    boxes->Update(BOX::kTanks, nullptr);
    EXPECT_EQ(Selected(BOX::kTanks), Tanks(300, 400));

    // Tanks on the bomb mounts give way to bombs there.
    PLANES::PLANE_TYPE_LOADOUT shared = Fighter();
    shared.tanksOnBombMounts = true;
    shared.wingRocketArm = 4.0f;
    Open(shared);
    boxes->Select(BOX::kBombs, Ordnance(0, 0, 2, 0, 4));
    EXPECT_EQ(Values(BOX::kTanks), (VALUES{0, Tanks(0, 400)}));
    // The centre special flag names the centre tank otherwise.
    shared.maxima[2] |= HQ::LOADOUT_BITS::kTop;
    Open(shared);
    EXPECT_EQ(Text(BOX::kTanks, Tanks(0, 400)), "T1668|400|kg");
}

TEST_F(LoadoutTest, HeavyBomberLoadsTheShareOfItsWeightOption) {
    PILOT_FILE_ENTRY stored;
    stored.value = 0;  // half the bomb load
    Open(HeavyBomber(), nullptr, &stored);
    // Six centre bombs of kind 1 shown as 3; one of kind 5 not offered; a
    // single wing bomb of kind 5 not offered, of kind 1 kept; the centre
    // torpedo alone, without a pair.
    EXPECT_EQ(Values(BOX::kBombs), (VALUES{0, Ordnance(0, 0, 0, 1, 2), Ordnance(0, 1, 0, 0, 4),
                                           Ordnance(0, 0, 1, 0, 2), Ordnance(0, 0, 1, 1, 2)}));
    EXPECT_EQ(Text(BOX::kBombs, Ordnance(0, 0, 0, 1, 2)), "T1660|3|50|kg|B1|T1656|T1658");
    EXPECT_EQ(Text(BOX::kBombs, Ordnance(0, 0, 1, 0, 2)), "T1660|2|50|kg|B1|T1656|T1659");
    EXPECT_EQ(Text(BOX::kBombs, Ordnance(0, 0, 1, 1, 2)), "T1661|3|50|kg|T1658|2|50|kg|T1659");

    boxes->Select(BOX::kBombs, Ordnance(0, 0, 0, 1, 2));
    EXPECT_EQ(plane->chosen.Bombs(kCentre) & HQ::LOADOUT_BITS::kOrdnance, Bombs(1, 3));
    EXPECT_EQ(working.loadout[3] & HQ::LOADOUT_BITS::kOrdnance, Bombs(1, 3));
    boxes->Select(BOX::kBombs, Ordnance(0, 0, 1, 1, 2));
    EXPECT_EQ(plane->chosen.Bombs(kLeftWing), Bombs(1, 1));
    EXPECT_EQ(plane->chosen.Bombs(kRightWing), Bombs(1, 1));

    // Any weight choice, the chosen one too, starts the bombs afresh.
    for (std::uint32_t option : {0u, 2u}) {
        boxes->Select(BOX::kBombs, Ordnance(0, 0, 0, 1, HQ::WeightOption(working.value) + 2));
        ASSERT_NE(Selected(BOX::kBombs), 0u) << option;
        boxes->Select(BOX::kWeight, option);
        EXPECT_EQ(working.value, static_cast<int>(option));
        EXPECT_EQ(Selected(BOX::kBombs), 0u) << option;
        EXPECT_EQ(plane->chosen.Bombs(kCentre) & HQ::LOADOUT_BITS::kOrdnance, 0u) << option;
    }
    // The full load: six centre bombs and the kind-5 bomb on its own.
    EXPECT_TRUE(Offers(BOX::kBombs, Ordnance(0, 0, 0, 5, 4)));
    boxes->Select(BOX::kBombs, Ordnance(0, 0, 0, 1, 4));
    EXPECT_EQ(plane->chosen.Bombs(kCentre) & HQ::LOADOUT_BITS::kOrdnance, Bombs(1, 6));
}

// A single centre bomb of a lighter kind stays one at every weight option,
// as shown and as loaded.
TEST_F(LoadoutTest, ASingleCentreBombIsLoadedAsShown) {
    PLANES::PLANE_TYPE_LOADOUT t = HeavyBomber();
    t.maxima[3] = Bombs(2, 1);
    for (int option = 0; option <= 2; ++option) {
        PILOT_FILE_ENTRY stored;
        stored.value = option;
        Open(t, nullptr, &stored);
        const std::uint32_t value = Ordnance(0, 0, 0, 2, option + 2);
        EXPECT_EQ(Text(BOX::kBombs, value), "T1660|1|100|kg|B2||T1658") << option;
        boxes->Select(BOX::kBombs, value);
        EXPECT_EQ(plane->chosen.Bombs(kCentre) & HQ::LOADOUT_BITS::kOrdnance, Bombs(2, 1)) << option;
        boxes->Update(BOX::kBombs, nullptr);
        EXPECT_EQ(Selected(BOX::kBombs), value) << option;
    }
}

TEST_F(LoadoutTest, ALightTypeShowsTheMiddleWeightGreyAndTakesTheFullLoad) {
    Open(Fighter());
    EXPECT_EQ(Values(BOX::kWeight), (VALUES{0, 1, 2}));
    EXPECT_EQ(Selected(BOX::kWeight), 1u);
    EXPECT_FALSE(List(BOX::kWeight).enabled);
    EXPECT_EQ(working.value, 2);
    boxes->Select(BOX::kWeight, 0);
    EXPECT_EQ(working.value, 2);
}

// A class-1 type with bombs of kind 2 and torpedoes of kind 1 on every
// mount: the mount layout, and the kind layout once the centre special flag
// is set.
PLANES::PLANE_TYPE_LOADOUT MixedType(bool special) {
    PLANES::PLANE_TYPE_LOADOUT t = HeavyBomber();
    t.planeClass = 1;
    const std::uint32_t torpedo = HQ::LOADOUT_CHOICE::TorpedoBit(1);
    t.maxima =
        Words(0, Bombs(2, 1) | torpedo, special ? HQ::LOADOUT_BITS::kTop : 0u, Bombs(2, 2) | torpedo).words;
    return t;
}

TEST_F(LoadoutTest, LayoutsGroupByMountOrByKindWithTheSameValues) {
    const std::uint32_t centre = Ordnance(0, 0, 0, 2, 4), wings = Ordnance(0, 0, 2, 0, 4);
    const std::uint32_t pair = Ordnance(0, 0, 2, 2, 4);
    const std::uint32_t torpedo = Ordnance(0, 1, 0, 0, 4), wingTorpedoes = Ordnance(1, 0, 0, 0, 4);
    const std::uint32_t torpedoPair = Ordnance(1, 1, 0, 0, 4);
    Open(MixedType(false));
    EXPECT_EQ(Values(BOX::kBombs), (VALUES{0, centre, torpedo, wings, wingTorpedoes, pair, torpedoPair}));
    EXPECT_EQ(Text(BOX::kBombs, centre), "T1660|2|100|kg|B2|T1656|T1658");
    EXPECT_EQ(Text(BOX::kBombs, torpedo), "T1662|1|800|kg|P1||T1658");
    EXPECT_EQ(Text(BOX::kBombs, pair), "T1661|2|100|kg|T1658|2|100|kg|T1659");
    EXPECT_EQ(Text(BOX::kBombs, torpedoPair), "T1663|1|800|kg|T1658|2|800|kg|T1659");

    Open(MixedType(true));
    EXPECT_EQ(Values(BOX::kBombs), (VALUES{0, centre, wings, pair, torpedo, wingTorpedoes, torpedoPair}));
    EXPECT_EQ(Text(BOX::kBombs, centre), "T1660|2|100|kg|B2|T1656|");
    EXPECT_EQ(Text(BOX::kBombs, pair), "T1660|4|100|kg|B2|T1656|");
    EXPECT_EQ(Text(BOX::kBombs, torpedoPair), "T1662|3|800|kg|P1|T1657|");
}

TEST_F(LoadoutTest, MixedPairsFollowTheSingleKinds) {
    PLANES::PLANE_TYPE_LOADOUT t = MixedType(false);
    t.maxima[1] = Bombs(3, 2);  // the wings carry kind 3, the centre kind 2
    Open(t);
    EXPECT_TRUE(Offers(BOX::kBombs, Ordnance(0, 0, 3, 2, 4)));
    EXPECT_FALSE(Offers(BOX::kBombs, Ordnance(0, 0, 2, 3, 4)));
    EXPECT_EQ(Text(BOX::kBombs, Ordnance(0, 0, 3, 2, 4)), "T1661|2|100|kg|T1658|4|250|kg|T1659");
    boxes->Select(BOX::kBombs, Ordnance(0, 0, 3, 2, 4));
    EXPECT_EQ(plane->chosen.Bombs(kCentre) & HQ::LOADOUT_BITS::kOrdnance, Bombs(2, 2));
    EXPECT_EQ(plane->chosen.Bombs(kLeftWing), Bombs(3, 2));
    boxes->Update(BOX::kBombs, nullptr);
    EXPECT_EQ(Selected(BOX::kBombs), Ordnance(0, 0, 3, 2, 4));
}

TEST_F(LoadoutTest, TransportsOfferTheCargoTheirCentreTakes) {
    struct CASE {
        const char* name;
        float centreLimit;
        float maxStores;
        VALUES values;
    };
    const CASE cases[] = {
        {"all",
         500,
         4000,
         {0, Cargo(1), Cargo(2), Cargo(3), Cargo(4), Cargo(5), Cargo(6), Cargo(7), Cargo(8), Cargo(9)}},
        {"100 kg or less", 100, 4000, {0, Cargo(1)}},
        {"above the budget", 500, 400, {0, Cargo(1), Cargo(6), Cargo(7), Cargo(8), Cargo(9)}},
    };
    for (const CASE& c : cases) {
        PLANES::PLANE_TYPE_LOADOUT t = Transport();
        t.centreLoadLimit = c.centreLimit;
        t.maxStoresMass = c.maxStores;
        GAME_DEF_RULES rules;  // "Type" 0: cargo for transports alone
        Open(t, &rules);
        EXPECT_EQ(Values(BOX::kBombs), c.values) << c.name;
    }
    Open(Transport());
    EXPECT_EQ(Text(BOX::kBombs, Cargo(1)), "T1710|10");
    EXPECT_EQ(Text(BOX::kBombs, Cargo(2)), "T1711|500|kg");
    EXPECT_EQ(Text(BOX::kBombs, Cargo(9)), "T1718|250|kg");

    boxes->Select(BOX::kBombs, Cargo(3));
    EXPECT_EQ(working.setting, 3);
    EXPECT_EQ(plane->cargoKind, 3);
    EXPECT_TRUE(plane->cargoLoaded);
    boxes->Update(BOX::kBombs, nullptr);
    EXPECT_EQ(Selected(BOX::kBombs), Cargo(3));
    boxes->Select(BOX::kBombs, 0);
    EXPECT_EQ(working.setting, 0);
    EXPECT_FALSE(plane->cargoLoaded);

    // A bomber carries cargo only when the game allows it for every class.
    PLANES::PLANE_TYPE_LOADOUT bomber = HeavyBomber();
    bomber.twiceParatroopers = 4;
    GAME_DEF_RULES arena;
    Open(bomber, &arena);
    EXPECT_FALSE(Offers(BOX::kBombs, Cargo(1)));
    arena.type = 1;
    Open(bomber, &arena);
    EXPECT_TRUE(Offers(BOX::kBombs, Cargo(1)));
}

TEST_F(LoadoutTest, OrdnanceDatesGreyOrDropAKind) {
    GAME_DEF_RULES rules;
    rules.rollingOrdnanceActive = 1;
    rules.creationCalendarTime = 1000000;
    const auto window = [&](int first, int kind) -> GAME_DEF_RULES::ORDNANCE_WINDOW& {
        return rules.ordnance[first + (kind - 1) * GAME_DEF::kCamps];
    };
    window(GAME_DEF::kRocketWindows, 1) = {2, 0};   // from the second hour on
    window(GAME_DEF::kRocketWindows, 2) = {-1, 0};  // never
    Open(Fighter(), &rules);
    const HQ::LOADOUT_LIST& rockets = List(BOX::kRockets);
    const int closed = rockets.Find(Rocket(1, 1, 0, 0));
    ASSERT_GE(closed, 0);
    EXPECT_FALSE(rockets.elements[static_cast<std::size_t>(closed)].selectable);
    EXPECT_FALSE(Offers(BOX::kRockets, Rocket(2, 0, 0, 0)));
    EXPECT_FALSE(Offers(BOX::kRockets, Rocket(2, 1, 0, 0)));
    // A closed element is not taken.
    boxes->Select(BOX::kRockets, Rocket(1, 1, 0, 0));
    EXPECT_EQ(plane->chosen.Rack(kLeftWing) & kRockets, 0u);

    rules.creationCalendarTime = 0;  // the definition was read long ago
    boxes->SetRules(HQ::LOADOUT_RULES{&rules, 3 * 3600});
    boxes->Update(BOX::kRockets, nullptr);
    EXPECT_TRUE(List(BOX::kRockets)
                    .elements[static_cast<std::size_t>(List(BOX::kRockets).Find(Rocket(1, 1, 0, 0)))]
                    .selectable);
}

TEST_F(LoadoutTest, StoringCopiesTheBoxesPartsWithinTheRules) {
    GAME_DEF_RULES rules;
    rules.rocketFuseType = 2;
    rules.torpedoes = 0;
    Open(Fighter(), &rules);
    boxes->Select(BOX::kRockets, Rocket(0, 0, 3, 0));
    boxes->Select(BOX::kTanks, Tanks(300, 0));
    working.loadout[2] |= kRocketFuse;  // a fuse the rule does not let through
    working.loadout[1] |= HQ::LOADOUT_CHOICE::TorpedoBit(1);
    PILOT_FILE_ENTRY entry;
    entry.loadout[1] = HQ::LOADOUT_BITS::kDelayFuse | Bombs(4, 3);
    for (BOX box : {BOX::kWeight, BOX::kBombs, BOX::kRockets, BOX::kTanks}) boxes->Store(box, entry);
    EXPECT_EQ(entry.loadout[2], Rockets(3, 6));
    EXPECT_EQ(entry.loadout[0], 300u);
    EXPECT_EQ(entry.loadout[1], HQ::LOADOUT_BITS::kDelayFuse) << "torpedoes are off, the delay fuse stays";
    EXPECT_EQ(entry.value, 2);
}

}  // namespace
}  // namespace HQ_TESTING
