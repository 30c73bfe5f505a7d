/*
 * Turns weapon samples into film records and plays them into a recording replay in both
 * directions. Written runs a script on a real writer and hands back its records, which go either
 * to ReadWeaponRecord for their values or to FILM_WEAPONS, which tracks what exists and calls the
 * replay. Birth and death share one record form, so a record's effect depends on what exists when
 * it is played. A skipped record shows as an empty call list, not in Handle's result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "film/replay/film_weapons.h"
#include "film/samples/film_weapon_records.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM_TEST::BYTES;
using FILM_TEST::Opcodes;
using FILM_TEST::Written;

// The flags straight, running and motorBurning are left at their defaults, so a test that depends
// on one sets it itself.
WEAPON_FILM_SAMPLE Weapon(WEAPON_FILM_KIND kind) {
    WEAPON_FILM_SAMPLE w;
    w.kind = kind;
    w.tracerClass = 2;
    w.size = 0.01f;
    w.row = 3;
    w.column = 5;
    w.position = {1000.5f, -2000.25f, 300.0f};
    w.forward = {0.0f, 1.0f, 0.0f};
    w.up = {0.0f, 0.0f, 1.0f};
    w.velocity = {10.0f, -4.0f, 2.0f};
    w.acceleration = {0.0f, 0.05f, -0.001f};
    w.bodyVector = {0.25f, 0.5f, -1.0f};
    w.bodyValue = 2.5f;
    return w;
}

// Backwards the records must go in last to first: if a birth were undone first, the later records
// of that weapon would name something that no longer exists and would be skipped.
void Play(FILM::FILM_WEAPONS& weapons, const std::vector<BYTES>& records, bool forward) {
    if (forward)
        for (const BYTES& r : records) weapons.Handle(r, true);
    else
        for (auto it = records.rbegin(); it != records.rend(); ++it) weapons.Handle(*it, false);
}

TEST(FilmWeaponRecords, EveryKindWritesItsRecordAndReadsBackItsValues) {
    struct CASE {
        WEAPON_FILM_KIND kind;
        bool straight;
        int opcode;
    };
    // Only bullets have two forms, chosen by straight: 48 when set, 49 when clear. Each other kind
    // here has a single opcode.
    for (const CASE c :
         {CASE{WEAPON_FILM_KIND::BULLET, true, 48}, CASE{WEAPON_FILM_KIND::BULLET, false, 49},
          CASE{WEAPON_FILM_KIND::ROCKET, false, 50}, CASE{WEAPON_FILM_KIND::BOMB, false, 201},
          CASE{WEAPON_FILM_KIND::DROP_TANK, false, 202}, CASE{WEAPON_FILM_KIND::TORPEDO, false, 203}}) {
        SCOPED_TRACE(c.opcode);
        WEAPON_FILM_SAMPLE w = Weapon(c.kind);
        w.straight = c.straight;
        w.running = c.kind == WEAPON_FILM_KIND::TORPEDO;
        int number = -1;
        const auto records = Written([&](FILM::WRITER& writer) {
            // The number leaves the script through the capture, because Written returns only the
            // records. The sample is unchanged between the two calls, which is what lets the death
            // match the birth byte for byte.
            number = writer.WriteWeaponBirth(w);
            writer.WriteWeaponDeath(number, w);
        });
        ASSERT_EQ(2u, records.size());
        EXPECT_EQ(c.opcode, records[0][0]);
        // The death is the birth's record again.
        EXPECT_EQ(records[0], records[1]);
        int read = -1;
        WEAPON_FILM_SAMPLE back;
        ASSERT_TRUE(FILM::ReadWeaponRecord(records[0], read, back));
        EXPECT_EQ(number, read);
        EXPECT_EQ(c.kind, back.kind);
        EXPECT_NEAR(w.position[0], back.position[0], 0.01f);
        EXPECT_NEAR(w.position[1], back.position[1], 0.01f);
        EXPECT_NEAR(w.velocity[0], back.velocity[0], 0.02f);
        EXPECT_NEAR(w.velocity[1], back.velocity[1], 0.02f);
        // A bullet is checked for its tracer class, and for its size only in the form that is not
        // straight; the mounting, acceleration and direction checks below are for the other kinds.
        if (c.kind == WEAPON_FILM_KIND::BULLET) {
            EXPECT_EQ(2, back.tracerClass);
            if (!c.straight) {
                EXPECT_NEAR(w.size, back.size, 1.0f / 21250.0f);
            }
            continue;
        }
        EXPECT_EQ(3, back.row);
        EXPECT_EQ(5, back.column);
        EXPECT_EQ(w.running, back.running);
        EXPECT_NEAR(w.acceleration[1], back.acceleration[1], 1e-4f);
        EXPECT_NEAR(w.forward[1], back.forward[1], 0.01f);
        // A record made again from the values read is the same bytes.
        std::array<std::uint8_t, FILM::kWeaponRecordMax> again{};
        // The checks above allow small rounding errors; this one allows none, so reading and
        // writing again must not drift. The buffer has room for the longest record, and only the
        // length of the first record is compared.
        FILM::MakeWeaponRecord(read, back, again.data());
        EXPECT_TRUE(std::equal(records[0].begin(), records[0].end(), again.begin()));
    }
}

TEST(FilmWeaponRecords, TracerLengthFollowsTheStepLength) {
    struct CASE {
        float step, length;
    };
    // The factor falls as the step grows: 0.75 at 10, 0.6 from 12 to 16 and 0.5 at 20. The length
    // itself does not simply rise, since a step of 10 gives 7.5 but 12 gives 7.2.
    for (const CASE c :
         {CASE{20.0f, 10.0f}, CASE{10.0f, 7.5f}, CASE{14.0f, 8.4f}, CASE{16.0f, 9.6f}, CASE{12.0f, 7.2f}})
        EXPECT_NEAR(c.length, FILM::TracerLength(c.step), 1e-4f) << c.step;
}

TEST(FilmWeaponWriter, NumbersRotateAndStopWhileAllAreAlive) {
    Written([](FILM::WRITER& writer) {
        const WEAPON_FILM_SAMPLE rocket = Weapon(WEAPON_FILM_KIND::ROCKET);
        // Rockets take 0 to 255 in order, and with all 256 alive the next birth is refused with
        // -1.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(i, writer.WriteWeaponBirth(rocket));
        EXPECT_EQ(-1, writer.WriteWeaponBirth(rocket));
        // Bullets are numbered on their own.
        EXPECT_EQ(0, writer.WriteWeaponBirth(Weapon(WEAPON_FILM_KIND::BULLET)));
        // One death is enough to lift the refusal. The rotation has already given out 255, so it
        // goes on from 0 and not from 7.
        writer.WriteWeaponDeath(7, rocket);
        // The next number in rotation, not the freed one.
        EXPECT_EQ(0, writer.WriteWeaponBirth(rocket));
        // A bullet whose tracer class is -1 gets no number, however many are free.
        WEAPON_FILM_SAMPLE untraced = Weapon(WEAPON_FILM_KIND::BULLET);
        untraced.tracerClass = -1;
        EXPECT_EQ(-1, writer.WriteWeaponBirth(untraced));
    });
}

TEST(FilmWeaponWriter, ARocketDyingWithItsMotorBurningIsFilmedBurntOutFirst) {
    const auto records = Written([](FILM::WRITER& writer) {
        WEAPON_FILM_SAMPLE burning = Weapon(WEAPON_FILM_KIND::ROCKET);
        burning.motorBurning = true;
        WEAPON_FILM_SAMPLE spent = burning;
        spent.motorBurning = false;
        const int a = writer.WriteWeaponBirth(burning);
        const int b = writer.WriteWeaponBirth(spent);
        writer.WriteWeaponDeath(a, burning);
        writer.WriteWeaponDeath(b, spent);
    });
    // Two births, then 53 and 50 for the burning rocket, but a lone 50 for the spent one. The 53
    // has to come before the death record, while its rocket still exists for it to act on.
    EXPECT_EQ((std::vector<int>{50, 50, 53, 50, 50}), Opcodes(records));
    // Byte 1 of a 53 is the rocket's number, here that of the first one born.
    EXPECT_EQ(0, records[2][1]);
}

TEST(FilmWeapons, BetweenBirthAndDeathTheWeaponExistsInBothDirections) {
    std::vector<BYTES> records = Written([](FILM::WRITER& writer) {
        const WEAPON_FILM_SAMPLE rocket = Weapon(WEAPON_FILM_KIND::ROCKET);
        WEAPON_FILM_SAMPLE torpedo = Weapon(WEAPON_FILM_KIND::TORPEDO);
        const int r = writer.WriteWeaponBirth(rocket);
        const int t = writer.WriteWeaponBirth(torpedo);
        // Rocket and torpedo both have number 0, as each kind counts on its own, so it is the
        // opcode that tells which of them a 53 or 54 changes.
        writer.WriteRec53(r);
        torpedo.position[0] += 50.0f;
        torpedo.running = true;
        writer.WriteRec54(t, torpedo);
    });
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_WEAPONS weapons(replay);
    Play(weapons, records, true);
    EXPECT_TRUE(weapons.Exists(WEAPON_FILM_KIND::ROCKET, 0));
    EXPECT_TRUE(weapons.Exists(WEAPON_FILM_KIND::TORPEDO, 0));
    // The 53 has replaced the birth's acceleration, and the 54 has moved the torpedo from 1000.5
    // to 1050.5.
    EXPECT_NEAR(-0.1962f, replay.rocketAccelerations[0][1], 1e-6f);
    EXPECT_NEAR(1050.5f, replay.torpedoPositions[0][0], 0.01f);
    replay.calls.clear();
    // The calls come in reverse order of the records: both changes are undone before either weapon
    // is destroyed. The rocket's restored value at index 1 is -0.001, the birth's third component,
    // because up is the z axis here.
    Play(weapons, records, false);
    EXPECT_EQ((std::vector<std::string>{"torpedo 0 state back", "rocket 0 accel", "weapon 4 0 destroy",
                                        "weapon 1 0 destroy"}),
              replay.calls);
    // Backwards the rocket got its birth's acceleration back (body axes).
    EXPECT_NEAR(-0.001f, replay.rocketAccelerations[0][1], 1e-4f);
    EXPECT_NEAR(1000.5f, replay.torpedoPositions[0][0], 0.01f);
    EXPECT_FALSE(weapons.Exists(WEAPON_FILM_KIND::ROCKET, 0));
    // Played backwards from the end, the death records make them again.
    Play(weapons, {records[1]}, false);
    // The record replayed is the torpedo's birth, which has the form of a death record. Played
    // backwards it destroyed the torpedo while that existed; now that it is gone, the same bytes
    // make it again.
    EXPECT_TRUE(weapons.Exists(WEAPON_FILM_KIND::TORPEDO, 0));
}

TEST(FilmWeapons, RecordsNamingNothingOrCutShortAreSkipped) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_WEAPONS weapons(replay);
    BYTES bullet(18, 0);
    bullet[0] = 48;
    // The number is stored low byte first: 0xFF and 0x3F make 0x3FFF, which is 16383.
    bullet[1] = 0xFF;
    bullet[2] = 0x3F;
    const std::vector<BYTES> skipped = {
        bullet,           // number 16383
        BYTES{50, 1, 2},  // cut short
        BYTES{53, 4},     // a rocket not born
        BYTES(20, 54),    // a torpedo not born
        BYTES{53},        // cut short
    };
    // True means only that the record belongs to the weapons, so that nobody else handles it; the
    // empty call list shows that it had no effect.
    for (const BYTES& r : skipped) EXPECT_TRUE(weapons.Handle(r, true));
    EXPECT_TRUE(replay.calls.empty()) << ::testing::PrintToString(replay.calls);
    // Opcode 51 is still accepted as a bomb's birth, and its 41 raw bytes are handed on to the
    // replay in older.
    BYTES older(41, 0);
    older[0] = 51;
    older[1] = 9;
    EXPECT_TRUE(weapons.Handle(older, true));
    ASSERT_EQ(1u, replay.weaponBirths.size());
    EXPECT_EQ(WEAPON_FILM_KIND::BOMB, replay.weaponBirths[0].weapon.kind);
    EXPECT_EQ(41u, replay.weaponBirths[0].older.size());
    // Opcode 47 is not a weapon record, so Handle leaves it to others by returning false.
    EXPECT_FALSE(weapons.Handle(BYTES{47, 0, 0, 0, 0, 0, 0, 0, 0}, true));
}

TEST(FilmWeapons, ABulletGetsItsTracerLengthFromItsSpeed) {
    const auto records = Written([](FILM::WRITER& writer) {
        WEAPON_FILM_SAMPLE w = Weapon(WEAPON_FILM_KIND::BULLET);
        w.velocity = {20.0f, 0.0f, 0.0f};
        writer.WriteWeaponBirth(w);
    });
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_WEAPONS weapons(replay);
    Play(weapons, records, true);
    // A velocity of 20 along one axis is a step length of 20, for which TracerLength gives 10; the
    // replay receives that length with the birth.
    ASSERT_EQ(1u, replay.weaponBirths.size());
    EXPECT_NEAR(10.0f, replay.weaponBirths[0].tracerLength, 0.01f);
}

}  // namespace
