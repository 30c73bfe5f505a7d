/*
 * Runs StepInitGame and RestartVideoAndSound against fakes that write their calls into one shared
 * log, then checks the log, the preferences and the render front end's variables. SetUp installs
 * the fakes before each case, so a case changes only the preference, start option or service it is
 * about. The step leaves its results in globals (the current step, the progress bar, the
 * pictures), which the cases read directly and TearDown drops. A few plain cases call
 * ChooseLoadingPicture, ParseVideoMode and ProbeMemory without the fixture.
 */
#include "shell/steps/init_game_step.h"
#include "files/quiet_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <set>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/testing/fake_renderer.h"
#include "render/textures/texture_animation.h"
#include "setup/render_setup.h"
#include "shell/application/render_choice.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/progress_bar.h"
#include "shell/tests/app_test_support.h"
#include "world/world_queries.h"

namespace {

// Every loader and device of the step as a fake noting its call.
class InitGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        APP_TEST::FAKE_START_SERVICES& s = APP_TEST::Services();
        GAME_TESTING::FAKE_PILOT_RECORDS& pilots = APP_TEST::Pilots();
        GAME_TESTING::FAKE_PLANE_TYPES& planes = APP_TEST::Planes();
        // The lambda it returns keeps the fixture and the bare pointer to the name, so names must
        // be string literals and the service must not be called after the fixture is gone.
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        s.makeScreenManager = note("screen manager");
        s.loadGameTexts = note("texts");
        s.buildFontTable = note("font table");
        pilots.loadPilotFile = note("pilots");
        pilots.makeSideNames = note("side names");
        // The argument itself goes into the log, so the order test can tell the weapon tables
        // apart.
        planes.loadWeaponTable = [this](const char* path) { calls.push_back(path); };
        planes.loadPlanesList = note("planes");
        APP_TEST::FlightSetup().initWeatherAndEffects = note("effects");
        planes.addParachuterType = note("parachuter");
        APP_TEST::FlightSetup().registerFlightCommands = note("flight commands");
        planes.preloadModels = [this](int enabled) { calls.push_back("preload " + std::to_string(enabled)); };
        planes.preloadProjectiles = note("projectiles");
        APP_TEST::FilmPlayer().prepareFilm = note("film");
        APP_TEST::KeyLayouts().loadKeyLayouts = note("key layouts");
        // The volume is logged in whole percent, cut and not rounded: 1.0 gives "100", 0.125 would
        // give "12".
        s.startSound = [this](const char* device, float volume) {
            calls.push_back(std::string("sound ") + device + " " +
                            std::to_string(static_cast<int>(volume * 100)));
        };
        // The answer is read from the member at the time of the call, so a case can change
        // shortfall between two runs of the step.
        s.probeMemory = [this](int blocks, int size) {
            calls.push_back("probe " + std::to_string(blocks) + " " + std::to_string(size));
            return shortfall;
        };
        s.supportsLargeTextures = [this] { return largeTextures; };
        // From here the fake hardware can do everything; a case that needs less replaces the one
        // function after SetUp.
        s.supportsReflections = [] { return true; };
        s.supportsGlossMaps = [] { return true; };
        s.vertexLightCount = [] { return 8; };
        // Pictures go into a list of their own, so that loading one does not disturb the order
        // checked in calls.
        s.loadPicture = [this](const char* path, bool) {
            pictures.push_back(path);
            return true;
        };
        // Folders other than "Backgrounds" are listed as empty, so no shots turn up by accident.
        s.listPictures = [this](const char* folder) {
            return std::string(folder) == "Backgrounds" ? backgrounds : std::vector<std::string>{};
        };
        // The set starts empty: every path asked for here is missing until a case adds it.
        s.canOpen = [this](const char* path) { return present.count(path) != 0; };
        s.changeVideoMode = [this](const char* device, int mode) {
            calls.push_back(std::string("video ") + device + " " + std::to_string(mode));
            return true;
        };
        APP_TEST::Mission().leaveMission = note("leave");
        APP_TEST::Terrains().loadTerrainDescriptions = note("terrains");
        APP_TEST::Dialogs().openLowMemoryNotice = note("low memory notice");
    }
    // These globals outlive the fixture; a bar, picture or shortfall left here would be the
    // starting state of the next case.
    void TearDown() override {
        DestroyProgressBar();
        ClearRenderChoiceList();
        LoadingPicture().reset();
        PictureBackground().reset();
        LowMemoryShortfall() = 0;
        APP_TEST::ResetGameState();
    }
    // Compares whole entries, not parts: "video Device A 1" is not found in "video Device A -1".
    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    int shortfall = 0;
    bool largeTextures = false;
    // Grows over all runs of the step within a case; clear it before checking what a later run did
    // or did not call.
    std::vector<std::string> calls;
    std::vector<std::string> pictures;
    std::vector<std::string> backgrounds;
    std::set<std::string> present;
};

