#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/replay/film_ships.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::SHIP_SAMPLE;
using FILM_TEST::BYTES;
using FILM_TEST::Opcodes;
using FILM_TEST::Written;

SHIP_SAMPLE Ship() {
    SHIP_SAMPLE ship;
    ship.typeId = 9;
    ship.camp = 2;
    ship.speed = 5.0f;
    ship.position = {5000.0f, 6000.0f, 0.0f};
    ship.frameTime = 1000;
    return ship;
}

TEST(FilmShipWriter, ListingShipsWriteTheirWholeOrientationUntilUprightAgain) {
    const auto records = Written([](FILM::WRITER& writer) {
        SHIP_SAMPLE ship = Ship();
        const int n = writer.WriteShipBirth(ship);
        ship.up = {0.0f, 0.1f, 0.995f};  // starts to list
        writer.WriteShipState(n, ship, false);
        ship.position[0] += 0.5f;  // drifts
        writer.WriteShipState(n, ship, false);
        ship.position[0] += 2.0f;
        writer.WriteShipState(n, ship, false);
        ship.position[1] += 0.05f;  // too small a move, no turn: nothing
        writer.WriteShipState(n, ship, false);
        ship.up = {0.0f, 0.2f, 0.98f};  // lists further while drifting
        ship.position[1] += 0.5f;
        writer.WriteShipState(n, ship, false);
        ship.up = {0.0f, 0.0f, 1.0f};
        writer.WriteShipState(n, ship, false);
    });
    EXPECT_EQ((std::vector<int>{71, 72, 76, 79, 80, 77, 81}), Opcodes(records));
    EXPECT_EQ((BYTES{79, 0, 50, 0, 0}), records[3]);
    EXPECT_EQ((BYTES{71, 0, 9, 0x20, 0x00, 0x00, 0xA0, 0x40}), records[0]);
}

TEST(FilmShipWriter, SpeedSectionsAndPeriodicPose) {
    SHIP_SAMPLE ship = Ship();
    ship.sectionCount = 2;
    ship.sections[1].state = 2;
    const auto records = Written([&](FILM::WRITER& writer) {
        const int n = writer.WriteShipBirth(ship);
        writer.WriteShipState(n, ship, false);  // the turn end
        ship.speed += 0.005f;
        const std::uint32_t before = writer.RecordCount();
        writer.WriteShipState(n, ship, false);
        EXPECT_EQ(before, writer.RecordCount()) << "a change of 0.005 writes nothing";
        ship.speed += 0.02f;
        ship.sections[1].state = 3;
        writer.WriteShipState(n, ship, false);
        // Sailing straight: record 180 only once more than 30 s have passed.
        ship.frameTime = 31000;
        writer.WriteShipState(n, ship, false);
        ship.frameTime = 31001;
        writer.WriteShipState(n, ship, false);
    });
    EXPECT_EQ((std::vector<int>{71, 72, 84, 75, 82, 84, 180}), Opcodes(records));
    EXPECT_EQ(0x02, records[2][3]);
    EXPECT_EQ(1, records[5][2]);
    EXPECT_EQ(0x23, records[5][3]) << "new 3 low, old 2 high";
    EXPECT_NEAR(0.025f, FILM::GetF32(records[4].data() + 2), 1e-6f);
}

TEST(FilmShipWriter, CarrierDeathWritesItsAirfieldBurningPointsAndLastState) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        SHIP_SAMPLE ship = Ship();
        ship.airfield = 7;
        ship.airfieldFlag = flag;
        ship.burningCount = 2;
        ship.burning[0] = {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 1.0f};
        ship.burning[1] = {{-1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 20.0f};
        const auto records = Written([&](FILM::WRITER& writer) {
            const int n = writer.WriteShipBirth(ship);
            writer.WriteShipDeath(n, ship, true);
            EXPECT_FALSE(writer.ShipRecorded(n));
        });
        std::vector<int> expected = {71, 72, 86, 86, 88};
        if (!flag)
            expected.push_back(92);
        for (int op : {90, 87, 87, 75, 71}) expected.push_back(op);
        ASSERT_EQ(expected, Opcodes(records));
        EXPECT_EQ((BYTES{88, 0, 7}), records[4]);
        if (!flag) {
            EXPECT_EQ((BYTES{92, 7, 0}), records[5]);
        }
        EXPECT_EQ(30, records[2][11]);
        EXPECT_EQ(255, records[3][11]) << "strength x 30, at most 255";
    }
}

