#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/replay/film_units.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::UNIT_KIND;
using FILM::UNIT_SAMPLE;
using FILM_TEST::BYTES;
using FILM_TEST::Records;

constexpr UNIT_KIND kKinds[] = {UNIT_KIND::TANK, UNIT_KIND::SOLDIER, UNIT_KIND::ROAD_CAR};

UNIT_SAMPLE Unit() {
    UNIT_SAMPLE unit;
    unit.typeId = 17;
    unit.camp = 3;
    unit.objectFlag = true;
    unit.speed = 3.0f;
    unit.position = {1000.0f, 2000.0f, 100.0f};
    unit.forward = {1.0f, 0.0f, 0.0f};
    unit.frameTime = 1000;
    return unit;
}

using FILM_TEST::Opcodes;
using FILM_TEST::Written;

void Turn(UNIT_SAMPLE& unit, float angle) {
    unit.forward = {std::cos(angle), std::sin(angle), 0.0f};
}

TEST(FilmUnitWriter, EveryKindTurnsThenHoldsItsHeadingWithItsOwnOpcodes) {
    for (const UNIT_KIND kind : kKinds) {
        const FILM::UNIT_OPCODES& op = FILM::UnitOpcodes(kind);
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<int> frames;
        const auto records = Written([&](FILM::WRITER& writer) {
            UNIT_SAMPLE unit = Unit();
            const int n = writer.WriteUnitBirth(kind, unit);
            ASSERT_EQ(0, n);
            auto frame = [&] {
                const std::uint32_t before = writer.RecordCount();
                writer.WriteUnitState(kind, n, unit, false);
                frames.push_back(static_cast<int>(writer.RecordCount() - before));
            };
            // Turning: a small move, then a large one.
            Turn(unit, 0.1f);
            unit.position[0] += 1.25f;
            frame();
            Turn(unit, 0.2f);
            unit.position[1] += 1.5f;
            frame();
            // The heading holds: the turn end, then nothing until the period has passed.
            unit.frameTime = 2000;
            frame();
            unit.frameTime = 2000 + op.period;
            frame();
            unit.frameTime = 2001 + op.period;
            frame();
            unit.frameTime = 2002 + op.period;
            frame();
        });
        EXPECT_EQ((std::vector<int>{op.birth, op.turnStart, op.delta8, op.delta16, op.turnEnd, op.periodic}),
                  Opcodes(records));
        EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 1, 0}), frames);
    }
}

TEST(FilmUnitWriter, BirthAndDeathRecords) {
    // Birth: type id, object flag and camp, the speed; the turn-start pose at once, no speed record.
    const auto records = Written([](FILM::WRITER& writer) {
        UNIT_SAMPLE unit = Unit();
        const int n = writer.WriteUnitBirth(UNIT_KIND::ROAD_CAR, unit);
        unit.position[0] += 50.0f;
        unit.speed = 4.0f;
        writer.WriteUnitDeath(UNIT_KIND::ROAD_CAR, n, unit, true);
        EXPECT_FALSE(writer.UnitRecorded(UNIT_KIND::ROAD_CAR, n));
    });
    ASSERT_EQ((std::vector<int>{184, 187, 190, 184}), Opcodes(records));
    EXPECT_EQ((BYTES{184, 0, 17, 0x31, 0x00, 0x00, 0x40, 0x40}), records[0]);  // speed 3.0
    // The death carries the speed then and the turn flag the turn end left clear.
    EXPECT_EQ((BYTES{184, 0, 17, 0x31, 0x00, 0x00, 0x80, 0x40}), records[3]);

    // Dying while holding its heading writes a full state (a pose) before the record.
    const auto holding = Written([](FILM::WRITER& writer) {
        UNIT_SAMPLE unit = Unit();
        const int n = writer.WriteUnitBirth(UNIT_KIND::TANK, unit);
        writer.WriteUnitState(UNIT_KIND::TANK, n, unit, false);
        writer.WriteUnitDeath(UNIT_KIND::TANK, n, unit, true);
    });
    EXPECT_EQ((std::vector<int>{65, 66, 69, 66, 65}), Opcodes(holding));

    // A death without write only frees the number, which the next birth takes again.
    const auto silent = Written([](FILM::WRITER& writer) {
        const int n = writer.WriteUnitBirth(UNIT_KIND::SOLDIER, Unit());
        writer.WriteUnitDeath(UNIT_KIND::SOLDIER, n, Unit(), false);
        EXPECT_EQ(n, writer.WriteUnitBirth(UNIT_KIND::SOLDIER, Unit()));
    });
    EXPECT_EQ((std::vector<int>{156, 157, 156, 157}), Opcodes(silent));
}

