#pragma once

#include <string>
#include <vector>

namespace platform {

// Names of the regular files in folder whose names match pattern ('*' and
// '?' wildcards, letters compared without case, as Windows file searches
// do), sorted by name. A missing or unreadable folder gives no names.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

struct FOLDER_ENTRY {
    std::string name;
    bool isFolder = false;
};
// Every file and folder of folder (the current one when empty), the parent
// ".." included and "." left out, sorted by name. A missing or unreadable
// folder gives no entries.
std::vector<FOLDER_ENTRY> ListFolder(const std::string& folder);

}  // namespace platform
