#pragma once

// The film's ships and floating airfields as the film plays: births and
// deaths by the ship table, upright and tilted poses, deltas, speed, damage
// sections, burning points and destruction, and the airfields created on a
// ship, bound to and freed from it, or recorded on their own. What either
// direction of play must undo (flags, speed, orientation, sections, burning
// points, bindings) is kept here; a record naming a ship or airfield that
// is not there, a section out of range or a full burning list is skipped.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>

#include "film/replay/film_float_airfields.h"
#include "film/samples/film_vessel_samples.h"

struct FILM_REPLAY;

namespace FILM {

class FILM_SHIPS {
public:
    explicit FILM_SHIPS(FILM_REPLAY& replay);
    ~FILM_SHIPS();
    // True when the record is one of the ships' or airfields' (handled or skipped).
    bool Handle(std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime);

    bool Exists(int number) const { return number >= 0 && number < kShipNumbers && ships_.test(number); }
    bool Turning(int number) const { return Exists(number) && state_[number].turning; }
    bool Tilted(int number) const { return Exists(number) && state_[number].tilted; }
    // Distance per 20 ms.
    float Speed(int number) const { return Exists(number) ? state_[number].speed : 0.0f; }
    bool Flag(int number) const { return Exists(number) && state_[number].flag83; }
    int SectionState(int number, int section) const;
    int BurningPoints(int number) const { return Exists(number) ? state_[number].burningCount : 0; }
    bool AirfieldExists(int id) const { return airfields_.FindFilmFloatAirfield(id) != nullptr; }
    // The film ship the airfield is on (-1 none).
    int AirfieldShip(int id) const {
        const FILM_FLOAT_AF* airfield = airfields_.FindFilmFloatAirfield(id);
        return airfield != nullptr ? airfield->Ship() : -1;
    }
    FILM_FLOAT_AIRFIELDS& Airfields() { return airfields_; }
    const FILM_FLOAT_AIRFIELDS& Airfields() const { return airfields_; }

private:
    struct SHIP {
        bool turning = false;
        bool tilted = false;
        float speed = 0.0f;
        std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
        std::array<float, 3> up{0.0f, 0.0f, 1.0f};
        bool flag83 = false;
        std::array<std::uint8_t, kShipSections> sections{};
        int burningCount = 0;
        std::array<BURNING_POINT, kShipBurningPoints> burning{};
        bool readded = false;
        int airfield = -1;
    };
    using RECORD = std::span<const std::uint8_t>;
    void BirthOrDeath(RECORD record);
    void Pose(RECORD record, bool forward, std::int32_t filmTime);
    void Section(RECORD record, bool forward);
    void Burning(RECORD record, bool forward);
    void ShipAirfield(RECORD record, bool forward);
    void OwnAirfield(RECORD record, bool forward);
    void Place(int number, const std::array<float, 3>& position, bool upright, std::int32_t filmTime);
    void AddPoint(int number, const BURNING_POINT& point);
    void CreateAirfield(int id, int ship, RECORD record, bool forward);
    // Destroyed forwards, the airfield keeps its planes for the way back.
    void DestroyAirfield(int id, bool forward);

    FILM_REPLAY& replay_;
    std::bitset<kShipNumbers> ships_;
    // Kept off the stack: every ship holds its burning points.
    std::unique_ptr<SHIP[]> state_;
    FILM_FLOAT_AIRFIELDS airfields_;
};

}  // namespace FILM
