// The program wired whole: vexgame headless on the OpenGL renderer
// (llvmpipe) in a child process, started from a scratch folder that holds
// the data the build made, driven by a start script ("-exec=wiring.cfg")
// whose console lines it echoes to standard error. Checked: every game
// interface is installed, what the engine
// start registers answers in the console, the opened console is drawn, and
// every 2D draw reaches the device (the run's reports at the renderer's
// shut-down), and the offline AI host's terrain is loaded, drawn and
// unloaded, and the game data's plane types are loaded; a film recorded
// through the program's recorder plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/framework/ai_console_command.h"
#include "ai/framework/pilot_triggers.h"
#include "ai/framework/ship_finder.h"
#include "ai/framework/unit_views.h"
#include "ai/guns/aa_site_gun_films.h"
#include "arena_setup/wizard/new_arena_lobby.h"
#include "bitmaps/bitmap.h"
#include "bitmaps/codec_registry.h"
#include "cockpit/score_queue.h"
#include "cockpit/view_host.h"
#include "controls/flight_commands.h"
#include "controls/flight_setup.h"
#include "controls/key_layouts.h"
#include "defs/game_definitions.h"
#include "defs/plane_types.h"
#include "dialogs/dialog_toolkit.h"
#include "files/word_scrambler.h"
#include "film/player/film_host.h"
#include "film/player/film_player.h"
#include "film/reader/film_replay.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "film/testing/every_family_film.h"
#include "film/writer/film_writer.h"
#include "flight/flight_views.h"
#include "flight/physics_options.h"
#include "hud/event_log.h"
#include "mission/core/in_flight_menus.h"
#include "mission/core/mission_conditions.h"
#include "mission/core/mission_runtime.h"
#include "mission/core/mission_world_time.h"
#include "mission/network/arming_selection.h"
#include "mission/network/chat_network.h"
#include "mission/network/mission_network.h"
#include "mission/player/collision_subjects.h"
#include "mission/player/flight_end_messages.h"
#include "mission/player/flight_timers.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_control_input.h"
#include "mission/player/player_flight.h"
#include "mission/player/view_commands.h"
#include "mission/records/film_recorder.h"
#include "mission/records/film_recording.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "mission/weapons/plane_targets.h"
#include "mission/weapons/unit_targets.h"
#include "mission/weapons/weapon_film.h"
#include "net/hooks/airfield_messages.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/lobby_tabs.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/surface_object_makers.h"
#include "net/hooks/world_messages.h"
#include "net/network_client.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_world.h"
#include "planes/crew/parachutist_host.h"
#include "planes/crew/paratrooper_landing.h"
#include "planes/crew/wreck_world.h"
#include "planes/damage/plane_cockpit_cuts.h"
#include "planes/damage/plane_hits.h"
#include "planes/drawing/plane_kept_models.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/replication/plane_network.h"
#include "planes/weapons/plane_rounds.h"
#include "planes/weapons/plane_stores.h"
#include "platform/d8/gl_device.h"
#include "platform/storage/whole_files.h"
#include "screen2d/application_state.h"
#include "script/script_game.h"
#include "script/script_mission.h"
#include "script/script_tasks.h"
#include "shell/composition_root.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/film/program_weapon_film.h"
#include "sortie/world/program_ground_services.h"
#include "testing/scratch_folder.h"
#include "ui/game_screens.h"
#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"
#include "vfs/file_interfaces.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"
#include "world/airfield/airfield_film.h"
#include "world/airfield/airfield_mission.h"
#include "world/atmosphere/world_sky.h"
#include "world/atmosphere/world_weather.h"
#include "world/craters/crater_film.h"
#include "world/effect_makers.h"
#include "world/ground_units/ground_registries.h"
#include "world/ground_units/scene_sirens.h"
#include "world/ground_units/scene_units.h"
#include "world/objects/smoke_sources.h"
#include "world/terrain_numbers.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace {

using APP_TEST::RUN;

