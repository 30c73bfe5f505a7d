#include "testbed/state_probe.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "ai/framework/unit_views.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/displays/on_screen_instruments.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/layouts/layout_store.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "effects/particle_objects.h"
#include "flight/data/realism_options.h"
#include "hud/chat_log.h"
#include "hud/hosts/in_flight_map.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/map_markers.h"
#include "hud/map_view.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_condition_table.h"
#include "mission/core/mission_conditions.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/screen_modes.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/replayed_shots.h"
#include "mission/weapons/replayed_stores.h"
#include "mission/weapons/rocket.h"
#include "mission/weapons/torpedo.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "script/script_game.h"
#include "sky/clouds/weather.h"
#include "sky/game_sky.h"
#include "sky/rain/program_rain.h"
#include "sky/rain/rain_drawing.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"
#include "sound/sound_sources.h"
#include "testbed/json_line.h"
#include "testbed/screen_probe.h"
#include "testbed/sound_probe.h"
#include "world/atmosphere/world_weather.h"
#include "world/grids/radar_grid.h"
#include "world/objects/interface_object.h"
#include "world/objects/wind_sock.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_tables.h"

namespace TESTBED {

namespace {

constexpr double kDegrees = 57.29577951308232;

JSON_LINE Line(int frame, const char* kind) {
    JSON_LINE line;
    line.Whole("frame", frame).Text("kind", kind);
    return line;
}

void AddVector(JSON_LINE& line, const char* name, const VECTOR3& v) {
    const double values[3] = {v.x, v.y, v.z};
    line.Numbers(name, values, 3);
}

const COCKPIT::CBN_DRAW_CNTRL* CockpitController() {
    // The probe runs in any state of the program; outside a flight no view has a cockpit.
    COCKPIT::VIEW_HOST* view = GAME::Installed<COCKPIT::VIEW_HOST>();
    if (view == nullptr)
        return nullptr;
    OBJECT* model = view->CockpitModel();
    if (model == nullptr)
        return nullptr;
    OBJECT::CONTROLLERS found;
    model->CollectControllers(COCKPIT::CBN_DRAW_CNTRL::kTypeName, found);
    return found.IsEmpty() ? nullptr : static_cast<const COCKPIT::CBN_DRAW_CNTRL*>(found[0]);
}

void AddGaugeLines(int frame, std::vector<std::string>& lines) {
    const COCKPIT::CBN_DRAW_CNTRL* draw = CockpitController();
    COCKPIT::VIEW_HOST* view = GAME::Installed<COCKPIT::VIEW_HOST>();
    const COCKPIT::COCKPIT_DESCR* descr = view != nullptr ? view->Cockpit() : nullptr;
    if (draw == nullptr || descr == nullptr)
        return;
    for (int id = COCKPIT::CBN_DRAW_CNTRL::kFirstGauge; id <= COCKPIT::CBN_DRAW_CNTRL::kLastGauge; ++id) {
        const COCKPIT::CBN_DRAW_CNTRL::SHOWN_GAUGE& shown = draw->ShownGauge(id);
        if (!shown.set)
            continue;
        const COCKPIT::COCKPIT_GAUGE_DESCR& record = descr->gauges[shown.record];
        lines.push_back(Line(frame, "gauge")
                            .Whole("id", id)
                            .Text("name", GaugeName(id))
                            .Whole("record", shown.record)
                            .Number("value", shown.value)
                            .Number("angle", shown.angle)
                            .Number("reads", COCKPIT::CBN_DRAW_CNTRL::GaugeReading(record, shown.angle))
                            .Whole("frames", draw->Frames())
                            .Done());
    }
}

// The outside view's on-screen instruments once made: each slot's kind
// (-1 empty), shown and large.
void AddInstrumentsLine(int frame, std::vector<std::string>& lines) {
    const COCKPIT::ON_SCREEN_INSTRUMENTS* instruments = COCKPIT::MadeProgramInstruments();
    if (instruments == nullptr)
        return;
    std::string kinds;
    for (int slot = 0; slot < COCKPIT::kInstrumentSlots; ++slot)
        kinds += (slot > 0 ? "," : "") + std::to_string(instruments->GetInstrumentSlotKind(slot));
    lines.push_back(Line(frame, "instruments")
                        .Text("slots", kinds)
                        .Flag("shown", instruments->Shown())
                        .Flag("large", instruments->Large())
                        .Done());
}

std::string ViewLine(int frame) {
    const MATRIX4& m = COCKPIT::LastViewMatrix();
    const COCKPIT::VIEW_TRANSFORM& transform = COCKPIT::MissionViewTransform();
    const float scale = transform.projection.m[1][1];
    JSON_LINE line = Line(frame, "view");
    line.Whole("mode", COCKPIT::View().mode);
    line.Whole("screenMode", FLIGHT_KEYS::ProgramScreenModes().Mode());
    // The in-flight map while screen mode 2 shows it: the map scale and the
    // airfield under the pointer (-1 none).
    if (HUD::InFlightMap() != nullptr)
        line.Whole("mapScale", MAPI::MapState().scale).Whole("mapAirfield", HUD::HoveredMapAirfield());
    // The server's marks the in-flight maps hold, once any came: the small
    // map's contacts and the big map's object marks.
    if (!MAPI::ContactMarkers().empty() || !MAPI::ObjectMarkers().empty())
        line.Whole("mapContacts", static_cast<int>(MAPI::ContactMarkers().size()))
            .Whole("mapMarks", static_cast<int>(MAPI::ObjectMarkers().size()));
    // The message log's page while screen mode 5 shows it: its current list
    // and how far that list is scrolled back.
    if (HUD::MissionChatLogPageOpen() && HUD::MissionChatLogIfMade() != nullptr) {
        const CHAT_LOG& log = *HUD::MissionChatLogIfMade();
        line.Whole("logList", log.CurrentRing()).Whole("logScroll", log.Ring(log.CurrentRing()).scroll);
    }
    AddVector(line, "camera", VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]});
    AddVector(line, "forward", VECTOR3{m.m[1][0], m.m[1][1], m.m[1][2]});
    line.Number("fov", scale > 0.0f ? 2.0 * std::atan(1.0 / scale) * kDegrees : 0.0);
    line.Number("far", COCKPIT::PublishedFarPlane());
    const INTERFACE_OBJECT* target = COCKPIT::View().target;
    // Where the viewed object is drawn (in a played film, the replayed one).
    if (target != nullptr && target->Model() != nullptr)
        AddVector(line, "target", target->ModelPosition());
    // The second object the view refers to: the padlock's target, a chased plane.
    const INTERFACE_OBJECT* second = COCKPIT::View().second;
    line.Flag("padlocked", COCKPIT::View().Padlocked());
    // The free camera turned towards the viewed object.
    line.Flag("lookAtTarget", COCKPIT::View().lookAtTarget);
    if (second != nullptr && second->Model() != nullptr)
        AddVector(line, "second", second->ModelPosition());
    line.Flag("onPlayer", target != nullptr && target == PLANES::PLAYER_PLANE::Current())
        .Flag("onParachutist", target != nullptr && target->IsParachuter() != 0);
    // The turret view's gunner position and whether the world's turret
    // scene draws the viewed object's model.
    const TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    const OBJECT* turretModel = world != nullptr ? world->TurretSceneObject() : nullptr;
    // The distant-object markers (planes' and tanks' grey squares) of the last frame.
    line.Whole("distantMarkers", COCKPIT::DistantMarkersDrawn());
    line.Whole("turretIndex", COCKPIT::View().turretIndex)
        .Flag("turretScene", turretModel != nullptr && target != nullptr && turretModel == target->Model());
    return line.Done();
}

