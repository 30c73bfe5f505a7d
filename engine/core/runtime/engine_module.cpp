/*
 * Brackets the life of the engine core. The start fills the shared plug-in folder list before
 * Startup, because the plug-in scan reads that list, and the stop runs the shutdown once. The
 * packed-file path and the mixer hook are kept here as plain values for other parts to set and
 * read.
 */
#include "core/runtime/engine_module.h"

#include "core/containers/array.h"
#include "core/runtime/plugins.h"
#include "core/runtime/settings.h"
#include "core/runtime/system_info.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "platform/storage/change_directory.h"

namespace CORE {

namespace {

MIXER_STARTUP_HOOK mixerStartupHook = nullptr;

// Folder of the program file, ending with '/'.
STRING ProgramFolder() {
    const STRING path(GetExecutablePath());
    // "/opt/game/run" has its last slash at index 9, so Left(10) keeps "/opt/game/".
    return path.Left(path.ReverseFind('/') + 1);
}

STRING& PackedFilePath() {
    // Never deleted, so references handed out stay valid during shutdown.
    static STRING* path = new STRING();
    return *path;
}

void AddFolder(ARRAY<STRING>& folders, const STRING& folder) {
    if (folder.IsEmpty())
        return;
    folders.Add(folder[folder.Length() - 1] == '/' ? folder : folder + '/');
}

// The ";"-separated entries of a folder list.
void AddFolderList(ARRAY<STRING>& folders, const STRING& list) {
    int start = 0;
    while (start <= list.Length()) {
        int end = list.Find(';', start);
        // "a;;b" yields "a/" and "b/": AddFolder drops the empty middle entry, and the last entry
        // ends at the list's length.
        if (end < 0)
            end = list.Length();
        AddFolder(folders, list.Mid(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void StartEngineModule() {
    ARRAY<STRING>& folders = GetPluginFolders();
    AddFolder(folders, "./");
    if (!GetBoolSetting("nopath", 0))
        AddFolder(folders, ProgramFolder());
    // No default: searching PATH would load whatever a PATH folder offers.
    AddFolderList(folders, GetSetting("devpath", ""));
    Startup();
}

void MountGameData() {
    platform::ChangeCurrentDirectory(ProgramFolder().c_str());
    SetPackedFilePath("Data.o6");
    if (mixerStartupHook)
        mixerStartupHook();
}

void StopEngineModule() {
    static bool stopped = false;
    if (stopped)
        return;
    // Set before Shutdown, so a nested call returns at once.
    stopped = true;
    Shutdown();
}

void SetPackedFilePath(const STRING& path) {
    PackedFilePath() = path;
}
const STRING& GetPackedFilePath() {
    return PackedFilePath();
}

MIXER_STARTUP_HOOK* MixerStartupHook() {
    return &mixerStartupHook;
}

}  // namespace CORE