constexpr int kFrames = 5;
// The camps' totals after the AI host's terrain 1 load, every member at half
// its capacity: goods 1450 (the depot's shed 1000 of 2000 and foundry 250
// of 500, the airbase's goods store 200 of 400), the hangar's fuel 50 of 100
// and the two houses' 500 of 1000 each; the airbase's workshop and the
// depot's vehicle yard hold 5 of their 10 units each.
constexpr const char* kProductionTotals =
    "Production: camp 0 storage 1450/50/0 units 10 of 2 producers; camp 1 storage 0/1000/0 units 0 of 0 "
    "producers;";

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        // The program opens the sound device: the null back-end, no sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_FALSE(folder.Path().empty());
        const std::string startupData = FileBytes(std::string(OXLIN_RUN_FOLDER) + "/Data.o6");
        ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
        folder.Put("Data.o6", startupData);
        APP_TEST::PlaceGameArchive(folder.Path());
    }

    // Runs the program for kFrames frames with the script's lines run at the
    // first frame; answers what it wrote.
    RUN RunWithScript(const std::vector<std::string>& lines) {
        std::string script;
        for (const std::string& line : lines) script += line + "\r\n";
        folder.Put("wiring.cfg", script);
        RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                       {"-framelimit=" + std::to_string(kFrames), "-exec=wiring.cfg"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run;
    }

    // The pixels of a PNG picture the program wrote into the folder.
    std::vector<std::uint32_t> Picture(const std::string& name, int& width, int& height) {
        const std::string bytes = folder.Get(name);
        if (bytes.empty())
            return {};
        const CORE::STRING path("!MEM\\wiring\\picture.png");
        {
            GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile(path, VFS::CREATE | VFS::TRUNCATE);
            VFS_TEST::WriteText(*file, bytes);
        }
        GCPTR<BITMAPIO::ONE_FRAME3> frame = BITMAPIO::OpenBitmapFile3(path)->GetFrame(0);
        width = frame->GetWidth();
        height = frame->GetHeight();
        const BITMAPIO::PIXEL_BUFFER pixels = frame->GetPixels(ITF_A8R8G8B8);
        return std::vector<std::uint32_t>(pixels.Pixels(), pixels.Pixels() + width * height);
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-wiring"};
};

// ---- every interface the program needs is installed ----

// "game_interfaces" lists each installed interface with its version, in the
// start order's order; the running program answers with every one the
// lower modules call up through, and no other.
TEST_F(WiringTest, EveryInterfaceTheProgramNeedsIsInstalled) {
    struct CASE {
        const char* name;
        int version;
    };
    const CASE cases[] = {
        {APPLICATION_STATE::kInterfaceName, APPLICATION_STATE::kInterfaceVersion},
        {DIALOG_TOOLKIT::kInterfaceName, DIALOG_TOOLKIT::kInterfaceVersion},
        {NETWORK_CLIENT::kInterfaceName, NETWORK_CLIENT::kInterfaceVersion},
        {GAME_SCREENS::kInterfaceName, GAME_SCREENS::kInterfaceVersion},
        {LOBBY_SCREENS::kInterfaceName, LOBBY_SCREENS::kInterfaceVersion},
        {HQ_SCREENS::kInterfaceName, HQ_SCREENS::kInterfaceVersion},
        {GAME_DEFINITIONS::kInterfaceName, GAME_DEFINITIONS::kInterfaceVersion},
        {TERRAIN_WORLDS::kInterfaceName, TERRAIN_WORLDS::kInterfaceVersion},
        {WORLD_QUERIES::kInterfaceName, WORLD_QUERIES::kInterfaceVersion},
        {WORLD_SKY::kInterfaceName, WORLD_SKY::kInterfaceVersion},
        {WORLD_WEATHER::kInterfaceName, WORLD_WEATHER::kInterfaceVersion},
        {SCENE_SIRENS::kInterfaceName, SCENE_SIRENS::kInterfaceVersion},
        {PILOT_RECORDS::kInterfaceName, PILOT_RECORDS::kInterfaceVersion},
        {PLANE_TYPES::kInterfaceName, PLANE_TYPES::kInterfaceVersion},
        {FLIGHT_SETUP::kInterfaceName, FLIGHT_SETUP::kInterfaceVersion},
        {FLIGHT_COMMANDS::kInterfaceName, FLIGHT_COMMANDS::kInterfaceVersion},
        {FLIGHT_VIEWS::kInterfaceName, FLIGHT_VIEWS::kInterfaceVersion},
        {KEY_LAYOUTS::kInterfaceName, KEY_LAYOUTS::kInterfaceVersion},
        {MISSION_LOOP::MISSION_FLIGHT::kInterfaceName, MISSION_LOOP::MISSION_FLIGHT::kInterfaceVersion},
        {CONDITION_WORLD::kInterfaceName, CONDITION_WORLD::kInterfaceVersion},
        {WORLD_CLOCK::kInterfaceName, WORLD_CLOCK::kInterfaceVersion},
        {MISSION_LOOP::FLIGHT_TIMER_WORLD::kInterfaceName,
         MISSION_LOOP::FLIGHT_TIMER_WORLD::kInterfaceVersion},
        {MISSION_LOOP::PLAYER_CONTROL_PLANE::kInterfaceName,
         MISSION_LOOP::PLAYER_CONTROL_PLANE::kInterfaceVersion},
        {FLIGHT_END_MESSAGES::kInterfaceName, FLIGHT_END_MESSAGES::kInterfaceVersion},
        {MISSION_RUNTIME::kInterfaceName, MISSION_RUNTIME::kInterfaceVersion},
        {GAME_EVENT_LOG::kInterfaceName, GAME_EVENT_LOG::kInterfaceVersion},
        {GAME_LOG_SINKS::kInterfaceName, GAME_LOG_SINKS::kInterfaceVersion},
        {FILM_REPLAY::kInterfaceName, FILM_REPLAY::kInterfaceVersion},
        {FILM_HOST::kInterfaceName, FILM_HOST::kInterfaceVersion},
        {FILM_PLAYER::kInterfaceName, FILM_PLAYER::kInterfaceVersion},
        {IN_FLIGHT_MENUS::kInterfaceName, IN_FLIGHT_MENUS::kInterfaceVersion},
        {PHYSICS_OPTIONS::kInterfaceName, PHYSICS_OPTIONS::kInterfaceVersion},
        {SCRIPT_MISSION::kInterfaceName, SCRIPT_MISSION::kInterfaceVersion},
        {SCRIPT_GAME::kInterfaceName, SCRIPT_GAME::kInterfaceVersion},
        {SCRIPT_TASKS::kInterfaceName, SCRIPT_TASKS::kInterfaceVersion},
        {CONNECTION_WAIT::kInterfaceName, CONNECTION_WAIT::kInterfaceVersion},
        {MISSION_EXIT::kInterfaceName, MISSION_EXIT::kInterfaceVersion},
        {SERVER_TEXT_LOG::kInterfaceName, SERVER_TEXT_LOG::kInterfaceVersion},
        {NETWORK_OBJECT_MAKERS::kInterfaceName, NETWORK_OBJECT_MAKERS::kInterfaceVersion},
        {SURFACE_OBJECT_MAKERS::kInterfaceName, SURFACE_OBJECT_MAKERS::kInterfaceVersion},
        {ARENA_SCREENS::kInterfaceName, ARENA_SCREENS::kInterfaceVersion},
        {LOBBY_TABS::kInterfaceName, LOBBY_TABS::kInterfaceVersion},
        {NEW_ARENA_LOBBY::kInterfaceName, NEW_ARENA_LOBBY::kInterfaceVersion},
        {WORLD_MESSAGES::kInterfaceName, WORLD_MESSAGES::kInterfaceVersion},
        {PLANE_SCENE::kInterfaceName, PLANE_SCENE::kInterfaceVersion},
        {PLANES::PLANE_WORLD::kInterfaceName, PLANES::PLANE_WORLD::kInterfaceVersion},
        {PLANES::PLANE_ROUNDS::kInterfaceName, PLANES::PLANE_ROUNDS::kInterfaceVersion},
        {PLANES::PLANE_STORES::kInterfaceName, PLANES::PLANE_STORES::kInterfaceVersion},
        {AI::PILOT_TRIGGERS::kInterfaceName, AI::PILOT_TRIGGERS::kInterfaceVersion},
        {AI::AI_COMMAND_HOST::kInterfaceName, AI::AI_COMMAND_HOST::kInterfaceVersion},
        {PLANES::PLANE_KEPT_MODELS::kInterfaceName, PLANES::PLANE_KEPT_MODELS::kInterfaceVersion},
        {PLANES::PLANE_STATE_HOST::kInterfaceName, PLANES::PLANE_STATE_HOST::kInterfaceVersion},
        {PLANES::PLANE_SOUND_SETTINGS::kInterfaceName, PLANES::PLANE_SOUND_SETTINGS::kInterfaceVersion},
        {EFFECT_MAKERS::kInterfaceName, EFFECT_MAKERS::kInterfaceVersion},
        {SMOKE_SOURCES::kInterfaceName, SMOKE_SOURCES::kInterfaceVersion},
        {PLANES::PARACHUTIST_HOST::kInterfaceName, PLANES::PARACHUTIST_HOST::kInterfaceVersion},
        {PLANES::WRECK_WORLD::kInterfaceName, PLANES::WRECK_WORLD::kInterfaceVersion},
        {PLANES::PLANE_GROUP_TASKS::kInterfaceName, PLANES::PLANE_GROUP_TASKS::kInterfaceVersion},
        {PLANES::PLANE_NETWORK::kInterfaceName, PLANES::PLANE_NETWORK::kInterfaceVersion},
        {PLANES::PLANE_HIT_SERVICES::kInterfaceName, PLANES::PLANE_HIT_SERVICES::kInterfaceVersion},
        {MISSION_LOOP::PLANE_TARGETS::kInterfaceName, MISSION_LOOP::PLANE_TARGETS::kInterfaceVersion},
        {COCKPIT::SCORE_QUEUE_HOST::kInterfaceName, COCKPIT::SCORE_QUEUE_HOST::kInterfaceVersion},
        {PLANES::PLANE_COCKPIT_CUTS::kInterfaceName, PLANES::PLANE_COCKPIT_CUTS::kInterfaceVersion},
        {COMBAT_MESSAGES::kInterfaceName, COMBAT_MESSAGES::kInterfaceVersion},
        {FILM_RECORDER::kInterfaceName, FILM_RECORDER::kInterfaceVersion},
        {WEAPON_FILM::kInterfaceName, WEAPON_FILM::kInterfaceVersion},
        {MISSION_NETWORK::kInterfaceName, MISSION_NETWORK::kInterfaceVersion},
        {ARMING_SELECTION::kInterfaceName, ARMING_SELECTION::kInterfaceVersion},
        {MISSION_CHAT_NETWORK::kInterfaceName, MISSION_CHAT_NETWORK::kInterfaceVersion},
        {GROUND_REGISTRIES::kInterfaceName, GROUND_REGISTRIES::kInterfaceVersion},
        {SCENE_UNITS::kInterfaceName, SCENE_UNITS::kInterfaceVersion},
        {AI::AA_SITE_GUN_FILMS::kInterfaceName, AI::AA_SITE_GUN_FILMS::kInterfaceVersion},
        {CRATER_FILM::kInterfaceName, CRATER_FILM::kInterfaceVersion},
        {AIRFIELD_FILM::kInterfaceName, AIRFIELD_FILM::kInterfaceVersion},
        {AIRFIELD_MISSION::kInterfaceName, AIRFIELD_MISSION::kInterfaceVersion},
        {AIRFIELD_MESSAGES::kInterfaceName, AIRFIELD_MESSAGES::kInterfaceVersion},
        {MISSION_LOOP::COLLISION_SUBJECTS::kInterfaceName,
         MISSION_LOOP::COLLISION_SUBJECTS::kInterfaceVersion},
        {MISSION_LOOP::PLAYER_PLANES::kInterfaceName, MISSION_LOOP::PLAYER_PLANES::kInterfaceVersion},
        {COCKPIT::VIEW_HOST::kInterfaceName, COCKPIT::VIEW_HOST::kInterfaceVersion},
        {MISSION_LOOP::VIEW_COMMAND_HOST::kInterfaceName, MISSION_LOOP::VIEW_COMMAND_HOST::kInterfaceVersion},
        {AI::UNIT_VIEWS::kInterfaceName, AI::UNIT_VIEWS::kInterfaceVersion},
        {TERRAIN_NUMBERS::kInterfaceName, TERRAIN_NUMBERS::kInterfaceVersion},
        {PLANES::PARATROOPER_LANDING::kInterfaceName, PLANES::PARATROOPER_LANDING::kInterfaceVersion},
        {MISSION_LOOP::UNIT_TARGETS::kInterfaceName, MISSION_LOOP::UNIT_TARGETS::kInterfaceVersion},
        {AI::SHIP_FINDER::kInterfaceName, AI::SHIP_FINDER::kInterfaceVersion},
    };
    ASSERT_EQ(std::size(cases), std::size(SHELL::kGameInterfaces));
    const RUN run = RunWithScript({"game_interfaces"});
    std::vector<std::string> listed;
    for (const std::string& line : Lines(run.output)) {
        if (line.rfind("interface ", 0) == 0)
            listed.push_back(line);
    }
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_STREQ(cases[i].name, SHELL::kGameInterfaces[i]);
        expected.push_back(std::string("interface ") + cases[i].name + " version " +
                           std::to_string(cases[i].version));
    }
    EXPECT_EQ(listed, expected) << run.output;
}

