#pragma once

// The program's mission runtime: makes the mission on the loaded world with
// its frame, runs the frame's step and the mission's scripts once a frame,
// and takes both down again. It is also what the script service asks of the
// mission (the dynamic missions scripts made; none yet). The shell installs
// it with the source of the mission's settings.

#include <memory>
#include <vector>

#include "core/maths/vector.h"
#include "mission/core/mission.h"
#include "mission/core/mission_condition_table.h"
#include "mission/core/mission_runtime.h"
#include "mission/core/mission_world_time.h"
#include "mission/core/moving_object_bins.h"
#include "mission/core/timed_calls.h"
#include "mission/core/world_mission_services.h"
#include "mission/network/network_steps.h"
#include "mission/player/flight_timers.h"
#include "mission/player/player_control_input.h"
#include "mission/player/player_flight.h"
#include "mission/records/film_recording.h"
#include "mission/records/game_log.h"
#include "mission/weapons/mission_object_types.h"
#include "script/script_mission.h"

class LIVE_PROJECTILES;
class PROJECTILE_WORLD;
class PHYS_SIMPLE_BODY;
class PROJTILE_OWNER;
struct SHOT_RECORD;
class WORLD_PROJECTILE_WORLD;

namespace MISSION_LOOP {

class MISSION_FRAME;
struct FLIGHT_END_STATE;
class PLAYER_COLLISIONS;
class TICK_OBJECTS;

class GAME_MISSION_RUNTIME : public MISSION_RUNTIME, public SCRIPT_MISSION {
public:
    // The flight's values as the program has them when a mission is made.
    using SETTINGS_SOURCE = MISSION_SETTINGS (*)();

    explicit GAME_MISSION_RUNTIME(SETTINGS_SOURCE settings);
    ~GAME_MISSION_RUNTIME() override;
    GAME_MISSION_RUNTIME(const GAME_MISSION_RUNTIME&) = delete;
    GAME_MISSION_RUNTIME& operator=(const GAME_MISSION_RUNTIME&) = delete;

    bool Exists() override { return mission_ != nullptr; }
    void InstallWaitingKeyFilter() override {}
    void RemoveWaitingKeyFilter() override {}
    void UpdateCursorCapture() override {}
    // The running mission's key capture ends and its dynamic missions go;
    // the shell's leaving (dialogs, waiting filter, quit) follows (false).
    bool LeaveMission() override;
    void NotifySuspend(int) override {}
    // Starts the scripts' service, makes the mission (which starts its
    // definition's script), its condition table over CONDITION_WORLD and its
    // frame, whose first step is the start of the mission's frames, and
    // sets the world's clock (WORLD_CLOCK) from the game definition. The
    // loaded world's ground objects join the mission's ground-object cells,
    // and the live projectiles over the loaded world step in the frame's ticks.
    void MakeMission() override;
    // The mission set up again for the chosen plane, its frames begun
    // again and the player's flight started (the plane at its start).
    void RestartMission() override;
    // An offline mission set back to its start before the player's next
    // flight: the scripts stop and their service is taken down (keeping its
    // side records), the conditions stop, the tick objects drop what they made but the player's
    // plane, every ground object of the world stands again, the service is
    // made again, the kept texts go and the definition's script runs anew.
    void ResetToStart();
    // Notes the frames and ticks run in the debug log, stops the scripts and
    // every condition, and takes the frame, the conditions and the mission
    // down.
    void DestroyMission() override;
    int MissionTerrain() override { return mission_ != nullptr ? settings_.terrain : -1; }
    // The step that runs the current mission's frame, moves the moving
    // objects to their cells after the frame's ticks, advances the world's
    // clock when its time has come, and runs the scripts.
    STEP MissionStep() override;
    bool ArenaEnded() override { return false; }
    // Set when the online join found no parking spot for the player's
    // plane: the screens after the mission open the no-place notice.
    bool NoFreePlace() override;
    void ClearNoFreePlace() override;
    static void MarkNoFreePlace();
    int RecordedFilms() override;
    std::vector<RECORDED_FILM> RecordedFilmList() override;
    void ClearRecordedFilms() override;
    void DestroyDynamicMissions() override {}
    void UnloadWorldOrMission() override;
    // The in-flight screen: the flight's own (1) while a mission frame runs;
    // the map and page screens are not built yet.
    int PlayMode() override { return frame_ != nullptr ? 1 : 0; }

