#include "shell/composition_root.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "dialogs/dialog_toolkit.h"
#include "film/film_player.h"
#include "flight/physics_options.h"
#include "hud/event_log.h"
#include "mission/mission_runtime.h"
#include "net/network_client.h"
#include "screen2d/application_state.h"
#include "shell/chopper_application.h"
#include "ui/game_screens.h"
#include "world/defs/current_definitions.h"
#include "world/defs/plane_names.h"
#include "world/game_definitions.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace SHELL {
namespace {

// The running application's window.
class RUNNING_APPLICATION : public APPLICATION_STATE {
public:
    bool IsActive() override { return AppState().active != 0; }
    void* RenderWindow() override { return GetRenderWindow(); }
};

// The stand-ins of the subsystems still to come: what the program does
// without them (no dialog open, no network client, no mission, no film).
class NO_DIALOG_TOOLKIT : public DIALOG_TOOLKIT {
public:
    bool IsDialogOpen() override { return false; }
    void ProcessDialogs() override {}
    void CloseAllDialogs() override {}
    void OpenSimpleCancelDialog(const char*, std::uint32_t) override {}
    void OpenConnectServerDialog(const char*, int) override {}
    bool CancelPressed() override { return false; }
    void OpenLowMemoryNotice() override {}
    int LowMemoryAnswer() override { return 0; }
    void CreateImeSubscriber() override {}
    void ReleaseImeSubscriber() override {}
    void SwitchImeHandling(int, int) override {}
    int JapaneseCut(const char* text, int, int) override { return static_cast<int>(std::strlen(text)); }
};

class NO_NETWORK_CLIENT : public NETWORK_CLIENT {
public:
    bool GameClientExists() override { return false; }
    void Update(int) override {}
    void PollKeepAlive() override {}
    void FlushStoredMessages() override {}
    bool Start() override { return false; }
    bool SendingStopped() override { return false; }
    void Send(const std::uint8_t*, int) override {}
    bool TimeSynchronised() override { return false; }
    std::int32_t GameAccepted() override { return -1; }
    void SetGameAccepted(std::int32_t) override {}
    void RearmLobbyKeepAlive() override {}
    void ResetOnDisconnect() override {}
    void SendCode64() override {}
    void Close() override {}
    std::uint32_t SessionGameTime() override { return 0; }
};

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

// Without the flight model an option set is its level alone: the level in
// the low bits of the first word and the record version 2.
class NO_FLIGHT_MODEL : public PHYSICS_OPTIONS {
public:
    PACKED_PHYSICS_OPTIONS Defaults(int level) override {
        PACKED_PHYSICS_OPTIONS form{};
        form[0] = static_cast<std::uint8_t>(level == 0 || level == 1 ? level : 2);
        form[4] = 2;
        return form;
    }
    PACKED_PHYSICS_OPTIONS LoadLevel(int level) override { return Defaults(level); }
    PACKED_PHYSICS_OPTIONS ReadFile(const char*, const PACKED_PHYSICS_OPTIONS& over) override { return over; }
};

// Without the planes module no plane type is listed.
class NO_PLANE_TYPES : public PLANE_TYPE_LIST {
public:
    int PlaneTypeCount() override { return 0; }
    const char* PlaneTypeName(int) override { return nullptr; }
    int PlaneTypeCountry(int) override { return -1; }
};

// Without terrain worlds no terrain exists and none loads.
class NO_TERRAIN_WORLDS : public TERRAIN_WORLDS {
public:
    void LoadTerrainDescriptions() override {}
    void LoadWorld(int) override {}
    void UnloadWorld() override {}
    bool TerrainExists(int) override { return false; }
    int CountGroundObjects(int) override { return 0; }
    int TerrainCountsSum(int) override { return 0; }
};

// Without a loaded world the queries answer flat ground at the origin.
class NO_WORLD_QUERIES : public WORLD_QUERIES {
public:
    bool WorldLoaded() override { return false; }
    float TerrainIntersect(const VECTOR3&, VECTOR3&) override { return 0.0f; }
    float TerrainHeight(const VECTOR3&, float) override { return 0.0f; }
    float SurfaceHeight(const VECTOR3&, float, VECTOR3&) override { return 0.0f; }
    VECTOR3 CameraPosition() override { return {0.0f, 0.0f, 0.0f}; }
    void DropRemovalList() override {}
    int FileSystemLargeFlag() override { return 0; }
    int RootLargeVtoc() override { return 0; }
    void ReleaseSceneObject(OBJECT*) override {}
    std::string ObjectTypeName(int) override { return {}; }
};

class NO_MISSION_RUNTIME : public MISSION_RUNTIME {
public:
    bool Exists() override { return false; }
    void InstallWaitingKeyFilter() override {}
    void RemoveWaitingKeyFilter() override {}
    void UpdateCursorCapture() override {}
    bool LeaveMission() override { return false; }
    void NotifySuspend(int) override {}
};

// Without the screens' chat and event log, its lines are dropped.
class NO_EVENT_LOG : public GAME_EVENT_LOG {
public:
    void AddLine(const char*) override {}
};

class NO_FILM_PLAYER : public FILM_PLAYER {
public:
    bool LoadFilmInfo(const char*, std::array<std::uint8_t, 96>&) override { return false; }
    bool StartPlayback(const char*) override { return false; }
    void StopPlayback() override {}
    bool SaveEditedFilm(const char*) override { return false; }
};

struct PARTS {
    RUNNING_APPLICATION application;
    NO_DIALOG_TOOLKIT dialogs;
    NO_NETWORK_CLIENT network;
    NO_GAME_SCREENS screens;
    CURRENT_GAME_DEFINITIONS definitions;
    NO_TERRAIN_WORLDS terrains;
    NO_WORLD_QUERIES worldQueries;
    NO_MISSION_RUNTIME mission;
    NO_EVENT_LOG eventLog;
    NO_FILM_PLAYER filmPlayer;
    NO_FLIGHT_MODEL flightModel;
    NO_PLANE_TYPES planeTypes;
};

PARTS& Parts() {
    static PARTS parts;
    return parts;
}

}  // namespace

