#pragma once

// The running program's world as a film records it: the loaded world's
// scenes (side changes and guns firing), its ground objects' damage, the
// craters and the recent wrecks, the running mission's planes other than the player's (computer
// planes and remote ones), the parachutists (the player's too), the active road cars and its weapons in
// flight. The planes entering and leaving the mission while a film records are born and die in it
// (FilmPlaneBorn, FilmPlaneGone, called by the planes' registration), and
// so are the parachutists made and ended and the road cars entering and
// leaving the game.

#include <cstdint>
#include <memory>
#include <span>

#include "film/samples/film_plane_sample.h"
#include "film/samples/film_vessel_samples.h"
#include "sortie/film/program_film_recorder.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}
namespace PLANES {
class PARACHUTER;
class PLANE;
}  // namespace PLANES

namespace SORTIE {

// While it exists, the wrecks entering and leaving the ring are filmed
// into the film being recorded.
class PROGRAM_FILM_WORLD : public FILM_WORLD {
public:
    explicit PROGRAM_FILM_WORLD(MISSION_LOOP::GAME_MISSION_RUNTIME& mission);
    ~PROGRAM_FILM_WORLD() override;
    PROGRAM_FILM_WORLD(const PROGRAM_FILM_WORLD&) = delete;
    PROGRAM_FILM_WORLD& operator=(const PROGRAM_FILM_WORLD&) = delete;
    void Gather(FILM::LIVE_WORLD& world, bool movingOnly) override;
    void FilmWeaponsInFlight() override;

private:
    struct WRECKS;
    struct ROAD_CARS;
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    std::unique_ptr<WRECKS> wrecks_;
    std::unique_ptr<ROAD_CARS> roadCars_;
};

// A plane's film values: type, camp, owner and pose.
FILM::PLANE_SAMPLE FilmPlaneSample(const PLANES::PLANE& plane);
// The player's own plane is the recorder's; every other one is the world's.
bool IsPlayersPlane(const PLANES::PLANE& plane);
void FilmPlaneBorn(const PLANES::PLANE& plane);
// The plane's number in the film being recorded (its guns' records name
// it); -1 while none records it.
int FilmNumberOfPlane(const PLANES::PLANE& plane);
void FilmPlaneGone(const PLANES::PLANE& plane);
// The same for the parachutists, the player's own among them (numbered 0).
FILM::PARACHUTER_SAMPLE FilmParachuterSample(const PLANES::PARACHUTER& parachuter);
void FilmParachuterBorn(const PLANES::PARACHUTER& parachuter);
void FilmParachuterGone(const PLANES::PARACHUTER& parachuter);
// A played film's ground object or crater record noted in the debug log.
void NoteFilmWorldRecord(std::span<const std::uint8_t> record, bool forward);

}  // namespace SORTIE
