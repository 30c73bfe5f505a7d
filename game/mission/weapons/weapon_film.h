#pragma once

// What the film asks of the mission's weapons: the births and deaths of
// bullets and shells with tracers, rockets, bombs, drop tanks and torpedoes
// as plain values, a rocket's motor burning out and a torpedo starting its
// run. The film writer sits above this module; the shell installs it as
// WEAPON_FILM, tests install their own. Cartridge cases are never filmed.

#include <array>
#include <cstdint>

enum class WEAPON_FILM_KIND : std::uint8_t { BULLET, ROCKET, BOMB, DROP_TANK, TORPEDO };

// A weapon as the film records it, in world axes (z up).
struct WEAPON_FILM_SAMPLE {
    WEAPON_FILM_KIND kind = WEAPON_FILM_KIND::BULLET;
    int tracerClass = 0;        // bullets: 0 to 2
    bool straight = false;      // bullets: flies without drag and gravity
    float size = 0.0f;          // bullets: the body's size (mass)
    int row = 0, column = 0;    // the weapon table's place
    bool running = false;       // torpedoes: already runs in the water
    bool motorBurning = false;  // rockets
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    // Bullets: distance per step; the others: per second.
    std::array<float, 3> velocity{};
    // Rockets: the acceleration per step and the third body vector; the
    // others: the body vectors they carry besides.
    std::array<float, 3> acceleration{};
    std::array<float, 3> bodyVector{};
    float bodyValue = 0.0f;
};

// The film's hold on one weapon: its number in the recording that gave it.
struct WEAPON_FILM_SLOT {
    int number = -1;
    std::uint32_t recording = 0;
    bool Filmed() const { return number >= 0; }
};

struct WEAPON_FILM {
    static constexpr const char* kInterfaceName = "WEAPON_FILM";
    static constexpr int kInterfaceVersion = 1;
    virtual ~WEAPON_FILM();

    // The birth record; an unfilmed slot while no film records or no number is free.
    virtual WEAPON_FILM_SLOT WeaponBirth(const WEAPON_FILM_SAMPLE& weapon) = 0;
    // The death record (a rocket whose motor still burns is filmed burnt
    // out first); nothing for a slot of another recording.
    virtual void WeaponDeath(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& weapon) = 0;
    virtual void RocketBurnedOut(const WEAPON_FILM_SLOT& slot) = 0;
    virtual void TorpedoRuns(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& torpedo) = 0;
};
