/*
 * Builds, runs and takes down one mission, and owns the parts that live as long as it does: frame,
 * conditions, projectiles, collisions, timers and player flight. MakeMission creates them in order
 * of dependence and makes this runtime the running one. RunStep, a static function the caller gets
 * from MissionStep, finds it through that pointer, runs one frame step and then the work that
 * follows a frame. DestroyMission undoes it all, and may be called from inside that step. Services
 * that are not installed leave their part null, and the methods using those parts then do nothing.
 */
#include "mission/core/game_mission_runtime.h"

#include <cmath>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "mission/core/area_query.h"
#include "mission/core/in_flight_menus.h"
#include "mission/core/mission_frame.h"
#include "mission/network/mission_network.h"
#include "mission/player/collision_subjects.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_collisions.h"
#include "mission/player/view_commands.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_records.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/rocket.h"
#include "mission/weapons/world_projectile_world.h"
#include "prefs/game_config.h"
#include "script/script_service.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_tables.h"
#include "world/terrain_worlds.h"

namespace MISSION_LOOP {

namespace {
// The runtime whose mission is running, or null. MakeMission sets it at its end and DestroyMission
// clears it before the parts go, so the static queries below return null or false for a mission
// half built or half taken down.
GAME_MISSION_RUNTIME*& Running() {
    static GAME_MISSION_RUNTIME* runtime = nullptr;
    return runtime;
}

// The owner of the shots FireShot fires: a plane's shots of no side, whose
// ends go to the debug log.
class LOGGED_SHOT_OWNER : public PROJTILE_OWNER {
public:
    int GetSide() override { return -1; }
    void OnTargetHit(INTERFACE_OBJECT& object) override {
        if (const auto* ground = dynamic_cast<const TERRAIN_WORLD::TRN_OBJECT*>(&object))
            DebugLogPrintf(nullptr, "Shot hit ground object %i (%s)\n", ground->Number(), object.ModelName());
        else
            DebugLogPrintf(nullptr, "Shot hit an object of type %i\n", object.GetObjectType());
    }
    void OnGroundImpact() override { DebugLogPrintf(nullptr, "Shot hit the ground\n"); }
    void OnProjectileSpent() override { DebugLogPrintf(nullptr, "Shot spent\n"); }
};

// One owner without state serves all these shots. It lasts to the program's end, so a shot in
// flight can keep a pointer to it.
LOGGED_SHOT_OWNER& ShotOwner() {
    static LOGGED_SHOT_OWNER owner;
    return owner;
}

// A rifle-calibre bullet with a tracer, alive for 5 s.
SHOT_RECORD BulletRecord(float speed) {
    SHOT_RECORD record;
    record.shooterType = 0;
    record.bodyFlags = PROJECTILE::kShotTracer;
    record.charge = 0.0005f;
    record.muzzleSpeed = speed;
    record.lifeSeconds = 5.0f;
    record.sizeA = 0.1f;
    record.sizeB = 1.6f;
    return record;
}

// A 30 kg rocket with an explosive charge, alive for 10 s.
PHYS_ROUND_BODY RocketBody(const VECTOR3& position, const VECTOR3& direction, float speed) {
    PHYS_ROUND_BODY body;
    // The world has z up and the body y up, so the last two parts change places: (1, 2, 3) becomes
    // (1, 3, 2). Position and direction must be swapped alike.
    const double at[3] = {position.x, position.z, position.y};
    const VECTOR3 along{direction.x, direction.z, direction.y};
    body.LaunchAtSpeed(kBodyRocket | kBodyExplosive, 30.0f, 500.0f, at, &along, speed);
    body.SetLifeTime(10.0f);
    return body;
}

}  // namespace

// Each tick the parts above (the planes) step first, then the bullets and
// shells in flight; each flying frame runs the flight's timers in its turn.
class GAME_MISSION_RUNTIME::TICKS : public TICK_OBJECTS, public FRAME_TIMERS {
public:
    explicit TICKS(GAME_MISSION_RUNTIME& runtime) : runtime_(runtime) {}
    void StepTick() override {
        for (TICK_OBJECTS* objects : runtime_.tickObjects_) objects->StepTick();
        // This object is made with the runtime, before any mission, so the stores may still be
        // null.
        if (runtime_.projectiles_ != nullptr)
            runtime_.projectiles_->StepTick();
        // Comes after the planes and the projectiles have stepped, so it follows all the hits of
        // this tick.
        if (runtime_.projectileWorld_ != nullptr)
            runtime_.projectileWorld_->FlushCraters();
    }
    void RunFrameTimers() override { runtime_.RunFlightTimers(); }

private:
    GAME_MISSION_RUNTIME& runtime_;
};

GAME_MISSION_RUNTIME::GAME_MISSION_RUNTIME(SETTINGS_SOURCE settings)
    : source_(settings), ticks_(std::make_unique<TICKS>(*this)) {}

GAME_MISSION_RUNTIME::~GAME_MISSION_RUNTIME() {
    // Another runtime may be the running one by now, and its pointer must stay.
    if (Running() == this)
        Running() = nullptr;
}

// Both side records of the scripts take the player's country (its side
// code, 0 "US" to 4 "JP"; -1 without a player).
void GAME_MISSION_RUNTIME::SetTickObjects(std::vector<TICK_OBJECTS*> objects) {
    // Null entries stand for nothing.
    tickObjects_.clear();
    for (TICK_OBJECTS* object : objects)
        if (object != nullptr)
            tickObjects_.push_back(object);
}

void GAME_MISSION_RUNTIME::SetTickObjects(TICK_OBJECTS* objects) {
    // A null pointer makes a list of one null, which the other overload reduces to an empty list.
    SetTickObjects(std::vector<TICK_OBJECTS*>{objects});
}

void GAME_MISSION_RUNTIME::FillScriptSides() {
    // An AI host has no player, so both records get -1 instead of the chosen side.
    const int side = settings_.aiHost ? -1 : settings_.chosenSide;
    for (int index = 0; index < 2; ++index) SCRIPT::MissionScripts().Side(index).side = side;
}

// The order matters: the mission comes before the parts that take its registry and cells, and the
// frame before the collisions and the player flight, which take its end state.
void GAME_MISSION_RUNTIME::MakeMission() {
    // A mission still present is taken down in full first, so calling this twice does not mix the
    // parts of two missions.
    if (mission_ != nullptr)
        DestroyMission();
    // Without a source the mission runs on default settings.
    settings_ = source_ != nullptr ? source_() : MISSION_SETTINGS();
    paused_ = false;
    missionStartMinutes_ = LocalTimeMinutes();
    nextPilotSave_ = NextPilotSave(0, settings_.session);
    services_.SetTerrain(settings_.terrain);
    SCRIPT::MissionScripts().OnMissionConstructed();
    mission_ = std::make_unique<::MISSION>(settings_, services_);
    RestoredPlaneFlag() = false;
    objectTypes_.CreateObjectTypeDescriptors();
    FillScriptSides();
    conditions_ = std::make_unique<MISSION_CONDITION_TABLE>(GAME::Use<CONDITION_WORLD>());
    frame_ = std::make_unique<MISSION_FRAME>(GAME::Use<MISSION_FLIGHT>());
    frame_->SetConditionTable(conditions_.get());
    frame_->SetStartOnShip(mission_->StartOnCarrier());
    // Without these subjects the pointer stays null and the three collision checks skip their
    // tests.
    if (GAME::IsInstalled<COLLISION_SUBJECTS>())
        collisions_ = std::make_unique<PLAYER_COLLISIONS>(
            GAME::Use<COLLISION_SUBJECTS>(), mission_->Registry(), mission_->GroundCells(), frame_->End());
    // Network steps need both an online session and the network service; otherwise the frame runs
    // without them.
    if (settings_.session && GAME::IsInstalled<MISSION_NETWORK>()) {
        network_ = std::make_unique<NETWORK_STEPS>(GAME::Use<MISSION_NETWORK>());
        frame_->SetNetworkSteps(network_.get());
    }
    EnterGroundObjects();
    projectileWorld_ = std::make_unique<WORLD_PROJECTILE_WORLD>();
    projectileWorld_->SetGroundObjects(&mission_->GroundCells());
    projectileWorld_->SetPlanes(&mission_->PlaneCells());
    projectiles_ = std::make_unique<LIVE_PROJECTILES>(mission_->Registry(), mission_->ObjectCells());
    // The same object serves as the frame's tick objects and its timers. It outlives the mission,
    // so DestroyMission must detach it from the frame.
    frame_->SetTickObjects(ticks_.get());
    frame_->SetFrameTimers(ticks_.get());
    frame_->BeginMission();
    keptTexts_.Clear();
    timedCalls_.Clear();
    timedCallsRun_ = 0;
    if (GAME::IsInstalled<FLIGHT_TIMER_WORLD>()) {
        timers_ = std::make_unique<FLIGHT_TIMERS>(GAME::Use<FLIGHT_TIMER_WORLD>());
        timers_->ScheduleMissionTimers(timedCalls_, 0);
    }
    if (GAME::IsInstalled<PLAYER_CONTROL_PLANE>())
        controls_ = std::make_unique<PLAYER_CONTROL_INPUT>(GAME::Use<PLAYER_CONTROL_PLANE>());
    StartPlayerFlight();
    if (IN_FLIGHT_MENUS* menus = GAME::Installed<IN_FLIGHT_MENUS>())
        menus->MissionStarted();
    worldTimeDue_ = false;
    if (const GAME_DEF* definition = CurrentGameDef()) {
        worldTime_.InitFromGame(GAME::Use<WORLD_CLOCK>(), *definition, settings_.session);
        worldTimeDue_ = true;
        // Zero makes the first frame's check succeed at once.
        nextWorldTime_ = 0;
    }
    AddDebugTextEvents();
    Running() = this;
    // Shots asked for before there was a mission wait in this list, already normalised, and are
    // fired now that the stores exist.
    for (const SHOT& shot : pendingShots_) Fire(shot);
    pendingShots_.clear();
}

PLAYER_FLIGHT* GAME_MISSION_RUNTIME::RunningPlayerFlight() {
    return Running() != nullptr ? Running()->PlayerFlight() : nullptr;
}

FLIGHT_END_STATE* GAME_MISSION_RUNTIME::RunningFlightEnd() {
    // Points into the frame, so it is valid only until the mission ends; fetch it again rather
    // than keep it.
    return Running() != nullptr && Running()->frame_ != nullptr ? &Running()->frame_->End() : nullptr;
}

MISSION_CONDITION_TABLE* GAME_MISSION_RUNTIME::RunningConditions() {
    return Running() != nullptr ? Running()->conditions_.get() : nullptr;
}

LIVE_PROJECTILES* GAME_MISSION_RUNTIME::RunningProjectiles() {
    return Running() != nullptr ? Running()->Projectiles() : nullptr;
}

const PILOT_EFFECTS* GAME_MISSION_RUNTIME::RunningPilotEffects() {
    return Running() != nullptr && Running()->controls_ != nullptr ? &Running()->controls_->Effects()
                                                                   : nullptr;
}

namespace {
// Shared by the whole program and untouched by making or ending a mission: once marked, it stays
// until ClearNoFreePlace.
bool& NoFreePlaceFlag() {
    static bool flag = false;
    return flag;
}
}  // namespace

bool GAME_MISSION_RUNTIME::NoFreePlace() {
    return NoFreePlaceFlag();
}

void GAME_MISSION_RUNTIME::ClearNoFreePlace() {
    NoFreePlaceFlag() = false;
}

void GAME_MISSION_RUNTIME::MarkNoFreePlace() {
    NoFreePlaceFlag() = true;
}

bool GAME_MISSION_RUNTIME::RunningFlightActive() {
    return Running() != nullptr && Running()->frame_ != nullptr && Running()->frame_->FlightActive() != 0;
}

bool GAME_MISSION_RUNTIME::RunningGhost() {
    return Running() != nullptr && Running()->frame_ != nullptr && Running()->frame_->End().ghost != 0;
}

void GAME_MISSION_RUNTIME::StartPlayerFlight() {
    if (!GAME::IsInstalled<PLAYER_PLANES>())
        return;
    PLAYER_PLANES& planes = GAME::Use<PLAYER_PLANES>();
    // The flight works on the frame's end state, so it has to be dropped before the frame is.
    playerFlight_ = std::make_unique<PLAYER_FLIGHT>(planes, frame_->End());
    playerFlight_->SetMission(mission_.get());
    // An AI host keeps the flight object, but no plane is started for it.
    if (settings_.aiHost)
        return;
    // A failed start is only logged; the mission goes on without a player's plane.
    if (!playerFlight_->StartPlayerFlight(mission_->PlaneType(), mission_->Side(), false))
        DebugLogPrintf(nullptr, "No player's plane of type %i at its start\n", mission_->PlaneType());
}

void GAME_MISSION_RUNTIME::EndPlayerFlights() {
    if (playerFlight_ == nullptr)
        return;
    PLAYER_PLANES& planes = GAME::Use<PLAYER_PLANES>();
    // Ends the flight only when its result is still open and the player is in a plane. A settled
    // result is left as it is.
    if (frame_->End().resultSettled == 0 && planes.PlayerObject() != nullptr && planes.PlayerIsPlane())
        playerFlight_->EndPlayerFlight(PLAYER_FLIGHT::MissionEndCode(planes.FlightEndPlayer().flightState),
                                       nullptr);
    playerFlight_.reset();
}

// The world's ground objects stand still: placed in their cells once.
void GAME_MISSION_RUNTIME::EnterGroundObjects() {
    // The true enters an object in the registry and the false in LeaveGroundObjects takes it out
    // again, so the two methods must walk the same list.
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        mission_->Registry().AddGroundObject(*object, true);
        // This class bit, 0x20, lies in both the contact mask 0x1BE0 and the blast mask 0x13E0, so
        // both kinds of query find the object.
        object->cellNode.category = AREA_CATEGORY::kSceneObject;
        const VECTOR3 p = object->Position();
        mission_->GroundCells().Place(object->cellNode, p.x, p.y);
    }
}

