#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/fatal_error.h"
#include "defs/mission_extra_params.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "mission/core/mission.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/player_flight.h"
#include "mission/testing/fake_player_planes.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_settings.h"

namespace {

using CALLS = std::vector<std::string>;

// Records every call of the mission in order.
class RECORDING_MISSION_SERVICES : public MISSION_SERVICES {
public:
    CALLS calls;
    bool perfMonitorOpens = true;
    bool planeExists = true;
    // Holds the last set passed in; the call list notes just that a set arrived.
    std::array<int, 6> qualities = {};
    std::string blockName;

    void LoadProduction(int) override { calls.push_back("production"); }
    bool OpenPerfMonitor(const std::string& base, const std::string& block) override {
        calls.push_back("perfmon " + base);
        blockName = block;
        // With false the mission carries on without the monitor.
        return perfMonitorOpens;
    }
    void ClosePerfMonitor() override { calls.push_back("close perfmon"); }
    // Gives plane cells of 256 to a row, as the first test checks.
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
        // The values are cut to whole numbers so that the expected text does not depend on how
        // floats are printed.
        calls.push_back("settings " + std::to_string(static_cast<int>(unit)) + " " +
                        std::to_string(static_cast<int>(low)) + " " + std::to_string(static_cast<int>(high)) +
                        " " + std::to_string(realism));
    }
    bool MakePlayerPlane(int type, int side) override {
        calls.push_back("plane " + std::to_string(type) + " " + std::to_string(side));
        // With false the constructor reports the missing plane type as a fatal error.
        return planeExists;
    }
    void MakeMapAndViews() override { calls.push_back("map"); }
    void MakeScreenParts() override { calls.push_back("screen"); }
    void SetResultNames(const std::string& suffix, int side) override {
        calls.push_back("names " + suffix + " " + std::to_string(side));
    }
    void RunMissionScript() override { calls.push_back("script"); }
    void InstallModeHandlers() override { calls.push_back("modes"); }
    void SendJoin(const std::vector<std::uint8_t>& message) override {
        calls.push_back("join");
        join = message;
    }
    void FlushCoordinates() override { calls.push_back("coordinates"); }
    bool SendingStopped() override { return stopped; }
    void Send(const std::vector<std::uint8_t>& message) override {
        // A one-byte message is noted by its value, such as "send 96"; one of another length shows
        // as -1.
        calls.push_back("send " + std::to_string(message.size() == 1 ? message[0] : -1));
    }
    void BindFlightKeys() override { calls.push_back("keys"); }
    void SelectStartAirfield(int kind) override { calls.push_back("airfield " + std::to_string(kind)); }
    int LoadQuickMessages() override {
        calls.push_back("messages");
        return 7;
    }
    std::string ChooseKeyText() override { return "Enter"; }
    void SetMessagesTitle(int list, const std::string&) override {
        calls.push_back("title " + std::to_string(list));
    }
    void ResetFlightModes() override { calls.push_back("reset modes"); }
    void ResetFlight() override { calls.push_back("reset flight"); }
    void ClearTargets() override { calls.push_back("targets"); }
    void SetView(int mode) override { calls.push_back("view " + std::to_string(mode)); }
    void BindPlaneToClient() override { calls.push_back("bind client"); }
    std::vector<START_SHIP> ActiveShips() override { return ships; }
    bool NamedText(const char* name, std::string& value) override {
        const auto it = named.find(name);
        // A missing name leaves the value untouched, so the mission has to go by the result.
        if (it == named.end())
            return false;
        value = it->second;
        return true;
    }
    bool NamedInt(const char* name, int& value) override {
        std::string text;
        if (!NamedText(name, text))
            return false;
        // The text has to start with a number, since std::stoi throws otherwise; the tests use "1"
        // and heights such as "800".
        value = std::stoi(text);
        return true;
    }
    VECTOR3 TextToMapPoint(const std::string& text) override {
        // Just this one text is a valid place. The answer of -1 in each coordinate stands for a
        // text that names no place, as with "AB,10".
        return text == "10,AB" ? VECTOR3{-7000.0f, 200.0f, 0.0f} : VECTOR3{-1.0f, -1.0f, -1.0f};
    }
    void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) override {
        minX = minY = -8192.0f;
        maxX = maxY = 8192.0f;
    }
    // Level ground at 120, so expected heights are 120 plus the height above ground.
    float GroundHeight(float, float) override { return 120.0f; }

    // From here on the fields are answers set by a test, or messages kept for it; reading them
    // leaves no entry in the call list.
    bool stopped = false;
    bool costTable = false;
    std::vector<std::uint8_t> join;
    std::vector<START_SHIP> ships;
    std::map<std::string, std::string> named;
    void EndPlayerFlight() override { calls.push_back("end flight"); }
    void TakeDownScreenParts() override { calls.push_back("screen down"); }
    void DeletePlayerPlane() override { calls.push_back("plane down"); }
    void FreeCraterRegistry() override { calls.push_back("craters down"); }
    bool CostTableExists() override { return costTable; }
    void FreeCostTable() override { calls.push_back("costs down"); }
    void StopAllEffects() override { calls.push_back("effects down"); }
    void CloseSessionObjects() override { calls.push_back("session objects down"); }
    void RemoveEvents() override { calls.push_back("events down"); }
    void DeleteAllSoundSources() override { calls.push_back("sounds down"); }
    void UnloadWorld() override { calls.push_back("world down"); }
};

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
    // The two flags give 1 and 256, together the 257 in the expected settings call. A flag's bit
    // is therefore not simply its index: index 7 lands on bit 8.
    settings.realism[0] = settings.realism[7] = true;
    // The teardown below accordingly has no "close perfmon" entry, because the monitor was never
    // open.
    services.perfMonitorOpens = false;
    {
        MISSION mission(settings, services);
        EXPECT_EQ(MISSION::Current(), &mission);
        EXPECT_EQ(mission.PlaneType(), 10);  // no chosen plane
        // The side tag "GE" does not change the flight's side. It shows up in the result names, as
        // "-ge 3".
        EXPECT_EQ(mission.Side(), 0);
        EXPECT_FALSE(mission.PerfMonitorOpen());  // dropped, the flight goes on
        EXPECT_EQ(mission.PlaneCells().CellsPerRow(), 256);
    }
    EXPECT_EQ(MISSION::Current(), nullptr);
    // Derived values: visibility 2 gives 60000, the altitude limits 100 and 5000 are widened by 10
    // to 90 and 5010, and 2 crater minutes become 120000. Everything after "coordinates" comes
    // from the destructor, which the inner scope runs before this comparison. The plane goes after
    // the screen parts, and the world goes last.
    EXPECT_EQ(services.calls, (CALLS{"settings 60000 90 5010 257",
                                     "production",
                                     "perfmon Skyrend30",
                                     "qualities",
                                     "world 3",
                                     "craters 120000",
                                     "plane 10 0",
                                     "map",
                                     "keys",
                                     "screen",
                                     "messages",
                                     "title 0",
                                     "title 1",
                                     "title 4",
                                     "names -ge 3",
                                     "airfield 3",
                                     "script",
                                     "modes",
                                     "coordinates",
                                     "screen down",
                                     "plane down",
                                     "craters down",
                                     "costs down",
                                     "effects down",
                                     "session objects down",
                                     "events down",
                                     "sounds down",
                                     "world down"}));
}

