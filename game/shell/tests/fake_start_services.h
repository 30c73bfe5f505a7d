/*
 * Lets a test replace single start services while the rest keep working as in the game. Each
 * override looks at its cell when it is called and runs it if filled, otherwise it passes the call
 * to the game's services. The take-down calls have no cells of their own and go by the cell of the
 * matching start call, so such a cell must not change between the two.
 */
#pragma once

// Test support: the application's start services as cells a test fills; an
// empty cell leaves the service to the game's own. A filled screen manager,
// font table or sound is the test's: its taking down is then nothing.

#include <functional>
#include <string>
#include <vector>

#include "shell/start_services.h"

namespace APP_TEST {

// The cells are plain members, so a test can fill or empty one at any time; the next call already
// follows the change.
struct FAKE_START_SERVICES : START_SERVICES {
    std::function<void()> makeScreenManager;
    std::function<void()> loadGameTexts;
    // Takes no argument: the japanese flag reaches only the game's own builder.
    std::function<void()> buildFontTable;
    std::function<void(const char* device, float waveVolume)> startSound;
    std::function<bool(const char* path, bool defaultPicture)> loadPicture;
    std::function<std::vector<std::string>(const char* folder)> listPictures;
    std::function<int(int blocks, int blockSize)> probeMemory;
    std::function<bool()> supportsLargeTextures;
    std::function<bool()> supportsReflections;
    std::function<bool()> supportsGlossMaps;
    std::function<int()> vertexLightCount;
    std::function<bool(const char* device, int modeIndex)> changeVideoMode;
    std::function<void()> reloadPreferences;
    std::function<bool(const char* path)> canOpen;
    std::function<void(const char* message)> report;

    // Assigning a fresh object empties all cells together, including any added later. Cleared
    // between a start and its take-down, the take-down would reach the game for something the game
    // did not make.
    void Clear() { *this = FAKE_START_SERVICES(); }

    void MakeScreenManager() override {
        makeScreenManager ? makeScreenManager() : Game().MakeScreenManager();
    }
    // With a filled cell the game made no screen manager, so it must not be asked to take one
    // down.
    void DoneScreenManager() override {
        if (!makeScreenManager)
            Game().DoneScreenManager();
    }
    void LoadGameTexts() override { loadGameTexts ? loadGameTexts() : Game().LoadGameTexts(); }
    void BuildFontTable(bool japanese) override {
        buildFontTable ? buildFontTable() : Game().BuildFontTable(japanese);
    }
    void ClearFontTable() override {
        if (!buildFontTable)
            Game().ClearFontTable();
    }
    void StartSound(const char* device, float waveVolume) override {
        startSound ? startSound(device, waveVolume) : Game().StartSound(device, waveVolume);
    }
    // Goes by startSound, since only sound the game itself started is the game's to stop.
    void StopSound() override {
        if (!startSound)
            Game().StopSound();
    }
    bool LoadPicture(const char* path, bool defaultPicture) override {
        return loadPicture ? loadPicture(path, defaultPicture) : Game().LoadPicture(path, defaultPicture);
    }
    std::vector<std::string> ListPictures(const char* folder) override {
        return listPictures ? listPictures(folder) : Game().ListPictures(folder);
    }
    int ProbeMemory(int blocks, int blockSize) override {
        return probeMemory ? probeMemory(blocks, blockSize) : Game().ProbeMemory(blocks, blockSize);
    }
    bool SupportsLargeTextures() override {
        return supportsLargeTextures ? supportsLargeTextures() : Game().SupportsLargeTextures();
    }
    bool SupportsReflections() override {
        return supportsReflections ? supportsReflections() : Game().SupportsReflections();
    }
    bool SupportsGlossMaps() override {
        return supportsGlossMaps ? supportsGlossMaps() : Game().SupportsGlossMaps();
    }
    int VertexLightCount() override {
        return vertexLightCount ? vertexLightCount() : Game().VertexLightCount();
    }
    bool ChangeVideoMode(const char* device, int modeIndex) override {
        return changeVideoMode ? changeVideoMode(device, modeIndex)
                               : Game().ChangeVideoMode(device, modeIndex);
    }
    void ReloadPreferences() override {
        reloadPreferences ? reloadPreferences() : Game().ReloadPreferences();
    }
    bool CanOpen(const char* path) override { return canOpen ? canOpen(path) : Game().CanOpen(path); }
    void Report(const char* message) override { report ? report(message) : Game().Report(message); }

private:
    // This must give the game's own object and not this fake, or an empty cell would call itself
    // without end.
    static START_SERVICES& Game() { return GameStartServices(); }
};

}  // namespace APP_TEST