// The weather and the sky: the clouds' kind, the view factor, how deep the
// camera is in a layered deck and which layers the scene shows, the sun's
// direction and whether it is above the horizon, the stars and the horizon
// haze drawn (with the haze textures made), the sun glare's strength, the
// world clock's hour and minute,
// whether the player's plane is inside a cloud, the rain, the wind's speed and
// the wind at the player's plane.
std::string SkyLine(int frame) {
    const SKY::WORLD_WEATHER_STATE& weather = SKY::WorldWeather();
    const SKY::SKY_FRAME_REPORT& report = SKY::SkyFrameReport();
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    JSON_LINE line = Line(frame, "sky");
    line.Whole("clouds", weather.CloudsType())
        .Number("viewFactor", weather.ViewDistanceFactor())
        .Number("immersion", weather.Immersion().immersion)
        .Flag("aboveClouds", weather.Immersion().above != 0)
        .Whole("layers", report.layersShown)
        .Whole("cloudsShown", report.cloudsShown)
        .Whole("cloudLayersDrawn", report.cloudsDrawn)
        .Flag("hazeDrawn", report.hazeDrawn != 0)
        .Whole("hazeTextures", report.hazeTextures)
        .Number("glare", report.glare);
    AddVector(line, "sun", SKY::SkyLight().SunDirection);
    line.Flag("sunUp", SKY::SkyGlobals().sunAboveHorizon);
    if (const SKY::GAME_WORLD_CLOCK* clock = SKY::ProgramClock()) {
        AddVector(line, "moon", clock->MoonObject().direction);
        line.Flag("moonUp", clock->MoonObject().visible != 0);
        line.Whole("hour", clock->Time().hour).Whole("minute", clock->Time().minute);
    }
    line.Whole("skyLayers", report.skyLayers)
        .Flag("sunShown", report.sunShown != 0)
        .Flag("moonShown", report.moonShown != 0)
        .Whole("moonPhase", report.moonPhase)
        .Number("eclipse", SKY::SkyLight().EclipseAmount)
        .Flag("underlayAfterSun", report.underlayAfterSun != 0)
        .Whole("stars", report.starsDrawn)
        .Flag("playerInClouds", player != nullptr && player->InClouds())
        .Whole("rainStreaks", SKY::ProgramRain() != nullptr ? SKY::ProgramRain()->StreaksDrawn() : 0)
        .Flag("rain", SKY::SkyLight().RainHaze != 0);
    // The flight's wind model (tools without the weather interface: none).
    if (WORLD_WEATHER* wind = GAME::Installed<WORLD_WEATHER>()) {
        line.Number("windSpeed", wind->WindStrengthLimit());
        // The wind where the player's plane is, bent along the ground below it.
        if (player != nullptr)
            AddVector(line, "playerWind", wind->WindAt(player->GetPosition()));
    }
    return line.Done();
}

