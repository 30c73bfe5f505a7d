/*
 * Checks the anti-aircraft code through free functions and two small state holders, without guns
 * or targets in a world. Records looked up by kind feed SHOT_SEQUENCE, which decides tracer,
 * shell, fuse and pause shot by shot, while FLAK_SALVO_TIMER takes Fired and Advance in turn and
 * holds the wait between salvos. Both carry state from call to call, so the expected values follow
 * from the number of calls made on the same object. The aiming functions are compared with
 * geometry worked out in the tests.
 */
#include "world/ground_units/anti_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(AntiAircraftRecords, OnlyKindsOneToThreeHaveRecords) {
    for (int kind : {-1, 0, 4, 99}) {
        EXPECT_EQ(AA::GunRecord(kind), nullptr) << kind;
        EXPECT_EQ(AA::GunnerRecord(kind), nullptr) << kind;
    }
    for (int kind = 1; kind <= 3; ++kind) {
        ASSERT_NE(AA::GunRecord(kind), nullptr);
        ASSERT_NE(AA::GunnerRecord(kind), nullptr);
    }
    EXPECT_EQ(AA::GunRecord(1)->clip, 60);
    EXPECT_EQ(AA::GunRecord(3)->shellVariant, 131);
    EXPECT_FLOAT_EQ(AA::GunRecord(3)->maxDistance, 7250.0f);
    EXPECT_FLOAT_EQ(AA::GunnerRecord(3)->airBottom, 500.0f);
}

TEST(AntiAircraftRecords, TimingLevelsAreHeldToTheTable) {
    const AA::GUNNER_RECORD& flak = *AA::GunnerRecord(3);
    EXPECT_EQ(AA::TimingAt(flak.onTargetMs, 1), 4000);
    EXPECT_EQ(AA::TimingAt(flak.searchWaitMs, 6), 1000);
    // Level 7 exists only in the flak tables: the timing tables stop at 6.
    EXPECT_EQ(AA::TimingAt(flak.searchWaitMs, 7), 1000);
    // A negative level is held to the first entry.
    EXPECT_EQ(AA::TimingAt(flak.pausedWaitMs, -3), 5000);
}

TEST(AntiAircraftShots, TracersComeAtEachKindsInterval) {
    struct CASE {
        int kind;
        std::vector<bool> tracers;
    };
    // Kind 1 marks every third shot, kinds 2 and 3 every one. The interval is counted across Fire
    // calls, so each case keeps one sequence.
    const CASE cases[] = {
        {1, {false, false, true, false, false, true}},
        {2, {true, true, true}},
        {3, {true, true, true}},
    };
    for (const CASE& c : cases) {
        const AA::GUN_RECORD& record = *AA::GunRecord(c.kind);
        AA::SHOT_SEQUENCE sequence(record);
        for (std::size_t i = 0; i < c.tracers.size(); ++i) {
            const AA::SHOT shot = sequence.Fire(0.0f);
            EXPECT_EQ(shot.tracer, c.tracers[i]) << "kind " << c.kind << " shot " << i;
            // A tracer uses the variant 4 above the record's: 135 instead of 131 for kind 3.
            EXPECT_EQ(shot.shellVariant, record.shellVariant + (c.tracers[i] ? 4 : 0));
        }
    }
}

TEST(AntiAircraftShots, ClipOverflowPausesTheGun) {
    AA::SHOT_SEQUENCE sequence(*AA::GunRecord(1));
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(sequence.Fire(0.0f).pauseMs, 0) << i;
    // The 61st shot is the one over the clip of 60. It carries the pause and resets the count to
    // 0, so it does not count towards the next clip.
    EXPECT_EQ(sequence.Fire(0.0f).pauseMs, 2000);
    EXPECT_EQ(sequence.ClipCount(), 0u);
    // The next clip counts again from the start.
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(sequence.Fire(0.0f).pauseMs, 0) << i;
    EXPECT_EQ(sequence.Fire(0.0f).pauseMs, 2000);
}