TEST(FilmUnitWriter, NumbersArePerKindAndRunOutAt255) {
    Written([](FILM::WRITER& writer) {
        for (int i = 0; i < 255; ++i) ASSERT_EQ(i, writer.WriteUnitBirth(UNIT_KIND::TANK, Unit()));
        EXPECT_EQ(-1, writer.WriteUnitBirth(UNIT_KIND::TANK, Unit()));
        EXPECT_EQ(0, writer.WriteUnitBirth(UNIT_KIND::SOLDIER, Unit()));
        // A number never given or out of range writes nothing.
        const std::uint32_t before = writer.RecordCount();
        writer.WriteUnitState(UNIT_KIND::ROAD_CAR, 0, Unit(), true);
        writer.WriteUnitState(UNIT_KIND::TANK, 255, Unit(), true);
        writer.WriteUnitDeath(UNIT_KIND::TANK, -1, Unit(), true);
        EXPECT_EQ(before, writer.RecordCount());
    });
}

TEST(FilmUnitWriter, TurnDeltasAndSpeedChanges) {
    // One frame after the birth: the records and the last one's bytes from
    // byte 6 (a speed record's from byte 2). Without a turn the heading holds
    // and the turn ends first.
    struct CASE {
        const char* what;
        std::array<float, 3> move;
        float speed;
        std::vector<int> opcodes;
        BYTES tail;
    };
    const CASE cases[] = {
        {"small move", {0.5f, -1.25f, 0.004f}, 3.0f, {67}, {50, 0x83, 0}},
        {"large move", {2.0f, -300.0f, 0.0f}, 3.0f, {68}, {200, 0, 0xD0, 0x8A, 0, 0}},
        {"jump beyond the delta", {327.66f, 0.0f, 0.0f}, 3.0f, {}, {}},
        {"speed 3.0 to 4.5", {0.0f, 0.0f, 0.0f}, 4.5f, {69, 70}, {0, 0, 0xC0, 0x3F}},
        {"speed within 0.001", {0.0f, 0.0f, 0.0f}, 3.0009f, {69}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto records = Written([&](FILM::WRITER& writer) {
            UNIT_SAMPLE unit = Unit();
            const int n = writer.WriteUnitBirth(UNIT_KIND::TANK, unit);
            if (c.move != std::array<float, 3>{})
                Turn(unit, 0.3f);
            for (int i = 0; i < 3; ++i) unit.position[i] += c.move[i];
            unit.speed = c.speed;
            writer.WriteUnitState(UNIT_KIND::TANK, n, unit, false);
        });
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(c.opcodes, Opcodes(std::vector<BYTES>(records.begin() + 2, records.end())));
        if (!c.tail.empty()) {
            const BYTES& record = records.back();
            const std::ptrdiff_t at = record[0] == 70 ? 2 : 6;
            EXPECT_EQ(c.tail, BYTES(record.begin() + at, record.end()));
        }
    }
}

// A tank's film played through: born, turned, sped up, held and gone, then
// played back to the start.
TEST(FilmUnitReader, TankPlaysForwardsAndBackwards) {
    TESTING::SCRATCH_FOLDER folder{"film-unit"};
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/t.Vex", 1, 0));
        UNIT_SAMPLE unit = Unit();
        int n = -1;
        for (int frame = 0; frame < 12; ++frame) {
            writer.NextFrame();
            unit.frameTime += 20;
            if (frame == 1)
                n = writer.WriteUnitBirth(UNIT_KIND::TANK, unit);
            if (frame >= 2 && frame <= 4) {
                Turn(unit, 0.2f * static_cast<float>(frame));
                unit.position[0] += 1.0f;
                unit.position[1] += frame == 3 ? 100.0f : 0.5f;
            }
            if (frame == 6)
                unit.speed = 4.5f;
            if (frame > 1 && frame < 10)
                writer.WriteUnitState(UNIT_KIND::TANK, n, unit, false);
            if (frame == 10)
                writer.WriteUnitDeath(UNIT_KIND::TANK, n, unit, true);
        }
        ASSERT_TRUE(writer.Finish(""));
    }
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("t.Vex")));
    const auto& units = film.Units();
    const std::pair<UNIT_KIND, int> tank{UNIT_KIND::TANK, 0};
    bool sawSpeed = false;
    while (!film.AtEnd()) {
        film.Step();
        if (units.Exists(UNIT_KIND::TANK, 0) && units.Speed(UNIT_KIND::TANK, 0) == 4.5f && !sawSpeed) {
            sawSpeed = true;
            // The turn's deltas carried it from the turn-start pose to the place it held.
            const auto& pose = replay.units[tank];
            EXPECT_NEAR(1003.0f, pose.position[0], 0.05f);
            EXPECT_NEAR(2101.0f, pose.position[1], 0.05f);
            EXPECT_FALSE(pose.turning);
        }
    }
    EXPECT_TRUE(sawSpeed);
    ASSERT_EQ(1u, replay.unitBirths.size());
    const auto& birth = replay.unitBirths[0];
    EXPECT_EQ(17, birth.typeId);
    EXPECT_EQ(3, birth.camp);
    EXPECT_TRUE(birth.objectFlag);
    EXPECT_FALSE(birth.turning);
    EXPECT_FLOAT_EQ(3.0f, birth.speed);
    EXPECT_FALSE(units.Exists(UNIT_KIND::TANK, 0));
    EXPECT_EQ("unit 0 0 destroy", replay.calls.back());
    // Nothing of the units goes on as a plain record.
    for (const auto& record : replay.records) EXPECT_NE(70, record[0]);

    // Backwards the death record makes the tank again with the speed it died with;
    // undoing the speed change restores 3.0, and the birth record removes it.
    film.SetDirection(false, 0);
    bool restored = false;
    while (!film.AtEnd()) {
        film.Step();
        if (units.Exists(UNIT_KIND::TANK, 0) && units.Speed(UNIT_KIND::TANK, 0) == 3.0f)
            restored = true;
    }
    EXPECT_TRUE(restored);
    EXPECT_EQ(2u, replay.unitBirths.size());
    EXPECT_FLOAT_EQ(4.5f, replay.unitBirths[1].speed);
    EXPECT_FALSE(units.Exists(UNIT_KIND::TANK, 0));
}

