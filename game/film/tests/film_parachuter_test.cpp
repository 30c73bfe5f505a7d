/*
 * Checks the film's parachuter and train records byte by byte, and then by playing them. Writer
 * tests hand samples to FILM::WRITER and look at the opcodes and bytes it leaves; reader tests
 * give records to FILM_PARACHUTERS or FILM_TRAINS directly, or play a finished scratch film
 * through FILM::FILM, and look at what RECORDING_REPLAY was told. A birth has to come first, since
 * it returns the number that later state, update and death writes take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/replay/film_parachuters.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::PARACHUTER_SAMPLE;
using FILM::TRAIN_SAMPLE;
using FILM_TEST::BYTES;
using FILM_TEST::Opcodes;
using FILM_TEST::Written;

// The common sample: tests change single fields of it, and expected bytes depend on the rest.
// Strength is left at its default, which the tests rely on being 100.
PARACHUTER_SAMPLE Parachuter() {
    PARACHUTER_SAMPLE parachuter;
    parachuter.position = {100.0f, 200.0f, 800.0f};
    parachuter.velocity = {0.0f, 0.0f, -5.0f};
    parachuter.secondVelocity = {1.0f, 0.0f, -2.0f};
    parachuter.state = 2;
    parachuter.camp = 1;
    parachuter.kind = 2;
    parachuter.ownerName = "pilot";
    return parachuter;
}

TEST(FilmParachuterWriter, BirthNumbersAndNames) {
    const auto records = Written([](FILM::WRITER& writer) {
        PARACHUTER_SAMPLE other = Parachuter();
        // 31 characters is the longest name kept whole. The record is then 14 bytes before the
        // name, 31 of name, its zero and the closing length byte: 47 bytes, with 46 in byte 1.
        other.ownerName = std::string(31, 'n');
        EXPECT_EQ(1, writer.WriteParachuterBirth(other)) << "others are numbered from 1";
        PARACHUTER_SAMPLE own = Parachuter();
        own.playerOwn = true;
        own.ownerName = std::string(40, 'p');
        EXPECT_EQ(0, writer.WriteParachuterBirth(own));
        for (int i = 2; i < 255; ++i) ASSERT_EQ(i, writer.WriteParachuterBirth(Parachuter()));
        EXPECT_EQ(-1, writer.WriteParachuterBirth(Parachuter()));
    });
    // Birth, then the first state: the velocity and the state forced by the copies.
    ASSERT_GE(records.size(), 6u);
    // The first birth alone accounts for records 0 to 2, so record 3 is the second birth, the one
    // with the 40-character name.
    EXPECT_EQ((std::vector<int>{55, 63, 60}), Opcodes({records.begin(), records.begin() + 3}));
    EXPECT_EQ(46, records[0][1]);
    EXPECT_EQ(47u, records[0].size());
    EXPECT_EQ(0x21, records[0][12]) << "camp low, kind high";
    EXPECT_EQ(100, records[0][13]);
    EXPECT_EQ(0x20, records[2][2]) << "new state 2, none before";
    EXPECT_EQ(46, records[3][1]) << "a longer name is cut to 31";
}

TEST(FilmParachuterWriter, StateRecordsFrameByFrame) {
    struct CASE {
        const char* what;
        std::array<float, 3> move;
        int state;
        float strength;
        std::vector<int> opcodes;
    };
    // The size of the move picks the position record: three small deltas (58), 16-bit ones (56) or
    // the whole place (57). When the state changes as well, a record with a velocity goes instead
    // (63 near, 62 far), followed by the state record 60. A loss of strength alone gives 59.
    const CASE cases[] = {
        {"hanging still", {0.0f, 0.0f, 0.0f}, 2, 100.0f, {}},
        {"a move of 0.00002", {0.00002f, 0.0f, 0.0f}, 2, 100.0f, {58}},
        {"a 16-bit move", {0.0f, 1.5f, 0.0f}, 2, 100.0f, {56}},
        {"a jump", {400.0f, 0.0f, 0.0f}, 2, 100.0f, {57}},
        {"landed: the second velocity", {0.5f, 0.0f, 0.0f}, 3, 100.0f, {63, 60}},
        {"landed far away", {500.0f, 0.0f, 0.0f}, 4, 100.0f, {62, 60}},
        {"hurt", {0.0f, 0.0f, 0.0f}, 2, 62.4f, {59}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTES> frame;
        const auto records = Written([&](FILM::WRITER& writer) {
            PARACHUTER_SAMPLE parachuter = Parachuter();
            const int n = writer.WriteParachuterBirth(parachuter);
            const std::uint32_t before = writer.RecordCount();
            for (int i = 0; i < 3; ++i) parachuter.position[i] += c.move[i];
            parachuter.state = c.state;
            parachuter.strength = c.strength;
            writer.WriteParachuterState(n, parachuter, false);
            // Only the size of frame is used: it carries the number of new records out of the
            // lambda, and the tail of the film is cut by it below.
            frame.resize(writer.RecordCount() - before);
        });
        const std::vector<BYTES> written(records.end() - static_cast<std::ptrdiff_t>(frame.size()),
                                         records.end());
        EXPECT_EQ(c.opcodes, Opcodes(written));
        // 62.4 is held as 62, and the record gives the loss, 100 - 62 = 38, not the new strength.
        if (c.strength != 100.0f) {
            EXPECT_EQ(38, written.back()[2]);
        }
        // Floats near 100 are about 0.0000076 apart, so adding 0.00002 does change the place. The
        // record is written although the move rounds to zero steps on each axis, hence three zero
        // delta bytes.
        if (c.opcodes == std::vector<int>{58}) {
            EXPECT_EQ((BYTES{0, 0, 0}), BYTES(written[0].begin() + 11, written[0].end()));
        }
    }
}

// Record 62's velocity word read as a plane's: whole units per second,
// a >> 1, b >> 2 and c >> 1 (so halves go toward minus infinity).
TEST(FilmParachuterReader, AbsolutePositionVelocityIsReadInWholeUnits) {
    struct CASE {
        std::array<float, 3> velocity, read;
    };
    // The first number is held in halves and the second in quarters: 2.5 is 5, and 5 >> 1 gives 2;
    // -2.5 is -5, giving -3; 1.25 is 5, and 5 >> 2 gives 1. The third goes like the first, so -0.5
    // reads as -1 and 0.5 as 0.
    const CASE cases[] = {
        {{3.0f, -4.0f, 10.0f}, {3.0f, -4.0f, 10.0f}},
        {{-7.0f, 5.0f, -6.0f}, {-7.0f, 5.0f, -6.0f}},
        {{0.0f, -1.0f, 1.0f}, {0.0f, -1.0f, 1.0f}},
        {{255.0f, -256.0f, -256.0f}, {255.0f, -256.0f, -256.0f}},
        {{2.5f, 1.25f, -0.5f}, {2.0f, 1.0f, -1.0f}},
        {{-2.5f, -0.25f, 0.5f}, {-3.0f, -1.0f, 0.0f}},
    };
    for (const CASE& c : cases) {
        TESTING::SCRATCH_FOLDER folder{"film-parachuter"};
        PARACHUTER_SAMPLE parachuter = Parachuter();
        // Born at rest, so each case's velocity is a change; together with the drop of 400 below
        // it makes the writer choose record 62.
        parachuter.velocity = {0.0f, 0.0f, 0.0f};
        {
            FILM::WRITER writer;
            ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
            writer.NextFrame();
            const int n = writer.WriteParachuterBirth(parachuter);
            writer.NextFrame();
            parachuter.position[2] -= 400.0f;
            parachuter.velocity = c.velocity;
            writer.WriteParachuterState(n, parachuter, false);
            ASSERT_TRUE(writer.Finish(""));
        }
        const std::vector<int> opcodes = Opcodes(FILM_TEST::Records(folder.Get("p.Vex")));
        ASSERT_NE(std::find(opcodes.begin(), opcodes.end(), 62), opcodes.end()) << c.velocity[0];
        FILM_TESTING::RECORDING_REPLAY replay;
        FILM::FILM film(replay);
        ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("p.Vex")));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(c.read[axis], replay.parachuterVelocities[1][axis])
                << c.velocity[0] << " axis " << axis;
    }
}

// A hundred moves of 0.004 add up: each delta goes from the place the film
// already holds, so the replayed parachuter stays within one step of it.
TEST(FilmParachuterReader, SmallMovesAddUpAndBackwardsUndoes) {
    TESTING::SCRATCH_FOLDER folder{"film-parachuter"};
    PARACHUTER_SAMPLE parachuter = Parachuter();
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
        int n = -1;
        for (int frame = 0; frame < 104; ++frame) {
            writer.NextFrame();
            if (frame == 1)
                n = writer.WriteParachuterBirth(parachuter);
            if (frame > 1 && frame < 102) {
                parachuter.position[0] += 0.004f;
                parachuter.position[2] -= 0.004f;
                // Strength drops once, in frame 50, and keeps 62.4 from then on, so backwards
                // there is one loss to give back.
                parachuter.strength = frame == 50 ? 62.4f : parachuter.strength;
                writer.WriteParachuterState(n, parachuter, false);
            }
        }
        ASSERT_TRUE(writer.Finish(""));
    }
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("p.Vex")));
    const FILM::FILM_PARACHUTERS& parachuters = film.Parachuters();
    ASSERT_TRUE(parachuters.Exists(1));
    // parachuter still holds the place of the last write, the sum of the moves. An error made anew
    // in each move would have added up over the hundred and missed this margin.
    EXPECT_NEAR(parachuter.position[0], parachuters.Position(1)[0], 0.0051f);
    EXPECT_NEAR(parachuter.position[2], parachuters.Position(1)[2], 0.0051f);
    EXPECT_NEAR(parachuter.position[0], replay.parachuterPositions[1][0], 0.0051f);
    EXPECT_EQ(62, parachuters.Strength(1));
    ASSERT_EQ(1u, replay.parachuterBirths.size());
    EXPECT_EQ("pilot", replay.parachuterBirths[0].name);
    EXPECT_EQ(1, replay.parachuterBirths[0].camp);
    EXPECT_EQ(2, replay.parachuterBirths[0].kind);
    EXPECT_FLOAT_EQ(-5.0f, replay.parachuterVelocities[1][2]);

    film.SetDirection(false, 0);
    // Keeps the strength last seen while the parachuter existed: going back over the loss must add
    // the 38 again before the birth removes it.
    int strength = 0;
    while (!film.AtEnd()) {
        film.Step();
        if (parachuters.Exists(1))
            strength = parachuters.Strength(1);
    }
    EXPECT_EQ(100, strength);
    EXPECT_FALSE(parachuters.Exists(1));
    EXPECT_EQ("parachuter 1 destroy", replay.calls.back());
}

TEST(FilmParachuterReader, StateRecordsEitherWayAndDamagedRecords) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_PARACHUTERS parachuters(replay);
    BYTES birth(16 + 5, 0);
    birth = {55, 20, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x13, 90, 'a', 'b', 'c', 'd', 'e', 'f', 20};
    ASSERT_TRUE(parachuters.Handle(birth, true));
    ASSERT_EQ(1u, replay.parachuterBirths.size());
    EXPECT_EQ("abcdef", replay.parachuterBirths[0].name) << "a name without its zero ends within L";
    // The new state is in the upper half and the old one in the lower: forwards gives 3, backwards
    // 2.
    const std::uint8_t state[3] = {60, 7, 0x32};
    parachuters.Handle(state, true);
    EXPECT_EQ(3, parachuters.State(7));
    parachuters.Handle(state, false);
    EXPECT_EQ(2, parachuters.State(7));
    const std::uint8_t first[3] = {60, 7, 0x3F};  // no state before
    // A lower half of 15 names no old state, so even backwards the upper half, 3, is taken; the
    // state was 2 just before, which shows that the record did act.
    parachuters.Handle(first, false);
    EXPECT_EQ(3, parachuters.State(7));
    replay.calls.clear();
    // The record 58 names the living parachuter 7 but has 13 bytes of its 14, so its length alone
    // gets it skipped. The short birth has L 14, where even an empty name needs 15.
    const std::vector<BYTES> skipped = {
        {55, 20, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},  // number 255
        {55, 14, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14},                      // L too small
        {59, 8, 10},                                                           // never born
        {58, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},                              // cut short
        {60},                                                                  // the opcode alone
    };
    // True means that the record is of a kind handled here, even when nothing comes of it; opcode
    // 64 below gives false.
    for (const BYTES& record : skipped) EXPECT_TRUE(parachuters.Handle(record, true)) << int(record[0]);
    EXPECT_TRUE(replay.calls.empty());
    const std::uint8_t other[2] = {64, 0};
    EXPECT_FALSE(parachuters.Handle(other, true));
}

TRAIN_SAMPLE Train(const std::vector<int>& cars) {
    TRAIN_SAMPLE train;
    train.value = 0x01020304;
    train.track = {11, 0x00050006, 1, 777};
    train.locomotive = 40;
    train.carCount = static_cast<int>(cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) train.cars[i] = static_cast<std::uint8_t>(cars[i]);
    train.motion = 2;
    train.speed = 12.5f;
    return train;
}

TEST(FilmTrainWriter, MakeUpRunsTrackStateAndDamagedCars) {
    const int A = 5, B = 6;
    const auto records = Written([&](FILM::WRITER& writer) {
        TRAIN_SAMPLE train = Train({A, A, A, A, B, B, B, A, A, A, A});
        const int n = writer.WriteTrainBirth(train);
        ASSERT_EQ(0, n);
        // Standing in one segment: record 194 once every 301 updates.
        for (int update = 1; update <= 602; ++update) {
            const std::uint32_t before = writer.RecordCount();
            writer.WriteTrainUpdate(n, train);
            EXPECT_EQ(update % 301 == 0 ? 1u : 0u, writer.RecordCount() - before) << update;
        }
        train.motion = 3;
        train.damaged = 0x4;
        writer.WriteTrainUpdate(n, train);
        writer.WriteTrainDeath(n, train, true);
        EXPECT_FALSE(writer.TrainRecorded(n));
    });
    // Records 0 to 2 come from the birth, 3 and 4 from updates 301 and 602, 5 and 6 from the
    // change, 7 to 9 from the death.
    ASSERT_EQ((std::vector<int>{193, 196, 194, 194, 194, 194, 196, 194, 196, 193}), Opcodes(records));
    const BYTES& birth = records[0];
    EXPECT_EQ((BYTES{A, B, A, 0, 0, 0}), BYTES(birth.begin() + 23, birth.begin() + 29));
    EXPECT_EQ((BYTES{4, 3, 4, 0, 0, 0}), BYTES(birth.begin() + 29, birth.end()));
    EXPECT_EQ(40, birth[22]);
    EXPECT_EQ(0x01020304u, FILM::GetU32(birth.data() + 2));
    // The motion change: new 3 in bits 1-3, old 2 in bits 4-7, direction bit 1.
    EXPECT_EQ(0x27, records[5][2]);
    EXPECT_EQ(6, FILM::GetU16(records[5].data() + 3));
    EXPECT_EQ(777u, FILM::GetU32(records[5].data() + 5));

    // A seventh type change closes the sixth run where it stands.
    const auto runs = FILM::TrainRuns(Train({1, 2, 3, 4, 5, 6, 6, 7, 8}));
    // There is room for six runs: types 1 to 6 open them, the second 6 makes the last count 2, and
    // types 7 and 8 are left out.
    EXPECT_EQ(6, runs[5].type);
    EXPECT_EQ(2, runs[5].count);
    TRAIN_SAMPLE unplaced = Train({1});
    unplaced.placed = false;
    EXPECT_TRUE(
        Written([&](FILM::WRITER& writer) { EXPECT_EQ(-1, writer.WriteTrainBirth(unplaced)); }).empty());
    Written([](FILM::WRITER& writer) {
        for (int i = 0; i < 127; ++i) ASSERT_EQ(i, writer.WriteTrainBirth(Train({1})));
        EXPECT_EQ(-1, writer.WriteTrainBirth(Train({1})));
    });
}

TEST(FilmTrainReader, TrainsPlayEitherWay) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_TRAINS trains(replay);
    std::uint8_t birth[35] = {193, 3};
    birth[22] = 40;
    birth[23] = 5;
    birth[29] = 20;
    birth[24] = 6;
    birth[30] = 20;  // 41 cars asked for: the train is built with 32
    ASSERT_TRUE(trains.Handle(birth, true, 0));
    ASSERT_EQ(1u, replay.trainBirths.size());
    // The locomotive counts as one of the 32, so after it and the first 20 cars the second run is
    // cut from 20 to 11.
    EXPECT_EQ(20, replay.trainBirths[0].runs[0].count);
    EXPECT_EQ(11, replay.trainBirths[0].runs[1].count);
    const std::uint8_t track[13] = {194, 3, 0x27, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    trains.Handle(track, true, 400);
    EXPECT_EQ(3, trains.Motion(3));
    trains.Handle(track, false, 380);
    EXPECT_EQ(2, trains.Motion(3)) << "backwards the old motion state";
    const std::uint8_t damaged[10] = {196, 3, 0x05, 0, 0, 0x80, 0, 0, 0, 0};  // cars 0, 2 and 31
    trains.Handle(damaged, true, 0);
    EXPECT_EQ(0x80000005u, trains.Damaged(3));
    const std::uint8_t repaired[10] = {196, 3, 0x04, 0, 0, 0, 0, 0, 0, 0};
    replay.calls.clear();
    trains.Handle(repaired, true, 0);
    // Only cars whose bit changed are told: 0x80000005 against 0x04 differs in bits 0 and 31,
    // while car 2 stays damaged without a call.
    EXPECT_EQ((std::vector<std::string>{"train 3 car 0 whole", "train 3 car 31 whole"}), replay.calls);
    const std::uint8_t effect[2] = {195, 3};
    trains.Handle(effect, false, 0);
    trains.Handle(effect, true, 0);
    EXPECT_EQ("train 3 effect", replay.calls.back());
    replay.calls.clear();
    const std::uint8_t far[2] = {195, 127};
    const std::uint8_t none[2] = {195, 4};
    trains.Handle(far, true, 0);
    trains.Handle(none, true, 0);
    EXPECT_TRUE(replay.calls.empty());
    trains.Handle(birth, false, 0);
    EXPECT_FALSE(trains.Exists(3));
}

}  // namespace
