/*
 * Loads the game's data and prepares screen, fonts and sound in one long step, StepInitGame, then
 * chooses how the chain goes on: low memory notice, film, network connection or direct entry.
 * Preferences in GameConfig are cut down to what the renderer supports before they are handed to
 * the render front-end. RestartVideoAndSound tears down what depends on the video device, changes
 * the mode and rebuilds it with the same helpers. Loading pictures are picked from a fixed name,
 * the game definition, the backgrounds and the screenshots, and a picture that fails to load
 * leaves the previous one in place.
 */
#include "shell/steps/init_game_step.h"
#include "files/quiet_list.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "ai/framework/unit_factory.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "base/text_format.h"
#include "base/texture_reduction.h"
#include "controls/flight_setup.h"
#include "controls/key_layouts.h"
#include "core/base/debug_log.h"
#include "defs/game_definitions.h"
#include "defs/plane_types.h"
#include "dialogs/dialog_toolkit.h"
#include "effects/ghost_material.h"
#include "effects/reflections.h"
#include "files/game_texts.h"
#include "film/player/film_player.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/pilot_records.h"
#include "net/network_client.h"
#include "platform/storage/file_service.h"
#include "platform/storage/whole_files.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"
#include "prefs/screen_preferences.h"
#include "prefs/start_options.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/textures/texture_animation.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/game_picture.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "setup/render_setup.h"
#include "shell/application/chopper_application.h"
#include "shell/application/render_choice.h"
#include "shell/composition_root.h"
#include "shell/start_services.h"
#include "shell/steps/connect_steps.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/transitions.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "vfs/vfs.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace {

constexpr std::int32_t kInitTotal = 362;
// The units RunMemoryProbe raises on the bar: 1 before the probe, then 5 and 5.
constexpr std::int32_t kProbeUnits = 11;
// The name column of the server's plane and cost tables.
constexpr int kServerNameWidth = 7;
constexpr int kCountries = 5;

// The stored protocol number is only compared here, not updated, so StepInitGame and
// RunMemoryProbe both get the same answer.
bool FirstStartAfterUpdate() {
    return GameConfig().protocol != kServerProtocol;
}

bool Japanese() {
    return StartOptions().japanese != 0;
}

// The preference is handed over as a function, not a value, so each call reads the choice as it
// stands then. StepInitGame therefore settles the first start's choice before calling this.
void MakeScreenManager() {
    // The processor follows the preferences' screen-render choice (set on a
    // first start by the renderer's abilities): a renderer whose frame buffer
    // is not drawn into pixel by pixel draws the 2D work through itself.
    ScreenPreferences().screenRender = [] { return GameConfig().screenRender; };
    StartServices().MakeScreenManager();
}

// Has to run before anything asks for a game text, such as the data version and the probe's extra
// line in StepInitGame.
void LoadStringTables() {
    StartServices().LoadGameTexts();
    SHELL::RegisterAdminCommands();
    GAME::Use<FLIGHT_SETUP>().LoadStringTables();
}

void BuildFontTable() {
    StartServices().BuildFontTable(Japanese());
    // The shiny materials' reflection picture and the ghost planes' material.
    EFFECTS::CreateReflectionController();
    EFFECTS::CreateGhostShader();
}

void StartSound() {
    // The preference is a percentage: 75 becomes 0.75.
    const float volume = static_cast<float>(GameConfig().effectsVolume) * 0.01f;
    StartServices().StartSound(GameConfig().audioDriver, volume);
}

bool SupportsLargeTextures() {
    return StartServices().SupportsLargeTextures();
}

// The preferences' reflections, gloss and light-source choices reach the
// render front-end: its settings record (read when a renderer opens) and its
// frame variables.
void HandRenderSettings() {
    // The settings record and the frame variables have opposite senses: a nonzero reflections
    // preference gives reflectionsAndPhong 1 but noRefl 0. Both must be written together or the
    // two would disagree.
    RENDER::SETTINGS& settings = RENDER::GetSettings();
    settings.reflectionsAndPhong = GameConfig().reflections != 0 ? 1 : 0;
    settings.glossiness = GameConfig().gloss != 0 ? 1 : 0;
    settings.maxVertexLights = GameConfig().textureLevel;
    RENDER::RENDER_VARIABLES& frame = RENDER::GetRenderVariables();
    frame.noRefl = GameConfig().reflections == 0 ? 1 : 0;
    frame.noGloss = GameConfig().gloss == 0 ? 1 : 0;
    frame.maxVertexLights = GameConfig().textureLevel;
}

