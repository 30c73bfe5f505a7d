#pragma once

// The game's initialisation step and its helpers: what the first frame loads,
// the memory check of a first start after an update, the branch of the chain
// and the loading pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/game_texts.h"

// Blocks of 1 MB the first start after an update tries to obtain.
inline constexpr int kProbeBlocks = 384;
inline constexpr int kProbeBlockSize = 1048576;
inline constexpr int kProbeHeadRoom = 2097152;

// How many of the blocks could not be obtained (0 once per program version).
std::int32_t& LowMemoryShortfall();
// Obtains a head-room block, then the blocks one by one until one fails;
// answers the shortfall and frees everything.
int ProbeMemory(int blocks, int blockSize);

// Whether a name from outside may stand as a picture file name: a plain name
// without folders, drive, parent steps or the "!" prefix.
bool IsPlainPictureName(const std::string& name);

// The picture background's path: at start (or with a game definition naming
// a valid picture) and without screenshots "BackPictGames\<name>.jpg";
// otherwise one of the backgrounds and screenshots chosen by random (empty
// when there are none).
std::string ChooseLoadingPicture(bool start, const std::string& gameDefinitionPicture, bool japanese,
                                 const std::string& screenshotFolder,
                                 const std::vector<std::string>& screenshots,
                                 const std::vector<std::string>& backgrounds, std::uint32_t random);
void LoadLoadingPictures(int start);
// The "*.jpg" files of a folder: of the game archives, or of the disk for
// "!unc\<folder>" (sorted by name there).
std::vector<std::string> ListLoadingPictures(const std::string& folder);
// Loads a picture of the archives (or of the disk for "!unc\<path>") as the
// default loading picture or the picture background; false when it does not
// load (a missing or broken picture is no error).
bool LoadLoadingPicture(const std::string& path, bool defaultPicture);
// The game's own loading and listing of those pictures (the start services'
// answers unless a test replaces them).
bool LoadLoadingPictureFile(const std::string& path, bool defaultPicture);
std::vector<std::string> ListPictureFiles(const std::string& folder);

// Destroys the progress bar and empties both loading pictures (at shut-down,
// while the renderer that holds their textures still exists).
void ReleaseLoadingScreens();

// The video mode text as width, height, depth and refresh ("%dx%dx%d (%d Hz)",
// the refresh optional); false for "Window Mode" and texts of another form.
bool ParseVideoMode(const char* text, int& width, int& height, int& depth, int& refresh);
void RestartVideoAndSound();