// ---- the registrations of the engine start answer in the console ----

TEST_F(WiringTest, CaptureLensFlareAndExplorerItemsAnswerInTheConsole) {
    // A variable answers with its value; "help" lists a command as
    // "<kind and flags> <name>: <description>", the name at column 4.
    struct CASE {
        const char* line;
        const char* answer;
        std::size_t column;
    };
    const CASE cases[] = {
        {"screenshot", "\"screenshot\" is \"", 0}, {"screenshot_ext", "\"screenshot_ext\" is \"", 0},
        {"slideshow", "\"slideshow\" is \"", 0},   {"savemovie_codec", "\"savemovie_codec\" is \"", 0},
        {"help savemovie", "savemovie: ", 4},      {"lens_", "\"lens_\" is \"", 0},
        {"lens_size", "\"lens_size\" is \"", 0},   {"lens_steps", "\"lens_steps\" is \"", 0},
        {"fe_list *", "File is not opened!", 0},   {"help fe_open", "fe_open: ", 4},
        {"help fe_list", "fe_list: ", 4},          {"help fe_put", "fe_put: ", 4},
        {"help fe_create", "fe_create: ", 4},      {"help fe_del", "fe_del: ", 4},
        {"help RunScript", "RunScript: ", 4},      {"help StopAllScripts", "StopAllScripts: ", 4},
    };
    std::vector<std::string> script;
    for (const CASE& c : cases) script.push_back(c.line);
    const RUN run = RunWithScript(script);
    const std::vector<std::string> lines = Lines(run.output);
    for (const CASE& c : cases) {
        bool answered = false;
        for (const std::string& line : lines)
            answered = answered || (line.size() > c.column &&
                                    line.compare(c.column, std::string(c.answer).size(), c.answer) == 0);
        EXPECT_TRUE(answered) << c.line << "\n" << run.output;
        const std::string line(c.line);
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_EQ(run.output.find(name + ": unknown command"), std::string::npos) << run.output;
    }
}

