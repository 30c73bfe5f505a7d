#include "units/tanks/tank_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/framework/alarm.h"
#include "ai/framework/ascii_commands.h"
#include "ai/framework/hostility.h"
#include "ai/testing/fake_guns.h"
#include "defs/testing/cost_table_message.h"
#include "gamedata/unit_files.h"
#include "units/tanks/tank_gunners.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_types.h"
#include "units/tests/recording_unit_services.h"

namespace {

using namespace AI;

// A type's file and its checked record, living together.
struct TYPE_FIXTURE {
    explicit TYPE_FIXTURE(const GAMEDATA::TANK_TYPE_FILE& source) : bytes(GAMEDATA::WriteTankType(source)) {
        std::string error;
        EXPECT_TRUE(record.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error))
            << error;
    }
    // Declared before the record, so the bytes are there when the constructor body reads them and
    // are destroyed after the record.
    std::string bytes;
    TANK_TYPE_RECORD record;
};

struct SLOPE_GROUND : TANK_GROUND {
    bool road = false;
    float HeightAt(float x, float /*y*/, VECTOR3& normal) const override {
        normal = VECTOR3{-0.2f, 0.0f, 0.98f};
        // The ground rises along x alone: at x = 10 it is 5 high, and a tank driving along y stays
        // at that height.
        return 0.2f * x + 3.0f;
    }
    bool OnRoad(float, float) const override { return road; }
    // A deck at 7 m over y 20..40.
    bool DeckAt(BRIDGE_CURSOR&, float, float y, float& height) const override {
        // The height is written even off the deck, so a caller has to go by the returned value.
        height = 7.0f;
        return y >= 20.0f && y <= 40.0f;
    }
};

class TankUnit : public ::testing::Test {
protected:
    void SetUp() override {
        // Five sides, any two different ones hostile to each other.
        InitHostility(5, [](int a, int b) { return a != b; });
        SetTankShootSetting(1);
    }
    // The installed ground, log and session are locals of the tests, so the shared pointers to
    // them must be cleared before they dangle. The crew quality setting and the speed factor are
    // not reset here; the tests that change them put them back.
    void TearDown() override {
        InstallTankGround(nullptr);
        TankEventLog() = nullptr;
        TankDamageSession() = nullptr;
        SetTankShootSetting(1);
        ALARMSYSTEM::ClearAll();
        ClearTargetIndexes();
    }
    TYPE_FIXTURE medium{GAMEDATA::MediumTankType(700, 701, 702)};
    TYPE_FIXTURE antiAircraft{GAMEDATA::AntiAircraftTankType(710, 711, 712)};
};

TEST_F(TankUnit, TheTypeFitsItsGunsWithTheirGunnersAndCrewQuality) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    ASSERT_EQ(tank.Guns().size(), 2u);
    EXPECT_EQ(tank.Gunners().size(), 2u);
    // The first gun belongs to the turret and turns with it, the second to the hull. The casts
    // give the address of the GUNOWNER base, the one to be compared.
    EXPECT_EQ(tank.Guns()[0]->Owner(), &static_cast<GUNOWNER&>(tank.Turret()));
    EXPECT_EQ(tank.Guns()[1]->Owner(), &static_cast<GUNOWNER&>(tank));
    EXPECT_EQ(tank.Guns()[0]->Quality(), 6);
    EXPECT_EQ(tank.Guns()[1]->Quality(), 6);
    EXPECT_EQ(tank.Turret().Quality(), 6);
    EXPECT_EQ(tank.GetSide(), 2);  // the type's country
    EXPECT_EQ(tank.hitPoints, 300);

    SetTankAIQSetting(3);
    // The last argument is the side, which takes the place of the type's country.
    TANK aa(antiAircraft.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 0, 3);
    ASSERT_EQ(aa.Guns().size(), 1u);
    EXPECT_EQ(aa.Guns()[0]->Quality(), 3);  // the owner's
    EXPECT_NE(dynamic_cast<TANKAAGUNNER*>(aa.Gunners()[0].get()), nullptr);
    EXPECT_EQ(aa.GetSide(), 3);
    SetTankAIQSetting(1);
}