void CheckRenderFeatures() {
    // A missing ability switches the preference off, but a present one never switches it on. The
    // hand-over comes last so that the front-end gets the corrected values.
    if (!StartServices().SupportsReflections())
        GameConfig().reflections = 0;
    if (!StartServices().SupportsGlossMaps())
        GameConfig().gloss = 0;
    HandRenderSettings();
}

// The light sources' maximum is the renderer's vertex-light count (at least
// 8 on OpenGL); the stored choice, held to it, is what the renderer draws.
void SetLightSourceLimit() {
    // On OpenGL a count of 4 is raised to 8; a stored choice of 12 then becomes 8, while a choice
    // of 3 stays.
    int highest = StartServices().VertexLightCount();
    if (RenderIsOpenGL && highest < 8)
        highest = 8;
    GameConfig().textureLevelMax = highest;
    if (GameConfig().textureLevel >= highest)
        GameConfig().textureLevel = highest;
    // Replaces the value HandRenderSettings wrote, which had not yet been held to the limit.
    RENDER::GetRenderVariables().maxVertexLights = GameConfig().textureLevel;
}

void Preload() {
    GAME::Use<PLANE_TYPES>().PreloadModels(StartOptions().preload);
    GAME::Use<PLANE_TYPES>().PreloadProjectiles();
}

void LoadWeaponTables() {
    static const char* const tables[] = {"PLANES\\WPN\\BOMBTBL.TBB", "LoadRocketTable",
                                         "PLANES\\WPN\\FUELTBL.TBF", "PLANES\\WPN\\TORPTBL.TBT",
                                         "PLANES\\WPN\\GUNSTBL.TBG"};
    for (const char* table : tables) {
        GAME::Use<PLANE_TYPES>().LoadWeaponTable(table);
        // Five tables at 3 units each move the bar by 15.
        RaiseProgressBarIdle(3);
    }
}

void RunMemoryProbe() {
    // Cleared first, because ChooseBranch reads it even when the probe is skipped below.
    LowMemoryShortfall() = 0;
    if (!FirstStartAfterUpdate() || StartOptions().aiHost != 0)
        return;
    // The line is set and the bar raised before the probe, so the text belongs to the wait that
    // follows; it is cleared once the probe is done.
    ProgressExtraLine() = GAME::GameText(244);
    RaiseProgressBarIdle(1);
    LowMemoryShortfall() = StartServices().ProbeMemory(kProbeBlocks, kProbeBlockSize);
    RaiseProgressBarIdle(5);
    RaiseProgressBarIdle(5);
    ProgressExtraLine().clear();
}

void ChooseBranch() {
    // The order is a priority: a memory shortfall comes before a film, and a film before the
    // network choice.
    if (LowMemoryShortfall() != 0) {
        GAME::Use<DIALOG_TOOLKIT>().OpenLowMemoryNotice();
        screenExitCode = 1;
        currentStep = &StepLowMemoryNotice;
    } else if (StartOptions().hasFilm) {
        // The film named on the command line is opened from the film folder.
        // It never passes the entering step, so the key schemes are loaded
        // here for the film keys to follow the player's scheme.
        GAME::Use<KEY_LAYOUTS>().LoadKeyLayouts();
        FilmName() = StartOptions().film.c_str();
        GAME::Use<FILM_PLAYER>().PrepareFilm();
        currentStep = &StepOpenFilm;
    } else {
        currentStep = StartOptions().network != 0 ? &StepConnect : &StepEnterGame;
    }
}

bool IsJpegName(const std::string& name) {
    // The length test keeps the offset from running below zero and refuses a bare ".jpg"; "A.JPG"
    // passes because case is ignored.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".jpg") == 0;
}