TEST(FilmShipWriter, NetworkAirfieldsAreBoundOnceAndFreedOnlyWhileBound) {
    const auto records = Written([](FILM::WRITER& writer) {
        SHIP_SAMPLE ship = Ship();
        ship.network = true;
        ship.airfield = 3;
        const int n = writer.WriteShipBirth(ship);
        writer.WriteRec91(n, 3);  // already on it
        writer.WriteRec89(n, 3);
        writer.WriteRec89(n, 3);  // already off
        writer.WriteRec91(n, 3);
        writer.WriteShipDeath(n, ship, true);
    });
    EXPECT_EQ((std::vector<int>{71, 72, 91, 89, 91, 89, 75, 71}), Opcodes(records));
}

// Record 93's heading byte: the angle in heading units (65520 per turn)
// truncated towards zero and shifted down by 8, taken from the full angle
// of sine and cosine. Within 90 degrees of north that is the byte the sine
// alone gives (asin); beyond it the sine alone would mirror the deck (135
// degrees as 45), the full angle keeps it. Read back, the byte is the
// heading to within one unit below it. The reader takes the byte as it
// always did, so films written before read the same.
TEST(FilmShipWriter, FloatAirfieldHeadingsOfEveryQuarter) {
    struct CASE {
        float degrees;
        int byte;
    };
    const CASE cases[] = {{0.0f, 0},     {10.0f, 7},     {45.0f, 31},   {89.9f, 63},
                          {-45.0f, 224}, {-90.0f, 192},  {100.0f, 71},  {135.0f, 95},
                          {179.0f, 127}, {-135.0f, 160}, {-170.0f, 135}};
    const double pi = 3.14159265358979323846, unit = 256.0 * pi / 32760.0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float angle = c.degrees * 3.14159265f / 180.0f;
        const float sine = std::sin(angle), cosine = std::cos(angle);
        const float position[2] = {-1000.0f, 40000.0f};
        const auto records = Written(
            [&](FILM::WRITER& writer) { writer.WriteFloatAirfield(7, 12, 3, true, position, sine, cosine); });
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(c.byte, records[0][8]);
        const int fromSine = (static_cast<std::int32_t>(std::asin(sine) * 10427.831871380982) >> 8) & 0xFF;
        if (std::fabs(c.degrees) <= 90.0f)
            EXPECT_EQ(fromSine, records[0][8]) << "as the sine alone gives it";
        else
            EXPECT_NE(fromSine, records[0][8]) << "the sine alone mirrors it";
        // Read back: the angle the airfield turns the byte into.
        FILM_TESTING::RECORDING_REPLAY replay;
        FILM::FILM_SHIPS ships(replay);
        ASSERT_TRUE(ships.Handle(records[0], true, 0));
        ASSERT_EQ(1u, replay.airfields.size());
        const double back = replay.airfields[0].heading * unit;
        // 256 units turn a little more than 2 pi: a byte above 128 reads
        // back up to 0.0016 past the heading.
        const double below = std::remainder(angle - back, 2.0 * pi);
        EXPECT_GT(below, -0.002);
        EXPECT_LT(below, unit + 0.001);
        EXPECT_EQ(-1008.0f, replay.airfields[0].x);
        EXPECT_EQ(40000.0f, replay.airfields[0].y);
        EXPECT_EQ(3, replay.airfields[0].camp);
        EXPECT_EQ(12, replay.airfields[0].shipType);
        EXPECT_EQ("airfield 7 state 1", replay.calls.back());
        // The same record again removes it.
        ships.Handle(records[0], false, 0);
        EXPECT_FALSE(ships.AirfieldExists(7));
    }
}

// A deck recorded on its own (93) is bound to the ship that carries it
// (91) rather than made by the ship's birth (88), freed at the ship's death
// (89) rather than removed, and its removal (93 again) is written once.
TEST(FilmShipWriter, AFloatAirfieldOnItsOwnIsBoundToItsShipAndRemovedOnce) {
    const auto records = Written([](FILM::WRITER& writer) {
        const float where[2] = {100.0f, 200.0f};
        writer.WriteFloatAirfield(4, 12, 2, true, where, 0.0f, 1.0f);
        EXPECT_TRUE(writer.FloatAirfieldOnItsOwn(4));
        SHIP_SAMPLE ship = Ship();
        ship.airfield = 4;  // an own ship (no copy) in a network game
        const int n = writer.WriteShipBirth(ship);
        writer.WriteShipDeath(n, ship, true);
        writer.WriteFloatAirfield(4, 12, 2, true, where, 0.0f, 1.0f);
        EXPECT_FALSE(writer.FloatAirfieldOnItsOwn(4));
        EXPECT_FALSE(writer.FloatAirfieldOnItsOwn(-1));
        EXPECT_FALSE(writer.FloatAirfieldOnItsOwn(256));
    });
    EXPECT_EQ((std::vector<int>{93, 71, 72, 91, 89, 75, 71, 93}), Opcodes(records));
}