    void UpdateDynamicMissions() override {}
    void DeleteDynamicMissions() override {}

    // The film key: starts a film of the running mission or stops the one
    // being recorded (through FILM_RECORDER); the film-name prompt's answer.
    void StartFilmRecording();
    void RenameCurrentFilm(const std::string& text, int key);
    // The pause key of an offline game (online nothing): the frames stop
    // with the key capture on and the sounds muted (through the installed
    // VIEW_COMMAND_HOST); again, the game clock starts anew and they sound.
    void TogglePause();
    bool Paused() const { return paused_; }
    // The films recorded (null before the first start).
    const FILM_RECORDING* Films() const { return films_.get(); }

    MISSION_FRAME* Frame() { return frame_.get(); }
    // The player's collisions of one tick on the running mission, over
    // COLLISION_SUBJECTS when it is installed as the mission is made
    // (without it, or without a mission, nothing): the frame's ticks reach
    // them through MISSION_FLIGHT.
    void CheckPlayerPlaneCollisions();
    void CheckPlayerGroundCollisions();
    void CheckProjectileProximity();
    // What the parts above step each tick of every mission made from now on,
    // in the list's order, and take down with it (empty or null: none).
    void SetTickObjects(std::vector<TICK_OBJECTS*> objects);
    void SetTickObjects(TICK_OBJECTS* objects);
    // The object type descriptors, filled while a mission exists, and the
    // program's wording of their reports.
    const OBJECT_TYPE_TABLE& ObjectTypes() const { return objectTypes_; }
    OBJECT_TYPE_REPORTS& ObjectTypeReports() { return reports_ != nullptr ? *reports_ : objectTypeReports_; }
    // The program's reports in place of the mission's own (null: its own).
    void SetObjectTypeReports(OBJECT_TYPE_REPORTS* reports) { reports_ = reports; }
    // The running mission's bullets and shells (null without a mission).
    LIVE_PROJECTILES* Projectiles() { return projectiles_.get(); }
    // A bullet (or a 30 kg rocket) of the given speed (m/s) fired from the point along the
    // direction (world axes) into the running mission, or into the next one
    // as it is made; its end is noted in the debug log. False for a
    // direction of length 0.
    bool FireShot(const VECTOR3& position, const VECTOR3& direction, float speed, bool rocket = false);
    // A plane gun's round from its prepared body into the running mission,
    // answering for the owner given (may be null); false without a mission.
    bool FirePlaneRound(const PHYS_SIMPLE_BODY& body, PROJTILE_OWNER* owner, int shooterType, int shotMode);
    // A ground gun's shell from its ammunition record (world axes) into the
    // running mission; false without a mission.
    bool FireGroundShell(PROJTILE_OWNER* owner, const VECTOR3& position, const VECTOR3& direction,
                         const VECTOR3& baseVelocity, const SHOT_RECORD& record);
    // The world the running mission's projectiles fly in (null without a
    // mission): the planes' released stores are made in it.
    PROJECTILE_WORLD* StoresWorld();
    // The running mission's condition table (null without a mission).
    MISSION_CONDITION_TABLE* Conditions() { return conditions_.get(); }
    const MISSION_WORLD_TIME& WorldTime() const { return worldTime_; }
    // The flight's timers over FLIGHT_TIMER_WORLD (null without it or a
    // mission), their timed calls, and the texts kept on screen a while.
    FLIGHT_TIMERS* Timers() { return timers_.get(); }
    const TIMED_CALLS& TimedCalls() const { return timedCalls_; }
    GAME_LOG::KEPT_TEXTS& KeptTexts() { return keptTexts_; }
    // The running mission's shared status block ("/PerfMon"; null: none).
    SHARED_STATUS_BLOCK* StatusBlock() const {
        return mission_ != nullptr ? services_.StatusBlock() : nullptr;
    }
    // The player's controls over PLAYER_CONTROL_PLANE (null without it or
    // a mission); the flight runs them once a frame before the ticks.
    PLAYER_CONTROL_INPUT* Controls() { return controls_.get(); }
    void ProcessPlayerControls();
    // The player's flights over PLAYER_PLANES (null without it or a
    // mission): made with each mission, whose first flight (not the AI
    // host's) starts in the chosen plane at once; at the mission's end a
    // flight without a settled result ends with the leave code (0x11 on the
    // ground, 0x10 in the air: PLAYER_FLIGHT::MissionEndCode).
    PLAYER_FLIGHT* PlayerFlight() { return playerFlight_.get(); }
    // The running mission's start-on-ship value (offline, "StartOnShip" of
    // a type-3 game).
    bool StartsOnShip() const;
    // The player's plane at its start as the mission chooses it (a free
    // carrier, the creation place, its airfield; air: its airfield's start
    // in the air; without the mission's flights, on its airfield as
    // asked); true when it is in the world.
    bool PlacePlayerAtStart(bool air);
    // A flight that starts on a ship: the player's plane, not on a deck
    // airfield, goes to the first free ship's deck (true: moved).
    bool MoveToCarrierStart();
    // The grid texts' reader ("10,AB" to the cell's centre) the creation
    // place is read with.
    void SetGridTextReader(WORLD_MISSION_SERVICES::GRID_TEXT_READER reader) {
        services_.SetGridTextReader(reader);
    }
    // The running mission's (null: none).
    static PLAYER_FLIGHT* RunningPlayerFlight();
    // Whether the running mission's player flies as a ghost.
    static bool RunningGhost();
    // Whether the running mission's flight has started and not ended.
    static bool RunningFlightActive();
    // The running mission's flight end record (null: none).
    static FLIGHT_END_STATE* RunningFlightEnd();
    // The running mission's condition table (null: none).
    static MISSION_CONDITION_TABLE* RunningConditions();
    // The running mission's live projectiles (null: none).
    static LIVE_PROJECTILES* RunningProjectiles();
    // The pilot's blackout and redout of the running mission's last
    // controls frame (null: no mission or no controls).
    static const PILOT_EFFECTS* RunningPilotEffects();

private:
    static void RunStep();
    void UpdateWorldTime();
    void FillScriptSides();
    void StopFilm();
    void PilotSaveTimer();
    void RunFlightTimers();
    void AddDebugTextEvents();
    void StartPlayerFlight();
    void EndPlayerFlights();
    void EnterGroundObjects();
    void LeaveGroundObjects();
    static void RestoreGroundObjects();
    struct SHOT {
        VECTOR3 position, direction;
        float speed;
        bool rocket;
    };
    void Fire(const SHOT& shot);