TEST(Mission, AiHostJoinsWithTheMarkerSetting) {
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    // A host for the AI has no plane of its own: the checks below find no plane, airfield or
    // coordinates call.
    settings.aiHost = true;
    settings.session = true;
    settings.arena = 5;
    { MISSION mission(settings, services); }
    EXPECT_EQ(MISSION::AiHostMarker().size(), 15u);
    EXPECT_EQ(services.join, MISSION::JoinMessage(MISSION::AiHostMarker(), 5, -1, true));
    ASSERT_EQ(services.join.size(), 40u);
    // Byte 0 is 200. Bytes 1 to 4 hold the arena, low byte first and negated for the host: 5
    // becomes -5, which is FB FF FF FF. Byte 5 is 0, bytes 6 and 7 hold the 16-bit value -1, and
    // the name starts at byte 8.
    EXPECT_EQ(std::vector<std::uint8_t>(services.join.begin(), services.join.begin() + 8),
              (std::vector<std::uint8_t>{200, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF}));
    EXPECT_EQ(std::string(services.join.begin() + 8, services.join.begin() + 23), MISSION::AiHostMarker());
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "end flight"), 1);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "plane 10 0"), 0);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "airfield 3"), 0);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "coordinates"), 0);
}

TEST(Mission, JoinMessageBytes) {
    const std::vector<std::uint8_t> player = MISSION::JoinMessage("Ace", 0x01020304, 0x1234, false);
    // Starts as 40 zeros, so the comparison also proves that the bytes after the name are cleared.
    std::vector<std::uint8_t> expected(40, 0);
    const std::uint8_t head[] = {200, 0x04, 0x03, 0x02, 0x01, 0, 0x34, 0x12, 'A', 'c', 'e'};
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(player, expected);
    // A name of 40 characters keeps its first 31 and a terminating zero.
    const std::vector<std::uint8_t> longName = MISSION::JoinMessage(std::string(40, 'n'), 1, 0, false);
    // The name field runs from byte 8 to byte 39, 32 bytes in all: 31 characters and the zero at
    // byte 39.
    EXPECT_EQ(std::count(longName.begin() + 8, longName.end(), 'n'), 31);
    EXPECT_EQ(longName[39], 0);
    // The AI host's id goes negated, the lowest id too without overflow.
    const std::vector<std::uint8_t> lowest = MISSION::JoinMessage("", INT32_MIN, -1, true);
    // The negated value 2147483648 does not fit 32 signed bits, so the pattern stays 80000000 in
    // hex and is sent low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(lowest.begin() + 1, lowest.begin() + 5),
              (std::vector<std::uint8_t>{0, 0, 0, 0x80}));
}

