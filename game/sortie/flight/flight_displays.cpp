/*
 * Draws the flight's two-dimensional displays each frame and logs their last values at the
 * mission's end. DrawFlightDisplays takes one of three ways: the map, a full page of help or
 * messages, or the normal texts with sights, radar and damage report. For the normal way, helpers
 * copy the state of the plane, settings, clock and network into plain input structs, from which
 * the cockpit code draws. Counters and last values kept at file scope are filled while drawing and
 * read back by LogFlightDisplays.
 */
#include "sortie/flight/flight_displays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/framework/unit_views.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/displays/damage_report.h"
#include "cockpit/displays/sights_radar.h"
#include "cockpit/film_or_live.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/hosts/program_takeoff_arrow.h"
#include "cockpit/view_state.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "controls/flight_commands.h"
#include "controls/flight_keys.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/key_help_pages.h"
#include "controls/key_tables.h"
#include "core/base/debug_log.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "flight/engines/engine_element.h"
#include "flight/stores/gun_element.h"
#include "hud/hosts/flight_hud.h"
#include "hud/hosts/in_flight_map.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/hosts/pause_text.h"
#include "hud/hosts/program_message_screens.h"
#include "hud/map_coords.h"
#include "hud/screen_messages.h"
#include "mission/network/chat_entry.h"
#include "mission/player/screen_modes.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/session/connection_status.h"
#include "net/session/session_times.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "prefs/flight_preferences.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "screen2d/managers/screen_flush.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/flight/flight_world_passes.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"

