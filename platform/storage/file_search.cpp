/*
 * Scans one folder with readdir, filters the entries by what stat says they are, and sorts the
 * names by byte value, since readdir promises no order. Both searches read an empty folder name as
 * the current directory and skip entries that stat cannot reach.
 */
#include "platform/storage/file_search.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

namespace platform {

namespace {

std::string JoinPath(const std::string& base, const char* name) {
    std::string path = base;
    // Reading back() needs a non-empty base, which both callers ensure.
    if (path.back() != '/')
        path += '/';
    return path + name;
}

}  // namespace

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    const std::string base = folder.empty() ? std::string(".") : folder;
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        // Without FNM_PERIOD, '*' also matches names that begin with a dot.
        if (fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        const std::string path = JoinPath(base, entry->d_name);
        struct stat info;
        // stat follows links, so a link to a regular file counts; "." and ".." can match the
        // pattern but are folders.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<FOLDER_ENTRY> ListFolder(const std::string& folder) {
    std::vector<FOLDER_ENTRY> entries;
    const std::string base = folder.empty() ? std::string(".") : folder;
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return entries;
    while (const dirent* entry = readdir(dir)) {
        if (std::string(entry->d_name) == ".")
            continue;
        struct stat info;
        if (stat(JoinPath(base, entry->d_name).c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))
            entries.push_back(FOLDER_ENTRY{entry->d_name, S_ISDIR(info.st_mode)});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FOLDER_ENTRY& a, const FOLDER_ENTRY& b) { return a.name < b.name; });
    return entries;
}

}  // namespace platform