// The computer units the flight displays list: each with its class, name,
// side and health, who struck its last counted hit (when known), where its
// object stands and the z of its up axis (1: level); a unit without an
// object in the world has no place.
void AddUnitLines(int frame, std::vector<std::string>& lines) {
    AI::UNIT_VIEWS* views = GAME::Installed<AI::UNIT_VIEWS>();
    if (views == nullptr)
        return;
    static const std::pair<AI::UNIT_CLASS, const char*> kClasses[] = {
        {AI::UNIT_CLASS::TANK, "tank"},
        {AI::UNIT_CLASS::SHIP, "ship"},
        {AI::UNIT_CLASS::TRAIN, "train"},
        {AI::UNIT_CLASS::ROAD_VEHICLE, "roadVehicle"},
        {AI::UNIT_CLASS::SOLDIER, "soldier"}};
    for (const auto& [unitClass, name] : kClasses) {
        std::vector<AI::UNIT_VIEW> units;
        views->ActiveUnits(unitClass, units);
        for (const AI::UNIT_VIEW& unit : units) {
            JSON_LINE line = Line(frame, "unit");
            line.Text("class", name)
                .Text("name", unit.name)
                .Whole("side", unit.side)
                .Whole("health", unit.healthPercent);
            if (unit.attackerSide >= 0)
                line.Whole("attackerSide", unit.attackerSide).Flag("attackerPlayer", unit.attackerPlayer);
            if (unit.object != nullptr && unit.object->Model() != nullptr) {
                const MATRIX4& m = unit.object->Model()->localMatrix;
                AddVector(line, "position", VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]});
                line.Number("upZ", m.m[2][2]);
            }
            lines.push_back(line.Done());
        }
    }
}

