// The writer passes over a plane's values that are the same to the byte as
// when it last looked at them whole. That must never change a film: the
// same samples with a zero flipping its sign every frame (the same records,
// other bytes, so nothing is passed over) give the same records, whether
// the values change on tick frames, between them, or hold for a while.

#include <gtest/gtest.h>

#include <vector>

#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

// Values holding for a few frames at a time, changing on frames of either parity.
int Held(int t, int period, int levels) {
    return (t + t / 3) / period % levels;
}

void Fill(FILM::PLANE_SAMPLE& p, int t, bool flipZeros) {
    const float f = static_cast<float>(t);
    p.position = {f * 0.7f, 100.0f - f * 0.3f, 800.0f};
    p.velocity = {35.0f, -15.0f, 0.0f};
    p.flightStep = static_cast<std::uint32_t>(t);
    p.statusCode = Held(t, 5, 3);
    p.health = 100 - Held(t, 7, 4);
    p.lever = 0.25f * static_cast<float>(Held(t, 4, 5));
    p.flaps = 0.2f * static_cast<float>(Held(t, 9, 3));
    for (int e = 0; e < 4; ++e)
        p.engines[e] = {0.1f * static_cast<float>(Held(t + e, 6, 4)), 0.5f, Held(t, 11 + e, 2), 0.0f,
                        Held(t, 13, 3)};
    p.value114 = Held(t, 8, 3);
    const float zero = flipZeros && t % 2 == 1 ? -0.0f : 0.0f;
    p.gear = {zero, 0.5f * static_cast<float>(Held(t, 5, 3)), 1.0f};
    p.values140 = {0.5f * static_cast<float>(Held(t, 6, 3)), 0.0f};
    p.value143 = Held(t, 10, 4);
    p.surfaceMasks = {0x1FF, 0};
    p.movementMask = 0x1FF;
    p.limits = {0.3f, 0.25f, 0.2f, 0.4f, 0.6f, 0.5f, 0.3f};
    for (int k = 0; k < 9; ++k) p.deflections[k] = 0.05f * static_cast<float>(Held(t + k, 7, 3));
    p.hitPoints[0] = {static_cast<float>(Held(t, 12, 3)), 0.0f, 0.0f};
    p.gearValues = {10.0f * static_cast<float>(Held(t, 8, 3)), 50.0f, 100.0f};
    p.mounting = {zero, 1.0f, 0.5f * static_cast<float>(Held(t, 9, 3))};
}

std::vector<FILM_TEST::BYTES> Film(bool flipZeros) {
    return FILM_TEST::Written([flipZeros](FILM::WRITER& writer) {
        std::vector<FILM::PLANE_SAMPLE> planes(2);
        std::vector<int> numbers;
        for (int i = 0; i < 2; ++i) {
            planes[i].gearKind = i;
            // One engine and four: the last one in use closes the compared status values.
            planes[i].engineCount = 1 + 3 * i;
            planes[i].ownerName = "held";
            Fill(planes[i], 0, flipZeros);
            numbers.push_back(writer.WritePlaneBirth(planes[i]));
        }
        for (int t = 1; t <= 400; ++t) {
            writer.NextFrame();
            for (int i = 0; i < 2; ++i) {
                Fill(planes[i], t + 5 * i, flipZeros);
                writer.WritePlaneState(numbers[i], planes[i], false, false);
            }
        }
    });
}

TEST(FilmHeldValues, PassingOverUnchangedValuesKeepsEveryRecord) {
    const std::vector<FILM_TEST::BYTES> passed = Film(false);
    const std::vector<FILM_TEST::BYTES> looked = Film(true);
    ASSERT_GT(passed.size(), 1000u);
    EXPECT_EQ(passed, looked);
}

}  // namespace