TEST_F(InitGameTest, TheFirstStartAfterAnUpdateProbesMemory) {
    // The probe runs for a stored protocol of 0 or 156 but not 157, and not for an AI host even at
    // 0. The bar's total follows the protocol alone: the AI host's row still has 373, 11 more than
    // the 362 of protocol 157.
    const struct {
        std::int32_t protocol;
        int aiHost;
        std::int32_t total;
        bool probe;
    } table[] = {{0, 0, 373, true}, {156, 0, 373, true}, {157, 0, 362, false}, {0, 1, 373, false}};
    for (const auto& row : table) {
        // Without this the probe entry of the first row would still be found in the rows that
        // expect none.
        calls.clear();
        GameConfig().protocol = row.protocol;
        StartOptions().aiHost = row.aiHost;
        StepInitGame();
        ASSERT_NE(CurrentProgressBar(), nullptr);
        EXPECT_EQ(CurrentProgressBar()->Total(), row.total) << row.protocol;
        // 384 blocks of 1048576 bytes are 384 MiB in all.
        EXPECT_EQ(Called("probe 384 1048576"), row.probe) << row.protocol;
        EXPECT_TRUE(ProgressExtraLine().empty());
    }
}

TEST_F(InitGameTest, AShortfallOfOneBlockOpensTheNotice) {
    GameConfig().protocol = 0;
    StepInitGame();
    EXPECT_FALSE(Called("low memory notice"));
    EXPECT_EQ(currentStep, &StepEnterGame);

    // The new shortfall is seen only if the second run probes again, so the step must leave the
    // stored protocol of 0 below the limit.
    shortfall = 1;
    StepInitGame();
    EXPECT_TRUE(Called("low memory notice"));
    EXPECT_EQ(currentStep, &StepLowMemoryNotice);
    EXPECT_EQ(screenExitCode, 1);

    // With 0 as the answer the notice's step takes the progress bar down and goes on into the
    // game: a shortfall delays the start but does not end it.
    APP_TEST::Dialogs().lowMemoryAnswer = [] { return 0; };
    StepLowMemoryNotice();
    EXPECT_EQ(CurrentProgressBar(), nullptr);
    EXPECT_EQ(currentStep, &StepEnterGame);
}

TEST_F(InitGameTest, LargeTexturesChooseTheScreenRenderOnTheFirstStartOnly) {
    largeTextures = true;
    // Protocol 157 has to come first: the run with 100 sets screenRender to 1, after which an
    // untouched value could no longer be told from a chosen one.
    GameConfig().protocol = 157;
    StepInitGame();
    EXPECT_EQ(GameConfig().screenRender, 0);
    GameConfig().protocol = 100;
    StepInitGame();
    EXPECT_EQ(GameConfig().screenRender, 1);
}