// ---- the opened console is drawn ----

// The same first frame with the console closed and open, taken by the
// screenshot command: the panel changes (nearly) every pixel it covers and
// nothing far outside it.
TEST_F(WiringTest, TheOpenedConsoleIsDrawn) {
    int width[2] = {}, height[2] = {};
    std::vector<std::uint32_t> shots[2];
    for (int open = 0; open < 2; ++open) {
        RunWithScript({"screenshot_ext png", "con_open " + std::to_string(open), "screenshot 1"});
        shots[open] = Picture("ss000000.png", width[open], height[open]);
        ASSERT_FALSE(shots[open].empty()) << "no screenshot with the console " << (open ? "open" : "closed");
        std::remove((folder.Path() + "/ss000000.png").c_str());
    }
    ASSERT_EQ(width[0], width[1]);
    ASSERT_EQ(height[0], height[1]);
    const int w = width[0], h = height[0];
    // The panel spans x -0.95..0.55 and y 0.95..-0.55 in normalised screen
    // coordinates (y up); measured a few pixels inside and outside its edges.
    const auto column = [w](float x) { return static_cast<int>((x + 1) / 2 * static_cast<float>(w)); };
    const auto row = [h](float y) { return static_cast<int>((1 - y) / 2 * static_cast<float>(h)); };
    int inside = 0, insideChanged = 0, outside = 0, outsideChanged = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool changed = (shots[0][y * w + x] ^ shots[1][y * w + x]) & 0xFFFFFFu;
            if (x > column(-0.93f) && x < column(0.53f) && y > row(0.93f) && y < row(-0.53f)) {
                ++inside;
                insideChanged += changed;
            } else if (x > column(0.6f) || y > row(-0.6f)) {
                ++outside;
                outsideChanged += changed;
            }
        }
    ASSERT_GT(inside, 0);
    EXPECT_GT(insideChanged, inside * 9 / 10) << insideChanged << " of " << inside << " panel pixels changed";
    EXPECT_LT(outsideChanged, outside / 10) << outsideChanged << " of " << outside << " pixels outside";
}

// ---- every 2D draw reaches the device ----

// The reports of the renderer's shut-down: "2d: <draws> draws, <drawn> drawn
// by the renderer" and "d8: <draws> draws on the device".
TEST_F(WiringTest, Every2DDrawReachesTheOpenGlDevice) {
    const RUN run = RunWithScript({"con_open 1"});
    int draws2d = -1, drawn2d = -1;
    unsigned long long deviceDraws = 0;
    bool deviceReported = false;
    for (const std::string& line : Lines(run.output)) {
        std::sscanf(line.c_str(), "2d: %d draws, %d drawn by the renderer", &draws2d, &drawn2d);
        deviceReported =
            deviceReported || std::sscanf(line.c_str(), "d8: %llu draws on the device", &deviceDraws) == 1;
    }
    ASSERT_TRUE(deviceReported) << run.output;
    ASSERT_GE(draws2d, kFrames) << "the console panel alone is one 2D draw a frame\n" << run.output;
    EXPECT_EQ(drawn2d, draws2d) << run.output;
    EXPECT_GE(deviceDraws, static_cast<unsigned long long>(draws2d)) << run.output;
}

// ---- the AI host's terrain is loaded, drawn and unloaded ----