void GAME_MISSION_RUNTIME::LeaveGroundObjects() {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        mission_->Registry().AddGroundObject(*object, false);
        mission_->GroundCells().Remove(object->cellNode);
    }
}

bool GAME_MISSION_RUNTIME::FireShot(const VECTOR3& position, const VECTOR3& direction, float speed,
                                    bool rocket) {
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Also rejects a length that is NaN, so the division below has a usable divisor.
    if (!(length > 0.0f))
        return false;
    // The direction is scaled to length 1, as the speed is given apart: (0, 3, 4) becomes (0, 0.6,
    // 0.8).
    const SHOT shot{position, VECTOR3{direction.x / length, direction.y / length, direction.z / length},
                    speed, rocket};
    if (projectiles_ != nullptr)
        Fire(shot);
    else
        pendingShots_.push_back(shot);
    // True also for a shot that waits for the next mission.
    return true;
}

bool GAME_MISSION_RUNTIME::FirePlaneRound(const PHYS_SIMPLE_BODY& body, PROJTILE_OWNER* owner,
                                          int shooterType, int shotMode) {
    // Unlike FireShot, a round without a mission is refused and not kept for later.
    if (projectiles_ == nullptr)
        return false;
    projectiles_->Add(std::make_unique<PROJECTILE>(*projectileWorld_, body, owner, shooterType, shotMode));
    return true;
}