TEST(AntiAircraftShots, FuseIsRaisedAndCapped) {
    AA::SHOT_SEQUENCE light(*AA::GunRecord(1));
    // The limits belong to the kind: kind 1 turns 0.5 into 0.9 and holds 5 at 1.2, while kind 3
    // leaves 3.25 alone and stops at 8.
    EXPECT_FLOAT_EQ(light.Fire(0.5f).fuse, 0.9f);
    EXPECT_FLOAT_EQ(light.Fire(5.0f).fuse, 1.2f);
    AA::SHOT_SEQUENCE flak(*AA::GunRecord(3));
    EXPECT_FLOAT_EQ(flak.Fire(3.25f).fuse, 3.25f);
    EXPECT_FLOAT_EQ(flak.Fire(20.0f).fuse, 8.0f);
}

TEST(AntiAircraftSide, PauseTakesTenBitsOfTheRing) {
    // Bits 8 to 17 are added to 500: 0xFF has none of them, 0x3FF00 has all, giving 500 + 1023 =
    // 1523, and higher bits change nothing.
    EXPECT_EQ(AA::SidePauseMs(0), 500);
    EXPECT_EQ(AA::SidePauseMs(0xFFu), 500);
    EXPECT_EQ(AA::SidePauseMs(0x3FF00u), 1523);
    EXPECT_EQ(AA::SidePauseMs(0xFFFFFFFFu), 1523);
}

// Fires whenever the gunner stops waiting; returns the wait measured after each salvo.
std::vector<std::uint32_t> SalvoWaits(int level, int salvos) {
    AA::FLAK_SALVO_TIMER timer;
    timer.Start(level);
    std::vector<std::uint32_t> waits;
    for (int i = 0; i < salvos; ++i) {
        // Fired starts the wait and sets its length, so the countdown is read after it.
        timer.Fired();
        waits.push_back(timer.CountdownMs());
        // Waiting exactly the countdown still waits; one more millisecond ends it.
        EXPECT_TRUE(timer.Advance(timer.CountdownMs()));
        EXPECT_FALSE(timer.Advance(1));
    }
    return waits;
}

TEST(FlakSalvos, LevelZeroShrinksFiveTimesThenStartsOver) {
    // Each wait is three quarters of the one before, cut to whole milliseconds: 2531 * 0.75 =
    // 1898.25 gives 1898. The sixth is the first again.
    const std::vector<std::uint32_t> expected = {4500, 3375, 2531, 1898, 1423, 4500, 3375};
    EXPECT_EQ(SalvoWaits(0, 7), expected);
}

TEST(FlakSalvos, HigherLevelsRunLongerSeries) {
    // Level 6: 1500 then shrinking by 0.3; ten salvos before it starts over.
    const std::vector<std::uint32_t> waits = SalvoWaits(6, 12);
    EXPECT_EQ(waits[0], 1500u);
    EXPECT_EQ(waits[1], 450u);
    EXPECT_EQ(waits[2], 135u);
    EXPECT_EQ(waits[11], 1500u);
    EXPECT_NE(waits[10], 1500u);
    // Out-of-range levels take the nearest table entry.
    EXPECT_EQ(SalvoWaits(9, 1)[0], 1200u);
    EXPECT_EQ(SalvoWaits(-1, 1)[0], 4500u);
}

TEST(FlakSalvos, NotWaitingLeavesTheCountdown) {
    AA::FLAK_SALVO_TIMER timer;
    timer.Start(2);
    // No salvo was fired, so there is no wait to run down: even 100000 ms leave the 3500
    // untouched.
    EXPECT_FALSE(timer.Advance(100000));
    EXPECT_EQ(timer.CountdownMs(), 3500u);
    EXPECT_EQ(timer.Salvos(), 0);
}