// The offline AI host on the OpenGL device: terrain 1 is loaded fully (its
// ground found in the game data's archive), its world drawn through the
// device every frame, its mission's frames run, and the terrain unloaded
// at shut-down.
TEST_F(WiringTest, TheAiHostsTerrainIsDrawnOnTheOpenGlDevice) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                         {"-framelimit=" + std::to_string(kFrames), "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t loaded = run.output.find("Terrain 1 loaded: 3 scenes, 1 airfields");
    ASSERT_NE(loaded, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Terrain 1 unloaded", loaded), std::string::npos) << run.output;
    // Its ground objects are made with their collision definitions at the
    // load and taken down before the terrain goes.
    const std::size_t made = run.output.find("Ground objects made: 46,", loaded);
    EXPECT_NE(made, std::string::npos) << run.output;
    const std::size_t removed = run.output.find("Ground objects removed: 46,", loaded);
    EXPECT_NE(removed, std::string::npos) << run.output;
    EXPECT_LT(removed, run.output.find("Terrain 1 unloaded", loaded));
    // The airbase's light gun is an anti-aircraft site.
    EXPECT_NE(run.output.find("Anti-aircraft sites: 1", made), std::string::npos) << run.output;
    // They file themselves in the computer units' trees: the hangar, the
    // town's 38 houses, the workshop, the gun, the depot's three buildings
    // and the goods store as targets (the wind sock's value counts for
    // nothing), every one as an obstacle; the runway's model is scenery
    // only. The trees are empty again once they are taken down.
    EXPECT_NE(run.output.find("Ground registries: 45 targets, 46 obstacles, 1 decorations", loaded),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ground registries left: 0 targets, 0 obstacles", made), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("oterrain_lodvd1: unknown command"), std::string::npos) << run.output;
    // The loader files the hangar's radar while the game definition is
    // current, and the AI host's world produces: the hangar makes fuel, the
    // village's first two houses store it, the depot makes goods, the
    // workshop makes planes, each camp's total in the log.
    EXPECT_NE(run.output.find("Radar grid: 1 radars", loaded), std::string::npos) << run.output;
    const std::size_t production = run.output.find("Production: camp ", loaded);
    ASSERT_NE(production, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(production, run.output.find('\n', production) - production),
              kProductionTotals);
    // The mission keeps a crater registry with the game definition's pace
    // (2 minutes, 10 units by default) from the load until it ends.
    const std::size_t craters = run.output.find("Crater registry made: 120000 ms, 10 units", loaded);
    EXPECT_NE(craters, std::string::npos) << run.output;
    EXPECT_LT(craters, run.output.find("Crater registry freed", craters)) << run.output;
    // The mission made on it runs its frames until the shut-down takes it down.
    const std::size_t ended = run.output.find("Mission ended: ", loaded);
    ASSERT_NE(ended, std::string::npos) << run.output;
    unsigned frames = 0, ticks = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended, "Mission ended: %u frames, %u ticks", &frames, &ticks),
              2);
    EXPECT_GT(frames, 0u) << run.output;
    EXPECT_GE(ticks, frames);
}

// ---- the flight displays reach the OpenGL device ----

// The player's fighter over terrain 1 on the OpenGL device: every flying
// frame writes its information text, and the end of the frame's 2D work
// reaches the device's back buffer and draws the queue: none is thrown away.
// The five gauges the start script chose are drawn in the instrument scene.
TEST_F(WiringTest, TheFlightDisplaysOfThePlayersFighterReachTheOpenGlDevice) {
    for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH", "OBJECTS"})
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                              std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    // Without its cockpit the fighter is seen from outside, with the five
    // on-screen instruments chosen.
    folder.Put("player.cfg",
               "mission_plane \"Fighter_One air player\"\r\ninstrument_slot \"0 0\"\r\n"
               "instrument_slot \"1 1\"\r\ninstrument_slot \"2 2\"\r\ninstrument_slot \"3 3\"\r\n"
               "instrument_slot \"4 4\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN flying = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                            {"-framelimit=30", "-exec=player.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(flying.exitCode, 0) << flying.output;
    // The instrument scene's gauges reach the device.
    const std::size_t instruments = flying.output.find("Instruments: ");
    ASSERT_NE(instruments, std::string::npos) << flying.output;
    int placed = 0, gaugePrimitives = 0;
    unsigned gaugeFrames = 0;
    float airspeedNeedle = 0.0f;
    ASSERT_EQ(std::sscanf(flying.output.c_str() + instruments,
                          "Instruments: %d placed, drawn in %u frames, %d primitives in the last, airspeed "
                          "needle %f",
                          &placed, &gaugeFrames, &gaugePrimitives, &airspeedNeedle),
              4)
        << flying.output;
    EXPECT_EQ(placed, 5);
    EXPECT_GE(gaugeFrames, 20u) << flying.output;
    EXPECT_GT(gaugePrimitives, 0) << flying.output;
    // Its controller turns the airspeed needle to the air start's speed.
    EXPECT_GT(airspeedNeedle, 0.1f) << flying.output;
    const std::size_t displays = flying.output.find("Flight displays at the mission's end: ");
    ASSERT_NE(displays, std::string::npos) << flying.output;
    unsigned described = 0, drawn = 0, discarded = 0;
    int texts = 0, tags = 0, lines = 0;
    ASSERT_EQ(std::sscanf(flying.output.c_str() + displays,
                          "Flight displays at the mission's end: %u frames described the player's plane, %d "
                          "texts in the last, %d tags, %d damage report lines; screen drawing of %u frames "
                          "drawn, %u thrown away",
                          &described, &texts, &tags, &lines, &drawn, &discarded),
              6)
        << flying.output;
    EXPECT_GT(described, 0u);
    EXPECT_GE(drawn, described) << flying.output;
    EXPECT_EQ(discarded, 0u) << flying.output;
    EXPECT_GE(texts, 20) << flying.output;
}

// With the cockpit models the data tool drew, the player's fighter flies in
// the cockpit view: the world's cockpit pass draws the cockpit scene over
// every flying frame, and its primitives reach the OpenGL device.
TEST_F(WiringTest, TheCockpitOfThePlayersFighterReachesTheOpenGlDevice) {
    for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH", "PLANES"})
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                              std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN flying = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                            {"-framelimit=30", "-exec=player.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(flying.exitCode, 0) << flying.output;
    const std::size_t pass = flying.output.find("Cockpit pass: ");
    ASSERT_NE(pass, std::string::npos) << flying.output;
    unsigned frames = 0;
    int primitives = 0;
    ASSERT_EQ(std::sscanf(flying.output.c_str() + pass,
                          "Cockpit pass: %u frames drawn, %d primitives in the last", &frames, &primitives),
              2)
        << flying.output;
    EXPECT_GE(frames, 20u) << flying.output;
    EXPECT_GT(primitives, 0) << "the cockpit model's triangles on the device" << flying.output;
    // The pass's visit runs the cockpit's draw controller.
    EXPECT_NE(flying.output.find("Cockpit gauges at frame 10: "), std::string::npos) << flying.output;
}

// ---- the world's ground reaches the OpenGL device ----

// The player's fighter seen from outside over terrain 1, a picture of every
// frame: in the last one the ground's square meshes fill most of the screen
// below its middle (the sky above stays black until the weather colours it).
TEST_F(WiringTest, TheGroundUnderThePlayersFighterReachesTheOpenGlDevice) {
    for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH", "OBJECTS"})
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                              std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg",
               "mission_plane \"Fighter_One air player\"\r\nscreenshot_ext png\r\nslideshow 1\r\n");
    const RUN flying = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                            {"-framelimit=30", "-exec=player.cfg", "/AI:TeamCombat"});
    ASSERT_EQ(flying.exitCode, 0) << flying.output;
    const auto shot = [](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "ss%06d.png", n);
        return std::string(name);
    };
    int last = -1;
    while (std::filesystem::exists(folder.Path() + "/" + shot(last + 1))) ++last;
    ASSERT_GE(last, 20) << "a picture of every frame" << flying.output;
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = Picture(shot(last), w, h);
    ASSERT_FALSE(pixels.empty());
    int below = 0, lit = 0;
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ++below;
            lit += (pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu) != 0;
        }
    EXPECT_GT(lit, below / 2) << lit << " of " << below << " pixels below the middle are not black";
}

