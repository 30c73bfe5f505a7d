#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/mission.h"
#include "app/world_settings.h"
#include "console/console_registry.h"
#include "console/wrappers.h"
#include "core/system/fatal_error.h"
#include "services/fatal_report.h"

namespace {

using CALLS = std::vector<std::string>;

// Records every call of the mission in order.
class RECORDING_MISSION_SERVICES : public MISSION_SERVICES {
public:
    CALLS calls;
    bool perfMonitorOpens = true;
    bool planeExists = true;
    std::array<int, 6> qualities = {};
    // Block name, marker and qualities are kept beside the call list, so tests can check them
    // without lengthening the expected texts.
    std::string blockName;
    std::string marker;

    void LoadProduction(int) override { calls.push_back("production"); }
    bool OpenPerfMonitor(const std::string& base, const std::string& block) override {
        calls.push_back("perfmon " + base);
        blockName = block;
        return perfMonitorOpens;
    }
    void ClosePerfMonitor() override { calls.push_back("close perfmon"); }
    // Not logged, so the expected lists do not show that the constructor asks for it first. Order
    // 17 is what leads to the 256 cells per row checked below.
    int TerrainOrder() override { return 17; }
    void LoadWorld(int terrain) override { calls.push_back("world " + std::to_string(terrain)); }
    void MakeCraterRegistry(int lifetime, int) override {
        calls.push_back("craters " + std::to_string(lifetime));
    }
    void ApplyUnitQualities(const std::array<int, 6>& q) override {
        calls.push_back("qualities");
        qualities = q;
    }
    void ApplyFlightSettings(float unit, float low, float high, int realism) override {
        // The floats are cut to whole numbers, which keeps the expected text free of decimals.
        calls.push_back("settings " + std::to_string(static_cast<int>(unit)) + " " +
                        std::to_string(static_cast<int>(low)) + " " + std::to_string(static_cast<int>(high)) +
                        " " + std::to_string(realism));
    }
    bool MakePlayerPlane(int type, int side) override {
        calls.push_back("plane " + std::to_string(type) + " " + std::to_string(side));
        return planeExists;
    }
    void MakeMapAndViews() override { calls.push_back("map"); }
    void MakeScreenParts() override { calls.push_back("screen"); }
    void SetResultNames(const std::string& suffix, int side) override {
        calls.push_back("names " + suffix + " " + std::to_string(side));
    }
    void RunMissionScript() override { calls.push_back("script"); }
    void InstallNetworkMode(const std::string& aiHostMarker, int) override {
        calls.push_back("network");
        marker = aiHostMarker;
    }
    void EndPlayerFlight() override { calls.push_back("end flight"); }
    void TakeDownScreenParts() override { calls.push_back("screen down"); }
    void DeletePlayerPlane() override { calls.push_back("plane down"); }
    void FreeCraterRegistry() override { calls.push_back("craters down"); }
    void StopAllEffects() override { calls.push_back("effects down"); }
    void CloseSessionObjects() override { calls.push_back("session objects down"); }
    void RemoveEvents() override { calls.push_back("events down"); }
    void DeleteAllSoundSources() override { calls.push_back("sounds down"); }
    void UnloadWorld() override { calls.push_back("world down"); }
};

// Flies without a session and not as the AI host, the path on which production, script and player
// plane all run.
TEST(Mission, MadeAndTakenDownInOrder) {
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    settings.terrain = 3;
    settings.craterMinutes = 2;
    settings.perfMon = true;
    settings.sideTag = "GE";
    settings.visibilityFactor = 2.0f;
    settings.altitudeMode = 2;
    settings.altitudeMinimum = 100, settings.altitudeMaximum = 5000;
    // Switches 0 and 7 map to 0x100 and 0x01, the 257 at the end of the expected settings line.
    settings.realism[0] = settings.realism[7] = true;
    // A refused monitor must not stop the flight, and the destructor must then not close it.
    services.perfMonitorOpens = false;
    {
        MISSION mission(settings, services);
        EXPECT_EQ(MISSION::Current(), &mission);
        EXPECT_EQ(mission.PlaneType(), 10);  // no chosen plane
        EXPECT_EQ(mission.Side(), 0);
        EXPECT_FALSE(mission.PerfMonitorOpen());  // dropped, the flight goes on
        EXPECT_EQ(mission.PlaneCells().CellsPerRow(), 256);
        EXPECT_EQ(services.marker, "");
    }
    // The inner block has ended, so the destructor has run and cleared the pointer.
    EXPECT_EQ(MISSION::Current(), nullptr);
    // The settings line comes from 120000 / 2 = 60000, 100 - 10 = 90 and 5000 + 10 = 5010; two
    // crater minutes become 120000 ms. "end flight" is absent because there is no session, and
    // "close perfmon" because the monitor did not open.
    EXPECT_EQ(services.calls, (CALLS{"settings 60000 90 5010 257",
                                     "production",
                                     "perfmon Skyrend30",
                                     "qualities",
                                     "world 3",
                                     "craters 120000",
                                     "plane 10 0",
                                     "map",
                                     "screen",
                                     "names -ge 3",
                                     "script",
                                     "network",
                                     "screen down",
                                     "plane down",
                                     "craters down",
                                     "effects down",
                                     "session objects down",
                                     "events down",
                                     "sounds down",
                                     "world down"}));
}

// Sets both flags: aiHost brings the marker and leaves out the plane, while session brings "end
// flight" at take-down.
TEST(Mission, AiHostJoinsWithTheMarkerSetting) {
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    settings.aiHost = true;
    settings.session = true;
    { MISSION mission(settings, services); }
    EXPECT_EQ(services.marker, MISSION::AiHostMarker());
    // The length holds for the default marker, so this expects the setting "ai_host_marker" not to
    // be changed.
    EXPECT_EQ(services.marker.size(), 15u);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "end flight"), 1);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "plane 10 0"), 0);
}

