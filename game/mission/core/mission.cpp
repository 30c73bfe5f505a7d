/*
 * Builds a flight from its settings, restarts it in the same world and takes it down, asking the
 * services for the work done elsewhere. The constructor makes the cell tables and registry first,
 * then the world, the player's plane, the screen parts and the start airfield, and joins the
 * network last; an AI host goes without a plane. Restart runs the settings and plane steps again
 * but does not load the world again. The settings are held by reference and partly written back,
 * so they and the services must outlive the mission. The static helpers turn settings into
 * qualities, flag words, titles and message bytes.
 */
#include "mission/core/mission.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/events/loading_progress.h"
#include "core/runtime/settings.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "world/world_settings.h"

namespace {

MISSION*& CurrentMission() {
    static MISSION* mission = nullptr;
    return mission;
}

// The AI host's pilot-name marker by default: a 15-character text the server
// recognises. Any rights the server grants on this text alone are the
// server's concern; nothing in this program trusts it.
constexpr const char* kDefaultAiHostMarker = "#VEXGAME_AIHOST";

}  // namespace

MISSION* MISSION::Current() {
    return CurrentMission();
}

std::string MISSION::AiHostMarker() {
    return CORE::GetSetting("ai_host_marker", kDefaultAiHostMarker).c_str();
}

std::string MISSION::PerfMonitorBlockName(const std::string& gameName, int gameNumber) {
    char number[16];
    // A width of two pads small numbers, so the name Duel with 7 gives Duel__7 and with 12 gives
    // Duel_12; the padding space becomes an underscore below.
    std::snprintf(number, sizeof number, " %2i", gameNumber);
    std::string name = gameName + number;
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 || static_cast<unsigned char>(c) > 127)
            c = '_';
    return name;
}

std::array<int, 6> MISSION::UnitQualities(MISSION_SETTINGS& settings) {
    // A negative difficulty means no choice was made, so the definition's values stand. In mode 3
    // a choice of 6 is stored back as 4 and gives six fours.
    if (settings.mode != 3 || settings.difficulty < 0)
        return settings.qualities;
    if (settings.difficulty > kMaxQuality)
        settings.difficulty = kMaxQuality;
    std::array<int, 6> qualities;
    qualities.fill(settings.difficulty);
    return qualities;
}

std::array<int, 6> MISSION::DefinitionQualities(const GAME_DEF& definition) {
    std::array<int, 6> qualities{};
    qualities[kShips] = definition.shipAAQuality;
    qualities[kVans] = definition.tankAAQuality;
    qualities[kTanks] = definition.tankAAQuality;
    qualities[kAntiAircraft] = definition.aaQuality;
    qualities[kFlak] = definition.flakQuality;
    qualities[kBomberGunners] = definition.bomberGunnerQuality;
    return qualities;
}

bool MISSION::SideTag(const std::string& tag, int* side, std::string* suffix) {
    static const struct {
        const char* tag;
        int side;
        const char* suffix;
    } kTags[] = {{"US", 0, "-us"}, {"SU", 2, "-su"}, {"GE", 3, "-ge"}, {"GB", 1, "-gb"}, {"JP", 4, "-jp"}};
    for (const auto& t : kTags)
        if (tag == t.tag) {
            *side = t.side;
            *suffix = t.suffix;
            return true;
        }
    return false;
}

void MISSION::TakeExtraParams(MISSION_SETTINGS& settings, const UI::MISSION_EXTRA_PARAMS& params) {
    settings.sideTag = params.Camp.c_str();
    settings.difficulty = params.Difficulty;
}

bool MISSION::RestartsOnPlayerDead(int mode, const UI::MISSION_EXTRA_PARAMS& params) {
    return mode == 3 && params.RestartOnPlayerDead != 0;
}

int MISSION::RealismFlags(const std::array<bool, 10>& switches) {
    // Entry i belongs to the definition's switch i, so the two orders must match: switches 0 and 7
    // alone give 0x100 | 0x01 = 0x101.
    static constexpr int kBits[10] = {0x100, 0x200, 0x40, 0x80, 0x04, 0x08, 0x10, 0x01, 0x02, 0x20};
    int flags = 0;
    for (int i = 0; i < 10; ++i)
        if (switches[static_cast<std::size_t>(i)])
            flags |= kBits[i];
    return flags;
}

