// A played film's planes on a carrier's deck: placed on the deck where the
// deck records put them, riding the ship as it sails on between its
// records, and left where the deck let them go once released; on a deck of
// no ship, where the deck's own pose puts it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "film/reader/film.h"
#include "film/writer/film_writer.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/film/program_film_time.h"
#include "testing/scratch_folder.h"

namespace {

FILM::FILM* g_film = nullptr;

// A ship of no type the game has: its deck is its own axes at its position.
constexpr int kNoShipType = 250;
constexpr int kTakenFrame = 10, kReleasedFrame = 60, kFrames = 90;
constexpr float kSpeed = 10.0f;  // metres a second, along y

// The film: a ship sailing north with its airfield 7, a plane on its deck
// from frame 10, 30 m behind the deck's middle and 2 m to its right,
// released at frame 60.
std::string DeckFilm(const std::string& folder, int& n) {
    FILM::WRITER writer;
    if (!writer.Open(folder + "/deck.Vex", 1, 0))
        return {};
    FILM::SHIP_SAMPLE ship;
    ship.typeId = kNoShipType;
    ship.speed = kSpeed;
    ship.forward = {0.0f, 1.0f, 0.0f};
    ship.airfield = 7;
    FILM::PLANE_SAMPLE plane;
    plane.flightStep = 10;
    plane.gear = {1.0f, 1.0f, 1.0f};
    const float spot[3] = {2.0f, -30.0f, 1.5f}, forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    int s = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        writer.NextFrame();
        ship.frameTime += 20;
        ship.position[1] += kSpeed * 0.02f;
        if (frame == 0) {
            s = writer.WriteShipBirth(ship);
            n = writer.WritePlaneBirth(plane);
        } else {
            writer.WriteShipState(s, ship, false);
        }
        if (frame >= kTakenFrame && frame < kReleasedFrame)
            writer.WriteDeckPassenger(7, n, spot, forward, up);
        if (frame == kReleasedFrame)
            writer.WriteRec122(7, n);
    }
    return writer.Finish("") ? folder + "/deck.Vex" : std::string{};
}

TEST(FilmDeck, APlaneOnTheDeckRidesTheShipUntilReleased) {
    TESTING::SCRATCH_FOLDER folder{"film-deck"};
    int n = -1;
    const std::string path = DeckFilm(folder.Path(), n);
    ASSERT_FALSE(path.empty());
    SORTIE::FILM_WORLD_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(film.Open(path, 40));
    g_film = &film;
    SORTIE::InstallFilmTimeSource([] { return g_film; });
    film.Start();
    int onDeck = 0;
    std::array<float, 3> released{};
    bool releasedSeen = false;
    while (!film.AtEnd()) {
        film.Step();
        replay.UpdateFromFilm(film.FilmTime());
        const FILM::PLANE_TRACK* track = replay.Planes().Track(n);
        ASSERT_NE(track, nullptr);
        if (film.Ships().Airfields().DeckOf(n) != nullptr) {
            const std::array<float, 3> ship = replay.Ships().Position(0);
            EXPECT_NEAR(track->position[0], ship[0] + 2.0f, 0.05f);
            EXPECT_NEAR(track->position[1], ship[1] - 30.0f, 0.05f);
            EXPECT_NEAR(track->position[2], ship[2] + 1.5f, 0.05f);
            ++onDeck;
            continue;
        }
        if (onDeck == 0)
            continue;
        if (!releasedSeen) {
            released = track->position;
            releasedSeen = true;
        }
        // Released, it stays where the deck left it while the ship sails on.
        EXPECT_NEAR(track->position[1], released[1], 0.01f);
    }
    EXPECT_GT(onDeck, 20) << "steps with the plane on the deck";
    EXPECT_TRUE(releasedSeen);
    // Ridden 10 m north with the ship (from -27.8 to -17.8), which sailed
    // on 6 m after letting it go.
    EXPECT_NEAR(released[1], -17.8f, 0.5f);
    EXPECT_GT(replay.Ships().Position(0)[1] - 30.0f, released[1] + 4.0f);
    replay.Stopped();
    SORTIE::InstallFilmTimeSource(nullptr);
    g_film = nullptr;
}

// A floating airfield recorded on its own (record 93: no ship of the film
// carries it) holds the plane on its deck where its own pose puts it: over
// its place at its ship type's deck height above the water (a type the game
// lacks: on the water), along its heading; gone with the airfield, and on
// it again when the film plays back over the airfield's removal.
TEST(FilmDeck, APlaneOnADeckOfNoShipStandsAtTheDecksOwnPlace) {
    TESTING::SCRATCH_FOLDER folder{"film-deck"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/own.Vex", 1, 0));
    FILM::PLANE_SAMPLE plane;
    plane.flightStep = 10;
    const float spot[3] = {2.0f, -30.0f, 1.5f}, forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    const float where[2] = {800.0f, -1600.0f};
    int n = -1;
    for (int frame = 0; frame < 40; ++frame) {
        writer.NextFrame();
        if (frame == 0) {
            writer.WriteFloatAirfield(7, kNoShipType, 2, true, where, 0.0f, 1.0f);
            n = writer.WritePlaneBirth(plane);
        }
        if (frame == 4)
            writer.WriteDeckPassenger(7, n, spot, forward, up);
        if (frame == 30)
            writer.WriteFloatAirfield(7, kNoShipType, 2, true, where, 0.0f, 1.0f);
    }
    ASSERT_TRUE(writer.Finish(""));
    SORTIE::FILM_WORLD_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(film.Open(folder.Path() + "/own.Vex", 40));
    g_film = &film;
    SORTIE::InstallFilmTimeSource([] { return g_film; });
    film.Start();
    const auto onDeck = [&] {
        const FILM::PLANE_TRACK* track = replay.Planes().Track(n);
        if (film.Ships().Airfields().DeckOf(n) == nullptr || track == nullptr)
            return false;
        EXPECT_NEAR(track->position[0], 802.0f, 0.05f);
        EXPECT_NEAR(track->position[1], -1630.0f, 0.05f);
        EXPECT_NEAR(track->position[2], 1.5f, 0.05f);
        return true;
    };
    int forwards = 0, backwards = 0;
    while (!film.AtEnd()) {
        film.Step();
        replay.UpdateFromFilm(film.FilmTime());
        forwards += onDeck() ? 1 : 0;
    }
    EXPECT_EQ(film.Ships().Airfields().DeckOf(n), nullptr) << "gone with its airfield";
    film.SetDirection(false, 0);
    while (!film.AtEnd()) {
        film.Step();
        replay.UpdateFromFilm(film.FilmTime());
        backwards += onDeck() ? 1 : 0;
    }
    EXPECT_GT(forwards, 5);
    EXPECT_GT(backwards, 5) << "on the deck again played back";
    replay.Stopped();
    SORTIE::InstallFilmTimeSource(nullptr);
    g_film = nullptr;
}

}  // namespace