namespace SORTIE {

namespace {

constexpr float kIndicatedDensityFactor = 0.8161473f;
constexpr float kLowWarningHeight = 50.0f;
constexpr int kGunnerText = 214;

// One text object serves the whole run, made at first use, because the log later asks it for what
// it last showed.
COCKPIT::FLIGHT_INFO_TEXT& InfoText() {
    static COCKPIT::FLIGHT_INFO_TEXT text;
    return text;
}

// The damage-report and full-screen-radar settings (console variables).
int g_damageReport = 0;
int g_fullScreenRadar = 0;
int g_radarAutoRange = 1;
// Stays -1 until a damage report has been drawn, so the log tells "not drawn" from a count of
// lines.
int g_lastReportLines = -1;

unsigned g_describedFrames = 0;
int g_lastTexts = 0;
int g_lastTags = 0;
int g_radarAirfields = -1;
// The last projected convergence point, kept only so that it can be logged.
COCKPIT::SCREEN_PROJECTION g_convergence;
// The radar's side colours follow the side colours in the palette.
constexpr int kRadarSideColours = 33;

const PILOT_FILE* CurrentPilotRecord() {
    // The pilot records may not be installed, and there may be no current pilot; both cases give
    // null, which callers must expect.
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    return pilots != nullptr ? pilots->CurrentPilotFile() : nullptr;
}

int SpeedShown(const PLANES::PLANE& plane, const COCKPIT::FLIGHT_INFO_SETTINGS& settings) {
    // The air velocity in the plane's axes, (x, up, forward); backwards counts half.
    float forward = plane.bodyVelocity.z;
    // Flying backwards at 10 therefore counts as -5.
    if (forward < 0.0f)
        forward *= 0.5f;
    // Type 0 scales the speed with the square root of the air density: a quarter of the density
    // halves the reading. The floor at zero keeps the root from turning into a non-number.
    if (settings.airspeedType == 0)
        forward *= std::sqrt(std::max(0.0f, plane.airDensity * kIndicatedDensityFactor));
    // Metres per second become kilometres or miles per hour: 100 is shown as 360 or 224.
    return static_cast<int>(std::lround(forward * (settings.metric ? 3.6f : 2.236936f)));
}

int AltitudeShown(const PLANES::PLANE& plane, int altimeterType) {
    const float height = plane.GetPosition().z;
    // Type 0 measures from the height the plane started at, type 1 from the ground below and type
    // 2 from the world's zero. At z 500 after a start at 120, type 0 converts 380 and type 2
    // converts 500. An unknown type shows 0.
    switch (altimeterType) {
        case 0:
            return ConvertAltitude(height - plane.StartHeight());
        case 1:
            return ConvertAltitude(plane.HeightAboveGround());
        case 2:
            return ConvertAltitude(height);
        default:
            return 0;
    }
}

void FillEngines(const PLANES::PLANE& plane, COCKPIT::FLIGHT_INFO_VALUES& v) {
    // Held between 1 and 4, so a plane with no engines still reports one, with default values, and
    // a larger count cannot run the loop further.
    v.engineCount = std::clamp(static_cast<int>(plane.engineCount), 1, 4);
    for (int i = 0; i < v.engineCount; ++i) {
        const PLN_ENGINE* engine = plane.EngineAt(i);
        // A missing engine keeps its defaults but still counts, so the engines after it stay in
        // their own places.
        if (engine == nullptr)
            continue;
        v.engines[i].throttle = engine->GetThrottle();
        v.engines[i].running = engine->IsRunning();
        // A stopped engine shows 0 whatever its lever says; a running one at 0.756 shows 76.
        v.engines[i].powerPercent =
            engine->IsRunning() ? static_cast<int>(std::lround(engine->GetThrottle() * 100.0f)) : 0;
    }
}

int SchemeWord(int word) {
    const GAME_CONFIG& config = GameConfig();
    // A scheme outside 0 to 2 falls back to the first. The word itself is not checked, so callers
    // must pass a valid one.
    const int scheme = config.colourScheme >= 0 && config.colourScheme < 3 ? config.colourScheme : 0;
    return config.colourSchemes[scheme][word];
}

// The turret the player looks through: its gun's aim in model axes and its rounds.
COCKPIT::TURRET_TEXT PlaneTurretText(const PLANES::PLANE& plane, int index) {
    COCKPIT::TURRET_TEXT text;
    text.name = GAME::GameText(kGunnerText);
    // Turrets are counted from 0 in the code and from 1 on the screen.
    text.number = index + 1;
    text.guns = plane.Guns().GunnerCount();
    const PLANES::PLANE_GUNNERS& gunners = plane.Gunners();
    // A bad index still returns the name, number and gun count, but leaves the aim and rounds at
    // their defaults.
    if (index < 0 || index >= gunners.Count())
        return text;
    const PLANES::PLNGUN& gun = gunners.Gun(index);
    // Builds a unit vector from the stored sines and cosines: yaw 0 and pitch 0 give (0, 1, 0),
    // straight along the model's y axis.
    text.direction[0] = gun.sinYaw * gun.cosPitch;
    text.direction[1] = gun.cosYaw * gun.cosPitch;
    text.direction[2] = gun.sinPitch;
    text.ammunitionLimited = gun.Element().limitedAmmo != 0;
    text.rounds = gun.Element().ammo;
    return text;
}

// The sights of the player's plane in this view: its fixed guns aim in the
// front view, the bomb sight counts its bombs or cargo.
COCKPIT::SIGHT_STATE PlaneSights(const PLANES::PLANE& plane) {
    COCKPIT::SIGHT_STATE state;
    state.width = ScreenLayout().width;
    state.height = ScreenLayout().height;
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    state.viewMode = view.mode;
    state.turret = view.turret;
    state.cockpitPanel = view.cockpitPanel;
    state.sightColour = SchemeWord(1);
    state.fixedGuns = plane.Guns().FixedCount();
    // The bomb sight's sweep, the bombs left and the cargo aboard.
    state.sweep = view.bombSightSweep;
    // Running totals for the whole plane, not for a single rack.
    state.bombs = plane.bombTotal;
    state.rockets = plane.rocketTotal;
    state.torpedoes = plane.torpedoTotal;
    // The guns' convergence point ahead of the plane, seen from the cockpit panel.
    if (state.cockpitPanel) {
        // The point lies d along the nose from the model's position: with d 300 and forward (0, 1,
        // 0) it is 300 further in y.
        const VECTOR3 at = plane.ModelPosition();
        const VECTOR3 forward = plane.GetForward();
        const float d = static_cast<float>(plane.group1Convergence);
        const COCKPIT::SCREEN_PROJECTION point = COCKPIT::ProjectToScreen(
            VECTOR3{at.x + d * forward.x, at.y + d * forward.y, at.z + d * forward.z});
        state.convergenceX = point.x, state.convergenceY = point.y;
        // The screen place is stored even when the depth is out of range, so the flag must be read
        // before the coordinates are used. A depth of exactly 1 counts as not visible.
        state.convergenceVisible = point.depth >= 0.0f && point.depth < 1.0f;
        g_convergence = point;
    }
    state.cargoItems = plane.paratrooperCount;
    state.cargoKind = plane.cargoKind;
    state.infoFont = ScreenLayout().fontF;
    // The text is built only for turret views, as turretIndex picks a gunner there.
    if (state.turret)
        state.turretText = PlaneTurretText(plane, view.turretIndex);
    return state;
}

// The report's place: below the status lines of the information text.
COCKPIT::DAMAGE_REPORT_INPUT PlaneDamage(const PLANES::PLANE& plane, SCREEN_MANAGER& screen) {
    COCKPIT::DAMAGE_REPORT_INPUT input;
    input.root = &plane;
    input.strength = plane.GetStrength();
    input.flags = plane.stateFlags;
    input.engineCount = plane.engineCount;
    input.colour = SchemeWord(2);
    input.font = ScreenLayout().fontF;
    // Four text lines and three slightly taller ones are left free above the report. With a font
    // height of 10, h is 11 and y is 4 * 11 + 3 * 12 = 80.
    const int h = screen.GetFontHeight(ScreenLayout().fontF) + 1;
    input.y = 4 * h + 3 * (screen.GetFontHeight(input.font) + 2);
    return input;
}

// The radar around the player's plane in the front and bombardier views
// (the world's units are not listed yet: the plane and its heading).
void DrawPlaneRadar(SCREEN_MANAGER& screen, const PLANES::PLANE& plane) {
    // Kept between frames, so the radar can carry its own state from one drawing to the next.
    static COCKPIT::FULL_SCREEN_RADAR radar;
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // A turret view shows the radar whatever its mode number is.
    if (!FullScreenRadarOn() ||
        !(view.mode == COCKPIT::kViewModeFront || view.mode == COCKPIT::kViewModeBombardier || view.turret))
        return;
    COCKPIT::RADAR_VIEW radarView;
    radarView.width = ScreenLayout().width;
    radarView.height = ScreenLayout().height;
    const VECTOR3 forward = plane.GetForward();
    radarView.forwardX = forward.x, radarView.forwardY = forward.y;
    // With x first, the angle is 0 along +y and grows towards +x, as on a compass; 57.29578 turns
    // radians into degrees.
    const float heading = std::atan2(forward.x, forward.y) * 57.29578f;
    // A heading of -90 becomes 270. The remainder is needed after rounding: 359.7 rounds to 360,
    // which must be shown as 0.
    radarView.heading = static_cast<int>(std::lround(heading < 0.0f ? heading + 360.0f : heading)) % 360;
    radarView.autoRange = g_radarAutoRange != 0;
    const VECTOR3 position = plane.GetPosition();
    for (const auto& airfield : TERRAIN_WORLD::Airfields()) {
        COCKPIT::RADAR_AIRFIELD shown;
        // Offsets stay in world axes; the forward vector set above is what the radar has for
        // turning them.
        shown.dx = airfield->origin.x - position.x, shown.dy = airfield->origin.y - position.y;
        shown.radius = airfield->halfLength;
        const int side = airfield->camp;
        // A side outside 0 to 5 gets colour 15 instead of reading past the table. The palette
        // offset is added in either case, which makes that one 48.
        shown.colour = (side >= 0 && side < 6 ? GameConfig().sideColours[side] : 15) + kRadarSideColours;
        radarView.airfields.push_back(shown);
    }
    radar.Draw(screen, radarView);
    // Taken after Draw, which is when the radar knows how many airfields it showed.
    g_radarAirfields = radar.LastAirfields();
}

// The pages over the flight: the key help's overview (mode 3) and paged
// list (mode 4) of the flight keys, with the page keys' chords of the paged
// list's own keys, and the mission's message log (mode 5). False in the
// other modes.
constexpr int kKeyColumnsMode = 3;
constexpr int kKeyColumnsTitle = 0;
constexpr int kKeyPageTitle = 1;
unsigned g_helpFrames = 0;
unsigned g_logFrames = 0;

bool DrawFlightPage(int mode) {
    // Both help pages draw the same flight keys and groups; they differ in title and in being
    // shown as one overview or page by page.
    if (mode == kKeyColumnsMode) {
        GAME::DrawKeyHelpColumns(GAME::FlightKeyDefs(), GAME::kMissionKeyGroups, kKeyColumnsTitle);
    } else if (mode == GAME::kKeyPageScreenMode) {
        const auto* keys = GAME::KeyPageModeKeys().layout;
        // Without installed flight commands nobody can turn pages, so the first one is shown.
        const int page = GAME::IsInstalled<FLIGHT_COMMANDS>() ? GAME::Use<FLIGHT_COMMANDS>().KeyPage() : 0;
        GAME::DrawKeyHelpPage(GAME::FlightKeyDefs(), GAME::kMissionKeyGroups, kKeyPageTitle, page,
                              GAME::FindChordOfCommand(keys, 1014), GAME::FindChordOfCommand(keys, 1015));
    } else if (mode == GAME::kListScreenMode) {
        // Returns at once so that the counter below covers the key help only.
        HUD::DrawMissionChatLog();
        ++g_logFrames;
        return true;
    } else {
        return false;
    }
    ++g_helpFrames;
    return true;
}

}  // namespace

// The console is given the addresses of the two settings, so a typed value takes effect at the
// next frame that reads them. UnregisterFlightDisplayVariables is the counterpart and uses the
// same names.
void RegisterFlightDisplayVariables() {
    CONSOLE::RegisterVariable("damage_report", "shows the damage report of the player's plane",
                              CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&g_damageReport), 0, 0);
    CONSOLE::RegisterVariable("full_screen_radar", "shows the radar square in the front views",
                              CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&g_fullScreenRadar), 0, 0);
}