TEST_F(InitGameTest, WithoutAnAnswerTheRenderersTextureSizeDecides) {
    // An empty function makes the step ask the open renderer's caps instead: 256 is too small for
    // the screen render, 2048 is enough.
    APP_TEST::Services().supportsLargeTextures = nullptr;
    for (const int size : {256, 2048}) {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.caps.maxTextureSize = size;
        RENDER_TESTING::FAKE_RENDERER_FACTORY factory({config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        GameConfig().protocol = 100;
        GameConfig().screenRender = 0;
        StepInitGame();
        EXPECT_EQ(GameConfig().screenRender, size > 256 ? 1 : 0) << size;
        DestroyProgressBar();
        // Shut down within the pass, while the factory made for this renderer still exists.
        RENDER::Shutdown();
    }
}

TEST_F(InitGameTest, TheRenderSwitchesReachTheFrontEnd) {
    GameConfig().protocol = 157;
    APP_TEST::Services().supportsGlossMaps = [] { return false; };
    StepInitGame();
    // Missing support is written back into the preference itself, and the front end gets it twice:
    // glossiness 0 in the settings and the inverted switch noGloss 1. Reflections, still
    // supported, stay at 1 with noRefl 0.
    EXPECT_EQ(GameConfig().gloss, 0);
    EXPECT_EQ(RENDER::GetSettings().glossiness, 0);
    EXPECT_EQ(RENDER::GetRenderVariables().noGloss, 1);
    EXPECT_EQ(RENDER::GetSettings().reflectionsAndPhong, 1);
    EXPECT_EQ(RENDER::GetRenderVariables().noRefl, 0);
    // The video restart hands the preferences over before the renderer opens again.
    GameConfig().gloss = 1;
    GameConfig().reflections = 0;
    // The fake logs the settings as they are at the moment of the mode change. "video 01" means
    // reflections 0 and gloss 1, so both preferences must have been handed over by then; doing it
    // after the call would log the old "10".
    APP_TEST::Services().changeVideoMode = [this](const char*, int) {
        calls.push_back("video " + std::to_string(RENDER::GetSettings().reflectionsAndPhong) +
                        std::to_string(RENDER::GetSettings().glossiness));
        return false;
    };
    RestartVideoAndSound();
    EXPECT_TRUE(Called("video 01"));
    // The settings belong to the front end and not to the fixture, so the case puts the defaults
    // back itself.
    RENDER::GetSettings() = RENDER::SETTINGS();
}

// The stored light sources reach r_maxvertexlights at start and after the
// video restart, held to the renderer's vertex lights (at least 8 on OpenGL);
// without a replacement the count is the open renderer's.
TEST_F(InitGameTest, TheStoredLightSourcesReachTheRendererHeldToItsVertexLights) {
    GameConfig().protocol = 157;
    // The result is the smaller of the stored count and the highest one: 6 of 12 stays 6, 6 of 4
    // becomes 4. On "OpenGL" the 2 reported lights are raised to 8, so 6 stays. The "GL" inside
    // "DirectX 8.1 GL" does not bring that floor, as the rows with 4 and 0 show.
    const struct {
        const char* renderName;
        int vertexLights;
        int stored;
        int highest;
        int lights;
    } table[] = {{"DirectX 8.1 GL", 12, 6, 12, 6},
                 {"DirectX 8.1 GL", 4, 6, 4, 4},
                 {"OpenGL", 2, 6, 8, 6},
                 {"DirectX 8.1 GL", 0, 3, 0, 0}};
    for (const auto& row : table) {
        // The lambda refers to row, which ends with the pass; the next pass and the restart below
        // replace it before the count is asked for again.
        APP_TEST::Services().vertexLightCount = [&row] { return row.vertexLights; };
        // Must precede the step, because the floor of 8 depends on the render name.
        SetRenderNameFlags(row.renderName);
        GameConfig().textureLevel = row.stored;
        // No row expects -1, so a step that never writes the variable fails the check.
        RENDER::GetRenderVariables().maxVertexLights = -1;
        StepInitGame();
        EXPECT_EQ(GameConfig().textureLevelMax, row.highest) << row.renderName << " " << row.vertexLights;
        EXPECT_EQ(GameConfig().textureLevel, row.lights) << row.vertexLights;
        EXPECT_EQ(RENDER::GetRenderVariables().maxVertexLights, row.lights) << row.vertexLights;
        DestroyProgressBar();
    }
    SetRenderNameFlags("");
    // The restart: a renderer with 5 lights and the choice of 3 applied meanwhile.
    APP_TEST::Services().vertexLightCount = [] { return 5; };
    GameConfig().textureLevel = 3;
    RestartVideoAndSound();
    EXPECT_EQ(GameConfig().textureLevelMax, 5);
    EXPECT_EQ(RENDER::GetRenderVariables().maxVertexLights, 3);

    // Now the count comes from the open renderer's caps: the stored 8 is held to 6.
    APP_TEST::Services().vertexLightCount = nullptr;
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.caps.maxVertexLights = 6;
    RENDER_TESTING::FAKE_RENDERER_FACTORY factory({config});
    RENDER::EnumerateInterfaces();
    RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    GameConfig().textureLevel = 8;
    StepInitGame();
    EXPECT_EQ(GameConfig().textureLevelMax, 6) << "the open renderer's count";
    EXPECT_EQ(RENDER::GetRenderVariables().maxVertexLights, 6);
    DestroyProgressBar();
    RENDER::Shutdown();
    // The case has changed both of these globals; later cases start from the defaults.
    RENDER::GetRenderVariables() = RENDER::RENDER_VARIABLES();
    RENDER::GetSettings() = RENDER::SETTINGS();
}

TEST_F(InitGameTest, TheQuietListIsReadAtStart) {
    APP_TEST::GAME_FOLDER folder;
    // The two lines with a semicolon are not counted, which leaves three of five. "Bob" is last in
    // the file but Line(0) in the list, so the file's order is not kept; an ascending sort that
    // ignored case would put "adam" first.
    folder.Folder().Put("quiet.txt", ";a\n;b\nZed\nadam\nBob\n");
    GameConfig().protocol = 157;
    StepInitGame();
    ASSERT_NE(GAME::QuietList(), nullptr);
    ASSERT_EQ(GAME::QuietList()->Count(), 3);
    EXPECT_STREQ(GAME::QuietList()->Line(0), "Bob");
    EXPECT_EQ(GAME::QuietList()->Contains("adam"), 1);
}

TEST_F(InitGameTest, TheBranchFollowsTheOptions) {
    GameConfig().protocol = 157;
    StepInitGame();
    EXPECT_EQ(currentStep, &StepEnterGame);
    // The options add up over the case: network is still 1 when the film is set, so the last run
    // also shows that a film goes before a connection.
    StartOptions().network = 1;
    StepInitGame();
    EXPECT_EQ(currentStep, &StepConnect);
    StartOptions().hasFilm = true;
    StartOptions().film = "a.film";
    // The search below compares positions, which have a meaning only within the entries of one
    // run.
    calls.clear();
    StepInitGame();
    EXPECT_EQ(currentStep, &StepOpenFilm);
    // A film of the command line skips the entering step: the schemes are
    // loaded before it is prepared, so its keys follow the player's scheme.
    const auto film = std::find(calls.begin(), calls.end(), "film");
    // Has to stop the case, since film is the end of the next search. That search returns film
    // itself when "key layouts" is not found before it, so being unequal proves the order.
    ASSERT_NE(film, calls.end());
    EXPECT_NE(std::find(calls.begin(), film, "key layouts"), film);
}

// A type's receiver of the three server-table events, noting each with
// whether it came with a writer.
template <class E>
struct TABLE_NOTE : GAME::RECEIVER<E> {
    TABLE_NOTE(std::vector<std::string>& calls, const char* name) : calls_(calls), name_(name) {}
    // An event without a writer logs another word, which makes the comparison of the order fail.
    void Receive(E& event) override { calls_.push_back(event.writer != nullptr ? name_ : "no writer"); }
    std::vector<std::string>& calls_;
    const char* name_;
};

TEST_F(InitGameTest, LoadersRunInOrder) {
    // Protocol 157 keeps the memory probe out of the log.
    GameConfig().protocol = 157;
    // The three receivers must exist before the step runs, because the events are sent during it.
    TABLE_NOTE<SERVER_OBJ_TABLE_CREATE> objectRows(calls, "object rows");
    TABLE_NOTE<SERVER_PLN_TABLE_CREATE> planeRows(calls, "plane rows");
    TABLE_NOTE<SERVER_COST_TABLE_CREATE> costRows(calls, "cost rows");
    StepInitGame();
    // The whole log is compared, so an additional call fails the case just as a missing or moved
    // one does.
    const std::vector<std::string> expected = {"screen manager",
                                               "texts",
                                               "pilots",
                                               "side names",
                                               "terrains",
                                               "PLANES\\WPN\\BOMBTBL.TBB",
                                               "LoadRocketTable",
                                               "PLANES\\WPN\\FUELTBL.TBF",
                                               "PLANES\\WPN\\TORPTBL.TBT",
                                               "PLANES\\WPN\\GUNSTBL.TBG",
                                               "planes",
                                               "object rows",
                                               "plane rows",
                                               "cost rows",
                                               "effects",
                                               "parachuter",
                                               "flight commands",
                                               "preload 0",
                                               "projectiles",
                                               "font table",
                                               "sound Sound Card 100"};
    // Whether the entry is there depends on an earlier case having run the step in the same
    // process. It is taken out of both lists, so its place is not checked.
    std::vector<std::string> seen = calls;
    seen.erase(std::remove(seen.begin(), seen.end(), std::string("side names")), seen.end());
    std::vector<std::string> wanted = expected;
    wanted.erase(std::remove(wanted.begin(), wanted.end(), std::string("side names")), wanted.end());
    EXPECT_EQ(seen, wanted);                         // the side names are made once per program
    EXPECT_EQ(CurrentProgressBar()->Current(), 40);  // the loaders advance the rest themselves
}

TEST_F(InitGameTest, TheAiHostsMissingGameDefinitionEndsTheProgram) {
    GameConfig().protocol = 157;
    // The bare name "Arena1" is turned into a path under GameDefsAI and stored back into the
    // options. The set of present files is empty, so canOpen answers false for it.
    StartOptions().aiHost = 1;
    StartOptions().hasAiGameList = true;
    StartOptions().aiGameList = "Arena1";
    StepInitGame();
    EXPECT_TRUE(Called("leave"));
    EXPECT_STREQ(StartOptions().aiGameList.c_str(), "GameDefsAI\\Arena1.cfg");
}

TEST_F(InitGameTest, TheFirstBackgroundIsMain1) {
    GameConfig().protocol = 157;
    // No folder lists any picture here, so the choice falls back to the fixed main_1.jpg.
    StepInitGame();
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0], "BackPictGames\\main_1.jpg");
}