std::vector<std::uint8_t> MISSION::JoinMessage(const std::string& name, std::int32_t gameId,
                                               std::int16_t squadron, bool aiHost) {
    std::vector<std::uint8_t> message(kJoinLength, 0);
    message[0] = kJoinCode;
    // Negated as unsigned, which wraps without overflow even for the lowest id: id 5 from an AI
    // host becomes 0xFFFFFFFB, sent as FB FF FF FF.
    const std::uint32_t id =
        aiHost ? 0u - static_cast<std::uint32_t>(gameId) : static_cast<std::uint32_t>(gameId);
    for (int i = 0; i < 4; ++i)
        message[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(id >> (8 * i));
    const auto squad = static_cast<std::uint16_t>(squadron);
    message[6] = static_cast<std::uint8_t>(squad);
    message[7] = static_cast<std::uint8_t>(squad >> 8);
    const std::size_t length = std::min(name.size(), static_cast<std::size_t>(kJoinNameBytes - 1));
    std::copy_n(name.begin(), length, message.begin() + 8);
    return message;
}

std::vector<std::pair<int, std::string>> MISSION::MessagesWindowTitles(int messageCount,
                                                                       const std::string& chooseKey) {
    return {{0, GAME::FillGameText(16, {messageCount, chooseKey.c_str()}).c_str()},
            {1, GAME::GameText(17)},
            {4, GAME::GameText(293)}};
}

int MISSION::PilotView(const MISSION_SETTINGS& settings) {
    if (!settings.pilotRecord)
        return 1;
    return settings.pilotViewMode == 12 ? 2 : settings.pilotViewMode;
}

REGISTRY_SERVICES& MISSION_SERVICES::RegistryServices() {
    static NO_REGISTRY_SERVICES none;
    return none;
}

void MISSION::ApplyMissionSettings() {
    startOnCarrier_ = settings_.carrierSetting;
    // Offline in mode 3 the named value replaces the carrier setting outright: when StartOnShip is
    // missing or zero, the carrier start is off even with the setting on.
    if (!settings_.session && settings_.mode == 3) {
        int onShip = 0;
        startOnCarrier_ = services_.NamedInt("StartOnShip", onShip) && onShip != 0;
    }
    // A factor of 2 gives 60000; below 0.01 the unit is 0, which also keeps the division away from
    // zero.
    const float viewUnit =
        settings_.visibilityFactor >= 0.01f ? 120000.0f / settings_.visibilityFactor : 0.0f;
    // Outside mode 2 both limits stay at -10000. In mode 2 the band is widened by 10 each way, so
    // 500 to 3000 becomes 490 to 3010.
    float low = -10000.0f, high = -10000.0f;
    if (settings_.altitudeMode == 2)
        low = settings_.altitudeMinimum - 10.0f, high = settings_.altitudeMaximum + 10.0f;
    services_.ApplyFlightSettings(viewUnit, low, high, RealismFlags(settings_.realism));
}

void MISSION::MakePlayerPlane(int progress) {
    planeType_ = settings_.chosenPlane;
    side_ = settings_.chosenSide;
    // The side gets its default only along with the plane: a chosen plane with side -1 goes on
    // with -1.
    if (planeType_ < 0) {
        planeType_ = kDefaultPlane;
        if (side_ < 0)
            side_ = 0;
    }
    // The player's plane and those after it are filed by the flight's side.
    OnChangeCamp(side_);
    if (!services_.MakePlayerPlane(planeType_, side_)) {
        GAME::SetErrorPlace("Mission", 355, "");
        GAME::FatalError("Incorrect StartPlaneID=%i", planeType_);
    }
    RaiseProgressBarIdle(progress);
}

void MISSION::OnChangeCamp(int camp) {
    registry_->targets.OnChangeCamp(camp);
}

void MISSION::FillMessagesWindow() {
    const int count = services_.LoadQuickMessages();
    for (const auto& [list, title] : MessagesWindowTitles(count, services_.ChooseKeyText()))
        services_.SetMessagesTitle(list, title);
}

void MISSION::JoinNetwork() {
    services_.InstallModeHandlers();
    if (settings_.aiHost) {
        if (!services_.SendingStopped())
            services_.SendJoin(JoinMessage(AiHostMarker(), settings_.arena, -1, true));
        return;
    }
    services_.FlushCoordinates();
    // The server's table answers; its arrival lets the online flight begin.
    if (settings_.session && !services_.CostTableExists() && !services_.SendingStopped())
        services_.Send({kCostTableRequest});
}

MISSION::MISSION(MISSION_SETTINGS& settings, MISSION_SERVICES& services)
    : services_(services), settings_(settings) {
    // Set before any service is called, so code reached from here on can find the mission through
    // Current, though its members are still being filled.
    CurrentMission() = this;
    const int order = services.TerrainOrder();
    for (auto& cells : cells_) cells = std::make_unique<CELL_TABLE>(order);
    registry_ = std::make_unique<MISSION_REGISTRY>(services.RegistryServices(), PlaneCells(), ObjectCells());

    ApplyMissionSettings();
    // Production here and the script below run for an AI host or an offline flight; a player in a
    // session gets neither.
    if (settings.aiHost || !settings.session) {
        services.LoadProduction(settings.terrain);
        if (settings.perfMon)
            perfMonitor_ = services.OpenPerfMonitor(
                kPerfMonitorBase, PerfMonitorBlockName(settings.gameName, settings.gameNumber));
    }
    services.ApplyUnitQualities(UnitQualities(settings));
    services.LoadWorld(settings.terrain);
    // The minutes come from the game definition: held within the int range.
    services.MakeCraterRegistry(
        static_cast<int>(std::clamp<long long>(settings.craterMinutes * 60000LL, 0, 2147483647LL)),
        settings.craterSetting);

    if (!settings.aiHost)
        MakePlayerPlane(10);
    services.MakeMapAndViews();
    GAME_SETTINGS::RunWorldSettings();
    services.BindFlightKeys();
    RaiseProgressBarIdle(2);
    services.MakeScreenParts();
    FillMessagesWindow();
    RaiseProgressBarIdle(2);
    RaiseProgressBarIdle(2);
    int tagSide = 0;
    std::string suffix;
    if (SideTag(settings.sideTag, &tagSide, &suffix))
        services.SetResultNames(suffix, tagSide);
    // Without a player's plane, as on an AI host, the type is still -1 and there is nothing to put
    // on an airfield.
    if (planeType_ >= 0)
        services.SelectStartAirfield(3);
    if (settings.aiHost || !settings.session)
        services.RunMissionScript();
    JoinNetwork();
}

void MISSION::Restart() {
    services_.ResetFlightModes();
    const int side = settings_.pilotSide;
    // The range test guards the index into the five planes. A record with no plane for its side
    // leaves the earlier choice in place.
    if (settings_.pilotRecord && side >= 0 && side <= 4 &&
        settings_.pilotPlanes[static_cast<std::size_t>(side)] >= 0) {
        settings_.chosenSide = side;
        settings_.chosenPlane = settings_.pilotPlanes[static_cast<std::size_t>(side)];
    }
    ApplyMissionSettings();
    services_.ResetFlight();
    MakePlayerPlane(5);
    services_.SelectStartAirfield(3);
    services_.ClearTargets();
    services_.BindFlightKeys();
    services_.SetView(PilotView(settings_));
    if (settings_.session)
        services_.BindPlaneToClient();
}

bool MISSION::PlaceOnFreeCarrier(START_PLANE& plane) {
    for (const START_SHIP& ship : services_.ActiveShips()) {
        if (ship.busy || ship.floatingAirfield < 0)
            continue;
        if (!plane.HasAirfield())
            plane.SelectAirfield(ship.floatingAirfield, 4);
        plane.PlaceAtAirfield(1);
        return true;
    }
    return false;
}

bool MISSION::PlaceAtCreationPlace(START_PLANE& plane) {
    std::string place;
    services_.NamedText("CreationPlace", place);
    VECTOR3 point = services_.TextToMapPoint(place);
    // -1 in any one coordinate marks the text as no map point, compared with a small tolerance
    // because these are floats.
    const auto unset = [](float v) { return std::fabs(v + 1.0f) < 0.00001f; };
    if (unset(point.x) || unset(point.y) || unset(point.z))
        return false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    services_.WorldBounds(minX, minY, maxX, maxY);
    const auto inside = [](float v, float low, float high) {
        // A world narrower than twice the margin turns the limits round, which std::clamp does not
        // allow: bounds 0 to 8000 give 5000 and 3000, so the middle, 4000, is used.
        return low <= high ? std::clamp(v, low, high) : (low + high) * 0.5f;
    };
    point.x = inside(point.x, minX + kCreationMargin, maxX - kCreationMargin);
    point.y = inside(point.y, minY + kCreationMargin, maxY - kCreationMargin);
    int height = 0;
    // The height counts from the ground: a missing value or one below 50 becomes 3000, so ground
    // at 120 gives 3120.
    if (!services_.NamedInt("CreationHeight", height) || height < 50)
        height = kCreationHeight;
    point.z = services_.GroundHeight(point.x, point.y) + static_cast<float>(height);
    plane.PlaceInAir(point);
    return true;
}

void MISSION::PlaceAtCreationPoint(START_PLANE& plane) {
    if (startOnCarrier_ && PlaceOnFreeCarrier(plane))
        return;
    if (!settings_.session && settings_.mode == 3 && PlaceAtCreationPlace(plane))
        return;
    // Reached with startOnCarrier_ set when no ship was free: the plane still gets the deck
    // placement, on whatever airfield it has, and the start speed.
    plane.PlaceAtAirfield(startOnCarrier_ ? 1 : 0);
    if (startOnCarrier_)
        plane.GiveStartSpeed();
}

MISSION::~MISSION() {
    if (settings_.session)
        services_.EndPlayerFlight();
    services_.TakeDownScreenParts();
    registry_->ClearPlanes();
    services_.DeletePlayerPlane();
    registry_->ClearUnits();
    services_.FreeCraterRegistry();
    services_.FreeCostTable();
    registry_->ClearBodies();
    services_.StopAllEffects();
    services_.CloseSessionObjects();
    services_.RemoveEvents();
    if (perfMonitor_)
        services_.ClosePerfMonitor();
    services_.DeleteAllSoundSources();
    services_.UnloadWorld();
    // The registry was built on the cell tables, so it goes before them.
    registry_.reset();
    for (auto& cells : cells_) cells.reset();
    // Cleared last, so the services called above can still reach the mission through Current.
    CurrentMission() = nullptr;
}
