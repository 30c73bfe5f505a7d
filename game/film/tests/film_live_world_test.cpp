// The world alive around the player when a film starts: born in the opening
// records in their order, stepped while the film records, an object leaving
// dies at once, and the stop kills everything still recorded; played back,
// the film makes and removes the same objects.

#include "film/writer/film_live_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM_TEST::BYTES;

// Keys: any distinct addresses stand for the live objects.
const int kComputerPlane = 1, kRemotePlane = 2, kTank = 3, kShip = 4;

// One world with a case for each branch of the opening: a scene whose side changed and one whose
// side did not, a ground object with one flag and one with both, and a plane's wreck beside a
// tank's. The record tests below rely on these exact numbers.
FILM::LIVE_WORLD World() {
    FILM::LIVE_WORLD world;
    world.scenes = {{3, 1, 1, false}, {7, 2, 1, true}};
    FILM::LIVE_ENTRY<FILM::SHIP_SAMPLE> ship{&kShip, {}};
    ship.sample.typeId = 4;
    world.ships.push_back(ship);
    FILM::LIVE_ENTRY<FILM::PLANE_SAMPLE> computer{&kComputerPlane, {}}, remote{&kRemotePlane, {}};
    computer.sample.ownerName = "computer";
    computer.sample.position = {100.0f, 0.0f, 500.0f};
    remote.sample.ownerName = "remote";
    remote.sample.camp = 1;
    world.planes = {computer, remote};
    FILM::LIVE_UNIT tank{&kTank, FILM::UNIT_KIND::TANK, {}};
    tank.sample.typeId = 9;
    world.units.push_back(tank);
    // Object 12 gives a record 43 alone; object 40, with both flags set, gives a 43 and a 44.
    world.groundObjects = {{12, true, false}, {40, true, true}};
    world.craters = {{2, {64.0f, -32.0f, 0.0f}}};
    FILM::LIVE_WRECK planeWreck, tankWreck;
    planeWreck.slot = 3;
    planeWreck.plane = true;
    planeWreck.type = 5;
    tankWreck.slot = 6;
    tankWreck.kind = 2;
    tankWreck.type = 9;
    world.wrecks = {planeWreck, tankWreck};
    return world;
}

