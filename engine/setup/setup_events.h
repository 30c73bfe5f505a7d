#pragma once

// The engine's subsystem set-up events. A driver raises them in this order:
// prepare; create the setup pages (a settings dialog) or detect the settings
// automatically; save or restore the settings in a folder; initialise; update
// once per frame; de-initialise. One subscriber per subsystem ("Video",
// "Audio", "Input devices", "Core") answers them; de-initialise is safe
// without the earlier steps. The program raises only de-initialise; it starts
// the sound through the "Audio" steps alone (StartAudio).

#include "core/text/strings.h"

namespace SUBSYSTEMS_SETUP {

// Page names, matched without case against a pattern with '*' and '?'.
inline constexpr const char* kVideoPage = "Video";
inline constexpr const char* kAudioPage = "Audio";
inline constexpr const char* kInputDevicesPage = "Input devices";
inline constexpr const char* kCorePage = "Core";

struct PREPARE_TO_INITIALIZE_EVENT {};
struct CREATE_SETUP_PAGES {
    const char* pattern = "*";
};
struct AUTODETECT_SETTINGS {
    const char* pattern = "*";
};
struct SAVE_RESTORE_SETTINGS_EVENT {
    int restore = 0;  // non-zero: read the streams; 0: write them
    CORE::STRING folder;
    const char* pattern = "*";
    int error = 0;  // set to 1 by a subscriber whose stream failed
};
struct INITIALIZE_EVENT {};
struct UPDATE_EVENT {};
struct DEINITIALIZE_EVENT {};
struct DUMP_USER_SETTINGS {};

// True when the pattern names the page.
bool PageMatches(const char* pattern, const char* page);

// The settings stream of a page: folder + '\' + page name.
CORE::STRING SettingsStreamPath(const CORE::STRING& folder, const char* page);
// The open flags of a settings stream being written (compressed, path created).
inline constexpr int kSettingsStreamFlags = 0x10004;
// The name the engine keeps for its settings container; nothing opens it.
inline constexpr const char* kSettingsContainerName = "Settings.O6";

// Senders, one per event (each sends to every subscriber of its channel).
void RaisePrepare();
void RaiseCreatePages(const char* pattern);
void RaiseAutodetect(const char* pattern);
// Answers the event's error flag.
int RaiseSaveRestore(int restore, const CORE::STRING& folder, const char* pattern);
void RaiseInitialize();
void RaiseUpdate();
void RaiseDeinitialize();
void RaiseDumpUserSettings();

}  // namespace SUBSYSTEMS_SETUP

namespace SUBSYSTEMS_SETUP {

// The engine's sound at the application's start: the "Audio" subscriber's
// steps alone (the application sets its other devices up itself). The
// devices are listed; the choice is read from the folder's "Audio" stream,
// or, when that cannot be read, is the first device and is saved there; the
// sound manager starts on the main window with it, falling back to the first
// device when the saved one is gone. Answers the device now current ("No
// Sound" when none works). The de-initialise event stops it again.
CORE::STRING StartAudio(const CORE::STRING& folder);
// The folder of the engine's settings streams: "EngineSettings" in the
// program's settings folder.
CORE::STRING EngineSettingsFolder();

}  // namespace SUBSYSTEMS_SETUP

// The application's sender of the de-initialise event (at a failed engine
// start, a renderer restart and shut-down).
void RaiseSubsystemsDeinitialize();