TEST(LoadingPictures, ChoiceOfThePictureBackground) {
    const std::vector<std::string> none, one = {"s1.jpg"}, two = {"b1.jpg", "b2.jpg"};
    // Without shots the two backgrounds are not drawn from: the first row gives main_1.jpg. With
    // one shot the draw is over three pictures, backgrounds first: 0 is b1, 1 is b2, 2 is s1, and
    // 5 wraps round to 2. A definition names its own picture, but one with a path separator, a
    // colon or a leading exclamation mark falls back to main_1.jpg.
    const struct {
        bool start;
        const char* definition;
        const std::vector<std::string>* shots;
        std::uint32_t random;
        const char* path;
    } table[] = {
        {true, "", &none, 0, "BackPictGames\\main_1.jpg"},
        {false, "Desert", &none, 0, "BackPictGames\\Desert.jpg"},
        {false, "..\\x", &none, 0, "BackPictGames\\main_1.jpg"},
        {false, "a/b", &none, 0, "BackPictGames\\main_1.jpg"},
        {false, "C:x", &none, 0, "BackPictGames\\main_1.jpg"},
        {false, "!unc", &none, 0, "BackPictGames\\main_1.jpg"},
        {true, "", &one, 0, "Backgrounds\\b1.jpg"},
        {true, "", &one, 1, "Backgrounds\\b2.jpg"},
        {true, "", &one, 2, "Shots\\s1.jpg"},
        {true, "", &one, 5, "Shots\\s1.jpg"},
    };
    for (const auto& row : table)
        EXPECT_EQ(
            ChooseLoadingPicture(row.start, row.definition, false, "Shots", *row.shots, two, row.random),
            row.path)
            << row.definition << " " << row.random;
    // Neither the start nor a definition, and no pictures: the result is an empty path.
    EXPECT_EQ(ChooseLoadingPicture(false, "", false, "Shots", none, none, 3), "");
    // The third argument switches to the folder BackPictGamesJ.
    EXPECT_EQ(ChooseLoadingPicture(true, "", true, "Shots", none, none, 3), "BackPictGamesJ\\main_1.jpg");
}