bool GAME_MISSION_RUNTIME::FireGroundShell(PROJTILE_OWNER* owner, const VECTOR3& position,
                                           const VECTOR3& direction, const VECTOR3& baseVelocity,
                                           const SHOT_RECORD& record) {
    // Refused without a mission, as a plane's round is.
    if (projectiles_ == nullptr)
        return false;
    projectiles_->Add(
        std::make_unique<PROJECTILE>(*projectileWorld_, owner, position, direction, baseVelocity, record));
    return true;
}

PROJECTILE_WORLD* GAME_MISSION_RUNTIME::StoresWorld() {
    // The projectile world is handed out only while there is a store for the projectiles that use
    // it.
    return projectiles_ != nullptr ? projectileWorld_.get() : nullptr;
}

// Uses both stores without a check, so callers must make sure that they exist.
void GAME_MISSION_RUNTIME::Fire(const SHOT& shot) {
    if (shot.rocket) {
        projectiles_->Add(std::make_unique<ROCKET>(*projectileWorld_,
                                                   RocketBody(shot.position, shot.direction, shot.speed),
                                                   &ShotOwner(), nullptr, 0, 0));
        return;
    }
    projectiles_->Add(std::make_unique<PROJECTILE>(*projectileWorld_, &ShotOwner(), shot.position,
                                                   shot.direction, VECTOR3{0, 0, 0},
                                                   BulletRecord(shot.speed)));
}