    SETTINGS_SOURCE source_;
    MISSION_SETTINGS settings_;
    WORLD_MISSION_SERVICES services_;
    std::unique_ptr<::MISSION> mission_;
    std::unique_ptr<MISSION_CONDITION_TABLE> conditions_;
    std::unique_ptr<MISSION_FRAME> frame_;
    std::unique_ptr<PLAYER_COLLISIONS> collisions_;
    // With a session: the join and clock waits and each frame's network step.
    std::unique_ptr<NETWORK_STEPS> network_;
    std::unique_ptr<NETWORK_STEPS> retiredNetwork_;
    std::unique_ptr<MISSION_FRAME> retiredFrame_;
    std::unique_ptr<WORLD_PROJECTILE_WORLD> projectileWorld_;
    std::unique_ptr<LIVE_PROJECTILES> projectiles_;
    std::vector<SHOT> pendingShots_;
    OBJECT_TYPE_TABLE objectTypes_;
    PROGRAM_OBJECT_TYPE_REPORTS objectTypeReports_;
    OBJECT_TYPE_REPORTS* reports_ = nullptr;
    MOVING_OBJECT_BINS bins_;
    // Made with the first film; outlives the missions.
    std::unique_ptr<FILM_RECORDING> films_;
    int missionStartMinutes_ = 0;
    // Tick time of the next save of the pilot file.
    std::uint32_t nextPilotSave_ = 0;
    std::vector<TICK_OBJECTS*> tickObjects_;
    class TICKS;
    std::unique_ptr<TICKS> ticks_;
    MISSION_WORLD_TIME worldTime_;
    std::unique_ptr<FLIGHT_TIMERS> timers_;
    std::unique_ptr<PLAYER_CONTROL_INPUT> controls_;
    std::unique_ptr<PLAYER_FLIGHT> playerFlight_;
    TIMED_CALLS timedCalls_;
    GAME_LOG::KEPT_TEXTS keptTexts_;
    std::uint32_t timedCallsRun_ = 0;
    // Tick time of the next world-clock update (0: none).
    std::int32_t nextWorldTime_ = 0;
    bool worldTimeDue_ = false;
    bool inStep_ = false;
    bool paused_ = false;
};

}  // namespace MISSION_LOOP
