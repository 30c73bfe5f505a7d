// An online film keeps the carriers' decks: with a network session the
// recording opens with every floating airfield on its own (93) before the
// ships' births bind them (91); a carrier copy coming into the game while
// the film records has its deck recorded as it is made; a copy leaving
// frees its deck (89) and the deck's removal follows (93 again). Played
// back, a plane standing on a copy's deck rides the film ship.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/testing/scoped_interface.h"
#include "film/reader/film.h"
#include "film/stream/record_stream.h"
#include "film/writer/film_airfield_film.h"
#include "film/writer/film_writer.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/records/film_recording.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "sortie/film/film_unit_watcher.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/film/program_film_time.h"
#include "sortie/film/program_film_world.h"
#include "sortie/tests/folder_film_recorder.h"
#include "sortie/world/program_server_ships.h"
#include "sortie/world/server_ship_places.h"
#include "testing/scratch_folder.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/tests/ship_fixture.h"
#include "world/terrain_world/airfields.h"

namespace {

constexpr int kCarrierType = 42;
FILM::FILM* g_film = nullptr;

using RECORDER = SORTIE_TEST::FOLDER_RECORDER;

std::vector<std::uint8_t> Block(std::vector<float> values) {
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

using BYTES = std::vector<std::uint8_t>;

// The recorded film's records of the kinds asked for, in order.
std::vector<BYTES> Records(const std::string& bytes, const std::vector<int>& opcodes) {
    std::vector<BYTES> found;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return found;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        if (std::find(opcodes.begin(), opcodes.end(), record[0]) != opcodes.end())
            found.emplace_back(record.begin(), record.end());
    return found;
}

class FilmCarrierCopyTest : public ::testing::Test {
protected:
    FilmCarrierCopyTest() {
        GAME::TIME_EVENTS::Reset();
        TERRAIN_WORLD::ResetAirfieldNumbering();
        SHIP_TEST::SHIP_SET set = SHIP_TEST::FIXTURE::Plain();
        set.hull.airfield = Block({150, 24, 16, 0});
        set.hull.groups.emplace_back();
        set.type.country = 1;
        set.type.netTypeCode = kCarrierType;
        EXPECT_TRUE(fixture.Add("Carrier", set, 100));
        NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    }
    ~FilmCarrierCopyTest() override {
        copies.clear();
        NET::VNET::StopClient();
        TERRAIN_WORLD::ClearAirfields();
        GAME::TIME_EVENTS::Reset();
    }

    // A carrier copy of the owner's ship with its deck under the id, in
    // the game (the session's copies are no mission's ships: the film
    // world finds them among the game's objects), heading north at (x, y).
    AI::SHIP_MEMBER& Copy(int number, int airfield, float x, float y) {
        AI::SHIP_CREATION creation;
        creation.side = 1;
        creation.typeCode = kCarrierType;
        creation.airfield = airfield;
        std::uint8_t record[AI::SHIP_CREATION::kBytes];
        AI::WriteShipCreation(creation, record);
        copies.emplace_back(
            makers.MakeObject(AI::SHIP_MEMBER::kNetworkKind, 0, 2, number, record, sizeof record).object);
        auto* made = dynamic_cast<AI::UNIT_NET_OBJECT*>(copies.back().get());
        auto* member = made != nullptr ? dynamic_cast<AI::SHIP_MEMBER*>(made->Unit()) : nullptr;
        EXPECT_NE(member, nullptr);
        member->Ship().PlaceAt(VECTOR3{x, y, 0}, VECTOR3{0, 1, 0});
        member->Ship().Step(0.0f);
        member->Activate();
        return *member;
    }
    void Gone(AI::SHIP_MEMBER& member) {
        member.Deactivate();
        std::erase_if(copies, [&](const std::unique_ptr<NET::OBJECT>& object) {
            auto* made = dynamic_cast<AI::UNIT_NET_OBJECT*>(object.get());
            return made != nullptr && made->Unit() == &member;
        });
    }

    SHIP_TEST::FIXTURE fixture;
    NET_TESTING::FAKE_LIBRARY library;
    AI::SURFACE_UNIT_MAKERS makers{nullptr, &fixture.types};
    FILM::FILM_AIRFIELD_FILM airfieldFilm;
    GAME_TESTING::SCOPED_INTERFACE<AIRFIELD_FILM> airfieldFilmInstalled{airfieldFilm};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_FILM_WORLD world{mission};
    SORTIE::FILM_UNIT_WATCHER watcher;
    std::vector<std::unique_ptr<NET::OBJECT>> copies;
};

TEST_F(FilmCarrierCopyTest, TheCopiesDecksAreRecordedOnTheirOwnAndBoundToTheirShips) {
    TESTING::SCRATCH_FOLDER scratch{"film-carrier-copy"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    AI::SHIP_MEMBER& first = Copy(900, 200, 1600.0f, 3200.0f);
    ASSERT_NE(first.Ship().Deck(), nullptr);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StepTicks(1);
    AI::SHIP_MEMBER& second = Copy(901, 201, -800.0f, 400.0f);
    ASSERT_NE(second.Ship().Deck(), nullptr);
    films.StepTicks(1);
    TERRAIN_WORLD::FLOAT_AF* deck = second.Ship().Deck()->Airfield();
    deck->SetState(0);  // the owner closes the deck
    films.StepTicks(1);
    Gone(second);
    EXPECT_EQ(TERRAIN_WORLD::FindAirfieldById(201), nullptr);
    films.StepTicks(1);
    films.StartFilmRecording();

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    const std::vector<BYTES> records = Records(bytes, {71, 88, 89, 91, 92, 93});
    std::vector<std::vector<int>> heads;
    for (const BYTES& record : records)
        heads.push_back({record[0], record[1], record[0] == 71 ? record[2] : record[2] & 0xFF});
    // Numbers: the first ship 0, the second 1. Both decks on their own
    // first, then bound by the births; the second's closing (92: new 0,
    // old 1), freeing and removal; the first's freeing at the stop.
    const std::vector<std::vector<int>> expected = {{93, 200, kCarrierType},
                                                    {71, 0, kCarrierType},
                                                    {91, 0, 200},
                                                    {93, 201, kCarrierType},
                                                    {71, 1, kCarrierType},
                                                    {91, 1, 201},
                                                    {92, 201, 2},
                                                    {89, 1, 201},
                                                    {71, 1, kCarrierType},
                                                    {93, 201, kCarrierType},
                                                    {89, 0, 200},
                                                    {71, 0, kCarrierType}};
    EXPECT_EQ(heads, expected);
    ASSERT_EQ(records.size(), expected.size());
    // The first deck at its ship's place, open, of camp 1, heading north.
    EXPECT_EQ(records[0][3], 0x08 | 1);
    EXPECT_EQ(static_cast<std::int16_t>(records[0][4] | records[0][5] << 8), 100) << "1600 / 16";
    EXPECT_EQ(static_cast<std::int16_t>(records[0][6] | records[0][7] << 8), 200) << "3200 / 16";
    EXPECT_EQ(records[0][8], 0);
}

// A deck the server's ship places make while the film records (its ship
// out of the world) is recorded with the state the server gives it (92)
// and its moves (94); the copy coming into the world takes it over and its
// birth binds it, with no second 93.
TEST_F(FilmCarrierCopyTest, AServersDeckIsRecordedAndTheCopyTakingItOverBindsIt) {
    TESTING::SCRATCH_FOLDER scratch{"film-carrier-placed"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    SORTIE::PROGRAM_SERVER_SHIPS server(&fixture.types);
    WORLD_MESSAGES::SHIP_PLACE place;
    place.shipType = kCarrierType;
    place.airfield = 202;
    place.camp = 1;
    place.state = 0;
    place.object = 905;
    place.x = 3200.0f;
    place.y = -1600.0f;
    SORTIE::PlaceServerShips(&place, 1, server);
    films.StepTicks(1);
    place.x += 160.0f;
    SORTIE::PlaceServerShips(&place, 1, server);
    films.StepTicks(1);
    Copy(905, 202, 3360.0f, -1600.0f);
    films.StepTicks(1);
    films.StartFilmRecording();

    const std::vector<BYTES> records =
        Records(scratch.Get("FILM/" + films.Films()[0].name + ".Vex"), {88, 91, 92, 93, 94});
    std::vector<int> opcodes;
    for (const BYTES& record : records) opcodes.push_back(record[0]);
    EXPECT_EQ(opcodes, (std::vector<int>{93, 92, 94, 91}));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (BYTES{93, 202, kCarrierType, 0x08 | 1, 200, 0, 0x9C, 0xFF, 0})) << "made open";
    EXPECT_EQ(records[1], (BYTES{92, 202, 2})) << "closed by the server";
    EXPECT_EQ(records[3], (BYTES{91, 0, 202}));
}

// Offline nothing is recorded on its own: the carrier's birth makes its deck (88).
TEST_F(FilmCarrierCopyTest, OfflineTheCarriersBirthMakesItsDeck) {
    NET::VNET::StopClient();
    TESTING::SCRATCH_FOLDER scratch{"film-carrier-offline"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    auto carrier = std::make_unique<AI::SHIP_MEMBER>(std::make_unique<AI::SHIP>(
        *fixture.types.FindRequested("Carrier"), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}));
    ASSERT_NE(carrier->Ship().Deck(), nullptr);
    const int id = carrier->Ship().Deck()->Airfield()->id;
    films.StartFilmRecording();
    carrier->Activate();
    films.StepTicks(1);
    carrier->Deactivate();
    carrier.reset();
    films.StartFilmRecording();
    const std::vector<BYTES> records =
        Records(scratch.Get("FILM/" + films.Films()[0].name + ".Vex"), {88, 89, 90, 91, 93});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], 88);
    EXPECT_EQ(records[0][2], id);
    EXPECT_EQ(records[1][0], 90);
}

// Played back, the plane standing on the copy's deck rides the film ship
// that carries it as the ship sails on.
TEST_F(FilmCarrierCopyTest, APlaneOnACopysDeckRidesItsShipInPlayback) {
    TESTING::SCRATCH_FOLDER scratch{"film-carrier-ride"};
    RECORDER recorder(&world, scratch.Path() + "/FILM/");
    MISSION_LOOP::FILM_RECORDING films(recorder);
    AI::SHIP_MEMBER& carrier = Copy(900, 200, 1600.0f, 3200.0f);
    carrier.Ship().Motion().speed = 10.0f;
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    const int plane = recorder.PlayerNumber();
    ASSERT_GE(plane, 0);
    const float spot[3] = {2.0f, -30.0f, 16.0f}, forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    for (int tick = 0; tick < 60; ++tick) {
        FILM::Recorder()->WriteDeckPassenger(200, plane, spot, forward, up);
        films.StepTicks(1);
    }
    films.StartFilmRecording();

    SORTIE::FILM_WORLD_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(film.Open(scratch.Path() + "/FILM/" + films.Films()[0].name + ".Vex", 40));
    g_film = &film;
    SORTIE::InstallFilmTimeSource([] { return g_film; });
    film.Start();
    int onDeck = 0;
    float firstY = 0.0f, lastY = 0.0f;
    while (!film.AtEnd()) {
        film.Step();
        replay.UpdateFromFilm(film.FilmTime());
        const FILM::FILM_FLOAT_AF* airfield = film.Ships().Airfields().FindFilmFloatAirfield(200);
        const FILM::PLANE_TRACK* track = replay.Planes().Track(plane);
        if (airfield == nullptr || track == nullptr || film.Ships().Airfields().DeckOf(plane) != airfield)
            continue;
        EXPECT_EQ(airfield->Ship(), 0) << "bound to the carrier";
        const std::array<float, 3> ship = replay.Ships().Position(0);
        EXPECT_NEAR(track->position[0], ship[0] + 2.0f, 0.05f);
        EXPECT_NEAR(track->position[1], ship[1] - 30.0f, 0.05f);
        (onDeck == 0 ? firstY : lastY) = track->position[1];
        ++onDeck;
    }
    EXPECT_GT(onDeck, 20) << "steps with the plane on the carrier's deck";
    EXPECT_GT(lastY - firstY, 5.0f) << "carried north with the sailing ship";
    replay.Stopped();
    SORTIE::InstallFilmTimeSource(nullptr);
    g_film = nullptr;
}

}  // namespace
