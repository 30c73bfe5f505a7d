#pragma once

// A played film's ground units in its world. Every film unit born is
// followed: placed by its pose records and, unless it turns (then it waits
// for its next record), moved on along its forward axis by its speed every
// 20 ms of film time. Each is drawn: a soldier gets the body of its type
// (the program's soldier types found by the film's type number, read from
// the archives when none are loaded), placed with the unit and walking at
// its speed; a tank gets its type's model (the tank types by the type
// number's low byte, read from the archives at the first tank born), a road
// car its type's (the car types by the object number's low byte, loaded
// when none are), placed upright facing forward. A unit's model goes with
// it and when the film stops. A unit whose type or model the game does not
// have is followed undrawn.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "film/reader/film_replay.h"

class INTERFACE_OBJECT;
namespace AI {
class SOLDIER_BODY;
class SOLDIER_TYPE;
class TANK_TYPES;
}  // namespace AI

namespace SORTIE {

class FILM_UNIT_MODELS {
public:
    using BODY_MAKER = std::unique_ptr<AI::SOLDIER_BODY> (*)(const AI::SOLDIER_TYPE& type);
    // The model of a tank or road car of the film's type number; null for none.
    using MACHINE_MAKER = std::unique_ptr<INTERFACE_OBJECT> (*)(FILM::UNIT_KIND kind, int typeId);
    // bodies: the soldiers' body maker (the program's world body by
    // default); machines: the tanks' and road cars' (their types' models
    // from the archives by default).
    explicit FILM_UNIT_MODELS(BODY_MAKER bodies = nullptr, MACHINE_MAKER machines = nullptr);
    ~FILM_UNIT_MODELS();
    FILM_UNIT_MODELS(const FILM_UNIT_MODELS&) = delete;
    FILM_UNIT_MODELS& operator=(const FILM_UNIT_MODELS&) = delete;

    void Create(const FILM_REPLAY::UNIT_BIRTH& birth);
    void Destroy(FILM::UNIT_KIND kind, int number);
    // Where the unit is now (its scene position), origin for none.
    std::array<float, 3> Position(FILM::UNIT_KIND kind, int number) const;
    void SetPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                 const std::array<float, 3>& forward, bool turning, std::int32_t filmTime);
    // Distance per 20 ms along its forward axis.
    void SetSpeed(FILM::UNIT_KIND kind, int number, float speed);
    // Each played frame: every unit moved to the film time, the soldiers'
    // bodies placed and walking.
    void Update(std::int32_t filmTime);
    void Clear();

    int Count() const { return static_cast<int>(units_.size()); }
    // The unit's drawn object; null for none (or one undrawn).
    INTERFACE_OBJECT* Object(FILM::UNIT_KIND kind, int number) const;

private:
    struct UNIT;
    using KEY = std::pair<int, int>;
    UNIT* Find(FILM::UNIT_KIND kind, int number) const;
    std::unique_ptr<INTERFACE_OBJECT> MachineModel(FILM::UNIT_KIND kind, int typeId);
    BODY_MAKER bodies_;
    MACHINE_MAKER machines_;
    std::unique_ptr<AI::TANK_TYPES> tankTypes_;
    std::map<KEY, std::unique_ptr<UNIT>> units_;
};

}  // namespace SORTIE