TEST_F(TankUnit, ATurnedTurretCarriesItsGunsWithIt) {
    TANK tank(medium.record, VECTOR3{100, 200, 0}, VECTOR3{0, 1, 0});
    GUNBASE& coaxial = *tank.Guns()[0];  // at (0.3, 1.5, 0) on the turret, the turret at (0, 0, 1.8)
    VECTOR3 at = coaxial.LocalPointToWorld(VECTOR3{0, 0, 0});
    // The tank faces +y, so the offsets simply add up: 100 + 0.3 and 200 + 1.5.
    EXPECT_NEAR(at.x, 100.3f, 1e-3f);
    EXPECT_NEAR(at.y, 201.5f, 1e-3f);
    EXPECT_NEAR(at.z, 1.8f, 1e-3f);
    tank.Turret().SetAimAngles(1.5707963f, 0.0f);  // a quarter turn clockwise
    at = coaxial.LocalPointToWorld(VECTOR3{0, 0, 0});
    // Seen from above, a clockwise quarter turn takes (0.3, 1.5) to (1.5, -0.3), which gives 101.5
    // and 199.7.
    EXPECT_NEAR(at.x, 101.5f, 2e-3f);
    EXPECT_NEAR(at.y, 199.7f, 2e-3f);
    const VECTOR3 back = coaxial.WorldPointToLocal(at);
    EXPECT_NEAR(back.x, 0.0f, 2e-3f);
    EXPECT_NEAR(back.y, 0.0f, 2e-3f);
    // The barrel of a turned turret points along the tank's right.
    const VECTOR3 barrel = tank.Turret().LocalDirToWorld(tank.Turret().Barrel());
    EXPECT_NEAR(barrel.x, 1.0f, 2e-3f);
}

TEST_F(TankUnit, TankShootZeroFiresWithoutShells) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    TANKGUN& gun = *tank.Guns()[1];
    ASSERT_TRUE(RunAsciiCommand("TankShoot = 0"));
    EXPECT_EQ(TankShootSetting(), 0);
    gun.Fire(300.0f, 1000, true);
    // The gun still counts its rounds with the setting at 0, so roundsFired cannot serve as a
    // count of shells.
    EXPECT_EQ(gun.ShellsMade(), 0);
    EXPECT_GT(gun.roundsFired, 0);
    SetTankShootSetting(1);
    gun.Fire(300.0f, 1000, true);
    EXPECT_GT(gun.ShellsMade(), 0);
}

TEST_F(TankUnit, HullGunnersPreferGroundTargetsAndAntiAircraftGunnersNeverPickThem) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 0, 0);
    TANK aa(antiAircraft.record, VECTOR3{10, 0, 0}, VECTOR3{0, 1, 0}, 0, 0);
    tank.RegisterTarget();
    aa.RegisterTarget();
    TANK enemy(medium.record, VECTOR3{0, 500, 0}, VECTOR3{0, -1, 0}, 0, 3);
    enemy.RegisterTarget();
    AI_TESTING::AIR_FAKE plane;
    plane.side = 3;
    // The plane is about 170 away and the enemy tank 500, so a hull gunner choosing by distance
    // alone would take the plane. It turns to the plane once the tank is unregistered.
    plane.File(VECTOR3{0, 150, 80});
    GUNNER& hull = *tank.Gunners()[1];
    EXPECT_EQ(hull.FindTarget(hull.Gun()), enemy.GetGunTarget());
    GUNNER& twin = *aa.Gunners()[0];
    EXPECT_EQ(twin.FindTarget(twin.Gun()), static_cast<GUNTARGET*>(&plane));
    enemy.UnregisterTarget();
    EXPECT_EQ(hull.FindTarget(hull.Gun()), static_cast<GUNTARGET*>(&plane));
    plane.Unregister();
    EXPECT_EQ(twin.FindTarget(twin.Gun()), nullptr);  // the enemy tank is no air target
}