void UnregisterFlightDisplayVariables() {
    CONSOLE::UnregisterVariables("damage_report");
    CONSOLE::UnregisterVariables("full_screen_radar");
}

namespace {

// The seconds the film being recorded has run, from the first frame seen
// recording; -1 while none records.
int RecordingSeconds(std::uint32_t now) {
    static std::uint32_t started = 0;
    static bool recording = false;
    if (PROGRAM_FILM_RECORDER::Recording() == nullptr) {
        // Clearing the flag makes the next recording start again from 0.
        recording = false;
        return -1;
    }
    // The count starts at the first call that sees a recording, so the function has to be called
    // regularly and not just when the value is wanted.
    if (!recording)
        started = now, recording = true;
    // Whole seconds, rounded down: started at 5000 and now 7900 gives 2. Unsigned subtraction
    // stays right when the millisecond counter wraps.
    return static_cast<int>((now - started) / 1000u);
}

// Hundredths of a second since the game client was first seen connected
// (its time mark); -1 while there is none.
int OnlineHundredths(const NET::VNET* client, std::uint32_t now) {
    static const NET::VNET* marked = nullptr;
    static std::uint32_t mark = 0;
    // A change of client, to null included, sets a new mark, so a later connection counts from 0.
    // With the mark at 1000, a time of 3500 gives 250.
    if (client != marked)
        marked = client, mark = now;
    return client != nullptr ? static_cast<int>((now - mark) / 10u) : -1;
}

// The settings carry a bare pointer to the client's statistics, so this checks at build time that
// a reader taking kStatisticsWords words stays inside the array.
static_assert(std::tuple_size_v<decltype(NET::GAMER_CLIENT::statistics)> >=
              COCKPIT::FLIGHT_INFO_SETTINGS::kStatisticsWords);

// Online: the player's statistics, chat channels and time online from the
// game client and the chat entry.
int Clamped(std::uint64_t value) {
    // Counters too large for an int stay at INT32_MAX instead of turning negative.
    return static_cast<int>(std::min<std::uint64_t>(value, INT32_MAX));
}

// The session's traffic counters over their window, for the AI host's line.
void FillTraffic(COCKPIT::FLIGHT_INFO_SETTINGS& settings, NET::SESSION& session, std::uint32_t now) {
    // The time passed in must be the session's own clock, not the system milliseconds used for the
    // online time.
    settings.sentMessages = Clamped(session.Sent().Messages(now));
    settings.sentBytes = Clamped(session.Sent().Bytes(now));
    settings.receivedMessages = Clamped(session.Received().Messages(now));
    settings.receivedBytes = Clamped(session.Received().Bytes(now));
}

void FillOnlineSettings(COCKPIT::FLIGHT_INFO_SETTINGS& settings, const MISSION_LOOP::CHAT_ENTRY& chat) {
    NET::VNET* client = NET::VNET::Instance();
    // Called before the null test below on purpose: it has to see the missing client to forget the
    // old mark.
    settings.onlineHundredths = OnlineHundredths(client, GAME::SystemMilliseconds());
    // The style is read from the game texts once and kept for the rest of the run; a text that is
    // not a number gives 0.
    static const int channelStyle = std::atoi(GAME::GameText(998));
    settings.channelStyle = channelStyle;
    settings.channel = chat.ChatChannel();
    settings.channelMask = chat.PlayerFlags();
    // The chat channel fields are already set here, so they are valid offline as well, while the
    // online fields keep their defaults.
    if (client == nullptr)
        return;
    settings.online = true;
    settings.connectionLost = client->StopSending();
    // One cache for all frames, since the quality is worked out from what it remembers between
    // calls.
    static NET::CONNECTION_STATUS_CACHE quality;
    quality.GetConnectionQuality(client, GAME::GAME_TIME::Now(), settings.roundTrip, settings.link);
    FillTraffic(settings, *client, NET::SESSION_TIMES::Current().Now());
    if (const NET::GAMER_CLIENT* own = client->OwnGamerClient())
        settings.statistics = own->statistics.data();
}

}  // namespace