// The session's player asks for the server's cost table (96) unless one is
// held or sending is stopped; the mission's end frees the table.
TEST(Mission, APlayerInASessionAsksForTheCostTableWithMessage96) {
    const struct {
        bool stopped;
        bool costTable;
        // The entry expected right after "coordinates". When nothing is sent, this is already the
        // first call of the teardown.
        const char* after;
    } cases[] = {{false, false, "send 96"}, {true, false, "end flight"}, {false, true, "end flight"}};
    for (const auto& c : cases) {
        RECORDING_MISSION_SERVICES services;
        services.stopped = c.stopped;
        services.costTable = c.costTable;
        MISSION_SETTINGS settings;
        settings.session = true;
        { MISSION mission(settings, services); }
        const auto modes = std::find(services.calls.begin(), services.calls.end(), "modes");
        // Has to stop the test when "modes" is missing, because the next lines read the entries
        // behind it.
        ASSERT_NE(modes, services.calls.end());
        EXPECT_EQ(*(modes + 1), "coordinates");
        EXPECT_EQ(*(modes + 2), c.after) << c.stopped << c.costTable;
        // A player in a session sends no join message from here; the host for the AI does.
        EXPECT_TRUE(services.join.empty());
        // The call to free the table comes in all three cases, also where no table exists.
        EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), "costs down"),
                  services.calls.end());
    }
}