// Each sound source playing, newest first: its tag (most owners tag a
// source with its sound number) and where it
// sounds from (none for one at the listener).
void AddSoundLines(int frame, std::vector<std::string>& lines) {
    for (const GAME::SOUND::SOURCE* source = GAME::SOUND::FirstSource(); source != nullptr;
         source = source->next) {
        JSON_LINE line = Line(frame, "soundSource");
        line.Whole("tag", source->tag);
        if (source->position != nullptr)
            AddVector(line, "position", *source->position);
        lines.push_back(line.Done());
    }
}

// The key store once started: each context's scheme and its bindings.
std::string KeysLine(int frame) {
    namespace STORE = GAME::KEYBOARD_LAYOUT;
    JSON_LINE line = Line(frame, "keys");
    const char* contexts[STORE::kContexts] = {"flight", "map", "film"};
    for (int c = 0; c < STORE::kContexts; ++c) {
        line.Text((std::string(contexts[c]) + "Scheme").c_str(), STORE::SchemeName(c));
        line.Whole((std::string(contexts[c]) + "Bindings").c_str(),
                   STORE::CountRecords(STORE::LiveLayout(c)));
    }
    return line.Flag("clean", STORE::IsClean()).Done();
}

std::string MissionLine(int frame) {
    const GAME::GAME_TIME::STATE& clock = GAME::GAME_TIME::State();
    JSON_LINE line = Line(frame, "mission");
    line.Flag("clockRunning", clock.started != 0)
        .Whole("frameCounter", clock.frameCounter)
        .Whole("frameTime", clock.frameTime);
    // The player's flight: how it ends and its countdowns (milliseconds,
    // running while above 0).
    if (const MISSION_LOOP::FLIGHT_END_STATE* end = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd())
        line.Whole("flightEndCode", end->code)
            .Flag("resultSettled", end->resultSettled != 0)
            .Whole("exitCountdown", end->exitCountdown)
            .Whole("leaveCountdown", end->leaveCountdown)
            .Whole("crashReason", end->crashReason)
            .Flag("ghost", end->ghost != 0);
    // Outside a mission no conditions are kept.
    if (CONDITION_WORLD* installed = GAME::Installed<CONDITION_WORLD>()) {
        CONDITION_WORLD& world = *installed;
        line.Whole("gameTime", world.GameTime())
            .Whole("planesDestroyed", world.PlanesDestroyed())
            .Whole("tanksDestroyed", world.TanksDestroyed())
            .Whole("buildingsDestroyed", world.BuildingsDestroyed())
            .Whole("carrierHits", world.CarrierHits());
        // The script hosts of the player's altitude and speed (-1 without a plane).
        if (SCRIPT_GAME* game = GAME::Installed<SCRIPT_GAME>())
            line.Whole("scriptPlayerAltitude", game->PlayerAltitude())
                .Whole("scriptPlayerSpeed", game->PlayerSpeed());
        // The polls that found each started condition true (ids 1-34).
        if (const MISSION_CONDITION_TABLE* table = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningConditions()) {
            double counts[MISSION_CONDITIONS::kLastId];
            for (int id = MISSION_CONDITIONS::kFirstId; id <= MISSION_CONDITIONS::kLastId; ++id)
                counts[id - 1] = table->Count(id);
            line.Numbers("conditionCounts", counts, MISSION_CONDITIONS::kLastId);
        }
        if (const CONDITION_PLANE* player = world.PlayerPlane()) {
            line.Number("playerIndicatedAirspeed", player->indicatedAirspeed)
                .Number("playerTrueAirspeed", player->trueAirspeed)
                .Number("playerAltitudeAboveGround", player->altitudeAboveGround)
                .Whole("playerFlightState", player->flightState)
                .Number("playerThrottle", player->throttle)
                .Flag("playerEnginesRunning", player->enginesRunning);
        }
    }
    return line.Done();
}