// ---- shots of the running mission meet terrain 1 ----

// The AI host's mission over terrain 1 steps its projectiles in its ticks
// against the loaded world: a bullet fired level at the hangar (its box
// stands 20 x 15 x 12 around (-1850, 300)) hits that ground object, one fired
// down over the fields hits the ground, and a rocket hits the hangar too.
// The start script's shots wait for the mission to be made.
TEST_F(WiringTest, ShotsOfTheRunningMissionHitTerrainOnesHangarAndGround) {
    folder.Put("shots.cfg",
               "mission_fire \"-1850 275 6 0 1 0 800\"\r\nmission_fire \"0 0 30 0.2 0 -1\"\r\n"
               "mission_fire_rocket \"-1860 281 6 0 1 0 300\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-framelimit=" + std::to_string(kFrames), "/AI:TeamCombat", "-exec=shots.cfg"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t loaded = run.output.find("Terrain 1 loaded");
    ASSERT_NE(loaded, std::string::npos) << run.output;
    const std::size_t hangar = run.output.find("Shot hit ground object 1 (Hangar.o6)", loaded);
    EXPECT_NE(hangar, std::string::npos) << run.output;
    // The rocket, 6 m a tick, is inside the hangar's wall after its first tick.
    EXPECT_NE(run.output.find("Shot hit ground object 1 (Hangar.o6)", hangar + 1), std::string::npos)
        << run.output;
    const std::size_t ground = run.output.find("Shot hit the ground", loaded);
    EXPECT_NE(ground, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("mission_fire:"), std::string::npos) << run.output;
    EXPECT_LT(std::max(hangar, ground), run.output.find("Mission ended: ", loaded)) << run.output;
    // The flying frames run the mission's timed calls: the wind's at once,
    // the definition's wind of 3 towards the west.
    const std::size_t wind = run.output.find("Wind clock at ", loaded);
    EXPECT_LT(wind, run.output.find("Mission ended: ", loaded)) << run.output;
    EXPECT_EQ(run.output.find(": wind (-3, ", wind), run.output.find(':', wind + 14)) << run.output;
    EXPECT_NE(run.output.find(" 1 timed calls", wind), std::string::npos) << run.output;
}

// ---- the dialog editor stays shut in the program ----

// The program over the network failure notice: the right button, the
// dialog editor's trigger, pressed twice over the notice opens no dialog,
// since nothing in the program turns the editor's switch on.
TEST_F(WiringTest, TheEditorsTriggerOpensNoEditor) {
    folder.Put("input.txt",
               "# frame event\n1 move 320 270\n30 press 1\n31 release 1\n40 press 1\n41 release 1\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"/Net", "-framelimit=120"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int opened = 0;
    for (const std::string& line : Lines(run.output))
        if (line.find("dialog opened: ") != std::string::npos) {
            ++opened;
            EXPECT_NE(line.find("dialog opened: SIMPLE_CANCEL"), std::string::npos) << line;
        }
    EXPECT_EQ(opened, 1) << run.output;
}

// ---- a film recorded by the film writer is played by the program ----

// A film of terrain 1 with a plane born, moving and dying, written by the
// film writer into the film folder. vexgame given its name plays it to its
// end and leaves; a film cut off inside a record plays as far as it is
// whole; a damaged one is refused through the unusable-film notice. The
// program ends with 0 each time.
TEST_F(WiringTest, AFilmNamedOnTheCommandLineIsPlayedToItsEnd) {
    std::filesystem::create_directories(folder.Path() + "/FILM");
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/FILM/flight.Vex", 1, 0));
        writer.WriteWorldHeader(FILM::WORLD_VALUES{});
        writer.WriteRec11(true);
        FILM::PLANE_SAMPLE plane;
        plane.player = true;
        plane.ownerName = "wiring";
        const int number = writer.WritePlaneBirth(plane);
        for (int frame = 0; frame < 4; ++frame) {
            writer.NextFrame();
            plane.position[0] += 2.0f;
            plane.flightStep += 1;
            writer.WritePlaneState(number, plane, false, false);
            writer.WriteEventText(0, 1, "frame " + std::to_string(frame));
        }
        writer.WritePlaneDeath(number, plane, true);
        ASSERT_TRUE(writer.Finish("wiring"));
    }
    // Ships, airfields, parachuters, trains and ground units, 200 frames.
    ASSERT_TRUE(FILM_TESTING::WriteEveryFamilyFilm(folder.Path() + "/FILM/families.Vex", 200));
    const std::string film = folder.Get("FILM/flight.Vex");
    folder.Put("FILM/cut.Vex", film.substr(0, film.size() - 40));
    std::string damaged = film;
    damaged[16] = 9;  // the first record is no film header
    folder.Put("FILM/damaged.Vex", damaged);

    // A film cut short plays up to its cut and then says where it is
    // damaged; one that cannot be played says so at once; either ends the
    // program with 1.
    struct CASE {
        const char* name;
        const char* expected;
        const char* notice;
    };
    const CASE cases[] = {
        {"flight.Vex", "Film ended at 80 ms", nullptr},
        {"families.Vex", "Film ended at 4000 ms", nullptr},
        {"cut.Vex", "Film ended at", "Notice: The film is damaged from byte "},
        {"damaged.Vex", nullptr, "Notice: Cannot play the film "},
    };
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    for (const CASE& c : cases) {
        const RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=100000", c.name});
        EXPECT_EQ(run.exitCode, c.notice != nullptr ? 1 : 0) << c.name << run.output;
        const bool started = run.output.find(std::string("FILM/") + c.name + " started") != std::string::npos;
        EXPECT_EQ(started, c.expected != nullptr) << c.name << run.output;
        if (c.expected != nullptr) {
            EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << run.output;
        }
        const bool noticed = run.output.find("Notice: ") != std::string::npos;
        EXPECT_EQ(noticed, c.notice != nullptr) << c.name << run.output;
        if (c.notice != nullptr) {
            EXPECT_NE(run.output.find(c.notice), std::string::npos) << c.name << run.output;
        }
    }
    unsetenv("VEXGAME_DEBUG_LOG");
}

// ---- a film recorded with the film key plays ----

namespace {

bool RecordedPlayer(FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
    parts = {"Allies", "wiring", "Fighter", false};
    plane.ownerName = "wiring";
    plane.position[0] += 2.0f;
    plane.flightStep += 1;
    return true;
}

// The world around the player: a computer plane in flight and ground
// object 12 lying destroyed.
class WIRING_FILM_WORLD : public SORTIE::FILM_WORLD {
public:
    void Gather(FILM::LIVE_WORLD& world, bool movingOnly) override {
        if (computerFlies) {
            FILM::LIVE_ENTRY<FILM::PLANE_SAMPLE> plane{&computerPlane, {}};
            plane.sample.ownerName = "computer";
            plane.sample.camp = 1;
            plane.sample.position = {500.0f, 200.0f, 800.0f};
            world.planes.push_back(plane);
        }
        if (!movingOnly)
            world.groundObjects.push_back({12, true, false});
    }
    int computerPlane = 0;
    bool computerFlies = true;
};

// The program's recorder with its film folder in the scratch folder, the
// AI host's terrain 1 and the world above.
class WIRING_RECORDER : public SORTIE::PROGRAM_FILM_RECORDER {
public:
    explicit WIRING_RECORDER(std::string folder, SORTIE::FILM_WORLD* world = nullptr)
        : PROGRAM_FILM_RECORDER(&RecordedPlayer, world), folder_(std::move(folder)) {}
    std::string FilmFolder() override { return folder_; }

protected:
    int Terrain() override { return 1; }

private:
    std::string folder_;
};

}  // namespace

// The film key's recording through the program's recorder: the stopped film
// has a film header and the program plays it to its end. A long recording
// copied while still being written (a killed run) holds its whole blocks:
// a film header first and whole records up to the cut.
TEST_F(WiringTest, AFilmRecordedWithTheFilmKeyPlaysAndOneCutOffByAKillKeepsItsBlocks) {
    WIRING_FILM_WORLD world;
    WIRING_RECORDER recorder(folder.Path() + "/FILM/", &world);
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    // A rocket and a tracer round filmed by the program's weapon film.
    SORTIE::PROGRAM_WEAPON_FILM weapons;
    WEAPON_FILM_SAMPLE rocket, round;
    rocket.kind = WEAPON_FILM_KIND::ROCKET;
    rocket.motorBurning = true;
    const WEAPON_FILM_SLOT rocketSlot = weapons.WeaponBirth(rocket);
    const WEAPON_FILM_SLOT roundSlot = weapons.WeaponBirth(round);
    ASSERT_TRUE(rocketSlot.Filmed() && roundSlot.Filmed());
    films.StepTicks(2);
    weapons.WeaponDeath(rocketSlot, rocket);
    // The computer plane shot down and another ground object destroyed
    // while the film records, through the program's own paths.
    recorder.PlaneGone(&world.computerPlane, FILM::PLANE_SAMPLE{});
    world.computerFlies = false;
    SORTIE::PROGRAM_GROUND_SERVICES().FilmDestroyed(30, 1);
    films.StepTicks(2);
    films.StartFilmRecording();
    ASSERT_FALSE(films.Recording());
    const std::string name = films.Films()[0].name;
    const std::string film = folder.Get("FILM/" + name + ".Vex");
    ASSERT_GT(film.size(), 16u + FILM::kHeaderSize);
    EXPECT_TRUE(
        FILM::IsFilmHeader(reinterpret_cast<const std::uint8_t*>(film.data()) + 16, FILM::kHeaderSize));
    std::vector<int> weaponRecords;
    FILM::STREAM_READER filmed;
    ASSERT_TRUE(filmed.OpenBytes(film));
    for (FILM::RECORD record = filmed.Next(); !record.empty(); record = filmed.Next())
        if (record[0] == 49 || record[0] == 50 || record[0] == 53)
            weaponRecords.push_back(record[0]);
    EXPECT_EQ((std::vector<int>{50, 49, 53, 50}), weaponRecords);

    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=100000", name + ".Vex"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("FILM/" + name + ".Vex started"), std::string::npos) << run.output;
    // Its world header loaded the world of its terrain.
    EXPECT_NE(run.output.find("Terrain 1 loaded"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Film ended at"), std::string::npos) << run.output;
    // The world born in the opening: the player (0), the computer plane (1)
    // and the ground object lying destroyed; the plane's death and the
    // other object's destruction replayed before the end.
    const std::size_t player = run.output.find("Film plane 0 born: wiring");
    const std::size_t computer = run.output.find("Film plane 1 born: computer");
    const std::size_t lying = run.output.find("Film ground object 12 destroyed");
    const std::size_t shotDown = run.output.find("Film plane 1 gone");
    const std::size_t destroyed = run.output.find("Film ground object 30 destroyed");
    const std::size_t ended = run.output.find("Film ended at");
    ASSERT_NE(player, std::string::npos) << run.output;
    ASSERT_NE(computer, std::string::npos) << run.output;
    ASSERT_NE(lying, std::string::npos) << run.output;
    ASSERT_NE(shotDown, std::string::npos) << run.output;
    ASSERT_NE(destroyed, std::string::npos) << run.output;
    EXPECT_LT(player, computer);
    EXPECT_LT(computer, lying);
    EXPECT_LT(lying, shotDown);
    EXPECT_LT(shotDown, ended);
    EXPECT_LT(destroyed, ended);
    EXPECT_EQ(run.output.find("Film plane 1 gone", shotDown + 1), std::string::npos)
        << "the plane dies once" << run.output;

    films.StartFilmRecording();
    ASSERT_EQ(films.Films().size(), 2u);
    films.StepTicks(3000);
    const std::string cut = folder.Get("FILM/" + films.Films()[1].name + ".Vex");
    films.StopFilmRecording();
    ASSERT_GE(cut.size(), FILM::kStreamBlock) << "whole blocks reach the file while recording";
    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(cut));
    const FILM::RECORD header = reader.Next();
    EXPECT_TRUE(FILM::IsFilmHeader(header.data(), header.size()));
    std::size_t records = 1;
    while (!reader.Next().empty()) ++records;
    EXPECT_GT(records, 1000u);
}

// ---- the plane types of the game data are loaded ----

// The initialisation step loads the plane type list and every type from the
// game data; the debug log, asked for, names each one.
TEST_F(WiringTest, TheGameDataPlaneTypesAreLoadedAtInitialisation) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunWithScript({"game_interfaces"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_NE(run.output.find("Plane type 0 loaded: \"Fighter One\", model FIGHTER1, country 0"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Plane type 1 loaded: \"Bomber One\", model BOMBER1"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Plane type 3 loaded: \"Transport One\", model TRANSPORT1"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Plane type 4 loaded"), std::string::npos) << run.output;
    // Each type is then a unit type the missions make planes by.
    EXPECT_NE(run.output.find("Unit type 0 registered: Fighter_One"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Unit type 2 registered: Torpedo_One"), std::string::npos) << run.output;
    // and writes its rows of the server's tables, its name once.
    EXPECT_NE(run.output.find("Server tables written: 4 costed object types"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Server tables: Duplicate name"), std::string::npos) << run.output;
}

// ---- the pilot file ----

// A first start leaves an empty pilot file in the writable folder; a damaged
// one is kept aside as it was and rewritten with the records read before the
// damage, and the program goes on.
TEST_F(WiringTest, ThePilotFileIsMadeAtStartAndADamagedOneIsKeptAside) {
    RunWithScript({});
    EXPECT_TRUE(platform::PathExists(folder.Path() + "/pilots.cnf"));
    EXPECT_EQ(folder.Get("pilots.cnf"), "");

    PILOT_FILE ace, bee;
    ace.SetName("Ace");
    bee.SetName("Bee");
    PILOT_FILE_ENTRY entry;
    entry.key = 7;
    bee.StoreEntry(entry);
    std::vector<unsigned char> bytes = WritePilotFileBytes({ace, bee});
    GAME::UnscrambleWords(bytes.data(), bytes.size());
    bytes[4 + 2 * PILOT_FILE::kBytes + 1] = 1;  // the entry's key becomes 263
    GAME::ScrambleWords(bytes.data(), bytes.size());
    const std::string damaged(bytes.begin(), bytes.end());
    folder.Put("pilots.cnf", damaged);
    RunWithScript({});
    EXPECT_EQ(folder.Get("pilots.cnf.bad"), damaged);
    const std::string rewritten = folder.Get("pilots.cnf");
    std::vector<PILOT_FILE> read;
    EXPECT_EQ(
        ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(rewritten.data()), rewritten.size(), read),
        PILOT_FILE_READ::Whole);
    ASSERT_EQ(read.size(), 2u);
    // Each load turns the list round: written Bee, Ace, it reads Ace, Bee.
    EXPECT_EQ(read[0].Name(), "Ace");
    EXPECT_EQ(read[1].Name(), "Bee");
    EXPECT_TRUE(read[1].entries.empty());
}

}  // namespace

// ---- the preloaded models ----

// The first start-up step keeps the muzzle flames, cartridge cases and store
// models the data tool draws for the store tables; none of them is missing,
// and shut-down frees them once.
TEST_F(WiringTest, TheStartUpPreloadsTheWeaponModelsOfTheGameData) {
    for (const auto& entry : std::filesystem::directory_iterator(OXLIN_RUN_FOLDER)) {
        const std::string name = entry.path().filename().string();
        if (name == "PLANES" || name.ends_with(".O3D"))
            std::filesystem::copy(entry.path(), folder.Path() + "/" + name,
                                  std::filesystem::copy_options::recursive);
    }
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunWithScript({"game_interfaces"});
    unsetenv("VEXGAME_DEBUG_LOG");
    // Two countries of each store kind the tables hold; without "/Net" no
    // plane model is warmed up, only the three parachute models, which the
    // data tool drew.
    EXPECT_NE(run.output.find(
                  "Preloaded models: 4 fire, 5 cases, 6 bombs, 2 rockets, 2 rocket flights, 2 torpedoes, "
                  "4 drop tanks, 3 warmed up,"),
              std::string::npos)
        << run.output;
    // Shut-down frees them once.
    const std::string freed = "Preloaded models freed: 25";
    const std::size_t at = run.output.find(freed);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(freed, at + 1), std::string::npos) << run.output;
    for (const char* prefix :
         {"PLANES\\WPN\\", "PLANES/WPN/", "PLANES\\PARA\\", "BOMB", "ROCKET", "TORP", "TANK"})
        EXPECT_EQ(run.output.find(std::string("Preloaded model missing: ") + prefix), std::string::npos)
            << prefix << "\n"
            << run.output;
    // The shots' tracer model is kept beside them.
    EXPECT_NE(run.output.find("Tracer model kept: PLANES\\WPN\\PROJ\\Trasser.O6"), std::string::npos)
        << run.output;
}