// Finds the first matching call. An absent call gives -1, which sorts before every real position,
// so the tests check for presence before they compare order.
int Index(const std::vector<std::string>& calls, const std::string& call) {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

class FilmLiveWorldTest : public ::testing::Test {
protected:
    // The opening with the player between the ships and the other planes,
    // ticks moving the computer plane, the remote plane leaving at the
    // second tick, then the stop.
    std::string Record() {
        // Plays the part of the game while a film is recorded and returns the bytes of the file,
        // or an empty string when opening or finishing fails. The order of the calls is the order
        // of the records, and the tests depend on it.
        FILM::WRITER writer;
        const std::string path = folder.Path() + "/live.Vex";
        if (!writer.Open(path, 1, 0))
            return {};
        FILM::LIVE_WORLD world = World();
        writer.WriteWorldHeader(FILM::WORLD_VALUES{});
        objects.WriteScenesAndShips(writer, world);
        writer.WriteRec11(true);
        FILM::PLANE_SAMPLE player;
        player.player = true;
        // The player is born through the writer directly and not through the live objects, so its
        // death has to be written by hand as well.
        playerNumber = writer.WritePlaneBirth(player);
        objects.WriteOtherBirths(writer, world);
        objects.WriteGround(writer, world);
        objects.WriteWrecks(writer, world);
        for (int tick = 0; tick < 4; ++tick) {
            // Two frames go by for each tick, which is why the flight step grows by 2.
            writer.NextFrame();
            writer.NextFrame();
            world.planes[0].sample.position[0] += 10.0f;
            world.planes[0].sample.flightStep += 2;
            objects.WriteStates(writer, world);
            if (tick == 1) {
                // The number must be asked for before the plane goes, since its key is forgotten
                // along with it.
                remoteNumber = objects.NumberOf(&kRemotePlane);
                objects.PlaneGone(writer, &kRemotePlane, world.planes[1].sample);
                // The remote plane is last in the list. It is taken out so that later states and
                // the closing deaths no longer include it.
                world.planes.pop_back();
            }
        }
        // Read ahead of WriteDeaths, which clears all the numbers.
        computerNumber = objects.NumberOf(&kComputerPlane);
        writer.WritePlaneDeath(playerNumber, player, true);
        objects.WriteDeaths(writer, world);
        // The file is read back after Finish has succeeded, so a film that was not closed properly
        // comes back empty.
        return writer.Finish("") ? folder.Get("live.Vex") : std::string();
    }

    TESTING::SCRATCH_FOLDER folder{"film-live-world"};
    // Kept in the fixture and not in Record, so a test can still ask afterwards which keys are
    // held.
    FILM::LIVE_OBJECTS objects;
    int playerNumber = -1, computerNumber = -1, remoteNumber = -1;
};

TEST_F(FilmLiveWorldTest, TheOpeningRecordsHoldTheWorldInOrderWithTheirLayouts) {
    const std::vector<BYTES> records = FILM_TEST::Records(Record());
    ASSERT_FALSE(records.empty());
    std::vector<int> opcodes = FILM_TEST::Opcodes(records);
    // An opcode that is absent gives the size of the list. Each opening record stands once on the
    // left of a comparison below, and there that size can never be the smaller value, so a missing
    // record fails.
    const auto at = [&](int opcode) {
        return static_cast<int>(std::find(opcodes.begin(), opcodes.end(), opcode) - opcodes.begin());
    };
    // 24 for the scene whose side changed (only that one), then its guns,
    // the ship, the player (11), the others, the ground and the craters.
    EXPECT_LT(at(24), at(182));
    EXPECT_LT(at(182), at(71));
    EXPECT_LT(at(71), at(11));
    EXPECT_LT(at(11), at(65));
    EXPECT_LT(at(65), at(43));
    EXPECT_LT(at(43), at(44));
    EXPECT_LT(at(44), at(47));
    EXPECT_LT(at(47), at(199));
    EXPECT_LT(at(199), at(120));
    EXPECT_LT(at(120), at(1)) << "all before the first tick";
    // The plane's wreck in slot 3 packs to 3 << 3 = 0x18, followed by its type 5.
    EXPECT_EQ((BYTES{3 << 3, 5}), BYTES(records[at(199)].begin() + 1, records[at(199)].begin() + 3));
    // 0x80 | 6 << 3 | 2 is 0xB2: the slot sits above the three bits of the kind.
    EXPECT_EQ((BYTES{0x80 | 6 << 3 | 2, 9}),
              BYTES(records[at(120)].begin() + 1, records[at(120)].begin() + 3))
        << "appears in slot 6, a tank's of type 9";
    // Scene 3 is marked unchanged and must leave no record 24; scene 7 alone has one.
    EXPECT_EQ(1, std::count(opcodes.begin(), opcodes.end(), 24));
    EXPECT_EQ((BYTES{24, 7, 0, 0x22}), records[at(24)]);
    EXPECT_EQ((BYTES{182, 7, 0}), records[at(182)]);
    std::vector<BYTES> ground;
    for (const BYTES& record : records)
        if (record[0] == 43 || record[0] == 44)
            ground.push_back(record);
    EXPECT_EQ((std::vector<BYTES>{{43, 12, 0x80}, {43, 40, 0x80}, {44, 40, 0x80}}), ground);
    const BYTES& crater = records[at(47)];
    ASSERT_EQ(9u, crater.size());
    EXPECT_EQ(3, crater[1]) << "kind 1 + 2, added";
    float at47[3];
    // The position starts after the opcode and the kind. It is packed coarsely, hence the
    // tolerance of 0.05.
    GAME::UnpackPositionCoarse(&crater[2], at47);
    EXPECT_NEAR(64.0f, at47[0], 0.05f);
    EXPECT_NEAR(-32.0f, at47[1], 0.05f);
}

TEST_F(FilmLiveWorldTest, PlayedBackTheWorldIsBornAndEveryOtherObjectDies) {
    const std::string film = Record();
    ASSERT_FALSE(film.empty());
    ASSERT_GE(computerNumber, 0);
    ASSERT_GE(remoteNumber, 0);
    // Record has already written the deaths, so the computer plane's key is no longer known.
    EXPECT_FALSE(objects.Holds(&kComputerPlane)) << "the stop forgets every number";

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM player(replay);
    ASSERT_TRUE(player.OpenBytes(film, 40));
    player.Start();
    // A copy taken before the first Step, which separates what the opening makes from what the
    // playing adds.
    const std::vector<std::string> opening = replay.calls;
    for (const std::string& call : std::vector<std::string>{
             "side 7 2", "record 182 fwd", "ship 0 create", "unit 0 0 create", "record 43 fwd",
             "record 44 fwd", "record 47 fwd", "record 199 fwd", "record 120 fwd",
             "create " + std::to_string(computerNumber), "create " + std::to_string(remoteNumber)})
        EXPECT_GE(Index(opening, call), 0) << call << ::testing::PrintToString(opening);
    EXPECT_LT(Index(opening, "ship 0 create"), Index(opening, "create " + std::to_string(playerNumber)));
    // Births are in film order: the player, then the computer plane and the remote one.
    ASSERT_EQ(3u, replay.births.size());
    EXPECT_EQ("computer", replay.births[1].name);
    EXPECT_EQ("remote", replay.births[2].name);

    while (!player.AtEnd()) player.Step();
    const std::vector<std::string>& calls = replay.calls;
    const int remoteGone = Index(calls, "destroy " + std::to_string(remoteNumber));
    const int computerGone = Index(calls, "destroy " + std::to_string(computerNumber));
    ASSERT_GE(remoteGone, 0);
    ASSERT_GE(computerGone, 0);
    EXPECT_LT(remoteGone, computerGone) << "the remote plane left during the recording";
    // The space after the number keeps plane 1 from matching plane 10.
    const std::string moved = "plane " + std::to_string(computerNumber) + " ";
    // The search begins behind the opening's calls, so a call from the opening cannot pass for
    // movement.
    EXPECT_TRUE(std::any_of(calls.begin() + static_cast<long>(opening.size()), calls.end(),
                            [&](const std::string& call) { return call.rfind(moved, 0) == 0; }))
        << "the computer plane moved" << ::testing::PrintToString(calls);
    EXPECT_GE(Index(calls, "unit 0 0 destroy"), 0);
    EXPECT_GE(Index(calls, "ship 0 destroy"), 0);
    // Beyond the calls the replay received, the film's own lists must be empty at the end as well.
    EXPECT_FALSE(player.Ships().Exists(0));
    EXPECT_FALSE(player.Units().Exists(FILM::UNIT_KIND::TANK, 0));
}

TEST(FilmLiveObjects, AKnownKeyIsBornOnceAndAnUnknownOneNeverDies) {
    const std::vector<BYTES> records = FILM_TEST::Written([](FILM::WRITER& writer) {
        FILM::LIVE_OBJECTS objects;
        FILM::PLANE_SAMPLE plane;
        // Five calls, two records: the second birth of the same key is passed over, the remote
        // plane was never born, and the second death finds its key already gone.
        objects.PlaneBorn(writer, &kComputerPlane, plane);
        objects.PlaneBorn(writer, &kComputerPlane, plane);
        objects.PlaneGone(writer, &kRemotePlane, plane);
        objects.PlaneGone(writer, &kComputerPlane, plane);
        objects.PlaneGone(writer, &kComputerPlane, plane);
    });
    std::vector<BYTES> births;
    // Opcode 12 carries both a plane's birth and its death, so the expected count is two.
    for (const BYTES& record : records)
        if (record[0] == 12)
            births.push_back(record);
    EXPECT_EQ(2u, births.size()) << "one birth, one death"
                                 << ::testing::PrintToString(FILM_TEST::Opcodes(records));
}

}  // namespace
