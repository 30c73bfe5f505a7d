/*
 * Checks how a plane's control surface deflections, hit points, undercarriage and mounting values
 * become film records, and how the film turns those records back into values. The writer tests
 * build a base plane, change a few fields, and compare the records of a single state with expected
 * opcodes and bytes. Records carry a new and an old value, so the reader can apply them forwards
 * or take them back; bytes are scaled by the plane's limits, which reader and writer must
 * therefore share. The later tests play a whole film in both directions and feed hand-made records
 * straight to the decoder.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/replay/film_plane_values.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::PLANE_SAMPLE;
using FILM_TEST::BYTES;
using FILM_TEST::Opcodes;
using FILM_TEST::Written;

// Base plane of these tests. Its deflections equal the values the writer starts from, so a state
// that changes a single field yields only that field's records. Changing a number here shifts the
// expected old bytes in the cases below.
PLANE_SAMPLE Plane() {
    PLANE_SAMPLE plane;
    plane.ownerName = "p";
    plane.player = true;  // film number 0
    plane.limits = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 1.0f, 0.2f};
    // The two masks together cover all nine surfaces: 0x0F0 | 0x10F = 0x1FF. A surface has to be
    // in this union and in the movement mask to be written.
    plane.surfaceMasks = {0x0F0, 0x10F};
    plane.movementMask = 0x1FF;
    // At the extremes the copies start from: nothing to write.
    plane.deflections = {-0.51f, 0.51f, -0.255f, 0.255f, 0.2f, 0.2f, 0.2f, -0.2f, 0.2f};
    return plane;
}

// The records of one state after the birth's.
std::vector<BYTES> OneState(const PLANE_SAMPLE& born, const PLANE_SAMPLE& now) {
    // Serves only as a counter: its size becomes the number of records the state added, and its
    // contents are never read.
    std::vector<BYTES> frame;
    const auto records = Written([&](FILM::WRITER& writer) {
        const int n = writer.WritePlaneBirth(born);
        const std::uint32_t before = writer.RecordCount();
        writer.WritePlaneState(n, now, false, false);
        frame.resize(writer.RecordCount() - before);
    });
    // The birth may write several records, so the state's are cut from the tail by count. This
    // holds only while the state is the last thing the callback writes.
    return {records.end() - static_cast<std::ptrdiff_t>(frame.size()), records.end()};
}

TEST(FilmPlaneValues, DeflectionsAreWrittenByTheirMasksThresholdsAndLimits) {
    struct CASE {
        const char* what;
        int deflection;  // 1-9
        float value;
        std::uint16_t movementMask;
        float limitB;
        BYTES record;  // empty: nothing
    };
    // Byte 2 is the new value and byte 3 the old one, each the size of the deflection over its
    // limit, times 255, rounded and held to 0-255. Deflection 1 at -0.25 with limit 0.5 gives
    // 127.5, so 128; its start of -0.51 runs past the limit and gives 255. Deflection 5 going from
    // 0.2 to 0.18 with limit 0.4 gives 115 after 128. Mask 0x0EF lacks bit 4, which is deflection
    // 5.
    const CASE cases[] = {
        {"deflection 1 by limit A, sign -", 1, -0.25f, 0x1FF, 0.4f, {128, 0, 128, 255}},
        {"deflection 4 is record 130", 4, 0.15f, 0x1FF, 0.4f, {130, 0, 128, 217}},
        {"a change of 0.005", 5, 0.195f, 0x1FF, 0.4f, {}},
        {"a change of 0.02", 5, 0.18f, 0x1FF, 0.4f, {132, 0, 115, 128}},
        {"not in the movement mask", 5, 0.1f, 0x0EF, 0.4f, {}},
        {"limit zero", 5, 0.1f, 0x1FF, 0.0f, {}},
        {"deflection 9 moves by 0.00002", 9, 0.19998f, 0x1FF, 0.4f, {136, 0, 255, 255}},
        {"past the other side stays 0", 2, -0.3f, 0x1FF, 0.4f, {129, 0, 0, 255}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLANE_SAMPLE born = Plane();
        // Set before the copy, so born and now share the limit and differ only in the deflection
        // and the movement mask.
        born.limits.limitB = c.limitB;
        PLANE_SAMPLE now = born;
        now.deflections[static_cast<std::size_t>(c.deflection - 1)] = c.value;
        now.movementMask = c.movementMask;
        const auto records = OneState(born, now);
        std::vector<BYTES> surfaces;
        // Only surface records count here; other kinds that the state may write do not disturb the
        // case.
        for (const BYTES& record : records)
            if (record[0] >= 128 && record[0] <= 136)
                surfaces.push_back(record);
        if (c.record.empty())
            EXPECT_TRUE(surfaces.empty());
        else
            EXPECT_EQ(std::vector<BYTES>{c.record}, surfaces);
    }
    // A deflection outside the union mask of record 127 is never written.
    PLANE_SAMPLE now = Plane();
    now.surfaceMasks = {0, 0};
    now.deflections[0] = 0.0f;
    const auto records = OneState(Plane(), now);
    EXPECT_EQ((std::vector<int>{127}), Opcodes(records));
    // The new union comes first, then the old one, both low byte first: 0x0000 after 0x01FF.
    // Deflection 1 moved as well, yet no record 128 follows because the new union is empty.
    EXPECT_EQ((BYTES{127, 0, 0, 0, 0xFF, 0x01}), records[0]);
}

TEST(FilmPlaneValues, ASurfaceIsWrittenOnlyWhereItsLimitIsUsable) {
    // All nine move; a limit A, B or C is usable when it is not zero (a
    // not-a-number too), a range D or E only above zero.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct CASE {
        const char* what;
        // A pointer to member lets each case replace exactly one limit while the others keep their
        // base values. The first case sets limit A to the 0.5 it already has and so shows the full
        // list.
        float FILM::PLANE_LIMITS::*limit;
        float value;
        std::vector<int> opcodes;
    };
    const CASE cases[] = {
        {"every limit usable",
         &FILM::PLANE_LIMITS::limitA,
         0.5f,
         {128, 129, 130, 131, 132, 133, 134, 135, 136}},
        {"limit A zero", &FILM::PLANE_LIMITS::limitA, 0.0f, {130, 131, 132, 133, 134, 135, 136}},
        {"limit C below zero",
         &FILM::PLANE_LIMITS::limitC,
         -0.3f,
         {128, 129, 130, 131, 132, 133, 134, 135, 136}},
        {"limit B not a number",
         &FILM::PLANE_LIMITS::limitB,
         nan,
         {128, 129, 130, 131, 132, 133, 134, 135, 136}},
        {"range D below zero", &FILM::PLANE_LIMITS::rangeD, -0.2f, {128, 129, 130, 131, 132, 133, 134, 136}},
        {"range D not a number", &FILM::PLANE_LIMITS::rangeD, nan, {128, 129, 130, 131, 132, 133, 134, 136}},
        {"range E zero", &FILM::PLANE_LIMITS::rangeE, 0.0f, {128, 129, 130, 131, 132, 133, 134, 135}},
        {"range E below zero", &FILM::PLANE_LIMITS::rangeE, -0.1f, {128, 129, 130, 131, 132, 133, 134, 135}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLANE_SAMPLE born = Plane();
        born.limits.*c.limit = c.value;
        PLANE_SAMPLE now = born;
        // Each value is well away from its start in Plane(), so no surface is left out for too
        // small a change. Only opcodes are compared, since bytes scaled by a negative or
        // not-a-number limit are not the point.
        now.deflections = {0.1f, -0.1f, 0.05f, -0.05f, 0.0f, 0.05f, -0.1f, 0.1f, 0.0f};
        std::vector<int> surfaces;
        for (const BYTES& record : OneState(born, now))
            if (record[0] >= 128 && record[0] <= 136)
                surfaces.push_back(record[0]);
        EXPECT_EQ(c.opcodes, surfaces);
    }
}

TEST(FilmPlaneValues, HitPointsAndUndercarriageValues) {
    PLANE_SAMPLE born = Plane();
    // Hit point i is written as record 144 + i, so index 2 gives 146 and index 5 gives 149.
    born.hitPoints[2] = {1.0f, -2.0f, 0.5f};
    PLANE_SAMPLE now = born;
    now.hitPoints[2] = {1.5f, -2.0f, 0.5f};
    now.hitPoints[5] = {0.25f, 0.0f, 0.0f};
    // The three gear values are nearly equal, so a single value stands for them in record 152.
    // With one wheel apart, as in the later state, the three go into record 153 instead.
    now.gearValues = {50.0f, 50.0f, 50.01f};
    now.mounting = {1.0f, 1.01f, 2.0f};
    const auto records = OneState(born, now);
    // The old point first, then the new; a point from zero alone.
    EXPECT_EQ((std::vector<int>{146, 146, 149, 152, 152, 155}), Opcodes(records));
    // The word's arguments are y, x, z: -2 x 50 = -100, 1 x 100 = 100, and 0.5 x 25 = 12.5, which
    // is cut to 12. Only x differs in the second record, 1.5 giving 150.
    EXPECT_EQ(GAME::PackHitPoint(-100, 100, 12), FILM::GetU32(records[0].data() + 2));
    EXPECT_EQ(GAME::PackHitPoint(-100, 150, 12), FILM::GetU32(records[1].data() + 2));
    EXPECT_EQ(10800, FILM::GetU16(records[3].data() + 2)) << "the code of 0 first";
    // A gear value is coded as 10800 + 540 x value, so 50 gives 10800 + 27000 = 37800.
    EXPECT_EQ(37800, FILM::GetU16(records[4].data() + 2));
    // Mounting values go out as whole hundredths, one byte each: 1.0, 1.01 and 2.0 become 100, 101
    // and 200.
    EXPECT_EQ((BYTES{155, 0, 100, 101, 200}), records[5]);
    // Small changes write nothing; values apart write 153 whole.
    PLANE_SAMPLE later = now;
    later.gearValues = {50.5f, 50.0f, 0.5f};
    // Each mounting value moves by 0.02 or less, which is too little for another record 155.
    later.mounting = {1.02f, 1.0f, 1.99f};
    const auto apart = OneState(now, later);
    EXPECT_EQ((std::vector<int>{153}), Opcodes(apart));
}

// The hit-point word holds y x 50 in its high field, x x 100 in the middle
// one and z x 25 in the low one, x within 20.47 and y within 20.46; the
// film reads the point back from the same fields.
TEST(FilmPlaneValues, HitPointWordLayoutWrittenAndRead) {
    struct CASE {
        std::array<float, 3> point;
        int high, middle, low;  // the word's fields
        std::array<float, 3> read;
    };
    // Values too large for a field are held at its end, so the point read differs from the one
    // written. x = -20.5 would be -2050 and is held at -2047, read as -20.47; z = -12 would be
    // -300 and is held at -255, read as -10.2.
    const CASE cases[] = {
        {{5.0f, 2.0f, 1.0f}, 100, 500, 25, {5.0f, 2.0f, 1.0f}},
        {{12.0f, 0.0f, 0.0f}, 0, 1200, 0, {12.0f, 0.0f, 0.0f}},
        {{-20.5f, 10.0f, 0.0f}, 500, -2047, 0, {-20.47f, 10.0f, 0.0f}},
        {{0.3f, -30.0f, -12.0f}, -1023, 30, -255, {0.3f, -20.46f, -10.2f}},
    };
    for (const CASE& c : cases) {
        PLANE_SAMPLE now = Plane();
        now.hitPoints[3] = c.point;
        const auto records = OneState(Plane(), now);
        ASSERT_EQ((std::vector<int>{147}), Opcodes(records)) << c.point[0];
        EXPECT_EQ(GAME::PackHitPoint(c.high, c.middle, c.low), FILM::GetU32(records[0].data() + 2))
            << c.point[0];
        FILM::PLANE_VALUES values;
        FILM::ApplyPlaneValueRecord(values, records[0], true, now.limits);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(c.read[axis], values.hitPoints[3][axis], 1e-5f) << c.point[0] << " axis " << axis;
    }
}

// Written, then read by the film both ways: the decoded values follow the
// recorded ones within a byte's step and go back when played backwards.
TEST(FilmPlaneValues, TheFilmDecodesThemBothWays) {
    TESTING::SCRATCH_FOLDER folder{"film-plane-values"};
    PLANE_SAMPLE plane = Plane();
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/v.Vex", 1, 0));
        int n = -1;
        // The birth comes in frame 1 and the changes in frame 4, leaving unchanged states in
        // between. Played backwards, the film thus reaches the old values before it reaches the
        // birth.
        for (int frame = 0; frame < 8; ++frame) {
            writer.NextFrame();
            if (frame == 1)
                n = writer.WritePlaneBirth(plane);
            if (frame == 4) {
                plane.deflections[0] = -0.25f;
                plane.deflections[4] = 0.1f;
                plane.hitPoints[0] = {2.0f, 4.0f, -8.0f};
                plane.gearValues = {30.0f, 30.0f, 30.0f};
                plane.mounting = {0.5f, 0.5f, 0.5f};
                plane.surfaceMasks = {0x1FF, 0};
            }
            if (frame > 1)
                writer.WritePlaneState(n, plane, false, false);
        }
        ASSERT_TRUE(writer.Finish(""));
    }
    struct LIMITED_REPLAY : FILM_TESTING::RECORDING_REPLAY {
        // Surface records hold only fractions of a limit, so the replay must answer with the
        // limits the film was written with, or the deflections decode to a wrong scale.
        FILM::PLANE_LIMITS PlaneLimits(int) override { return Plane().limits; }
        int cleared = 0;
        void ClearPlaneDamageEffects(int) override { ++cleared; }
    } replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("v.Vex")));
    const FILM::PLANE_VALUES* values = film.PlaneValues(0);
    ASSERT_NE(values, nullptr);
    // The tolerance is one byte step of limit A: -0.25 is stored as 128 and comes back as about
    // -0.251.
    EXPECT_NEAR(-0.25f, values->deflections[0], 0.5f / 255.0f);
    EXPECT_NEAR(0.1f, values->deflections[4], 0.4f / 255.0f);
    // The tight tolerance tells the base from a decoded byte: 0.2 stored as 128 of 255 would come
    // back as about 0.2008.
    EXPECT_NEAR(0.2f, values->base[4], 1e-6f) << "the base is the deflection before the record";
    EXPECT_EQ(0x1FF, values->firstMask);
    EXPECT_FLOAT_EQ(2.0f, values->hitPoints[0][0]);
    EXPECT_FLOAT_EQ(4.0f, values->hitPoints[0][1]);
    EXPECT_FLOAT_EQ(-8.0f, values->hitPoints[0][2]);
    // One code step of a gear value is 1/540, as 540 codes make one unit.
    EXPECT_NEAR(30.0f, values->gearValues[2], 1.0f / 540.0f);
    EXPECT_FLOAT_EQ(0.5f, values->mounting[1]);
    // Backwards, up to the birth: the old bytes (the extreme -0.51 went as
    // the byte's end, -0.5).
    film.SetDirection(false, 0);
    // The film drops the plane's values once the birth is taken back, so a copy is kept after each
    // step; the pointer itself could not be used afterwards.
    FILM::PLANE_VALUES last;
    while (!film.AtEnd()) {
        film.Step();
        if (film.PlaneValues(0) != nullptr)
            last = *film.PlaneValues(0);
    }
    EXPECT_EQ(nullptr, film.PlaneValues(0));
    EXPECT_FLOAT_EQ(-0.5f, last.deflections[0]);
    EXPECT_NEAR(0.2f, last.deflections[4], 0.4f / 255.0f);
    EXPECT_EQ(0, replay.cleared);
}

TEST(FilmPlaneValues, PeaksAndMaskBase) {
    const FILM::PLANE_LIMITS limits = Plane().limits;
    FILM::PLANE_VALUES values = FILM::StartPlaneValues(limits);
    // Record 129 (deflection 2, +) beyond its peak: peak and base to the extreme.
    const std::uint8_t beyond[4] = {129, 0, 255, 255};
    // Lowered by hand so that the decoded 0.5 lies beyond it. Peak and base then take the extreme
    // 0.51, not the decoded value.
    values.peak[1] = 0.1f;
    EXPECT_EQ(FILM::PLANE_VALUE_RESULT::APPLIED, FILM::ApplyPlaneValueRecord(values, beyond, true, limits));
    EXPECT_FLOAT_EQ(0.5f, values.deflections[1]);
    EXPECT_FLOAT_EQ(0.51f, values.peak[1]);
    EXPECT_FLOAT_EQ(0.51f, values.base[1]);
    // Record 128 keeps its peak forwards only.
    const std::uint8_t first[4] = {128, 0, 255, 0};
    // Forwards, byte 255 decodes to -0.5, past this peak, yet the peak stays at 0. The same
    // deflection reached backwards, from the old byte of the next record, moves it to -0.51.
    values.peak[0] = 0.0f;
    FILM::ApplyPlaneValueRecord(values, first, true, limits);
    EXPECT_FLOAT_EQ(0.0f, values.peak[0]);
    const std::uint8_t back[4] = {128, 0, 0, 255};
    FILM::ApplyPlaneValueRecord(values, back, false, limits);
    EXPECT_FLOAT_EQ(-0.51f, values.peak[0]);
    // Masks: forwards a smaller first mask clears the second; backwards to a
    // mask not below the base clears the damage effects.
    values.firstMask = 0x0F;
    values.secondMask = 0xF0;
    // New mask 0x0003, old mask 0x00FF. Forwards 0x03 is below the first mask 0x0F, so the second
    // mask is cleared; backwards the whole old mask goes into the first.
    const std::uint8_t masks[6] = {127, 0, 0x03, 0, 0xFF, 0};
    EXPECT_EQ(FILM::PLANE_VALUE_RESULT::APPLIED, FILM::ApplyPlaneValueRecord(values, masks, true, limits));
    EXPECT_EQ(0x03, values.firstMask);
    EXPECT_EQ(0, values.secondMask);
    EXPECT_EQ(FILM::PLANE_VALUE_RESULT::CLEAR_DAMAGE_EFFECTS,
              FILM::ApplyPlaneValueRecord(values, masks, false, limits));
    EXPECT_EQ(0xFF, values.firstMask);
    // A record of a known kind that is cut short still answers APPLIED; NOT_MINE is kept for
    // opcodes the decoder does not handle, such as 137.
    const std::uint8_t cut[3] = {153, 0, 1};
    EXPECT_EQ(FILM::PLANE_VALUE_RESULT::APPLIED, FILM::ApplyPlaneValueRecord(values, cut, true, limits));
    const std::uint8_t other[3] = {137, 0, 1};
    EXPECT_EQ(FILM::PLANE_VALUE_RESULT::NOT_MINE, FILM::ApplyPlaneValueRecord(values, other, true, limits));
}

}  // namespace
