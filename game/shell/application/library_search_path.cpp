/*
 * Turns the settings and the program's own location into an ordered list of plug-in folders.
 * LibrarySearchFolders does the splitting on plain strings alone, while BuildLibrarySearchPath
 * reads the settings, calls it and appends each result to the core's list.
 */
#include "shell/application/library_search_path.h"

#include <cstdlib>

#include "core/runtime/plugins.h"
#include "core/runtime/settings.h"
#include "core/runtime/system_info.h"

namespace {

bool EndsWithSeparator(const std::string& piece) {
    // back() needs a non-empty string, so the caller drops empty pieces before asking.
    const char last = piece.back();
    return last == '/' || last == '\\' || last == ':';
}

std::string ProgramFolder() {
    const std::string path = CORE::GetExecutablePath();
    // Keeps the trailing slash; with no slash in the path, npos + 1 wraps to 0 and the folder is
    // empty.
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::vector<std::string> LibrarySearchFolders(bool noPath, const std::string& programFolder,
                                              const std::string& devPath) {
    std::vector<std::string> folders{".\\"};
    if (noPath)
        return folders;
    folders.push_back(programFolder);
    // The added ';' ends the last piece as well, so the loop needs no step after it: "/a;C:\b"
    // gives "/a/" and "C:\b\".
    const std::string list = devPath + ";";
    std::size_t start = 0;
    for (std::size_t end = list.find(';'); end != std::string::npos;
         start = end + 1, end = list.find(';', start)) {
        std::string piece = list.substr(start, end - start);
        if (piece.empty())
            continue;
        if (!EndsWithSeparator(piece))
            piece += piece.find('\\') != std::string::npos ? '\\' : '/';
        folders.push_back(piece);
    }
    return folders;
}

void BuildLibrarySearchPath() {
    // Asking for the list wakes the levels the settings need.
    CORE::ARRAY<CORE::STRING>& list = CORE::GetPluginFolders();
    const char* path = std::getenv("PATH");
    const CORE::STRING devPath = CORE::GetSetting("devpath", path != nullptr ? path : "");
    for (const std::string& folder :
         LibrarySearchFolders(CORE::GetBoolSetting("nopath", 0) != 0, ProgramFolder(), devPath.c_str()))
        list.Add(folder.c_str());
}