TEST(Mission, RestartTakesThePilotRecordsPlaneAndView) {
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    settings.session = true;
    // The mission reads this settings object again on Restart, so the changes made below take
    // effect. It has to outlive the mission.
    MISSION mission(settings, services);
    settings.pilotRecord = true;
    settings.pilotSide = 2;
    // Indexed by side: side 2 finds plane type 33, and -1 marks a side without a plane.
    settings.pilotPlanes = {-1, -1, 33, -1, -1};
    settings.pilotViewMode = 12;
    // Drops the calls of the constructor, so the list that follows belongs to Restart alone.
    services.calls.clear();
    mission.Restart();
    // The modes are reset and the settings applied before the new plane is made; targets, keys,
    // view and client binding follow once it exists. View mode 12 of the pilot record arrives as
    // view 2.
    EXPECT_EQ(services.calls,
              (CALLS{"reset modes", "settings 0 -10000 -10000 0", "reset flight", "plane 33 2", "airfield 3",
                     "targets", "keys", "view 2", "bind client"}));
    EXPECT_EQ(mission.PlaneType(), 33);
    EXPECT_EQ(mission.Side(), 2);
    // A side without a plane keeps the choice; no pilot record looks ahead.
    settings.pilotPlanes = {-1, -1, -1, -1, -1};
    settings.pilotRecord = false;
    services.calls.clear();
    mission.Restart();
    // Entry 3 is the plane call and entry 7 the view call, as in the full list above.
    EXPECT_EQ(services.calls[3], "plane 33 2");
    EXPECT_EQ(services.calls[7], "view 1");
}

// Notes the placement of a plane.
class RECORDING_PLANE : public START_PLANE {
public:
    bool airfield = false;
    CALLS calls;
    VECTOR3 point{};
    bool HasAirfield() override { return airfield; }
    void SelectAirfield(int number, int kind) override {
        calls.push_back("select " + std::to_string(number) + " " + std::to_string(kind));
    }
    void PlaceAtAirfield(int placement) override { calls.push_back("airfield " + std::to_string(placement)); }
    void PlaceInAir(const VECTOR3& p) override {
        calls.push_back("air");
        // Kept apart from the call list so that a test can compare the coordinates as floats.
        point = p;
    }
    void GiveStartSpeed() override { calls.push_back("speed"); }
};

TEST(Mission, PlacingAtTheCreationPoint) {
    // One row for each way to start. A ship start comes from the carrier setting or, in mode 3,
    // from the name "StartOnShip". A creation place counts in mode 3 outside a session and has to
    // be readable; otherwise the plane stands on its airfield with placement 0.
    const struct {
        bool carrierSetting;
        int mode;
        bool session;
        bool hasAirfield;
        // A ship can be used when its flag is false and its number is not negative. In the first
        // row 3 is taken and -1 has no number, so 7 is chosen.
        std::vector<START_SHIP> ships;
        std::map<std::string, std::string> named;
        // A plane that already has an airfield gets no "select" call. When there is no free ship,
        // "speed" follows the placement.
        CALLS expected;
    } table[] = {
        {true, 0, false, false, {{true, 3}, {false, -1}, {false, 7}}, {}, {"select 7 4", "airfield 1"}},
        {true, 0, false, true, {{false, 7}}, {}, {"airfield 1"}},
        {true, 0, false, false, {{true, 3}}, {}, {"airfield 1", "speed"}},
        {false, 3, false, false, {}, {{"CreationPlace", "10,AB"}}, {"air"}},
        {false, 3, false, false, {}, {{"CreationPlace", "AB,10"}}, {"airfield 0"}},
        {false, 3, true, false, {}, {{"CreationPlace", "10,AB"}}, {"airfield 0"}},
        {false, 3, false, false, {{false, 7}}, {{"StartOnShip", "1"}}, {"select 7 4", "airfield 1"}},
    };
    // Has to be a reference: the failure text works out the row's number from its address within
    // the table.
    for (const auto& row : table) {
        RECORDING_MISSION_SERVICES services;
        services.ships = row.ships;
        services.named = row.named;
        MISSION_SETTINGS settings;
        settings.carrierSetting = row.carrierSetting;
        settings.mode = row.mode;
        settings.session = row.session;
        MISSION mission(settings, services);
        RECORDING_PLANE plane;
        plane.airfield = row.hasAirfield;
        mission.PlaceAtCreationPoint(plane);
        EXPECT_EQ(plane.calls, row.expected) << &row - table;
    }
}

