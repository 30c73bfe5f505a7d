#include "sortie/film/program_film_recorder.h"

#include <utility>

#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "defs/camp_alliances.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "defs/game_definitions.h"
#include "defs/plane_types.h"
#include "film/writer/film_writer.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_flight.h"
#include "mission/records/pilot_file.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_record.h"
#include "planes/core/player_plane.h"
#include "prefs/game_config.h"
#include "sortie/film/film_world_values.h"
#include "sortie/film/program_film_world.h"

namespace SORTIE {

namespace {

PROGRAM_FILM_RECORDER* gRecording = nullptr;

}  // namespace

PROGRAM_FILM_RECORDER::PROGRAM_FILM_RECORDER(PLAYER_SOURCE player, FILM_WORLD* world, FOLDER_SOURCE folder)
    : player_(std::move(player)), world_(world), folder_(std::move(folder)) {}

PROGRAM_FILM_RECORDER::~PROGRAM_FILM_RECORDER() {
    EndFilm();
}

PROGRAM_FILM_RECORDER* PROGRAM_FILM_RECORDER::Recording() {
    return gRecording;
}

FILM::LIVE_WORLD PROGRAM_FILM_RECORDER::Gather(bool movingOnly) {
    FILM::LIVE_WORLD world;
    if (world_ != nullptr)
        world_->Gather(world, movingOnly);
    return world;
}

void PROGRAM_FILM_RECORDER::PlaneBorn(const void* key, const FILM::PLANE_SAMPLE& plane) {
    if (writer_ != nullptr)
        objects_.PlaneBorn(*writer_, key, plane);
}

void PROGRAM_FILM_RECORDER::PlaneGone(const void* key, const FILM::PLANE_SAMPLE& plane) {
    if (writer_ != nullptr)
        objects_.PlaneGone(*writer_, key, plane);
}

void PROGRAM_FILM_RECORDER::ParachuterBorn(const void* key, const FILM::PARACHUTER_SAMPLE& parachuter) {
    if (writer_ != nullptr)
        objects_.ParachuterBorn(*writer_, key, parachuter);
}

void PROGRAM_FILM_RECORDER::ParachuterGone(const void* key, const FILM::PARACHUTER_SAMPLE& parachuter) {
    if (writer_ != nullptr)
        objects_.ParachuterGone(*writer_, key, parachuter);
}

void PROGRAM_FILM_RECORDER::ShipBorn(const void* key, const FILM::SHIP_SAMPLE& ship) {
    if (writer_ != nullptr)
        objects_.ShipBorn(*writer_, key, ship);
}

void PROGRAM_FILM_RECORDER::ShipGone(const void* key, const FILM::SHIP_SAMPLE& ship) {
    if (writer_ != nullptr)
        objects_.ShipGone(*writer_, key, ship);
}

void PROGRAM_FILM_RECORDER::UnitBorn(const FILM::LIVE_UNIT& unit) {
    if (writer_ != nullptr)
        objects_.UnitBorn(*writer_, unit);
}

void PROGRAM_FILM_RECORDER::UnitGone(const void* key, const FILM::UNIT_SAMPLE& unit) {
    if (writer_ != nullptr)
        objects_.UnitGone(*writer_, key, unit);
}

void PROGRAM_FILM_RECORDER::TrainBorn(const void* key, const FILM::TRAIN_SAMPLE& train) {
    if (writer_ != nullptr)
        objects_.TrainBorn(*writer_, key, train);
}

void PROGRAM_FILM_RECORDER::TrainGone(const void* key, const FILM::TRAIN_SAMPLE& train) {
    if (writer_ != nullptr)
        objects_.TrainGone(*writer_, key, train);
}

void PROGRAM_FILM_RECORDER::WreckChanged(const FILM::LIVE_WRECK& wreck, bool present) {
    if (writer_ != nullptr)
        FILM::LIVE_OBJECTS::WriteWreck(*writer_, wreck, present);
}

bool PROGRAM_FILM_RECORDER::PlayerNameParts(FILM_NAME_PARTS& parts) {
    FILM::PLANE_SAMPLE plane;
    return player_ != nullptr && player_(plane, parts);
}

std::string PROGRAM_FILM_RECORDER::GameName() {
    std::string name;
    if (GAME::IsInstalled<GAME_DEFINITIONS>())
        GAME::Use<GAME_DEFINITIONS>().GameName(name);
    return name;
}

std::string PROGRAM_FILM_RECORDER::FilmFolder() {
    return folder_ != nullptr ? folder_() : std::string();
}

int PROGRAM_FILM_RECORDER::Terrain() {
    return GAME::IsInstalled<GAME_DEFINITIONS>() ? GAME::Use<GAME_DEFINITIONS>().GameDefinitionTerrain() : 0;
}

bool PROGRAM_FILM_RECORDER::PlayerIsGhost() {
    return MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost();
}

std::time_t PROGRAM_FILM_RECORDER::Now() {
    return std::time(nullptr);
}

bool PROGRAM_FILM_RECORDER::BeginFilm(const std::string& path, bool parachutist) {
    EndFilm();
    FILM_NAME_PARTS parts;
    plane_ = FILM::PLANE_SAMPLE();
    if (player_ == nullptr || !player_(plane_, parts))
        return false;
    const std::time_t now = Now();
    const int terrain = Terrain();
    writer_ = std::make_unique<FILM::WRITER>();
    if (!writer_->Open(path, terrain, now, true) || !writer_->IsOpen()) {
        writer_.reset();
        return false;
    }
    FILM::SetRecorder(writer_.get());
    gRecording = this;
    writer_->WriteWorldHeader(FilmWorldValues(CurrentGameDef(), now));
    const FILM::LIVE_WORLD world = Gather(false);
    objects_.WriteScenesAndShips(*writer_, world);
    writer_->WriteRec11(!parachutist);
    plane_.player = true;
    planeNumber_ = parachutist ? -1 : writer_->WritePlaneBirth(plane_);
    // A ghost's film opens with the ghost look.
    if (!parachutist && PlayerIsGhost())
        writer_->WriteRec105();
    // Under the canopy the player's own parachutist is born in the plane's
    // place, before everything else that lives.
    if (parachutist)
        for (const auto& parachuter : world.parachuters)
            if (parachuter.sample.playerOwn)
                objects_.ParachuterBorn(*writer_, parachuter.key, parachuter.sample);
    objects_.WriteOtherBirths(*writer_, world);
    // The view the film opens in; its changes follow as they are made.
    const int viewMode = COCKPIT::View().mode;
    writer_->WriteViewMode(viewMode, viewMode);
    // In the turret view, the turret it looks from (15: none).
    if (viewMode == COCKPIT::VIEW_TURRET) {
        const int turret = COCKPIT::View().turretIndex & 0x0F;
        writer_->WriteTargetSelect(turret, turret);
    }
    objects_.WriteGround(*writer_, world);
    if (world_ != nullptr)
        world_->FilmWeaponsInFlight();
    objects_.WriteWrecks(*writer_, world);
    return true;
}

void PROGRAM_FILM_RECORDER::StepFilm() {
    if (writer_ == nullptr)
        return;
    writer_->NextFrame();
    FILM_NAME_PARTS parts;
    if (planeNumber_ >= 0 && player_(plane_, parts))
        writer_->WritePlaneState(planeNumber_, plane_, false, false);
    if (world_ != nullptr)
        objects_.WriteStates(*writer_, Gather(true));
}

bool PROGRAM_FILM_RECORDER::FilmFailed() {
    return writer_ != nullptr && writer_->Failed();
}

void PROGRAM_FILM_RECORDER::EndFilm() {
    if (writer_ == nullptr)
        return;
    // Everything recorded dies with its final state, so the film ends as
    // the flight did rather than with objects left hanging.
    if (planeNumber_ >= 0)
        writer_->WritePlaneDeath(planeNumber_, plane_, true);
    planeNumber_ = -1;
    objects_.WriteDeaths(*writer_, Gather(true));
    writer_->Finish("");
    FILM::SetRecorder(nullptr);
    if (gRecording == this)
        gRecording = nullptr;
    writer_.reset();
}

namespace {

std::string FilmPlaneTypeName(const PLANES::PLANE& plane) {
    const PLANES::PLANE_TYPE_RECORD& record = plane.TypeInfo().record;
    if (record.shortName != nullptr && record.shortName[0] != '\0')
        return record.shortName;
    return record.displayName != nullptr ? record.displayName : "";
}

}  // namespace

// The player's plane as a film records it, from the flight's player's
// object: without the flight's parts there is none. The owner is the
// current pilot's name, or the plane's own owner name without any (the AI
// host's); the type is the player's plane's, or the chosen one before a
// plane is made (the side and type the player chose for the flight).
bool RecordedPlayer(const PILOT_FILE* pilot, int chosenSide, int chosenPlane, FILM::PLANE_SAMPLE& plane,
                    FILM_NAME_PARTS& parts) {
    if (!GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().PlayerExists())
        return false;
    const int side = chosenSide;
    if (const CAMP_ALLIANCES* camps = CampNameTable(); camps != nullptr && camps->CampName(side) != nullptr)
        parts.side = camps->CampName(side);
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (pilot != nullptr && pilot->name[0] != '\0')
        parts.owner = pilot->name.data();
    else if (GameConfig().pilotName[0] != '\0' || player == nullptr)
        parts.owner = GameConfig().pilotName;
    else
        parts.owner = player->GetOwnerName();
    // Hanging under the canopy after a bail-out the player is a parachutist
    // (a recorder without the player's planes, as in its tests, has a plane).
    MISSION_LOOP::PLAYER_PLANES* players = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>();
    parts.parachutist = players != nullptr && !players->PlayerIsPlane();
    int type = chosenPlane;
    if (player != nullptr) {
        // The film follows the player's plane as it flies.
        plane = FilmPlaneSample(*player);
        type = player->GetTypeIndex();
        parts.planeType = FilmPlaneTypeName(*player);
    } else if (PLANE_TYPES& types = GAME::Use<PLANE_TYPES>();
               type >= 0 && type < types.PlaneTypeCount() && types.PlaneTypeName(type) != nullptr) {
        parts.planeType = types.PlaneTypeName(type);
    }
    plane.typeIndex = type >= 0 ? type : 0;
    plane.camp = plane.defaultCamp = side;
    plane.ownerName = parts.owner;
    return true;
}

}  // namespace SORTIE
