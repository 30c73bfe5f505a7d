#pragma once

// What starting and stopping a film asks of the parts around the mission:
// the player's object as the film's name gives it, the film folder and the
// local time, and the film recorder itself (the film writer with the
// opening records and the closing deaths of everything alive). The shell
// installs it over the film writer; tests install
// testing/fake_film_recorder.h.

#include <ctime>
#include <string>

// The parts of a film's name taken from the player's object.
struct FILM_NAME_PARTS {
    std::string side;       // the player's side's short name
    std::string owner;      // the player's owner name
    std::string planeType;  // the plane type's short name ("Para" under a parachute)
    bool parachutist = false;
};

struct FILM_RECORDER {
    static constexpr const char* kInterfaceName = "FILM_RECORDER";
    static constexpr int kInterfaceVersion = 1;
    virtual ~FILM_RECORDER();

    // False without a player's object.
    virtual bool PlayerNameParts(FILM_NAME_PARTS& parts) = 0;
    // The game definition's "Name".
    virtual std::string GameName() = 0;
    // The film folder ("%sFILM" of the program's folder), '/'-separated,
    // ending with '/'.
    virtual std::string FilmFolder() = 0;
    virtual std::time_t Now() = 0;

    // Opens the film writer on the new empty file at path and writes the
    // opening records (world header, births, view state, ground damage,
    // projectiles, wrecks); false when the writer is not open (it is gone).
    virtual bool BeginFilm(const std::string& path, bool parachutist) = 0;
    // Once a tick while recording: the writer's next frame and the states
    // of everything recorded.
    virtual void StepFilm() = 0;
    // True after a write of the film failed.
    virtual bool FilmFailed() = 0;
    // The deaths of everything alive with their final states, the final
    // tick and the header with an empty name; the writer goes.
    virtual void EndFilm() = 0;
};
