/*
 * Loads plug-in modules in passes until no new loader has registered. Each pass takes the
 * registered loaders out of the shared list, searches the folders in order with them, and wakes
 * the early levels each module brings. One list of loaded names spans the passes, so the first
 * match for a name wins.
 */
#include "core/runtime/plugins.h"

#include <string>

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "platform/storage/file_search.h"

namespace CORE {

namespace {

constexpr int kPluginLoadersLevel = -99999;
constexpr int kPluginLevelsBase = -66666;
constexpr int kEarlyLevelsEnd = -6665;

WAKEUP<ARRAY<GCPTR<PLUGIN_LOADER>>, kPluginLoadersLevel> pluginLoaders;

bool WasLoaded(const ARRAY<STRING>& loaded, const STRING& name) {
    for (int i = loaded.Count(); i-- > 0;) {
        if (loaded[i].CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

// Loads every not yet loaded module of one loader found in folder.
void ScanFolder(const STRING& folder, PLUGIN_LOADER& loader, ARRAY<STRING>& loaded) {
    const STRING pattern = loader.GetFilePattern();
    for (const std::string& found : platform::FindFiles(folder.c_str(), pattern.c_str())) {
        const STRING name(found.c_str());
        // "-xname" on the command line keeps name.ext out.
        if (GetBoolSetting("x" + StripExtension(name), 0, nullptr))
            continue;
        if (WasLoaded(loaded, name))
            continue;
        loader.LoadModule(folder + name);
        // A module's holders may sit on levels already passed, so the baseline drops to -66666 for
        // the wake and is raised to -6665 before the next module.
        WAKEUP_BASE::SetBaseline(kPluginLevelsBase);
        WAKEUP_BASE::WakeUpAll(kEarlyLevelsEnd);
        WAKEUP_BASE::SetBaseline(kEarlyLevelsEnd);
        // Stored without its folder, so "a.oxp" here also keeps out "A.OXP" in a later folder.
        loaded.Add(name);
    }
}

}  // namespace

ARRAY<STRING>& GetPluginFolders() {
    WakeUpEarlyLevels();
    static auto* folders = new ARRAY<STRING>();
    return *folders;
}

ARRAY<GCPTR<PLUGIN_LOADER>>* GetPluginLoaders() {
    return pluginLoaders.Get();
}

void LoadPlugins() {
    const ARRAY<STRING>& folders = GetPluginFolders();
    ARRAY<STRING> loaded;
    for (bool first = true;; first = false) {
        // Runs before the loader list is read, so loaders the hook registers join the first pass.
        if (first && *EarlyPluginHook())
            (*EarlyPluginHook())();
        ARRAY<GCPTR<PLUGIN_LOADER>>* loaders = GetPluginLoaders();
        if (!loaders || loaders->Count() == 0)
            return;
        // Loaders that the modules of this pass register wait for the next.
        const ARRAY<GCPTR<PLUGIN_LOADER>> pass = std::move(*loaders);
        *loaders = ARRAY<GCPTR<PLUGIN_LOADER>>();
        for (const STRING& folder : folders) {
            for (const GCPTR<PLUGIN_LOADER>& loader : pass) ScanFolder(folder, *loader, loaded);
        }
    }
}

}  // namespace CORE
