// A fixed film, written from samples made by plain arithmetic (no library
// maths, so the bytes are the same on every machine), must keep its bytes:
// the writer's speed work may change how records are made, never what they
// hold. The reader must hand the same records back in both directions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "film/reader/film_reader.h"
#include "film/stream/film_records.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"
#include "testing/scratch_folder.h"

namespace {

// Number of planes and length of the film. The expected sizes, counts and digests below hold for
// just these values, and the planes singled out by index (0, 3, 5 and 7) have to exist.
constexpr int kPlaneCount = 12;
constexpr int kTicks = 900;

// Xors each byte in before multiplying (the FNV-1a order); unsigned overflow wraps by the
// language's rules. The running hash comes in as an argument, so records can be hashed one after
// another as if they were one block.
std::uint64_t Fnv(std::uint64_t hash, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

// A staircase: the integer division holds a level for period ticks, and the remainder starts over
// after levels of them. Step(100, 37, 7, 10.5f) is 100 / 37 = 2, 2 % 7 = 2, so 21; period and
// levels must not be 0.
float Step(int value, int period, int levels, float scale) {
    return static_cast<float>(value / period % levels) * scale;
}

// The hit points the planes take in turn, near and far, inside and past the packing's range.
constexpr float kHitPoints[][3] = {{5.0f, 2.0f, 1.0f},  {12.0f, 0.0f, 0.0f},    {-20.5f, 10.0f, 0.0f},
                                   {0.3f, -0.7f, 2.2f}, {-1.5f, 30.0f, -12.0f}, {0.0f, 0.0f, 0.0f}};

// Sets plane i's sample for tick t. Most values depend on i and t alone, but flightStep adds to
// its former value and hitPoints changes one slot per call, so the ticks have to be filled in
// order, once each.
void Fill(FILM::PLANE_SAMPLE& p, int i, int t) {
    const float f = static_cast<float>(t);
    // Slow drifts, faster legs and a jump now and then, so every position record shows.
    const float speed =
        t % 240 < 120 ? 0.004f * static_cast<float>(i + 1) : 1.7f + 0.3f * static_cast<float>(i);
    // The speed multiplies the whole time, not the time since the last change, so a change of
    // speed also makes a leap: plane 0 has moved 119 * 0.004 = 0.476 and one tick later 120 * 1.7
    // = 204. Another 400 is added for ticks 481 to 499 of each 500.
    p.position = {static_cast<float>(i) * 250.0f + f * speed + (t % 500 > 480 ? 400.0f : 0.0f),
                  -300.0f + f * speed * 0.5f, 800.0f + static_cast<float>(i) * 10.0f + Step(t, 70, 4, 0.75f)};
    p.velocity = {Step(t, 37, 7, 10.5f) - 31.5f, Step(t + i, 53, 5, 7.25f) - 14.5f,
                  Step(t, 29, 3, 2.5f) - 2.5f};
    const float turn = Step(t + 13 * i, 31, 9, 0.1f);
    p.forward = {1.0f - turn, turn, 0.05f};
    p.up = {-0.05f, 0.0f, 1.0f - 0.5f * turn};
    p.flightStep += t % 17 == 0 ? 0 : 1;
    p.statusCode = t / 100 % 8;
    p.statusFlag = t / 150 % 2 == 1;
    p.secondStatus = static_cast<std::int16_t>(t / 77 % 5 * 100 - 200);
    p.stateBits = 1u << (t / 90 % 32);
    p.lever = Step(t, 40, 6, 0.2f);
    p.health = 100 - t / 60 % 50;
    p.flag104 = t / 110 % 2 == 1;
    const int leg = t % 300;
    p.gear = {leg < 150 ? 1.0f - static_cast<float>(leg) / 150.0f : 0.0f, leg < 140 ? 1.0f : 0.5f,
              static_cast<float>(leg % 60) / 60.0f};
    p.flaps = Step(t, 25, 11, 0.1f);
    p.value108 = Step(t, 33, 9, 0.375f) - 1.5f;
    for (int e = 0; e < 4; ++e)
        p.engines[e] = {Step(t + e, 20, 26, 0.04f), Step(t, 45, 11, 0.1f), t / 70 % 300,
                        Step(t, 90, 5, 0.25f), (t / 200 + e) % 8};
    p.value114 = t / 45 % 6;
    p.value142 = t / 65 % 5;
    p.value143 = t / 85 % 4;
    p.partBits = static_cast<std::uint16_t>(1u << (t / 120 % 16));
    p.state116 = static_cast<std::uint8_t>(t / 130 % 200);
    // The product repeats the count in all four bytes: t = 280 gives 2 and so 0x02020202.
    p.bays = static_cast<std::uint32_t>(t / 140) * 0x01010101u;
    p.hidden = i == 5 && t % 400 > 350;
    p.value126 = static_cast<std::uint32_t>(t / 160);
    p.inputs = {Step(t, 11, 5, 0.5f) - 1.0f, Step(t, 17, 3, 1.0f) - 1.0f, Step(t + i, 7, 9, 0.25f) - 1.0f};
    p.values140 = {Step(t, 19, 5, 0.25f), Step(t, 23, 2, 1.0f)};
    p.surfaceMasks = {static_cast<std::uint16_t>(t / 100 % 2 == 0 ? 0x1FF : 0x0F0), 0x003};
    p.movementMask = 0x1FF;
    for (int k = 0; k < 9; ++k) p.deflections[k] = Step(t + 3 * k, 9, 7, 0.05f) - 0.15f;
    p.limits = {0.3f, 0.25f, 0.2f, 0.4f, 0.6f, 0.5f, 0.3f};
    // Point and slot both change every 120 ticks: at t = 250 plane 5 puts point (2 + 5) % 6 = 1 in
    // slot 2. Up to tick 900 the slot runs from 0 to 7.
    const auto& hit = kHitPoints[(t / 120 + i) % 6];
    p.hitPoints[(t / 120) % 8] = {hit[0], hit[1], hit[2]};
    p.gearValues = {Step(t, 50, 13, 10.0f) - 20.0f, Step(t, 3, 4, 0.5f), 100.0f};
    p.mounting = {Step(t, 27, 6, 0.5f), 1.0f, 2.55f};
    p.onDeck = i == 3 && t >= 200 && t < 260;
    // Even planes keep their three legs and values together (the one-value records).
    if (i % 2 == 0) {
        // These have to follow the assignments above, whose first element they copy over the other
        // two.
        p.gear = {p.gear[0], p.gear[0], p.gear[0]};
        p.gearValues = {p.gearValues[0], p.gearValues[0], p.gearValues[0]};
        p.mounting = {p.mounting[0], p.mounting[0], p.mounting[0]};
    }
}

// The whole film, its header's recording-start clock (local time) left out.
std::string FixedFilm(const TESTING::SCRATCH_FOLDER& folder) {
    FILM::WRITER writer;
    const std::string path = folder.Path() + "/fixed.Vex";
    if (!writer.Open(path, 4, 0))
        return {};
    FILM::WORLD_VALUES world;
    world.windName = "steady";
    world.latitude = 48.5f;
    writer.WriteWorldHeader(world);
    writer.WriteRec11(true);
    writer.WriteViewMode(2, 0);
    std::vector<FILM::PLANE_SAMPLE> planes(kPlaneCount);
    // A negative number marks a plane with no further records to write: the loops below skip it,
    // and plane 7 gets -1 after its death at tick 600.
    std::vector<int> numbers(kPlaneCount, -1);
    for (int i = 0; i < kPlaneCount; ++i) {
        planes[i].player = i == 0;
        planes[i].typeIndex = 3 + i;
        planes[i].camp = i % 3;
        planes[i].defaultCamp = i % 2;
        planes[i].ownerName = "pilot" + std::to_string(i);
        planes[i].gearKind = i % 3;
        planes[i].engineCount = i % 5;
        planes[i].deckAirfield = 9;
        // The birth record takes a filled sample, so tick 0 is made here and the loop starts at 1.
        Fill(planes[i], i, 0);
        numbers[i] = writer.WritePlaneBirth(planes[i]);
    }
    FILM::PARACHUTER_SAMPLE jumper;
    jumper.position = {100.0f, 200.0f, 900.0f};
    jumper.velocity = {0.0f, 0.5f, -6.0f};
    jumper.secondVelocity = {1.0f, 0.0f, -2.25f};
    jumper.ownerName = "jumper";
    jumper.state = 2;
    const int jumperNumber = writer.WriteParachuterBirth(jumper);
    for (int t = 1; t <= kTicks; ++t) {
        writer.NextFrame();
        for (int i = 0; i < kPlaneCount; ++i) {
            if (numbers[i] < 0)
                continue;
            Fill(planes[i], i, t);
            // Ticks 200 and 260 match the span in which Fill sets onDeck for plane 3, and 9 is the
            // planes' deckAirfield.
            if (i == 3 && t == 200)
                writer.WriteRec121(9, numbers[i]);
            if (i == 3 && t == 260)
                writer.WriteRec122(9, numbers[i]);
            writer.WritePlaneState(numbers[i], planes[i], false, false);
            if (i == 7 && t == 600) {
                writer.WritePlaneDeath(numbers[i], planes[i], true);
                numbers[i] = -1;
            }
        }
        // The first test wins when both hold: t = 97 drops 400, but t = 485, a multiple of 5 and
        // 97, just 0.00002.
        jumper.position[2] -= t % 5 == 0 ? 0.00002f : t % 97 == 0 ? 400.0f : 1.5f;
        jumper.state = t < 300 ? 2 : t < 500 ? 3 : 6;
        jumper.strength = t > 700 ? 62.4f : 100.0f;
        writer.WriteParachuterState(jumperNumber, jumper, false);
        if (t % 50 == 0) {
            // At t = 50 this is 0.8 - 0.01 = 0.79; at t = 450 the levels have wrapped and it is
            // -0.01, so a negative angle is written too.
            const float a = Step(t, 50, 9, 0.8f) - 0.01f;
            writer.WriteViewAngles(static_cast<std::uint8_t>(16 + t / 50 % 5), a, 1.5f - a);
            writer.WriteExternalViewAngles(a, -0.25f);
            writer.WriteViewValue(static_cast<std::uint8_t>(21 + t / 50 % 3), Step(t, 50, 7, 1.25f));
            writer.WriteViewDistance(Step(t, 50, 5, 12.5f));
            writer.WriteEventText(t % 7, t / 50 % 3, "event " + std::to_string(t));
        }
        if (t % 333 == 0)
            writer.WriteRec45(t / 333);
    }
    writer.WriteParachuterDeath(jumperNumber, jumper, true);
    for (int i = 0; i < kPlaneCount; ++i)
        if (numbers[i] >= 0)
            writer.WritePlaneDeath(numbers[i], planes[i], true);
    if (!writer.Finish("fixed"))
        return {};
    return folder.Get("fixed.Vex");
}

std::uint64_t FilmDigest(std::string bytes) {
    // Both copies of the start time are zeroed, since it differs from run to run. The parameter is
    // a copy, so the caller's bytes stay whole.
    for (std::size_t at : {FILM::kHeaderStarted, FILM::kHeaderStartedCopy})
        for (std::size_t i = 0; i < 16; ++i) bytes[FILM::kStreamHeaderSize + at + i] = 0;
    return Fnv(kFnvStart, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FilmFixedBytes, WriterKeepsEveryByte) {
    TESTING::SCRATCH_FOLDER folder{"film-fixed"};
    const std::string bytes = FixedFilm(folder);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size(), 234038u);
    EXPECT_EQ(FilmDigest(bytes), 8370831793211714211ull);
}

TEST(FilmFixedBytes, ReaderHandsTheSameRecordsBothWays) {
    TESTING::SCRATCH_FOLDER folder{"film-fixed"};
    const std::string bytes = FixedFilm(folder);
    ASSERT_FALSE(bytes.empty());
    FILM_TEST::KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(bytes, 40));
    reader.Start();
    // Records handed out by Start itself; the way back does not repeat them.
    const std::size_t opening = reader.seen.size();
    int forwardSteps = 0;
    while (!reader.AtEnd()) forwardSteps += reader.Step();
    const std::size_t forwardRecords = reader.seen.size();
    reader.SetDirection(false, 0);
    while (!reader.AtEnd()) reader.Step();
    std::uint64_t forward = kFnvStart, backward = kFnvStart;
    for (std::size_t i = 0; i < reader.seen.size(); ++i) {
        std::uint64_t& hash = i < forwardRecords ? forward : backward;
        hash = Fnv(hash, reader.seen[i].data(), reader.seen[i].size());
    }
    // Backwards the same records come in reverse, back to the first tick.
    ASSERT_EQ(reader.seen.size(), 2 * forwardRecords - opening);
    // The check above keeps these indices in range. With 32487 records forward and 64539 in all, 2
    // * 32487 - 64539 = 435 came at the opening; record 435 pairs with the last one, 64538, and
    // record 32486 with the first one read backwards, 32487.
    for (std::size_t i = opening; i < forwardRecords; ++i)
        EXPECT_EQ(reader.seen[i], reader.seen[reader.seen.size() - 1 - (i - opening)]) << i;
    EXPECT_EQ(forwardSteps, 450);
    EXPECT_EQ(forwardRecords, 32487u);
    EXPECT_EQ(reader.seen.size(), 64539u);
    EXPECT_EQ(forward, 15708822465650948288ull);
    EXPECT_EQ(backward, 10293269296656517045ull);
}

}  // namespace
