/*
 * Forwards each start-up service to the engine function that does the work, behind an interface
 * whose implementation can be swapped. StartServices picks the object on every call: the
 * replacement if one is set, else the game's own. Callers that go through it therefore follow a
 * swap at once, while a reference kept from earlier still points to the old object.
 */
#include "shell/start_services.h"

#include <cstdio>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "prefs/game_config.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/chopper_application.h"
#include "shell/steps/init_game_step.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"

// Defined here because the destructor is the interface's one virtual that is not pure; derived
// classes need a body for it to link.
START_SERVICES::~START_SERVICES() = default;

namespace {

class GAME_START_SERVICES : public START_SERVICES {
public:
    void MakeScreenManager() override { InitScreenManager(); }
    void DoneScreenManager() override { ::DoneScreenManager(); }
    void LoadGameTexts() override { GAME::LoadGameTexts(); }
    void BuildFontTable(bool japanese) override {
        GetFontTable().Load(japanese ? "FONTS\\FontsJ.cfg" : "FONTS\\Fonts.cfg");
    }
    void ClearFontTable() override { GetFontTable().Clear(); }
    void StartSound(const char* device, float waveVolume) override {
        GAME::SOUND::Init(device, "SOUNDS\\Sounds.str", 1, 22050, 2, AppState().mainWindow);
        // The volume is applied after Init, once the sound system has been set up with the device.
        GAME::SOUND::SetWaveVolume(waveVolume);
    }
    void StopSound() override { GAME::SOUND::Done(); }
    bool LoadPicture(const char* path, bool defaultPicture) override {
        return LoadLoadingPictureFile(path, defaultPicture);
    }
    std::vector<std::string> ListPictures(const char* folder) override { return ListPictureFiles(folder); }
    int ProbeMemory(int blocks, int blockSize) override { return ::ProbeMemory(blocks, blockSize); }
    // Textures beyond 256 x 256 in both directions.
    bool SupportsLargeTextures() override {
        RENDER::INTERFACE* renderer = RENDER::GetInterface();
        // The limit must exceed 256: a renderer with a maximum of 256 answers false, one with 512
        // answers true. Without a renderer the answer is also false.
        return renderer != nullptr && renderer->GetMaxTextureSize() > 256;
    }
    bool SupportsReflections() override { return RENDER::SupportsReflectionsAndLightmaps(); }
    bool SupportsGlossMaps() override { return RENDER::SupportsGlossMaps(); }
    int VertexLightCount() override {
        // The renderer is checked first, so the capabilities are read only when one is open.
        return RENDER::GetInterface() != nullptr ? RENDER::GetCaps().maxVertexLights : 0;
    }
    // The running application re-opens the renderer; false when it had to
    // fall back to the previous render and mode.
    bool ChangeVideoMode(const char* device, int modeIndex) override {
        // The cast is unchecked, so the current application must be a CHOPPER_APPLICATION whenever
        // there is one. With no application the change reports failure, and a null device name is
        // passed on as an empty string.
        auto* application = static_cast<CHOPPER_APPLICATION*>(APPLICATION::GetCurrent());
        return application != nullptr && application->ChangeVideoMode(device ? device : "", modeIndex) != 0;
    }
    // The stored record again: the video settings that worked before.
    void ReloadPreferences() override { GameConfig().Load(); }
    bool CanOpen(const char* path) override {
        // The file is opened only to ask whether it can be; the local object goes out of scope on
        // return.
        GAME::RFILE file(path);
        return file.IsOpen() != 0;
    }
    void Report(const char* message) override { std::fprintf(stderr, "%s\n", message); }
};

// Returns a reference to the pointer itself, so SetStartServices can assign through it.
START_SERVICES*& Replacement() {
    static START_SERVICES* services = nullptr;
    return services;
}

}  // namespace

START_SERVICES& GameStartServices() {
    // Created at the first request and kept until the program ends, so the reference stays valid
    // throughout the run.
    static GAME_START_SERVICES services;
    return services;
}

START_SERVICES& StartServices() {
    return Replacement() != nullptr ? *Replacement() : GameStartServices();
}

void SetStartServices(START_SERVICES* services) {
    // Ownership stays with the caller: the object is never deleted here and must outlive its use,
    // or be taken out first by passing null.
    Replacement() = services;
}

bool CanOpenGameFile(const std::string& path) {
    return StartServices().CanOpen(path.c_str());
}
