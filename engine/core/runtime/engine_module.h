#pragma once

// The program's start and stop of the engine core, and the few values the
// start leaves for parts that wake later.
//
//     CORE::StartEngineModule();   // plug-in folders, then CORE::Startup
//     ...                          // the program runs
//     CORE::StopEngineModule();    // CORE::Shutdown, once

#include "core/text/strings.h"

namespace CORE {

// Fills the plug-in folder list with "./", the program's folder (unless the
// setting "nopath" is true) and each ";"-separated entry of the setting
// "devpath", then starts the core (CORE::Startup). Only folders that were
// asked for are searched: the PATH environment variable is not.
void StartEngineModule();

// Makes the program's folder current, stores "Data.o6" as the packed-file
// path and calls the mixer's start-up hook. Called before StartEngineModule.
void MountGameData();

// Shuts the core down (CORE::Shutdown); later calls do nothing.
void StopEngineModule();

// Path of the game's main folder file, mounted by the file system when it
// starts ("" until MountGameData or a tool sets it).
void SetPackedFilePath(const STRING& path);
const STRING& GetPackedFilePath();

// The mixer's start-up hook slot (null: nothing to do).
using MIXER_STARTUP_HOOK = void (*)();
MIXER_STARTUP_HOOK* MixerStartupHook();

}  // namespace CORE