bool GAME_MISSION_RUNTIME::LeaveMission() {
    DestroyDynamicMissions();
    // Only the key capture stops here. The mission and its frame stay until DestroyMission, and
    // the result is false in every case.
    if (frame_ != nullptr)
        frame_->StopKeyCapture();
    return false;
}

void GAME_MISSION_RUNTIME::CheckPlayerPlaneCollisions() {
    // The collisions are made after the frame and dropped before it, so the frame exists whenever
    // they do.
    if (collisions_ != nullptr)
        collisions_->CheckPlayerPlaneCollisions(frame_->FlightActive() != 0);
}

// The film's frame and the states of what it records come first in every
// tick, with or without a player's object and while ghosting.
void GAME_MISSION_RUNTIME::CheckPlayerGroundCollisions() {
    if (films_ != nullptr)
        films_->StepTicks(1);
    if (collisions_ != nullptr)
        collisions_->CheckPlayerGroundCollisions();
}

void GAME_MISSION_RUNTIME::CheckProjectileProximity() {
    if (collisions_ != nullptr)
        collisions_->CheckProjectileProximity();
}

void GAME_MISSION_RUNTIME::RestartMission() {
    if (mission_ == nullptr)
        return;
    mission_->Restart();
    // Read again after the restart and before BeginMission, as at the mission's making.
    frame_->SetStartOnShip(mission_->StartOnCarrier());
    frame_->BeginMission();
    StartPlayerFlight();
}