TEST_F(TankUnit, ArmourByZoneAndHitsThatDoNotBeatIt) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    struct CASE {
        int zone;
        VECTOR3 p;
        float armour;
    };
    // In zone 0 the point picks the plate: front 45, rear 40, below 15. Zones -2 and 7 give 20 at
    // the very point where zone 0 gives the front's 45.
    const CASE cases[] = {{-2, {0, 1, 0}, 20},   {0, {0, 1, 0}, 45},   {0, {0, -1, 0}, 40},
                          {1, {1, 0.1f, 0}, 40}, {-1, {0, 0, 1}, 20},  {0, {0, 0, -1}, 15},
                          {7, {0, 1, 0}, 20},    {2, {0, 3, 1.8f}, 45}};
    for (const CASE& c : cases) EXPECT_EQ(tank.ArmourAt(c.zone, c.p), c.armour) << c.zone;
    // Zone 2 follows the turret: turned a quarter clockwise, its front faces the tank's right.
    tank.Turret().SetAimAngles(1.5707963f, 0.0f);
    EXPECT_EQ(tank.ArmourAt(2, VECTOR3{3, 0, 1.8f}), 45);
    EXPECT_EQ(tank.ArmourAt(2, VECTOR3{0, 3, 1.8f}), 40);  // now the turret's side

    // The armour is subtracted and the rest cut to a whole number: 45.5 - 45 leaves 0, which does
    // not count as a hit.
    EXPECT_FALSE(tank.ApplyDamage(0, VECTOR3{0, 1, 0}, 45.5f));
    EXPECT_EQ(tank.hitPoints, 300);
    // 146.7 - 45 = 101.7 is cut to 101, leaving 199 of 300; the damage of 33.67 percent is cut to
    // 33.
    EXPECT_TRUE(tank.ApplyDamage(0, VECTOR3{0, 1, 0}, 146.7f));
    EXPECT_EQ(tank.hitPoints, 199);
    EXPECT_EQ(tank.DamagePercent(), 33);
    // Zone -2 takes off 20, and the remaining 480 is more than the 199 points left.
    EXPECT_TRUE(tank.ApplyDamage(-2, VECTOR3{0, 0, 0}, 500.0f));
    EXPECT_FALSE(tank.HasHitPoints());
    EXPECT_FALSE(tank.Step());  // a dead tank moves no more
}

TEST_F(TankUnit, APlayersHitsThatCountLogTheirLineByTheSidesHostility) {
    UNITS_TESTING::RECORDING_EVENT_LOG log;
    TankEventLog() = &log;
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    const int own = tank.Side(), enemy = own + 1;
    struct CASE {
        TANK::ATTACKER attacker;
        float power;
        int kind;  // 0: no line
        int text;
    };
    // Weapon index 0 gives text 150 and index 1 text 151. The hits of 60 each take 40, so the four
    // that count leave the tank alive with 140 points.
    const CASE cases[] = {{{enemy, true, 0}, 60.0f, 10, 150},  // a hostile player's contact
                          {{own, true, 0}, 60.0f, 4, 150},     // a friendly one
                          {{enemy, true, 1}, 60.0f, 10, 151},  // a named weapon
                          {{enemy, false, 1}, 60.0f, 0, 0},    // a computer's hit
                          {{enemy, true, 1}, 20.5f, 0, 0}};    // one the armour stops
    for (const CASE& c : cases) {
        log.lines.clear();
        // This must be a copy: ApplyDamage changes the tank's record, and a hit that does not
        // count has to leave it equal to the state before.
        const TANK::LAST_ATTACKER before = tank.LastAttacker();
        const bool counted = tank.ApplyDamage(-2, VECTOR3{0, 0, 0}, c.power, &c.attacker);
        // The last-attacker record follows every hit that counts, a player's or not.
        const TANK::LAST_ATTACKER& last = tank.LastAttacker();
        const TANK::LAST_ATTACKER expected =
            counted
                ? TANK::LAST_ATTACKER{true, c.attacker.weaponIndex, c.attacker.side, c.attacker.playerNumber}
                : before;
        EXPECT_EQ(last.known, expected.known);
        EXPECT_EQ(last.weaponIndex, expected.weaponIndex) << c.attacker.side << " " << c.power;
        EXPECT_EQ(last.side, expected.side);
        ASSERT_EQ(log.lines.size(), c.kind != 0 ? 1u : 0u) << c.attacker.side << " " << c.power;
        if (c.kind != 0) {
            EXPECT_EQ(log.lines[0].kind, c.kind) << c.attacker.side;
            EXPECT_EQ(log.lines[0].text, c.text);
        }
    }
}