TEST(FlakAim, TargetsBelowAboutThirtyTwoDegreesAreDropped) {
    const double kPi = 3.14159265358979;
    struct CASE {
        double degrees;
        bool engaged;
    };
    for (const CASE& c :
         {CASE{30.0, false}, CASE{33.0, true}, CASE{90.0, true}, CASE{-40.0, true}, CASE{0.0, false}}) {
        const float r = 1000.0f;
        // 0.6 and 0.8 split the horizontal part without changing its length (0.36 + 0.64 = 1), so
        // the point keeps the elevation of the case.
        const VECTOR3 p{static_cast<float>(r * std::cos(c.degrees * kPi / 180.0) * 0.6),
                        static_cast<float>(r * std::cos(c.degrees * kPi / 180.0) * 0.8),
                        static_cast<float>(r * std::sin(c.degrees * kPi / 180.0))};
        // -40 is engaged too: the size of the angle counts, not its sign.
        EXPECT_EQ(AA::FlakCanEngage(p), c.engaged) << c.degrees;
    }
}

TEST(FlakAim, LeadFollowsTheTargetOverCountdownAndFlight) {
    const VECTOR3 pivot{10.0f, 20.0f, 30.0f};
    // A still target is aimed at directly.
    VECTOR3 d = AA::FlakLead({10.0f, 1020.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, pivot, 4500, 0.001f);
    // At zero speed the countdown of 4500 adds nothing, which leaves target minus pivot.
    EXPECT_FLOAT_EQ(d.y, 1000.0f);
    EXPECT_FLOAT_EQ(d.x, 0.0f);
    // Moving along x at 100: D0 = (0, 1000, 0) + 105 * 1 * 0.975 along x.
    d = AA::FlakLead({10.0f, 1020.0f, 30.0f}, {100.0f, 0.0f, 0.0f}, pivot, 1000, 0.001f);
    const float d0x = 105.0f * 0.975f;
    // The flight takes 0.001 s per unit of distance and is worked out twice, first from the length
    // of D0, then from that of D1; 1e6 is the square of the 1000 along y. The lead along x comes
    // to about 209.6.
    const float d1 = std::sqrt(std::pow(d0x + 105.0f * std::sqrt(d0x * d0x + 1e6f) * 0.001f, 2.0f) + 1e6f);
    EXPECT_NEAR(d.x, d0x + 105.0f * d1 * 0.001f, 1e-3f);
    EXPECT_FLOAT_EQ(d.y, 1000.0f);
}

TEST(AntiAircraftFrame, StartingGunLooksAlongYWithZUp) {
    // Sine and cosine of the turn, then of the elevation; both angles are 0 here.
    const VECTOR3 f = AA::GunForward(0.0f, 1.0f, 0.0f, 1.0f);
    const VECTOR3 u = AA::GunUp(0.0f, 1.0f, 0.0f, 1.0f);
    const AA::AIM_FRAME frame = AA::AimFrame(f, u, {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(frame.x.x, 1.0f);
    EXPECT_FLOAT_EQ(frame.y.y, 1.0f);
    EXPECT_FLOAT_EQ(frame.z.z, 1.0f);
    EXPECT_FLOAT_EQ(frame.origin.z, 3.0f);
}

TEST(AntiAircraftFrame, RaisedAndTurnedGunKeepsAnOrthonormalFrame) {
    const float t = 0.7f, e = 0.9f;
    const VECTOR3 f = AA::GunForward(std::sin(t), std::cos(t), std::sin(e), std::cos(e));
    const VECTOR3 u = AA::GunUp(std::sin(t), std::cos(t), std::sin(e), std::cos(e));
    const AA::AIM_FRAME frame = AA::AimFrame(f, u, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(VectorDot(frame.x, frame.z), 0.0f, 1e-6f);
    EXPECT_NEAR(VectorDot(frame.y, frame.z), 0.0f, 1e-6f);
    EXPECT_NEAR(frame.y.VectorLengthSquared(), 1.0f, 1e-5f);
    // The frame's y row is the gun's forward.
    EXPECT_NEAR(frame.y.x, f.x, 1e-5f);
    EXPECT_NEAR(frame.y.z, f.z, 1e-5f);
}

}  // namespace
