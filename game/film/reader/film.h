#pragma once

// The film as it plays: the reader with its records handed to the replayed
// objects. Plane records are checked first: a birth or death toggles the
// film number (0-254) and a record for a number that holds no plane is
// skipped, so a damaged film never names a plane that is not there.

#include <array>
#include <memory>

#include "film/reader/film_reader.h"
#include "film/reader/film_replay.h"
#include "film/reader/film_scene_records.h"
#include "film/replay/film_gun.h"
#include "film/replay/film_parachuters.h"
#include "film/replay/film_plane_values.h"
#include "film/replay/film_ships.h"
#include "film/replay/film_units.h"
#include "film/replay/film_weapons.h"

namespace FILM {

class FILM final : public READER {
public:
    explicit FILM(FILM_REPLAY& replay, FILM_TEXTS* texts = nullptr);
    ~FILM() override;
    bool PlaneExists(int number) const { return number >= 0 && number < 255 && planes_[number]; }
    SCENE_RECORDS& Scene() { return scene_; }
    FILM_REPLAY& Replay() { return replay_; }
    // The replayed guns firing or with their sound running out; the
    // playback updates them every frame.
    ACTIVE_GUNS& Guns() { return guns_; }
    const FILM_UNITS& Units() const { return units_; }
    const FILM_SHIPS& Ships() const { return ships_; }
    const FILM_PARACHUTERS& Parachuters() const { return parachuters_; }
    const FILM_TRAINS& Trains() const { return trains_; }
    const FILM_WEAPONS& Weapons() const { return weapons_; }
    // The control surfaces, hit points and undercarriage values of a film
    // plane (null when the number holds none).
    // The player's plane flies as a ghost from here on (record 105 read forwards).
    bool GhostLook() const { return ghostLook_; }
    const PLANE_VALUES* PlaneValues(int number) const {
        return PlaneExists(number) ? &planeValues_[static_cast<std::size_t>(number)] : nullptr;
    }

protected:
    void DispatchRecord(RECORD record) override { Dispatch(record); }
    bool StepTick() override;

private:
    // The family each opcode's records go to, learnt from its first record
    // (OTHER: the whole way, every time).
    enum class ROUTE : std::uint8_t { UNKNOWN, UNITS, SHIPS, PARACHUTERS, TRAINS, WEAPONS, OTHER };
    void Dispatch(RECORD record);
    // A record of no plane handed every way in turn: the family that took it.
    ROUTE DispatchAnyWay(RECORD record);
    // A plane record that is only handed on (its plane's state).
    void PlaneState(RECORD record);
    void PlaneRecord(RECORD record);
    void PlaneBirthOrDeath(RECORD record);
    void PlaneHit(RECORD record);
    void SceneGuns(RECORD record);

    FILM_REPLAY& replay_;
    SCENE_RECORDS scene_;
    FILM_UNITS units_;
    FILM_SHIPS ships_;
    FILM_PARACHUTERS parachuters_;
    FILM_TRAINS trains_;
    FILM_WEAPONS weapons_;
    ACTIVE_GUNS guns_;
    // The film numbers holding a plane (0-254; 255 is never set), a byte
    // each: one load tells a plane record's plane.
    std::array<bool, 256> planes_{};
    std::unique_ptr<PLANE_VALUES[]> planeValues_;
    std::unique_ptr<PLANE_LIMITS[]> planeLimits_;
    bool ghostLook_ = false;
    std::array<ROUTE, 256> routes_{};
};

// The film number byte of a plane record (-1 for a record that names none).
int PlaneNumberOf(RECORD record);

}  // namespace FILM
