#pragma once

// The film's weapons as the film plays: a birth or death record toggles
// the number of its kind (bullets 0-2047, the other kinds 0-255), so
// between the two records the weapon exists in either direction. A rocket's
// burn-out takes its thrust away forwards and gives back its birth's
// backwards; a torpedo's run places it running forwards and back where it
// was backwards. Records naming nothing, or cut short, are skipped.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>

#include "mission/weapons/weapon_film.h"

struct FILM_REPLAY;

namespace FILM {

class FILM_WEAPONS {
public:
    explicit FILM_WEAPONS(FILM_REPLAY& replay);
    ~FILM_WEAPONS();
    // True when the record is one of the weapons' (handled or skipped).
    bool Handle(std::span<const std::uint8_t> record, bool forward);
    bool Exists(WEAPON_FILM_KIND kind, int number) const;
    int Count(WEAPON_FILM_KIND kind) const;

private:
    // Each rocket's and torpedo's birth values, which undo 53 and 54.
    struct BORN {
        WEAPON_FILM_SAMPLE weapon;
    };
    void Toggle(WEAPON_FILM_KIND kind, int number, const WEAPON_FILM_SAMPLE& weapon,
                std::span<const std::uint8_t> older);
    // A weapon alive taken away.
    void Remove(WEAPON_FILM_KIND kind, int number);
    void BurnOut(std::span<const std::uint8_t> record, bool forward);
    void Run(std::span<const std::uint8_t> record, bool forward);

    FILM_REPLAY& replay_;
    std::bitset<2048> bullets_;
    std::array<std::bitset<256>, 4> others_{};
    std::unique_ptr<std::array<BORN, 256>> rockets_, torpedoes_;
};

}  // namespace FILM