TEST(Mission, TheCreationPlaceStaysInsideAndAboveTheGround) {
    // No height, one that is too low and one that is accepted.
    for (const char* height : {"", "30", "800"}) {
        RECORDING_MISSION_SERVICES services;
        services.named["CreationPlace"] = "10,AB";
        // An empty text leaves the name unset instead of setting it to nothing.
        if (*height != 0)
            services.named["CreationHeight"] = height;
        MISSION_SETTINGS settings;
        settings.mode = 3;
        MISSION mission(settings, services);
        RECORDING_PLANE plane;
        mission.PlaceAtCreationPoint(plane);
        // x -7000 is kept 5000 inside the world's -8192 edge.
        EXPECT_FLOAT_EQ(plane.point.x, -3192.0f);
        EXPECT_FLOAT_EQ(plane.point.y, 200.0f);
        // 800 above the ground at 120 gives 920. The missing height and the 30 both give 3000
        // above ground, which is 3120. The std::string is needed, since comparing two char
        // pointers would compare addresses.
        EXPECT_FLOAT_EQ(plane.point.z, std::string(height) == "800" ? 920.0f : 3120.0f) << height;
    }
}

// The player's flights start where the mission puts the plane: in the air
// at the creation place, on a free carrier's deck (its airfield chosen when
// it has none), else on its airfield as the flight asked; without a free
// ship a ship start stands on the airfield with the start speed.
TEST(Mission, ThePlayersFlightStartsAtTheMissionsCreationPoint) {
    const struct {
        std::map<std::string, std::string> named;
        std::vector<START_SHIP> ships;
        // The last value is what the flight asks for. The first row asks for the ground and is put
        // in the air by the creation place; the second and fourth ask for the air and are put on
        // the ground by the ship start.
        bool hasAirfield, air;
        CALLS placing;
    } table[] = {
        {{{"CreationPlace", "10,AB"}}, {}, true, false, {"air at -3192 200 3120"}},
        {{{"StartOnShip", "1"}}, {{true, 3}, {false, 7}}, false, true, {"select 7 4", "place ground"}},
        {{{"StartOnShip", "1"}}, {{false, 7}}, true, false, {"place ground"}},
        {{{"StartOnShip", "1"}}, {}, true, true, {"place ground", "start speed"}},
        {{}, {{false, 7}}, true, true, {"place air"}},
    };
    for (const auto& row : table) {
        RECORDING_MISSION_SERVICES services;
        services.named = row.named;
        services.ships = row.ships;
        MISSION_SETTINGS settings;
        settings.mode = 3;
        // Made before the flight that is given its address, so it is still there when the flight
        // is destroyed.
        MISSION mission(settings, services);
        GAME_TESTING::FAKE_PLAYER_PLANES planes;
        planes.hasAirfield = row.hasAirfield;
        MISSION_LOOP::FLIGHT_END_STATE end;
        MISSION_LOOP::PLAYER_FLIGHT flight(planes, end);
        flight.SetMission(&mission);
        ASSERT_TRUE(flight.StartPlayerFlight(3, 1, row.air));
        // Making the plane and setting its airfield come before the placing, pilot record and view
        // after it. The rows differ only in the part between.
        CALLS expected{"make 3 1", "airfield"};
        expected.insert(expected.end(), row.placing.begin(), row.placing.end());
        expected.insert(expected.end(), {"pilot record", "view"});
        EXPECT_EQ(planes.calls, expected) << &row - table;
    }
}

