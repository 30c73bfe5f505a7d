#pragma once

// The files the program reads from its folder, linked (or copied) from the
// run folder the build made into a test's folder: the start-up data, the
// game data and the drawn models. Only files the program never writes.

#include <filesystem>
#include <string>

namespace APP_TEST {

inline void LinkBuiltRunFiles(const std::string& folder) {
    static constexpr const char* kFiles[] = {"Data.o6",     "Data00.all",    "FIGHTER1", "FIGHTER1_LO",
                                             "FIGHTER1_SH", "PLANES",        "OBJECTS",  "GUI_",
                                             "JPG",         "BackPictGames", "vex",      "Messages.txt"};
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(OXLIN_RUN_FOLDER)) {
        const std::string name = entry.path().filename().string();
        bool wanted = entry.path().extension() == ".O3D";
        for (const char* file : kFiles) wanted = wanted || name == file;
        if (!wanted)
            continue;
        std::error_code linked;
        fs::copy(entry.path(), folder + "/" + name,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked)
            fs::copy(entry.path(), folder + "/" + name, fs::copy_options::recursive);
    }
}

}  // namespace APP_TEST
