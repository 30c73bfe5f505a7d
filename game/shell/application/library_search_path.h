#pragma once

// The plug-in search folders the program adds at start: ".\", then (unless
// the setting "nopath" is true) the program's folder and every piece of the
// setting "devpath" (default: the PATH environment variable). No plug-in
// loader is registered, so the list is data only.

#include <string>
#include <vector>

// The folders for the given inputs, in order. Empty pieces are skipped; a
// piece that does not end in '/', '\' or ':' gets a separator of its own
// kind ('\' when it holds one, else '/').
std::vector<std::string> LibrarySearchFolders(bool noPath, const std::string& programFolder,
                                              const std::string& devPath);

// Appends them to the core's plug-in folder list from the settings.
void BuildLibrarySearchPath();