TEST(Mission, MessagesWindowTitlesFromTheGameTexts) {
    // Remembers whether the texts were there before, so that the end of the test frees them only
    // if this test loaded them.
    const bool loaded = GAME::GameTextTable() != nullptr;
    // Exactly one archive has to be mounted, and it must stay mounted while the texts are loaded
    // from it.
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    const auto titles = MISSION::MessagesWindowTitles(7, "Enter");
    ASSERT_EQ(titles.size(), 3u);
    // The number of quick messages and the key's name are filled into the first title. The other
    // two are game texts 17 and 293 unchanged; the first value of each pair is the list the title
    // belongs to.
    EXPECT_EQ(titles[0], std::make_pair(0, std::string("Quick messages (7) - press Enter to choose")));
    EXPECT_EQ(titles[1], std::make_pair(1, std::string(GAME::GameText(17))));
    EXPECT_EQ(titles[2], std::make_pair(4, std::string(GAME::GameText(293))));
    EXPECT_FALSE(titles[2].second.empty());
    if (!loaded)
        GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

TEST(Mission, OwnsTheRegistryAndUnlinksItsCellsWhenItEnds) {
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    // Lives outside the inner scope, so it outlasts the mission. The mission's end has to clear
    // the node's table and index, or the node would go on pointing at a destroyed table.
    CELL_NODE survivor;
    {
        MISSION mission(settings, services);
        mission.PlaneCells().Place(survivor, 100.0f, 100.0f);
        EXPECT_EQ(mission.Registry().units.Count(), 0);
        EXPECT_EQ(mission.PlaneCells().NodeCount(), 1);
    }
    EXPECT_EQ(survivor.table, nullptr);
    EXPECT_EQ(survivor.index, -1);
}

// The mission files its planes by the flight's side and, on the lobby's
// change of camp, files them again for the new camp.
TEST(Mission, TheChangeOfCampRebuildsThePlaneListsForTheNewCamp) {
    using KEYS = std::vector<MISSION_LOOP::TARGET_LISTS::KEY>;
    // The world's side relation on, without a definition: the camps differ or not.
    const bool relation = std::exchange(TERRAIN_WORLD::WorldTables().sideRelation, true);
    RECORDING_MISSION_SERVICES services;
    MISSION_SETTINGS settings;
    settings.chosenPlane = 5;
    settings.chosenSide = 1;
    MISSION mission(settings, services);
    // A reference into the mission's own registry, so the checks after the event see the rebuilt
    // lists.
    MISSION_LOOP::TARGET_LISTS& targets = mission.Registry().targets;
    EXPECT_EQ(targets.Camp(), 1);
    std::vector<std::unique_ptr<INTERFACE_OBJECT>> planes;
    for (int i = 0; i < 3; ++i)
        planes.push_back(
            std::make_unique<INTERFACE_OBJECT>(new OBJECT(MATRIX4::Identity), "p.o6", nullptr, 0, false));
    mission.Registry().AddPlane(*planes[0], 1, false);
    mission.Registry().AddPlane(*planes[1], 2, false);
    // Flagged as the player's plane, which keeps it out of both lists although its side is known.
    mission.Registry().AddPlane(*planes[2], 1, true);
    EXPECT_EQ(targets.Friendly(), (KEYS{planes[0].get()}));
    EXPECT_EQ(targets.Hostile(), (KEYS{planes[1].get()}));
    targets.hostileTarget = planes[1].get();
    UI::EVENT_LOBBY_CHANGE_CAMP change{2};
    // Sent to the receivers of this event type; the mission is reached without being named.
    GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP>::Send(change);
    EXPECT_EQ(targets.Camp(), 2);
    EXPECT_EQ(targets.Friendly(), (KEYS{planes[1].get()}));
    EXPECT_EQ(targets.Hostile(), (KEYS{planes[0].get()})) << "the player's plane in neither";
    // The target was plane 1, which is friendly after the change, so it may not stay the hostile
    // target.
    EXPECT_EQ(targets.hostileTarget, nullptr);
    // The lists hold plain pointers, and the planes are destroyed before the mission, so each has
    // to be taken out first.
    for (auto& plane : planes) mission.Registry().RemovePlane(*plane);
    EXPECT_TRUE(targets.Hostile().empty());
    EXPECT_TRUE(targets.Friendly().empty());
    // The switch is shared by the whole process; later tests must find the value it had before.
    TERRAIN_WORLD::WorldTables().sideRelation = relation;
}

TEST(Mission, MissingPlaneTypeIsFatal) {
    RECORDING_MISSION_SERVICES services;
    services.planeExists = false;
    MISSION_SETTINGS settings;
    settings.chosenPlane = 77;
    // Static because the hook below is a function without captures and cannot reach a local
    // variable.
    static std::string message;
    const GAME::REPORT_HOOK savedHook =
        GAME::SetReportHook([](const char*, const char* text, const char*) { message = text; });
    // Throwing leaves the constructor at the fatal error and brings control back to the test. The
    // report hook has stored its text by then.
    const CORE::FATAL_HANDLER saved =
        CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
    EXPECT_THROW(MISSION(settings, services), std::runtime_error);
    EXPECT_EQ(message, "Incorrect StartPlaneID=77");
    // Both hooks are process-wide, so the saved ones return before another test runs.
    CORE::SetFatalHandler(saved);
    GAME::SetReportHook(savedHook);
}

TEST(Mission, UnitQualitiesFollowTheDifficultyInMode3) {
    MISSION_SETTINGS settings;
    settings.qualities = {1, 2, 3, 1, 2, 3};
    settings.mode = 3;
    settings.difficulty = 6;
    // In mode 3 the difficulty replaces all six values. 6 is above the limit and counts as 4.
    EXPECT_EQ(MISSION::UnitQualities(settings), (std::array<int, 6>{4, 4, 4, 4, 4, 4}));
    // The limited value is also written back: the call changes the settings it is given.
    EXPECT_EQ(settings.difficulty, 4);
    settings.mode = 2;
    EXPECT_EQ(MISSION::UnitQualities(settings), settings.qualities);
}

// The missions screen's record reaches the mission: its camp becomes the
// side tag (hence the side and result names), its difficulty the units'
// qualities in mode 3, its restart flag only in mode 3.
TEST(Mission, TakesTheMissionsScreensChoices) {
    UI::MISSION_EXTRA_PARAMS params;
    params.Camp = "GE";
    params.Difficulty = 2;
    params.RestartOnPlayerDead = 1;
    MISSION_SETTINGS settings;
    settings.mode = 3;
    // Copies camp and difficulty into the settings. The restart flag is asked for separately,
    // together with the mode.
    MISSION::TakeExtraParams(settings, params);
    int side = -1;
    std::string suffix;
    ASSERT_TRUE(MISSION::SideTag(settings.sideTag, &side, &suffix));
    EXPECT_EQ(side, 3);
    EXPECT_EQ(MISSION::UnitQualities(settings), (std::array<int, 6>{2, 2, 2, 2, 2, 2}));
    const struct {
        // A nonzero flag is not enough: mode 0 with 7 and mode 2 with 1 do not restart.
        int mode, restart;
        bool restarts;
    } cases[] = {{3, 1, true}, {3, 0, false}, {2, 1, false}, {0, 7, false}};
    for (const auto& c : cases) {
        params.RestartOnPlayerDead = c.restart;
        EXPECT_EQ(MISSION::RestartsOnPlayerDead(c.mode, params), c.restarts) << c.mode << " " << c.restart;
    }
    // Taking over an empty record also clears the earlier camp and difficulty. The mode is still
    // 3, so it is the missing difficulty that lets the definition's qualities through.
    params.Reset();
    MISSION::TakeExtraParams(settings, params);
    EXPECT_FALSE(MISSION::SideTag(settings.sideTag, &side, &suffix)) << "no camp chosen";
    settings.qualities = {1, 2, 3, 1, 2, 3};
    EXPECT_EQ(MISSION::UnitQualities(settings), settings.qualities) << "no difficulty: the definition's";
}

TEST(Mission, NamesAndTags) {
    // A number of one digit gets a second underscore in front: 7 gives "__7", while 12 below gives
    // "_12".
    EXPECT_EQ(MISSION::PerfMonitorBlockName("Arena", 7), "Arena__7");
    // Dots, slash, semicolon, space and hyphen become one underscore each, so the length of the
    // name does not change.
    EXPECT_EQ(MISSION::PerfMonitorBlockName("../x;rm -rf", 12), "___x_rm__rf_12");
    int side = -1;
    std::string suffix;
    EXPECT_TRUE(MISSION::SideTag("JP", &side, &suffix));
    EXPECT_EQ(side, 4);
    EXPECT_EQ(suffix, "-jp");
    // The tag in small letters is refused, although the suffix for a valid tag is in small
    // letters.
    EXPECT_FALSE(MISSION::SideTag("us", &side, &suffix));
    // Ten flags fill the ten lowest bits: 0x3FF is 1023.
    EXPECT_EQ(MISSION::RealismFlags({true, true, true, true, true, true, true, true, true, true}), 0x3FF);
}

TEST(WorldSettings, OnlyRegisteredVariablesAreSet) {
    // The console keeps this address until the variable is unregistered. Being static, the value
    // also survives between runs of the test and is set to 0 first.
    static int value;
    value = 0;
    CONSOLE::RegisterVariable("ws_test_value", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&value));
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("   // ws_test_value 5"), 0);
    EXPECT_EQ(value, 0);
    // The result is 1 when the line set a variable and 0 when it was skipped. Leading spaces and
    // an equals sign are both accepted.
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("  ws_test_value 5"), 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine("ws_test_value = 6"), 1);
    EXPECT_EQ(value, 6);
    // Refused are names that are not registered, a second command after a semicolon, a name
    // without a value and the call form with brackets.
    for (const char* skipped : {"exec evil.cfg", "bind k quit", "ws_test_value 7; quit", "ws_missing 1",
                                "ws_test_value", "ws_test_value(1)"})
        EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine(skipped), 0) << skipped;
    // The line with 7 was refused as a whole; its first half was not carried out either.
    EXPECT_EQ(value, 6);
    CONSOLE::UnregisterVariables("ws_test_*");
}

TEST(WorldSettings, RegisteredCommandsAreSkippedWithAConsoleLine) {
    // Static so that the registered function, a lambda without captures, can write to it. It is
    // emptied first because it keeps its value between runs.
    static CORE::STRING ran;
    ran = "";
    CONSOLE::RegisterVariable("ws_test_command", "",
                              CONSOLE::CALL_WRAPPER1([](const CORE::STRING& text) { ran = text; }));
    for (const char* line : {"ws_test_command 1", "ws_test_command = 1"}) {
        EXPECT_EQ(GAME_SETTINGS::RunWorldSettingLine(line), 0) << line;
        // Needed before the last line is read, since with no lines the index would be -1.
        ASSERT_GT(CONSOLE::GetLineCount(), 0);
        // The console line repeats the skipped text in quotes exactly as it was passed in, for the
        // form with an equals sign too.
        EXPECT_STREQ(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).text,
                     (std::string("WorldSet.txt: skipped \"") + line + "\"").c_str());
    }
    // Still empty, so the registered command was not run by either line.
    EXPECT_STREQ(ran, "");
    CONSOLE::UnregisterVariables("ws_test_*");
}

}  // namespace