// "!unc\<path>" names a file of the disk (the screenshots); '\' separates.
bool OnDisk(const std::string& path, std::string* file) {
    static const std::string kDisk = "!unc\\";
    // The prefix is matched without regard to case, and the output stays untouched when it is
    // absent. For example, "!UNC\Shots\a.jpg" gives "Shots/a.jpg".
    if (path.size() < kDisk.size() || strncasecmp(path.c_str(), kDisk.c_str(), kDisk.size()) != 0)
        return false;
    *file = path.substr(kDisk.size());
    std::replace(file->begin(), file->end(), '\\', '/');
    return true;
}

}  // namespace

bool LoadLoadingPicture(const std::string& path, bool defaultPicture) {
    return StartServices().LoadPicture(path.c_str(), defaultPicture);
}

bool LoadLoadingPictureFile(const std::string& path, bool defaultPicture) {
    // The game's pictures come through the texture loader, the screenshots
    // from the disk; a missing or unreadable picture is skipped.
    std::string file;
    // OnDisk fills the file name while the condition is evaluated, so it is ready when the disk
    // branch reads it.
    std::unique_ptr<TEXTURE_ANIMATION> picture =
        OnDisk(path, &file) ? LoadDiskPicture(file)
                            : std::unique_ptr<TEXTURE_ANIMATION>(LoadGamePicture(path.c_str(), ""));
    // Returning here keeps the picture already held; only a successful load replaces and frees it.
    if (picture == nullptr)
        return false;
    (defaultPicture ? LoadingPicture() : PictureBackground()) = std::move(picture);
    return true;
}

std::vector<std::string> ListLoadingPictures(const std::string& folder) {
    return StartServices().ListPictures(folder.c_str());
}

std::vector<std::string> ListPictureFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::string diskFolder;
    if (OnDisk(folder, &diskFolder)) {
        std::vector<platform::FILE_DETAILS> entries;
        platform::ListFolder(diskFolder, entries);
        for (const platform::FILE_DETAILS& entry : entries)
            if (!entry.directory && IsJpegName(entry.name))
                names.push_back(entry.name);
        // Sorting makes the order independent of the file system, so the same random number picks
        // the same picture from the same files.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The game's pictures are where the texture loader finds them.
    VFS::FILEINFO_ARRAY entries;
    VFS::ReadFolder(CORE::STRING(folder.c_str()), entries, false);
    // As on the disk, folders are left out even if their name ends in ".jpg", and the results are
    // bare names without the folder.
    for (const VFS::FILEINFO& entry : entries)
        if ((entry.attributes & VFS::FILEINFO::IS_FOLDER) == 0 && IsJpegName(entry.name.c_str()))
            names.push_back(entry.name.c_str());
    std::sort(names.begin(), names.end());
    return names;
}

std::int32_t& LowMemoryShortfall() {
    static std::int32_t shortfall = 0;
    return shortfall;
}

int ProbeMemory(int blocks, int blockSize) {
    // Held while the blocks are taken, so that the count tells what can be had with 2 MB still in
    // reserve. The nothrow form turns a failed allocation into null instead of an exception.
    std::unique_ptr<char[]> headRoom(new (std::nothrow) char[kProbeHeadRoom]);
    std::vector<std::unique_ptr<char[]>> obtained;
    // Reserved beforehand so that push_back needs no memory of its own while the probe is using it
    // up. A negative count is taken as 0, since the conversion would make it enormous.
    obtained.reserve(static_cast<std::size_t>(std::max(blocks, 0)));
    // Without the head room no block is tried, and the whole count is reported as the shortfall.
    if (headRoom != nullptr) {
        for (int i = 0; i < blocks; ++i) {
            std::unique_ptr<char[]> block(new (std::nothrow) char[static_cast<std::size_t>(blockSize)]);
            if (block == nullptr)
                break;
            obtained.push_back(std::move(block));
        }
    }
    headRoom.reset();
    // With 384 blocks asked for and 380 obtained the answer is 4; it must be worked out before the
    // list is emptied.
    const int shortfall = blocks - static_cast<int>(obtained.size());
    while (!obtained.empty()) obtained.pop_back();
    return shortfall;
}