// The current game definition: its terrain beside the loaded one, its realism
// level and, for each of its three option sets (arcade, intermediate,
// realistic), the set's level, damage switches and limits; the mission
// choices its extra parameters gave.
std::string DefinitionLine(int frame, const GAME_DEF& definition) {
    JSON_LINE line = Line(frame, "definition");
    line.Text("name", definition.name.c_str())
        .Whole("type", definition.type)
        .Whole("terrain", definition.terrain)
        .Whole("loadedTerrain", TERRAIN_WORLD::WorldTables().terrain)
        .Whole("physicsLevel", definition.physicsLevel);
    constexpr int kSets = 3;
    PLN_PHYS_OPTIONS sets[kSets];
    for (int s = 0; s < kSets; ++s) sets[s].Unpack(definition.physics[s]);
    const auto add = [&](const char* name, auto field) {
        double values[kSets];
        for (int s = 0; s < kSets; ++s) values[s] = static_cast<double>(sets[s].*field);
        line.Numbers(name, values, kSets);
    };
    add("setLevels", &PLN_PHYS_OPTIONS::level);
    add("trimmers", &PLN_PHYS_OPTIONS::trimmers);
    add("gearOverspeedDamage", &PLN_PHYS_OPTIONS::gearOverspeedDamage);
    add("gForceHullDamage", &PLN_PHYS_OPTIONS::gForceHullDamage);
    add("overspeedHullDamage", &PLN_PHYS_OPTIONS::overspeedHullDamage);
    add("touchDownSpeedLimit", &PLN_PHYS_OPTIONS::touchDownSpeedLimit);
    add("taxiingSpeedLimit", &PLN_PHYS_OPTIONS::taxiingSpeedLimit);
    add("gForce", &PLN_PHYS_OPTIONS::gForce);
    add("overspeed", &PLN_PHYS_OPTIONS::overspeed);
    const UI::MISSION_EXTRA_PARAMS& extra = UI::MissionExtraParams();
    line.Flag("extraParams", definition.hasExtraParams != 0)
        .Text("camp", extra.Camp.c_str())
        .Whole("difficulty", extra.Difficulty);
    return line.Done();
}

int TakenGunners(const PLANES::PLANE& plane) {
    int taken = 0;
    for (int i = 0; i < plane.Gunners().Count(); ++i) taken += plane.Gunners().PositionTaken(i) ? 1 : 0;
    return taken;
}

}  // namespace

const char* GaugeName(int id) {
    switch (id) {
        case 200:
            return "airspeed";
        case 203:
            return "altimeter";
        case 204:
            return "altimeterThousands";
        case 205:
            return "altimeterTenThousands";
        case 206:
            return "climb";
        case 207:
        case 208:
            return "heading";
        case 209:
            return "bank";
        case 210:
            return "pitch";
        case 211:
            return "sideslip";
        case 212:
            return "rotation";
        case 213:
            return "flaps";
        case 214:
        case 215:
            return "fuel";
        case 216:
        case 217:
        case 218:
        case 219:
            return "power";
        case 220:
        case 221:
        case 222:
        case 223:
            return "throttle";
        case 230:
        case 231:
        case 232:
        case 233:
            return "temperature";
        case 246:
            return "load";
        default:
            return "";
    }
}