namespace {

std::string SideName(int side) {
    // A missing table or name becomes an empty text, since a std::string must not be built from
    // null.
    const CAMP_ALLIANCES* camps = CampNameTable();
    const char* name = camps != nullptr ? camps->CampName(side, true) : nullptr;
    return name != nullptr ? name : "";
}

std::string GridText(const VECTOR3& position) {
    // Without a map grid the coordinates have no text form, and the field is left empty.
    return MapGridAssigned() ? MapCoordToText(position) : "";
}

}  // namespace

// Finds the online tank the camera looks at in two steps: the target's address picks the unit
// view, and that view's mission id picks the record in the arena. Each failed step returns false
// before out is written, so out is filled only on success.
bool CameraTankLines(COCKPIT::FLIGHT_INFO_TANK& out) {
    const INTERFACE_OBJECT* target = COCKPIT::View().target;
    NET::VNET* client = NET::VNET::Instance();
    if (target == nullptr || client == nullptr || !GAME::IsInstalled<AI::UNIT_VIEWS>())
        return false;
    std::vector<AI::UNIT_VIEW> tanks;
    GAME::Use<AI::UNIT_VIEWS>().ActiveUnits(AI::UNIT_CLASS::TANK, tanks);
    const auto tank = std::find_if(tanks.begin(), tanks.end(),
                                   [target](const AI::UNIT_VIEW& unit) { return unit.object == target; });
    // A negative id marks a tank that has no mission record to look up.
    if (tank == tanks.end() || tank->missionId < 0)
        return false;
    const NET::MISSION_OBJECT_RECORD* record = client->Arena().FindMissionObject(tank->missionId);
    if (record == nullptr)
        return false;
    out.number = record->number;
    out.side = SideName(record->side);
    out.name = record->name;
    out.grid = GridText(target->ModelPosition());
    out.state = record->state;
    // The nearest scene is searched from the recorded position, while the tank's grid text above
    // uses the place of the drawn object.
    const VECTOR3 at{record->position[0], record->position[1], record->position[2]};
    const TERRAIN_WORLD::TRN_SCENE* scene = TERRAIN_WORLD::FindNearestScene(at, -1);
    out.nearScene = scene != nullptr;
    if (scene != nullptr) {
        out.sceneSide = SideName(scene->camp);
        // Scene names fill a field of up to 32 bytes and may lack an end mark, so the length is
        // bounded before copying.
        out.sceneName =
            scene->type != nullptr ? std::string(scene->type->name, strnlen(scene->type->name, 32)) : "";
        out.sceneGrid = GridText(scene->Centre());
    }
    return true;
}

