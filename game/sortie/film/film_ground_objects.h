#pragma once

// A played film's ground objects and craters in the film's world: record 43
// shows an object in ruins (read forwards with bit 15) or whole (every other
// case), record 44 starts its burning sound (forwards with bit 15) or stops
// it, and record 47 lays a crater of its kind on the ground or takes the
// matching one away (the remove bit, bit 7, turns the record round); played
// backwards each record undoes itself. The film's craters go when the film
// stops.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CRATER3D;

namespace SORTIE {

class FILM_GROUND_OBJECTS {
public:
    static constexpr std::uint8_t kDestroyedRecord = 43;
    static constexpr std::uint8_t kBurningRecord = 44;
    static constexpr std::uint8_t kCraterRecord = 47;
    // A crater is taken away by one of its kind within this of its x and y.
    static constexpr float kCraterMatch = 0.01f;

    FILM_GROUND_OBJECTS();
    ~FILM_GROUND_OBJECTS();
    FILM_GROUND_OBJECTS(const FILM_GROUND_OBJECTS&) = delete;
    FILM_GROUND_OBJECTS& operator=(const FILM_GROUND_OBJECTS&) = delete;

    // False for any other record, a short one or an object the world does
    // not have.
    bool Apply(std::span<const std::uint8_t> record, bool forward);
    void Clear();
    const std::vector<std::unique_ptr<CRATER3D>>& Craters() const { return craters_; }

private:
    static bool ObjectRecord(std::span<const std::uint8_t> record, bool forward);
    bool CraterRecord(std::span<const std::uint8_t> record, bool forward);
    void AddCrater(int kind, float x, float y);
    bool RemoveCrater(int kind, float x, float y);

    std::vector<std::unique_ptr<CRATER3D>> craters_;
};

}  // namespace SORTIE