bool IsPlainPictureName(const std::string& name) {
    return GAME::IsPlainFileName(name);
}

std::string ChooseLoadingPicture(bool start, const std::string& gameDefinitionPicture, bool japanese,
                                 const std::string& screenshotFolder,
                                 const std::vector<std::string>& screenshots,
                                 const std::vector<std::string>& backgrounds, std::uint32_t random) {
    // A single screenshot is enough to rule out the fixed and the named picture, even at start.
    if (screenshots.empty() && (start || !gameDefinitionPicture.empty())) {
        // The name goes into a path, so one that is not plain is replaced by "main_1". It is given
        // without an extension: "desert" becomes "BackPictGames\desert.jpg".
        const std::string name =
            start || !IsPlainPictureName(gameDefinitionPicture) ? "main_1" : gameDefinitionPicture;
        return std::string(japanese ? "BackPictGamesJ\\" : "BackPictGames\\") + name + ".jpg";
    }
    const std::size_t b = backgrounds.size(), s = screenshots.size();
    // Also keeps the remainder below from dividing by zero.
    if (b + s == 0)
        return {};
    // Backgrounds take the numbers 1 to b, screenshots those after them. With 3 backgrounds and 2
    // screenshots, random 2 gives k = 3, the last background, and random 9 gives k = 5, the second
    // screenshot.
    const std::size_t k = 1 + random % (b + s);
    if (k <= b)
        return "Backgrounds\\" + backgrounds[k - 1];
    return screenshotFolder + "\\" + screenshots[k - b - 1];
}

void LoadLoadingPictures(int start) {
    // The start folder is joined to "ScrShot" with nothing between them, so it has to bring its
    // own trailing separator.
    const std::string shots = GAME::FillText("!unc\\%sScrShot", {GetStartFolder().c_str()}).c_str();
    const std::vector<std::string> screenshots = ListLoadingPictures(shots);
    const std::string definition = GAME::Use<GAME_DEFINITIONS>().GameDefinitionPicture();
    std::vector<std::string> backgrounds;
    std::uint32_t random = 0;
    // This is the exact opposite of the condition for the fixed or named picture in
    // ChooseLoadingPicture; the two must change together. When it fails, the backgrounds are not
    // listed and the random sequence does not advance.
    if (!screenshots.empty() || (start == 0 && definition.empty())) {
        backgrounds = ListLoadingPictures("Backgrounds");
        if (!backgrounds.empty() || !screenshots.empty())
            random = GAME::TABLE_RANDOM::Next();
    }
    const std::string path =
        ChooseLoadingPicture(start != 0, definition, Japanese(), shots, screenshots, backgrounds, random);
    if (!path.empty())
        LoadLoadingPicture(path, false);
    // The default picture is loaded only while none is held: at the first start, and again after
    // RestartVideoAndSound has released it.
    if (!LoadingPicture())
        LoadLoadingPicture("GUI_\\Dp1_podl.jpg", true);
}

void ReleaseLoadingScreens() {
    DestroyProgressBar();
    LoadingPicture().reset();
    PictureBackground().reset();
}

bool ParseVideoMode(const char* text, int& width, int& height, int& depth, int& refresh) {
    if (text == nullptr || std::string(text) == "Window Mode")
        return false;
    refresh = 0;
    // "1024x768x32 (60 Hz)" fills four values and "1024x768x32" three, leaving the refresh at 0.
    const int n = std::sscanf(text, "%dx%dx%d (%d Hz)", &width, &height, &depth, &refresh);
    // A text such as "1024x768" has already written width and height by now, so the outputs mean
    // nothing after a false answer.
    if (n < 3)
        return false;
    if (n == 3)
        refresh = 0;
    return true;
}