TEST(FilmUnitReader, TurnFlagFollowsThePosesInBothDirections) {
    struct CASE {
        std::uint8_t opcode;
        bool forward;
        bool turningBefore;
        bool turningAfter;
    };
    const CASE cases[] = {
        {66, true, false, true},  {66, false, true, false},  {69, true, true, false},
        {69, false, false, true}, {181, true, false, false}, {181, false, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.opcode) + (c.forward ? " fwd" : " back"));
        FILM_TESTING::RECORDING_REPLAY replay;
        FILM::FILM_UNITS units(replay);
        const std::uint8_t birth[8] = {65, 4, 1, static_cast<std::uint8_t>(c.turningBefore ? 2 : 0),
                                       0,  0, 0, 0};
        ASSERT_TRUE(units.Handle(birth, true, 0));
        std::uint8_t pose[13] = {c.opcode, 4};
        const float forward[3] = {0.0f, 1.0f, 0.0f}, position[3] = {64.0f, 32.0f, 0.0f};
        GAME::PackDirection(pose + 2, forward);
        GAME::PackPositionCoarse(pose + 6, position);
        ASSERT_TRUE(units.Handle(pose, c.forward, 777));
        EXPECT_EQ(c.turningAfter, units.Turning(UNIT_KIND::TANK, 4));
        const auto& placed = replay.units[{UNIT_KIND::TANK, 4}];
        EXPECT_EQ(c.turningAfter, placed.turning);
        EXPECT_EQ(777, placed.filmTime);
        EXPECT_NEAR(64.0f, placed.position[0], 0.02f);
        EXPECT_NEAR(1.0f, placed.forward[1], 0.001f);
    }
}

// Damaged films: a record cut short, a number no table holds, a unit never born
// or of another kind; each is taken as the units' and does nothing.
TEST(FilmUnitReader, RecordsNamingNoUnitAreSkipped) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_UNITS units(replay);
    const std::uint8_t born[8] = {156, 2, 1, 0, 0, 0, 0, 0};
    ASSERT_TRUE(units.Handle(born, true, 0));
    replay.calls.clear();
    const std::vector<BYTES> skipped = {
        {156, 2, 1, 0},                          // cut birth
        {65, 255, 1, 0, 0, 0, 0, 0},             // number 255
        {161, 3, 0, 0, 0x80, 0x3F},              // soldier 3 never born
        {70, 2, 0, 0, 0x80, 0x3F},               // tank 2: only a soldier 2 is
        {158, 2, 0, 0, 0, 0, 1, 1},              // delta one byte short
        {179, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // pose one byte short
    };
    for (const BYTES& record : skipped) EXPECT_TRUE(units.Handle(record, true, 0)) << int(record[0]);
    EXPECT_TRUE(replay.calls.empty());
    EXPECT_TRUE(units.Exists(UNIT_KIND::SOLDIER, 2));
    EXPECT_FALSE(units.Exists(UNIT_KIND::TANK, 2));
    // Other records are not the units'.
    const std::uint8_t other[3] = {64, 0, 0};
    EXPECT_FALSE(units.Handle(other, true, 0));
}

TEST(FilmUnitReader, DeltasMoveFromTheScenePositionEitherWay) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_UNITS units(replay);
    const std::uint8_t born[8] = {184, 9, 1, 2, 0, 0, 0, 0};
    units.Handle(born, true, 0);
    replay.units[{UNIT_KIND::ROAD_CAR, 9}].position = {10.0f, 20.0f, 30.0f};
    std::uint8_t delta16[12] = {189, 9};
    const float forward[3] = {1.0f, 0.0f, 0.0f};
    GAME::PackDirection(delta16 + 2, forward);
    FILM::PutU16(delta16 + 6, static_cast<std::uint16_t>(-30000));
    FILM::PutU16(delta16 + 8, 250);
    units.Handle(delta16, true, 40);
    auto& placed = replay.units[{UNIT_KIND::ROAD_CAR, 9}];
    EXPECT_NEAR(-290.0f, placed.position[0], 1e-3f);
    EXPECT_NEAR(22.5f, placed.position[1], 1e-3f);
    EXPECT_TRUE(placed.turning);
    units.Handle(delta16, false, 20);
    EXPECT_NEAR(10.0f, placed.position[0], 1e-3f);
    EXPECT_NEAR(20.0f, placed.position[1], 1e-3f);
    EXPECT_NEAR(30.0f, placed.position[2], 1e-3f);
}

}  // namespace
