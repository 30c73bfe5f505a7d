#pragma once

// Plug-in modules: loaders registered at start-up name a file pattern; the
// start-up looks for matching files in the plug-in folders between the early
// and the ordinary levels. No loader is registered in this program, so the
// scan finds nothing to load.

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace CORE {

// A loader of one kind of plug-in module.
class PLUGIN_LOADER : public REFERENCEABLE {
public:
    // Pattern of the module files, e.g. "*.oxp".
    virtual STRING GetFilePattern() = 0;
    // Loads the module at a full path (its static holders then register).
    virtual void LoadModule(const STRING& path) = 0;
};

// Folders searched for plug-ins, each ending with a separator; empty until the
// program's module start fills it. Wakes the early levels first.
ARRAY<STRING>& GetPluginFolders();

// The loaders registered so far (null before level -99999 woke). Loaders
// added while a scan loads modules are used by the next scan pass.
ARRAY<GCPTR<PLUGIN_LOADER>>* GetPluginLoaders();

// Calls the early plug-in hook, then scans the folders with every loader:
// modules whose "x<base name>" setting is true, and names already loaded
// (without case), are skipped. After each module the levels below -6665 that
// it brought are woken.
void LoadPlugins();

}  // namespace CORE
