#pragma once

// The stand-ins of the subsystems still to come: each answers "nothing
// there" and carries no rule; each is replaced by its subsystem's own
// implementation when that lands.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/key_layouts.h"
#include "mission/core/mission_conditions.h"
#include "ui/game_screens.h"
#include "world/scene_sirens.h"
#include "world/world_sky.h"

namespace SHELL {

// Without the game's screens, none opens.
class NO_GAME_SCREENS : public GAME_SCREENS {
public:
    void OpenChoosePilot() override {}
    void OpenLobby(int) override {}
    void OpenLobbyFilmsTab() override {}
    void OpenArenaMap() override {}
    void OpenPlaneHq() override {}
    void OpenNoPlace() override {}
    void OpenGameReset(const char*) override {}
    void OpenSaveFilms() override {}
    void OpenSecondCancel(const char*, const char*, int, int) override {}
    void OpenNotice(const char*, const char*, std::uint32_t) override {}
    void OpenBadVersionDialog(int, int, int) override {}
    void RestoreLobbyAfterVideoRestart() override {}
    void RestoreArenaAfterVideoRestart() override {}
    void ReleaseLobbyState() override {}
    void DestroyLobbyState() override {}
    void RequestArenaList() override {}
    void RaiseStoredShutDown() override {}
    void DestroyShutDownInfo() override {}
};

// Without key layouts and device handling between games nothing is done.
class NO_KEY_LAYOUTS : public KEY_LAYOUTS {
public:
    void LoadKeyLayouts() override {}
    void ReacquireInputDevice() override {}
    void WriteInputDeviceReport() override {}
};

// No sounds, mission or film for the sirens yet: silent, at time 0.
class NO_SCENE_SIRENS : public SCENE_SIRENS {
public:
    int Now() override { return 0; }
    bool MissionRuns() override { return false; }
    int StartSound(TERRAIN_WORLD::TRN_SCENE&, int, const VECTOR3&) override { return 0; }
    void DeleteSound(int) override {}
    void RecordSiren(int, bool) override {}
};

// Until the planes land the conditions find no player's plane, no kills
// and no airfields.
class NO_CONDITION_WORLD : public CONDITION_WORLD {
public:
    const CONDITION_PLANE* PlayerPlane() override { return nullptr; }
    bool ShowsTrueAirspeed() override { return false; }
    std::uint32_t GameTime() override { return 0; }
    std::int32_t PlanesDestroyed() override { return 0; }
    std::int32_t TanksDestroyed() override { return 0; }
    std::int32_t BuildingsDestroyed() override { return 0; }
    std::int32_t CarrierHits() override { return 0; }
    std::optional<CONDITION_AIRFIELD> NearestAirfield(const CONDITION_VECTOR&) override {
        return std::nullopt;
    }
    std::optional<CONDITION_VECTOR> NearestFloatAirfield(const CONDITION_VECTOR&, int) override {
        return std::nullopt;
    }
};

}  // namespace SHELL
