// The program's world clocks while a film plays: the film-or-live
// accessors answer from the film's clock and the bases its world header
// carried, and from the live game again once no film plays.

#include <gtest/gtest.h>

#include <string>

#include "cockpit/film_or_live.h"
#include "film/reader/film.h"
#include "film/testing/fake_film_replay.h"
#include "film/writer/film_writer.h"
#include "sortie/film/program_film_time.h"
#include "testing/scratch_folder.h"

namespace {

FILM::FILM* g_film = nullptr;
constexpr std::int64_t kOpened = 1700000000;  // the recording's start, Unix time

TEST(ProgramFilmTime, TheWorldClocksAnswerFromThePlayingFilm) {
    TESTING::SCRATCH_FOLDER folder{"film-time"};
    const std::string path = folder.Path() + "/clock.Vex";
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(path, 1, kOpened));
        FILM::WORLD_VALUES world;
        world.frameTime = 7000;
        world.localMinutes = 1439;  // the film starts a minute before midnight
        writer.WriteWorldHeader(world);
        for (int frame = 0; frame < 3200; ++frame) writer.NextFrame();
        ASSERT_TRUE(writer.Finish(""));
    }
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(film.Open(path, 40));
    film.Start();
    for (int step = 0; step < 3150; ++step) film.Step();
    const std::int32_t t = film.FilmTime();
    ASSERT_GT(t, 60000) << "past the midnight of the film";

    g_film = &film;
    SORTIE::InstallFilmTimeSource([] { return g_film; });
    EXPECT_EQ(COCKPIT::GetGameTime(), static_cast<std::uint32_t>(t) + 7000u);
    EXPECT_EQ(COCKPIT::GetWorldCalendarTime(),
              FILM::CalendarSeconds(kOpened) + static_cast<std::uint32_t>(t) / 1000u);
    EXPECT_EQ(COCKPIT::GetMinuteOfDay(), (t / 60000 + 1439) % 1440) << "wrapped at midnight";
    g_film = nullptr;
    const int before = COCKPIT::LocalTimeMinutes();
    const int live = COCKPIT::GetMinuteOfDay();
    const int after = COCKPIT::LocalTimeMinutes();
    EXPECT_TRUE(live == before || live == after) << "no film plays: the local time " << live;
    SORTIE::InstallFilmTimeSource(nullptr);
}

}  // namespace
