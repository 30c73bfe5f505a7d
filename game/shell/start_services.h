#pragma once

// The application's own services the start-up steps, the video restart and
// the shut-down call: the screen manager, the game's texts, the font table,
// the sound, the loading pictures, the memory probe, the renderer's answers,
// the video mode and the game files. The game's implementation serves unless
// a test puts its own in place (SetStartServices).

#include <string>
#include <vector>

struct START_SERVICES {
    virtual ~START_SERVICES();

    virtual void MakeScreenManager() = 0;
    virtual void DoneScreenManager() = 0;
    virtual void LoadGameTexts() = 0;
    virtual void BuildFontTable(bool japanese) = 0;
    virtual void ClearFontTable() = 0;
    virtual void StartSound(const char* device, float waveVolume) = 0;
    virtual void StopSound() = 0;
    // Loads a picture as a texture animation; false when the file does not open.
    virtual bool LoadPicture(const char* path, bool defaultPicture) = 0;
    // The picture files of a folder matching "*.jpg", in listing order.
    virtual std::vector<std::string> ListPictures(const char* folder) = 0;
    // The memory probe: how many of the blocks could not be obtained.
    virtual int ProbeMemory(int blocks, int blockSize) = 0;
    // The renderer's answers.
    virtual bool SupportsLargeTextures() = 0;
    virtual bool SupportsReflections() = 0;
    virtual bool SupportsGlossMaps() = 0;
    // The vertex lights the open renderer draws (0 without one).
    virtual int VertexLightCount() = 0;
    // The video restart's mode change (false: it could not), and the
    // preferences read again when it could not.
    virtual bool ChangeVideoMode(const char* device, int modeIndex) = 0;
    virtual void ReloadPreferences() = 0;
    // Whether a game file opens for reading.
    virtual bool CanOpen(const char* path) = 0;
    // A game definition too long to offer.
    virtual void Report(const char* message) = 0;
};

// The services in use, the game's own, and the test's replacement (null:
// the game's own again).
START_SERVICES& StartServices();
START_SERVICES& GameStartServices();
void SetStartServices(START_SERVICES* services);

// Whether the file opens for reading.
bool CanOpenGameFile(const std::string& path);