// A carrier's life played through and back: listing, speed, a section, a
// burning point, its airfield, its death with the points it had.
TEST(FilmShipReader, ACarrierPlaysForwardsAndBackwards) {
    TESTING::SCRATCH_FOLDER folder{"film-ship"};
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/s.Vex", 1, 0));
        SHIP_SAMPLE ship = Ship();
        ship.airfield = 5;
        ship.sectionCount = 3;
        int n = -1;
        for (int frame = 0; frame < 20; ++frame) {
            writer.NextFrame();
            ship.frameTime += 20;
            if (frame == 1)
                n = writer.WriteShipBirth(ship);
            if (frame == 4)
                ship.speed = 8.0f;
            if (frame == 6) {
                ship.sections[2].state = 4;
                ship.burning[0] = {{0.0f, 10.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 2.0f};
                ship.burningCount = 1;
                writer.WriteRec86(n, ship.burning[0]);
                ship.flag83 = true;
            }
            if (frame >= 8 && frame < 12) {
                const float side = 0.1f * static_cast<float>(frame - 7);
                ship.up = {0.0f, side, std::sqrt(1.0f - side * side)};
                ship.position[2] -= 0.5f;
                ship.destroyed = frame >= 10;
            }
            if (frame == 12)
                ship.up = {0.0f, 0.0f, 1.0f};
            if (frame > 1 && frame < 16)
                writer.WriteShipState(n, ship, false);
            if (frame == 16)
                writer.WriteShipDeath(n, ship, true);
        }
        ASSERT_TRUE(writer.Finish(""));
    }
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("s.Vex")));
    const FILM::FILM_SHIPS& ships = film.Ships();
    bool sawTilt = false, sawAll = false;
    while (!film.AtEnd()) {
        film.Step();
        sawTilt = sawTilt || ships.Tilted(0);
        if (ships.Exists(0) && ships.SectionState(0, 2) == 4 && ships.BurningPoints(0) == 1 &&
            ships.Flag(0) && ships.AirfieldShip(5) == 0) {
            sawAll = true;
            EXPECT_NEAR(8.0f * 0.02f, ships.Speed(0), 1e-6f);
        }
    }
    EXPECT_TRUE(sawTilt);
    EXPECT_TRUE(sawAll);
    EXPECT_FALSE(ships.Exists(0));
    EXPECT_FALSE(ships.AirfieldExists(5));
    const auto count = [&](const std::string& call) {
        return std::count(replay.calls.begin(), replay.calls.end(), call);
    };
    EXPECT_EQ(1, count("ship 0 destruction"));
    EXPECT_EQ(1, count("airfield 5 create"));
    EXPECT_EQ(1, count("airfield 5 destroy"));
    ASSERT_EQ(1u, replay.shipBirths.size());
    EXPECT_NEAR(5.0f * 0.02f, replay.shipBirths[0].speed, 1e-6f);
    EXPECT_EQ(9, replay.shipBirths[0].typeId);

    // Backwards: the death makes it again with its burning point re-added and
    // its airfield back, and at the start nothing is left.
    film.SetDirection(false, 0);
    replay.calls.clear();
    bool sawBack = false;
    while (!film.AtEnd()) {
        film.Step();
        if (ships.Exists(0) && ships.BurningPoints(0) == 1 && ships.AirfieldShip(5) == 0)
            sawBack = true;
    }
    EXPECT_TRUE(sawBack);
    EXPECT_FALSE(ships.Exists(0));
    EXPECT_FALSE(ships.AirfieldExists(5));
    EXPECT_EQ(1, count("ship 0 burn"));
    EXPECT_EQ(1, count("ship 0 unburn"));
    EXPECT_EQ(0, count("ship 0 destruction"));
    EXPECT_EQ(1, count("ship 0 section 2 0 point direct"));
}

