/*
 * Checks reading of the binary gun table and, on top of it, how a gun on a plane fires, heats,
 * empties and recoils step by step. Small tables are built in memory by the game data writer and
 * read back through GUN_TABLE. The plane tests share a fixture that loads the global table, sets
 * up a model with one gun on a wing and advances the step counter by hand, with scripted draws in
 * place of chance. A gun takes its record while its model is set up, so the table has to be loaded
 * before that. The last test repeats the lookup with the built game data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "flight/bodies/simple_body.h"
#include "flight/data/phys_data.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight_test_support.h"
#include "gamedata/gun_table_writer.h"

namespace {

using FLIGHT_TESTING::SCRIPTED_DRAWS;
using GUN_SOURCE = std::map<std::string, std::vector<double>>;

// A rifle-calibre machine gun (id 1) and a 20 mm cannon (id 2).
std::string TwoGunTable() {
    std::string table, error;
    // EXPECT rather than ASSERT, because a function that returns a value can't use the fatal gtest
    // macros. The order of the two records matters: the machine gun comes first and is therefore
    // the one that unknown ids fall back to.
    EXPECT_TRUE(GAMEDATA::WriteGunTable({GUN_SOURCE{{"gunId", {1}},
                                                    {"gunKind", {1}},
                                                    {"roundMass", {0.012}},
                                                    {"roundEnergy", {3.8}},
                                                    {"specialCharge", {4.5}},
                                                    {"projectileScale", {0.5}},
                                                    {"minBeltLength", {4}}},
                                         GUN_SOURCE{{"gunId", {2}},
                                                    {"gunKind", {3}},
                                                    {"roundMass", {0.12}},
                                                    {"roundEnergy", {29}},
                                                    {"specialCharge", {40}},
                                                    {"projectileScale", {1}},
                                                    {"minBeltLength", {5}}}},
                                        &table, &error))
        << error;
    return table;
}

// The string holds binary data with zero bytes in it, so the length comes from size() and not from
// a terminator.
bool LoadTable(GUN_TABLE& table, const std::string& bytes) {
    return table.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// ---- the gun table ----

TEST(GunTable, RecordsAreFoundByIdWithTheFirstForUnknownOnes) {
    GUN_TABLE table;
    ASSERT_TRUE(LoadTable(table, TwoGunTable()));
    EXPECT_EQ(table.Count(), 2);
    struct CASE {
        int id;
        int expectedId;  // 0: none
    };
    // Only positive ids fall back to the first record: 7 isn't in the table and gives gun 1, while
    // 0 and -3 give null. The expected 0 stands for null here, as no record in this table has id
    // 0.
    for (const CASE& c : {CASE{1, 1}, CASE{2, 2}, CASE{7, 1}, CASE{0, 0}, CASE{-3, 0}}) {
        const GUN_TABLE_RECORD* record = table.Find(c.id);
        EXPECT_EQ(record != nullptr ? record->gunId : 0, c.expectedId) << c.id;
    }
    const GUN_TABLE_RECORD& cannon = *table.Find(2);
    EXPECT_EQ(cannon.gunKind, 3u);
    EXPECT_FLOAT_EQ(cannon.roundMass, 0.12f);
    EXPECT_FLOAT_EQ(cannon.roundEnergy, 29.0f);
    EXPECT_FLOAT_EQ(cannon.specialCharge, 40.0f);
    EXPECT_FLOAT_EQ(cannon.projectileScale, 1.0f);
    EXPECT_EQ(cannon.minBeltLength, 5);
    table.Free();
    // Free empties the table, so even an id that was found before now gives null instead of the
    // fallback record.
    EXPECT_EQ(table.Find(1), nullptr);
}

TEST(GunTable, CountsAndSizesOutsideTheFileAreRefused) {
    const std::string good = TwoGunTable();
    // Overwrites the count in the first four bytes of a good file, low byte first, and leaves the
    // records as they are. A count of 101 becomes 65 00 00 00 in hex, and -1 becomes four FF
    // bytes.
    auto withCount = [&](std::int32_t count) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
        return bytes;
    };
    struct CASE {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // Extra bytes are accepted and missing ones are not, so the size only has to cover the counted
    // records. The 101 case adds 99 blocks of 84 bytes to the two records already there, so that
    // its refusal can't be put down to a short file.
    const CASE cases[] = {
        {"whole", good, true},
        {"with bytes after the records", good + "xyz", true},
        {"one record of two counted", withCount(1), true},
        {"one byte short", good.substr(0, good.size() - 1), false},
        {"three bytes", good.substr(0, 3), false},
        {"count only", good.substr(0, 4), false},
        {"count 0", withCount(0), false},
        {"count -1", withCount(-1), false},
        {"count 101", withCount(101) + std::string(84 * 99, '\0'), false},
        {"empty", std::string(), false},
    };
    for (const CASE& c : cases) {
        GUN_TABLE table;
        // A good table is loaded first, so that a refused load has something to clear. On a fresh
        // table the check after a refusal would pass even if Load left old records in place.
        ASSERT_TRUE(LoadTable(table, good));
        EXPECT_EQ(LoadTable(table, c.bytes), c.accepted) << c.what;
        // A refused file leaves no table behind.
        EXPECT_EQ(table.Find(1) != nullptr, c.accepted) << c.what;
    }
    GUN_TABLE table;
    EXPECT_FALSE(table.Load(nullptr, 100));
}

// A value no gun can have refuses the whole table, naming the record and the field.
TEST(GunTable, AbsurdValuesAreRefusedNamingTheField) {
    // NaN compares false with everything, so a range check that only asks whether a value is too
    // small or too large lets it through. It needs its own cases.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* field;
        double value;
        bool accepted;
    } cases[] = {
        {"roundMass", -0.012, false},    {"roundMass", 0, true},           {"roundMass", nan, false},
        {"roundMass", 1e30, false},      {"roundMass", 90, true},          {"roundEnergy", 1e38, false},
        {"roundEnergy", -1, false},      {"roundEnergy", 0, true},         {"specialCharge", nan, false},
        {"specialCharge", -1e30, false}, {"projectileScale", -0.5, false}, {"projectileScale", 1e30, false},
        {"minBeltLength", -5, false},    {"minBeltLength", 11, false},     {"minBeltLength", 10, true},
    };
    for (const auto& c : cases) {
        // Each case starts from a valid cannon and replaces one field, so a refusal can only come
        // from that field. The limits themselves are covered too: zero mass and zero energy pass,
        // and a belt length of 10 passes where 11 doesn't.
        GUN_SOURCE cannon{{"gunId", {2}},        {"gunKind", {3}},        {"roundMass", {0.12}},
                          {"roundEnergy", {29}}, {"specialCharge", {40}}, {"projectileScale", {1}},
                          {"minBeltLength", {5}}};
        cannon[c.field] = {c.value};
        std::string bytes, error;
        // The writer has to accept the absurd value, since it is the reader's check that is under
        // test.
        ASSERT_TRUE(GAMEDATA::WriteGunTable({GUN_SOURCE{{"gunId", {1}}, {"roundMass", {0.012}}}, cannon},
                                            &bytes, &error))
            << error;
        GUN_TABLE table;
        std::string refusal;
        const bool loaded =
            table.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &refusal);
        EXPECT_EQ(loaded, c.accepted) << c.field << " " << c.value;
        if (c.accepted)
            continue;
        EXPECT_EQ(table.Count(), 0) << "nothing kept of a refused table";
        // rfind with position 0 matches only at the start of the text, so this is a prefix test.
        // Records are counted from 1 in the message, which makes the cannon record 2, and the
        // space after the name keeps a longer field name from matching.
        EXPECT_EQ(refusal.rfind(std::string("record 2: ") + c.field + " ", 0), 0u) << refusal;
    }
}

// ---- guns on a plane ----

struct GUN_SPEC {
    // Rounds a second. The model runs 50 steps a second, so 20 gives 0.4 of a round a step.
    double rateOfFire = 20;
    // Seconds of firing, turned into steps for the burst limit: 0.2 gives 10 steps.
    double burstTime = 2;
    double fullAmmo = 100;
    double barrels = 1;
    double triggerGroup = 1;
    double gunClass = 1;
    // Has to be an id that TwoGunTable writes if a test relies on that gun's values, because an
    // unknown positive id quietly gets the first record.
    double gunTableId = 1;
    double x = 1.5;
    double spread = 0;
};

// Owns the load and release of the global gun table around each test. Tests change the gun through
// SetUpGun and then drive it with Fire, reading the results from the gun, model_ and slots_.
class GunTest : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTable(LoadedGunTable(), TwoGunTable())); }
    void TearDown() override { LoadedGunTable().Free(); }

    // A plane with one gun (id 2) on its right wing (id 2); the burst limit's
    // draw leaves the burst time as given (x 1.0).
    PLN_GUN& SetUpGun(const GUN_SPEC& spec, bool limited = false) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(1000);
        GAMEDATA::PHYS_ELEMENT wing = FLIGHT_TESTING::Element(2, 2);
        GAMEDATA::PHYS_ELEMENT gun = FLIGHT_TESTING::Element(5, 2);
        gun.position[0] = static_cast<float>(spec.x);
        gun.position[2] = 1.0f;
        gun.tail = {{"gunClass", {spec.gunClass}},   {"calibre", {0.0079}},
                    {"cartridgeMass", {0.05}},       {"rateOfFire", {spec.rateOfFire}},
                    {"burstTime", {spec.burstTime}}, {"muzzleVelocity", {800}},
                    {"fullAmmo", {spec.fullAmmo}},   {"roundLifeSteps", {150}},
                    {"spread", {spec.spread}},       {"gunTableId", {spec.gunTableId}},
                    {"barrels", {spec.barrels}},     {"triggerGroup", {spec.triggerGroup}}};
        // push_back copies the gun and the wing is handed over next, so the gun's position and
        // tail must be complete by this point.
        wing.children.push_back(gun);
        w.AddElement(wing);
        // With 1 the gun's rounds and their mass are used up. With 0 the ammunition is unlimited
        // and only the round counters drop.
        model_.fullLoad = limited ? 1 : 0;
        model_.ammoMultiplier = 1;
        // Must stand before SetUpModel, which takes its draws from here. The object ends with this
        // function, so a test that needs certain draws later has to create its own.
        SCRIPTED_DRAWS draws({25000, 0});
        SetUpModel(w);
        model_.flightState = 1;
        model_.stepCount = 1000;
        // The gun lives inside model_, so a test that calls this again for another case takes the
        // new reference and drops the old one.
        return *static_cast<PLN_GUN*>(model_.FindDescendant(kElemGun, 2));
    }

    // Fires one step and moves the step counter on; answers the rounds.
    int Fire(PLN_GUN& gun, bool release = false) {
        // Starts at -1, which no step can fire, so a FireStep that fails to write the count shows
        // up in the test.
        int rounds = -1;
        gun.FireStep(slots_, &rounds, release, nullptr);
        // The counter moves after the shot, so once Fire returns, the step just fired is stepCount
        // - 1.
        ++model_.stepCount;
        return rounds;
    }

    // Refilled from index 0 by each step that fires, so a test has to look at the rounds of one
    // step before firing the next.
    PHYS_SIMPLE_BODY slots_[PLN_GUN::kMaxRoundsPerStep];
};

TEST_F(GunTest, TwentyRoundsASecondFireTheFirstAtOnceAndTheRestByTheCarry) {
    PLN_GUN& gun = SetUpGun(GUN_SPEC{});
    ASSERT_TRUE(gun.PressTrigger());
    EXPECT_EQ(Fire(gun), 1);  // the first round leaves at once
    int total = 1;
    std::vector<int> perStep;
    // The 49 steps after the first add 49 x 0.4 = 19.6 rounds. The carry releases 19 or 20 of them
    // depending on where it started, which with the first round gives the 20 to 21 allowed below.
    for (int step = 1; step < 50; ++step) {
        const int rounds = Fire(gun);
        EXPECT_LE(rounds, 1);
        total += rounds;
    }
    // 0.4 a step: 20 over the second (the first came a fraction early).
    EXPECT_GE(total, 20);
    EXPECT_LE(total, 21);
}

TEST_F(GunTest, NeverMoreThanThirtyTwoRoundsInAStep) {
    GUN_SPEC spec;
    spec.rateOfFire = 5000;  // 100 a step
    PLN_GUN& gun = SetUpGun(spec);
    ASSERT_TRUE(gun.PressTrigger());
    // The result of the first step isn't checked, since a gun this fast gets its full rate only
    // from the step after the press.
    Fire(gun);
    EXPECT_EQ(Fire(gun), 32);
    // The rounds of a step are spread along their path, the first the furthest.
    EXPECT_GT(slots_[0].Position()[2], slots_[31].Position()[2]);
    // The life comes from the gun element's roundLifeSteps and the scale from projectileScale in
    // the table's record, so these two lines cover both sources of a round's data.
    EXPECT_EQ(slots_[0].LifeSteps(), 150);
    EXPECT_FLOAT_EQ(slots_[0].Scale(), 0.5f);
}

TEST_F(GunTest, ASlowGunRefusesAPressUntilItsGapHasPassed) {
    GUN_SPEC spec;
    spec.rateOfFire = 5;  // 0.1 a step: a round every 10 steps
    PLN_GUN& gun = SetUpGun(spec);
    ASSERT_TRUE(gun.PressTrigger());
    EXPECT_EQ(Fire(gun, true), 1);  // fired and released
    const std::uint32_t lastRound = model_.stepCount - 1;
    // Nine steps after the last round is one short of the gap of 10. Setting the counter directly
    // stands in for the idle steps.
    model_.stepCount = lastRound + 9;
    EXPECT_FALSE(gun.PressTrigger());
    model_.stepCount = lastRound + 10;
    EXPECT_TRUE(gun.PressTrigger());
}

TEST_F(GunTest, ABurstPastTwiceTheLimitStopsTheGunUntilItCools) {
    GUN_SPEC spec;
    spec.rateOfFire = 50;  // one a step
    spec.burstTime = 0.2;  // a limit of 10 steps
    PLN_GUN& gun = SetUpGun(spec);
    ASSERT_EQ(gun.burstLimitSteps, 10u);
    ASSERT_TRUE(gun.PressTrigger());
    int steps = 0;
    // The count of 100 only keeps the test from running forever if the gun never stops.
    while (gun.firing != 0 && steps < 100) {
        Fire(gun);
        ++steps;
    }
    EXPECT_EQ(gun.overheated, 1);
    // The first step after the press adds no heat and the next 20 add one each, which reaches
    // twice the limit of 10.
    EXPECT_EQ(steps, 21);  // heat 20 after the 21st step
    // This call fires nothing but still moves the counter on, so it is one of the idle steps
    // counted below.
    EXPECT_EQ(Fire(gun), 0);
    // 5 idle steps leave 15 of heat, above the limit; 6 more leave 9.
    model_.stepCount += 3;
    EXPECT_FALSE(gun.PressTrigger());
    model_.stepCount += 6;
    EXPECT_TRUE(gun.PressTrigger());
    EXPECT_EQ(gun.overheated, 0);
}

TEST_F(GunTest, TheLastRoundsLeaveAndTheTriggerIsReleased) {
    GUN_SPEC spec;
    spec.rateOfFire = 250;  // 5 a step
    PLN_GUN& gun = SetUpGun(spec, true);
    const float fullMass = model_.guns.ammoMass;
    EXPECT_FLOAT_EQ(fullMass, 100 * 0.05f);
    // SetAmmo changes the rounds but not ammoMass, which still stands for the full 100 rounds. The
    // mass checks further down start from that: 5 falls to 4.85 after three rounds, and the rearm
    // adds the mass of 100 rounds to reach 9.85.
    EXPECT_EQ(gun.SetAmmo(3), 3);
    ASSERT_TRUE(gun.PressTrigger());
    // At this rate the step of the press fires nothing, so all three rounds are still there for
    // the next step. That one would fire 5 and is cut to what is left.
    Fire(gun);
    const std::int32_t roundsBefore = model_.guns.machineGunRounds;
    EXPECT_EQ(Fire(gun), 3);
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_EQ(gun.firing, 0);
    EXPECT_EQ(model_.guns.machineGunRounds, roundsBefore - 3);
    gun.Update();
    EXPECT_FLOAT_EQ(model_.guns.ammoMass, fullMass - 3 * 0.05f);
    // Empty: no press, no rounds.
    EXPECT_FALSE(gun.PressTrigger());
    EXPECT_EQ(Fire(gun), 0);
    // A rearm fills the gun and the masses again.
    gun.Rearm();
    EXPECT_EQ(gun.ammo, 100);
    EXPECT_FLOAT_EQ(model_.guns.ammoMass, fullMass - 3 * 0.05f + 100 * 0.05f);
}

TEST_F(GunTest, UnlimitedAmmunitionKeepsAmmoAndMassWhileTheCountersDrop) {
    GUN_SPEC spec;
    spec.rateOfFire = 250;
    PLN_GUN& gun = SetUpGun(spec, false);
    const float mass = model_.guns.ammoMass;
    const std::int32_t rounds = model_.guns.machineGunRounds;
    const std::int32_t groupRounds = model_.guns.groupRounds[0];
    ASSERT_TRUE(gun.PressTrigger());
    Fire(gun);
    EXPECT_EQ(Fire(gun), 5);
    gun.Update();
    EXPECT_EQ(gun.ammo, 100);
    // An exact comparison is right here, because the mass must not be touched at all rather than
    // come back to nearly the same value.
    EXPECT_EQ(model_.guns.ammoMass, mass);
    EXPECT_EQ(model_.guns.machineGunRounds, rounds - 5);
    EXPECT_EQ(model_.guns.groupRounds[0], groupRounds - 5);
}

TEST_F(GunTest, TwoBarrelsAlternateEitherSideOfTheAim) {
    GUN_SPEC spec;
    spec.rateOfFire = 100;  // 2 a step
    spec.barrels = 2;
    spec.triggerGroup = 0;  // a gunner's gun without spread keeps its aim
    // On the centre line the barrel offset is the whole x position, so it can be read straight
    // from the slots.
    spec.x = 0;
    PLN_GUN& gun = SetUpGun(spec);
    ASSERT_TRUE(gun.PressTrigger());
    SCRIPTED_DRAWS draws({31, 31, 31});
    Fire(gun);
    ASSERT_EQ(Fire(gun), 2);
    // Forward along z with right along x: the offsets are in x.
    EXPECT_NEAR(slots_[0].Position()[0], -0.12, 1e-5);
    EXPECT_NEAR(slots_[1].Position()[0], 0.12, 1e-5);
    // Two rounds use each barrel once, so the next step starts again on the left.
    ASSERT_EQ(Fire(gun), 2);
    EXPECT_NEAR(slots_[0].Position()[0], -0.12, 1e-5);
}

TEST_F(GunTest, AGunGoesWithItsWingEndOnlyWhenWellOutboardOfTheCut) {
    struct CASE {
        const char* what;
        double x;
        bool lost;
    };
    const float cut = 3.0f;
    // The cases put the gun at 2.5 and 3.7 against a cut at 3.0. The exact margin that counts as
    // well outboard lies between them and isn't pinned down here.
    for (const CASE& c : {CASE{"0.5 m inboard", cut - 0.5, false}, CASE{"0.7 m outboard", cut + 0.7, true}}) {
        GUN_SPEC spec;
        spec.x = c.x;
        PLN_GUN& gun = SetUpGun(spec);
        model_.pendingSectionValues[1] = cut;
        // Bit 1 of the mask announces the value at index 1, so both have to be set before Update
        // looks for a cut.
        model_.pendingSectionMask |= 0x2;
        gun.Update();
        EXPECT_EQ(gun.IsDestroyed(), c.lost) << c.what;
        EXPECT_EQ(gun.PressTrigger(), !c.lost) << c.what;
    }
}

TEST_F(GunTest, AGunWithoutATableNeverFires) {
    // Comes before SetUpGun because the record is looked up during setup. Freeing the table
    // afterwards wouldn't take it away from the gun.
    LoadedGunTable().Free();
    PLN_GUN& gun = SetUpGun(GUN_SPEC{});
    EXPECT_EQ(gun.hasGunRecord, 0);
    EXPECT_EQ(gun.disabled, 1);
    EXPECT_FALSE(gun.PressTrigger());
    // Neither enabling nor rearming can replace the record, so the press has to stay refused after
    // both.
    gun.Enable();
    gun.Rearm();
    EXPECT_FALSE(gun.PressTrigger());
    int rounds = -1;
    EXPECT_FALSE(gun.FireStep(slots_, &rounds, false, nullptr));
    EXPECT_EQ(rounds, 0);
}

TEST_F(GunTest, ASilencedPlaneDisablesItsGuns) {
    for (std::uint32_t flag : {0x01u, 0x04u, 0x08u, 0x10u}) {
        PLN_GUN& gun = SetUpGun(GUN_SPEC{});
        ASSERT_TRUE(gun.PressTrigger());
        // Set after the press, so the gun is already firing and FireStep itself has to notice the
        // flag. It is assigned, not added, so each bit is tested alone.
        model_.stateFlags = flag;
        EXPECT_EQ(Fire(gun), 0) << flag;
        EXPECT_EQ(gun.disabled, 1) << flag;
    }
}

TEST_F(GunTest, BeltsFollowTriggerGroupClassAndTheDraw) {
    struct CASE {
        int group;
        int gunClass;
        std::uint32_t draw;
        int table;
        std::vector<std::int32_t> kinds;
    };
    const CASE cases[] = {
        {0, 1, 0, 1, {4, 4, 4, 4}}, {0, 2, 0, 2, {4, 4, 4, 4, 1}}, {1, 0, 1, 1, {0, 1, 4, 0}},
        {1, 1, 2, 1, {1, 0, 0, 4}}, {2, 2, 3, 2, {1, 1, 1, 4, 1}},
    };
    for (const CASE& c : cases) {
        GUN_SPEC spec;
        spec.triggerGroup = c.group;
        spec.gunClass = c.gunClass;
        spec.gunTableId = c.table;
        PLN_GUN& gun = SetUpGun(spec);
        gun.gunRecord = *LoadedGunTable().Find(c.table);
        // These draws take over from the ones SetUpGun used, so the belt is built again from the
        // case's own value. The belt length follows the record's minBeltLength: 4 for table id 1
        // and 5 for id 2.
        SCRIPTED_DRAWS draws({c.draw});
        gun.BuildBelt();
        ASSERT_EQ(gun.beltLength, c.kinds.size()) << c.group << " " << c.gunClass;
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(gun.belt[i].kind, c.kinds[i]) << c.group << " " << c.gunClass << " entry " << i;
    }
    // The cannon's (gun kind 3) explosive and marked rounds.
    GUN_SPEC spec;
    spec.gunTableId = 2;
    spec.gunClass = 2;
    PLN_GUN& gun = SetUpGun(spec);
    SCRIPTED_DRAWS draws({0});
    gun.BuildBelt();
    EXPECT_EQ(gun.belt[0].kind, 4);
    // A kind 4 round carries 0.7 of roundEnergy, 29 x 0.7 = 20.3, at 0.8 of the round's mass,
    // 0.096. The kind 1 round below takes specialCharge whole, 40, at 0.9 of the mass, 0.108.
    EXPECT_FLOAT_EQ(gun.belt[0].charge, 29.0f * 0.7f);
    EXPECT_FLOAT_EQ(gun.belt[0].mass, 0.12f * 0.8f);
    EXPECT_EQ(gun.belt[1].kind, 1);
    EXPECT_FLOAT_EQ(gun.belt[1].charge, 40.0f);
    EXPECT_FLOAT_EQ(gun.belt[1].mass, 0.12f * 0.9f);
    // Out of the belt: its first entry.
    EXPECT_EQ(&gun.GetBeltEntry(7), &gun.belt[0]);
    // The addresses are compared, so an index off either end must give the first entry itself and
    // not an equal copy.
    EXPECT_EQ(&gun.GetBeltEntry(-1), &gun.belt[0]);
}

TEST_F(GunTest, RecoilPushesTheBodyBackAndItsMomentsFollow) {
    GUN_SPEC spec;
    spec.rateOfFire = 50;
    PLN_GUN& gun = SetUpGun(spec);
    model_.firingMoments = 1;
    ASSERT_TRUE(gun.PressTrigger());
    Fire(gun);
    ASSERT_EQ(Fire(gun), 1);
    EXPECT_LT(gun.recoil, 0.0f);
    // Force and moment are cleared after firing, so that what the next calls add is the gun's
    // share alone.
    model_.force = VECTOR3{0.0f, 0.0f, 0.0f};
    model_.moment = VECTOR3{0.0f, 0.0f, 0.0f};
    // Update comes first and puts the recoil into the force, and ApplyLoads then brings in the
    // moment. With the gun at x = 1.5 and a force along z below zero, -x * Fz is positive, which
    // is the sign expected of the yaw moment.
    gun.Update();
    EXPECT_LT(model_.force.z, 0.0f);
    gun.ApplyLoads();
    // A gun right of the centre pushed back turns the nose right: the yaw moment grows.
    EXPECT_GT(model_.moment.y, 0.0f);
    EXPECT_EQ(gun.recoil, 0.0f);
}

TEST_F(GunTest, ACopiedPlaneCarriesItsGunState) {
    PLN_GUN& gun = SetUpGun(GUN_SPEC{}, true);
    // 17 differs from the full 100, so a copy that was set up afresh instead of copied would be
    // noticed.
    gun.SetAmmo(17);
    PLN_PHYS copy(model_, nullptr, nullptr);
    const auto* copied = static_cast<const PLN_GUN*>(copy.FindDescendant(kElemGun, 2));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ammo, 17);
    EXPECT_EQ(copied->hasGunRecord, 1);
}

// The built game data: the first plane type's machine guns and cannons
// find their records in the built gun table and count their rounds in.
TEST(BuiltGuns, TheFirstPlaneTypesGunsFindTheBuiltGunTable) {
    // Must outlive the file reads below, as it provides the built data they come from.
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    GAME::TEXT_BUFFER buffer;
    ASSERT_NE(buffer.LoadFile(GUN_TABLE::kPath, 0), 0);
    // Goes into the global table, and before Setup, because that is where the model's guns look
    // for their records.
    ASSERT_TRUE(LoadedGunTable().Load(buffer.Data(), static_cast<std::size_t>(buffer.Size())));
    EXPECT_EQ(LoadedGunTable().Count(), 2);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    PLN_PHYS model;
    model.fullLoad = 1;
    ASSERT_TRUE(model.Setup(file.Data())) << model.GetErrorText();
    struct CASE {
        std::uint16_t id;
        int gunId;
        float roundMass;
    };
    // Two guns share each record: ids 1 and 2 use the machine gun's, 17 and 18 the cannon's. The
    // gunId check also catches a gun that got the first record only as a fallback.
    for (const CASE& c : {CASE{1, 1, 0.012f}, CASE{2, 1, 0.012f}, CASE{17, 2, 0.12f}, CASE{18, 2, 0.12f}}) {
        const auto* gun = static_cast<const PLN_GUN*>(model.FindDescendant(kElemGun, c.id));
        ASSERT_NE(gun, nullptr) << c.id;
        EXPECT_EQ(gun->hasGunRecord, 1) << c.id;
        EXPECT_EQ(gun->gunRecord.gunId, c.gunId) << c.id;
        EXPECT_FLOAT_EQ(gun->gunRecord.roundMass, c.roundMass) << c.id;
        EXPECT_EQ(gun->disabled, 0) << c.id;
    }
    EXPECT_GT(model.guns.machineGunRounds, 0);
    EXPECT_GT(model.guns.cannonRounds, 0);
    EXPECT_GT(model.guns.ammoMass, 0.0f);
    // This test has no fixture to tidy up, so it empties the global table itself.
    LoadedGunTable().Free();
}

}  // namespace