TEST(Mission, MissingPlaneTypeIsFatal) {
    RECORDING_MISSION_SERVICES services;
    services.planeExists = false;
    MISSION_SETTINGS settings;
    settings.chosenPlane = 77;
    // Static because the hook below is a lambda without captures, which can still write to a
    // static local.
    static std::string message;
    const GAME::REPORT_HOOK savedHook =
        GAME::SetReportHook([](const char*, const char* text, const char*) { message = text; });
    // The handler throws in place of ending the program, which carries the error out of the
    // constructor to EXPECT_THROW.
    const CORE::FATAL_HANDLER saved =
        CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
    EXPECT_THROW(MISSION(settings, services), std::runtime_error);
    EXPECT_EQ(message, "Incorrect StartPlaneID=77");
    // Both hooks are program-wide, so the saved ones go back for the tests that follow.
    CORE::SetFatalHandler(saved);
    GAME::SetReportHook(savedHook);
}

TEST(Mission, UnitQualitiesFollowTheDifficultyInMode3) {
    MISSION_SETTINGS settings;
    settings.qualities = {1, 2, 3, 1, 2, 3};
    settings.mode = 3;
    settings.difficulty = 6;
    EXPECT_EQ(MISSION::UnitQualities(settings), (std::array<int, 6>{4, 4, 4, 4, 4, 4}));
    // The capped value is stored back into the settings, not just used for the result.
    EXPECT_EQ(settings.difficulty, 4);
    // Outside mode 3 the difficulty, now 4, is ignored and the definition's six values come back
    // as they are.
    settings.mode = 2;
    EXPECT_EQ(MISSION::UnitQualities(settings), settings.qualities);
}

TEST(Mission, NamesAndTags) {
    EXPECT_EQ(MISSION::PerfMonitorBlockName("Arena", 7), "Arena__7");
    // Each character outside letters, digits and '_' is replaced one for one, so the length stays:
    // "../x;rm -rf" turns into "___x_rm__rf", and " 12" into "_12".
    EXPECT_EQ(MISSION::PerfMonitorBlockName("../x;rm -rf", 12), "___x_rm__rf_12");
    int side = -1;
    std::string suffix;
    EXPECT_TRUE(MISSION::SideTag("JP", &side, &suffix));
    EXPECT_EQ(side, 4);
    EXPECT_EQ(suffix, "-jp");
    // Lower case is no match, which shows that the tag comparison is case-sensitive.
    EXPECT_FALSE(MISSION::SideTag("us", &side, &suffix));
    EXPECT_EQ(MISSION::RealismFlags({true, true, true, true, true, true, true, true, true, true}), 0x3FF);
}

TEST(WorldSettings, OnlyRegisteredVariablesAreSet) {
    // Static, so the address given to the registry stays valid beyond this scope.
    static int value = 0;
    CONSOLE::RegisterVariable("ws_test_value", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&value));
    // A commented line counts as not run, even though the variable it names is registered.
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("   // ws_test_value 5"), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("  ws_test_value 5"), 1);
    EXPECT_EQ(value, 5);
    // The form with '=' is accepted as well as the one with a blank.
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("ws_test_value = 6"), 1);
    EXPECT_EQ(value, 6);
    // Each line must be refused whole: commands, a second statement after ';', an unregistered
    // name, a missing value and the call form.
    for (const char* skipped : {"exec evil.cfg", "bind k quit", "ws_test_value 7; quit", "ws_missing 1",
                                "ws_test_value", "ws_test_value(1)"})
        EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine(skipped), 0) << skipped;
    // Still 6, so the 7 in front of "; quit" was not applied before the line was refused.
    EXPECT_EQ(value, 6);
    // The registry outlives the test, so its variable is removed again by pattern.
    CONSOLE::UnregisterVariables("ws_test_*");
}

}  // namespace
