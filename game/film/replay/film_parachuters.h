#pragma once

// The film's parachuters and trains as the film plays. Parachuters: the
// birth and death record toggles the number, the position records place
// them (absolute, or deltas added forwards and taken off backwards; they do
// not move between records), with their velocity, state and strength kept
// so either direction undoes the other. Trains: the make-up builds the
// film train (at most 32 cars), the track state moves it, the damaged-car
// set marks its cars. Records naming a number out of the table or one that
// holds nothing are skipped.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "film/samples/film_vessel_samples.h"

struct FILM_REPLAY;

namespace FILM {

class FILM_PARACHUTERS {
public:
    explicit FILM_PARACHUTERS(FILM_REPLAY& replay) : replay_(replay) {}
    bool Handle(std::span<const std::uint8_t> record, bool forward);

    bool Exists(int number) const { return number >= 0 && number < kParachuterNumbers && born_.test(number); }
    std::array<float, 3> Position(int number) const {
        return Exists(number) ? state_[number].position : std::array<float, 3>{};
    }
    int State(int number) const { return Exists(number) ? state_[number].state : 0; }
    int Strength(int number) const { return Exists(number) ? state_[number].strength : 0; }

private:
    struct PARACHUTER {
        std::array<float, 3> position{};
        int state = 0;
        int strength = 100;
    };
    void BirthOrDeath(std::span<const std::uint8_t> record);
    void Move(std::span<const std::uint8_t> record, bool forward);

    FILM_REPLAY& replay_;
    std::bitset<kParachuterNumbers> born_;
    std::array<PARACHUTER, kParachuterNumbers> state_{};
};

class FILM_TRAINS {
public:
    static constexpr int kCars = 32;
    explicit FILM_TRAINS(FILM_REPLAY& replay) : replay_(replay) {}
    bool Handle(std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime);

    bool Exists(int number) const { return number >= 0 && number < kTrainNumbers && born_.test(number); }
    int Motion(int number) const { return Exists(number) ? motion_[number] : 0; }
    std::uint32_t Damaged(int number) const { return Exists(number) ? damaged_[number] : 0; }

private:
    void BirthOrDeath(std::span<const std::uint8_t> record);

    FILM_REPLAY& replay_;
    std::bitset<kTrainNumbers> born_;
    std::array<int, kTrainNumbers> motion_{};
    std::array<std::uint32_t, kTrainNumbers> damaged_{};
    std::array<int, kTrainNumbers> cars_{};
};

}  // namespace FILM
