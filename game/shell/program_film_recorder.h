#pragma once

// The film recorder of the running mission over the film writer: the film
// written in place into the new file the mission made for it, opened with
// the world header of the current game definition and the player's birth,
// stepped once a tick with the player's state, and closed with the deaths
// of everything it recorded, the final tick and an empty film name. The
// player's plane comes from a source the flight fills (none yet: without a
// player's object no film starts).

#include <memory>

#include "film/film_plane_sample.h"
#include "mission/film_recorder.h"

namespace FILM {
class WRITER;
}

namespace SHELL {

class PROGRAM_FILM_RECORDER : public FILM_RECORDER {
public:
    // The player's plane and name parts; false without a player's object.
    using PLAYER_SOURCE = bool (*)(FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts);

    explicit PROGRAM_FILM_RECORDER(PLAYER_SOURCE player);
    ~PROGRAM_FILM_RECORDER() override;

    bool PlayerNameParts(FILM_NAME_PARTS& parts) override;
    std::string GameName() override;
    std::string FilmFolder() override;
    std::time_t Now() override;
    bool BeginFilm(const std::string& path, bool parachutist) override;
    void StepFilm() override;
    bool FilmFailed() override;
    void EndFilm() override;

protected:
    // The terrain the film is made on: the game definition's.
    virtual int Terrain();

private:
    PLAYER_SOURCE player_;
    std::unique_ptr<FILM::WRITER> writer_;
    FILM::PLANE_SAMPLE plane_;
    int planeNumber_ = -1;
};

}  // namespace SHELL