namespace {

// Every loaded object type writes its rows of the server's object, plane
// and cost tables. The program keeps no file of them: the writer fills the
// object-type table and the statistics, and a repeated plane name is noted
// in the debug log.
void WriteServerTables() {
    // The writer lives on the stack and the three events carry its address, so it is valid only
    // while they are being sent.
    SERVER_FILE_WRITER writer(nullptr, kServerNameWidth);
    // The trace may hold lines from earlier writers; remembering its length limits the log below
    // to the lines of this run.
    const std::size_t traced = ServerWriterTrace().size();
    SERVER_OBJ_TABLE_CREATE objects{&writer};
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objects);
    SERVER_PLN_TABLE_CREATE planes{&writer};
    GAME::RECEIVER<SERVER_PLN_TABLE_CREATE>::Send(planes);
    SERVER_COST_TABLE_CREATE costs{&writer};
    GAME::RECEIVER<SERVER_COST_TABLE_CREATE>::Send(costs);
    for (std::size_t i = traced; i < ServerWriterTrace().size(); ++i)
        DebugLogPrintf(nullptr, "Server tables: %s\n", ServerWriterTrace()[i].c_str());
    int costed = 0;
    for (int country = 0; country < kCountries; ++country)
        for (const SERVER_FILE_WRITER::GROUP& group : writer.Stats(country).groups) costed += group.count;
    DebugLogPrintf(nullptr, "Server tables written: %i costed object types\n", costed);
}
}  // namespace

void StepInitGame() {
    const bool firstStart = FirstStartAfterUpdate();
    // Must come before MakeScreenManager, which makes the 2D screen by this preference.
    if (firstStart && !Japanese() && SupportsLargeTextures())
        GameConfig().screenRender = 1;
    MakeScreenManager();
    LoadStringTables();
    // The data version is kept as text 999; atoi gives 0 if that text does not begin with a
    // number.
    ClientDataVersion() = std::atoi(GAME::GameText(999));
    LoadLoadingPictures(1);
    // The bar's total is 362, or 373 on a first start after an update, where the probe's units are
    // added.
    MakeProgressBar(209, kInitTotal + (firstStart ? kProbeUnits : 0));
    RunMemoryProbe();
    SetupTextureReduction(GameConfig().textureQuality);
    RaiseProgressBarIdle(1);
    GAME::Use<PILOT_RECORDS>().LoadPilotFile();
    RaiseProgressBarIdle(1);
    static bool sideNamesMade = false;
    // The static flag limits this to once per run of the program, even if the step runs again.
    if (!sideNamesMade) {
        sideNamesMade = true;
        GAME::Use<PILOT_RECORDS>().MakeSideNames();
    }
    GAME::Use<TERRAIN_WORLDS>().LoadTerrainDescriptions();
    RaiseProgressBarIdle(1);
    LoadWeaponTables();
    GAME::Use<PLANE_TYPES>().LoadPlanesList();
    // The computer units' types by name, the plane types among them.
    AI::LoadAllUnitTypes();
    // Comes after the weapon tables, the plane list and the unit types, because only types already
    // loaded can write their rows.
    WriteServerTables();
    RaiseProgressBarIdle(10);
    GAME::Use<FLIGHT_SETUP>().InitWeatherAndEffects();
    RaiseProgressBarIdle(3);
    GAME::Use<PLANE_TYPES>().AddParachuterType();
    GAME::Use<FLIGHT_SETUP>().RegisterFlightCommands();
    RaiseProgressBarIdle(3);
    // Without a network game the preload choice is dropped, so Preload passes 0 for the models;
    // the projectiles are loaded either way.
    if (StartOptions().network == 0)
        StartOptions().preload = 0;
    Preload();
    GAME::QuietList() = std::make_unique<GAME::TEXT_LINES_FILE>("quiet.txt");
    BuildFontTable();
    RaiseProgressBarIdle(3);
    CheckRenderFeatures();
    // Follows CheckRenderFeatures, whose hand-over would otherwise put the unlimited light count
    // back into the frame variables.
    SetLightSourceLimit();
    GAME::Use<FLIGHT_SETUP>().InstallTypedWords();
    StartSound();
    RaiseProgressBarIdle(3);
    platform::RemoveFile("GameLog.txt");
    GAME::Use<PILOT_RECORDS>().ApplySideColours();
    if (StartOptions().aiHost != 0 && StartOptions().network == 0 && StartOptions().hasAiGameList) {
        // The bare name is replaced by its path: "night" becomes "GameDefsAI\night.cfg". The path
        // is stored back in the option, so this must happen only once for a given name.
        const CORE::STRING path = GAME::FillText("GameDefsAI\\%s.cfg", {StartOptions().aiGameList});
        StartOptions().aiGameList = path;
        // Checked before a branch is chosen, so a wrong name is reported by name here instead of
        // failing in a later step.
        if (!CanOpenGameFile(path.c_str())) {
            LeaveWithMessage(std::string("The game definition \"") + path.c_str() +
                             "\" that /AI: names is not in the game data.");
            return;
        }
    }
    ChooseBranch();
    RaiseProgressBarIdle(-2);
}

