#pragma once

// Test support: a weapon film that numbers births from 0 and records every
// call as a line ("birth 0 kind 1", "death 0 kind 1 burning", "burnt out 0",
// "runs 0"), installed as WEAPON_FILM while it lives.

#include <string>
#include <vector>

#include "base/interfaces.h"
#include "mission/weapons/weapon_film.h"

namespace MISSION_TESTING {

struct RECORDING_WEAPON_FILM : WEAPON_FILM {
    RECORDING_WEAPON_FILM() { GAME::Install<WEAPON_FILM>(*this); }
    ~RECORDING_WEAPON_FILM() override { GAME::Remove<WEAPON_FILM>(); }
    RECORDING_WEAPON_FILM(const RECORDING_WEAPON_FILM&) = delete;
    RECORDING_WEAPON_FILM& operator=(const RECORDING_WEAPON_FILM&) = delete;

    WEAPON_FILM_SLOT WeaponBirth(const WEAPON_FILM_SAMPLE& weapon) override {
        samples.push_back(weapon);
        calls.push_back("birth " + std::to_string(next) + Kind(weapon));
        return {next++, 1};
    }
    void WeaponDeath(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& weapon) override {
        samples.push_back(weapon);
        calls.push_back("death " + std::to_string(slot.number) + Kind(weapon) +
                        (weapon.motorBurning ? " burning" : ""));
    }
    void RocketBurnedOut(const WEAPON_FILM_SLOT& slot) override {
        calls.push_back("burnt out " + std::to_string(slot.number));
    }
    void TorpedoRuns(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE&) override {
        calls.push_back("runs " + std::to_string(slot.number));
    }
    static std::string Kind(const WEAPON_FILM_SAMPLE& weapon) {
        return " kind " + std::to_string(static_cast<int>(weapon.kind));
    }

    int next = 0;
    std::vector<std::string> calls;
    std::vector<WEAPON_FILM_SAMPLE> samples;
};

}  // namespace MISSION_TESTING
