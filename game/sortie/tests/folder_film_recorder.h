#pragma once

// The program's film recorder writing its films into a test's folder, with
// the player the test gives (none: a Spitfire of "Tester" on the Allies'
// side).

#include <string>
#include <utility>

#include "sortie/film/program_film_recorder.h"

namespace SORTIE_TEST {

inline bool RecordedTester(FILM::PLANE_SAMPLE&, FILM_NAME_PARTS& parts) {
    parts = {"Allies", "Tester", "Spit", false};
    return true;
}

struct FOLDER_RECORDER : SORTIE::PROGRAM_FILM_RECORDER {
    FOLDER_RECORDER(SORTIE::FILM_WORLD* world, std::string folder, PLAYER_SOURCE player = &RecordedTester)
        : SORTIE::PROGRAM_FILM_RECORDER(std::move(player), world), folder_(std::move(folder)) {}
    std::string FilmFolder() override { return folder_; }
    std::string folder_;
};

}  // namespace SORTIE_TEST