bool GAME_MISSION_RUNTIME::StartsOnShip() const {
    return mission_ != nullptr && mission_->StartOnCarrier();
}

bool GAME_MISSION_RUNTIME::MoveToCarrierStart() {
    // The ships are asked for only when there is a flight and the mission starts on a carrier.
    return playerFlight_ != nullptr && StartsOnShip() &&
           playerFlight_->MoveToCarrierStart(services_.ActiveShips());
}

bool GAME_MISSION_RUNTIME::PlacePlayerAtStart(bool air) {
    if (playerFlight_ != nullptr)
        return playerFlight_->PlaceAtStart(air);
    // Without a player flight the planes service places the player directly; without that service
    // too, the result is false.
    return GAME::IsInstalled<PLAYER_PLANES>() && GAME::Use<PLAYER_PLANES>().PlaceForStart(air);
}

// Runs the mission from its start again while keeping the mission, frame and registry objects. The
// scripts stop first and run again last, when the planes are reset and the ground objects stand.
void GAME_MISSION_RUNTIME::ResetToStart() {
    if (mission_ == nullptr)
        return;
    SCRIPT::MSN_SCRIPT& scripts = SCRIPT::MissionScripts();
    if (scripts.Active())
        scripts.StopAll();
    // False here, where DestroyMission passes true: the mission itself remains.
    scripts.OnMissionDestroyed(false);
    // The conditions the scripts started go with them; the new run starts its own.
    conditions_->StopAll();
    // The shots, rockets and bombs in flight go before the planes that fired them.
    if (projectiles_ != nullptr)
        projectiles_->Clear();
    for (TICK_OBJECTS* objects : tickObjects_) objects->ResetMission();
    RestoreGroundObjects();
    scripts.OnMissionConstructed();
    keptTexts_.Clear();
    services_.RunMissionScript();
    DebugLogPrintf(nullptr, "Mission set back to its start\n");
}