TEST(FilmShipReader, FlagsAndSpeedFollowThePosesInBothDirections) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_SHIPS ships(replay);
    const std::uint8_t birth[8] = {71, 4, 1, 0x10, 0x00, 0x00, 0xA0, 0x40};
    ASSERT_TRUE(ships.Handle(birth, true, 0));
    EXPECT_NEAR(0.1f, ships.Speed(4), 1e-6f);
    std::uint8_t pose[13] = {72, 4};
    const float forward[3] = {0.0f, 1.0f, 0.0f}, position[3] = {64.0f, 32.0f, 0.0f},
                up[3] = {0.0f, 0.0f, 1.0f};
    GAME::PackDirection(pose + 2, forward);
    GAME::PackPositionCoarse(pose + 6, position);
    ships.Handle(pose, true, 100);
    EXPECT_TRUE(ships.Turning(4));
    EXPECT_TRUE(replay.ships[4].still);
    ships.Handle(pose, false, 80);
    EXPECT_FALSE(ships.Turning(4));
    // The periodic pose places the ship (a sinking one lower), not an airfield.
    std::uint8_t periodic[13] = {180, 4};
    const float sunk[3] = {64.0f, 32.0f, -48.0f};
    GAME::PackDirection(periodic + 2, forward);
    GAME::PackPositionCoarse(periodic + 6, sunk);
    replay.calls.clear();
    ships.Handle(periodic, true, 90);
    EXPECT_NEAR(-48.0f, replay.ships[4].position[2], 2.5f) << "the coarse packing";
    EXPECT_FALSE(replay.ships[4].still);
    EXPECT_FALSE(ships.Turning(4));
    EXPECT_FALSE(ships.AirfieldExists(4));
    std::uint8_t tilt[18] = {76, 4};
    GAME::PackOrientation(tilt + 2, forward, up);
    GAME::PackPositionCoarse(tilt + 11, position);
    ships.Handle(tilt, true, 120);
    EXPECT_TRUE(ships.Tilted(4));
    EXPECT_FALSE(replay.ships[4].upright);
    tilt[0] = 81;
    ships.Handle(tilt, false, 100);
    EXPECT_TRUE(ships.Tilted(4)) << "a tilt end read backwards tilts again";
    ships.Handle(tilt, true, 100);
    EXPECT_FALSE(ships.Tilted(4));
    EXPECT_FALSE(replay.ships[4].still);
    // A position-only tilt step moves from the scene position, either way.
    replay.ships[4].position = {10.0f, 20.0f, 30.0f};
    const std::uint8_t drift[8] = {80, 4, 0xD0, 0x8A, 0xFA, 0x00, 0x00, 0x00};  // -30000, 250
    ships.Handle(drift, true, 140);
    EXPECT_NEAR(-290.0f, replay.ships[4].position[0], 1e-3f);
    EXPECT_NEAR(22.5f, replay.ships[4].position[1], 1e-3f);
    ships.Handle(drift, false, 120);
    EXPECT_NEAR(10.0f, replay.ships[4].position[0], 1e-3f);
    const std::uint8_t speed[6] = {82, 4, 0x00, 0x00, 0x20, 0x41};  // +10
    ships.Handle(speed, true, 0);
    EXPECT_NEAR(0.3f, ships.Speed(4), 1e-6f);
    ships.Handle(speed, false, 0);
    EXPECT_NEAR(0.1f, ships.Speed(4), 1e-6f);
    const std::uint8_t flag[3] = {83, 4, 2};
    ships.Handle(flag, true, 0);
    EXPECT_TRUE(ships.Flag(4));
    ships.Handle(flag, false, 0);
    EXPECT_FALSE(ships.Flag(4));
}

// Damaged films: a ship number of 255, a ship never born, a section out of
// range, airfields that are not there or already are; each is skipped.
TEST(FilmShipReader, RecordsNamingNoShipOrAirfieldAreSkipped) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM_SHIPS ships(replay);
    const std::uint8_t birth[8] = {71, 2, 1, 0, 0, 0, 0, 0};
    ASSERT_TRUE(ships.Handle(birth, true, 0));
    const std::uint8_t airfield[3] = {88, 2, 9};
    ASSERT_TRUE(ships.Handle(airfield, true, 0));
    replay.calls.clear();
    const std::vector<BYTES> skipped = {
        {71, 255, 1, 0, 0, 0, 0, 0},       // number 255
        {82, 3, 0, 0, 0x80, 0x3F},         // ship 3 never born
        {84, 2, 32, 0x12, 0, 0, 0, 0, 0},  // section 32
        {88, 2, 10},                       // a second airfield on the ship
        {91, 3, 9},                        // onto a ship never born
        {91, 2, 9},                        // already on it
        {89, 2, 11},                       // an airfield that is not there
        {92, 11, 1},                       // alike
        {94, 11, 0, 0, 0, 0, 0},           // alike
        {90, 2},                           // cut short
    };
    for (std::size_t i = 0; i < skipped.size(); ++i) EXPECT_TRUE(ships.Handle(skipped[i], true, 0)) << i;
    EXPECT_TRUE(replay.calls.empty());
    EXPECT_EQ(2, ships.AirfieldShip(9));
    // A ship that goes with an airfield still on it takes it off first.
    ASSERT_TRUE(ships.Handle(birth, true, 0));
    EXPECT_EQ((std::vector<std::string>{"airfield 9 bind -1", "ship 2 destroy"}), replay.calls);
    EXPECT_EQ(-1, ships.AirfieldShip(9));
    const std::uint8_t other[3] = {95, 0, 0};
    EXPECT_FALSE(ships.Handle(other, true, 0));
}

}  // namespace