void StepLowMemoryNotice() {
    DestroyProgressBar();
    PumpInput();
    DrawLoadingScreen(nullptr, 0);
    // The answer is read only after the dialog has closed; until then the step stays current and
    // runs again each frame.
    if (GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen())
        return;
    // Answer 1 quits; any other answer goes on to the connection or straight into the game.
    if (GAME::Use<DIALOG_TOOLKIT>().LowMemoryAnswer() == 1) {
        QuitWithNotice();
        return;
    }
    currentStep = StartOptions().network != 0 ? &StepConnect : &StepEnterGame;
}

void RestartVideoAndSound() {
    DrawLoadingScreen(GAME::GameText(180), 1);
    GAME::Use<MISSION_RUNTIME>().UnloadWorldOrMission();
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    // Stays -1 when the text is "Window Mode" or malformed, the device is not listed, or none of
    // its modes agrees in all four values.
    int modeIndex = -1;
    int width = 0, height = 0, depth = 0, refresh = 0;
    if (ParseVideoMode(GameConfig().screenMode, width, height, depth, refresh)) {
        for (const RENDER_CHOICE& device : RenderChoiceList()) {
            if (device.name != GameConfig().renderDevice)
                continue;
            for (int i = 0; i < device.modes.Count(); ++i) {
                const RENDER_CHOICE_MODE& m = device.modes[i];
                if (m.width == width && m.height == height && m.bits == depth && m.refreshRate == refresh) {
                    modeIndex = i;
                    break;
                }
            }
            // Only the first device of that name is searched, whether or not one of its modes
            // matched.
            break;
        }
    }
    // Pictures, preloads, fonts and the screen manager go before the mode changes, while the
    // renderer they were made with still exists.
    LoadingPicture().reset();
    PictureBackground().reset();
    GAME::Use<PLANE_TYPES>().ReleasePreloads();
    StartServices().StopSound();
    StartServices().ClearFontTable();
    StartServices().DoneScreenManager();
    // Handed over before the change, because a renderer reads the settings record when it opens.
    HandRenderSettings();
    SetRenderNameFlags(GameConfig().renderDevice);
    const bool changed = StartServices().ChangeVideoMode(GameConfig().renderDevice, modeIndex);
    if (changed) {
        SetRenderNameFlags(GameConfig().renderDevice);
        CheckRenderFeatures();
    } else {
        // After a refused change the preferences are read back, and the name flags are set again
        // because the device name may now differ from the one just tried.
        StartServices().ReloadPreferences();
        SetRenderNameFlags(GameConfig().renderDevice);
    }
    SetupTextureReduction(GameConfig().textureQuality);
    // The rebuilding from here on serves both outcomes, since the old objects are gone even if the
    // mode did not change.
    MakeScreenManager();
    BuildFontTable();
    NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
    // The client's existence is tested first, so the later question is not put to a client that
    // does not exist.
    if (network.GameClientExists() && StartOptions().aiHost == 0 && !network.SendingStopped()) {
        const std::uint8_t message = 65;
        network.Send(&message, 1);
    }
    // Start is 0 here, so the game definition's picture or a random background may appear instead
    // of the fixed start picture.
    LoadLoadingPictures(0);
    MakeProgressBar(181, 270);
    Preload();
    // Repeated because the renderer now in use may allow a different number of lights.
    SetLightSourceLimit();
    StartSound();
    RaiseProgressBarIdle(-1);
    RaiseProgressBarIdle(-2);
    DestroyProgressBar();
}
