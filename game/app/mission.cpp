/*
 * Builds a flight by driving MISSION_SERVICES through its making calls, then undoes it in the
 * destructor. The static helpers turn raw settings into the arguments of those calls. The
 * constructor publishes itself before its first service call, so the services can already reach
 * Current() and, a little later, the cell tables. Settings and services are kept by reference and
 * used again at take-down, so both must outlive the mission.
 */
#include "app/mission.h"

#include <cctype>
#include <cstdio>

#include "app/world_settings.h"
#include "core/runtime/settings.h"
#include "services/fatal_report.h"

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
    // Two-digit padding keeps short numbers aligned: "Arena" with 7 gives "Arena  7", then
    // "Arena__7"; with 12 it gives "Arena_12". The longest int still fits the 16 bytes.
    std::snprintf(number, sizeof number, " %2i", gameNumber);
    std::string name = gameName + number;
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 || static_cast<unsigned char>(c) > 127)
            c = '_';
    return name;
}

std::array<int, 6> MISSION::UnitQualities(MISSION_SETTINGS& settings) {
    if (settings.mode != 3 || settings.difficulty < 0)
        return settings.qualities;
    // The cap is written into the caller's settings, so a choice of 6 reads as 4 afterwards.
    if (settings.difficulty > kMaxQuality)
        settings.difficulty = kMaxQuality;
    std::array<int, 6> qualities;
    qualities.fill(settings.difficulty);
    return qualities;
}

// The match is exact, case included; on failure both outputs keep their old values.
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

int MISSION::RealismFlags(const std::array<bool, 10>& switches) {
    // Indexed by switch, not by bit: switches 0 and 7 give 0x100 | 0x01 = 257. The ten bits are
    // distinct and together make 0x3FF.
    static constexpr int kBits[10] = {0x100, 0x200, 0x40, 0x80, 0x04, 0x08, 0x10, 0x01, 0x02, 0x20};
    int flags = 0;
    for (int i = 0; i < 10; ++i)
        if (switches[static_cast<std::size_t>(i)])
            flags |= kBits[i];
    return flags;
}

MISSION::MISSION(MISSION_SETTINGS& settings, MISSION_SERVICES& services)
    : services_(services), settings_(settings) {
    CurrentMission() = this;
    const int order = services.TerrainOrder();
    for (auto& cells : cells_) cells = std::make_unique<CELL_TABLE>(order);

    // A factor of 2 gives 60000; below 0.01 the unit is 0, which also keeps zero out of the
    // division.
    const float viewUnit = settings.visibilityFactor >= 0.01f ? 120000.0f / settings.visibilityFactor : 0.0f;
    float low = -10000.0f, high = -10000.0f;
    // Mode 2 widens the limits by 10 each way, so 100 to 5000 becomes 90 to 5010; other modes send
    // -10000 twice.
    if (settings.altitudeMode == 2)
        low = settings.altitudeMinimum - 10.0f, high = settings.altitudeMaximum + 10.0f;
    services.ApplyFlightSettings(viewUnit, low, high, RealismFlags(settings.realism));

    // A player in a session skips the production here and the script below; the AI host and a
    // flight without a session do both.
    if (settings.aiHost || !settings.session) {
        services.LoadProduction(settings.terrain);
        if (settings.perfMon)
            perfMonitor_ = services.OpenPerfMonitor(
                kPerfMonitorBase, PerfMonitorBlockName(settings.gameName, settings.gameNumber));
    }
    services.ApplyUnitQualities(UnitQualities(settings));
    services.LoadWorld(settings.terrain);
    services.MakeCraterRegistry(settings.craterMinutes * 60000, settings.craterSetting);

    if (!settings.aiHost) {
        planeType_ = settings.chosenPlane;
        side_ = settings.chosenSide;
        // Side 0 is filled in only along with the default plane; a chosen plane passes its side on
        // unchanged.
        if (planeType_ < 0) {
            planeType_ = kDefaultPlane;
            if (side_ < 0)
                side_ = 0;
        }
        if (!services.MakePlayerPlane(planeType_, side_)) {
            GAME::SetErrorPlace("Mission", 355, "");
            GAME::FatalError("Incorrect StartPlaneID=%i", planeType_);
        }
    }
    services.MakeMapAndViews();
    GAME_SETTINGS::RunWorldSettings();
    services.MakeScreenParts();
    int tagSide = 0;
    std::string suffix;
    if (SideTag(settings.sideTag, &tagSide, &suffix))
        services.SetResultNames(suffix, tagSide);
    if (settings.aiHost || !settings.session)
        services.RunMissionScript();
    services.InstallNetworkMode(settings.aiHost ? AiHostMarker() : std::string(), settings.arena);
}

MISSION::~MISSION() {
    if (settings_.session)
        services_.EndPlayerFlight();
    services_.TakeDownScreenParts();
    services_.DeletePlayerPlane();
    services_.FreeCraterRegistry();
    services_.StopAllEffects();
    services_.CloseSessionObjects();
    services_.RemoveEvents();
    if (perfMonitor_)
        services_.ClosePerfMonitor();
    services_.DeleteAllSoundSources();
    services_.UnloadWorld();
    // The tables and Current() last until here, so the take-down calls above can still use them.
    for (auto& cells : cells_) cells.reset();
    CurrentMission() = nullptr;
}
