#pragma once

// A played film's ground units in its world. Every film unit born is
// followed: placed by its pose records and, unless it turns (then it waits
// for its next record), moved on along its forward axis by its speed every
// 20 ms of film time. The soldiers are drawn: each gets the body of its
// type (the program's soldier types found by the film's type number, read
// from the archives when none are loaded), placed with the unit and walking
// at its speed. Tanks and road cars are followed undrawn; a soldier whose
// type or model the game does not have is too.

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
}  // namespace AI

namespace SORTIE {

class FILM_UNIT_MODELS {
public:
    using BODY_MAKER = std::unique_ptr<AI::SOLDIER_BODY> (*)(const AI::SOLDIER_TYPE& type);
    // bodies: the soldiers' body maker (the program's world body by default).
    explicit FILM_UNIT_MODELS(BODY_MAKER bodies = nullptr);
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
    BODY_MAKER bodies_;
    std::map<KEY, std::unique_ptr<UNIT>> units_;
};

}  // namespace SORTIE
