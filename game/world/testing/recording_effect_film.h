#pragma once

// Test support: effect services that only keep the film records of the
// effects started while a film is recorded; installed for the test's scope.

#include <cstdint>
#include <vector>

#include "world/engine_effects.h"

namespace GAME_TESTING {

class RECORDING_EFFECT_FILM : public EFFECT_SERVICES {
public:
    RECORDING_EFFECT_FILM() { EFFECT_SERVICES::SetCurrent(this); }
    ~RECORDING_EFFECT_FILM() override { EFFECT_SERVICES::SetCurrent(nullptr); }
    RECORDING_EFFECT_FILM(const RECORDING_EFFECT_FILM&) = delete;
    RECORDING_EFFECT_FILM& operator=(const RECORDING_EFFECT_FILM&) = delete;

    bool Recording() override { return recording; }
    void RecordFilm(const std::vector<std::uint8_t>& record) override { film.push_back(record); }
    void PlayStaticSound(int, const VECTOR3&) override {}
    void PlayOwnerSound(INTERFACE_OBJECT&, int, const VECTOR3&, int) override {}
    bool HasSoundOwner(INTERFACE_OBJECT&) override { return false; }
    int RandomValue() override { return 0; }
    bool IsPlayerPlane(INTERFACE_OBJECT&) override { return false; }
    bool OutsideView() override { return true; }
    bool CockpitView() override { return false; }
    OBJECT* CockpitModel() override { return nullptr; }
    void RecordHit(INTERFACE_OBJECT&, int, int, const VECTOR3&) override {}

    bool recording = true;
    std::vector<std::vector<std::uint8_t>> film;
};

}  // namespace GAME_TESTING
