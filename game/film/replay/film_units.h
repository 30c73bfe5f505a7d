#pragma once

// The film's tanks, soldiers and road cars as the film plays: the birth and
// death record toggles the film number of its kind, and the pose, delta and
// speed records of a number that holds a unit move it through FILM_REPLAY,
// with the turn flag and speed kept here so either direction of play undoes
// the other. Records of a number that holds no unit, or cut short, are skipped.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "film/samples/film_unit_sample.h"

struct FILM_REPLAY;

namespace FILM {

class FILM_UNITS {
public:
    explicit FILM_UNITS(FILM_REPLAY& replay) : replay_(replay) {}
    // True when the record is one of the units' (handled or skipped).
    bool Handle(std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime);
    bool Exists(UNIT_KIND kind, int number) const;
    bool Turning(UNIT_KIND kind, int number) const;
    float Speed(UNIT_KIND kind, int number) const;

private:
    struct UNIT {
        bool turning = false;
        float speed = 0.0f;
    };
    void BirthOrDeath(UNIT_KIND kind, std::span<const std::uint8_t> record);

    FILM_REPLAY& replay_;
    std::array<std::bitset<kUnitNumbers>, kUnitKinds> born_{};
    std::array<std::array<UNIT, kUnitNumbers>, kUnitKinds> units_{};
};

}  // namespace FILM
