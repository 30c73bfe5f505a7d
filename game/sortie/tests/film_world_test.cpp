// The program's world as a film records it, outside a mission: the crater
// registry's craters by their kind and place, and the recent-wreck ring's
// plane and vehicle wrecks in their slots (a parachutist's body left out);
// a recording started over them films them in its opening; road cars
// entering and leaving the game while it records are born and die in it.

#include "sortie/film/program_film_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "film/writer/film_writer.h"
#include "gamedata/roadcar_files.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/records/film_recording.h"
#include "planes/crew/wreck_ring.h"
#include "sortie/tests/folder_film_recorder.h"
#include "testing/scratch_folder.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"
#include "world/craters/crater_registry.h"

namespace {

using RECORDER = SORTIE_TEST::FOLDER_RECORDER;

class FilmWorldTest : public ::testing::Test {
protected:
    FilmWorldTest() {
        SetCurrentCraterRegistry(std::make_unique<CRATER_REGISTRY>(0, 600000, 100));
        for (const auto& [x, y, kind] :
             std::vector<std::tuple<float, float, int>>{{100, 200, 1}, {-5000, 7000, 3}}) {
            auto crater = std::make_unique<REGISTERED_CRATER>();
            crater->x = x;
            crater->y = y;
            crater->kind = kind;
            CurrentCraterRegistry()->AddCrater(std::move(crater), 0);
        }
        const int kinds[] = {PLANES::TRUP::kPlaneWreck, PLANES::TRUP::kParachutistBody,
                             PLANES::TRUP::kVehicleWreck, PLANES::TRUP::kSoldierBody};
        for (int kind : kinds) {
            PLANES::WreckRing().MakeRoomForWreck();
            PLANES::WreckRing().AddWreck(new PLANES::TRUP(kind, 7, VECTOR3{10.0f, 20.0f, 0.0f}, -1, false));
        }
    }
    ~FilmWorldTest() override {
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        SetCurrentCraterRegistry(nullptr);
    }

    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_FILM_WORLD world{mission};
};

TEST_F(FilmWorldTest, TheCratersAndTheRingsWrecksAreGathered) {
    FILM::LIVE_WORLD live;
    world.Gather(live, false);
    ASSERT_EQ(live.craters.size(), 2u);
    EXPECT_EQ(live.craters[0].kind, 1);
    EXPECT_FLOAT_EQ(live.craters[0].position[0], 100.0f);
    EXPECT_FLOAT_EQ(live.craters[1].position[1], 7000.0f);
    EXPECT_EQ(live.craters[1].kind, 3);
    ASSERT_EQ(live.wrecks.size(), 3u) << "no parachutist's body";
    EXPECT_TRUE(live.wrecks[0].plane);
    EXPECT_EQ(live.wrecks[0].slot, 0);
    EXPECT_EQ(live.wrecks[0].type, 7);
    EXPECT_FALSE(live.wrecks[1].plane);
    EXPECT_EQ(live.wrecks[1].slot, 2);
    EXPECT_EQ(live.wrecks[1].kind, 2) << "a vehicle's wreck";
    EXPECT_EQ(live.wrecks[2].kind, 4) << "a soldier's body";

    FILM::LIVE_WORLD moving;
    world.Gather(moving, true);
    EXPECT_TRUE(moving.craters.empty() && moving.wrecks.empty()) << "only what moves";
}

TEST_F(FilmWorldTest, ARecordingOpensWithTheCratersAndWrecks) {
    TESTING::SCRATCH_FOLDER scratch{"film-world"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StartFilmRecording();
    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<int> opening;
    for (FILM::RECORD record = reader.Next(); !record.empty() && record[0] != FILM::kFrameTick;
         record = reader.Next())
        if (record[0] == 47 || record[0] == 120 || record[0] == 199)
            opening.push_back(record[0]);
    EXPECT_EQ((std::vector<int>{47, 47, 199, 120, 120}), opening);
}

// While the film records, a wreck taken into the ring appears in it and
// one leaving the ring goes with the remove flag; a parachutist's body and
// anything after the stop leave no record.
TEST_F(FilmWorldTest, WrecksEnteringAndLeavingTheRingWhileRecordingAreFilmed) {
    TESTING::SCRATCH_FOLDER scratch{"film-world-wrecks"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StepTicks(1);
    PLANES::WRECK_RING& ring = PLANES::WreckRing();
    ring.AddWreck(new PLANES::TRUP(PLANES::TRUP::kVehicleWreck, 9, VECTOR3{1.0f, 2.0f, 0.0f}, -1, false));
    ring.AddWreck(new PLANES::TRUP(PLANES::TRUP::kParachutistBody, 3, VECTOR3{}, -1, false));
    ring.RemoveWreck(ring.At(0));
    films.StartFilmRecording();
    ring.RemoveWreck(ring.At(2));

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<std::vector<std::uint8_t>> changes;
    int ticks = 0;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next()) {
        ticks += record[0] == FILM::kFrameTick ? 1 : 0;
        if (ticks > 0 && (record[0] == 120 || record[0] == 199))
            changes.emplace_back(record.begin(), record.begin() + 3);
    }
    const std::vector<std::vector<std::uint8_t>> expected = {
        {120, 0x80 | (4 << 3) | 2, 9},  // appears in slot 4, a vehicle's wreck
        {199, 0x80 | (0 << 3), 7},      // the plane wreck of slot 0 goes
    };
    EXPECT_EQ(changes, expected);
}

// A road car activated after the recording started is born in it (road
// car opcode 184 with its type), and its deactivation writes its last pose
// and its end; a car that leaves after the stop leaves no record.
TEST_F(FilmWorldTest, RoadCarsEnteringAndLeavingTheGameWhileRecordingAreFilmed) {
    TESTING::SCRATCH_FOLDER scratch{"film-world-cars"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    GAMEDATA::CAR_TYPE_FILE file;
    file.objectNumber = 40;
    const std::string bytes = GAMEDATA::WriteCarType(file);
    AI::CARINFO* type =
        AI::AddCarType("filmtruck", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(type, nullptr);
    std::unique_ptr<AI::UNITI> first(type->CreateUnit(nullptr, 0, "filmtruck"));
    std::unique_ptr<AI::UNITI> second(type->CreateUnit(nullptr, 0, "filmtruck"));
    ASSERT_NE(AI::AsRoadCar(first.get()), nullptr);

    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StepTicks(1);
    first->Activate();
    second->Activate();
    films.StepTicks(1);
    first->Deactivate();
    films.StepTicks(1);
    films.StartFilmRecording();
    second->Deactivate();

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<std::vector<std::uint8_t>> cars;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        if (record[0] == 184)
            cars.emplace_back(record.begin(), record.begin() + 3);
    first.reset();
    second.reset();
    type->Unregister();
    const std::vector<std::vector<std::uint8_t>> expected = {
        {184, 0, 40},
        {184, 1, 40},  // both born after the first tick
        {184, 0, 40},  // the first ends while recording (no longer active at the stop)
        {184, 1, 40},  // the second at the stop
    };
    EXPECT_EQ(cars, expected);
}

}  // namespace
