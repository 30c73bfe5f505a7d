#pragma once

// The film recorder of the running mission over the film writer: the film
// written in place into the new file the mission made for it, opened with
// the world header of the current game definition and the player's birth,
// stepped once a tick with the player's state, and closed with the deaths
// of everything it recorded, the final tick and an empty film name. The
// player's plane comes from a source the flight fills (none yet: without a
// player's object no film starts). The world around the player (FILM_WORLD:
// scenes, ships, the other planes, units, ground objects' damage, craters,
// weapons in flight) is born in the opening records, its moving objects
// step with the player, an object leaving the world while the film records
// dies in it, and at the stop everything still recorded dies.

#include <functional>
#include <memory>

#include "film/samples/film_plane_sample.h"
#include "film/writer/film_live_world.h"
#include "mission/records/film_recorder.h"

namespace FILM {
class WRITER;
}

struct PILOT_FILE;

namespace SORTIE {

// The player's plane as a film records it, from the flight's player's
// object: none without one. The owner is the pilot's name, or the plane's
// own owner name without any (the AI host's); the type is the player's
// plane's, or the chosen one before a plane is made.
bool RecordedPlayer(const PILOT_FILE* pilot, int chosenSide, int chosenPlane, FILM::PLANE_SAMPLE& plane,
                    FILM_NAME_PARTS& parts);

// The world alive around the player as a film records it.
class FILM_WORLD {
public:
    virtual ~FILM_WORLD() = default;
    // Everything alive but the player; only the objects that move when
    // movingOnly (the ticks' states and the deaths).
    virtual void Gather(FILM::LIVE_WORLD& world, bool movingOnly) = 0;
    // The births of the weapons in flight, each filmed by the weapon itself
    // so that its death reaches the film too.
    virtual void FilmWeaponsInFlight() {}
};

class PROGRAM_FILM_RECORDER : public FILM_RECORDER {
public:
    // The player's plane and name parts; false without a player's object.
    using PLAYER_SOURCE = std::function<bool(FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts)>;

    // Where the films go: the program's film folder.
    using FOLDER_SOURCE = std::function<std::string()>;
    explicit PROGRAM_FILM_RECORDER(PLAYER_SOURCE player, FILM_WORLD* world = nullptr,
                                   FOLDER_SOURCE folder = nullptr);
    ~PROGRAM_FILM_RECORDER() override;

    // The recorder whose film is being recorded, or null.
    static PROGRAM_FILM_RECORDER* Recording();
    // A plane or parachutist other than the player's entering or leaving
    // the world while the film records (keyed by the live object).
    void PlaneBorn(const void* key, const FILM::PLANE_SAMPLE& plane);
    void PlaneGone(const void* key, const FILM::PLANE_SAMPLE& plane);
    void ParachuterBorn(const void* key, const FILM::PARACHUTER_SAMPLE& parachuter);
    void ParachuterGone(const void* key, const FILM::PARACHUTER_SAMPLE& parachuter);
    // A ship entering or leaving the game while the film records.
    void ShipBorn(const void* key, const FILM::SHIP_SAMPLE& ship);
    void ShipGone(const void* key, const FILM::SHIP_SAMPLE& ship);
    // A tank, soldier or road car entering or leaving the game while the film records.
    void UnitBorn(const FILM::LIVE_UNIT& unit);
    void UnitGone(const void* key, const FILM::UNIT_SAMPLE& unit);
    // A train entering or leaving the game while the film records.
    void TrainBorn(const void* key, const FILM::TRAIN_SAMPLE& train);
    void TrainGone(const void* key, const FILM::TRAIN_SAMPLE& train);
    // A wreck taken into the ring or leaving it while the film records.
    void WreckChanged(const FILM::LIVE_WRECK& wreck, bool present);
    const FILM::LIVE_OBJECTS& Objects() const { return objects_; }
    // The player's plane's film number, -1 while none is recorded.
    int PlayerNumber() const { return planeNumber_; }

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
    // Whether the player flies on as a ghost: the running mission's flag.
    virtual bool PlayerIsGhost();

private:
    FILM::LIVE_WORLD Gather(bool movingOnly);

    PLAYER_SOURCE player_;
    FILM_WORLD* world_;
    FOLDER_SOURCE folder_;
    FILM::LIVE_OBJECTS objects_;
    std::unique_ptr<FILM::WRITER> writer_;
    FILM::PLANE_SAMPLE plane_;
    int planeNumber_ = -1;
};

}  // namespace SORTIE