// Every ground object stands again, but those whose value carries the
// keep-as-is bit.
void GAME_MISSION_RUNTIME::RestoreGroundObjects() {
    constexpr int kKeepBit = 0x2000000;
    const int score = TERRAIN_WORLD::BuildingRules().score;
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        // The product needs 64 bits: the keep bit alone, 33554432, times a score of 100 is over
        // 3.3 billion, more than an int holds. A score of 100 leaves the value unchanged.
        const int value = static_cast<int>(static_cast<long long>(object->Type().value) * score / 100);
        if ((value & kKeepBit) == 0)
            object->ApplyDamage(0, 0, 0);
    }
}

// The mission's debug texts: a message is logged, an error kept on screen
// for 10 s of real time.
void GAME_MISSION_RUNTIME::AddDebugTextEvents() {
    // Both handlers are registered under this runtime, so DestroyMission can remove them with one
    // call. They capture the pointer and must not outlive it.
    GAME::EVENTS::Add(GAME_LOG::kDebugMessageEvent, this, &keptTexts_,
                      [this](int) { keptTexts_.OnDebugMessage(GAME_LOG::RaisedDebugText()); });
    GAME::EVENTS::Add(GAME_LOG::kDebugErrorEvent, this, &keptTexts_, [this](int) {
        keptTexts_.OnDebugError(GAME_LOG::RaisedDebugText(), GAME::GAME_TIME::RealNow());
    });
}

// Parts go before what they refer to: collisions before the frame and the cells, projectiles
// before their world, ground objects out of the registry before the mission that holds it.
void GAME_MISSION_RUNTIME::DestroyMission() {
    if (mission_ == nullptr)
        return;
    GAME::EVENTS::RemoveAllOf(this);
    // Logged now, while the frame still has its counts.
    DebugLogPrintf(nullptr, "Mission ended: %u frames, %u ticks, %u timed calls\n", frame_->FramesRun(),
                   frame_->TicksRun(), timedCallsRun_);
    StopFilm();
    SCRIPT::MissionScripts().OnMissionDestroyed(true);
    if (Running() == this)
        Running() = nullptr;
    conditions_->StopAll();
    // The frame may outlive this call when it is retired below, so its pointers to parts that go
    // now are cleared first.
    frame_->SetConditionTable(nullptr);
    frame_->SetTickObjects(nullptr);
    frame_->SetFrameTimers(nullptr);
    // Needs the frame's end state and the player's object, so it comes before both are gone.
    EndPlayerFlights();
    for (TICK_OBJECTS* objects : tickObjects_) objects->EndMission();
    // A player's plane out of the world (between two flights) goes too.
    if (GAME::IsInstalled<PLAYER_PLANES>())
        GAME::Use<PLAYER_PLANES>().DeletePlayerObject();
    collisions_.reset();
    // The projectiles were built on a reference to the projectile world, so they go first.
    projectiles_.reset();
    projectileWorld_.reset();
    LeaveGroundObjects();
    // Taken down from within its own step (the steps after the flight hand
    // over to the screens), the frame goes once that step has returned.
    if (inStep_) {
        retiredFrame_ = std::move(frame_);
        // The frame was given a pointer to these network steps, so they are kept as long as it is.
        // After the moves the resets below find null and do nothing.
        retiredNetwork_ = std::move(network_);
    }
    frame_.reset();
    network_.reset();
    timedCalls_.Clear();
    timers_.reset();
    controls_.reset();
    keptTexts_.Clear();
    conditions_.reset();
    objectTypes_.DeleteObjectTypeDescriptors();
    mission_.reset();
    // The frame clock stops with its mission: until the next one starts it,
    // the network session's creation queue makes nothing.
    GAME::GAME_TIME::Stop();
}

void GAME_MISSION_RUNTIME::UnloadWorldOrMission() {
    if (mission_ != nullptr)
        DestroyMission();
    else
        GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
}