std::string PlaneLine(int frame, const PLANES::PLANE& plane) {
    JSON_LINE line = Line(frame, "plane");
    line.Text("name", plane.GetName())
        .Whole("side", plane.GetSide())
        .Flag("human", plane.IsHuman())
        .Flag("player", &plane == PLANES::PLAYER_PLANE::Current())
        // The plane's start airfield (-1 none).
        .Whole("airfield", plane.Airfield() != nullptr ? plane.Airfield()->id : -1);
    AddVector(line, "position", plane.GetPosition());
    AddVector(line, "velocity", plane.GetVelocity());
    line.Number("pitch", plane.attitude.pitchAngle)
        .Number("heading", plane.attitude.heading)
        .Number("bank", plane.attitude.bank)
        .Number("trueAirspeed", plane.trueAirspeed)
        .Number("indicatedAirspeed", plane.indicatedAirspeed)
        .Number("height", plane.worldPosition[1])
        .Number("heightAboveGround", plane.heightAboveGround)
        .Number("condition", plane.condition)
        .Number("pilotHealth", plane.pilotHealth)
        .Whole("injury", plane.GetInjuryPercent())
        .Whole("crewAlive", plane.crewAlive)
        .Flag("engineRunning", plane.IsEngineRunning(0))
        .Number("throttle", plane.GetThrottle(0))
        .Number("wheelBrake", plane.wheelBrake)
        .Number("rpm", plane.engineRpmAverage)
        .Number("thrust", plane.thrust)
        .Number("fuelShare", plane.fuel * plane.fuelCapacityInv)
        .Number("fuel", plane.fuel)
        .Number("storesMass", plane.rackLoadMass[0] + plane.rackLoadMass[1] + plane.rackLoadMass[2])
        .Whole("convergence", plane.group1Convergence)
        .Whole("gear", plane.gearPosition)
        .Whole("gearMotion", plane.gearMotion)
        .Whole("flapStage", plane.flapStage)
        .Whole("flightState", plane.flightState)
        .Whole("stateFlags", plane.stateFlags)
        .Whole("brokenSections", plane.brokenSectionMask)
        .Whole("attackers", static_cast<long long>(plane.Attackers().size()))
        // Gunner positions the player works by hand (their computer gunners rest).
        .Whole("gunnersTaken", TakenGunners(plane))
        .Whole("lastHitDamage", plane.GetLastHitDamage())
        .Whole("steps", plane.stepCount)
        .Text("task", plane.TopTaskName() != nullptr ? plane.TopTaskName() : "");
    // The realism options the flight model runs under.
    const PLN_PHYS_OPTIONS& options = plane;
    line.Whole("realismLevel", options.level)
        .Whole("gForceHullDamage", options.gForceHullDamage)
        .Number("gForce", options.gForce);
    return line.Done();
}

// Each anti-aircraft site of the terrain: its gun's aim and the shells it fired.
void AddSiteLines(int frame, std::vector<std::string>& lines) {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        const auto* site = dynamic_cast<const TERRAIN_WORLD::ANTIAIRCRAFT*>(object.get());
        if (site == nullptr)
            continue;
        JSON_LINE line = Line(frame, "aaSite");
        line.Whole("number", site->Number()).Whole("gunKind", site->Kind()).Whole("camp", site->Camp());
        AddVector(line, "position", site->Position());
        line.Whole("shells", static_cast<long long>(site->ShellsFired()))
            .Number("turn", site->TurnAngle() * kDegrees)
            .Number("elevation", site->ElevationAngle() * kDegrees)
            .Flag("gunOn", site->GunOn());
        // Its scene's air-raid siren: the guns firing and the sound playing (0 silent).
        if (const TERRAIN_WORLD::TRN_SCENE* scene = site->Scene())
            line.Whole("sirenGuns", scene->sirenCount).Whole("siren", scene->sirenSoundNumber);
        lines.push_back(line.Done());
    }
}

// Each floating airfield (its id, side, state, place and whether the
// server's ship places made it) and each ship radar of the radar grid.
void AddDeckAndShipRadarLines(int frame, std::vector<std::string>& lines) {
    for (const auto& airfield : TERRAIN_WORLD::Airfields()) {
        const auto* deck = dynamic_cast<const TERRAIN_WORLD::FLOAT_AF*>(airfield.get());
        if (deck == nullptr)
            continue;
        JSON_LINE line = Line(frame, "floatAirfield");
        line.Whole("id", deck->id).Whole("camp", deck->camp).Whole("state", deck->state);
        AddVector(line, "position", deck->origin);
        line.Flag("serverPlaced", deck->serverPlaced);
        lines.push_back(line.Done());
    }
    const VEX_RADAR_GRID* grid = CurrentRadarGrid();
    if (grid == nullptr)
        return;
    for (const auto& radar : grid->Radars()) {
        if (radar->kind != VEX_RADAR::kShip)
            continue;
        JSON_LINE line = Line(frame, "shipRadar");
        line.Whole("owner", radar->owner)
            .Whole("camp", radar->camp)
            .Number("range", radar->range)
            .Number("x", radar->x)
            .Number("y", radar->y)
            .Flag("active", radar->active);
        lines.push_back(line.Done());
    }
}