bool RunDisplayModeKey(int command) {
    constexpr int kDisplayModeCommand = 303;
    // False tells the caller that the command was not this one and is still unhandled.
    if (command != kDisplayModeCommand)
        return false;
    FLIGHT_PREFERENCES& preferences = FlightPreferences();
    // Steps to the mode after the present one and stores it in the preferences, from which the
    // next frame's settings read it.
    preferences.SetWord(FLIGHT_PREFERENCES::kDisplayModeWord,
                        COCKPIT::NextDisplayMode(preferences.DisplayMode()));
    DebugLogPrintf(nullptr, "On-screen display mode: %d\n", preferences.DisplayMode());
    return true;
}

bool FullScreenRadarOn() {
    // The console variable wins over the pilot's choice and the game definition.
    if (g_fullScreenRadar != 0)
        return true;
    const PILOT_FILE* record = CurrentPilotRecord();
    const GAME_DEF* definition = CurrentGameDef();
    // Otherwise the pilot must have chosen the radar and the game definition must allow it. With
    // no definition the pilot's choice decides; with no pilot record the radar is off.
    return record != nullptr && record->fullScreenRadar != 0 &&
           (definition == nullptr || definition->radar != 0);
}

// Collects the part of the information text that does not depend on a plane. It also advances the
// recording and online timers through the functions it calls, so it is more than a plain read.
COCKPIT::FLIGHT_INFO_SETTINGS ProgramFlightInfoSettings(const MISSION_LOOP::CHAT_ENTRY& chat) {
    COCKPIT::FLIGHT_INFO_SETTINGS settings;
    const GAME_CONFIG& config = GameConfig();
    settings.metric = config.metric != 0;
    settings.displayMode = FlightPreferences().DisplayMode();
    settings.expanded = FlightPreferences().ExpandedData();
    // The altimeter and airspeed the pilot chose (the in-flight menu's data
    // page writes them); the defaults without a pilot record.
    if (const PILOT_FILE* record = CurrentPilotRecord()) {
        settings.altimeterType = record->altimeterMode;
        settings.airspeedType = record->airspeedKind;
    }
    // The same fallback as in SchemeWord: a scheme outside 0 to 2 uses the first.
    const int scheme = config.colourScheme >= 0 && config.colourScheme < 3 ? config.colourScheme : 0;
    settings.textColour = config.colourSchemes[scheme][0];
    settings.drawFps = StartOptions().drawFps != 0;
    settings.aiHost = StartOptions().aiHost != 0;
    settings.frameTime = GAME::GAME_TIME::GetFrameTime();
    settings.timeAcceleration = GAME::GAME_TIME::State().speedFactor;
    settings.minuteOfDay = COCKPIT::GetMinuteOfDay();
    settings.recordingSeconds = RecordingSeconds(GAME::SystemMilliseconds());
    settings.messageFont = ScreenLayout().loadingFont;
    FillOnlineSettings(settings, chat);
    return settings;
}