MISSION_RUNTIME::STEP GAME_MISSION_RUNTIME::MissionStep() {
    // Null tells the caller that there is nothing to step.
    return mission_ != nullptr ? &GAME_MISSION_RUNTIME::RunStep : nullptr;
}

void GAME_MISSION_RUNTIME::RunStep() {
    GAME_MISSION_RUNTIME* runtime = Running();
    if (runtime == nullptr || runtime->frame_ == nullptr)
        return;
    // A frame that ends the flight sends what it bundled too.
    const bool flying = runtime->frame_->StepIs(&MISSION_FRAME::UpdateMissionFrame);
    // Tells DestroyMission that the frame is on the call stack, so that it retires the frame
    // instead of deleting it under its own running method.
    runtime->inStep_ = true;
    runtime->frame_->RunMissionStep();
    runtime->inStep_ = false;
    // The step has returned, so a frame and network steps retired during it can now be deleted.
    runtime->retiredFrame_.reset();
    runtime->retiredNetwork_.reset();
    // The step may have ended the mission, and then the frame and the other parts used below are
    // gone.
    if (Running() != runtime)
        return;
    // Flying online, the session's frame (the states the frame queued, the
    // remote objects' creations) goes each frame with the keep-alive.
    if (runtime->network_ != nullptr &&
        (flying || runtime->frame_->StepIs(&MISSION_FRAME::UpdateMissionFrame)))
        GAME::Use<MISSION_NETWORK>().PollKeepAlive();
    // The film steps in the ticks' ground checks and closes when the
    // mission's flying ends.
    if (runtime->films_ != nullptr && !runtime->frame_->HasStep())
        runtime->StopFilm();
    // Without a tick nothing has moved, so the objects stay in their cells.
    if (runtime->frame_->LastTicks() > 0)
        runtime->bins_.RebinMovingObjects(runtime->mission_->Registry(), runtime->mission_->PlaneCells(),
                                          runtime->mission_->GroundCells(), runtime->frame_->TickTime());
    runtime->UpdateWorldTime();
    runtime->PilotSaveTimer();
    if (SCRIPT::MissionScripts().Active())
        SCRIPT::MissionScripts().RunScripts();
}

// Each unpaused mission frame (flying, and the result and continue steps,
// which run the frame too) runs the due timed calls at the tick time, the
// kept texts down and then the flight's timers with the status line, before
// the frame's drawing is flushed.
void GAME_MISSION_RUNTIME::RunFlightTimers() {
    if (paused_)
        return;
    // A flight's first frame (its frames counted afresh) starts its timers anew.
    if (timers_ != nullptr && frame_->NormalFrames() == 1)
        timers_->ResetFlight();
    const auto now = static_cast<std::uint32_t>(frame_->TickTime());
    // The total is kept for the log line at the mission's end.
    timedCallsRun_ += static_cast<std::uint32_t>(timedCalls_.RunDue(now));
    // The time passed is whole ticks times the tick length, so a frame without a tick counts as 0
    // ms.
    const std::int32_t t = frame_->LastTicks() * MISSION_FRAME::kTickMilliseconds;
    // The texts run down before the timers' update, which is given the texts still standing.
    keptTexts_.RunDown(t, GAME::GAME_TIME::RealNow());
    if (timers_ != nullptr)
        timers_->Update(t, frame_->TickTime(), frame_->End(), frame_->End().exitText,
                        {keptTexts_.DebugError(), keptTexts_.Timed(), keptTexts_.SilentTimed()});
}

// Paused, the keys are dispatched but the controls rest: the rates the held
// keys add are dropped, so the end of the pause does not apply them at once.
void GAME_MISSION_RUNTIME::ProcessPlayerControls() {
    if (controls_ == nullptr || frame_ == nullptr)
        return;
    if (paused_)
        controls_->State().keyRates = {};
    else
        controls_->ProcessPlayerControls(GAME::GAME_TIME::GetFrameTime(), frame_->TickTime());
}