// Each ground object of the terrain that took damage (the others stand as
// made): its type, place, damage against its strength and whether it lies
// in ruins.
void AddDamagedObjectLines(int frame, std::vector<std::string>& lines) {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        if (object->Damage() <= 0.0f && !object->IsDestroyed())
            continue;
        JSON_LINE line = Line(frame, "groundObject");
        line.Whole("number", object->Number())
            .Text("type", object->Type().name)
            .Whole("camp", object->Camp());
        AddVector(line, "position", object->Position());
        line.Number("damage", object->Damage())
            .Whole("strength", object->ScaledStrength())
            .Flag("destroyed", object->IsDestroyed());
        lines.push_back(line.Done());
    }
}

// Each wind sock of the terrain: the wind at it now, the speed its last
// sample gave, and where its sock points as drawn (the rudder's forward in
// the world): the heading in degrees from east, anticlockwise, and the droop
// below the level in degrees.
void AddWindSockLines(int frame, std::vector<std::string>& lines) {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        if (object->Type().objectClass != TERRAIN_WORLD::TRN_OBJECT::kWindSock || object->Model() == nullptr)
            continue;
        OBJECT::CONTROLLERS found;
        object->Model()->CollectControllers("WIND_SOCK_DRAW_CNTRL", found);
        const auto* sock = found.IsEmpty() ? nullptr : static_cast<const WIND_SOCK_DRAW_CNTRL*>(found[0]);
        JSON_LINE line = Line(frame, "windSock");
        line.Whole("number", object->Number());
        const VECTOR3 wind = WeatherWindAt(object->Position());
        line.Number("windX", wind.x)
            .Number("windY", wind.y)
            .Flag("rudder", sock != nullptr && sock->Rudder());
        if (sock != nullptr && sock->Rudder() != nullptr) {
            MATRIX4 world;
            sock->Rudder()->GetWorldMatrix(world);
            const float(*m)[4] = world.m;
            constexpr double kDegrees = 57.29577951308232;
            double heading = std::atan2(m[1][1], m[1][0]) * kDegrees;
            if (heading < 0.0)
                heading += 360.0;
            line.Number("sampledSpeed", sock->WindSpeed())
                .Number("heading", heading)
                .Number("droop", std::asin(std::fmax(-1.0f, std::fmin(1.0f, m[1][2]))) * kDegrees);
        }
        lines.push_back(line.Done());
    }
}

// A played film's bullets and shells while it has any: how many, what the
// tracer passes drew of them in the last frame, and the nearest's place.
void AddFilmShotsLine(int frame, std::vector<std::string>& lines) {
    const REPLAYED_SHOTS* shots = REPLAYED_SHOTS::Playing();
    if (shots == nullptr || (shots->Count() == 0 && shots->LastDrawn().streaks == 0))
        return;
    JSON_LINE line = Line(frame, "filmShots");
    line.Whole("shots", shots->Count())
        .Whole("tracerModels", shots->LastDrawn().models)
        .Whole("streaks", shots->LastDrawn().streaks);
    const REPLAYED_SHOT* nearest = nullptr;
    for (const REPLAYED_SHOT& shot : shots->Shots())
        if (shot.CameraDistance() >= 0.0f &&
            (nearest == nullptr || shot.CameraDistance() < nearest->CameraDistance()))
            nearest = &shot;
    if (nearest != nullptr) {
        AddVector(line, "nearest", nearest->WorldPosition());
        line.Number("nearestDistance", nearest->CameraDistance());
    }
    lines.push_back(line.Done());
}

// A played film's rockets, bombs, drop tanks and torpedoes while it has
// any: how many of each and of their models shown, and the lowest one's
// place and its model's.
void AddFilmStoresLine(int frame, std::vector<std::string>& lines) {
    const REPLAYED_STORES* stores = REPLAYED_STORES::Playing();
    if (stores == nullptr || stores->Count() == 0)
        return;
    JSON_LINE line = Line(frame, "filmStores");
    line.Whole("rockets", stores->Count(WEAPON_FILM_KIND::ROCKET))
        .Whole("bombs", stores->Count(WEAPON_FILM_KIND::BOMB))
        .Whole("dropTanks", stores->Count(WEAPON_FILM_KIND::DROP_TANK))
        .Whole("torpedoes", stores->Count(WEAPON_FILM_KIND::TORPEDO))
        .Whole("shown", stores->Models().Shown());
    const REPLAYED_STORE* lowest = nullptr;
    for (const REPLAYED_STORE& store : stores->Stores())
        if (lowest == nullptr || store.WorldPosition().z < lowest->WorldPosition().z)
            lowest = &store;
    AddVector(line, "lowest", lowest->WorldPosition());
    if (VECTOR3 model; stores->Models().ModelPosition(lowest->Kind(), lowest->Number(), model))
        AddVector(line, "lowestModel", model);
    lines.push_back(line.Done());
}