void InstallGameInterfaces() {
    PARTS& parts = Parts();
    GAME::Install<APPLICATION_STATE>(parts.application);
    GAME::Install<DIALOG_TOOLKIT>(parts.dialogs);
    GAME::Install<NETWORK_CLIENT>(parts.network);
    GAME::Install<GAME_SCREENS>(parts.screens);
    GAME::Install<GAME_DEFINITIONS>(parts.definitions);
    GAME::Install<TERRAIN_WORLDS>(parts.terrains);
    GAME::Install<WORLD_QUERIES>(parts.worldQueries);
    GAME::Install<MISSION_RUNTIME>(parts.mission);
    GAME::Install<GAME_EVENT_LOG>(parts.eventLog);
    GAME::Install<FILM_PLAYER>(parts.filmPlayer);
    GAME::Install<PHYSICS_OPTIONS>(parts.flightModel);
    GAME::Install<PLANE_TYPE_LIST>(parts.planeTypes);
}

void RemoveGameInterfaces() {
    GAME::Remove<PLANE_TYPE_LIST>();
    GAME::Remove<PHYSICS_OPTIONS>();
    GAME::Remove<FILM_PLAYER>();
    GAME::Remove<GAME_EVENT_LOG>();
    GAME::Remove<MISSION_RUNTIME>();
    GAME::Remove<WORLD_QUERIES>();
    GAME::Remove<TERRAIN_WORLDS>();
    GAME::Remove<GAME_DEFINITIONS>();
    GAME::Remove<GAME_SCREENS>();
    GAME::Remove<NETWORK_CLIENT>();
    GAME::Remove<DIALOG_TOOLKIT>();
    GAME::Remove<APPLICATION_STATE>();
}

}  // namespace SHELL