TEST_F(TankUnit, ACopyInASessionReportsAPlayersHitsAndItsOwnerTakesTheServersReport) {
    UNITS_TESTING::RECORDING_SESSION session;
    TankDamageSession() = &session;
    TANK copy(medium.record, TANK::REMOTE{0, 0});
    copy.SetNumber(77);
    const TANK::ATTACKER player{1, true, 0, 4}, computer{1, false, 0, -1};
    // The result says that the hit beat the armour, not that points were lost; in a session a copy
    // keeps its 300 points.
    EXPECT_TRUE(copy.ApplyDamage(-2, VECTOR3{0, 0, 0}, 60.5f, &player));
    EXPECT_TRUE(copy.ApplyDamage(-2, VECTOR3{0, 0, 0}, 60.5f, &computer));
    EXPECT_FALSE(copy.ApplyDamage(-2, VECTOR3{0, 0, 0}, 20.5f, &player)) << "the armour stops it";
    EXPECT_EQ(copy.hitPoints, 300) << "the owner takes the damage";
    ASSERT_EQ(session.reports.size(), 1u) << "only a player's hit is reported";
    EXPECT_EQ(session.reports[0].target, 77u);
    EXPECT_EQ(session.reports[0].attacker, 4);
    // 60.5 - 20 = 40.5, cut to 40: the report carries the damage after armour.
    EXPECT_EQ(session.reports[0].damage, 40);
    session.online = false;
    EXPECT_TRUE(copy.ApplyDamage(-2, VECTOR3{0, 0, 0}, 60.5f, &player));
    EXPECT_EQ(copy.hitPoints, 260) << "offline a copy takes its hits";

    TANK owner(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    TANK shooter(medium.record, VECTOR3{50, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_FALSE(owner.LastAttacker().known);
    shooter.SetSide(3);
    // The reported number is taken off as it stands, 300 - 40 = 260, with no armour subtracted a
    // second time.
    owner.OnUnitEvent(40, &shooter, 0);
    EXPECT_EQ(owner.hitPoints, 260);
    EXPECT_TRUE(owner.LastAttacker().known) << "the server's report names the attacker";
    EXPECT_EQ(owner.LastAttacker().side, 3);
    // The report names an object but no weapon, hence -1.
    EXPECT_EQ(owner.LastAttacker().weaponIndex, -1);
    UNIT_ATTACKER killer;
    ASSERT_TRUE(owner.LossAttacker(killer));
    EXPECT_EQ(killer.side, 3);
    EXPECT_FALSE(killer.isPlayer);
    // With an owner record and a client number the shooter counts as a player's object, so the
    // next report names client 6.
    shooter.SetOwner(std::make_shared<OWNER_RECORD>());
    shooter.SetClient(6);
    owner.OnUnitEvent(1, &shooter, 0);
    ASSERT_TRUE(owner.LossAttacker(killer));
    EXPECT_EQ(killer.playerNumber, 6) << "a player's object names its client";
    EXPECT_TRUE(killer.isPlayer);
    // Gives back the point the last report took, so 260 below again means that nothing was lost.
    owner.hitPoints += 1;
    owner.OnUnitEvent(40, nullptr, 0);
    EXPECT_EQ(owner.hitPoints, 260) << "a report naming no object is left";
    copy.OnUnitEvent(40, &shooter, 0);
    EXPECT_EQ(copy.hitPoints, 260) << "a copy leaves the report to its owner";
}

TEST_F(TankUnit, StepsDriveTheTankOverTheGroundLevelOnARoad) {
    SLOPE_GROUND ground;
    InstallTankGround(&ground);
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    // The z passed in is replaced by the ground's height: 0.2 * 10 + 3 = 5.
    tank.PlaceAt(VECTOR3{10, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_FLOAT_EQ(tank.Motion().position.z, 5.0f);
    EXPECT_GT(std::fabs(tank.Motion().up.x), 0.1f);  // off the road it follows the slope
    ground.road = true;
    tank.throttle = 1.0f;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(tank.Step());
    EXPECT_NEAR(tank.Motion().up.z, 1.0f, 1e-6f);
    EXPECT_NEAR(tank.Motion().speed, 0.24f, 1e-6f);
    EXPECT_GT(tank.Motion().position.y, 10.0f);
    EXPECT_NEAR(tank.Motion().position.z, 5.0f, 1e-4f);
    // Motion's speed is per step and GetVelocity's is 50 times that: 0.24 * 50 = 12.
    EXPECT_NEAR(tank.GetVelocity().y, 12.0f, 1e-3f);
}

// The game's tank speed factor multiplies the top speed forward; a factor
// not above 0 or not finite is refused for 1.
TEST_F(TankUnit, TheGamesTankSpeedFactorMultipliesTheTopSpeedForward) {
    struct CASE {
        float factor, topSpeed;
    };
    const CASE cases[] = {{2.0f, 0.48f}, {1.5f, 0.36f}, {0.0f, 0.24f}, {-1.0f, 0.24f}, {NAN, 0.24f}};
    for (const CASE& c : cases) {
        // Each case makes a new tank after setting the factor, so no speed carries over from the
        // case before.
        SetTankSpeedFactor(c.factor);
        TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
        tank.throttle = 1.0f;
        // Two hundred steps are enough to reach even the doubled top speed of 0.48.
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(tank.Step());
        EXPECT_NEAR(tank.Motion().speed, c.topSpeed, 1e-5f) << c.factor;
    }
    SetTankSpeedFactor(1.0f);
}

TEST_F(TankUnit, ATankCrossesABridgeLevelOnItsDeckAndComesDownAfterIt) {
    SLOPE_GROUND ground;
    InstallTankGround(&ground);
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    // One unit before the deck, which begins at y = 20. The road flag stays false, so the level
    // stance on the bridge comes from the deck and not from a road.
    tank.PlaceAt(VECTOR3{10, 19, 0}, VECTOR3{0, 1, 0});
    EXPECT_FLOAT_EQ(tank.Motion().position.z, 5.0f);
    tank.throttle = 1.0f;
    while (tank.Motion().position.y < 20.5f) ASSERT_TRUE(tank.Step());
    EXPECT_FLOAT_EQ(tank.Motion().position.z, 7.0f) << "on the deck";
    EXPECT_NEAR(tank.Motion().up.z, 1.0f, 1e-6f) << "level there";
    while (tank.Motion().position.y < 41.0f) ASSERT_TRUE(tank.Step());
    EXPECT_FLOAT_EQ(tank.Motion().position.z, 5.0f) << "back on the slope";
    EXPECT_GT(std::fabs(tank.Motion().up.x), 0.1f);
}

TEST_F(TankUnit, TheStatusLineShowsControlsDamageAndSpeed) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    tank.name = "T-34";
    tank.throttle = 0.5f;
    tank.steering = -0.25f;
    // 50 - 20 = 30 points are lost, a tenth of 300, shown as DMG=010. The controls are shown in
    // hundredths, and the speed is 0.0 because no step has been made.
    tank.ApplyDamage(-2, VECTOR3{0, 0, 0}, 50.0f);
    EXPECT_EQ(tank.StatusText(2, 0), "   \"T-34\" C=2 EP=050 CTRL=-25 DMG=010 VEL=0.0 OMG=0.0 TSK=2(0)");
}

TEST_F(TankUnit, TypesRefuseBadFilesAndMakeTanksOfKnownTypesAndSides) {
    TANK_TYPES types;
    const std::string cut = medium.bytes.substr(0, 284 + 152);  // says 2 guns, holds 1
    EXPECT_FALSE(types.Add("Cut", reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()));
    EXPECT_TRUE(
        types.Add("Medium", reinterpret_cast<const std::uint8_t*>(medium.bytes.data()), medium.bytes.size()));
    EXPECT_EQ(types.Count(), 1);
    EXPECT_EQ(types.Create("Cut", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}), nullptr);
    // Sides run from 0 to 4, so 5 is the first one refused.
    EXPECT_EQ(types.Create("Medium", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 5), nullptr) << "side past the five";
    auto first = types.Create("Medium", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSide(), 4);
    // The lookup ignores case, and the count of 1 shows that the refused side did not use up a
    // number.
    EXPECT_EQ(types.Find("MEDIUM")->built, 1u);
}

// A tank's worth to the guns is the server's cost once its table gives the
// tank's type; a table without the type leaves the type's value.
TEST_F(TankUnit, TheValueIsTheServersCostOnceItsTableGivesTheType) {
    TANK tank(medium.record, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    const int type = medium.record.TypeNumber(), value = medium.record.Value();
    EXPECT_EQ(tank.GetGunTarget()->GetValue(), value);
    // A table that lists just another type number must leave the value alone.
    COST_TABLE_TESTING::UseCostTable({{type + 1, value + 90}});
    EXPECT_EQ(tank.GetGunTarget()->GetValue(), value);
    COST_TABLE_TESTING::UseCostTable({{type, value + 55}});
    EXPECT_EQ(tank.GetGunTarget()->GetValue(), value + 55);
    // The table is shared by all tanks, so it is removed before the next test.
    DeleteCostTable();
}

}  // namespace