COCKPIT::FLIGHT_INFO_VALUES PlaneFlightInfo(const PLANES::PLANE& plane,
                                            const COCKPIT::FLIGHT_INFO_SETTINGS& settings) {
    COCKPIT::FLIGHT_INFO_VALUES v;
    v.speed = SpeedShown(plane, settings);
    v.altitude = AltitudeShown(plane, settings.altimeterType);
    // Warns only for a human's plane in flight state 1 or 2, and strictly below the limit: 49.9
    // warns and 50 does not.
    v.lowWarning = plane.IsHuman() && (plane.flightState == 1 || plane.flightState == 2) &&
                   plane.HeightAboveGround() < kLowWarningHeight;
    // Damage is what is missing from 100: strength 73.4 shows 27. The clamp keeps a strength of
    // 120 from showing negative damage.
    v.damage = static_cast<int>(std::lround(100.0f - std::clamp(plane.GetStrength(), 0.0f, 100.0f)));
    FillEngines(plane, v);
    // Movement is tested first, so gear still moving reads 1 even at full position. At rest it
    // reads 2 once the position has reached 1, and otherwise 0.
    v.gear = plane.gearMotion != 0 ? 1 : plane.GetGearPosition() >= 1.0f ? 2 : 0;
    v.wheelBrakePercent = static_cast<int>(std::lround(plane.wheelBrake * 100.0f));
    v.rudderPercent = static_cast<int>(std::lround(plane.yawInput * 100.0f));
    v.flapStage = plane.GetFlapStage();
    v.diveBrakesOut = plane.diveBrakesOut != 0;
    v.stall = plane.stalled != 0;
    v.loadFactor = plane.loadFactor;
    v.fuelLimited = true;
    v.fuelKilograms = plane.fuel;
    // The fraction is dropped before the conversion, while fuelKilograms above keeps it.
    v.fuel = ConvertWeight(static_cast<int>(plane.fuel), 0);
    return v;
}