// Each particle effect standing free in the world (the engine effects: hits'
// bursts, splashes, explosions): its effect id, where it stands, the
// particles it holds and the vertices its last draw handed to the renderer.
void AddEffectLines(int frame, std::vector<std::string>& lines) {
    const TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    if (world == nullptr)
        return;
    for (const OBJECT* object : world->MainScene().GetObjects()) {
        const auto* render = dynamic_cast<const EFFECTS::VEX_R_PARTICLE_SYSTEM*>(object->robject);
        if (render == nullptr || render->Instance() == nullptr)
            continue;
        const float(*m)[4] = object->localMatrix.m;
        JSON_LINE line = Line(frame, "effect");
        line.Whole("id", render->EffectId());
        AddVector(line, "position", VECTOR3{m[3][0], m[3][1], m[3][2]});
        lines.push_back(line.Whole("particles", render->Instance()->LiveParticles())
                            .Whole("drawnVertices", render->Instance()->LastVertexCount())
                            .Done());
    }
}

// The running mission's rockets, bombs, drop tanks and torpedoes in flight
// while it has any: how many of each and of their models shown.
void AddStoresLine(int frame, std::vector<std::string>& lines) {
    const LIVE_PROJECTILES* live = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningProjectiles();
    if (live == nullptr)
        return;
    int rockets = 0, bombs = 0, dropTanks = 0, torpedoes = 0, shown = 0;
    for (const auto& projectile : live->Live()) {
        const PROJTILE* p = projectile.get();
        if (const auto* bomb = dynamic_cast<const BOMB*>(p))
            ++(bomb->IsDropTank() ? dropTanks : bombs);
        else if (dynamic_cast<const ROCKET*>(p) != nullptr)
            ++rockets;
        else if (dynamic_cast<const TORPEDO*>(p) != nullptr)
            ++torpedoes;
        else
            continue;
        shown += p->IsShown() ? 1 : 0;
    }
    if (rockets + bombs + dropTanks + torpedoes == 0)
        return;
    lines.push_back(Line(frame, "stores")
                        .Whole("rockets", rockets)
                        .Whole("bombs", bombs)
                        .Whole("dropTanks", dropTanks)
                        .Whole("torpedoes", torpedoes)
                        .Whole("shown", shown)
                        .Done());
}

std::vector<std::string> ProbeLines(int frame) {
    std::vector<std::string> lines;
    for (const PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes())
        lines.push_back(PlaneLine(frame, *plane));
    lines.push_back(ViewLine(frame));
    AddGaugeLines(frame, lines);
    AddInstrumentsLine(frame, lines);
    AddSiteLines(frame, lines);
    AddDamagedObjectLines(frame, lines);
    AddWindSockLines(frame, lines);
    AddDeckAndShipRadarLines(frame, lines);
    AddFilmShotsLine(frame, lines);
    AddFilmStoresLine(frame, lines);
    AddStoresLine(frame, lines);
    AddEffectLines(frame, lines);
    AddUnitLines(frame, lines);
    AddSoundLines(frame, lines);
    if (SKY::WorldWeather().Built())
        lines.push_back(SkyLine(frame));
    lines.push_back(MissionLine(frame));
    if (const GAME_DEF* definition = CurrentGameDef())
        lines.push_back(DefinitionLine(frame, *definition));
    if (GAME::KEYBOARD_LAYOUT::Initialised())
        lines.push_back(KeysLine(frame));
    if (std::string screen = ScreenLine(frame); !screen.empty())
        lines.push_back(screen);
    lines.push_back(DisplayLine(frame));
    lines.push_back(SoundLine(frame));
    lines.push_back(EngineSoundLine(frame));
    return lines;
}

}  // namespace TESTBED