// The pilot file is saved a minute apart online, 10 s apart offline.
void GAME_MISSION_RUNTIME::PilotSaveTimer() {
    const auto now = static_cast<std::uint32_t>(frame_->TickTime());
    // The signed difference stays right when the 32-bit time wraps: now 5 and due 0xFFFFFFF0 give
    // 21, which is due. Now 100 and due 10100 give -10000, which is not.
    if (static_cast<std::int32_t>(now - nextPilotSave_) < 0)
        return;
    if (GAME::IsInstalled<PILOT_RECORDS>())
        GAME::Use<PILOT_RECORDS>().SavePilot();
    // Counted from now, not from the time that was due, so a late save is not followed by a quick
    // second one. It moves on even when no pilot records are installed.
    nextPilotSave_ = NextPilotSave(now, settings_.session);
}

void GAME_MISSION_RUNTIME::TogglePause() {
    // An online session cannot be paused.
    if (mission_ == nullptr || settings_.session)
        return;
    paused_ = !paused_;
    frame_->SetPaused(paused_);
    DebugLogPrintf(nullptr, "Mission %s at tick %u\n", paused_ ? "paused" : "resumed", frame_->TicksRun());
    const bool sounds = GAME::IsInstalled<VIEW_COMMAND_HOST>();
    if (paused_) {
        // The keys are captured for the length of the pause; resuming and LeaveMission both stop
        // that.
        frame_->StartKeyCapture();
        if (sounds)
            MuteSounds(GAME::Use<VIEW_COMMAND_HOST>(), 0);
        return;
    }
    frame_->StopKeyCapture();
    // The frame clock is started again with the mission's tick length, and the view commands' host
    // is told of the restart below.
    GAME::GAME_TIME::Start(MISSION_FRAME::kTickMilliseconds);
    if (sounds) {
        MuteSounds(GAME::Use<VIEW_COMMAND_HOST>(), 1);
        GAME::Use<VIEW_COMMAND_HOST>().RecordClockRestart();
    }
}

void GAME_MISSION_RUNTIME::StartFilmRecording() {
    if (mission_ == nullptr || !GAME::IsInstalled<FILM_RECORDER>())
        return;
    // Made at the first recording and kept when a mission ends, so the list of films carries over
    // to the next mission.
    if (films_ == nullptr)
        films_ = std::make_unique<FILM_RECORDING>(GAME::Use<FILM_RECORDER>());
    // The time was taken when the mission was made, so films started later in the same mission
    // share it.
    films_->SetMissionStart(missionStartMinutes_);
    films_->StartFilmRecording();
}

void GAME_MISSION_RUNTIME::RenameCurrentFilm(const std::string& text, int key) {
    if (films_ != nullptr)
        films_->RenameCurrentFilm(text, key);
}

void GAME_MISSION_RUNTIME::StopFilm() {
    if (films_ != nullptr)
        films_->StopFilmRecording();
}

int GAME_MISSION_RUNTIME::RecordedFilms() {
    return films_ != nullptr ? static_cast<int>(films_->Films().size()) : 0;
}

std::vector<RECORDED_FILM> GAME_MISSION_RUNTIME::RecordedFilmList() {
    // Returned by value, so the caller's list does not change with later recordings. Before the
    // first recording it is empty.
    return films_ != nullptr ? films_->Films() : std::vector<RECORDED_FILM>();
}

void GAME_MISSION_RUNTIME::ClearRecordedFilms() {
    if (films_ != nullptr)
        films_->ClearFilms();
}

// The first update comes with the mission's first frame, the next ones
// each period of tick time later.
void GAME_MISSION_RUNTIME::UpdateWorldTime() {
    if (!worldTimeDue_ || frame_->TickTime() < nextWorldTime_)
        return;
    const std::uint32_t next =
        worldTime_.UpdateTimer(GAME::Use<WORLD_CLOCK>(), static_cast<std::uint32_t>(frame_->TickTime()));
    // A next time of 0 means that no further update follows, and the check above then returns for
    // the rest of the mission.
    worldTimeDue_ = next != 0;
    nextWorldTime_ = static_cast<std::int32_t>(next);
}

}  // namespace MISSION_LOOP
