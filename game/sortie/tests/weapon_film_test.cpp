// The program's weapon film over the film being recorded: births and deaths
// reach the one film writer, and a weapon born in one recording is never
// written into the next.

#include "sortie/film/program_weapon_film.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "film/testing/film_opcodes.h"
#include "film/writer/film_writer.h"
#include "testing/scratch_folder.h"

namespace {

std::vector<int> Opcodes(const std::string& bytes) {
    return FILM_TESTING::FilmOpcodes(bytes, [](int op) { return op != 0 && op != 1; });
}

TEST(ProgramWeaponFilm, WeaponsGoToTheFilmRecordedAndNeverIntoALaterOne) {
    TESTING::SCRATCH_FOLDER folder{"weapon-film"};
    SORTIE::PROGRAM_WEAPON_FILM film;
    WEAPON_FILM_SAMPLE rocket;
    rocket.kind = WEAPON_FILM_KIND::ROCKET;
    // With no recorder set, a birth still returns a slot, but one that reports itself as not
    // filmed.
    EXPECT_FALSE(film.WeaponBirth(rocket).Filmed()) << "no film is recorded";

    FILM::WRITER first;
    ASSERT_TRUE(first.Open(folder.Path() + "/a.Vex", 1, 0));
    FILM::SetRecorder(&first);
    const WEAPON_FILM_SLOT slot = film.WeaponBirth(rocket);
    // A second birth of the same sample. This slot gets no death in the first film, so it is still
    // open when the recording changes.
    const WEAPON_FILM_SLOT kept = film.WeaponBirth(rocket);
    // Numbers start at 0 in the film, the unfilmed birth above having used none up.
    EXPECT_EQ(0, slot.number);
    film.RocketBurnedOut(slot);
    film.WeaponDeath(slot, rocket);
    first.Finish("");

    FILM::WRITER second;
    ASSERT_TRUE(second.Open(folder.Path() + "/b.Vex", 1, 0));
    FILM::SetRecorder(&second);
    // The slot now meets a different writer than the one it was born under, so both calls must
    // write nothing.
    film.RocketBurnedOut(kept);
    film.WeaponDeath(kept, rocket);
    second.Finish("");
    // The writers are locals of this test, so the recorder pointer must not outlast them.
    FILM::SetRecorder(nullptr);

    const std::vector<int> a = Opcodes(folder.Get("a.Vex"));
    // The four events of the first film, two births, a burn-out and a death, make up these 3 + 1
    // records.
    EXPECT_EQ(3, std::count(a.begin(), a.end(), 50));
    EXPECT_EQ(1, std::count(a.begin(), a.end(), 53));
    const std::vector<int> b = Opcodes(folder.Get("b.Vex"));
    EXPECT_EQ(0, std::count(b.begin(), b.end(), 50));
    EXPECT_EQ(0, std::count(b.begin(), b.end(), 53));
}

}  // namespace
