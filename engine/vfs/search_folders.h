#pragma once

// Search folders: the ordered lists of folders in which a lookup by bare
// file name tries the name (textures and maps, sounds, scripts, fonts). Each
// list starts with the current search folder (the folder of the file being
// loaded, pushed by its loader) when there is one, and holds the root as the
// empty entry. Entries are in file-system name form (lower case, '\'), end
// with '\' and are joined to a file name by plain concatenation.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS {

// Loaders push the folder of the file they read (with its trailing
// separator) and pop it when done; every push is paired with one pop.
void PushSearchPath(const CORE::STRING& folder);
// Removes the last pushed folder (nothing when none is left).
void PopSearchPath();
// The last pushed folder, or the empty string.
CORE::STRING GetCurrentSearchPath();

// The lists; each call rebuilds its list, which stays valid until the next
// call of the same function.
// Current folder, "newmaps\", "maps\", "newmaps\terrain\", "maps\terrain\",
// the "mapspath" setting's folders, "".
const CORE::ARRAY<CORE::STRING>& GetMapsSearchPaths();
// Current folder, "sounds\", "".
const CORE::ARRAY<CORE::STRING>& GetSoundsSearchPaths();
// Current folder, "", "newscripts\", "scripts\".
const CORE::ARRAY<CORE::STRING>& GetScriptsSearchPaths();
// Current folder, "newfonts\", "fonts\", "".
const CORE::ARRAY<CORE::STRING>& GetFontsSearchPaths();

// The folders a "mapspath" value names: entries separated by ';' (empty
// ones skipped), each given a trailing '\' unless it ends with '/', '\' or
// ':', turned into a file-system name (VFS::FromWin32Path) in name form.
CORE::ARRAY<CORE::STRING> ParseMapsPath(const CORE::STRING& value);

}  // namespace VFS
