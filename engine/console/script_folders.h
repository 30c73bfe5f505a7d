#pragma once

// The folders "exec" looks in for a script, and the current script folder.
// Stand-in for the file system's script search list until the file system
// offers one: the current folder (when one is set), then the root, then
// "newscripts\" and "scripts\".

#include "core/array.h"
#include "core/strings.h"

namespace CONSOLE {

// The folders to try, in order; each ends with '\' (the root is "").
CORE::ARRAY<CORE::STRING> GetScriptFolders();

// The folder of the script being run, pushed while its lines run and popped
// afterwards (in the file system's lower-case name form).
void PushScriptFolder(const CORE::STRING& folder);
void PopScriptFolder();

}  // namespace CONSOLE
