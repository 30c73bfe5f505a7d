#pragma once

// The files the program reads from its folder, copied from the run folder
// the build made into a test's folder: the start-up data, the game data and
// the drawn models, the terrain's ground objects' (every ".o6" at the top)
// too, with the hangar's hum in "SOUNDS" (some 7 MB). Copied, not linked: the
// file service's share modes lock a file's inode, and a link would let the running program lock
// the run folder's file under another test that opens it.

#include <filesystem>
#include <string>

namespace APP_TEST {

inline void CopyBuiltRunFiles(const std::string& folder) {
    static constexpr const char* kFiles[] = {
        "Data.o6",       "Data00.all",    "FIGHTER1",     "FIGHTER1_LO", "FIGHTER1_SH", "BOMBER1",
        "BOMBER1_LO",    "BOMBER1_SH",    "TORPEDO1",     "TORPEDO1_LO", "TORPEDO1_SH", "TRANSPORT1",
        "TRANSPORT1_LO", "TRANSPORT1_SH", "PLANES",       "OBJECTS",     "GUI_",        "JPG",
        "BackPictGames", "vex",           "Messages.txt", "Runway.o6",   "AIUNITS",     "Trn01",
        "K_MAPS",        "SOUNDS"};
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(OXLIN_RUN_FOLDER)) {
        const std::string name = entry.path().filename().string();
        bool wanted = entry.path().extension() == ".O3D" || entry.path().extension() == ".o6";
        for (const char* file : kFiles) wanted = wanted || name == file;
        if (!wanted)
            continue;
        fs::copy(entry.path(), folder + "/" + name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

}  // namespace APP_TEST