void DrawFlightDisplays(int fpsTenths, const MISSION_LOOP::CHAT_ENTRY& chat, PROGRAM_PLANE_WORLD* planes) {
    // Comes before any early return, so the arrow is kept up to date under the map and the pages
    // too.
    COCKPIT::UpdateTakeOffArrow();
    if (HUD::InFlightMap() != nullptr) {
        // The map page hides the flight: its passes come before any other
        // screen drawing of the frame (the texture pass takes the queue
        // into the map), then the messages and the chat over it.
        HUD::DrawInFlightMap();
        HUD::MissionScreenMessages().Draw();
        HUD::DrawFlightHud();
        return;
    }
    // The world passes need no screen manager of this function's own, so they run before the test
    // for one and are drawn under everything that follows.
    DrawWorldPasses(planes);
    VEX_SCREEN_MANAGER* holder = GetVexScreenManager();
    SCREEN_MANAGER* screen = holder != nullptr ? holder->Processor() : nullptr;
    if (screen == nullptr)
        return;
    // A page covers the flight's texts: only the chat line over it.
    if (DrawFlightPage(FLIGHT_KEYS::ProgramScreenModes().Mode())) {
        HUD::DrawFlightHud();
        return;
    }
    g_lastTags = COCKPIT::DrawPlaneTagsAndMarkers(*screen);
    COCKPIT::FLIGHT_INFO_SETTINGS settings = ProgramFlightInfoSettings(chat);
    const PLANES::PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // A plane that exists but is not in the world is treated like none, and the camera's target is
    // described instead.
    if (plane != nullptr && plane->InWorld()) {
        settings.described = settings.playerDescribed = true;
        // The settings are complete by now, which matters because the speed and altitude are
        // converted according to them.
        const COCKPIT::FLIGHT_INFO_VALUES values = PlaneFlightInfo(*plane, settings);
        InfoText().Draw(*screen, settings, &values, fpsTenths);
        COCKPIT::DrawSights(*screen, PlaneSights(*plane));
        DrawPlaneRadar(*screen, *plane);
        // The line count is kept from the last report drawn and is not cleared when the report is
        // switched off.
        if (g_damageReport != 0)
            g_lastReportLines = COCKPIT::DrawDamageReport(*screen, PlaneDamage(*plane, *screen));
        ++g_describedFrames;
        g_lastTexts = InfoText().LastTexts();
    } else {
        COCKPIT::FLIGHT_INFO_TANK tank;
        // Passing null for the values marks that no plane is described. The tank lives on this
        // stack frame, so its address serves only during the call.
        InfoText().Draw(*screen, settings, nullptr, fpsTenths, CameraTankLines(tank) ? &tank : nullptr);
    }
    // Messages, message screen and chat come last so that they lie over the texts and sights.
    HUD::MissionScreenMessages().Draw();
    HUD::DrawMessageScreen(FLIGHT_KEYS::ProgramScreenModes().Mode(), *screen);
    HUD::DrawFlightHud();
}

// Reports what the drawing code left behind, so it has to run while the message list and the
// counters of the mission still stand.
void LogFlightDisplays() {
    LogWorldPasses();
    DebugLogPrintf(nullptr,
                   "Flight pages at the mission's end: key help drawn in %u frames, message log in %u\n",
                   g_helpFrames, g_logFrames);
    HUD::LogMessageScreens();
    HUD::LogFlightHud();
    HUD::LogPauseText();
    const SCREEN_FLUSH_COUNTS& flushes = ScreenFlushCounts();
    DebugLogPrintf(
        nullptr,
        "Flight displays at the mission's end: %u frames described the player's plane, %d texts in the "
        "last, %d tags, %d damage report lines; screen drawing of %u frames drawn, %u thrown away; last "
        "tag \"%s\"\n",
        g_describedFrames, g_lastTexts, g_lastTags, g_lastReportLines, flushes.drawn, flushes.discarded,
        COCKPIT::LastDrawnTag().c_str());
    DebugLogPrintf(nullptr,
                   "Status lines at the mission's end: time acceleration x%d shown; %d padlock brackets; %d "
                   "airfields on the radar; guns converge at (%.1f, %.1f) depth %.4f\n",
                   InfoText().LastFactorShown(), COCKPIT::PadlockBracketsDrawn(), g_radarAirfields,
                   static_cast<double>(g_convergence.x), static_cast<double>(g_convergence.y),
                   static_cast<double>(g_convergence.depth));
    const SCREEN_MESSAGE_MANAGER& messages = HUD::MissionScreenMessages();
    std::string lines;
    // Each text is put in quotes after a space, so messages A and B print as "A" "B" and an empty
    // list prints nothing after the colon.
    for (int i = 0; i < messages.Count(); ++i) lines += " \"" + messages.Message(i).text + "\"";
    DebugLogPrintf(nullptr, "Screen messages at the mission's end:%s\n", lines.c_str());
}

}  // namespace SORTIE