TEST(VideoModeText, ParsingTheModeText) {
    // The rate starts at -1, so the 0 expected after a text without one shows that the parser
    // wrote it.
    int w = 0, h = 0, d = 0, r = -1;
    EXPECT_TRUE(ParseVideoMode("800x600x32", w, h, d, r));
    // Checks both sizes in one number: 800 * 10000 + 600.
    EXPECT_EQ(w * 10000 + h, 8000600);
    EXPECT_EQ(d, 32);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(ParseVideoMode("1024x768x16 (75 Hz)", w, h, d, r));
    EXPECT_EQ(r, 75);
    EXPECT_FALSE(ParseVideoMode("Window Mode", w, h, d, r));
    // A text that breaks off after the width is refused, like one that holds no numbers.
    EXPECT_FALSE(ParseVideoMode("800x", w, h, d, r));
}

TEST_F(InitGameTest, TheRestartFindsTheModeIndexOrKeepsMinusOne) {
    // The case does not set screenMode at first, so it rests on the default preference naming
    // 800x600 at 32 bits, the second mode in the list and therefore index 1.
    RENDER_CHOICE device;
    device.name = "Device A";
    device.modes.Add(RENDER_CHOICE_MODE{640, 480, 32, 0});
    device.modes.Add(RENDER_CHOICE_MODE{800, 600, 32, 0});
    RenderChoiceList().Add(std::move(device));
    std::snprintf(GameConfig().renderDevice, sizeof GameConfig().renderDevice, "Device A");
    RestartVideoAndSound();
    EXPECT_TRUE(Called("video Device A 1"));
    EXPECT_EQ(CurrentProgressBar(), nullptr);

    // This text names no size, so no mode is looked up: the video change gets -1, and the sound is
    // still started.
    std::snprintf(GameConfig().screenMode, sizeof GameConfig().screenMode, "Window Mode");
    // A sound entry of the first restart could otherwise satisfy the last check.
    calls.clear();
    RestartVideoAndSound();
    EXPECT_TRUE(Called("video Device A -1"));
    EXPECT_TRUE(Called("sound Sound Card 100"));
}

// Calls the real probe with 4 KiB in all. The result counts blocks that were not obtained, so
// asking for none also gives 0.
TEST(MemoryProbe, SmallBlocksAreAllObtained) {
    EXPECT_EQ(ProbeMemory(4, 1024), 0);
    EXPECT_EQ(ProbeMemory(0, 1024), 0);
}

}  // namespace
