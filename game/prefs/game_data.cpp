/*
 * Settles which folder the game runs in and names its packed data to the engine. MountGameData
 * records the start folder before it changes the current one; GetStartFolder is empty until then.
 * GetWritableFolder looks up its setting afresh at each call.
 */
#include "prefs/game_data.h"

#include "core/base/fatal_error.h"
#include "core/runtime/engine_module.h"
#include "core/runtime/settings.h"
#include "platform/storage/change_directory.h"
#include "platform/storage/current_directory.h"
#include "platform/storage/whole_files.h"

namespace {

constexpr const char* kPackedFile = "Data.o6";

std::string& StartFolder() {
    static std::string folder;
    return folder;
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

void MountGameData(const std::string& programPath) {
    StartFolder() = WithSeparator(platform::CurrentDirectory());
    const std::size_t cut = programPath.rfind('/');
    // The slash stays: "/opt/game/vex" gives "/opt/game/", the same form as StartFolder() for the
    // comparison below. A path without a slash gives an empty folder.
    const std::string programFolder =
        cut == std::string::npos ? std::string() : programPath.substr(0, cut + 1);
    if (!programFolder.empty() && programFolder != StartFolder())
        platform::ChangeCurrentDirectory(programFolder);
    CORE::SetSetting("packedfile", kPackedFile);
    // kPackedFile is a bare name, so this test depends on the folder change above having been
    // made.
    if (!platform::CanReadFile(kPackedFile))
        CORE::FatalError("File %s not found", kPackedFile);
    CORE::SetSetting("vfsvtocpreload", "1");
    CORE::SetSetting("enablewater", "1");
    CORE::SetPackedFilePath(kPackedFile);
    if (CORE::MIXER_STARTUP_HOOK hook = *CORE::MixerStartupHook())
        hook();
}

const std::string& GetStartFolder() {
    return StartFolder();
}

std::string GetWritableFolder() {
    const CORE::STRING folder = CORE::GetSetting("writefolder", "");
    if (!folder.IsEmpty())
        return WithSeparator(folder.c_str());
    return WithSeparator(platform::CurrentDirectory());
}
